// The game-over panel in the play scene: its dialog chain (the level-up bonus box, then the name
// entry for a new record, then the end, after which its buttons answer), its video offer (the reward
// a second time, or the lucky spin box) fed the host's reports in every order, a video overlapping
// the level fill (the chain goes on once the video is over), and the back key through its dialogs.
// The gold ledger holds in every scenario.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/IMEDispatcher.h"
#include "guides/GuideLayer.h"
#include "home/dialogs/UserNameLayer.h"
#include "model/DataSource.h"
#include "model/HRData.h"
#include "rewards/LuckSpinBoxLayer.h"
#include "rewards/MysteryBoxLayer.h"
#include "tests/play/support/PanelSteps.h"

namespace {

using playtest::bonusBox;
using playtest::claimBonusBox;
using playtest::closeNameEntry;
using playtest::nameEntry;
using playtest::PlayStage;
using playtest::pressable;
using playtest::shown;
using playtest::spinBox;

struct PanelGame {
    int score = 50;
    int placed = 2;       // placements of the game (counted twice toward the level)
    int highScore = 1000; // the player's best before the game
    float fraction = 0;   // of level 1 already filled
    GameoverVideoItem offer = GameoverVideoItemDoubleRewards;
};

// The play scene of a finished game with its panel opening (the panel's offer drawn as asked).
GameoverLayer* openPanel(PlayStage& play, const PanelGame& g) {
    PlayStage::finishedGames(3);
    PlayStage::user()->setHighScore(g.highScore);
    PlayStage::user()->setLevelPercentages(g.fraction);
    GameLayer* layer = play.start(playtest::scriptedGame(playtest::filledBoard(25), {}));
    if (!layer) return nullptr;
    GameData* game = layer->getGame();
    game->setScore(g.score);
    game->setPlacedCount(g.placed);
    layer->updateHighScore();
    orvantis::OVRandomHelper::setScriptedValues({static_cast<int>(g.offer)});
    layer->showGameoverLayer();
    return play.panel();
}

// Frames until `done` holds (at most 30 s); `lastFill` is the frame of the level badge's last step.
int framesUntil(PlayStage& play, GameoverLayer* panel, const std::function<bool()>& done, int& lastFill) {
    float last = panel->getLevelNode()->getBar()->getPercentage();
    int f = 0;
    for (; f < 60 * 30 && !done(); ++f) {
        play.frame();
        const float p = panel->getLevelNode()->getBar()->getPercentage();
        if (p != last) {
            last = p;
            lastFill = f;
        }
    }
    return f;
}

// Steps until the level badge has stood still for two seconds after its last step, with the level it
// shows being the player's (at most 30 s); whether it did.
bool fillEnds(PlayStage& play, GameoverLayer* panel) {
    int lastFill = -1;
    int f = 0;
    framesUntil(
        play, panel,
        [&] {
            ++f;
            return lastFill >= 0 && f - lastFill > 120 &&
                   panel->getLevelNode()->getCurrentLevel() == PlayStage::user()->getCurrentLevel();
        },
        lastFill);
    return lastFill >= 0 && f - lastFill > 120;
}

TEST(GameoverLayerChain,
     WithoutLevelUpOrRecordTheChainEndsEightTenthsAfterTheFillAndOnlyThenTheButtonsAnswer) {
    PlayStage play;
    // 45 placements count 90 of level 1's 100: a fill of almost two seconds.
    GameoverLayer* panel = openPanel(play, {.score = 50, .placed = 45});
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getLocalZOrder(), GameLayer::kGameoverZ);
    // Pressed while the chain works (the menu is unlocked once the reward has been counted): nothing.
    bool pressed = false;
    int lastFill = -1;
    const int chainEnd = framesUntil(
        play, panel,
        [&] {
            if (!pressed && !panel->getIsLock()) {
                pressed = true;
                EXPECT_TRUE(panel->getDidCheckUILayer());
                play.tap(panel->getRateButton());
                play.tap(panel->getReplayButton());
                play.tap(panel->getBackButton());
            }
            return !panel->getDidCheckUILayer();
        },
        lastFill);
    ASSERT_TRUE(pressed);
    EXPECT_EQ(play.layer()->getChildByTag(GameLayer::kRateTag), nullptr);
    EXPECT_EQ(play.panel(), panel);
    EXPECT_FALSE(play.atHome());
    EXPECT_FALSE(panel->getIsDismissing());
    EXPECT_NEAR(chainEnd - lastFill, 48, 2) << "0.8 s after the badge stopped";
    play.tap(panel->getRateButton());
    play.run(0.6);
    EXPECT_NE(play.layer()->getChildByTag(GameLayer::kRateTag), nullptr)
        << "the rating dialog over the panel";
    EXPECT_TRUE(play.goldLedgerHolds());
}

