// The play scene as a screen: what it builds and where, as golden scene-tree dumps at rest on the two
// screen classes (the gradients, the stars drifting, the top bar slid in, the board and its waiting
// piece, the props bar); its entry (the bars locked until the board has been shown, the observers
// registered once however often it enters); and screenshots mid-game.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/NotificationCenter.h"
#include "host/HostValue.h"
#include "tests/play/support/PlayStage.h"

namespace {

using playtest::PlayStage;

struct GoldenCase {
    engine::Size frame;
    const char* golden;
    const char* name;
};

class GameLayerGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GameLayerGolden, TheSceneAtRest) {
    PlayStage play(GetParam().frame);
    PlayStage::finishedGames(2);
    PlayStage::user()->addGoldNumber(1234);
    PlayStage::user()->setHighScore(5678);
    GameData* game = playtest::scriptedGame(playtest::filledBoard(12, 1), {JewelsValue1, JewelsValue2});
    game->setScore(420);
    GameLayer* layer = play.start(game, 2.0);
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->getBoard()->getIsLock());
    EXPECT_TRUE(interfacetest::matchesGolden(play.stage().dump(layer),
                                             std::string("play/data/") + GetParam().golden));
    play.screenshot(std::string("play_at_rest_") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    ScreenClasses, GameLayerGolden,
    ::testing::Values(GoldenCase{interfacetest::kHomeFrame, "play_scene_540x960.txt", "Home"},
                      GoldenCase{interfacetest::kTabletFrame, "play_scene_768x1024.txt", "Tablet"}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) { return info.param.name; });

// The bars refuse presses while the board is being shown (0.02 s per jewel) and answer after it.
TEST(GameLayerScene, TheBarsWaitForTheBoardToBeShown) {
    PlayStage play;
    PlayStage::finishedGames(2);
    GameLayer* layer = play.start(playtest::scriptedGame(playtest::filledBoard(20), {JewelsValue1}), 0);
    play.run(0.3);
    EXPECT_TRUE(layer->getPropsBar()->getIsLock());
    play.tap(layer->getTopBar()->getPauseButton());
    play.run(0.2);
    EXPECT_EQ(layer->getChildByTag(GameLayer::kPauseTag), nullptr);
    play.run(0.3); // 20 jewels: 0.4 s
    EXPECT_FALSE(layer->getPropsBar()->getIsLock());
    EXPECT_FALSE(layer->getBoard()->getIsLock());
    play.tap(layer->getTopBar()->getPauseButton());
    EXPECT_NE(layer->getChildByTag(GameLayer::kPauseTag), nullptr);
}

// Off the stage the scene hears nothing; entering again registers each observer once (one gold
// refresh per notification).
TEST(GameLayerScene, EnteringAgainRegistersEachObserverOnce) {
    PlayStage play;
    PlayStage::finishedGames(2);
    GameLayer* layer = play.start(playtest::scriptedGame(playtest::filledBoard(3), {JewelsValue1}));
    auto* center = engine::NotificationCenter::getInstance();
    const std::size_t onStage = center->observerCount();
    engine::Ref<GameLayer> keep(layer);
    engine::Node* parent = layer->getParent();
    layer->removeFromParent();
    for (const char* name :
         {GameLayer::kGoldNumChangedNotification, GameLayer::kStartCheckGiftBoxNotification})
        EXPECT_FALSE(center->hasObserver(layer, name)) << name;
    PlayStage::user()->addGoldNumber(50);
    engine::NotificationCenter::getInstance()->postNotification(GameLayer::kGoldNumChangedNotification);
    EXPECT_EQ(layer->getTopBar()->getGoldLabel()->getString(), "0") << "off the stage: not heard";
    parent->addChild(layer);
    play.run(0.1);
    parent->removeChild(layer, false);
    parent->addChild(layer);
    play.run(0.1);
    EXPECT_EQ(center->observerCount(), onStage);
    for (const char* name :
         {GameLayer::kGoldNumChangedNotification, GameLayer::kStartCheckGiftBoxNotification,
          GameLayer::kStopCheckGiftBoxNotification, GameLayer::kPropVideoCompletedNotification,
          GameLayer::kPropGuideCompletedNotification})
        EXPECT_TRUE(center->hasObserver(layer, name)) << name;
    center->postNotification(GameLayer::kGoldNumChangedNotification);
    EXPECT_EQ(layer->getTopBar()->getGoldLabel()->getString(), "50");
}

// The rating invitation when the board has been shown: only for a player who has not rated, whose
// played games are a whole multiple of the rating standard (4 at first, never 0 games), and when the
// host lets the game invite by itself.
TEST(GameLayerScene, TheRatingInvitationComesEveryStandardGames) {
    struct Case {
        const char* name;
        int games;
        bool rated;
        bool hostAllows;
        bool invited;
    };
    const Case cases[] = {
        {"four games", 4, false, true, true},  {"eight games", 8, false, true, true},
        {"five games", 5, false, true, false}, {"no game yet", 0, false, true, false},
        {"rated", 4, true, true, false},       {"the host says no", 4, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayStage play;
        play.host().define("isInitiativeInviteRateUs", "()Z", host::HostValue::ofBool(c.hostAllows));
        PlayStage::finishedGames(c.games == 0 ? 1 : c.games);
        PlayStage::user()->setPlayGameCount(c.games);
        PlayStage::user()->setDidRateUs(c.rated);
        ASSERT_EQ(PlayStage::user()->getRateUsStandard(), 4);
        GameLayer* layer = play.start(playtest::scriptedGame(playtest::filledBoard(5), {JewelsValue1}), 0);
        play.run(0.05);
        EXPECT_EQ(layer->getChildByTag(GameLayer::kRateTag), nullptr)
            << "not before the board has been shown";
        play.run(0.5);
        engine::Node* rate = layer->getChildByTag(GameLayer::kRateTag);
        EXPECT_EQ(rate != nullptr, c.invited);
        if (rate) {
            EXPECT_EQ(rate->getLocalZOrder(), GameLayer::kRateZ);
        }
    }
}

// The gradient of the game's operation combo count (nine gradients, in turn) after the cross-fade.
TEST(GameLayerScene, TheGameStartsOnTheGradientOfItsComboCount) {
    for (int count : {0, 4, 8, 9, 13}) {
        SCOPED_TRACE(count);
        PlayStage play;
        PlayStage::finishedGames(2);
        GameData* game = playtest::scriptedGame(playtest::filledBoard(3), {JewelsValue1});
        game->setOperationComboCount(count);
        GameLayer* layer = play.start(game, 3);
        EXPECT_EQ(layer->getBackgroundStack()->getCurrentLayerIndex(), static_cast<unsigned>(count % 9));
    }
}

TEST(GameLayerScene, ScreenshotMidGame) {
    PlayStage play;
    PlayStage::finishedGames(2);
    GameLayer* layer =
        play.start(playtest::scriptedGame(playtest::filledBoard(12), {JewelsValue1, JewelsValue2}));
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(play.drop(0, 3));
    play.run(0.3);
    play.screenshot("play_mid_game");
}

} // namespace
