/*
 * Forwards the video and banner requests of the screens to the host through the OVJni functions
 * and keeps the little state the game side needs: whether ads were started, the visible banner
 * height, the interstitial priority and a count of video starts. That state is file-wide, so all
 * callers share it. The banner height has to be reported through setBannerAdHeightInternal before
 * getBannerAdHeight can give anything but 0.
 */
#include "kit/bridge/OVAdController.h"

#include <algorithm>

#include "engine/base/NotificationCenter.h"
#include "kit/bridge/OVBridgeEnvironment.h"
#include "kit/bridge/OVJniHelper.h"

namespace orvantis {

namespace {
bool gAdsStarted = false;
float gBannerHeight = 0.0f;
int gInterstitialPriority = 1;
unsigned gVideoStarts = 0;
} // namespace

void OVAdController::initializeAds() {
    if (gAdsStarted) return;
    // Set before the host call, so a nested call made while the host starts up returns at once.
    gAdsStarted = true;
    OVJniInitializedAds();
}

bool OVAdController::isAdsStarted() {
    return gAdsStarted;
}

void OVAdController::prepareVideos() {
    OVJniPrepareVideos();
}
bool OVAdController::isVideoAdAvailable() {
    return OVJniIsVideoAdAvailable();
}
bool OVAdController::showVideoAd() {
    const bool started = OVJniShowVideoAd();
    // Counts only starts the host accepted. A screen should read the count after showVideoAd
    // returns true, so that its own start is included.
    if (started) ++gVideoStarts;
    return started;
}
unsigned OVAdController::getVideoAdStartCount() {
    return gVideoStarts;
}
bool OVAdController::videoAdBackPressed() {
    return OVVideoAdBackPressed();
}
void OVAdController::initVideoAd(OVVideoAdPriority*) {}

void OVAdController::showBannerAd() {}
void OVAdController::showBannerAd(AdAnimationType) {}
void OVAdController::showBannerAd(AdAnimationType, float) {}
void OVAdController::showBannerAd(AdAnimationType, float, float) {}
void OVAdController::showBannerAd(AdAnimationType, float, float, float) {}
void OVAdController::showBannerAd(AdAnimationType, const engine::Point&, const engine::Point&) {}
void OVAdController::dismissBannerAd() {
    OVJniDismissBannerAd();
}
bool OVAdController::isDisplayingBannerAd() {
    return OVJniIsDisplayingBannerAd();
}

// Asks the host each time. Dismissing a banner doesn't clear the stored height, so it would be
// returned again if a banner reappears without a new report.
float OVAdController::getBannerAdHeight() {
    return isDisplayingBannerAd() ? gBannerHeight : 0.0f;
}

// Example with scaleY 2, viewport origin 100 and height 1000: a banner at y 60, 120 high, becomes
// y 30, height 60 against a viewport from 50 to 550. The 20 units below its edge are cut, so 40
// are stored.
void OVAdController::setBannerAdHeightInternal(float y, float height) {
    const OVBridgeEnvironment::Viewport vp = OVBridgeEnvironment::viewport();
    float vy = vp.originY;
    float vh = vp.height;
    // Banner and viewport are divided together so they stay comparable; a zero scale leaves both
    // in pixels rather than dividing by zero.
    if (vp.scaleY != 0.0f) {
        y /= vp.scaleY;
        height /= vp.scaleY;
        vy /= vp.scaleY;
        vh /= vp.scaleY;
    }
    float visible = height;
    if (y < vy)
        visible = std::max(height - (vy - y), 0.0f);
    else if (y + height > vy + vh)
        visible = std::max(height - (y + height - vy - vh), 0.0f);
    gBannerHeight = visible;
}

void OVAdController::postWillShowBannerAdNotification() {
    engine::NotificationCenter::getInstance()->postNotification(kNotificationWillShowBannerAd, nullptr);
}

void OVAdController::postWillDismissBannerAdNotification() {
    engine::NotificationCenter::getInstance()->postNotification(kNotificationWillDismissBannerAd, nullptr);
}

void OVAdController::prepareInterstitialAd() {}
bool OVAdController::showInterstitialAd() {
    return false;
}
void OVAdController::showInterstitialAdAfterLoad(bool) {}
bool OVAdController::isInterstitialAdAvailable() {
    return false;
}
int OVAdController::interstitialAdPriority() {
    return gInterstitialPriority;
}
// Stores the enum's number, so choosing Facebook makes interstitialAdPriority answer 2.
void OVAdController::setInterstitialAdPriority(kOVAdInterstitialPlatform platform) {
    gInterstitialPriority = static_cast<int>(platform);
}
void OVAdController::updateInterstitialAdPriority() {}

void OVAdController::initAdPlatform(OVAdPlatform) {}
void OVAdController::showWallAd(OVAdPlatform) {}
void OVAdController::showYouMiWall() {}
void OVAdController::showLiMeiWall() {}
void OVAdController::showWapsWall() {}
void OVAdController::showTapjoyWall() {}
void OVAdController::showCocounionWall() {}
void OVAdController::initYouMiWall() {}
void OVAdController::initTapjoy() {}
void OVAdController::showTapjoyVideoAd() {}
void OVAdController::initLiMeiWall() {}
void OVAdController::initWapsWall() {}
void OVAdController::initCocounion() {}
void OVAdController::showInHouseAd() {}
bool OVAdController::isWapsWallSupport() {
    return true;
}

void OVAdController::resetForTesting() {
    gAdsStarted = false;
    gBannerHeight = 0.0f;
    gInterstitialPriority = 1;
}

} // namespace orvantis
