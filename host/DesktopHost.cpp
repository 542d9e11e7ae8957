/*
 * Answers the game's static host calls on a desktop: callStatic checks a call against a fixed
 * method table, then a chain of name tests does the work or just logs the request. The rest is a
 * simulated rewarded video, run as a state machine that goes from None to Preparing, Ready and
 * Showing and back to None. One-shot scheduler timers move it on, and videoState_ makes calls that
 * come at the wrong moment do nothing. Video reports go through the engine thread queue, in the
 * order they were posted from here.
 */
#include "host/DesktopHost.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/base/EngineString.h"
#include "engine/core/Director.h"
#include "engine/core/EngineThreadQueue.h"
#include "engine/input/Event.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/KeyCode.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/LayerColor.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "host/HostNatives.h"

#ifndef BRILLAMOND_VERSION
// Fallback for a build that doesn't define the macro; projectVersion returns it.
#define BRILLAMOND_VERSION "0.0.0"
#endif

namespace host {

namespace {

// Shared by the ready timer and the end timer. One key is enough because Preparing and Showing
// exclude each other.
constexpr const char* kVideoTimerKey = "DesktopHostVideo";
// 1 << 20 is 1048576, which puts the overlay above scene children with a smaller z order.
constexpr int kOverlayZOrder = 1 << 20;

// Null for an unset and for an empty variable alike, so an empty one leaves the default setting in
// place.
const char* env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

// Only the helper class is served, and only these methods of it.
struct Method {
    std::string_view name;
    std::string_view signature;
};
// Name and JNI signature must both match: "(Z)V" takes one boolean and returns nothing. A new
// method needs a row here and a branch in callStatic. Without the row the call ends before the
// chain; without the branch hasMethod says yes but the call yields None.
constexpr Method kMethods[] = {
    {"initializeAds", "()V"},
    {"prepareVideoAds", "()V"},
    {"isVideoAdAvailable", "()Z"},
    {"showVideoAd", "()Z"},
    {"isDisplayingBannerAd", "()Z"},
    {"setVideoAdsSoundEnable", "(Z)V"},
    {"getAppName", "()Ljava/lang/String;"},
    {"getAppVersion", "()Ljava/lang/String;"},
    {"getAppPackageName", "()Ljava/lang/String;"},
    {"getChannel", "()I"},
    {"isTraditionalChineseLanguage", "()Z"},
    {"isInitiativeInviteRateUs", "()Z"},
    {"isGDPRCountry", "()Z"},
    {"openGDPRTermsOfServicesUrl", "()V"},
    {"openGDPRPrivacyPolicyUrl", "()V"},
    {"sendGDPRResult", "(Z)V"},
    {"openRateUrl", "()V"},
    {"openSupportMail", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
    {"gameExit", "()V"},
    {"keyedArchiverCopyFile", "(Ljava/lang/String;Ljava/lang/String;)Z"},
    {"cancelAllLocalNotifications", "()V"},
    {"scheduleLocalNotification", "(DLjava/lang/String;)V"},
    {"openUrl", "(Ljava/lang/String;)V"},
    {"openAppStore", "(Ljava/lang/String;)V"},
    {"getImageAlbumFolderPath", "()Ljava/lang/String;"},
    {"didSaveImageToAlbum", "(Ljava/lang/String;)V"},
};

} // namespace

std::string DesktopHost::projectVersion() {
    return BRILLAMOND_VERSION;
}

DesktopHost::Settings DesktopHost::settingsFromEnvironment() {
    Settings s;
    if (const char* v = env("BRILLAMOND_CHANNEL")) s.channel = std::atoi(v);
    // Every non-empty value except exactly "0" turns this on.
    if (const char* v = env("BRILLAMOND_GDPR_COUNTRY")) s.gdprCountry = std::string_view(v) != "0";
    if (const char* v = env("BRILLAMOND_APP_VERSION")) s.appVersion = v;
    if (const char* v = env("BRILLAMOND_VIDEO_SECONDS")) {
        const float seconds = static_cast<float>(std::atof(v));
        // atof gives 0 for text that holds no number, so such text, zero and negative values keep
        // the default of 3 seconds, while "2.5" gives 2.5.
        if (seconds > 0) s.videoShowSeconds = seconds;
    }
    return s;
}

DesktopHost::DesktopHost(Settings settings) : settings_(std::move(settings)) {
    // Done here rather than in settingsFromEnvironment, so that settings built by hand get the
    // project's version too.
    if (settings_.appVersion.empty()) settings_.appVersion = projectVersion();
}

DesktopHost::~DesktopHost() {
    // The timer callbacks capture this, so they must be gone before the host is. The key listener
    // captures it as well and goes with removeOverlay.
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
    removeOverlay();
}

void DesktopHost::log(const std::string& line) const {
    if (logger_)
        logger_(line);
    else
        std::fprintf(stderr, "[host] %s\n", line.c_str());
}

bool DesktopHost::hasMethod(std::string_view className, std::string_view methodName,
                            std::string_view signature) {
    // The other helper classes named in HostBridge.h are turned down here, so their methods count
    // as missing.
    if (className != kHelperClass) return false;
    for (const Method& m : kMethods)
        if (m.name == methodName && m.signature == signature) return true;
    return false;
}

HostValue DesktopHost::callStatic(std::string_view className, std::string_view name,
                                  std::string_view signature, std::span<const HostValue> args) {
    if (!hasMethod(className, name, signature)) return {};
    // A missing argument reads as empty text, so a short argument list is never indexed past its
    // end.
    const auto text = [&](std::size_t i) -> std::string { return i < args.size() ? args[i].asString() : ""; };
    if (name == "initializeAds") {
        log("ads started (no ad network on the desktop)");
    } else if (name == "prepareVideoAds") {
        prepareVideo();
    } else if (name == "isVideoAdAvailable") {
        return HostValue::ofBool(isVideoReady());
    } else if (name == "showVideoAd") {
        return HostValue::ofBool(showVideo());
    } else if (name == "isDisplayingBannerAd") {
        return HostValue::ofBool(false);
    } else if (name == "setVideoAdsSoundEnable") {
        // The simulated video has no sound.
    } else if (name == "getAppName") {
        return HostValue::ofString(std::string_view(settings_.appName));
    } else if (name == "getAppVersion") {
        return HostValue::ofString(std::string_view(settings_.appVersion));
    } else if (name == "getAppPackageName") {
        return HostValue::ofString(std::string_view(settings_.packageName));
    } else if (name == "getChannel") {
        return HostValue::ofInt(settings_.channel);
    } else if (name == "isTraditionalChineseLanguage") {
        return HostValue::ofBool(settings_.traditionalChinese);
    } else if (name == "isInitiativeInviteRateUs") {
        return HostValue::ofBool(true);
    } else if (name == "isGDPRCountry") {
        return HostValue::ofBool(settings_.gdprCountry);
    } else if (name == "openGDPRTermsOfServicesUrl") {
        log("web page requested: terms of service");
    } else if (name == "openGDPRPrivacyPolicyUrl") {
        log("web page requested: privacy policy");
    } else if (name == "sendGDPRResult") {
        // The emptiness test comes first, so args[0] is read only when it exists; a call without
        // an argument logs "given".
        log(std::string("consent result: ") + (args.empty() || args[0].asBool() ? "given" : "refused"));
    } else if (name == "openRateUrl") {
        log("store page requested: rating page");
    } else if (name == "openSupportMail") {
        log("mail requested: subject \"" + text(1) + "\""); // the address is configuration: not logged
    } else if (name == "gameExit") {
        log("exit requested");
        // A hook replaces the default exit; the director is ended only when none is set.
        if (exitHook_)
            exitHook_();
        else
            engine::Director::getInstance()->end();
    } else if (name == "keyedArchiverCopyFile") {
        std::error_code ec;
        // With the error code overload a failed copy, such as one from a missing source, gives
        // false instead of throwing. An existing target is overwritten.
        const bool copied = std::filesystem::copy_file(text(0), text(1),
                                                       std::filesystem::copy_options::overwrite_existing, ec);
        return HostValue::ofBool(copied && !ec);
    } else if (name == "cancelAllLocalNotifications") {
        log("local notifications cancelled");
    } else if (name == "scheduleLocalNotification") {
        log(engine::formatString("local notification requested in %.0f s",
                                 args.empty() ? 0.0 : args[0].asDouble()));
    } else if (name == "openUrl") {
        log("web page requested: " + text(0));
    } else if (name == "openAppStore") {
        log("store page requested: " + text(0));
    } else if (name == "getImageAlbumFolderPath") {
        // Pictures land in a folder of the writable area.
        std::string folder = engine::FileUtils::getInstance()->getWritablePath() + "Album";
        // An empty path tells the caller that the folder could not be created.
        if (!engine::FileUtils::getInstance()->createDirectory(folder)) folder.clear();
        log("album folder requested: " + folder);
        return HostValue::ofString(std::string_view(folder));
    } else if (name == "didSaveImageToAlbum") {
        log("album: " + text(0));
        // Called directly, before callStatic returns, unlike the video reports.
        HostNatives::call(kHelperClass, "didSaveImageToAlbum", {});
    }
    return {};
}

void DesktopHost::reportVideo(const char* native) const {
    const int platform = settings_.videoPlatform;
    // The lambda takes copies and not this, so a queued report doesn't depend on the host's
    // lifetime. Only the pointer to the name is copied, so callers must pass string literals.
    engine::EngineThreadQueue::getInstance()->post([native, platform] {
        const HostValue args[] = {HostValue::ofInt(platform)};
        HostNatives::call(kHelperClass, native, args);
    });
}

void DesktopHost::prepareVideo() {
    // A repeated request while a video is being prepared, is ready or is showing changes nothing.
    if (videoState_ != VideoState::None) return;
    videoState_ = VideoState::Preparing;
    // Interval and repeat are 0, so this runs once, after videoReadyDelay.
    engine::Director::getInstance()->getScheduler()->schedule(
        [this](float) {
            if (videoState_ != VideoState::Preparing) return;
            videoState_ = VideoState::Ready;
            reportVideo("videoAdsDidCache");
        },
        this, 0.0f, 0, settings_.videoReadyDelay, false, kVideoTimerKey);
}

bool DesktopHost::showVideo() {
    // Only Ready can be shown, so a second call during a video returns false and adds no second
    // overlay or listeners.
    if (videoState_ != VideoState::Ready) return false;
    engine::Director* director = engine::Director::getInstance();
    videoState_ = VideoState::Showing;
    log("rewarded video shown (simulated)");

    // The overlay is only the picture: without a running scene the video still takes input, sends
    // its reports and ends on time.
    if (engine::Scene* scene = director->getRunningScene()) {
        const engine::Size win = director->getWinSize();
        engine::LayerColor* layer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 220));
        engine::LabelTTF* label =
            engine::LabelTTF::create("Rewarded video playing - Esc closes it", "Arial", 28);
        if (layer && label) {
            label->setPosition(win.width / 2, win.height / 2);
            layer->addChild(label);
            scene->addChild(layer, kOverlayZOrder, std::string(kVideoOverlayName));
            overlay_ = layer;
        }
    }
    // While the video shows it takes every touch and the back key.
    keyListener_ = engine::EventListenerKeyboard::create();
    // The press is only stopped, and the release closes the video, so that neither half of the key
    // stroke goes on to the game.
    keyListener_->onKeyPressed = [](int code, engine::Event* e) {
        if (code == engine::KeyCode::BACK && e) e->stopPropagation();
    };
    keyListener_->onKeyReleased = [this](int code, engine::Event* e) {
        if (code != engine::KeyCode::BACK) return;
        if (e) e->stopPropagation();
        closeVideo();
    };
    // The priority is -1048576, far below those of the dialogs (-258 for example), so this
    // listener is served before theirs.
    director->getEventDispatcher()->addEventListenerWithFixedPriority(keyListener_.get(), -(1 << 20));
    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(touchListener_.get(), -(1 << 20));

