// The end of a game in the play scene, played with real drops: the very first game goes straight to
// the end bonus and the game-over panel; a later game meets the continue alert first (declined by
// the back key, continued by gold, by a video, for free) and what it offers when the board fills
// again; the panel and the history entry come once; replay and home from the pause dialog and from
// the panel. Gold is never lost or paid twice: the profile's gold always equals the gold at the
// start plus what the analytics reported.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "home/dialogs/UserNameLayer.h"
#include "play/PauseLayer.h"
#include "tests/play/support/PanelSteps.h"

namespace {

using playtest::Jewel;
using playtest::PlayStage;
using playtest::shown;

// A board with one free cell, (4, 4), where a dropped 4 fills it without a merge; `largest` sets how
// many of the first row's jewels alternate between largest jewels and 5s.
GameData* lastCellGame(int largest = 0) {
    return playtest::scriptedGame(playtest::filledBoard(24, largest), {JewelsValue4});
}

TEST(GameLayerEnd, TheFirstGameGoesStraightToTheEndBonusAndThePanel) {
    PlayStage play;
    ASSERT_EQ(PlayStage::user()->getPlayGameCountForProp(), 0);
    GameLayer* layer = play.start(lastCellGame(5)); // three largest jewels
    GameData* game = layer->getGame();
    EXPECT_TRUE(game->getIsFirstPlay()) << "the player's first game is marked";
    ASSERT_TRUE(play.drop(4, 4));

    // Frame by frame: no continue alert; each largest jewel adds 7 after the 2.2 s caption; the panel
    // opens when the board reports the end of the bonus.
    double bonusStarts = -1, panelOpens = -1;
    std::vector<int> scores;
    const double dt = 1.0 / 60;
    for (int f = 1; f <= 6 * 60 && panelOpens < 0; ++f) {
        play.frame();
        EXPECT_EQ(play.alert(), nullptr);
        if (scores.empty() || scores.back() != game->getScore()) scores.push_back(game->getScore());
        if (bonusStarts < 0 && game->getIsGameOver()) bonusStarts = f * dt;
        if (play.panel()) panelOpens = f * dt;
    }
    EXPECT_EQ(scores, (std::vector<int>{0, 7, 14, 21}));
    ASSERT_GT(panelOpens, 0);
    EXPECT_NEAR(panelOpens - bonusStarts, 2.2 + 1.8, 0.05);
    EXPECT_EQ(PlayStage::user()->getPlayGameCountForProp(), 1);
    EXPECT_EQ(PlayStage::user()->getPlayGameCount(), 1);
    EXPECT_EQ(PlayStage::user()->getHighScore(), 21);
    ASSERT_EQ(PlayStage::user()->getHistoryRecordArray()->count(), 1u);
    EXPECT_EQ(PlayStage::user()->getHistoryRecordArray()->objectAtIndex(0), game);
    EXPECT_EQ(play.goldExpends(), std::vector<std::string>{"6 " + std::to_string(game->getRewardGoldNum())});

    // A new record: the name entry comes once the level badge has filled; the back key closes it,
    // and once the chain is over it leaves for home.
    GameoverLayer* panel = play.panel();
    ASSERT_TRUE(play.waitUntil([&] { return panel->isExistingUserNameLayer(); }));
    play.run(1);
    play.pressBack();
    ASSERT_TRUE(play.waitUntil([&] { return !panel->isExistingUserNameLayer(); }));
    play.run(0.5);
    EXPECT_FALSE(panel->getDidCheckUILayer());
    play.pressBack();
    EXPECT_TRUE(play.waitUntil([&] { return play.atHome(); }, 2));
    EXPECT_TRUE(play.goldLedgerHolds());
}

enum class Answer { BackKey, Gold, Video, Free };

TEST(GameLayerEnd, ALaterGameMeetsTheContinueAlertFirst) {
    struct Case {
        const char* name;
        Answer answer;
        bool continues;
    };
    const Case cases[] = {
        {"declined by the back key", Answer::BackKey, false},
        {"continued by gold", Answer::Gold, true},
        {"continued by a video", Answer::Video, true},
        {"continued for free", Answer::Free, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayStage play;
        PlayStage::finishedGames(3);
        PlayStage::user()->addGoldNumber(500);
        GameLayer* layer = play.start(lastCellGame());
        GameData* game = layer->getGame();
        ASSERT_TRUE(play.drop(4, 4));
        ASSERT_TRUE(play.waitUntil([&] { return play.alert() && !play.alert()->getIsShowing(); }, 3));
        AlertLayer* alert = play.alert();
        EXPECT_TRUE(shown(alert->getVideoButton()));
        EXPECT_TRUE(shown(alert->getGoldButton()));
        EXPECT_TRUE(shown(alert->getFreeButton()));
        EXPECT_TRUE(layer->getBoard()->getIsLock());
        switch (c.answer) {
        case Answer::BackKey:
            play.pressBack();
            break;
        case Answer::Gold:
            play.tap(alert->getGoldButton());
            break;
        case Answer::Video:
            play.tap(alert->getVideoButton());
            play.run(1);
            play.watchVideo();
            break;
        case Answer::Free:
            play.tap(alert->getFreeButton());
            break;
        }
        if (!c.continues) {
            // No largest jewel: the panel opens 0.3 s after the decline.
            play.run(0.25);
            EXPECT_EQ(play.panel(), nullptr);
            play.run(0.1);
            EXPECT_NE(play.panel(), nullptr);
            EXPECT_EQ(PlayStage::user()->getPlayGameCountForProp(), 4);
            EXPECT_TRUE(play.goldLedgerHolds());
            continue;
        }
        ASSERT_TRUE(play.waitForBoard(3));
        EXPECT_EQ(play.alert(), nullptr);
        EXPECT_FALSE(game->getIsGameOver());
        EXPECT_LT(game->getJewels()->count(), 25u) << "a square blown away";
        EXPECT_EQ(PlayStage::user()->getGoldNumber(), c.answer == Answer::Gold ? 300 : 500);
        EXPECT_EQ(game->getPlayOnOfGold(), c.answer == Answer::Gold);
        EXPECT_EQ(game->getPlayOnOfVideo(), c.answer == Answer::Video);
        EXPECT_EQ(game->getPlayOnOfVIP(), c.answer == Answer::Free);
        EXPECT_EQ(layer->getTopBar()->getGoldLabel()->getString(),
                  std::to_string(PlayStage::user()->getGoldNumber()));

        // Filled again: the video and the free continue come once per game, gold every time.
        ASSERT_TRUE(play.playUntilFull());
        ASSERT_TRUE(play.waitUntil([&] { return play.alert() && !play.alert()->getIsShowing(); }, 3));
        alert = play.alert();
        EXPECT_EQ(alert->getVideoButton() != nullptr, c.answer != Answer::Video);
        EXPECT_EQ(alert->getFreeButton() != nullptr, c.answer != Answer::Free);
        EXPECT_TRUE(shown(alert->getGoldButton()));
        play.pressBack();
        EXPECT_TRUE(play.waitUntil([&] { return play.panel() != nullptr; }, 8));
        EXPECT_TRUE(play.goldLedgerHolds());
    }
}

// Another screen's video that reports while the alert is up gives no continue; the alert's own does.
TEST(GameLayerEnd, TheAlertContinuesOnlyForItsOwnVideo) {
    PlayStage play;
    PlayStage::finishedGames(3);
    GameLayer* layer = play.start(lastCellGame());
    GameData* game = layer->getGame();
    ASSERT_TRUE(play.drop(4, 4));
    ASSERT_TRUE(play.waitUntil([&] { return play.alert() && !play.alert()->getIsShowing(); }, 3));
    AlertLayer* alert = play.alert();
    // Its own video started and closed early; then a video of another screen completes.
    play.tap(alert->getVideoButton());
    play.videoShown();
    play.videoDismissed();
    play.run(0.5);
    orvantis::OVAdController::showVideoAd();
    play.watchVideo();
    play.run(1);
    EXPECT_EQ(play.alert(), alert) << "no continue nobody watched for";
    EXPECT_FALSE(game->getPlayOnOfVideo());
    EXPECT_TRUE(game->getIsGameOver());
    // Its own video now.
    ASSERT_TRUE(shown(alert->getVideoButton()));
    play.tap(alert->getVideoButton());
    play.run(0.5);
    play.watchVideo();
    ASSERT_TRUE(play.waitForBoard(3));
    EXPECT_EQ(play.alert(), nullptr);
    EXPECT_TRUE(game->getPlayOnOfVideo());
    EXPECT_FALSE(game->getIsGameOver());
    EXPECT_TRUE(play.goldLedgerHolds());
}

TEST(GameLayerEnd, ThePanelAndTheHistoryEntryComeOnce) {
    PlayStage play;
    PlayStage::finishedGames(1);
    GameLayer* layer = play.start(lastCellGame());
    layer->getGame()->setScore(40);
    layer->showGameoverLayer();
    layer->showGameoverLayer();
    EXPECT_EQ(PlayStage::user()->getHistoryRecordArray()->count(), 1u);
    EXPECT_EQ(PlayStage::user()->getPlayGameCountForProp(), 2);
    EXPECT_EQ(PlayStage::user()->getPlayGameCount(), 2);
    int panels = 0;
    for (engine::Node* child : layer->getChildren())
        panels += engine::objectCast<GameoverLayer>(child) != nullptr;
    EXPECT_EQ(panels, 1);
    EXPECT_EQ(play.panel()->getLocalZOrder(), GameLayer::kGameoverZ);
}

TEST(GameLayerEnd, ReplayFromThePauseDialogStoresTheAbandonedGame) {
    for (bool rated : {false, true}) {
        SCOPED_TRACE(rated ? "rated" : "not rated");
        PlayStage play;
        PlayStage::finishedGames(2);
        PlayStage::user()->setDidRateUs(rated);
        GameLayer* layer = play.start(playtest::scriptedGame({{0, 0, JewelsValue3}}, {JewelsValue1}));
        GameData* abandoned = layer->getGame();
        abandoned->setScore(55);
        play.tap(layer->getTopBar()->getPauseButton());
        auto* pause = play.child<PauseLayer>(GameLayer::kPauseTag);
        ASSERT_NE(pause, nullptr);
        play.run(0.5);
        play.tap(pause->getReplayButton());
        EXPECT_TRUE(layer->getBoard()->getIsLock());
        play.run(1);
        GameLayer* next = play.layer();
        ASSERT_NE(next, nullptr);
        EXPECT_NE(next, layer);
        EXPECT_NE(next->getGame(), abandoned);
        EXPECT_EQ(PlayStage::user()->getCurrentGame(), next->getGame());
        ASSERT_EQ(PlayStage::user()->getHistoryRecordArray()->count(), 1u);
        EXPECT_EQ(PlayStage::user()->getHistoryRecordArray()->objectAtIndex(0), abandoned);
        EXPECT_EQ(PlayStage::user()->getPlayGameCount(), rated ? 2 : 3);
        EXPECT_EQ(PlayStage::user()->getPlayGameCountForProp(), 2) << "an abandoned game does not count";
    }
}

TEST(GameLayerEnd, HomeFromThePauseDialogKeepsTheGameRunning) {
    PlayStage play;
    PlayStage::finishedGames(2);
    GameLayer* layer = play.start(playtest::scriptedGame({{0, 0, JewelsValue3}}, {JewelsValue1}));
    GameData* game = layer->getGame();
    play.pressBack();
    auto* pause = play.child<PauseLayer>(GameLayer::kPauseTag);
    ASSERT_NE(pause, nullptr);
    play.run(0.5);
    play.tap(pause->getHomeButton());
    play.run(0.6);
    EXPECT_TRUE(play.atHome());
    EXPECT_EQ(PlayStage::user()->getCurrentGame(), game);
    EXPECT_EQ(PlayStage::user()->getHistoryRecordArray()->count(), 0u);
}

TEST(GameLayerEnd, ThePanelsButtonsWaitForItsChainThenReplayOrGoHome) {
    for (bool replay : {true, false}) {
        SCOPED_TRACE(replay ? "replay" : "home");
        PlayStage play;
        PlayStage::finishedGames(3);
        PlayStage::user()->setHighScore(1000);
        GameLayer* layer = play.start(lastCellGame());
        engine::Ref<GameLayer> keepLayer(layer);
        // Enough placements for a level fill of about two seconds: the chain outlasts the lock.
        layer->getGame()->setPlacedCount(45);
        ASSERT_TRUE(play.drop(4, 4));
        ASSERT_TRUE(play.waitUntil([&] { return play.alert() && !play.alert()->getIsShowing(); }, 3));
        play.pressBack();
        ASSERT_TRUE(play.waitUntil([&] { return play.panel() != nullptr; }, 2));
        GameoverLayer* panel = play.panel();
        engine::Ref<GameoverLayer> keepPanel(panel);
        engine::Ref<orvantis::OVMenuItemSprite> button(replay ? panel->getReplayButton()
                                                              : panel->getBackButton());
        ASSERT_TRUE(play.waitUntil([&] { return !panel->getIsLock(); }, 5));
        ASSERT_TRUE(panel->getDidCheckUILayer());
        play.tap(button.get());
        play.run(1);
        EXPECT_EQ(play.layer(), layer) << "the chain is not over yet";
        ASSERT_TRUE(play.waitUntil([&] { return !panel->getDidCheckUILayer(); }, 10));
        play.run(0.5);
        play.tap(button.get());
        play.run(1);
        if (replay) {
            ASSERT_NE(play.layer(), nullptr);
            EXPECT_NE(play.layer(), layer);
        } else {
            EXPECT_TRUE(play.atHome());
        }
        EXPECT_TRUE(play.goldLedgerHolds());
    }
}

} // namespace
