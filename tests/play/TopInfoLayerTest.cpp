// The top bar with a stand-in for the play scene as its host: the pause button and its lock, the
// high score, gold and score labels and their refreshes, and where the score sits in the window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/DataSource.h"
#include "model/GameUser.h"
#include "play/TopInfoLayer.h"
#include "tests/play/support/BarStage.h"

namespace {

using engine::Vec2;
using interfacetest::DialogStage;
using Calls = std::vector<std::string>;

// A real top bar is placed in the window's corner and its host is replaced by one that writes each
// call to a log. Pause taps are checked through that log; the labels are checked by changing the
// profile or the game and then calling the bar's update methods, since the labels do not follow
// the data by themselves. Positions are the art's numbers divided by the content scale of 1.6, so
// the bar's 116 becomes 72.5.
constexpr float kBarHeight = 116 / 1.6f;

class TopInfoLayerTest : public ::testing::Test {
  protected:
    TopInfoLayerTest() { bartest::addBarPictures(stage_); }
    GameUser* user() { return DataSource::sharedDataSource()->getGameUser(); }
    // A bar whose lower-left corner is the window's.
    TopInfoLayer* makeBar(GameData* game) {
        // The bar is placed by its middle, so half its size puts its corner at the origin.
        // Positions inside the bar then equal window positions, which the layout test relies on.
        TopInfoLayer* bar = TopInfoLayer::create(game);
        bar->setDelegate(&host_);
        bar->setPosition(bar->getContentSize().width / 2, bar->getContentSize().height / 2);
        stage_.host()->addChild(bar, 3);
        return bar;
    }

    DialogStage stage_;
    bartest::HostLog log_;
    // Built from log_, which therefore has to be declared before it.
    bartest::TopHost host_{log_};
};

TEST_F(TopInfoLayerTest, PauseClicksAndGoesToTheHostUnlessLocked) {
    TopInfoLayer* bar = makeBar(GameData::create());
    stage_.clearSounds();
    stage_.tap(bar->getPauseButton());
    EXPECT_EQ(log_.calls, (Calls{"pause"}));
    EXPECT_EQ(stage_.effectsPlayed(), (std::vector<std::string>{"Sound/button.wav"}));
    bar->topInforLayerIsLock();
    stage_.tap(bar->getPauseButton());
    // Half a second is given to a locked tap that might be delivered late; the count of calls must
    // stay at one.
    stage_.step(30);
    EXPECT_EQ(log_.calls.size(), 1u);
    bar->topInforLayerIsUnlock();
    // Two presses in one frame both reach the host, which opens one pause dialog.
    stage_.tap(bar->getPauseButton());
    stage_.tap(bar->getPauseButton());
    // One call from before the lock and two from after it: the tap made while locked is dropped,
    // not kept for the unlock.
    EXPECT_EQ(log_.calls, (Calls{"pause", "pause", "pause"}));
    bar->setDelegate(nullptr);
    stage_.tap(bar->getPauseButton());
    EXPECT_EQ(log_.calls.size(), 3u);
}

TEST_F(TopInfoLayerTest, LabelsShowTheProfileAndTheGame) {
    user()->setHighScore(5678);
    user()->addGoldNumber(1234);
    GameData* game = GameData::create();
    game->setScore(420);
    TopInfoLayer* bar = makeBar(game);
    EXPECT_EQ(bar->getHighScoreLabel()->getString(), "5678");
    EXPECT_EQ(bar->getGoldLabel()->getString(), "1234");
    EXPECT_EQ(bar->getScoreLabel()->getString(), "420");

    user()->setHighScore(9000);
    user()->addGoldNumber(-1234);
    bar->updateHighScoreLabel();
    bar->updateGoldLabel();
    EXPECT_EQ(bar->getHighScoreLabel()->getString(), "9000");
    EXPECT_EQ(bar->getGoldLabel()->getString(), "0");

    game->setScore(520);
    bar->updateScoreLabel(true);
    // An animated update leaves the old number standing until the next frame.
    EXPECT_EQ(bar->getScoreLabel()->getString(), "420");
    stage_.step();
    // The 100 points left run at 0.6 x 2 x 100 = 120 a second, which is 2 points in one frame: 420
    // becomes 422. The whole jump takes 257 frames, about 4.3 s, so the 4.5 s below are enough.
    EXPECT_EQ(bar->getScoreLabel()->getString(), "422");
    stage_.advance(4.5);
    EXPECT_EQ(bar->getScoreLabel()->getString(), "520");
    game->setScore(700);
    bar->updateScoreLabel(false);
    EXPECT_EQ(bar->getScoreLabel()->getString(), "700");
    game->setScore(750);
    bar->updateScoreNum();
    EXPECT_EQ(bar->getScoreLabel()->getString(), "750");
    // updateScoreNum changes the text alone: it reads 750 while the label's own count still stands
    // at 700.
    EXPECT_EQ(bar->getScoreLabel()->getDiaplayScore(), 700);
}

TEST_F(TopInfoLayerTest, TheScoreHangsLeftOfThePauseButton) {
    GameData* game = GameData::create();
    game->setScore(1000);
    TopInfoLayer* bar = makeBar(game);
    const float width = stage_.winSize().width;
    EXPECT_EQ(bar->getContentSize(), engine::Size(width, kBarHeight));
    ScoreLabel* score = bar->getScoreLabel();
    EXPECT_EQ(score->getParent(), bar->getContentNode());
    // Anchored at its right edge, the number grows to the left as digits are added and keeps its
    // distance of 70 / 1.6 = 43.75 from the middle of the pause button.
    EXPECT_EQ(score->getAnchorPoint(), Vec2(1, 0.5f));
    EXPECT_EQ(score->getPosition(), Vec2(width - 130 / 1.6f, kBarHeight / 2));
    EXPECT_EQ(score->getCharacterOffset(), Vec2(2 / 1.6f, 0));
    EXPECT_EQ(bar->getPauseButton()->getPosition(), Vec2(width - 60 / 1.6f, kBarHeight / 2));
    // Half the label's width left of its position, in the window.
    const Vec2 at = bar->getScorePosition();
    EXPECT_NEAR(at.x, width - 130 / 1.6f - score->getContentSize().width / 2, 1e-3);
    EXPECT_NEAR(at.y, kBarHeight / 2, 1e-3);
}

TEST_F(TopInfoLayerTest, SetUpLoadsItsSheets) {
    // The pictures added by the fixture may already be on record; clearing leaves the loads made
    // for this bar.
    engine::SpriteFrameCache::getInstance()->getRecord().clear();
    makeBar(GameData::create());
    const std::vector<std::string> lines = engine::SpriteFrameCache::getInstance()->getRecord().lines();
    std::string loaded;
    for (const std::string& line : lines)
        loaded += line + "\n";
    // Searched as text, so the order of the loads and any other sheets do not matter, and a
    // failure prints the whole list.
    EXPECT_NE(loaded.find("GameLayer/TopInforLayer.plist"), std::string::npos) << loaded;
    EXPECT_NE(loaded.find("GameLayer/goldNumer.plist"), std::string::npos) << loaded;
}

} // namespace
