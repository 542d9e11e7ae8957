// The continue alert on a full board: which items the scene offers and where they stand, the
// 200-gold continue and its refusal, the guard on every item during the pop-in, the video offer
// fed the host's reports in every order (late, twice, never), the back key, the pop-in and
// pop-out, and the alert at rest as golden scene-tree dumps on two screen classes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/ScopedInstall.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/TextureCache.h"
#include "host/HostRegistry.h"
#include "host/HostValue.h"
#include "host/TestHost.h"
#include "kit/bridge/OVAdController.h"
#include "kit/bridge/OVVideoAdCallback.h"
#include "model/DataSource.h"
#include "model/GameSound.h"
#include "model/GameUser.h"
#include "play/AlertLayer.h"
#include "tests/kit/interface/support/DialogStage.h"
#include "tests/play/support/PlaySceneDouble.h"
#include "tests/play/support/ScreenClassGolden.h"

namespace {

using interfacetest::DialogStage;
using orvantis::OVVideoAdCallback;
using playtest::PlaySceneDouble;

constexpr orvantis::OVVideoAdsPlatform kPlatform = orvantis::kOVVideoAdsPlatformAdmob;
// The background picture is 480 x 300 here: items stand 202 below its top.
constexpr float kPanelW = 480;
// Gives 98, because node positions count upwards from the panel's bottom edge.
constexpr float kItemsY = 300 - 202;

std::string click() {
    return GameSound::fileWithSoundEffect(SoundEffectButton);
}

// One stage, scripted host, analytics recorder and game record for each test. Taps and back
// presses enter through the stage, video reports through OVVideoAdCallback, and the alert's
// answers end up as words in the scene's log. host_ and analytics_ are declared ahead of the
// scoped installs that point at them, so they are destroyed after them.
class AlertLayerTest : public ::testing::Test {
  protected:
    explicit AlertLayerTest(engine::Size frame = interfacetest::kHomeFrame) : stage_(frame) {}

    void SetUp() override {
        // The ad controller is static state, so it is reset here and again in TearDown: a test
        // neither inherits a video in progress from its predecessor nor leaves one behind.
        orvantis::OVAdController::resetForTesting();
        playtest::addDialogFrames(stage_);
        host_.define("isVideoAdAvailable", "()Z", host::HostValue::ofBool(true));
        host_.define("showVideoAd", "()Z", host::HostValue::ofBool(true));
        host_.define("prepareVideoAds", "()V");
        game_ = GameData::create();
        scene_ = PlaySceneDouble::create(game_.get());
        stage_.host()->addChild(scene_);
        stage_.onBack([this] { scene_->keyBack(); });
    }
    void TearDown() override { orvantis::OVAdController::resetForTesting(); }

    GameUser* user() { return DataSource::sharedDataSource()->getGameUser(); }
    // Changes what the host answers from now on. An alert that is already open does not learn of
    // it until something makes it ask again, such as a videoAdsDidCache report.
    void setVideoReady(bool ready) {
        host_.answer("isVideoAdAvailable", "()Z", host::HostValue::ofBool(ready));
    }
    // Counts from the start of the test, so expectations on it are running totals.
    int prepares() const { return static_cast<int>(host_.callsOf("prepareVideoAds").size()); }

    // The alert as the scene opens it from the game's marks, stepped to rest.
    AlertLayer* openAlert(bool videoReady) {
        // Added at each opening and not once in SetUp, because a closing alert unloads its
        // background picture and the looped tests open several alerts in a row.
        playtest::addDialogPictures(stage_);
        setVideoReady(videoReady);
        AlertLayer* alert =
            scene_->showAlertLayer(videoReady && !game_->getPlayOnOfVideo(), true, !game_->getPlayOnOfVIP());
        if (alert) settle(alert);
        return alert;
    }
    void settle(AlertLayer* alert) {
        // The bound of 120 steps, two seconds at 60 frames a second, keeps an alert that never
        // comes to rest from hanging the test; the caller's expectations then fail instead.
        for (int i = 0; i < 120 && (alert->getIsShowing() || alert->getIsDismissing()); ++i)
            stage_.step();
    }
    // A null pointer, a hidden node and a node taken out of its parent all count as not shown.
    // Ancestors are not looked at.
    static bool shown(const engine::Node* node) { return node && node->isVisible() && node->getParent(); }

