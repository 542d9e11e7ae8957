/*
 * Carries the games id, "3" unless setGamesId changes it, and builds the request text anew on each
 * getRequestString call, so a changed id shows in the next text.
 */
#pragma once
// The online-configuration request: {"msgId": "50010", "data": {"platform": "0", "gameId": <games id>}}.
#include "engine/base/EngineString.h"
#include "kit/foundation/OVSocialParamBase.h"

namespace orvantis {

class OVSocialParamOnlineConfig : public OVSocialParamBase {
  public:
    OVSocialParamOnlineConfig();
    static OVSocialParamOnlineConfig* create();
    bool init() { return true; }

    engine::EngineString* getRequestString() override;

    engine::EngineString* getGamesId() const { return gamesId_.get(); }
    void setGamesId(engine::EngineString* id) { gamesId_ = id; }

  private:
    engine::Ref<engine::EngineString> gamesId_;
};

} // namespace orvantis
