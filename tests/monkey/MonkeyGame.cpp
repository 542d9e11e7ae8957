/*
 * Runs the game inside the test's own process, against a scripted host and a simulated clock. The
 * constructor sets up what outlives a single run (time zone, writable folder, host answers), while
 * launch() and endProcess() build and tear down what belongs to one. Stepping frames moves the
 * clock and the game together, and host calls leave flags and counts that the test reads between
 * steps. launch() has to come before frames(), background() or foreground(), which use the objects
 * it creates.
 */
#include "tests/monkey/MonkeyGame.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/EngineThreadQueue.h"
#include "engine/platform/FileUtils.h"
#include "host/HostValue.h"
#include "kit/bridge/OVAdController.h"
#include "kit/foundation/OVDateKitHelper.h"
#include "kit/foundation/OVKeyedArchiver.h"
#include "kit/foundation/OVRandomHelper.h"
#include "model/DataSource.h"

namespace monkeytest {

MonkeyGame::MonkeyGame(Options options)
    : options_(std::move(options)), now_(options_.startTime), clock_([this](long long& sec, long& usec) {
          // Whole seconds and the remainder in microseconds: a now_ of 12.25 gives 12 and 250000.
          sec = static_cast<long long>(now_);
          usec = static_cast<long>((now_ - static_cast<double>(sec)) * 1e6);
          return true;
      }),
      fit_(options_.frame) {
    // Midnights of the profile's timers are local: UTC makes them whole days.
    if (const char* old = std::getenv("TZ")) hadZone_ = true, oldZone_ = old;
    ::setenv("TZ", "UTC0", 1);
    ::tzset();
    // The error code form does not throw, and a folder left by an earlier run is accepted with its
    // saves intact.
    std::error_code ec;
    std::filesystem::create_directories(options_.writable, ec);
    if (options_.serverTime) serverTime_ = std::make_unique<MonkeyServerTime>();
    defineHost();
}

MonkeyGame::~MonkeyGame() {
    // A request of the game still on its way ends here, not in the next test.
    serverTime_.reset();
    // Up to 5000 passes of at least 1 ms each; the queue is run by hand here because no frames are
    // being stepped any more.
    for (int i = 0; i < 5000 && orvantis::OVDateKitHelper::sharedDateKitHelper()->isLoadingServerTime();
         ++i) {
        engine::EngineThreadQueue::getInstance()->runPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    endProcess();
    orvantis::OVRandomHelper::clearScriptedValues();
    engine::FileUtils::destroyInstance();
    if (hadZone_)
        ::setenv("TZ", oldZone_.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

void MonkeyGame::defineHost() {
    using host::HostValue;
    host_.define("initializeAds", "()V", {});
    host_.define("prepareVideoAds", "()V", {});
    host_.define("openRateUrl", "()V", {});
    host_.define("sendGDPRResult", "(Z)V", {});
    host_.define("cancelAllLocalNotifications", "()V", {});
    host_.define("isGDPRCountry", "()Z", HostValue::ofBool(options_.consentCountry));
    // A handler, not a fixed value, so that each call sees videoReady_ as it is at that moment.
    host_.defineHandler("isVideoAdAvailable", "()Z",
                        [this](const host::TestHost::Call&) { return HostValue::ofBool(videoReady_); });
    host_.defineHandler("showVideoAd", "()Z", [this](const host::TestHost::Call&) {
        // A refused video leaves the showing flag and the count as they were.
        if (!videoReady_) return HostValue::ofBool(false);
        // A new video takes the place of one that never reported.
        videoShowing_ = true;
        ++videosStarted_;
        return HostValue::ofBool(true);
    });
    // Only noted here: the game keeps running until the test takes the request and acts on it.
    host_.defineHandler("gameExit", "()V", [this](const host::TestHost::Call&) {
        exitRequested_ = true;
        return HostValue();
    });
    // The host's second copy of the user data, as the platform makes it.
    host_.defineHandler("keyedArchiverCopyFile", "(Ljava/lang/String;Ljava/lang/String;)Z",
                        [](const host::TestHost::Call& call) {
                            const std::string from = call.args.size() > 0 ? call.args[0].asString() : "";
                            const std::string to = call.args.size() > 1 ? call.args[1].asString() : "";
                            return HostValue::ofBool(
                                orvantis::OVKeyedArchiver::copyFileWithPosixWay(from.c_str(), to.c_str()));
                        });
}

// The paths and the random seed are set before the application starts, so that its start-up
// already uses them. The step of zero seconds runs after launching without moving now_.
bool MonkeyGame::launch() {
    driver_ = std::make_unique<engine::SceneDriver>(fit_.frame(), fit_.design());
    engine::FileUtils::destroyInstance();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath(options_.writable.string() + "/");
    files->setAssetsRoot(std::string(BRILLAMOND_SOURCE_DIR) + "/assets");
    orvantis::OVRandomHelper::seedForTesting(options_.gameSeed);
    app_ = std::make_unique<GameApplication>();
    const bool launched = app_->applicationDidFinishLaunching();
    driver_->step(0);
    return launched;
}

// Files in the writable folder are not touched here, which is what lets the next launch() load an
// earlier save.
void MonkeyGame::endProcess() {
    driver_.reset();
    engine::Director::getInstance()->reset();
    engine::AutoreleasePool::drainCurrent();
    app_.reset();
    DataSource::purgeSharedDataSource();
    orvantis::OVAdController::resetForTesting();
    engine::AudioEngine::destroyInstance();
}

// Flags of the ended run are cleared, but now_ and videosStarted_ carry on. The seed goes up by
// one, say from 5 to 6, so the new run does not repeat the random sequence of the last.
bool MonkeyGame::relaunch() {
    endProcess();
    videoShowing_ = false;
    exitRequested_ = false;
    ++options_.gameSeed;
    return launch();
}

void MonkeyGame::background() {
    app_->applicationDidEnterBackground();
}

void MonkeyGame::foreground() {
    app_->applicationWillEnterForeground();
}

void MonkeyGame::frames(int n) {
    const float dt = 1.0f / kFps;
    for (int i = 0; i < n; ++i) {
        // The clock moves first, so the game's code in this frame reads the time at the frame's
        // end.
        now_ += dt;
        driver_->step(dt);
    }
}

engine::Size MonkeyGame::winSize() const {
    return engine::Director::getInstance()->getWinSize();
}

std::vector<orvantis::OVAnalyticsRecord> MonkeyGame::takeAnalytics() {
    std::vector<orvantis::OVAnalyticsRecord> out;
    // The swap empties the store, so each record is handed out once and a caller can add up
    // amounts without counting any twice.
    out.swap(analytics_.records);
    return out;
}

bool MonkeyGame::takeExitRequest() {
    // Reading clears the request; several exits between two calls count as one.
    const bool was = exitRequested_;
    exitRequested_ = false;
    return was;
}

} // namespace monkeytest