    // Posted before the end timer is set, so this report precedes those of the video's end.
    reportVideo("videoAdsDidShow");
    // Playing to the end counts as completed; closeVideo passes false instead.
    director->getScheduler()->schedule([this](float) { finishVideo(true); }, this, 0.0f, 0,
                                       settings_.videoShowSeconds, false, kVideoTimerKey);
    return true;
}

void DesktopHost::closeVideo() {
    if (videoState_ == VideoState::Showing) finishVideo(false);
}

void DesktopHost::finishVideo(bool completed) {
    if (videoState_ != VideoState::Showing) return;
    // Must be None before prepareVideo below, which returns at once in any other state.
    videoState_ = VideoState::None;
    // After an early close, say 1 second into 3, the end timer is still pending. It has to go
    // before prepareVideo schedules under the same key.
    engine::Director::getInstance()->getScheduler()->unschedule(kVideoTimerKey, this);
    removeOverlay();
    log(completed ? "rewarded video completed" : "rewarded video closed early");
    // A full run reports completed and then dismissed; an early close reports dismissed alone.
    if (completed) reportVideo("videoAdsCompleted");
    reportVideo("videoAdsDidDismiss");
    // As an ad network does, the next video is fetched at once, so that every video offer of the
    // game can be tried again by hand.
    prepareVideo();
}

// Also called by the destructor, when there may be no video; the null tests and resets make
// repeated calls harmless.
void DesktopHost::removeOverlay() {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    if (keyListener_) dispatcher->removeEventListener(keyListener_.get());
    if (touchListener_) dispatcher->removeEventListener(touchListener_.get());
    keyListener_.reset();
    touchListener_.reset();
    if (overlay_) overlay_->removeFromParent();
    overlay_.reset();
}

} // namespace host