TEST(GameoverLayerChain, ANewRecordWithTwoLevelUpsShowsTheBonusBoxThenTheNameEntry) {
    PlayStage play;
    // 160 placements count 320: level 1 (100) and level 2 (220) exactly.
    GameoverLayer* panel = openPanel(play, {.score = 50, .placed = 160, .highScore = 10});
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getLevelUpCount(), 2);
    EXPECT_EQ(PlayStage::user()->getCurrentLevel(), 3);
    ASSERT_TRUE(play.waitUntil([&] { return bonusBox(panel) != nullptr; }, 15));
    MysteryBoxLayer* box = bonusBox(panel);
    EXPECT_EQ(box->getLevelUpCountInRound(), 2);
    EXPECT_EQ(box->getLocalZOrder(), GameoverLayer::kMysteryBoxZ);
    EXPECT_EQ(box->getTargetGoldPos(), panel->boxTargetGoldPos());
    EXPECT_EQ(nameEntry(panel), nullptr) << "one dialog at a time";
    ASSERT_TRUE(claimBonusBox(play, panel));
    ASSERT_TRUE(play.waitUntil([&] { return nameEntry(panel) != nullptr; }, 2));
    EXPECT_EQ(nameEntry(panel)->getLocalZOrder(), GameoverLayer::kUserNameZ);
    EXPECT_TRUE(panel->getDidCheckUILayer());
    ASSERT_TRUE(closeNameEntry(play, panel));
    play.run(0.1);
    EXPECT_FALSE(panel->getDidCheckUILayer());
    EXPECT_FALSE(panel->getIsLock());
    const std::vector<std::string> gold = play.goldExpends();
    ASSERT_EQ(gold.size(), 2u);
    EXPECT_EQ(gold[1].rfind("10 ", 0), 0u) << "the box paid the level-ups";
    EXPECT_EQ(panel->getRewards()->getGoldLabel()->getString(),
              std::to_string(PlayStage::user()->getGoldNumber()));
    EXPECT_TRUE(play.goldLedgerHolds());
}

TEST(GameoverLayerChain, ANewRecordWithoutLevelUpOpensTheNameEntryEightTenthsAfterTheFill) {
    PlayStage play;
    GameoverLayer* panel = openPanel(play, {.score = 50, .placed = 45, .highScore = 10});
    ASSERT_NE(panel, nullptr);
    int lastFill = -1;
    const int opened = framesUntil(
        play, panel, [&] { return panel->isExistingUserNameLayer(); }, lastFill);
    EXPECT_NEAR(opened - lastFill, 48, 2);
    ASSERT_TRUE(closeNameEntry(play, panel));
    play.run(0.1);
    EXPECT_FALSE(panel->getDidCheckUILayer());
}

TEST(GameoverLayerVideo, TheDoubleRewardIsPaidOnceAndShownAsTwiceTheReward) {
    PlayStage play;
    GameoverLayer* panel = openPanel(play, {});
    const int reward = panel->getRewardGold();
    ASSERT_TRUE(play.waitUntil([&] { return !panel->getDidCheckUILayer(); }, 10));
    ASSERT_TRUE(pressable(panel->getDoubleButton()));
    play.tap(panel->getDoubleButton());
    EXPECT_EQ(panel->getVideoState(), 1);
    EXPECT_TRUE(shown(panel->getUnableNode()));
    EXPECT_TRUE(panel->getIsLock());
    play.videoShown();
    play.videoCompleted();
    play.videoCompleted();
    play.videoDismissed();
    play.videoCompleted();
    play.run(3);
    EXPECT_EQ(play.goldExpends(),
              (std::vector<std::string>{"6 " + std::to_string(reward), "5 " + std::to_string(reward)}));
    EXPECT_EQ(panel->getRewardLabel()->getDiaplayScore(), 2 * reward);
    EXPECT_TRUE(panel->getDidGainVideoRewards());
    EXPECT_TRUE(shown(panel->getUnableNode()));
    EXPECT_FALSE(shown(panel->getDoubleButton()));
    EXPECT_EQ(panel->getVideoState(), 0);
    play.videoCached();
    EXPECT_TRUE(shown(panel->getUnableNode())) << "a used offer stays greyed";
    EXPECT_FALSE(shown(panel->getDoubleButton()));
    EXPECT_FALSE(panel->getIsLock());
    EXPECT_EQ(play.layer()->getTopBar()->getGoldLabel()->getString(),
              std::to_string(PlayStage::user()->getGoldNumber()));
    const std::vector<std::string> events = play.events("GameOverLayer");
    // The offer is put up while the panel is built, before it enters.
    EXPECT_EQ(events, (std::vector<std::string>{"{GameOverLayer: Display_Double}", "{GameOverLayer: Display}",
                                                "{GameOverLayer: Press_Double}",
                                                "{GameOverLayer: VideoCompleted_Double}"}));
    EXPECT_TRUE(play.goldLedgerHolds());
}

