// The natives that the Java part calls, exported under their JNI names, and
// the library's load hook, which installs the Java VM as the host.
#include <jni.h>

#include "host/HostRegistry.h"
#include "host/jni/JniHelper.h"
#include "host/jni/JniHostBridge.h"
#include "kit/bridge/OVJniNativeMethods.h"

using host::jni::JniHelper;
using orvantis::OVJniNativeMethods;

namespace {

// Turns C++ text into a Java string for the getters below. The result goes straight back to Java
// as the return value, so no export here stores or releases it.
jstring toJava(JNIEnv* env, const std::string& text) {
    return JniHelper::newString(env, text);
}

} // namespace

extern "C" {

// The VM calls this by its fixed name while it loads the library, before Java can use any of the
// exports below. The VM is stored first, so that it is already there when the bridge is installed
// and the natives are registered.
JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    JniHelper::installJavaVM(vm);
    host::HostRegistry::install(host::jni::JniHostBridge::shared());
    // GameApplication also registers the natives at launch, so a process that loads through here
    // and then launches the game makes this call twice; registration has to stand being repeated.
    OVJniNativeMethods::registerNatives();
    // The VM refuses to load the library if it does not support the version returned here.
    return JNI_VERSION_1_6;
}

// The symbol spells out the Java package, class and method, and the VM finds the function by it.
// Renaming any of them on one side still builds, but the call then fails at run time with an
// unsatisfied link. The jclass parameter means that the method is static in Java.
JNIEXPORT jint JNICALL Java_com_orvantis_Brillamond_OVJniHelper_getCurrentLanguage(JNIEnv*, jclass) {
    return OVJniNativeMethods::getCurrentLanguage();
}

