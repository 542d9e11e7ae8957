/*
 * Lists, as plain data, the calls that cross between the native code and its host in both
 * directions, so that a test can walk the rows in a loop. An outgoing row holds a callable that
 * makes the call, together with the arguments, the host's answer and the results to compare, all
 * as HostValue. An incoming row names a native and what it should return, and a third list pairs
 * wall calls with the native that ends their wait. The small helpers at the top and bottom build
 * the values and names that the rows and their users share. Building a list calls nothing across
 * the boundary: a native call happens only when a test runs a row.
 */
#pragma once
// The contract with the host's static methods and natives as one table, used
// by the test host's tests and by the JNI test (whose Java harness answers
// with the same values).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/EngineString.h"
#include "host/HostValue.h"
#include "kit/bridge/OVJniHelper.h"

namespace bridgetest {

using host::HostValue;

inline HostValue S(const char* s) {
    return HostValue::ofString(s);
}
inline HostValue B(bool b) {
    return HostValue::ofBool(b);
}
inline HostValue I(int i) {
    return HostValue::ofInt(i);
}
inline HostValue F(float f) {
    return HostValue::ofFloat(f);
}
inline HostValue D(double d) {
    return HostValue::ofDouble(d);
}
// The empty value. It stands for the result of a void call and also for a null string.
inline HostValue None() {
    return HostValue();
}
// Keeps null apart from empty: a null string becomes None(), an empty one S(""). The rows depend
// on this, as the album folder falls back to None() but the app name to an empty text.
inline HostValue str(engine::EngineString* s) {
    return s ? HostValue::ofString(s->getString()) : HostValue();
}

struct HostCallCase {
    // Not unique by itself. showBannerAd has two rows and showHmsBannerAds three, so a row is
    // identified by the name together with the signature. The views do not own their text; the
    // rows fill them from literals and constants, which outlive any table.
    std::string_view method;
    // A JNI descriptor, with the parameters in brackets and the result after them:
    // "(DLjava/lang/String;)V" takes a double and a string and returns nothing.
    std::string_view signature;
    std::function<HostValue()> invoke; // makes the native call, its result as a value
    // Includes values the native function adds itself, not just those passed by the caller.
    std::vector<HostValue> args;       // what the host must receive, in order
    // Chosen to differ from the neutral value wherever there is a result, so that an answer lost
    // on the way cannot pass for a good one. Void rows have nothing to tell them apart, so there
    // only the received call and its arguments count.
    HostValue answer;                  // what the host answers (the Java harness answers the same)
    // Equal to the answer in each row below: these functions hand the host's value on unchanged.
    HostValue expected;                // what the native call then returns
    // Not simply zero or false. The channel falls back to 21 while the host answers 11, and the
    // three app texts fall back to an empty string, so each row has to state its own value.
    HostValue neutral;                 // what it returns when the host lacks the method
};

// The digit counts the string parameters. This one takes none and returns a string; the other two
// take one and three strings and return nothing.
constexpr std::string_view kStr0 = "()Ljava/lang/String;";
constexpr std::string_view kStr1 = "(Ljava/lang/String;)V";
constexpr std::string_view kStr3 = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

// Every static host method that takes its arguments from the caller or
// answers a plain value. The support mail, the rate alert and album saving
// build their texts themselves and are checked on their own.
inline std::vector<HostCallCase> hostCallTable() {
    using namespace orvantis;
    // Wraps a void function without parameters so that it returns None() and fits the invoke
    // field. The pointer is captured by value because the wrapper outlives this call.
    // sendGDPRResult goes through here as well: its function takes no argument, and the true
    // listed in its row is supplied by the function itself.
    auto v = [](void (*fn)()) {
        return [fn] {
            fn();
            return None();
        };
    };
    // The same wrapping for functions that return a bool. Like its neighbours it accepts only
    // functions without parameters; a call with arguments needs a lambda of its own in the row.
    auto z = [](bool (*fn)()) { return [fn] { return B(fn()); }; };
    // Goes through str(), so a null result stays distinguishable from an empty text.
    auto s = [](engine::EngineString* (*fn)()) { return [fn] { return str(fn()); }; };
    // The fallback for the app's name, version and package name, which give an empty text rather
    // than null when the host has no such method.
    const HostValue emptyText = S("");
    // The values in a row follow the field order: name, signature, call, arguments, answer,
    // expected result, neutral result. The last three often have the same type, so swapping them
    // still compiles. Names are matched letter by letter, as in initInterstitalAd, so a spelling
    // can change only together with the host's method.
    return {
        {"initializeAds", "()V", v(OVJniInitializedAds), {}, None(), None(), None()},
        {"prepareVideoAds", "()V", v(OVJniPrepareVideos), {}, None(), None(), None()},
        {"isVideoAdAvailable", "()Z", z(OVJniIsVideoAdAvailable), {}, B(true), B(true), B(false)},
        {"showVideoAd", "()Z", z(OVJniShowVideoAd), {}, B(true), B(true), B(false)},
        {"isDisplayingBannerAd", "()Z", z(OVJniIsDisplayingBannerAd), {}, B(true), B(true), B(false)},
        {"setVideoAdsSoundEnable",
         "(Z)V",
         [] {
             // The flag comes from the caller here and has to arrive as the bool false, not as an
             // absent argument.
             OVJniSetVideoAdsSoundEnable(false);
             return None();
         },
         {B(false)},
         None(),
         None(),
         None()},
        {"getAppName", kStr0, s(OVJniGetAppName), {}, S("Brillamond"), S("Brillamond"), emptyText},
        {"getAppVersion", kStr0, s(OVJniGetAppVersion), {}, S("1.0.0"), S("1.0.0"), emptyText},
        {"getAppPackageName",
         kStr0,
         s(OVJniGetAppPackageName),
         {},
         S("com.orvantis.brillamond"),
         S("com.orvantis.brillamond"),
         emptyText},
        {"getChannel", "()I", [] { return I(OVJniGetChannel()); }, {}, I(11), I(11), I(21)},
        {"isTraditionalChineseLanguage",
         "()Z",
         z(OVJniIsTraditionalChineseLanguage),
         {},
         B(true),
         B(true),
         B(false)},
        {"isInitiativeInviteRateUs", "()Z", z(OVJniIsInitiativeInviteRateUs), {}, B(true), B(true), B(false)},
        {"isGDPRCountry", "()Z", z(OVJniIsGDPRCountry), {}, B(true), B(true), B(false)},
        {"openGDPRTermsOfServicesUrl", "()V", v(OVJniOpenGDPRTermsOfServicesURL), {}, None(), None(), None()},
        {"openGDPRPrivacyPolicyUrl", "()V", v(OVJniOpenGDPRPrivacyPolicyURL), {}, None(), None(), None()},
        {"sendGDPRResult", "(Z)V", v(OVJniSendGDPRResult), {B(true)}, None(), None(), None()},
        {"openRateUrl", "()V", v(OVJniOpenRateUrl), {}, None(), None(), None()},
        {"gameExit", "()V", v(OVJniGameExit), {}, None(), None(), None()},
        {"keyedArchiverCopyFile",
         "(Ljava/lang/String;Ljava/lang/String;)Z",
         [] { return B(OVJniKeyedArchiverCopyFile("/data/a.dat", "/data/b.dat")); },
         {S("/data/a.dat"), S("/data/b.dat")},
         B(true),
         B(true),
         B(false)},
        {"cancelAllLocalNotifications",
         "()V",
         v(OVJniCancelAllLocalNotifications),
         {},
         None(),
         None(),
         None()},
        {"showAlert",
         kStr3,
         [] {
             // The null message in the middle must reach the host as an empty text. The argument
             // list therefore has S("") in second place and still counts three values.
             OVJniShowAlert("Title", nullptr, "OK");
             return None();
         },
         {S("Title"), S(""), S("OK")},
         None(),
         None(),
         None()},
        {"scheduleLocalNotification",
         "(DLjava/lang/String;)V",
         [] {
             // The fraction makes a loss of precision visible: passed as an integer, 3600.5 would
             // arrive as 3600. The number comes first and the text second, as in the signature.
             OVJniScheduleLocalNotification(3600.5, "Come back");
             return None();
         },
         {D(3600.5), S("Come back")},
         None(),
         None(),
         None()},
        {"openUrl",
         kStr1,
         [] {
             OVJniOpenUrl("https://example.invalid/");
             return None();
         },
         {S("https://example.invalid/")},
         None(),
         None(),
         None()},
        {"openAppStore",
         kStr1,
         [] {
             OVJniOpenAppStore("store-id");
             return None();
         },
         {S("store-id")},
         None(),
         None(),
         None()},
        {"deleteFile",
         kStr1,
         [] {
             OVJniDeleteFile("/tmp/x");
             return None();
         },
         {S("/tmp/x")},
         None(),
         None(),
         None()},
        {"checkUpdate", "()V", v(OVJniCheckUpdate), {}, None(), None(), None()},
        {"showMoreGamesPage", "()V", v(OVJniShowMoreGamesPage), {}, None(), None(), None()},
        {"showInterstitialAd", "()Z", z(OVJniShowInterstitialAd), {}, B(true), B(true), B(false)},
        {"showBannerAd", "()V", v(OVJniShowBannerAd), {}, None(), None(), None()},
        {"showBannerAdOnBottom", "()V", v(OVJniShowBannerAdOnBottom), {}, None(), None(), None()},
        {"showBannerAd",
         "(F)V",
         [] {
             // Shares its Java name with the row without arguments, so only the signature "(F)V"
             // selects this overload. 12.5 has an exact binary form, so the comparison needs no
             // tolerance.
             OVJniShowBannerAdPositionY(12.5f);
             return None();
         },
         {F(12.5f)},
         None(),
         None(),
         None()},
        {"dismissBannerAd", "()V", v(OVJniDismissBannerAd), {}, None(), None(), None()},
        {"initInterstitalAd", "()V", v(OVJniInitInterstitialAd), {}, None(), None(), None()},
        {"initYouMiWall", "()V", v(OVJniInitYouMiWall), {}, None(), None(), None()},
        {"showYouMiWall", "()V", v(OVJniShowYouMiWall), {}, None(), None(), None()},
        {"initTapjoy", "()V", v(OVJniInitTapjoy), {}, None(), None(), None()},
        {"initLiMei", "()V", v(OVJniInitLiMei), {}, None(), None(), None()},
        {"showInHouseAd", "()V", v(OVJniShowInHouseAd), {}, None(), None(), None()},
        {"initWapsAd", "()V", v(OVJniInitWapsAd), {}, None(), None(), None()},
        {"showWapsWall", "()V", v(OVJniShowWapsWall), {}, None(), None(), None()},
        {"initializeHmsAds", "()V", v(OVJniInitializedHmsAds), {}, None(), None(), None()},
        {"showHmsBannerAds", "()V", v(OVJniShowHmsBannerAds), {}, None(), None(), None()},
        {"showHmsBannerAdOnBottom", "()V", v(OVJniShowHmsBannerAdOnBottom), {}, None(), None(), None()},
        {"dismissHmsBannerAds", "()V", v(OVJniDismissHmsBannerAds), {}, None(), None(), None()},
        {"initHmsInterstitalAds", "()V", v(OVJniHmsInitInterstitialAds), {}, None(), None(), None()},
        {"prepareHmsRewarded", "()V", v(OVJniHmsPrepareReward), {}, None(), None(), None()},
        {"isDisplayingHmsBannerAds", "()Z", z(OVJniIsDisplayingHmsBannerAds), {}, B(true), B(true), B(false)},
        {"showHmsInterstitialAds", "()Z", z(OVJniHmsShowInterstitialAds), {}, B(true), B(true), B(false)},
        {"isRewardCachedAvailable", "()Z", z(OVJniIsHmsRewardAvailable), {}, B(true), B(true), B(false)},
        {"showHmsRewarded", "()Z", z(OVJniShowHmsReward), {}, B(true), B(true), B(false)},
        {"showHmsBannerAds",
         "(F)V",
         [] {
             // The one-number overload, which must not end up at the version without arguments or
             // at the one with two.
             OVJniShowHmsBannerAdsPositionY(7.5f);
             return None();
         },
         {F(7.5f)},
         None(),
         None(),
         None()},
        {"showHmsBannerAds",
         "(FF)V",
         [] {
             // The two numbers differ so that an exchange shows: the host must receive 1.5 first
             // and 7.5 second.
             OVJniShowHmsBannerAdsPositionXY(1.5f, 7.5f);
             return None();
         },
         {F(1.5f), F(7.5f)},
         None(),
         None(),
         None()},
        {"getImageAlbumFolderPath",
         kStr0,
         s(OVJniGetImageAlbumFolderPath),
         {},
         S("/album"),
         S("/album"),
         None()},
        {"showWaitingScreen",
         kStr1,
         [] {
             OVJniShowWaitingScreen("Wait");
             return None();
         },
         {S("Wait")},
         None(),
         None(),
         None()},
        {"dismissWaitingScreen", "()V", v(OVJniDismissWaitingScreen), {}, None(), None(), None()},
        {"didSaveImageToAlbum",
         kStr1,
         [] {
             // This call tells the host about a failure and carries a text. The native table has a
             // didSaveImageToAlbum too, but that one is called by the host, takes no arguments and
             // is a separate entry.
             OVJniSaveImageToAlbumFailed("Failed");
             return None();
         },
         {S("Failed")},
         None(),
         None(),
         None()},
    };
}

// Single-flight wall calls: a second call waits for the native that clears the flag.
struct SingleFlightCase {
    // There is no signature field here; the natives that clear the flags are listed with "()V" in
    // the native table.
    std::string_view method;
    // A bare function pointer is enough, as these calls take no arguments and return nothing.
    void (*call)();
    // Must also appear in the native table under OVJniHelper, because the host has to be able to
    // call it before the wall can be opened again.
    std::string_view clearingNative;
};

inline std::vector<SingleFlightCase> singleFlightTable() {
    using namespace orvantis;
    // The pairs are written out because the names cannot be derived from each other:
    // showTapjoyPointsWall is cleared by didShowTapjoyPointWall, without the s. A wrong pairing
    // would leave the flag set and the next call waiting.
    return {
        {"showTapjoyPointsWall", OVJniShowTapjoyPointWall, "didShowTapjoyPointWall"},
        {"showTapjoyVideoAd", OVJniShowTapjoyVideoAd, "didShowTapjoyVideoAd"},
        {"showLiMeiPointWall", OVJniShowLiMeiPointWall, "didShowLiMeiPointWall"},
    };
}

// The natives the host may call: class, name, signature and, for the
// constant ones, the answer. Configuration getters answer the setting named
// in `setting` (the test gives each a distinct value).
struct NativeCase {
    // fullClassName() turns this into the name that JNI looks up.
    std::string_view className; // short name inside com/orvantis/Brillamond
    std::string_view method;
    std::string_view signature;
    std::vector<HostValue> args;
    // None() has two meanings here, told apart by the signature: with V there is no result, while
    // with another type, as in getCurrentLanguage with "()I", the value depends on state and
    // cannot be fixed in the table.
    HostValue expected;       // None for void natives and computed answers
    // When this is not empty it takes precedence over the expected field: the answer is then
    // settingTestValue() of this name, and the empty text in expected is not what the getter
    // returns.
    std::string_view setting; // configuration setting read, or ""
};

inline std::vector<NativeCase> nativeTable() {
    // These point at string literals, which last as long as the program. The rows keep views of
    // them, so a local std::string in their place would leave the views dangling once the function
    // returns.
    const char* H = "OVJniHelper";
    const char* U = "OVJniUmengHelper";
    const char* K = "OVJniShareKitHelper";
    // Builds the row of a configuration getter: no arguments, a string result, and the name of the
    // setting to look up. The pointers are stored as views, so only literals may be passed.
    auto cfg = [](const char* cls, const char* m, const char* setting) {
        return NativeCase{cls, m, kStr0, {}, S(""), setting};
    };
    // Builds the row of a getter with a constant answer. The class name is written out because the
    // lambda captures nothing and so cannot use the variable above. The setting stays empty, which
    // makes the given text the one to compare.
    auto fixed = [](const char* m, const char* answer) {
        return NativeCase{"OVJniUmengHelper", m, kStr0, {}, S(answer), ""};
    };
    // The constant answers are spelled out, since they do not follow from the method names:
    // getPropBuyEventKey gives "BuyProp" and getLevelExitKey gives "Level_Exit" with an
    // underscore. The localized text is asked for under a key that does not exist and must come
    // back empty. Arguments are listed in signature order, so didShareFailed takes the number
    // first and then the message.
    return {
        {H, "getCurrentLanguage", "()I", {}, None(), ""},
        cfg(H, "getDefaultAdmobAppID", "ADMOB_APP_ID"),
        cfg(H, "getDefaultAdmobBannerID", "ADMOB_BANNER_ID"),
        cfg(H, "getDefaultAdmobInterstitialID", "ADMOB_INTERSTITIAL_ID"),
        cfg(H, "getDefaultAdmobVideoID", "ADMOB_VIDEO_ID"),
        cfg(H, "getHMSAdsBannerID", "HMS_ADS_BANNER_ID"),
        cfg(H, "getHMSAdsRewardID", "HMS_ADS_REWARD_ID"),
        cfg(H, "getHMSAdsInterstitialID", "HMS_ADS_INTERSTITIAL_ID"),
        cfg(H, "getFacebookAdInterstitialID", "FACEBOOK_AD_INTERSTITIAL_ID"),
        cfg(H, "getFacebookAdVideoID", "FACEBOOK_AD_VIDEO_ID"),
        cfg(H, "getYouMiAppID", "YOUMI_APP_ID"),
        cfg(H, "getYouMiAppSecret", "YOUMI_APP_SECRET"),
        cfg(H, "getTapjoyAppID", "TAPJOY_APP_ID"),
        cfg(H, "getTapjoyAppSecret", "TAPJOY_APP_SECRET"),
        cfg(H, "getLiMeiWallUnitID", "LIMEI_POINT_WALL_UNIT_ID"),
        cfg(H, "getWapsAppID", "WAPS_APP_ID"),
        cfg(H, "getChartboostAppID", "CHARTBOOST_APP_ID"),
        cfg(H, "getChartboostAppSecret", "CHARTBOOST_APP_SECRET"),
        cfg(H, "getVungleAppID", "VUNGLE_APP_ID"),
        cfg(H, "getVunglePlacementID", "VUNGLE_PLACEMENT_ID"),
        cfg(H, "getUnityAppID", "UNITY_APP_ID"),
        {H, "isChartboostEnable", "()Z", {}, B(false), ""},
        {H, "isVungleEnable", "()Z", {}, B(true), ""},
        {H, "isVideoAdsSoundEnable", "()Z", {}, None(), ""},
        {H, "getInterstitialPriority", "()I", {}, I(1), ""},
        {H, "setBannerAdHeightInternal", "(FF)V", {F(0.0f), F(100.0f)}, None(), ""},
        {H, "postWillShowBannerAdNotification", "()V", {}, None(), ""},
        {H, "postWillDismissBannerAdNotification", "()V", {}, None(), ""},
        {H, "didPressRateLaterButton", "()V", {}, None(), ""},
        {H, "didPressRateButton", "()V", {}, None(), ""},
        {H, "videoAdsCompleted", "(I)V", {I(5)}, None(), ""},
        {H, "videoAdsDidShow", "(I)V", {I(5)}, None(), ""},
        {H, "videoAdsDidDismiss", "(I)V", {I(5)}, None(), ""},
        {H, "videoAdsDidCache", "(I)V", {I(5)}, None(), ""},
        {H, "didGetYouMiWallPoints", "(I)V", {I(3)}, None(), ""},
        {H, "didGetWapsWallPoints", "(I)V", {I(3)}, None(), ""},
        {H, "didGetLiMeiPoints", "(I)V", {I(3)}, None(), ""},
        {H, "didGetTapjoyPoints", "(I)V", {I(3)}, None(), ""},
        {H, "didShowTapjoyPointWall", "()V", {}, None(), ""},
        {H, "didShowTapjoyVideoAd", "()V", {}, None(), ""},
        {H, "didShowLiMeiPointWall", "()V", {}, None(), ""},
        {H, "didSaveImageToAlbum", "()V", {}, None(), ""},
        {H,
         "getLocalizedString",
         "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;",
         {S("NoSuchKeyAnywhere"), S("Text/OVLocalizedText.plist")},
         S(""),
         ""},
        fixed("getLevelEventName", "Levels"),
        fixed("getLevelStarEventKey", "LevelStars"),
        fixed("getLevelFailedKey", "LevelFailed"),
        fixed("getPayEventName", "Pay"),
        fixed("getPayCoinsEventKey", "PayCoins"),
        fixed("getPayItemsEventKey", "PayItems"),
        fixed("getPropEventName", "Prop"),
        fixed("getPropBuyEventKey", "BuyProp"),
        fixed("getPropUseEventKey", "UseProp"),
        fixed("getBonusEventName", "Bonus"),
        fixed("getBonusCoinsEventKey", "BonusCoins"),
        fixed("getBonusItemsEventKey", "BonusItems"),
        fixed("getLevelExitKey", "Level_Exit"),
        cfg(U, "getUmengAppID", "UMENG_APP_KEY"),
        cfg(U, "getHMSUmengAppID", "UMENG_APP_HMS_KEY"),
        cfg(K, "getWechatAppID", "WECHAT_APP_ID"),
        {K, "didShowShareUI", "()V", {}, None(), ""},
        {K, "didShare", "(I)V", {I(1)}, None(), ""},
        {K, "didShareFailed", "(ILjava/lang/String;)V", {I(1), S("no network")}, None(), ""},
    };
}

// JNI looks classes up with slashes instead of dots, so "OVJniHelper" becomes
// "com/orvantis/Brillamond/OVJniHelper". The view is copied into a string first because it cannot
// be joined with a literal directly.
inline std::string fullClassName(std::string_view shortName) {
    return "com/orvantis/Brillamond/" + std::string(shortName);
}

// A distinct value for each configuration setting, so a getter wired to the wrong constant shows.
inline std::string settingTestValue(std::string_view setting) {
    // For example, "ADMOB_APP_ID" gives "test-ADMOB_APP_ID". The values must be put into the
    // configuration before the getters are called, and both the setup and the comparison should
    // take them from here so that they cannot drift apart.
    return "test-" + std::string(setting);
}

} // namespace bridgetest