    DialogStage stage_;
    host::TestHost host_;
    host::ScopedHost scopedHost_{&host_};
    orvantis::OVRecordingAnalyticsSink analytics_;
    engine::ScopedInstall<&orvantis::OVAnalyticsSink::install> scopedSink_{&analytics_};
    engine::Ref<GameData> game_;
    PlaySceneDouble* scene_ = nullptr;
};

// The eight rows are all the combinations of the three flags. On the 480 wide panel three items
// stand at 160, 240 and 320, two at 240 - 140 = 100 and 240 + 140 = 380, and a single one at 240.
// A used video gives the same row as a missing one.
TEST_F(AlertLayerTest, OffersFollowTheVideoAndTheGamesContinuesWithTheirPlaces) {
    struct Case {
        bool videoReady, videoUsed, freeUsed;
        // x of each item, or -1 when it is not there; the video item as a button or greyed waiting.
        float videoX, freeX, goldX;
        bool videoWaits;
        std::vector<std::string> display; // analytics "PlayOn" at set-up and entry
    };
    const float c = kPanelW / 2;
    const Case cases[] = {
        {true, false, false, 160, c, kPanelW - 160, false, {"DisplayVideo", "Display_VIP", "Display"}},
        {false, false, false, -1, c - 140, c + 140, false, {"Display_VIP", "Display"}},
        {true, true, false, -1, c - 140, c + 140, false, {"Display_VIP", "Display"}},
        {false, true, false, -1, c - 140, c + 140, false, {"Display_VIP", "Display"}},
        {true, false, true, c - 140, -1, c + 140, false, {"DisplayVideo", "Display"}},
        {false, false, true, -1, -1, c, false, {"Display"}},
        {true, true, true, -1, -1, c, false, {"Display"}},
        {false, true, true, -1, -1, c, false, {"Display"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message()
                     << "ready " << k.videoReady << " used " << k.videoUsed << " free used " << k.freeUsed);
        // Emptied before the alert opens, so that the display events compared below are this row's
        // alone.
        analytics_.records.clear();
        game_->setPlayOnOfVideo(k.videoUsed);
        game_->setPlayOnOfVIP(k.freeUsed);
        AlertLayer* alert = openAlert(k.videoReady);
        ASSERT_NE(alert, nullptr);
        auto expectAt = [](const engine::Node* item, float x) {
            if (x < 0) {
                EXPECT_FALSE(shown(item));
                return;
            }
            // Leaves only the lambda when it fails, which keeps the position from being read
            // through a null item.
            ASSERT_TRUE(shown(item));
            EXPECT_EQ(item->getPosition(), engine::Vec2(x, kItemsY));
            EXPECT_EQ(item->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
        };
        expectAt(alert->getVideoButton(), k.videoX);
        expectAt(alert->getFreeButton(), k.freeX);
        expectAt(alert->getGoldButton(), k.goldX);
        // The idle wobbles: video and free every 30, gold every 20.
        if (alert->getVideoButton()) {
            EXPECT_EQ(alert->getVideoButton()->getIdleNumber(), 30);
        }
        if (alert->getFreeButton()) {
            EXPECT_EQ(alert->getFreeButton()->getIdleNumber(), 30);
        }
        EXPECT_EQ(alert->getGoldButton()->getIdleNumber(), 20);
        EXPECT_FALSE(shown(alert->getLoadingNode()));
        EXPECT_EQ(playtest::eventValues(analytics_, "PlayOn"), k.display);
        // Without animation the alert is gone within the call, with no frame stepped, so the next
        // row can open its own.
        alert->dismiss(false);
        ASSERT_EQ(scene_->alert(), nullptr);
    }
}

TEST_F(AlertLayerTest, WithoutAReadyVideoTheItemWaitsGreyedUntilOneIsCached) {
    // The scene offers the video only while one is ready; a video gone in between leaves the item
    // waiting, greyed with a turning mark, and videos are asked for.
    setVideoReady(false);
    // Called directly, because openAlert() would turn the video offer off while none is ready, and
    // this test needs the offer made with nothing behind it.
    AlertLayer* alert = scene_->showAlertLayer(true, true, true);
    ASSERT_NE(alert, nullptr);
    settle(alert);
    EXPECT_FALSE(shown(alert->getVideoButton()));
    engine::Node* waiting = alert->getLoadingNode();
    ASSERT_TRUE(shown(waiting));
    EXPECT_EQ(waiting->getPosition(), engine::Vec2(160, kItemsY));
    EXPECT_EQ(waiting->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(waiting->getLocalZOrder(), 3);
    EXPECT_EQ(waiting->getColor(), engine::Color3B(90, 90, 90));
    // Showing the greyed item has already asked the host for a video once.
    EXPECT_EQ(prepares(), 1);
    engine::Node* mark = waiting->getChildren().back();
    EXPECT_EQ(mark->getLocalZOrder(), 2);
    EXPECT_EQ(mark->getPosition(), engine::Vec2(36, 36)) << "centred on the greyed picture";
    const float turned = mark->getRotation();
    stage_.advance(1.25);
    // 1.25 s of a 2.5 s turn is half of 360 degrees. One frame turns the mark by 360 / 150 = 2.4
    // degrees, so the tolerance of 3 allows for a single frame.
    EXPECT_NEAR(mark->getRotation() - turned, 180, 3) << "one turn every 2.5 s";

    // A cache report alone is not believed: the alert asks the host again, still finds no video,
    // and sends another request. The greyed item is replaced on the way, which is why the pointer
    // has to be fetched again.
    OVVideoAdCallback::videoAdsDidCache(kPlatform);
    EXPECT_EQ(prepares(), 2) << "still none: asked again";
    waiting = alert->getLoadingNode(); // made afresh
    ASSERT_TRUE(shown(waiting));
    setVideoReady(true);
    OVVideoAdCallback::videoAdsDidCache(kPlatform);
    ASSERT_TRUE(shown(alert->getVideoButton()));
    EXPECT_EQ(alert->getVideoButton()->getPosition(), engine::Vec2(160, kItemsY));
    EXPECT_FALSE(waiting->isVisible());
}

// The rows stand on both sides of the price: 200 leaves 0, 199 is refused and stays 199, and 1000
// leaves 800.
TEST_F(AlertLayerTest, GoldContinueTakesTwoHundredAndRefusesWithOneLess) {
    struct Case {
        int gold;
        bool continues;
        int goldAfter;
        std::string report;
    };
    for (const Case& c : {Case{200, true, 0, "Press_Gold"}, Case{199, false, 199, "Press_Gold_NotEnough"},
                          Case{1000, true, 800, "Press_Gold"}}) {
        SCOPED_TRACE(c.gold);
        // addGoldNumber() adds to the balance, so the difference is passed to reach an exact
        // amount: after the refused row leaves 199, the last row adds 801 to make 1000.
        user()->addGoldNumber(c.gold - user()->getGoldNumber());
        // An accepted row sets this mark on the shared game, and the refused row must find it
        // clear.
        game_->setPlayOnOfGold(false);
        scene_->log.clear();
        AlertLayer* alert = openAlert(true);
        // Cleared after opening, so the alert's own display events do not mix with the report of
        // the press.
        analytics_.records.clear();
        stage_.clearSounds();
        stage_.tap(alert->getGoldButton());
        EXPECT_EQ(user()->getGoldNumber(), c.goldAfter);
        EXPECT_EQ(stage_.effectsPlayed(), std::vector<std::string>{click()});
        EXPECT_EQ(playtest::eventValues(analytics_, "PlayOn"), std::vector<std::string>{c.report});
        EXPECT_EQ(game_->getPlayOnOfGold(), c.continues);
        const orvantis::OVAnalyticsRecord spent{"goldExpendEvent", {"4", "-200"}};
        // The spending record must appear exactly once when gold is taken and not at all on a
        // refusal, which a mere search for it would not prove.
        EXPECT_EQ(std::count(analytics_.records.begin(), analytics_.records.end(), spent),
                  c.continues ? 1 : 0);
        if (c.continues) {
            EXPECT_EQ(scene_->log, std::vector<std::string>{"continue animated"});
            // Just over the length of the pop-out, which is still running after 0.25 s.
            stage_.advance(0.31);
            EXPECT_EQ(scene_->alert(), nullptr) << "the scene closed it with its pop-out";
        } else {
            EXPECT_EQ(scene_->log, std::vector<std::string>{});
            EXPECT_EQ(scene_->alert(), alert) << "refused: the alert stays and answers";
            EXPECT_FALSE(alert->getIsLock());
            alert->dismiss(false);
        }
    }
}

TEST_F(AlertLayerTest, NoItemAnswersDuringThePopInAndGoldIsTakenOncePerContinue) {
    // The balance of exactly 1000 expected below relies on a new user starting with no gold.
    user()->addGoldNumber(1000);
    setVideoReady(true);
    AlertLayer* alert = scene_->showAlertLayer(true, true, true);
    // Every frame of the 0.4 s pop-in, the gold (and every other item) is refused.
    int frames = 0;
    // Stepped by hand rather than through settle(), so that each frame of the pop-in gets its
    // taps.
    while (alert->getIsShowing()) {
        stage_.tap(alert->getGoldButton());
        stage_.tap(alert->getFreeButton());
        stage_.tap(alert->getVideoButton());
        stage_.tap(alert->getCloseButton());
        stage_.step();
        ++frames;
    }
    // 0.4 s at 60 frames a second. The count also proves that the loop really ran and the refusals
    // were tried.
    EXPECT_EQ(frames, 24);
    EXPECT_EQ(user()->getGoldNumber(), 1000);
    EXPECT_EQ(scene_->log, std::vector<std::string>{});
    EXPECT_EQ(host_.callsOf("showVideoAd").size(), 0u);

    // At rest: three taps within one frame continue once and take 200 once.
    stage_.tap(alert->getGoldButton());
    // No frame passes between the taps, so the alert is still there to be hit, and only the state
    // left by the first tap can turn the others away.
    stage_.tap(alert->getGoldButton());
    stage_.tap(alert->getGoldButton());
    EXPECT_EQ(user()->getGoldNumber(), 800);
    EXPECT_EQ(scene_->log, std::vector<std::string>{"continue animated"});
}

TEST_F(AlertLayerTest, FreeContinueMarksTheGameAndCloseDeclines) {
    AlertLayer* alert = openAlert(true);
    stage_.clearSounds();
    stage_.tap(alert->getFreeButton());
    EXPECT_TRUE(game_->getPlayOnOfVIP());
    EXPECT_EQ(scene_->log, std::vector<std::string>{"continue animated"});
    EXPECT_EQ(stage_.effectsPlayed(), std::vector<std::string>{click()});
    EXPECT_EQ(playtest::eventValues(analytics_, "PlayOn").back(), "Press_VIP");
    // The first alert has to finish its pop-out before the scene can open another.
    stage_.advance(0.31);
    ASSERT_EQ(scene_->alert(), nullptr);

    // The next alert of the game has no free item; closing it declines.
    scene_->log.clear();
    // The free mark set by the first alert lives on the game, not on the alert, so this second one
    // is opened without the item.
    alert = openAlert(true);
    EXPECT_EQ(alert->getFreeButton(), nullptr);
    stage_.clearSounds();
    stage_.tap(alert->getCloseButton());
    EXPECT_EQ(scene_->log, std::vector<std::string>{"close"});
    EXPECT_EQ(stage_.effectsPlayed(), std::vector<std::string>{click()});
    EXPECT_TRUE(alert->getIsLock());
    // No frame has been stepped since the first tap, so the declined alert is still in the scene
    // and its pointer is good; being locked, it ignores this tap.
    stage_.tap(alert->getCloseButton());
    EXPECT_EQ(scene_->log.size(), 1u) << "one answer";
}

TEST_F(AlertLayerTest, PopInAndPopOutRunTheirTimes) {
    setVideoReady(true);
    AlertLayer* alert = scene_->showAlertLayer(true, true, true);
    EXPECT_TRUE(alert->getIsShowing());
    EXPECT_EQ(alert->getPanel()->getScale(), 0.01f);
    // Halfway through the 0.4 s pop-in the shadow should have half its final opacity, 178 / 2 =
    // 89. The tolerance of 2 covers rounding and the frame the check falls on.
    stage_.advance(0.2);
    EXPECT_NEAR(alert->getShadow()->getOpacity(), 89, 2);
    stage_.advance(0.2);
    EXPECT_FALSE(alert->getIsShowing());
    EXPECT_EQ(alert->getShadow()->getOpacity(), 178);
    EXPECT_EQ(alert->getPanel()->getScale(), 1);

    auto* frames = engine::SpriteFrameCache::getInstance();
    auto* textures = engine::TextureCache::getInstance();
    // Both records are emptied here, so that the list compared at the end holds only what closing
    // the alert does.
    frames->getRecord().clear();
    textures->getRecord().clear();
    // The scene lets go of the alert when the pop-out ends, and its shadow and delegate are still
    // read after that. This reference keeps it alive.
    engine::Ref<AlertLayer> keep(alert);
    alert->dismiss(true);
    EXPECT_TRUE(alert->getIsLock());
    // The fade-out does not start from the resting 178: the shadow drops to 153 as soon as the
    // dismissal begins.
    EXPECT_EQ(alert->getShadow()->getOpacity(), 153);
    // A repeated dismissal must change nothing: the times below still count from the first one,
    // and the picture is unloaded once.
    alert->dismiss(true);
    stage_.advance(0.25);
    EXPECT_EQ(alert->getShadow()->getOpacity(), 0);
    ASSERT_EQ(scene_->alert(), alert) << "the panel still shrinks";
    // 0.25 + 0.06 = 0.31 s after the dismissal. The shadow has finished before the panel has, and
    // the alert leaves the scene only with the panel.
    stage_.advance(0.06);
    EXPECT_EQ(scene_->alert(), nullptr);
    EXPECT_EQ(alert->getDelegate(), nullptr);
    EXPECT_EQ(textures->getRecord().lines(),
              (std::vector<std::string>{"unload GameLayer/AlertLayerBG.pvr.ccz"}));
}

// What can happen to an open alert: the player's taps and back key, the three video reports of the
// host, and Second, which lets one second of frames pass.
enum Step { TapVideo, TapGold, TapClose, Shown, Completed, Dismissed, Back, Second };

// Each row plays a sequence against a new alert, then checks the scene's log, the gold, the video
// mark and whether the alert is left usable. An early close puts the offer back, yet a completion
// arriving after it still continues the game, whereas a completion after a gold continue or a
// decline changes nothing. At no point may a row give two answers.
TEST_F(AlertLayerTest, VideoReportsInAnyOrderContinueAtMostOnceAndLeaveNothingStuck) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> answers; // what the scene heard
        bool open;                        // the alert is still up at the end
        bool locked;                      // ... and still waits for its video
    };
    const Case cases[] = {
        {"watched to the end", {TapVideo, Shown, Completed, Dismissed}, {"continue at once"}, false, false},
        {"completion twice", {TapVideo, Completed, Completed, Dismissed}, {"continue at once"}, false, false},
        {"closed early", {TapVideo, Dismissed, Second}, {}, true, false},
        {"closed early, then the report comes late",
         {TapVideo, Dismissed, Completed},
         {"continue at once"},
         false,
         false},
        {"closed early, then declined",
         {TapVideo, Dismissed, TapClose, Second, Completed},
         {"close"},
         false,
         false},
        {"closed twice",
         {TapVideo, Dismissed, Dismissed, TapVideo, Completed},
         {"continue at once"},
         false,
         false},
        {"taps and the back key while the video shows",
         {TapVideo, TapGold, TapClose, TapVideo, Back, Completed},
         {"continue at once"},
         false,
         false},
        {"no report yet: it waits, the back key too", {TapVideo, Second, Back, Second}, {}, true, true},
        {"the late close releases it", {TapVideo, Second, Back, Dismissed, Back}, {"close"}, false, false},
        {"a completion after the gold continue",
         {TapGold, Completed, Dismissed, Second},
         {"continue animated"},
         false,
         false},
        {"a completion after the decline", {TapClose, Completed, Second, Completed}, {"close"}, false, false},
        {"a stray start report", {Shown, TapGold}, {"continue animated"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row starts from 500, so a gold continue shows as 300 and any other outcome leaves
        // 500.
        user()->addGoldNumber(500 - user()->getGoldNumber());
        // Earlier rows may have used the video continue, and with the mark still set openAlert()
        // would leave out the button this row needs.
        game_->setPlayOnOfVideo(false);
        scene_->log.clear();
        AlertLayer* alert = openAlert(true);
        ASSERT_NE(alert, nullptr);
        // Positions are taken while the alert is at rest, because later steps tap where an item
        // was even when it has been hidden or the alert has gone.
        const engine::Vec2 video = DialogStage::centreOf(alert->getVideoButton());
        const engine::Vec2 gold = DialogStage::centreOf(alert->getGoldButton());
        const engine::Vec2 close = DialogStage::centreOf(alert->getCloseButton());
        for (Step s : c.steps) {
            switch (s) {
            case TapVideo:
                stage_.tap(video);
                break;
            case TapGold:
                stage_.tap(gold);
                break;
            case TapClose:
                stage_.tap(close);
                break;
            case Shown:
                OVVideoAdCallback::videoAdsDidShow(kPlatform);
                break;
            case Completed:
                OVVideoAdCallback::videoAdsCompleted(kPlatform);
                break;
            case Dismissed:
                OVVideoAdCallback::videoAdsDidDismiss(kPlatform);
                break;
            case Back:
                stage_.pressBack();
                break;
            case Second:
                stage_.advance(1.0);
                break;
            }
        }
        // Outlasts the pop-out, so an alert that is closing has left the scene before it is looked
        // up below.
        stage_.advance(0.5);
        EXPECT_EQ(scene_->log, c.answers);
        // rfind() from position 0 matches only at the start, so this is a prefix test that covers
        // both the animated and the immediate continue. The empty check comes first because
        // front() needs an element.
        const bool continued = !c.answers.empty() && c.answers.front().rfind("continue", 0) == 0;
        // Only the gold item answers with an animated continue in these rows, so that log alone
        // means 200 was taken.
        EXPECT_EQ(user()->getGoldNumber(),
                  c.answers == std::vector<std::string>{"continue animated"} ? 300 : 500);
        // Of the two continues, only the one earned by a video may use up the game's video offer.
        EXPECT_EQ(game_->getPlayOnOfVideo(), continued && c.answers.front() == "continue at once");
        // Asked from the scene again, since the pointer from the opening may refer to an alert
        // that no longer exists.
        AlertLayer* open = scene_->alert();
        ASSERT_EQ(open != nullptr, c.open);
        if (open) {
            EXPECT_FALSE(open->getIsShowing() || open->getIsDismissing());
            EXPECT_EQ(open->getIsLock(), c.locked);
            // The menu and the lock go together: an alert waiting for its video takes no taps, and
            // one released by an early close takes them again.
            EXPECT_EQ(open->getMenu()->isEnabled(), !c.locked);
            if (!c.locked) {
                // State 0 means that no video is in progress; it becomes 1 when one starts and 2
                // when it completes.
                EXPECT_EQ(open->getVideoState(), 0);
                EXPECT_TRUE(shown(open->getVideoButton())) << "the offer is back";
            }
            open->dismiss(false);
        }
        // Reports after the alert has gone reach nothing.
        OVVideoAdCallback::videoAdsCompleted(kPlatform);
        OVVideoAdCallback::videoAdsDidDismiss(kPlatform);
        EXPECT_EQ(scene_->log, c.answers);
    }
}

TEST_F(AlertLayerTest, AVideoThatDoesNotStartPutsTheOfferBack) {
    host_.answer("showVideoAd", "()Z", host::HostValue::ofBool(false));
    AlertLayer* alert = openAlert(true);
    // Withdrawn after opening, so the button exists to be tapped, but the alert finds no video
    // when it puts the offer back.
    setVideoReady(false);
    stage_.tap(alert->getVideoButton());
    EXPECT_EQ(alert->getVideoState(), 0);
    EXPECT_FALSE(alert->getIsLock());
    EXPECT_TRUE(shown(alert->getLoadingNode())) << "no video now: it waits greyed";
    // Opening with a ready video asked for nothing, so this single request comes from the failed
    // start.
    EXPECT_EQ(prepares(), 1);
    setVideoReady(true);
    OVVideoAdCallback::videoAdsDidCache(kPlatform);
    ASSERT_TRUE(shown(alert->getVideoButton()));
    EXPECT_FALSE(alert->getLoadingNode()->isVisible());
    // The press is reported only once the host has started the video, so the last event is still
    // the one from opening.
    EXPECT_EQ(playtest::eventValues(analytics_, "PlayOn").back(), "Display") << "no press was reported";
}

TEST_F(AlertLayerTest, StartedVideoLocksTheAlertAndReportsThePress) {
    AlertLayer* alert = openAlert(true);
    stage_.clearSounds();
    stage_.tap(alert->getVideoButton());
    EXPECT_EQ(alert->getVideoState(), 1);
    EXPECT_TRUE(alert->getIsLock());
    EXPECT_FALSE(alert->getMenu()->isEnabled());
    EXPECT_TRUE(shown(alert->getLoadingNode()));
    EXPECT_FALSE(alert->getVideoButton()->isVisible());
    EXPECT_EQ(stage_.effectsPlayed(), std::vector<std::string>{click()});
    EXPECT_EQ(playtest::eventValues(analytics_, "PlayOn").back(), "Press_Video");
    OVVideoAdCallback::videoAdsCompleted(kPlatform);
    EXPECT_EQ(playtest::eventValues(analytics_, "PlayOn").back(), "VideoCompleted");
    // No frame has been stepped since the completion: this continue skips the pop-out, unlike the
    // gold and free ones. The alert pointer must not be used from here on.
    EXPECT_EQ(scene_->alert(), nullptr) << "the scene removes it at once";
}

TEST_F(AlertLayerTest, ReportsDuringThePopInBelongToNoOfferHere) {
    user()->addGoldNumber(500);
    setVideoReady(true);
    AlertLayer* alert = scene_->showAlertLayer(true, true, true);
    // Five frames are about 0.08 s, well inside the 0.4 s pop-in.
    stage_.step(5);
    ASSERT_TRUE(alert->getIsShowing());
    OVVideoAdCallback::videoAdsCompleted(kPlatform);
    OVVideoAdCallback::videoAdsDidDismiss(kPlatform);
    // The pop-in must end normally after the early reports, leaving an unlocked alert whose gold
    // item still works.
    settle(alert);
    EXPECT_EQ(scene_->log, std::vector<std::string>{});
    EXPECT_FALSE(game_->getPlayOnOfVideo());
    EXPECT_EQ(scene_->alert(), alert) << "not continued behind a locked alert";
    EXPECT_FALSE(alert->getIsLock());
    stage_.tap(alert->getGoldButton());
    EXPECT_EQ(scene_->log, std::vector<std::string>{"continue animated"});
}

// A host that only listens: the alert itself must not answer a report twice.
class ListeningHost : public AlertLayerDelegate {
  public:
    void alertLayerCloseMenuItemAction() override { log.push_back("close"); }
    // Uses the same words as the scene's log but leaves the alert standing, so a second answer
    // cannot be hidden by the alert having been removed.
    void alertLayerContinueMenuItmeAction(bool animated) override {
        log.push_back(animated ? "continue animated" : "continue at once");
    }
    std::vector<std::string> log;
};

TEST_F(AlertLayerTest, ASecondCompletionIsIgnoredEvenWhileTheAlertStaysUp) {
    AlertLayer* alert = openAlert(true);
    ListeningHost listener;
    alert->setDelegate(&listener);
    stage_.tap(alert->getVideoButton());
    OVVideoAdCallback::videoAdsCompleted(kPlatform);
    OVVideoAdCallback::videoAdsCompleted(kPlatform);
    EXPECT_EQ(listener.log, std::vector<std::string>{"continue at once"});
    // A completed video keeps its own state and the lock stays on, which is what turns the second
    // report away.
    EXPECT_EQ(alert->getVideoState(), 2);
    EXPECT_TRUE(alert->getIsLock());
    // Closed before the listener goes out of scope, because the alert was given a pointer to this
    // local object.
    alert->dismiss(false);
}

TEST_F(AlertLayerTest, BackKeyDeclinesWithoutAClickOnceTheAlertIsUp) {
    setVideoReady(true);
    AlertLayer* alert = scene_->showAlertLayer(true, true, true);
    while (alert->getIsShowing()) {
        stage_.pressBack();
        stage_.step();
    }
    EXPECT_EQ(scene_->log, std::vector<std::string>{}) << "nothing during the pop-in";
    stage_.clearSounds();
    stage_.pressBack();
    // Pressed twice with no frame between, and still one answer. Unlike the close item, the key
    // plays no click.
    stage_.pressBack();
    EXPECT_EQ(scene_->log, std::vector<std::string>{"close"});
    EXPECT_EQ(stage_.effectsPlayed(), std::vector<std::string>{});
    // Every frame of the pop-out the key does nothing more.
    while (scene_->alert()) {
        stage_.pressBack();
        stage_.step();
    }
    EXPECT_EQ(scene_->log, std::vector<std::string>{"close"});
    // The presses during the pop-out were not passed on to the scene as a request to pause either.
    EXPECT_EQ(scene_->pause(), nullptr);
}

class AlertLayerGoldenTest : public ::testing::TestWithParam<playtest::GoldenCase> {};

// Builds its own stage, because the frame comes from the parameter, and therefore resets the ad
// controller itself at both ends. The host defines only the availability question: with a video
// ready and nothing tapped, the alert has no need to start or request one.
TEST_P(AlertLayerGoldenTest, ThreeItemsAtRest) {
    DialogStage stage(GetParam().frame);
    playtest::addDialogFrames(stage);
    orvantis::OVAdController::resetForTesting();
    host::TestHost host;
    host.define("isVideoAdAvailable", "()Z", host::HostValue::ofBool(true));
    host::ScopedHost scoped(&host);
    engine::Ref<GameData> game = GameData::create();
    PlaySceneDouble* scene = PlaySceneDouble::create(game.get());
    stage.host()->addChild(scene);
    AlertLayer* alert = scene->showAlertLayer(true, true, true);
    ASSERT_NE(alert, nullptr);
    // A fixed time past the 0.4 s pop-in, so the tree is dumped at the same frame in each run.
    stage.advance(0.5);
    ASSERT_FALSE(alert->getIsShowing());
    EXPECT_TRUE(interfacetest::matchesGolden(stage.dump(alert), GetParam().golden));
    orvantis::OVAdController::resetForTesting();
}

// Makes one test for each screen class, each case carrying its frame and the golden dump to
// compare with.
INSTANTIATE_TEST_SUITE_P(ScreenClasses, AlertLayerGoldenTest, playtest::screenClasses("play/data", "alert"),
                         playtest::screenClassName);

} // namespace