// The getters from here to getUnityAppID() differ only in their text key. The key equals the last
// part of the export's name, and the compiler cannot check it, so both have to be changed
// together.
JNIEXPORT jstring JNICALL Java_com_orvantis_Brillamond_OVJniHelper_getDefaultAdmobAppID(JNIEnv* env, jclass) {
    return toJava(env, OVJniNativeMethods::configConstant("getDefaultAdmobAppID"));
}
JNIEXPORT jstring JNICALL Java_com_orvantis_Brillamond_OVJniHelper_getDefaultAdmobBannerID(JNIEnv* env,
                                                                                           jclass) {
    return toJava(env, OVJniNativeMethods::configConstant("getDefaultAdmobBannerID"));
}
// Nothing is kept between calls: each one asks configConstant() again and makes a new Java string.
JNIEXPORT jstring JNICALL Java_com_orvantis_Brillamond_OVJniHelper_getDefaultAdmobInterstitialID(JNIEnv* env,
                                                                                                 jclass) {
    return toJava(env, OVJniNativeMethods::configConstant("getDefaultAdmobInterstitialID"));
}
JNIEXPORT jstring JNICALL Java_com_orvantis_Brillamond_OVJniHelper_getDefaultAdmobVideoID(JNIEnv* env,
                                                                                          jclass) {
    return toJava(env, OVJniNativeMethods::configConstant("getDefaultAdmobVideoID"));
}
// The getHMSAds keys are separate entries from the getDefaultAdmob ones. This layer does not
// choose between the sets; the Java caller does so by the method it calls.
JNIEXPORT jstring JNICALL Java_com_orvantis_Brillamond_OVJniHelper_getHMSAdsBannerID(JNIEnv* env, jclass) {
    return toJava(env, OVJniNativeMethods::configConstant("getHMSAdsBannerID"));
}
JNIEXPORT jstring JNICALL Java_com_orvantis_Brillamond_OVJniHelper_getHMSAdsRewardID(JNIEnv* env, jclass) {
    return toJava(env, OVJniNativeMethods::configConstant("getHMSAdsRewardID"));
}
JNIEXPORT jstring JNICALL Java_com_orvantis_Brillamond_OVJniHelper_getHMSAdsInterstitialID(JNIEnv* env,
                                                                                           jclass) {
    return toJava(env, OVJniNativeMethods::configConstant("getHMSAdsInterstitialID"));
}
JNIEXPORT jstring JNICALL Java_com_orvantis_Brillamond_OVJniHelper_getFacebookAdInterstitialID(JNIEnv* env,
                                                                                               jclass) {
    return toJava(env, OVJniNativeMethods::configConstant("getFacebookAdInterstitialID"));
}
JNIEXPORT jstring JNICALL Java_com_orvantis_Brillamond_OVJniHelper_getFacebookAdVideoID(JNIEnv* env, jclass) {
    return toJava(env, OVJniNativeMethods::configConstant("getFacebookAdVideoID"));
}
JNIEXPORT jstring JNICALL Java_com_orvantis_Brillamond_OVJniHelper_getYouMiAppID(JNIEnv* env, jclass) {
    return toJava(env, OVJniNativeMethods::configConstant("getYouMiAppID"));
}
JNIEXPORT jstring JNICALL Java_com_orvantis_Brillamond_OVJniHelper_getYouMiAppSecret(JNIEnv* env, jclass) {
    return toJava(env, OVJniNativeMethods::configConstant("getYouMiAppSecret"));
}
// The ID and the secret come from two separate calls, and nothing here ties them together, so a
// caller that needs the pair has to make both.
JNIEXPORT jstring JNICALL Java_com_orvantis_Brillamond_OVJniHelper_getTapjoyAppID(JNIEnv* env, jclass) {
    return toJava(env, OVJniNativeMethods::configConstant("getTapjoyAppID"));
}
JNIEXPORT jstring JNICALL Java_com_orvantis_Brillamond_OVJniHelper_getTapjoyAppSecret(JNIEnv* env, jclass) {
    return toJava(env, OVJniNativeMethods::configConstant("getTapjoyAppSecret"));
}
JNIEXPORT jstring JNICALL Java_com_orvantis_Brillamond_OVJniHelper_getLiMeiWallUnitID(JNIEnv* env, jclass) {
    return toJava(env, OVJniNativeMethods::configConstant("getLiMeiWallUnitID"));
}
JNIEXPORT jstring JNICALL Java_com_orvantis_Brillamond_OVJniHelper_getWapsAppID(JNIEnv* env, jclass) {
    return toJava(env, OVJniNativeMethods::configConstant("getWapsAppID"));
}
// This export does not consult isChartboostEnable(), so a caller that cares about the switch has
// to ask for it separately.
JNIEXPORT jstring JNICALL Java_com_orvantis_Brillamond_OVJniHelper_getChartboostAppID(JNIEnv* env, jclass) {
    return toJava(env, OVJniNativeMethods::configConstant("getChartboostAppID"));
}
JNIEXPORT jstring JNICALL Java_com_orvantis_Brillamond_OVJniHelper_getChartboostAppSecret(JNIEnv* env,
                                                                                          jclass) {
    return toJava(env, OVJniNativeMethods::configConstant("getChartboostAppSecret"));
}
JNIEXPORT jstring JNICALL Java_com_orvantis_Brillamond_OVJniHelper_getVungleAppID(JNIEnv* env, jclass) {
    return toJava(env, OVJniNativeMethods::configConstant("getVungleAppID"));
}
JNIEXPORT jstring JNICALL Java_com_orvantis_Brillamond_OVJniHelper_getVunglePlacementID(JNIEnv* env, jclass) {
    return toJava(env, OVJniNativeMethods::configConstant("getVunglePlacementID"));
}
JNIEXPORT jstring JNICALL Java_com_orvantis_Brillamond_OVJniHelper_getUnityAppID(JNIEnv* env, jclass) {
    return toJava(env, OVJniNativeMethods::configConstant("getUnityAppID"));
}
// jboolean is an unsigned 8-bit integer and not a C++ bool, so the answer is turned into one of
// the two JNI constants.
JNIEXPORT jboolean JNICALL Java_com_orvantis_Brillamond_OVJniHelper_isChartboostEnable(JNIEnv*, jclass) {
    return OVJniNativeMethods::isChartboostEnable() ? JNI_TRUE : JNI_FALSE;
}
JNIEXPORT jboolean JNICALL Java_com_orvantis_Brillamond_OVJniHelper_isVungleEnable(JNIEnv*, jclass) {
    return OVJniNativeMethods::isVungleEnable() ? JNI_TRUE : JNI_FALSE;
}
JNIEXPORT jboolean JNICALL Java_com_orvantis_Brillamond_OVJniHelper_isVideoAdsSoundEnable(JNIEnv*, jclass) {
    return OVJniNativeMethods::isVideoAdsSoundEnable() ? JNI_TRUE : JNI_FALSE;
}
// The priority crosses as a bare number. No range is checked here, so Java and the game have to
// agree on what the values mean.
JNIEXPORT jint JNICALL Java_com_orvantis_Brillamond_OVJniHelper_getInterstitialPriority(JNIEnv*, jclass) {
    return OVJniNativeMethods::getInterstitialPriority();
}
// This export and the void ones after it carry news from Java into the game. They return nothing,
// so Java learns of no outcome. Both arguments are floats, so swapping y and height would still
// compile; they are passed on in Java's units without conversion.
JNIEXPORT void JNICALL Java_com_orvantis_Brillamond_OVJniHelper_setBannerAdHeightInternal(JNIEnv*, jclass,
                                                                                          jfloat y,
                                                                                          jfloat height) {
    OVJniNativeMethods::setBannerAdHeightInternal(y, height);
}
// Carries no position or size; those travel separately through setBannerAdHeightInternal(), and no
// order between the two calls is enforced here.
JNIEXPORT void JNICALL Java_com_orvantis_Brillamond_OVJniHelper_postWillShowBannerAdNotification(JNIEnv*,
                                                                                                 jclass) {
    OVJniNativeMethods::postWillShowBannerAdNotification();
}
// No pairing with the will-show call is kept: a repeated dismissal, or one with no show before it,
// is passed on just the same.
JNIEXPORT void JNICALL Java_com_orvantis_Brillamond_OVJniHelper_postWillDismissBannerAdNotification(JNIEnv*,
                                                                                                    jclass) {
    OVJniNativeMethods::postWillDismissBannerAdNotification();
}
// Each button has an export of its own, so no code for the player's choice has to be agreed with
// Java.
JNIEXPORT void JNICALL Java_com_orvantis_Brillamond_OVJniHelper_didPressRateLaterButton(JNIEnv*, jclass) {
    OVJniNativeMethods::didPressRateLaterButton();
}
JNIEXPORT void JNICALL Java_com_orvantis_Brillamond_OVJniHelper_didPressRateButton(JNIEnv*, jclass) {
    OVJniNativeMethods::didPressRateButton();
}
// Carries no points. An amount arrives through didGetTapjoyPoints(), and nothing here links the
// two calls.
JNIEXPORT void JNICALL Java_com_orvantis_Brillamond_OVJniHelper_didShowTapjoyPointWall(JNIEnv*, jclass) {
    OVJniNativeMethods::didShowTapjoyPointWall();
}
JNIEXPORT void JNICALL Java_com_orvantis_Brillamond_OVJniHelper_didShowTapjoyVideoAd(JNIEnv*, jclass) {
    OVJniNativeMethods::didShowTapjoyVideoAd();
}
JNIEXPORT void JNICALL Java_com_orvantis_Brillamond_OVJniHelper_didShowLiMeiPointWall(JNIEnv*, jclass) {
    OVJniNativeMethods::didShowLiMeiPointWall();
}
// Takes no argument, so neither a file name nor an error code can reach the game this way.
JNIEXPORT void JNICALL Java_com_orvantis_Brillamond_OVJniHelper_didSaveImageToAlbum(JNIEnv*, jclass) {
    OVJniNativeMethods::didSaveImageToAlbum();
}
// The platform number is forwarded without a range check, here and in the three video exports that
// follow. A number the game does not know arrives unchanged, so handling it belongs in
// OVJniNativeMethods.
JNIEXPORT void JNICALL Java_com_orvantis_Brillamond_OVJniHelper_videoAdsCompleted(JNIEnv*, jclass,
                                                                                  jint platform) {
    OVJniNativeMethods::videoAdsCompleted(platform);
}
// The video events are independent calls. This layer remembers none of them and enforces no order
// between caching, showing, completing and dismissing.
JNIEXPORT void JNICALL Java_com_orvantis_Brillamond_OVJniHelper_videoAdsDidShow(JNIEnv*, jclass,
                                                                                jint platform) {
    OVJniNativeMethods::videoAdsDidShow(platform);
}
// Dismissal and completion are reported apart, so a dismissal alone does not say that the video
// was completed.
JNIEXPORT void JNICALL Java_com_orvantis_Brillamond_OVJniHelper_videoAdsDidDismiss(JNIEnv*, jclass,
                                                                                   jint platform) {
    OVJniNativeMethods::videoAdsDidDismiss(platform);
}
JNIEXPORT void JNICALL Java_com_orvantis_Brillamond_OVJniHelper_videoAdsDidCache(JNIEnv*, jclass,
                                                                                 jint platform) {
    OVJniNativeMethods::videoAdsDidCache(platform);
}
// The amount is a signed 32-bit number passed on as it comes, so zero, a negative value or a
// repeated report all reach the game. Nothing is added up here.
JNIEXPORT void JNICALL Java_com_orvantis_Brillamond_OVJniHelper_didGetYouMiWallPoints(JNIEnv*, jclass,
                                                                                      jint points) {
    OVJniNativeMethods::didGetYouMiWallPoints(points);
}
// The source of the points is fixed by the export's name, so the amount needs no platform number
// beside it, unlike the video calls.
JNIEXPORT void JNICALL Java_com_orvantis_Brillamond_OVJniHelper_didGetWapsWallPoints(JNIEnv*, jclass,
                                                                                     jint points) {
    OVJniNativeMethods::didGetWapsWallPoints(points);
}
JNIEXPORT void JNICALL Java_com_orvantis_Brillamond_OVJniHelper_didGetLiMeiPoints(JNIEnv*, jclass,
                                                                                  jint points) {
    OVJniNativeMethods::didGetLiMeiPoints(points);
}
JNIEXPORT void JNICALL Java_com_orvantis_Brillamond_OVJniHelper_didGetTapjoyPoints(JNIEnv*, jclass,
                                                                                   jint points) {
    OVJniNativeMethods::didGetTapjoyPoints(points);
}
// The one export of OVJniHelper that takes text from Java, so env serves both directions here:
// reading the arguments and making the result.
JNIEXPORT jstring JNICALL Java_com_orvantis_Brillamond_OVJniHelper_getLocalizedString(JNIEnv* env, jclass,
                                                                                      jstring key,
                                                                                      jstring table) {
    // A null string from the host is a mistake: a null key reads as a missing text, a null table as the
    // default.
    const std::string k = JniHelper::toUtf8(env, key);
    const std::string t = JniHelper::toUtf8(env, table);
    // The test is on the Java references, because a converted std::string cannot tell null from
    // empty. An empty Java key gives a pointer to empty text, a null one gives nullptr. Both
    // strings live until the function returns, so the pointers stay valid throughout the lookup.
    return toJava(
        env, OVJniNativeMethods::getLocalizedString(key ? k.c_str() : nullptr, table ? t.c_str() : nullptr));
}