TEST(GameoverLayerVideo, TheLuckySpinOpensItsBoxOnceAndTheChainWaitsForItToClose) {
    PlayStage play;
    // 100 placements count 200: level 1 and most of level 2 to fill, then the bonus box.
    GameoverLayer* panel = openPanel(play, {.score = 50, .placed = 100, .offer = GameoverVideoItemLuckySpin});
    ASSERT_EQ(panel->getLevelUpCount(), 1);
    ASSERT_TRUE(play.waitUntil([&] { return !panel->getIsLock(); }, 5));
    ASSERT_TRUE(pressable(panel->getSpinButton()));
    play.tap(panel->getSpinButton());
    play.watchVideo();
    EXPECT_TRUE(panel->getDidPressVideoSpin());
    play.run(0.45);
    EXPECT_EQ(spinBox(panel), nullptr);
    play.run(0.1);
    LuckSpinBoxLayer* box = spinBox(panel);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getLocalZOrder(), GameoverLayer::kLuckSpinBoxZ);
    EXPECT_EQ(box->getTargetGoldPos(), panel->boxTargetGoldPos());
    // A repeated completion once the spin was pressed changes nothing.
    play.videoCompleted();
    play.run(1);
    int boxes = 0;
    for (engine::Node* child : panel->getChildren())
        boxes += engine::objectCast<LuckSpinBoxLayer>(child) != nullptr;
    EXPECT_EQ(boxes, 1);
    // The free run; the fill ends meanwhile and the chain waits; the back key closes the box once it
    // has stopped, and the chain goes on.
    ASSERT_TRUE(play.waitUntil([&] { return box->getSpinStatus() == 0 && box->getSpinCount() == 1; }, 15));
    play.run(3);
    EXPECT_EQ(bonusBox(panel), nullptr);
    EXPECT_TRUE(panel->getDidCheckUILayer());
    play.pressBack();
    ASSERT_TRUE(play.waitUntil([&] { return spinBox(panel) == nullptr; }, 3));
    ASSERT_TRUE(play.waitUntil([&] { return bonusBox(panel) != nullptr; }, 2));
    ASSERT_TRUE(claimBonusBox(play, panel));
    ASSERT_TRUE(play.waitUntil([&] { return !panel->getDidCheckUILayer(); }, 3));
    EXPECT_TRUE(shown(panel->getUnableNode()));
    play.videoCompleted();
    play.run(1);
    EXPECT_EQ(spinBox(panel), nullptr);
    // A video cached afterwards does not bring the used offer back.
    play.videoCached();
    EXPECT_TRUE(shown(panel->getUnableNode()));
    EXPECT_FALSE(shown(panel->getSpinButton()));
    EXPECT_TRUE(play.goldLedgerHolds());
}

