#pragma once
// The stage the daily bonus and lucky wheel tests stand on: the dialog stage
// (home frame by default) with the home screen's double in it, a clock the
// test sets (in UTC, so midnights are whole days), English, a test host that
// has a rewarded video ready and shows it, the recording analytics sink, the
// pictures' digit frames, a compact layout dump and an off-screen screenshot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/ScopedInstall.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/nodes/Sprite.h"
#include "host/HostRegistry.h"
#include "host/HostValue.h"
#include "host/TestHost.h"
#include "kit/bridge/OVAdController.h"
#include "kit/bridge/OVAnalyticsSink.h"
#include "kit/foundation/OVLanguageHelper.h"
#include "kit/foundation/OVRandomHelper.h"
#include "kit/interface/OVLabelSpriteFrame.h"
#include "model/DataSource.h"
#include "tests/engine/support/DeviceClock.h"
#include "tests/engine/support/ScopedTimeZone.h"
#include "tests/kit/interface/support/DialogStage.h"
#include "tests/kit/interface/support/StageScreenshot.h"
#include "tests/rewards/support/HomeScreenDouble.h"

namespace rewardstest {

using testsupport::ScopedTimeZone;

// 2024-05-01 00:00:00 UTC: the test days start here.
inline constexpr double kDay0 = 1714521600;
inline constexpr double kDay = 86400;

// The home frame (and the tablet's type 6) read layout values of the 768-wide art divided by 1.6.
inline float art(float v) {
    return v / 1.6f;
}

// The name of a sprite's frame ("" for anything else).
inline std::string frameOf(const engine::Node* node) {
    auto* sprite = engine::objectCast<engine::Sprite>(node);
    return sprite && sprite->getSpriteFrame() ? sprite->getSpriteFrame()->getName() : "";
}

// The layout of a subtree, one line per node, without the characters inside
// sprite-frame labels (their text is on the label's own line).
inline std::string compactDump(const engine::Node* node, int depth = 0) {
    std::string line = interfacetest::dumpLayout(node, 0);
    std::string out =
        std::string(static_cast<std::size_t>(depth) * 2, ' ') + line.substr(0, line.find('\n') + 1);
    if (engine::objectCast<orvantis::OVLabelSpriteFrame>(node)) return out;
    for (const engine::Node* child : node->getChildren())
        out += compactDump(child, depth + 1);
    return out;
}

class HomeRewardsStage {
  public:
    explicit HomeRewardsStage(engine::Size frame = interfacetest::kHomeFrame, int fps = 60)
        : stage_(frame, fps) {
        orvantis::OVAdController::resetForTesting();
        orvantis::OVLanguageHelper::setCurrentLanguage(orvantis::kOVLanguageEnglish);
        host_.define("isVideoAdAvailable", "()Z", host::HostValue::ofBool(true));
        host_.define("showVideoAd", "()Z", host::HostValue::ofBool(true));
        host_.define("prepareVideoAds", "()V", {});
        addDigits("DailyBonusLayer/number/day", "0123456789X", 12, 16);
        addDigits("DailyBonusLayer/number/TNum", "0123456789", 16, 22);
        addDigits("DailyBonusLayer/number/time", "0123456789.", 14, 20);
        addDigits("LuckySpinLayer/gold/", "0123456789", 10, 14);
        addDigits("LuckySpinLayer/time/", "0123456789X", 13, 20);
        addDigits("LuckySpinLayer/goldSpin/", "0123456789", 13, 20);
        addDigits("LuckySpinLayer/bounsNum/", "0123456789", 22, 32);
        // The profile first: it hears the server time from its creation on.
        user();
        home_ = HomeScreenDouble::create();
        stage_.host()->addChild(home_);
        stage_.onBack([this] { home_->backKey(); });
    }
    ~HomeRewardsStage() {
        orvantis::OVLanguageHelper::resetForTesting();
        orvantis::OVRandomHelper::clearScriptedValues();
        orvantis::OVAdController::resetForTesting();
    }
    HomeRewardsStage(const HomeRewardsStage&) = delete;
    HomeRewardsStage& operator=(const HomeRewardsStage&) = delete;

    interfacetest::DialogStage& stage() { return stage_; }
    HomeScreenDouble* home() const { return home_; }
    host::TestHost& host() { return host_; }
    static GameUser* user() { return DataSource::sharedDataSource()->getGameUser(); }

    // The device clock.
    void setNow(double seconds) { clock_.set(seconds); }
    double now() const { return clock_.now(); }
    void passTime(double seconds) { clock_.pass(seconds); }

    // Frames at the stage's rate for that long (the device clock stays).
    void run(double seconds) { stage_.advance(seconds); }
    void frame() { stage_.step(); }

    // The analytics facade's gold reports, as (reason, amount).
    std::vector<std::pair<std::string, std::string>> goldEvents() const {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& r : analytics_.records)
            if (r.operation == "goldExpendEvent" && r.args.size() == 2)
                out.emplace_back(r.args[0], r.args[1]);
        return out;
    }
    void clearAnalytics() { analytics_.records.clear(); }
    const std::vector<orvantis::OVAnalyticsRecord>& analytics() const { return analytics_.records; }

    // Saves the frame as a PNG into interfacetest::shotsFolder() (builds without the desktop
    // back end save nothing).
    void screenshot(const std::string& name) {
        interfacetest::saveStageScreenshot(stage_, name, engine::Color4B(40, 60, 90, 255));
    }

  private:
    void addDigits(const std::string& prefix, const std::string& chars, int w, int h) {
        for (char c : chars)
            stage_.addFrame(prefix + c + ".png", c == '.' ? w / 2 : w, h);
    }

    ScopedTimeZone zone_{"UTC0"};
    testsupport::DeviceClock clock_{kDay0 + 12 * 3600};
    interfacetest::DialogStage stage_;
    host::TestHost host_;
    host::ScopedHost scopedHost_{&host_};
    orvantis::OVRecordingAnalyticsSink analytics_;
    engine::ScopedInstall<&orvantis::OVAnalyticsSink::install> sink_{&analytics_};
    HomeScreenDouble* home_ = nullptr;
};

} // namespace rewardstest
