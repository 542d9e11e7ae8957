#pragma once
// Reads the interstitial priority text: "platform-priority" items joined by
// "_", 1 for AdMob and 2 for Facebook.
#include "engine/base/EngineObject.h"
#include "engine/base/EngineString.h"

namespace orvantis {

class OVInterstitialAdPriority : public engine::EngineObject {
  public:
    static OVInterstitialAdPriority* create(engine::EngineString* priority); // null: both 0
    bool init() { return true; }
    void parsePriority(engine::EngineString* text);

    int getAdmobPriority() const { return admobPriority_; }
    int getFacebookPriority() const { return facebookPriority_; }

  private:
    int admobPriority_ = 0;
    int facebookPriority_ = 0;
};

} // namespace orvantis