// A video started while the level badge fills held the chain for good; now the chain goes on when the
// video is over, whichever way it ends.
TEST(GameoverLayerVideo, AVideoOverlappingTheLevelFillHoldsTheChainOnlyUntilItIsOver) {
    enum class End { Completed, ClosedEarly, SpinCompleted };
    for (End end : {End::Completed, End::ClosedEarly, End::SpinCompleted}) {
        SCOPED_TRACE(static_cast<int>(end));
        PlayStage play;
        // 400 placements: several levels to fill, the bonus box after them.
        PanelGame g{.score = 30, .placed = 400, .highScore = 10};
        if (end == End::SpinCompleted) g.offer = GameoverVideoItemLuckySpin;
        GameoverLayer* panel = openPanel(play, g);
        ASSERT_GE(panel->getLevelUpCount(), 2);
        ASSERT_TRUE(play.waitUntil([&] { return !panel->getIsLock(); }, 5));
        orvantis::OVMenuItemSprite* offer =
            end == End::SpinCompleted ? panel->getSpinButton() : panel->getDoubleButton();
        ASSERT_TRUE(pressable(offer));
        play.tap(offer);
        play.videoShown();
        // The fill ends while the video is on screen: nothing opens.
        ASSERT_TRUE(fillEnds(play, panel));
        play.run(1);
        EXPECT_EQ(bonusBox(panel), nullptr);
        EXPECT_TRUE(panel->getDidCheckUILayer());
        if (end == End::ClosedEarly) {
            play.videoDismissed();
        } else {
            play.videoCompleted();
            play.videoDismissed();
        }
        if (end == End::SpinCompleted) {
            ASSERT_TRUE(play.waitUntil([&] { return spinBox(panel) != nullptr; }, 2));
            EXPECT_EQ(bonusBox(panel), nullptr) << "the spin box first";
            ASSERT_TRUE(play.waitUntil(
                [&] { return spinBox(panel)->getSpinStatus() == 0 && spinBox(panel)->getSpinCount() == 1; },
                15));
            play.run(2);
            play.pressBack();
        }
        ASSERT_TRUE(play.waitUntil([&] { return bonusBox(panel) != nullptr; }, 5)) << "the chain went on";
        ASSERT_TRUE(claimBonusBox(play, panel));
        ASSERT_TRUE(play.waitUntil([&] { return panel->isExistingUserNameLayer(); }, 2));
        ASSERT_TRUE(closeNameEntry(play, panel));
        ASSERT_TRUE(play.waitUntil([&] { return !panel->getDidCheckUILayer(); }, 2));
        EXPECT_EQ(panel->getDidGainVideoRewards(), end == End::Completed);
        play.pressBack();
        EXPECT_TRUE(play.waitUntil([&] { return play.atHome(); }, 2));
        EXPECT_TRUE(play.goldLedgerHolds());
    }
}

TEST(GameoverLayerVideo, WithoutAVideoTheOfferWaitsGreyedUntilOneIsCached) {
    for (bool ready : {false, true}) {
        SCOPED_TRACE(ready ? "a video that does not start" : "no video ready");
        PlayStage play;
        play.setVideoReady(ready);
        play.setVideoStarts(false);
        GameoverLayer* panel = openPanel(play, {});
        ASSERT_TRUE(play.waitUntil([&] { return !panel->getDidCheckUILayer(); }, 10));
        if (ready) {
            ASSERT_TRUE(pressable(panel->getDoubleButton()));
            play.tap(panel->getDoubleButton());
            EXPECT_EQ(panel->getVideoState(), 0);
        } else {
            EXPECT_GE(play.host().callsOf("prepareVideoAds").size(), 1u) << "videos asked for";
        }
        EXPECT_TRUE(shown(panel->getLoadingNode()));
        EXPECT_FALSE(shown(panel->getDoubleButton()));
        play.setVideoReady(true);
        play.setVideoStarts(true);
        play.videoCached();
        EXPECT_TRUE(pressable(panel->getDoubleButton()));
        EXPECT_FALSE(shown(panel->getLoadingNode()));
    }
}

TEST(GameoverLayerVideo, AnotherScreensVideoPaysNothingHere) {
    PlayStage play;
    GameoverLayer* panel = openPanel(play, {});
    ASSERT_TRUE(play.waitUntil([&] { return !panel->getDidCheckUILayer(); }, 10));
    play.watchVideo();
    play.run(2);
    EXPECT_FALSE(panel->getDidGainVideoRewards());
    EXPECT_EQ(play.goldExpends().size(), 1u);
    // Its own video closed early, and another screen's completion after that: still nothing.
    play.tap(panel->getDoubleButton());
    play.videoDismissed();
    EXPECT_TRUE(pressable(panel->getDoubleButton())) << "the offer is back";
    orvantis::OVAdController::showVideoAd();
    play.videoCompleted();
    play.run(2);
    EXPECT_FALSE(panel->getDidGainVideoRewards());
    EXPECT_TRUE(play.goldLedgerHolds());
}

