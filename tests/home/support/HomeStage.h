#pragma once
// The stage the home screen's tests stand on: the dialog stage (a fitted
// frame, a temporary writable folder with a fresh profile, recorded sounds),
// a device clock the test sets (UTC, so midnights are whole days), English, a
// recording test host (consent country, a video that is ready or not, exit,
// the store page), the recording analytics sink, the play scene's way home,
// and the home scene entered as the running scene.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/ScopedInstall.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/TransitionFade.h"
#include "engine/nodes/Sprite.h"
#include "home/MainMenuLayer.h"
#include "host/HostRegistry.h"
#include "host/HostValue.h"
#include "host/TestHost.h"
#include "kit/bridge/OVAdController.h"
#include "kit/bridge/OVAnalyticsSink.h"
#include "kit/foundation/OVDate.h"
#include "kit/foundation/OVDateKitHelper.h"
#include "kit/foundation/OVLanguageHelper.h"
#include "kit/foundation/OVRandomHelper.h"
#include "model/DataSource.h"
#include "play/HomeSceneMaker.h"
#include "tests/engine/support/DeviceClock.h"
#include "tests/engine/support/ScopedTimeZone.h"
#include "tests/kit/interface/support/DialogStage.h"
#include "tests/kit/interface/support/StageScreenshot.h"

namespace hometest {

// 2024-05-01 00:00:00 UTC: the test days start here.
inline constexpr double kDay0 = 1714521600;
inline constexpr double kDay = 86400;

using testsupport::ScopedTimeZone;

// The name of a sprite's frame ("" for anything else).
inline std::string frameOf(const engine::Node* node) {
    auto* sprite = engine::objectCast<engine::Sprite>(node);
    return sprite && sprite->getSpriteFrame() ? sprite->getSpriteFrame()->getName() : "";
}

class HomeStage {
  public:
    explicit HomeStage(engine::Size frame = interfacetest::kHomeFrame, int fps = 60) : stage_(frame, fps) {
        orvantis::OVAdController::resetForTesting();
        orvantis::OVLanguageHelper::setCurrentLanguage(orvantis::kOVLanguageEnglish);
        setVideoReady(false);
        setConsentCountry(false);
        host_.define("prepareVideoAds", "()V", {});
        host_.define("initializeAds", "()V", {});
        host_.define("showVideoAd", "()Z", host::HostValue::ofBool(true));
        host_.define("gameExit", "()V", {});
        host_.define("openRateUrl", "()V", {});
        host_.define("sendGDPRResult", "(Z)V", {});
        // The profile first: it hears the server time from its creation on.
        user();
    }
    ~HomeStage() {
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::drainCurrent();
        orvantis::OVLanguageHelper::resetForTesting();
        orvantis::OVRandomHelper::clearScriptedValues();
        orvantis::OVAdController::resetForTesting();
    }
    HomeStage(const HomeStage&) = delete;
    HomeStage& operator=(const HomeStage&) = delete;

    interfacetest::DialogStage& stage() { return stage_; }
    engine::SceneDriver& driver() { return stage_.driver(); }
    host::TestHost& host() { return host_; }
    static DataSource* data() { return DataSource::sharedDataSource(); }
    static GameUser* user() { return data()->getGameUser(); }
    static AppInfo* appInfo() { return data()->getAppInfo(); }

    void setVideoReady(bool ready) {
        host_.answer("isVideoAdAvailable", "()Z", host::HostValue::ofBool(ready));
    }
    void setConsentCountry(bool yes) { host_.answer("isGDPRCountry", "()Z", host::HostValue::ofBool(yes)); }
    // A later launch of a player who has consented (the profile as a second run reads it).
    static void makeReturningPlayer() {
        appInfo()->setIsFirstLaunch(false);
        user()->setDidPrivacyPolicyAccept(true);
    }

    // The device clock.
    void setNow(double seconds) { clock_.set(seconds); }
    double now() const { return clock_.now(); }
    void passTime(double seconds) { clock_.pass(seconds); }
    // The server time arrives as the date kit posts it (the server clock equals the device clock).
    void serverTimeArrives() {
        engine::NotificationCenter::getInstance()->postNotification(
            orvantis::kNotificationOVDateKitDidLoadServerTime,
            orvantis::OVDate::createWithSecondsSince1970(clock_.now()));
    }

    // Builds the home scene and runs it as the running scene (no transition: it has appeared
    // when this returns).
    MainMenuLayer* enterHome() {
        engine::Scene* scene = MainMenuLayer::scene(false);
        driver().runScene(scene);
        driver().step(0);
        return home();
    }
    // The home layer of the running scene, or null.
    MainMenuLayer* home() { return stage_.driver().findFirst<MainMenuLayer>(); }
    void step(int frames = 1) { stage_.step(frames); }
    void run(double seconds) { stage_.advance(seconds); }
    // Past the one-second show lock.
    void pastShowLock() { run(MainMenuLayer::kShowLockDuration + 0.05); }
    void tap(const engine::Node* node) { stage_.tap(node); }
    void pressBack() { stage_.pressBack(); }

    // The scene the director is about to show: the incoming scene of a pending fade.
    engine::Scene* incomingScene() const {
        engine::Director* director = engine::Director::getInstance();
        engine::Scene* next =
            director->getNextScene() ? director->getNextScene() : director->getRunningScene();
        if (auto* fade = engine::objectCast<engine::TransitionFade>(next)) return fade->getInScene();
        return next;
    }
    engine::TransitionFade* pendingFade() const {
        engine::Director* director = engine::Director::getInstance();
        engine::Scene* next =
            director->getNextScene() ? director->getNextScene() : director->getRunningScene();
        return engine::objectCast<engine::TransitionFade>(next);
    }

    const std::vector<orvantis::OVAnalyticsRecord>& analytics() const { return analytics_.records; }
    void clearAnalytics() { analytics_.records.clear(); }
    std::vector<std::string> effects() const { return stage_.effectsPlayed(); }
    void clearSounds() { stage_.clearSounds(); }

    // Saves the frame as a PNG into interfacetest::shotsFolder() (builds without the desktop
    // back end save nothing).
    void screenshot(const std::string& name) { interfacetest::saveStageScreenshot(stage_, name); }

  private:
    ScopedTimeZone zone_{"UTC0"};
    testsupport::DeviceClock clock_{kDay0 + 12 * 3600};
    interfacetest::DialogStage stage_;
    host::TestHost host_;
    host::ScopedHost scopedHost_{&host_};
    orvantis::OVRecordingAnalyticsSink analytics_;
    engine::ScopedInstall<&orvantis::OVAnalyticsSink::install> sink_{&analytics_};
    engine::ScopedInstall<&HomeSceneMaker::install> homeMaker_{[] { return MainMenuLayer::scene(false); }};
};

} // namespace hometest
