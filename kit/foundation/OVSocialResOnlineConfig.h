#pragma once
// The online-configuration reply: the response plus the configuration read from "data".
#include "kit/foundation/OVSocialOnlineConfig.h"
#include "kit/foundation/OVSocialResponse.h"

namespace orvantis {

class OVSocialResOnlineConfig : public OVSocialResponse {
  public:
    static OVSocialResOnlineConfig* create(engine::EngineDictionary* reply);
    OVSocialOnlineConfig* getOnlineConfig() const { return config_.get(); }

  private:
    engine::Ref<OVSocialOnlineConfig> config_;
};

} // namespace orvantis