TEST(GameoverLayerBackKey, TheNameEntrysIconChooserClosesFirst) {
    PlayStage play;
    GameoverLayer* panel = openPanel(play, {.score = 50, .placed = 2, .highScore = 10});
    ASSERT_TRUE(play.waitUntil([&] { return panel->isExistingUserNameLayer(); }, 10));
    UserNameLayer* entry = nameEntry(panel);
    ASSERT_TRUE(play.waitUntil([&] { return !entry->getIsShowing(); }, 2));
    play.tap(entry->getIconButton());
    play.run(0.6);
    ASSERT_TRUE(entry->isExistingChooseIconLayer());
    play.pressBack();
    play.run(0.6);
    EXPECT_FALSE(entry->isExistingChooseIconLayer());
    EXPECT_TRUE(panel->isExistingUserNameLayer());
    play.pressBack();
    play.run(0.6);
    EXPECT_FALSE(panel->isExistingUserNameLayer());
    EXPECT_FALSE(play.atHome());
}

// ---- the panel at rest, its rewards, the name into the records, the roads out ----

struct GoldenCase {
    engine::Size frame;
    const char* golden;
    const char* name;
};

class GameoverLayerGolden : public ::testing::TestWithParam<GoldenCase> {};

// The panel once its chain is over, with the double-reward offer; then the spin offer and the offer
// once used. Pins every position, size, z-order, number and picture the player sees.
TEST_P(GameoverLayerGolden, ThePanelAtRest) {
    std::string text;
    {
        PlayStage play(GetParam().frame);
        PlayStage::user()->addGoldNumber(345);
        GameoverLayer* panel =
            openPanel(play, {.score = 1234, .placed = 30, .highScore = 5678, .fraction = 0.25f});
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(play.waitUntil([&] { return !panel->getDidCheckUILayer(); }, 15));
        play.run(2);
        text += "-- double-reward offer, the chain over\n" + play.stage().dump(panel);
        play.screenshot(std::string("gameover_double_") + GetParam().name);
        play.tap(panel->getDoubleButton());
        play.watchVideo();
        play.run(3);
        text += "-- the offer used\n" + play.stage().dump(panel->getUnableNode());
        play.screenshot(std::string("gameover_used_") + GetParam().name);
    }
    {
        PlayStage play(GetParam().frame);
        GameoverLayer* panel =
            openPanel(play, {.score = 7, .placed = 2, .offer = GameoverVideoItemLuckySpin});
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(play.waitUntil([&] { return !panel->getDidCheckUILayer(); }, 15));
        text += "-- lucky-spin offer\n" + play.stage().dump(panel->getSpinButton());
        play.screenshot(std::string("gameover_spin_") + GetParam().name);
    }
    EXPECT_TRUE(interfacetest::matchesGolden(text, std::string("play/data/") + GetParam().golden));
}

INSTANTIATE_TEST_SUITE_P(
    ScreenClasses, GameoverLayerGolden,
    ::testing::Values(GoldenCase{interfacetest::kHomeFrame, "gameover_540x960.txt", "Home"},
                      GoldenCase{interfacetest::kTabletFrame, "gameover_768x1024.txt", "Tablet"}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) { return info.param.name; });

TEST(GameoverLayerRewards, TheRewardIsPaidWhenThePanelIsBuiltAndCountedOnIt) {
    PlayStage play;
    GameoverLayer* panel = openPanel(play, {.score = 900, .placed = 10});
    ASSERT_NE(panel, nullptr);
    const int reward = panel->getGame()->getRewardGoldNum();
    EXPECT_GT(reward, 0);
    EXPECT_EQ(panel->getRewardGold(), reward);
    EXPECT_EQ(play.goldExpends(), std::vector<std::string>{"6 " + std::to_string(reward)})
        << "paid before it shows";
    EXPECT_EQ(panel->getRewardLabel()->getDiaplayScore(), 0) << "counts from 0";
    ASSERT_TRUE(play.waitUntil([&] { return panel->getScoreRewardsActionDone(); }, 10));
    EXPECT_EQ(panel->getScoreLabel()->getDiaplayScore(), 900);
    EXPECT_EQ(panel->getRewardLabel()->getDiaplayScore(), reward);
    EXPECT_EQ(panel->getRewards()->getGoldLabel()->getString(),
              std::to_string(PlayStage::user()->getGoldNumber()));
    EXPECT_TRUE(play.goldLedgerHolds());
}

