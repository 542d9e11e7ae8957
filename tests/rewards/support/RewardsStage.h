#pragma once
// The stage the reward-box tests stand on: the dialog stage fitted to a
// frame, the pictures of both boxes at known sizes, a test host that answers
// the video calls, the recording analytics sink, a game-over panel double in
// the stage's host layer with the back key routed to it, and counters of the
// gold-changed notifications. Video reports are fired as the host's natives
// would post them.
#include <string>
#include <utility>
#include <vector>

#include "engine/base/NotificationCenter.h"
#include "engine/base/ScopedInstall.h"
#include "host/HostRegistry.h"
#include "host/HostValue.h"
#include "host/TestHost.h"
#include "kit/bridge/OVAdController.h"
#include "kit/bridge/OVAnalyticsSink.h"
#include "kit/bridge/OVVideoAdCallback.h"
#include "kit/foundation/OVRandomHelper.h"
#include "kit/interface/LayerAlertBase.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "rewards/RewardPieces.h"
#include "tests/kit/interface/support/DialogStage.h"
#include "tests/rewards/support/GameOverPanelDouble.h"

namespace rewardstest {

using interfacetest::kHomeFrame;
using interfacetest::kTabletFrame;

// Pictures of the two boxes in points, as the art of the 480-wide class draws them.
struct Picture {
    const char* name;
    int width;
    int height;
};
inline constexpr Picture kFrames[] = {
    {"MysteryBoxLayer/yellowLightBig.png", 120, 120},
    {"MysteryBoxLayer/yellowLight.png", 120, 120},
    {"MysteryBoxLayer/claimBG.png", 206, 69},
    {"MysteryBoxLayer/open_En.png", 90, 34},
    {"MysteryBoxLayer/claim_En.png", 96, 34},
    {"MysteryBoxLayer/claimX2_En.png", 110, 34},
    {"MysteryBoxLayer/productBG.png", 160, 200},
    {"MysteryBoxLayer/productBack.png", 160, 200},
    {"MysteryBoxLayer/gold.png", 60, 60},
    {"CommonResources/buttonBg.png", 220, 76},
    {"CommonResources/videoIcon.png", 46, 34},
    {"CommonResources/loading.png", 40, 40},
    {"CommonResources/close.png", 40, 40},
    {"CommonResources/goldBig.png", 40, 40},
    {"LuckySpinLayer/luckyGifts_En.png", 200, 40},
    {"LuckySpinLayer/spin_En.png", 70, 30},
    {"LuckySpinLayer/spinAgain_En.png", 120, 30},
    {"LuckySpinLayer/ok_En.png", 50, 30},
    {"LuckySpinLayer/normalBG.png", 90, 90},
    {"LuckySpinLayer/selectedBG.png", 96, 96},
};
// The spin box's background picture: its size on the screen, which resolution
// types 6, 7 and 8 reach by scaling a smaller picture by 1.6.
inline constexpr Picture kSpinBackground{"GameLayer/LuckSpinBoxLayerBG.pvr.ccz", 400, 560};

class RewardsStage {
  public:
    // Without `knownPictures` the pictures are the assets' stand-ins (screenshots).
    explicit RewardsStage(engine::Size frame = kHomeFrame, bool knownPictures = true) : stage_(frame) {
        orvantis::OVAdController::resetForTesting();
        if (knownPictures) addPictures();
        setVideoReady(true);
        host_.define("showVideoAd", "()Z", host::HostValue::ofBool(true));
        host_.define("prepareVideoAds", "()V");

        auto* center = engine::NotificationCenter::getInstance();
        center->addObserver(this, RewardPieces::kNotificationGoldNumChanged,
                            [this](engine::EngineObject*) { ++goldChanges_; });
        panel_ = GameOverPanelDouble::create();
        stage_.host()->addChild(panel_);
        stage_.onBack([this] { panel_->backKey(); });
    }
    ~RewardsStage() {
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
        orvantis::OVRandomHelper::clearScriptedValues();
        orvantis::OVAdController::resetForTesting();
    }
    RewardsStage(const RewardsStage&) = delete;
    RewardsStage& operator=(const RewardsStage&) = delete;

