/*
 * Answers the calls that the host makes into the game. registerNatives does its work once and
 * binds host names and signatures to small wrappers, which unpack the arguments and call the
 * static methods below. Getters are answered from name tables, configuration and game records.
 * Events go on to the ad, video, point-wall and share handlers, or clear the busy flags set in
 * OVJniHelper. The state held here is the one registration flag.
 */
#include "kit/bridge/OVJniNativeMethods.h"

#include <atomic>
#include <climits>
#include <span>
#include <string_view>

#include "host/HostBridge.h"
#include "host/HostNatives.h"
#include "kit/bridge/OVAdController.h"
#include "kit/bridge/OVBridgeEnvironment.h"
#include "kit/bridge/OVJniHelper.h"
#include "kit/bridge/OVNativeRecordHooks.h"
#include "kit/bridge/OVPointWallHandler.h"
#include "kit/bridge/OVShareKitCallback.h"
#include "kit/bridge/OVUmengHelper.h"
#include "kit/bridge/OVVideoAdCallback.h"
#include "kit/foundation/OVLanguageEnable.h"
#include "kit/foundation/OVLanguageHelper.h"

namespace orvantis {

namespace {

// Both members are views and the tables hold literals, so the rows stay valid for the whole run.
struct NameMap {
    std::string_view getter;
    std::string_view value;
};

// Host getter -> configuration constant handed back.
constexpr NameMap kConfigGetters[] = {
    {"getDefaultAdmobAppID", "kAdmobAppID"},
    {"getDefaultAdmobBannerID", "kAdmobDefaultBannerID"},
    {"getDefaultAdmobInterstitialID", "kAdmobDefaultInterstitialID"},
    {"getDefaultAdmobVideoID", "kAdmobDefaultVideoID"},
    {"getHMSAdsBannerID", "kHMSAdsBannerID"},
    {"getHMSAdsRewardID", "kHMSAdsRewardID"},
    {"getHMSAdsInterstitialID", "kHMSAdsinterstitialID"},
    {"getFacebookAdInterstitialID", "kFacebookAdInterstitialID"},
    {"getFacebookAdVideoID", "kFacebookAdVideoID"},
    {"getYouMiAppID", "kYouMiAppID"},
    {"getYouMiAppSecret", "kYouMiAppSecret"},
    {"getTapjoyAppID", "kTapjoyAppID"},
    {"getTapjoyAppSecret", "kTapjoyAppSecret"},
    {"getLiMeiWallUnitID", "kLiMeiPointWallUnitId"},
    {"getWapsAppID", "kWapsAppID"},
    {"getChartboostAppID", "kChartboostAppID"},
    {"getChartboostAppSecret", "kChartboostAppSecret"},
    {"getVungleAppID", "kVungleAppID"},
    {"getVunglePlacementID", "kVunglePlacementID"},
    {"getUnityAppID", "kUnityAppID"},
};

// Analytics event names and keys the host reads.
constexpr NameMap kUmengNames[] = {
    {"getLevelEventName", "Levels"},
    {"getLevelStarEventKey", "LevelStars"},
    {"getLevelFailedKey", "LevelFailed"},
    {"getPayEventName", "Pay"},
    {"getPayCoinsEventKey", "PayCoins"},
    {"getPayItemsEventKey", "PayItems"},
    {"getPropEventName", "Prop"},
    {"getPropBuyEventKey", "BuyProp"},
    {"getPropUseEventKey", "UseProp"},
    {"getBonusEventName", "Bonus"},
    {"getBonusCoinsEventKey", "BonusCoins"},
    {"getBonusItemsEventKey", "BonusItems"},
    {"getLevelExitKey", "Level_Exit"},
};
// Here the second column names a configuration constant to be read, whereas in kUmengNames it is
// the answer itself. A row in the wrong table would give the host the wrong text.
constexpr NameMap kUmengKeys[] = {
    {"getUmengAppID", "kUmengAppKey"},
    {"getHMSUmengAppID", "kUmengAppHMSKey"},
};

// Walks the table and returns the first match. A null or unknown getter gives an empty view, which
// the callers take as "not found", so no row may have an empty value.
std::string_view lookUpName(const NameMap* begin, const NameMap* end, const char* getter) {
    if (!getter) return {};
    for (const NameMap* m = begin; m != end; ++m)
        if (m->getter == getter) return m->value;
    return {};
}

// Set once and not cleared in this code, so the natives are bound a single time even though every
// host look-up asks for it.
std::atomic<bool> gRegistered{false};

using host::HostValue;
using Args = std::span<const HostValue>;

// An argument the host left out reads as 0 instead of running past the end of the list.
int intArg(Args a, std::size_t i) {
    return i < a.size() ? a[i].asInt() : 0;
}
float floatArg(Args a, std::size_t i) {
    return i < a.size() ? a[i].asFloat() : 0.0f;
}
// A string argument, or null when the host passed none.
const char* textArg(Args a, std::size_t i) {
    // Testing the kind as well as the count also turns a value that is not a string into null, so
    // the receivers must accept null.
    return i < a.size() && a[i].kind() == HostValue::Kind::String ? a[i].asString().c_str() : nullptr;
}

constexpr std::string_view kStringResult = "()Ljava/lang/String;";

// The three texts must match the host's own declaration of the native method, as JNI binds by
// class, name and signature.
void reg(std::string_view cls, std::string_view name, std::string_view sig, host::HostNatives::Function fn) {
    host::HostNatives::registerNative(cls, name, sig, std::move(fn));
}

} // namespace

void OVJniNativeMethods::registerNatives() {
    // The exchange sets the flag before any work is done. The sources installed below call the
    // host through lookUp, which comes back here; that nested call finds the flag set and returns
    // at once instead of recursing.
    if (gRegistered.exchange(true)) return;
    OVUmengHelper::connectKitEvents();
    // The first choice of the game language asks the host about traditional Chinese.
    OVLanguageHelper::installTraditionalChineseSource([] { return OVJniIsTraditionalChineseLanguage(); });
    // The per-version language switches compare with the version the host reports.
    OVLanguageEnable::installAppVersionSource([] { return OVJniGetAppVersion()->getString(); });
    using host::kHelperClass;
    // The methods passed in are static, so plain function pointers suffice. The inner lambda holds
    // the pointer by value and can therefore be kept after this function ends; the empty HostValue
    // stands for a void result.
    const auto voidNative = [](void (*fn)()) {
        return [fn](Args) {
            fn();
            return HostValue();
        };
    };
    // Passes on the first argument only, or 0 if the host sent none.
    const auto intNative = [](void (*fn)(int)) {
        return [fn](Args a) {
            fn(intArg(a, 0));
            return HostValue();
        };
    };

    reg(kHelperClass, "getCurrentLanguage", "()I",
        [](Args) { return HostValue::ofInt(getCurrentLanguage()); });
    // One native per row, so a new row in the table is enough to offer the host another
    // configuration value.
    for (const NameMap& m : kConfigGetters) {
        // configConstant needs text with a closing zero, which a view does not promise, so each
        // lambda keeps its own string.
        const std::string getter(m.getter);
        reg(kHelperClass, m.getter, kStringResult,
            [getter](Args) { return HostValue::ofString(std::string_view(configConstant(getter.c_str()))); });
    }
    reg(kHelperClass, "isChartboostEnable", "()Z",
        [](Args) { return HostValue::ofBool(isChartboostEnable()); });
    reg(kHelperClass, "isVungleEnable", "()Z", [](Args) { return HostValue::ofBool(isVungleEnable()); });
    reg(kHelperClass, "isVideoAdsSoundEnable", "()Z",
        [](Args) { return HostValue::ofBool(isVideoAdsSoundEnable()); });
    reg(kHelperClass, "getInterstitialPriority", "()I",
        [](Args) { return HostValue::ofInt(getInterstitialPriority()); });
    // The order is y first, then height; both are floats, so the signature would not reveal a
    // swap.
    reg(kHelperClass, "setBannerAdHeightInternal", "(FF)V", [](Args a) {
        setBannerAdHeightInternal(floatArg(a, 0), floatArg(a, 1));
        return HostValue();
    });
    reg(kHelperClass, "postWillShowBannerAdNotification", "()V",
        voidNative(&postWillShowBannerAdNotification));
    reg(kHelperClass, "postWillDismissBannerAdNotification", "()V",
        voidNative(&postWillDismissBannerAdNotification));
    reg(kHelperClass, "didPressRateLaterButton", "()V", voidNative(&didPressRateLaterButton));
    reg(kHelperClass, "didPressRateButton", "()V", voidNative(&didPressRateButton));
    reg(kHelperClass, "videoAdsCompleted", "(I)V", intNative(&videoAdsCompleted));
    reg(kHelperClass, "videoAdsDidShow", "(I)V", intNative(&videoAdsDidShow));
    reg(kHelperClass, "videoAdsDidDismiss", "(I)V", intNative(&videoAdsDidDismiss));
    reg(kHelperClass, "videoAdsDidCache", "(I)V", intNative(&videoAdsDidCache));
    reg(kHelperClass, "didGetYouMiWallPoints", "(I)V", intNative(&didGetYouMiWallPoints));
    reg(kHelperClass, "didGetWapsWallPoints", "(I)V", intNative(&didGetWapsWallPoints));
    reg(kHelperClass, "didGetLiMeiPoints", "(I)V", intNative(&didGetLiMeiPoints));
    reg(kHelperClass, "didGetTapjoyPoints", "(I)V", intNative(&didGetTapjoyPoints));
    reg(kHelperClass, "didShowTapjoyPointWall", "()V", voidNative(&didShowTapjoyPointWall));
    reg(kHelperClass, "didShowTapjoyVideoAd", "()V", voidNative(&didShowTapjoyVideoAd));
    reg(kHelperClass, "didShowLiMeiPointWall", "()V", voidNative(&didShowLiMeiPointWall));
    // Has the name of the host method that OVJniDidSaveImageToAlbum calls, but runs the other way
    // and takes no message. It lets the next album save start.
    reg(kHelperClass, "didSaveImageToAlbum", "()V", voidNative(&didSaveImageToAlbum));
    reg(kHelperClass, "getLocalizedString", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;",
        [](Args a) {
            // Key first, then table. The host may leave out the table, which arrives as null and
            // selects the default one.
            return HostValue::ofString(std::string_view(getLocalizedString(textArg(a, 0), textArg(a, 1))));
        });

    // Both tables share one wrapper; umengName decides later whether the row's value is the answer
    // or a configuration name. These natives belong to a host class of their own.
    const auto regUmeng = [](std::span<const NameMap> maps) {
        for (const NameMap& m : maps) {
            const std::string getter(m.getter);
            reg(host::kUmengHelperClass, m.getter, kStringResult,
                [getter](Args) { return HostValue::ofString(std::string_view(umengName(getter.c_str()))); });
        }
    };
    regUmeng(kUmengNames);
    regUmeng(kUmengKeys);

    reg(host::kShareKitHelperClass, "getWechatAppID", kStringResult,
        [](Args) { return HostValue::ofString(std::string_view(getWechatAppID())); });
    reg(host::kShareKitHelperClass, "didShowShareUI", "()V", voidNative(&didShowShareUI));
    reg(host::kShareKitHelperClass, "didShare", "(I)V", intNative(&didShare));
    reg(host::kShareKitHelperClass, "didShareFailed", "(ILjava/lang/String;)V", [](Args a) {
        didShareFailed(intArg(a, 0), textArg(a, 1));
        return HostValue();
    });
}

int OVJniNativeMethods::getCurrentLanguage() {
    return OVBridgeEnvironment::currentLanguage();
}

// "getTapjoyAppID" maps to "kTapjoyAppID", whose configured value is returned. An unknown getter
// gives "" without a configuration look-up.
std::string OVJniNativeMethods::configConstant(const char* getterName) {
    const std::string_view name =
        lookUpName(std::begin(kConfigGetters), std::end(kConfigGetters), getterName);
    return name.empty() ? std::string() : OVBridgeEnvironment::configValue(name);
}

// A fixed answer, as is the one for Vungle below: the configured IDs have no influence on either.
bool OVJniNativeMethods::isChartboostEnable() {
    return false;
}
bool OVJniNativeMethods::isVungleEnable() {
    return true;
}
// Ad sound follows the game's effect-sound setting, read afresh at each request.
bool OVJniNativeMethods::isVideoAdsSoundEnable() {
    return OVNativeRecordHooks::current()->getIsEffectSoundOn();
}
int OVJniNativeMethods::getInterstitialPriority() {
    return OVAdController::interstitialAdPriority();
}
void OVJniNativeMethods::setBannerAdHeightInternal(float y, float height) {
    OVAdController::setBannerAdHeightInternal(y, height);
}
void OVJniNativeMethods::postWillShowBannerAdNotification() {
    OVAdController::postWillShowBannerAdNotification();
}
void OVJniNativeMethods::postWillDismissBannerAdNotification() {
    OVAdController::postWillDismissBannerAdNotification();
}
void OVJniNativeMethods::didPressRateLaterButton() {
    // The prompt waits five more games.
    OVNativeRecordHooks* records = OVNativeRecordHooks::current();
    // Saturating: a damaged stored count near the top must not wrap round to a negative one.
    const int now = records->getShowRatePlayTimes();
    // A count of 10 becomes 15. The test comes before the addition because signed overflow is
    // undefined: INT_MAX - 5 still reaches INT_MAX exactly, and anything above it is held there.
    records->setShowRatePlayTimes(now > INT_MAX - 5 ? INT_MAX : now + 5);
    // The games already played no longer count, so the new limit is measured from zero.
    records->setPlayGameTimes(0);
}

void OVJniNativeMethods::didPressRateButton() {
    OVNativeRecordHooks* records = OVNativeRecordHooks::current();
    // Written only on the first press; later presses leave the stored record untouched.
    if (!records->getDidRate()) records->setDidRate(true);
}

// The host's number becomes the enum value without a range check, so its numbering must agree with
// OVVideoAdsPlatform. The same holds for the three events below.
void OVJniNativeMethods::videoAdsCompleted(int platform) {
    OVVideoAdCallback::videoAdsCompleted(static_cast<OVVideoAdsPlatform>(platform));
}
void OVJniNativeMethods::videoAdsDidShow(int platform) {
    OVVideoAdCallback::videoAdsDidShow(static_cast<OVVideoAdsPlatform>(platform));
}
void OVJniNativeMethods::videoAdsDidDismiss(int platform) {
    OVVideoAdCallback::videoAdsDidDismiss(static_cast<OVVideoAdsPlatform>(platform));
}
void OVJniNativeMethods::videoAdsDidCache(int platform) {
    OVVideoAdCallback::videoAdsDidCache(static_cast<OVVideoAdsPlatform>(platform));
}

// The native's name fixes the platform, so the host sends only the amount. It is passed on
// unchanged, including the 0 that a missing argument gives.
void OVJniNativeMethods::didGetYouMiWallPoints(int points) {
    OVPointWallHandler::didRecievePoints(points, kOVAdPlatformYouMi);
}
void OVJniNativeMethods::didGetWapsWallPoints(int points) {
    OVPointWallHandler::didRecievePoints(points, kOVAdPlatformWaps);
}
void OVJniNativeMethods::didGetLiMeiPoints(int points) {
    OVPointWallHandler::didRecievePoints(points, kOVAdPlatformLiMei);
}
void OVJniNativeMethods::didGetTapjoyPoints(int points) {
    OVPointWallHandler::didRecievePoints(points, kOVAdPlatformTapjoy);
}

// Ends the single flight begun by OVJniShowTapjoyPointWall. Without this report from the host,
// later requests for the wall would return at once.
void OVJniNativeMethods::didShowTapjoyPointWall() {
    OVJniClearBusy(OVJniBusyFlag::TapjoyWall);
}
void OVJniNativeMethods::didShowTapjoyVideoAd() {
    OVJniClearBusy(OVJniBusyFlag::TapjoyVideo);
}
void OVJniNativeMethods::didShowLiMeiPointWall() {
    OVJniClearBusy(OVJniBusyFlag::LiMeiWall);
}
// The host must call this after a failed save as well, since the flag was set before the result
// was known.
void OVJniNativeMethods::didSaveImageToAlbum() {
    OVJniClearBusy(OVJniBusyFlag::AlbumSaving);
}

// Uses the thread-safe look-up, so the host need not be on the game's thread when it asks for a
// text.
std::string OVJniNativeMethods::getLocalizedString(const char* key, const char* table) {
    return OVBridgeEnvironment::localizedTextThreadSafe(key, table);
}

std::string OVJniNativeMethods::umengName(const char* getterName) {
    const std::string_view fixed = lookUpName(std::begin(kUmengNames), std::end(kUmengNames), getterName);
    // "getPayEventName" ends here with "Pay". "getUmengAppID" is not in the first table, so it
    // goes on to the second and returns the configured value of "kUmengAppKey".
    if (!fixed.empty()) return std::string(fixed);
    const std::string_view key = lookUpName(std::begin(kUmengKeys), std::end(kUmengKeys), getterName);
    return key.empty() ? std::string() : OVBridgeEnvironment::configValue(key);
}

std::string OVJniNativeMethods::getWechatAppID() {
    return OVBridgeEnvironment::configValue("kWechatAppID");
}
// Bound so that the host's call finds a native; no busy flag waits for this event.
void OVJniNativeMethods::didShowShareUI() {}
void OVJniNativeMethods::didShare(int platform) {
    OVShareKitCallback::didShare(static_cast<OVShareKitPlatform>(platform));
}
// The message may be null if the host sent no string, and it is passed on that way.
void OVJniNativeMethods::didShareFailed(int platform, const char* message) {
    OVShareKitCallback::didShareFailed(static_cast<OVShareKitPlatform>(platform), message);
}

} // namespace orvantis
