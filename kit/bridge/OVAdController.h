#pragma once
// The screens' one door to advertising: start the host's ad services, prepare
// and show rewarded videos, and the banner's presence and height. This build
// shows no banners and no interstitials: those operations do nothing.
#include "engine/base/Geometry.h"
#include "kit/bridge/OVPointWallHandler.h"

namespace orvantis {

class OVVideoAdPriority;

// Placement argument of showBannerAd; neither value selects anything here.
enum AdAnimationType { kAdAnimationTypeDefault = 1, kAdAnimationTypeBottom = 2 };

// Interstitial networks, as numbered in the interstitial priority text.
enum kOVAdInterstitialPlatform { kOVAdInterstitialPlatformAdmob = 1, kOVAdInterstitialPlatformFacebook = 2 };

inline constexpr const char* kNotificationWillShowBannerAd = "kNotificationWillShowBannerAd";
inline constexpr const char* kNotificationWillDismissBannerAd = "kNotificationWillDismissBannerAd";

class OVAdController {
  public:
    // First call of the run starts the host's ad services; later calls do nothing.
    static void initializeAds();
    static bool isAdsStarted();

    static void prepareVideos();
    static bool isVideoAdAvailable();
    // True when a video starts; the reward comes only with "kNotificationVideoAdsCompleted".
    static bool showVideoAd();
    // How many videos have started in this run. The video reports carry no sender, so a screen
    // keeps the number its own start gave and pays a completion only while no other video has
    // started since: one video never pays two offers. Never reset, not even for tests.
    static unsigned getVideoAdStartCount();
    static bool videoAdBackPressed(); // always false
    static void initVideoAd(OVVideoAdPriority* priority);

    static void showBannerAd();
    static void showBannerAd(AdAnimationType type);
    static void showBannerAd(AdAnimationType type, float y);
    static void showBannerAd(AdAnimationType type, float x, float y);
    static void showBannerAd(AdAnimationType type, float x, float y, float width);
    static void showBannerAd(AdAnimationType type, const engine::Point& a, const engine::Point& b);
    static void dismissBannerAd();
    static bool isDisplayingBannerAd();
    // The stored height while the host reports a banner on screen, else 0.
    static float getBannerAdHeight();
    // Keeps the part of the host's banner (pixels, y up) that lies inside the viewport, in design units.
    static void setBannerAdHeightInternal(float y, float height);
    static void postWillShowBannerAdNotification();
    static void postWillDismissBannerAdNotification();

    static void prepareInterstitialAd();
    static bool showInterstitialAd(); // false: nothing is shown
    static void showInterstitialAdAfterLoad(bool load);
    static bool isInterstitialAdAvailable(); // false
    static int interstitialAdPriority();
    static void setInterstitialAdPriority(kOVAdInterstitialPlatform platform);
    static void updateInterstitialAdPriority();

    static void initAdPlatform(OVAdPlatform platform);
    static void showWallAd(OVAdPlatform platform);
    static void showYouMiWall();
    static void showLiMeiWall();
    static void showWapsWall();
    static void showTapjoyWall();
    static void showCocounionWall();
    static void initYouMiWall();
    static void initTapjoy();
    static void showTapjoyVideoAd();
    static void initLiMeiWall();
    static void initWapsWall();
    static void initCocounion();
    static void showInHouseAd();
    static bool isWapsWallSupport(); // true

    // Back to the start-of-run state (tests).
    static void resetForTesting();
};

} // namespace orvantis
