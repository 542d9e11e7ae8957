#pragma once
// What the screens need around them to show every state on the real assets: a
// recording host that has a rewarded video ready and starts it, answers the app's
// version, the consent country and the host calls the dialogs make, a recording
// analytics sink, the video reports fired as the host's natives post them, and
// the game's languages of their own pictures in turn.
#include <functional>

#include "engine/base/ScopedInstall.h"
#include "host/HostRegistry.h"
#include "host/HostValue.h"
#include "host/TestHost.h"
#include "kit/bridge/OVAdController.h"
#include "kit/bridge/OVAnalyticsSink.h"
#include "kit/bridge/OVVideoAdCallback.h"
#include "kit/foundation/OVLanguageHelper.h"
#include "kit/foundation/OVLanguageType.h"

namespace inventorytest {

class ScreenHost {
  public:
    ScreenHost() {
        orvantis::OVAdController::resetForTesting();
        host_.define("isVideoAdAvailable", "()Z", host::HostValue::ofBool(true));
        host_.define("showVideoAd", "()Z", host::HostValue::ofBool(true));
        host_.define("prepareVideoAds", "()V");
        host_.define("getAppVersion", "()Ljava/lang/String;", host::HostValue::ofString("2.4.1"));
        host_.define("getAppName", "()Ljava/lang/String;", host::HostValue::ofString("Brillamond"));
        host_.define("isGDPRCountry", "()Z", host::HostValue::ofBool(true));
        host_.define("setVideoAdsSoundEnable", "(Z)V");
        host_.define("sendGDPRResult", "(Z)V");
        host_.define("openGDPRTermsOfServicesUrl", "()V");
        host_.define("openGDPRPrivacyPolicyUrl", "()V");
        orvantis::OVLanguageHelper::setCurrentLanguage(orvantis::kOVLanguageEnglish);
    }
    ~ScreenHost() {
        orvantis::OVLanguageHelper::resetForTesting();
        orvantis::OVAdController::resetForTesting();
    }
    ScreenHost(const ScreenHost&) = delete;
    ScreenHost& operator=(const ScreenHost&) = delete;

    host::TestHost& host() { return host_; }
    void setVideoReady(bool ready) {
        host_.define("isVideoAdAvailable", "()Z", host::HostValue::ofBool(ready));
    }

    // The host's video reports.
    static void shown() { orvantis::OVVideoAdCallback::videoAdsDidShow(kPlatform); }
    static void completed() { orvantis::OVVideoAdCallback::videoAdsCompleted(kPlatform); }
    static void dismissed() { orvantis::OVVideoAdCallback::videoAdsDidDismiss(kPlatform); }
    static void cached() { orvantis::OVVideoAdCallback::videoAdsDidCache(kPlatform); }
    // A video watched to its end.
    static void watchVideo() {
        shown();
        completed();
        dismissed();
    }

  private:
    static constexpr orvantis::OVVideoAdsPlatform kPlatform = orvantis::kOVVideoAdsPlatformAdmob;

    host::TestHost host_;
    host::ScopedHost scopedHost_{&host_};
    orvantis::OVRecordingAnalyticsSink analytics_;
    engine::ScopedInstall<&orvantis::OVAnalyticsSink::install> scopedSink_{&analytics_};
};

// The languages whose pictures differ (Thai and Indonesian show the English ones).
inline constexpr orvantis::OVLanguageType kPictureLanguages[] = {
    orvantis::kOVLanguageEnglish,
    orvantis::kOVLanguageChineseSimplified,
    orvantis::kOVLanguageChineseTraditional,
    orvantis::kOVLanguageRussian,
    orvantis::kOVLanguageVietnamese,
    orvantis::kOVLanguagePortuguese,
    orvantis::kOVLanguageGerman,
};

// Runs `walk` once in each of those languages, English last so that it stays set.
inline void inEveryLanguage(const std::function<void()>& walk) {
    for (auto it = std::rbegin(kPictureLanguages); it != std::rend(kPictureLanguages); ++it) {
        orvantis::OVLanguageHelper::setCurrentLanguage(*it);
        walk();
    }
}

} // namespace inventorytest