// From here the Java class is OVJniUmengHelper and the keys go to umengName() instead of
// configConstant(). A getter moved between the two classes needs its symbol and its lookup changed
// together.
JNIEXPORT jstring JNICALL Java_com_orvantis_Brillamond_OVJniUmengHelper_getLevelEventName(JNIEnv* env,
                                                                                          jclass) {
    return toJava(env, OVJniNativeMethods::umengName("getLevelEventName"));
}
JNIEXPORT jstring JNICALL Java_com_orvantis_Brillamond_OVJniUmengHelper_getLevelStarEventKey(JNIEnv* env,
                                                                                             jclass) {
    return toJava(env, OVJniNativeMethods::umengName("getLevelStarEventKey"));
}
// This key has no "Event" in it, unlike getLevelStarEventKey above; the literal follows the
// method's exact spelling and not a common pattern.
JNIEXPORT jstring JNICALL Java_com_orvantis_Brillamond_OVJniUmengHelper_getLevelFailedKey(JNIEnv* env,
                                                                                          jclass) {
    return toJava(env, OVJniNativeMethods::umengName("getLevelFailedKey"));
}
JNIEXPORT jstring JNICALL Java_com_orvantis_Brillamond_OVJniUmengHelper_getPayEventName(JNIEnv* env, jclass) {
    return toJava(env, OVJniNativeMethods::umengName("getPayEventName"));
}
JNIEXPORT jstring JNICALL Java_com_orvantis_Brillamond_OVJniUmengHelper_getPayCoinsEventKey(JNIEnv* env,
                                                                                            jclass) {
    return toJava(env, OVJniNativeMethods::umengName("getPayCoinsEventKey"));
}
JNIEXPORT jstring JNICALL Java_com_orvantis_Brillamond_OVJniUmengHelper_getPayItemsEventKey(JNIEnv* env,
                                                                                            jclass) {
    return toJava(env, OVJniNativeMethods::umengName("getPayItemsEventKey"));
}
JNIEXPORT jstring JNICALL Java_com_orvantis_Brillamond_OVJniUmengHelper_getPropEventName(JNIEnv* env,
                                                                                         jclass) {
    return toJava(env, OVJniNativeMethods::umengName("getPropEventName"));
}
// This getter and the next differ by one word in the symbol and one in the literal. A copy with
// only the symbol changed would still build and would return the other entry's text.
JNIEXPORT jstring JNICALL Java_com_orvantis_Brillamond_OVJniUmengHelper_getPropBuyEventKey(JNIEnv* env,
                                                                                           jclass) {
    return toJava(env, OVJniNativeMethods::umengName("getPropBuyEventKey"));
}
JNIEXPORT jstring JNICALL Java_com_orvantis_Brillamond_OVJniUmengHelper_getPropUseEventKey(JNIEnv* env,
                                                                                           jclass) {
    return toJava(env, OVJniNativeMethods::umengName("getPropUseEventKey"));
}
JNIEXPORT jstring JNICALL Java_com_orvantis_Brillamond_OVJniUmengHelper_getBonusEventName(JNIEnv* env,
                                                                                          jclass) {
    return toJava(env, OVJniNativeMethods::umengName("getBonusEventName"));
}
JNIEXPORT jstring JNICALL Java_com_orvantis_Brillamond_OVJniUmengHelper_getBonusCoinsEventKey(JNIEnv* env,
                                                                                              jclass) {
    return toJava(env, OVJniNativeMethods::umengName("getBonusCoinsEventKey"));
}
JNIEXPORT jstring JNICALL Java_com_orvantis_Brillamond_OVJniUmengHelper_getBonusItemsEventKey(JNIEnv* env,
                                                                                              jclass) {
    return toJava(env, OVJniNativeMethods::umengName("getBonusItemsEventKey"));
}
// The place of an export among the others has no effect, since the VM finds it by symbol and not
// by order.
JNIEXPORT jstring JNICALL Java_com_orvantis_Brillamond_OVJniUmengHelper_getLevelExitKey(JNIEnv* env, jclass) {
    return toJava(env, OVJniNativeMethods::umengName("getLevelExitKey"));
}
JNIEXPORT jstring JNICALL Java_com_orvantis_Brillamond_OVJniUmengHelper_getUmengAppID(JNIEnv* env, jclass) {
    return toJava(env, OVJniNativeMethods::umengName("getUmengAppID"));
}
// Asks for a different key from getUmengAppID(). Which of the two IDs is used depends on the
// method Java calls; no choice is made here.
JNIEXPORT jstring JNICALL Java_com_orvantis_Brillamond_OVJniUmengHelper_getHMSUmengAppID(JNIEnv* env,
                                                                                         jclass) {
    return toJava(env, OVJniNativeMethods::umengName("getHMSUmengAppID"));
}