TEST(GameoverLayerRecords, TheNameTypedForANewRecordGoesIntoTheRecords) {
    PlayStage play;
    GameoverLayer* panel = openPanel(play, {.score = 640, .placed = 2, .highScore = 100});
    ASSERT_NE(panel, nullptr);
    GameData* game = panel->getGame();
    EXPECT_EQ(PlayStage::user()->getHighScore(), 640);
    ASSERT_TRUE(play.waitUntil([&] { return panel->isExistingUserNameLayer(); }, 10));
    UserNameLayer* entry = nameEntry(panel);
    ASSERT_TRUE(play.waitUntil([&] { return !entry->getIsShowing(); }, 2));
    play.tap(entry->getEditBox());
    ASSERT_TRUE(engine::IMEDispatcher::getInstance()->insertText("Ann"));
    play.tap(entry->getSaveButton());
    ASSERT_TRUE(play.waitUntil([&] { return !panel->getDidCheckUILayer(); }, 3));
    EXPECT_FALSE(panel->isExistingUserNameLayer());

    engine::EngineArray* history = PlayStage::user()->getHistoryRecordArray();
    ASSERT_EQ(history->count(), 1u);
    ASSERT_EQ(history->objectAtIndex(0), game);
    EXPECT_EQ(game->getHRDatas()->getUserName()->getString(), "Ann");
    // Kept through the user data file.
    DataSource::saveDataSource();
    DataSource::purgeSharedDataSource();
    history = PlayStage::user()->getHistoryRecordArray();
    ASSERT_EQ(history->count(), 1u);
    auto* stored = engine::objectCast<GameData>(history->objectAtIndex(0));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->getScore(), 640);
    EXPECT_EQ(stored->getHRDatas()->getUserName()->getString(), "Ann");
}

TEST(GameoverLayerButtons, RateOpensTheStoreOnceRatedWithFiveStarsElseTheRatingDialog) {
    for (bool highest : {false, true}) {
        SCOPED_TRACE(highest ? "rated with five stars" : "not rated yet");
        PlayStage play;
        GameoverLayer* panel = openPanel(play, {});
        PlayStage::user()->setDidRateHighestStar(highest);
        ASSERT_TRUE(play.waitUntil([&] { return !panel->getDidCheckUILayer(); }, 10));
        play.tap(panel->getRateButton());
        play.run(0.6);
        engine::Node* rate = play.layer()->getChildByTag(GameLayer::kRateTag);
        EXPECT_EQ(rate != nullptr, !highest);
        if (rate) {
            EXPECT_EQ(rate->getLocalZOrder(), GameLayer::kRateZ);
        }
        EXPECT_EQ(play.host().callsOf("openRateUrl").size(), highest ? 1u : 0u);
        EXPECT_EQ(play.panel(), panel) << "the panel stays";
    }
}

TEST(GameoverLayerButtons, TheLevelBadgeOpensTheLevelHelpOverThePanel) {
    PlayStage play;
    GameoverLayer* panel = openPanel(play, {});
    ASSERT_TRUE(play.waitUntil([&] { return !panel->getDidCheckUILayer(); }, 10));
    play.clearAnalytics();
    play.tap(panel->getLevelNode()->getHelpButton());
    play.run(0.6);
    auto* help = play.child<GuideLayer>(GameLayer::kLevelHelpTag);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->getLocalZOrder(), GameLayer::kLevelHelpZ);
    EXPECT_GT(help->getLocalZOrder(), panel->getLocalZOrder());
    EXPECT_EQ(play.events("LevelLayer"), std::vector<std::string>{"{FromGameOver: Display}"});
    // The back key closes the help first, then leaves the panel for home.
    play.pressBack();
    play.run(0.6);
    EXPECT_EQ(play.layer()->getChildByTag(GameLayer::kLevelHelpTag), nullptr);
    EXPECT_FALSE(play.atHome());
    play.pressBack();
    EXPECT_TRUE(play.waitUntil([&] { return play.atHome(); }, 2));
}

// The scene's back key leaves the panel alone while its chain works, and leaves for home after it.
TEST(GameoverLayerBackKey, TheBackKeyWaitsForTheChainThenLeavesForHome) {
    PlayStage play;
    GameoverLayer* panel = openPanel(play, {.placed = 45});
    ASSERT_TRUE(play.waitUntil([&] { return !panel->getIsLock(); }, 5));
    ASSERT_TRUE(panel->getDidCheckUILayer());
    play.pressBack();
    play.run(0.6);
    EXPECT_FALSE(panel->getIsDismissing());
    EXPECT_FALSE(play.atHome());
    ASSERT_TRUE(play.waitUntil([&] { return !panel->getDidCheckUILayer(); }, 10));
    play.pressBack();
    EXPECT_TRUE(panel->getIsDismissing());
    EXPECT_TRUE(play.waitUntil([&] { return play.atHome(); }, 2));
    EXPECT_TRUE(play.goldLedgerHolds());
}

} // namespace