    // The pictures of both boxes at the sizes of kFrames, and the digits.
    void addPictures() {
        for (const Picture& p : kFrames)
            stage_.addFrame(p.name, p.width, p.height);
        for (char c = '0'; c <= '9'; ++c) {
            stage_.addFrame(std::string("MysteryBoxLayer/Number/") + c + ".png", 24, 32);
            stage_.addFrame(std::string("LuckySpinLayer/gold/") + c + ".png", 14, 20);
        }
        for (int n = 1; n <= 8; ++n)
            stage_.addFrame("LuckySpinLayer/bonusItem" + std::to_string(n) + ".png", 50, 40);
        const float scale = orvantis::LayerAlertBase::backgroundScale();
        stage_.addPicture(kSpinBackground.name, static_cast<int>(kSpinBackground.width / scale),
                          static_cast<int>(kSpinBackground.height / scale));
    }

    interfacetest::DialogStage& stage() { return stage_; }
    host::TestHost& host() { return host_; }
    GameOverPanelDouble* panel() const { return panel_; }
    GameUser* user() const { return DataSource::sharedDataSource()->getGameUser(); }

    void setVideoReady(bool ready) {
        host_.define("isVideoAdAvailable", "()Z", host::HostValue::ofBool(ready));
    }
    // What showVideoAd answers.
    void setVideoStarts(bool starts) { host_.define("showVideoAd", "()Z", host::HostValue::ofBool(starts)); }
    int videoShows() const { return static_cast<int>(host_.callsOf("showVideoAd").size()); }
    int videoPreparations() const { return static_cast<int>(host_.callsOf("prepareVideoAds").size()); }

    // The host's video reports.
    static void shown() { orvantis::OVVideoAdCallback::videoAdsDidShow(kPlatform); }
    static void completed() { orvantis::OVVideoAdCallback::videoAdsCompleted(kPlatform); }
    static void dismissed() { orvantis::OVVideoAdCallback::videoAdsDidDismiss(kPlatform); }
    static void cached() { orvantis::OVVideoAdCallback::videoAdsDidCache(kPlatform); }

    int goldChanges() const { return goldChanges_; }
    // The values of the events {name: value} sent under `name`, in order.
    std::vector<std::string> events(const std::string& name) const {
        std::vector<std::string> out;
        const std::string prefix = "{" + name + ": ";
        for (const auto& r : analytics_.records)
            if (r.operation == "event" && r.args.size() == 2 && r.args[0] == name &&
                r.args[1].rfind(prefix, 0) == 0)
                out.push_back(r.args[1].substr(prefix.size(), r.args[1].size() - prefix.size() - 1));
        return out;
    }
    // Every gold change reported, as (reason, amount).
    std::vector<std::pair<int, int>> goldExpends() const {
        std::vector<std::pair<int, int>> out;
        for (const auto& r : analytics_.records)
            if (r.operation == "goldExpendEvent" && r.args.size() == 2)
                out.emplace_back(std::stoi(r.args[0]), std::stoi(r.args[1]));
        return out;
    }
    void clearRecords() {
        analytics_.records.clear();
        goldChanges_ = 0;
        stage_.clearSounds();
    }

    // Makes the next weighted draw of the spin box come out as r (1 to 100).
    static void forceDraw(int r) { orvantis::OVRandomHelper::setScriptedValues({r - 1}); }

  private:
    static constexpr orvantis::OVVideoAdsPlatform kPlatform = orvantis::kOVVideoAdsPlatformAdmob;

    interfacetest::DialogStage stage_;
    host::TestHost host_;
    host::ScopedHost scopedHost_{&host_};
    orvantis::OVRecordingAnalyticsSink analytics_;
    engine::ScopedInstall<&orvantis::OVAnalyticsSink::install> scopedSink_{&analytics_};
    GameOverPanelDouble* panel_ = nullptr;
    int goldChanges_ = 0;
};

} // namespace rewardstest
