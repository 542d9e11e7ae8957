#pragma once
// The native methods that the host calls back, one function each, named as
// the host names them. The JNI exports and the stand-in hosts both end here.
// Every native but getLocalizedString is to be called on the engine thread.
#include <string>

namespace orvantis {

class OVJniNativeMethods {
  public:
    // Registers every native below with host::HostNatives by class, name and
    // signature. Idempotent; the bridge does it before its first host call.
    static void registerNatives();

    // OVJniHelper
    static int getCurrentLanguage();
    // A configuration constant handed to the host by its getter's name ("getDefaultAdmobAppID").
    static std::string configConstant(const char* getterName);
    static bool isChartboostEnable(); // false
    static bool isVungleEnable();     // true
    static bool isVideoAdsSoundEnable();
    static int getInterstitialPriority();
    static void setBannerAdHeightInternal(float y, float height);
    static void postWillShowBannerAdNotification();
    static void postWillDismissBannerAdNotification();
    static void didPressRateLaterButton();
    static void didPressRateButton();
    static void videoAdsCompleted(int platform);
    static void videoAdsDidShow(int platform);
    static void videoAdsDidDismiss(int platform);
    static void videoAdsDidCache(int platform);
    static void didGetYouMiWallPoints(int points);
    static void didGetWapsWallPoints(int points);
    static void didGetLiMeiPoints(int points);
    static void didGetTapjoyPoints(int points);
    static void didShowTapjoyPointWall();
    static void didShowTapjoyVideoAd();
    static void didShowLiMeiPointWall();
    static void didSaveImageToAlbum();
    // Any thread. A null key gives "", a null table the default table.
    static std::string getLocalizedString(const char* key, const char* table);

    // OVJniUmengHelper: fixed names, or the analytics keys from configuration.
    static std::string umengName(const char* getterName);

    // OVJniShareKitHelper
    static std::string getWechatAppID();
    static void didShowShareUI();
    static void didShare(int platform);
    static void didShareFailed(int platform, const char* message);
};

} // namespace orvantis
