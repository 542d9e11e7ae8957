#pragma once
// The whole game as the monkey plays it, in this process: the game's own
// application object launched on a headless view of a fitted frame, a
// writable folder the caller names (so that a later start finds the save), a
// device clock that moves with the frames and jumps when told, the UTC time
// zone, a scripted host (rewarded videos that start when one is ready and
// report only when the monkey delivers an outcome; the exit request; the
// host's file copy), the recording analytics sink and, optionally, the
// scripted server-time service. Nothing is drawn: frames are stepped at a
// fixed 60 per second.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "engine/base/ScopedInstall.h"
#include "engine/core/Clock.h"
#include "engine/testing/SceneDriver.h"
#include "host/HostRegistry.h"
#include "host/TestHost.h"
#include "kit/bridge/OVAnalyticsSink.h"
#include "play/HomeSceneMaker.h"
#include "tests/kit/interface/support/DialogStage.h"
#include "tests/monkey/MonkeyServerTime.h"

namespace monkeytest {

class MonkeyGame {
  public:
    static constexpr int kFps = 60;
    // 2024-05-01 12:00:00 UTC: the first day of every run.
    static constexpr double kStartTime = 1714521600 + 12 * 3600;

    struct Options {
        std::filesystem::path writable; // the game's writable folder (made when missing)
        engine::Size frame = interfacetest::kHomeFrame;
        bool serverTime = true;      // the scripted service; without it every request fails at once
        bool consentCountry = false; // what the host answers about the consent dialog
        unsigned gameSeed = 1;       // the game's own random numbers
        double startTime = kStartTime;
    };

    explicit MonkeyGame(Options options);
    ~MonkeyGame();
    MonkeyGame(const MonkeyGame&) = delete;
    MonkeyGame& operator=(const MonkeyGame&) = delete;

    // The game's start-up, as the platform runs it; false when the launch fails.
    bool launch();
    // The process ends and starts again: every scene and record dropped, then launched anew
    // from what is saved in the writable folder.
    bool relaunch();
    void background();
    void foreground();
    GameApplication& app() { return *app_; }

    // Frames of 1/60 s; the device clock moves with them.
    void frames(int n);
    void wait(double seconds) { frames(static_cast<int>(seconds * kFps + 0.5)); }
    double now() const { return now_; }
    void jumpClock(double seconds) { now_ += seconds; }

    engine::SceneDriver& driver() { return *driver_; }
    engine::Size winSize() const;
    host::TestHost& host() { return host_; }
    MonkeyServerTime* serverTime() { return serverTime_.get(); }
    // Analytics records not yet taken (taking them empties the list).
    std::vector<orvantis::OVAnalyticsRecord> takeAnalytics();

    // Rewarded videos as the host sees them.
    void setVideoReady(bool ready) { videoReady_ = ready; }
    bool videoReady() const { return videoReady_; }
    bool videoShowing() const { return videoShowing_; }
    void endVideo() { videoShowing_ = false; }
    int videosStarted() const { return videosStarted_; }
    // The host's exit request since the last look (taking it clears it).
    bool takeExitRequest();

    const std::filesystem::path& writable() const { return options_.writable; }

  private:
    void defineHost();
    // What the end of the process takes with it: scenes, records, the ad state, the sound.
    void endProcess();

    Options options_;
    double now_;
    std::string oldZone_;
    bool hadZone_ = false;
    engine::ScopedInstall<&engine::Clock::installSource> clock_;
    interfacetest::ScopedScreenFit fit_;
    std::unique_ptr<engine::SceneDriver> driver_;
    host::TestHost host_;
    host::ScopedHost scopedHost_{&host_};
    orvantis::OVRecordingAnalyticsSink analytics_;
    engine::ScopedInstall<&orvantis::OVAnalyticsSink::install> sink_{&analytics_};
    std::unique_ptr<MonkeyServerTime> serverTime_;
    engine::ScopedInstall<&HomeSceneMaker::install> homeMaker_{nullptr};
    std::unique_ptr<GameApplication> app_;
    bool videoReady_ = true;
    bool videoShowing_ = false;
    int videosStarted_ = 0;
    bool exitRequested_ = false;
};

} // namespace monkeytest
