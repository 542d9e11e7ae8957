/*
 * Carries calls from the game to static methods of the host. lookUp puts the natives in place and
 * checks that the method exists; callVoid, callBool, callString or the function itself then makes
 * the call. The shared state is gBusy: a single-flight call sets its flag here, and the natives in
 * OVJniNativeMethods clear it when the host reports back. The longest path is the album save,
 * which writes the picture itself and uses the host for the folder, the waiting screen and the
 * final message.
 */
#include "kit/bridge/OVJniHelper.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"
#include "host/HostRegistry.h"
#include "kit/bridge/OVBridgeEnvironment.h"
#include "kit/bridge/OVJniNativeMethods.h"

namespace orvantis {

namespace {

// Indexed by the value of OVJniBusyFlag. The values run from 0 to 3, so a new flag needs a larger
// array.
std::array<bool, 4> gBusy{};

// A host method found by name and signature; arguments are made only once it is found.
struct FoundMethod {
    // Kept from the look-up, so the call goes to the same bridge that was asked about the method.
    host::HostBridge* bridge;
    // Name and signature are views, not copies: their characters must outlive this object. The
    // callers here pass literals or constants.
    std::string_view name;
    std::string_view signature;
    // The span only views the caller's argument list, which lives until the call has returned.
    host::HostValue call(std::initializer_list<host::HostValue> args = {}) const {
        return bridge->callStatic(host::kHelperClass, name, signature,
                                  std::span<const host::HostValue>(args.begin(), args.size()));
    }
};

std::optional<FoundMethod> lookUp(std::string_view name, std::string_view signature) {
    // The host may call back as soon as it is reachable, so the natives are in place first.
    OVJniNativeMethods::registerNatives();
    // Fetched anew for each look-up and not cached, so a change of the current bridge takes effect
    // at the next call.
    host::HostBridge* bridge = host::HostRegistry::current();
    if (!bridge->hasMethod(host::kHelperClass, name, signature)) return std::nullopt;
    return FoundMethod{bridge, name, signature};
}

void callVoid(std::string_view name, std::string_view signature = "()V") {
    if (auto m = lookUp(name, signature)) m->call();
}

// A false answer may come from the host or from a missing method; callers cannot tell the two
// apart.
bool callBool(std::string_view name) {
    if (auto m = lookUp(name, "()Z")) return m->call().asBool();
    return false;
}

engine::EngineString* toEngineString(const host::HostValue& v) {
    return engine::EngineString::create(v.asString());
}

// A missing method gives an empty string object, which lets callers such as OVJniOpenSupportMail
// read the result without a null check.
engine::EngineString* callString(std::string_view name) {
    if (auto m = lookUp(name, "()Ljava/lang/String;")) return toEngineString(m->call());
    return engine::EngineString::create();
}

host::HostValue text(const char* s) {
    return host::HostValue::ofString(s);
}
// Goes through a view, so the length comes from the string itself and not from a search for the
// closing zero.
host::HostValue text(const std::string& s) {
    return host::HostValue::ofString(std::string_view(s));
}

// Single-flight: the flag is set only once the host is known to have the method,
// so a missing method never blocks later calls.
void callSingleFlight(OVJniBusyFlag flag, std::string_view name) {
    bool& busy = gBusy[static_cast<std::size_t>(flag)];
    if (busy) return;
    auto m = lookUp(name, "()V");
    if (!m) return;
    // Set before the call, because the host may report back while the call is still running.
    // Setting it afterwards would undo that clearing and block every later call.
    busy = true;
    m->call();
}

// JNI signatures list the parameter types in brackets and the return type after them: this one
// takes one string and returns nothing. The number and types of the arguments passed must match.
constexpr std::string_view kStringSig1 = "(Ljava/lang/String;)V";
constexpr std::string_view kStringSig3 = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

} // namespace

bool OVJniIsBusy(OVJniBusyFlag flag) {
    return gBusy[static_cast<std::size_t>(flag)];
}
// Clearing a flag that is already clear changes nothing, so a repeated report from the host does
// no harm to it.
void OVJniClearBusy(OVJniBusyFlag flag) {
    gBusy[static_cast<std::size_t>(flag)] = false;
}
void OVJniResetBusyFlags() {
    gBusy.fill(false);
}

extern "C" {

void OVJniInitializedAds() {
    callVoid("initializeAds");
}
void OVJniPrepareVideos() {
    callVoid("prepareVideoAds");
}
bool OVJniIsVideoAdAvailable() {
    return callBool("isVideoAdAvailable");
}
bool OVJniShowVideoAd() {
    return callBool("showVideoAd");
}
bool OVJniIsDisplayingBannerAd() {
    return callBool("isDisplayingBannerAd");
}
void OVJniSetVideoAdsSoundEnable(bool enable) {
    if (auto m = lookUp("setVideoAdsSoundEnable", "(Z)V")) m->call({host::HostValue::ofBool(enable)});
}
void OVJniInitVideoAds() {}
void OVJniShowInterstitialAdAfterLoad(bool) {}
bool OVVideoAdBackPressed() {
    return false;
}

engine::EngineString* OVJniGetAppName() {
    return callString("getAppName");
}
engine::EngineString* OVJniGetAppVersion() {
    return callString("getAppVersion");
}
engine::EngineString* OVJniGetAppPackageName() {
    return callString("getAppPackageName");
}
int OVJniGetChannel() {
    if (auto m = lookUp("getChannel", "()I")) return m->call().asInt();
    return 21;
}
bool OVJniIsTraditionalChineseLanguage() {
    return callBool("isTraditionalChineseLanguage");
}
bool OVJniIsInitiativeInviteRateUs() {
    return callBool("isInitiativeInviteRateUs");
}
bool OVJniIsGDPRCountry() {
    return callBool("isGDPRCountry");
}
void OVJniOpenGDPRTermsOfServicesURL() {
    callVoid("openGDPRTermsOfServicesUrl");
}
void OVJniOpenGDPRPrivacyPolicyURL() {
    callVoid("openGDPRPrivacyPolicyUrl");
}
void OVJniSendGDPRResult() {
    if (auto m = lookUp("sendGDPRResult", "(Z)V")) m->call({host::HostValue::ofBool(true)});
}
void OVJniOpenRateUrl() {
    callVoid("openRateUrl");
}

void OVJniOpenSupportMail() {
    auto m = lookUp("openSupportMail",
                    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    // Leaving here saves the two further host calls and the text look-ups below, which only serve
    // as arguments.
    if (!m) return;
    engine::EngineString* name = OVJniGetAppName();
    engine::EngineString* version = OVJniGetAppVersion();
    // Name "Gem", version "1.2" and the text "Help" give "Gem V1.2 Help". If the host lacks a name
    // or version method, that part is empty and the rest stays.
    const std::string subject = engine::formatString("%s V%s %s", name->getCString(), version->getCString(),
                                                     OVBridgeEnvironment::localizedText("Support").c_str());
    // All four parameters are strings, so the signature check cannot catch two of them swapped;
    // keep the order address, subject, body, send label.
    m->call({text(OVBridgeEnvironment::supportEmail()), text(subject),
             text(OVBridgeEnvironment::localizedText("SupportMessage")),
             text(OVBridgeEnvironment::localizedText("Send"))});
}

void OVJniGameExit() {
    callVoid("gameExit");
}

bool OVJniKeyedArchiverCopyFile(const char* sourcePath, const char* destinationPath) {
    // False therefore covers a null path, a host without the method and a false answer from the
    // host alike.
    if (!sourcePath || !destinationPath) return false;
    if (auto m = lookUp("keyedArchiverCopyFile", "(Ljava/lang/String;Ljava/lang/String;)Z"))
        return m->call({text(sourcePath), text(destinationPath)}).asBool();
    return false;
}

void OVJniCancelAllLocalNotifications() {
    callVoid("cancelAllLocalNotifications");
}

void OVJniShowAlert(const char* title, const char* message, const char* button) {
    if (auto m = lookUp("showAlert", kStringSig3)) m->call({text(title), text(message), text(button)});
}

// Shares its signature with showAlert but not its order: the message comes first, then the two
// button texts, and there is no title.
void OVJniShowRateAlert() {
    if (auto m = lookUp("showAlertRate", kStringSig3))
        m->call({text(OVBridgeEnvironment::localizedText("RateMessage")),
                 text(OVBridgeEnvironment::localizedText("Rate")),
                 text(OVBridgeEnvironment::localizedText("RateLater"))});
}

void OVJniScheduleLocalNotification(double delaySeconds, const char* body) {
    // "D" is a double, followed by the string; the delay must stay a double value to match.
    if (auto m = lookUp("scheduleLocalNotification", "(DLjava/lang/String;)V"))
        m->call({host::HostValue::ofDouble(delaySeconds), text(body)});
}

void OVJniOpenUrl(const char* url) {
    if (auto m = lookUp("openUrl", kStringSig1)) m->call({text(url)});
}
void OVJniOpenAppStore(const char* storeId) {
    if (auto m = lookUp("openAppStore", kStringSig1)) m->call({text(storeId)});
}
void OVJniDeleteFile(const char* path) {
    if (auto m = lookUp("deleteFile", kStringSig1)) m->call({text(path)});
}
void OVJniCheckUpdate() {
    callVoid("checkUpdate");
}
void OVJniShowMoreGamesPage() {
    callVoid("showMoreGamesPage");
}
bool OVJniShowInterstitialAd() {
    return callBool("showInterstitialAd");
}
void OVJniShowBannerAd() {
    callVoid("showBannerAd");
}
void OVJniShowBannerAdOnBottom() {
    callVoid("showBannerAdOnBottom");
}
void OVJniShowBannerAdPositionY(float y) {
    // The host has several methods named "showBannerAd", told apart only by signature. This form
    // sends y unchanged; the viewport conversion belongs to the form with x and y.
    if (auto m = lookUp("showBannerAd", "(F)V")) m->call({host::HostValue::ofFloat(y)});
}
void OVJniShowBannerAdPositionXY(float x, float y) {
    if (auto m = lookUp("showBannerAd", "(FF)V")) {
        const OVBridgeEnvironment::Viewport vp = OVBridgeEnvironment::viewport();
        // With a lower edge of 100 pixels and a scale of 2, y = 50 is sent as 100 + 50 * 2 = 200.
        // x is sent unchanged.
        m->call({host::HostValue::ofFloat(x), host::HostValue::ofFloat(vp.originY + y * vp.scaleY)});
    }
}
void OVJniDismissBannerAd() {
    callVoid("dismissBannerAd");
}
void OVJniInitInterstitialAd() {
    // The look-up uses exactly this spelling. A name the host does not have makes the call do
    // nothing, without an error.
    callVoid("initInterstitalAd");
}
void OVJniInitYouMiWall() {
    callVoid("initYouMiWall");
}
void OVJniShowYouMiWall() {
    callVoid("showYouMiWall");
}
void OVJniInitTapjoy() {
    callVoid("initTapjoy");
}
void OVJniShowTapjoyPointWall() {
    // Further calls do nothing until the host calls didShowTapjoyPointWall, which clears the flag.
    callSingleFlight(OVJniBusyFlag::TapjoyWall, "showTapjoyPointsWall");
}
void OVJniShowTapjoyVideoAd() {
    callSingleFlight(OVJniBusyFlag::TapjoyVideo, "showTapjoyVideoAd");
}
void OVJniInitLiMei() {
    callVoid("initLiMei");
}
void OVJniShowLiMeiPointWall() {
    callSingleFlight(OVJniBusyFlag::LiMeiWall, "showLiMeiPointWall");
}
void OVJniShowInHouseAd() {
    callVoid("showInHouseAd");
}
void OVJniInitWapsAd() {
    callVoid("initWapsAd");
}
void OVJniShowWapsWall() {
    callVoid("showWapsWall");
}
void OVJniInitializedHmsAds() {
    callVoid("initializeHmsAds");
}
void OVJniShowHmsBannerAds() {
    callVoid("showHmsBannerAds");
}
void OVJniShowHmsBannerAdOnBottom() {
    callVoid("showHmsBannerAdOnBottom");
}
void OVJniShowHmsBannerAdsPositionY(float y) {
    if (auto m = lookUp("showHmsBannerAds", "(F)V")) m->call({host::HostValue::ofFloat(y)});
}
void OVJniShowHmsBannerAdsPositionXY(float x, float y) {
    // Both coordinates go out as given; no viewport conversion is applied here.
    if (auto m = lookUp("showHmsBannerAds", "(FF)V"))
        m->call({host::HostValue::ofFloat(x), host::HostValue::ofFloat(y)});
}
void OVJniDismissHmsBannerAds() {
    callVoid("dismissHmsBannerAds");
}
void OVJniHmsInitInterstitialAds() {
    callVoid("initHmsInterstitalAds");
}
void OVJniHmsPrepareReward() {
    callVoid("prepareHmsRewarded");
}
bool OVJniIsDisplayingHmsBannerAds() {
    return callBool("isDisplayingHmsBannerAds");
}
bool OVJniHmsShowInterstitialAds() {
    return callBool("showHmsInterstitialAds");
}
bool OVJniIsHmsRewardAvailable() {
    return callBool("isRewardCachedAvailable");
}
bool OVJniShowHmsReward() {
    return callBool("showHmsRewarded");
}

engine::EngineString* OVJniGetImageAlbumFolderPath() {
    // Does not use callString, since that would turn a missing method into an empty string and
    // lose the null result.
    if (auto m = lookUp("getImageAlbumFolderPath", "()Ljava/lang/String;")) return toEngineString(m->call());
    return nullptr;
}

void OVJniShowWaitingScreen(const char* message) {
    if (auto m = lookUp("showWaitingScreen", kStringSig1)) m->call({text(message)});
}
void OVJniDismissWaitingScreen() {
    callVoid("dismissWaitingScreen");
}
void OVJniDidSaveImageToAlbum(const char* message) {
    if (auto m = lookUp("didSaveImageToAlbum", kStringSig1)) m->call({text(message)});
}
// Success and failure reach the host through the same method, so only the message text tells them
// apart.
void OVJniSaveImageToAlbumFailed(const char* message) {
    OVJniDidSaveImageToAlbum(message);
}

void OVJniSaveImageToAlbumAsync(engine::Image* image, bool showWaitingScreen) {
    bool& busy = gBusy[static_cast<std::size_t>(OVJniBusyFlag::AlbumSaving)];
    // A request made while a save is unconfirmed is dropped, not queued, and the host gets no
    // message for it.
    if (busy || !image) return;
    // Only the host's confirmation clears the flag: without the method to confirm with, the
    // flag is not set, as for the other single-flight calls.
    if (lookUp("didSaveImageToAlbum", kStringSig1)) busy = true;
    // "Saving" becomes "Saving...". The screen goes up before the file is written, since the write
    // holds this thread.
    if (showWaitingScreen) {
        const std::string saving =
            engine::formatString("%s...", OVBridgeEnvironment::localizedText("Saving").c_str());
        OVJniShowWaitingScreen(saving.c_str());
    }
    engine::EngineString* folder = OVJniGetImageAlbumFolderPath();
    bool saved = false;
    // An empty folder would put the picture at the root of the file system.
    if (folder && folder->length() > 0) {
        long long sec = 0;
        long usec = 0;
        engine::Clock::timeOfDay(sec, usec);
        // The name joins seconds and microseconds without padding: 1700000000 and 42 give
        // "170000000042.jpg".
        const std::string path = engine::formatString("%s/%ld%d.jpg", folder->getCString(),
                                                      static_cast<long>(sec), static_cast<int>(usec));
        saved = image->saveToFile(path, true);
    }
    // Reached whether or not the picture was saved, so the waiting screen is not left up after a
    // failure.
    if (showWaitingScreen) OVJniDismissWaitingScreen();
    std::string message;
    // saved can be true only if the folder branch ran, so folder is not null when its path is read
    // below.
    if (saved) {
        const int language = OVBridgeEnvironment::currentLanguage();
        // Languages 2 and 3 get no full stop: text "Saved" and folder "/a" give "Saved(/a)", the
        // others "Saved(/a).".
        const char* format = (language == 2 || language == 3) ? "%s(%s)" : "%s(%s).";
        message = engine::formatString(
            format, OVBridgeEnvironment::localizedText("ImageSavedMessage").c_str(), folder->getCString());
    } else {
        message = OVBridgeEnvironment::localizedText("ImageSavedFailed");
    }
    // Sent after a failure too. The host's confirmation of this message is what clears
    // AlbumSaving, so skipping it would leave later saves blocked.
    OVJniDidSaveImageToAlbum(message.c_str());
}

} // extern "C"

} // namespace orvantis