// The exports of a third Java class, OVJniShareKitHelper, start here. This ID has a method of its
// own, so there is no text key to keep in step.
JNIEXPORT jstring JNICALL Java_com_orvantis_Brillamond_OVJniShareKitHelper_getWechatAppID(JNIEnv* env,
                                                                                          jclass) {
    return toJava(env, OVJniNativeMethods::getWechatAppID());
}
JNIEXPORT void JNICALL Java_com_orvantis_Brillamond_OVJniShareKitHelper_didShowShareUI(JNIEnv*, jclass) {
    OVJniNativeMethods::didShowShareUI();
}
// Success and failure come through separate exports. This one carries only the platform number,
// again without a range check.
JNIEXPORT void JNICALL Java_com_orvantis_Brillamond_OVJniShareKitHelper_didShare(JNIEnv*, jclass,
                                                                                 jint platform) {
    OVJniNativeMethods::didShare(platform);
}
// Needs env, unlike the other share callbacks, because the message has to be converted from a Java
// string.
JNIEXPORT void JNICALL Java_com_orvantis_Brillamond_OVJniShareKitHelper_didShareFailed(JNIEnv* env, jclass,
                                                                                       jint platform,
                                                                                       jstring message) {
    const std::string text = JniHelper::toUtf8(env, message);
    // A null message stays null, so the game can tell a missing reason from an empty one. The
    // pointer leads into text, which ends with this function; a receiver that wants to keep the
    // message has to copy it.
    OVJniNativeMethods::didShareFailed(platform, message ? text.c_str() : nullptr);
}

} // extern "C"
