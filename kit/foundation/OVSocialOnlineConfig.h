#pragma once
// The three advertising settings of the online configuration, kept with the
// user data: the interstitial priority, the video priority and the video
// platform switches (texts in the ad-priority formats).
#include "engine/base/EngineDictionary.h"
#include "engine/base/EngineString.h"
#include "kit/foundation/OVCoding.h"

namespace orvantis {

class OVSocialOnlineConfig : public OVCoding {
  public:
    static constexpr const char* kDefaultInterstitialAdConfig = "1-5_2-4";
    static constexpr const char* kDefaultVideoAdPriority = "6-10-3_5-9-2_2-8-1";
    static constexpr const char* kDefaultVideoAdPlatformEnable = "0";

    // The built-in defaults.
    OVSocialOnlineConfig();
    static OVSocialOnlineConfig* create();
    // From a reply's "data" object: its "configs" texts (an integer as its
    // decimal text, a missing key "0"); every field null without "data" or "configs".
    static OVSocialOnlineConfig* create(engine::EngineDictionary* data);
    bool init() { return true; }

    // The record the data source keeps (a default one until it installs its own;
    // null goes back to a default one). Answers the record it replaced.
    static OVSocialOnlineConfig* sharedInstance();
    static engine::Ref<OVSocialOnlineConfig> installSharedInstance(engine::Ref<OVSocialOnlineConfig> config);

    // Takes the other record's fields; a null field keeps ours, so a failed reply wipes nothing.
    void updateConfig(OVSocialOnlineConfig* other);

    // Writes each field that is set under its archive key.
    void encodeWithCoder(OVCoder* coder) override;
    // A missing video priority reads as the default; the other two as null.
    void initWithCoder(OVCoder* coder) override;

    virtual engine::EngineString* getInterstitialAdConfig() const { return interstitialAdConfig_.get(); }
    virtual engine::EngineString* getVideoAdPriority() const { return videoAdPriority_.get(); }
    virtual engine::EngineString* getVideoAdPlatformEnable() const { return videoAdPlatformEnable_.get(); }

  private:
    engine::Ref<engine::EngineString> interstitialAdConfig_;
    engine::Ref<engine::EngineString> videoAdPriority_;
    engine::Ref<engine::EngineString> videoAdPlatformEnable_;
};

} // namespace orvantis
