// The game-over panel's money and levels: the reward credited while the panel is built, the
// placements counted twice, the level arithmetic level by level in single precision, the double
// reward credited once at the video's completion (and kept when the panel goes before its show),
// the gold counter's and the coins' places per screen class, the coin flight's timings, and the
// counter at rest as golden dumps on two screen classes.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/base/ScopedInstall.h"
#include "engine/nodes/Sprite.h"
#include "kit/bridge/OVAnalyticsSink.h"
#include "model/DataSource.h"
#include "model/GameData.h"
#include "model/GameSound.h"
#include "model/GameUser.h"
#include "play/GameoverRewards.h"
#include "tests/kit/interface/support/DialogStage.h"
#include "tests/play/support/PlaySceneDouble.h"
#include "tests/play/support/ScreenClassGolden.h"

namespace {

using engine::Size;
using engine::Vec2;
using interfacetest::DialogStage;

// The panel container of the game-over layer.
constexpr Size kPanel{500, 907};

// Registers the sprite frames by name on the given stage, so the panel code under test can build
// its coin, digits and level badge. A stage starts with none of these names from here, which is
// why the golden test calls this again for its own stage.
void addRewardFrames(DialogStage& stage) {
    stage.addFrame("CommonResources/goldBig.png", 40, 40);
    for (char c : std::string("0123456789"))
        stage.addFrame(std::string("MainMenuNum/gold") + c + ".png", 16, 22);
    // The extra A is a glyph like the digits: the popup's string is "A20", so its prefix needs a
    // frame beside those of 2 and 0.
    for (char c : std::string("A0123456789"))
        stage.addFrame(std::string("GameLayer/number/scoreSM") + c + ".png", 24, 30);
    for (const char* name : {"levelBg", "box", "main_LevelProgress"})
        stage.addFrame(std::string("LevelProgress/") + name + ".png", 190, 170);
}

// Holds one stage, one game and one panel, while the GameoverRewards is made on first use. That
// lets a test put the player and the game in the state it wants before the object exists. Members
// are destroyed in reverse order, so the rewards and the game go before the stage they were shown
// on.
class GameoverRewardsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        addRewardFrames(stage_);
        panel_ = engine::Node::create();
        panel_->setContentSize(kPanel);
        panel_->setAnchorPoint({0.5f, 0.5f});
        panel_->setPosition(240, 426);
        // The host's child list keeps the panel alive from here on; panel_ is a plain pointer and
        // must not be used once the panel has been removed and released.
        stage_.host()->addChild(panel_);
        game_ = GameData::create();
    }
    GameUser* user() { return DataSource::sharedDataSource()->getGameUser(); }
    // Creates the object on the first call and returns the same one afterwards. Setting rewards_
    // to nullptr makes the next call build a fresh one on the same panel and game, which the
    // table-driven tests use between cases.
    GameoverRewards* rewards() {
        if (!rewards_) rewards_ = GameoverRewards::create(panel_, game_.get());
        return rewards_.get();
    }
    // Counts the recorded gold events with one reason code, compared as text in the first
    // argument. The name is compared first, so args.at(0) is not reached for other operations,
    // whose argument list could be empty; the resulting bool adds 0 or 1.
    int goldEvents(int reason) const {
        int n = 0;
        for (const auto& r : analytics_.records)
            n += r.operation == "goldExpendEvent" && r.args.at(0) == std::to_string(reason);
        return n;
    }

    DialogStage stage_;
    orvantis::OVRecordingAnalyticsSink analytics_;
    // Declared after analytics_, so it is destroyed first and the sink is uninstalled while the
    // recorder still exists. Swapping the two members would leave a dead sink installed for a
    // moment.
    engine::ScopedInstall<&orvantis::OVAnalyticsSink::install> scopedSink_{&analytics_};
    engine::Node* panel_ = nullptr;
    engine::Ref<GameData> game_;
    engine::Ref<GameoverRewards> rewards_;
};

// The reward starts at 20 for a score of 0 and stops at 150: 3224 still gives 149, 3225 is the
// first listed score to give 150, and 3300 gives no more.
TEST_F(GameoverRewardsTest, RewardIsCreditedWhileThePanelIsBuilt) {
    struct Case {
        int score;
        int reward;
    };
    for (const Case& c :
         {Case{0, 20}, Case{1, 21}, Case{1000, 61}, Case{3224, 149}, Case{3225, 150}, Case{3300, 150}}) {
        SCOPED_TRACE(c.score);
        analytics_.records.clear();
        rewards_ = nullptr;
        game_->setScore(c.score);
        // The player's gold carries over from case to case, so the check is on the difference and
        // not on the total.
        const int before = user()->getGoldNumber();
        EXPECT_EQ(rewards()->creditGameReward(), c.reward);
        EXPECT_EQ(user()->getGoldNumber(), before + c.reward);
        // Comparing the whole record list also proves that one credit sends exactly one event,
        // with reason 6 and the amount.
        EXPECT_EQ(analytics_.records, (std::vector<orvantis::OVAnalyticsRecord>{
                                          {"goldExpendEvent", {"6", std::to_string(c.reward)}}}));
    }
}

TEST_F(GameoverRewardsTest, EveryPlacementCountsTwiceAndTheHomeBadgeGetsTheSameCount) {
    struct Case {
        int placed;
        int doubled;
    };
    // The edges are a negative count, which becomes 0, and one whose double does not fit an int:
    // 1073741828 x 2 is 2147483656, above INT_MAX, so the result stays at INT_MAX instead of
    // wrapping round.
    for (const Case& c : {Case{0, 0}, Case{50, 100}, Case{-7, 0}, Case{INT_MAX / 2 + 5, INT_MAX}}) {
        SCOPED_TRACE(c.placed);
        analytics_.records.clear();
        // Starting from 30 shows that the doubled count is added to the badge's own count and does
        // not replace it: 50 placements give 30 + 100 = 130. The expected sum is formed in long
        // long so that the INT_MAX case cannot overflow in the test itself.
        user()->setMainLevelPlacedCount(30);
        game_->setPlacedCount(c.placed);
        game_->setComboNum(c.placed > 0 ? 4 : 0);
        rewards()->countPlacementsTwice();
        EXPECT_EQ(game_->getPlacedCount(), c.doubled);
        EXPECT_EQ(user()->getMainLevelPlacedCount(),
                  static_cast<int>(std::min<long long>(30LL + c.doubled, INT_MAX)));
        ASSERT_EQ(analytics_.records.size(), 1u);
        EXPECT_EQ(
            analytics_.records[0].args,
            (std::vector<std::string>{"UserGameData", c.placed > 0 ? "{ComboCount: 4}" : "{ComboCount: 0}"}));
    }
}

// Placements are doubled, added to the part of the level already filled, and spent level by level.
// For "level 2 with a surplus", 0.25 of 220 is 55, plus 400 is 455; less 220 leaves 235 of the 240
// that level 3 needs. The reward is 80 for completing level 1 and 20 more for each level after it,
// so levels 1 and 2 together pay 180.
TEST_F(GameoverRewardsTest, LevelArithmeticTurnsTheGamesPlacementsIntoLevels) {
    struct Case {
        const char* name;
        int level;
        float fraction;
        int placed; // the game's own placements, before they count twice
        int levelUps;
        int rewards;
        int endLevel;
        float endFraction;
    };
    const Case cases[] = {
        {"level 1 completed exactly", 1, 0, 50, 1, 80, 2, 0},
        {"no level-up", 1, 0.5f, 20, 0, 0, 1, 0.9f},
        {"level 2 with a surplus", 2, 0.25f, 200, 1, 100, 3, 235.0f / 240},
        {"two levels", 1, 0, 165, 2, 80 + 100, 3, 10.0f / 240},
        {"no placement", 4, 0.3f, 0, 0, 0, 4, 0.3f},
        // trunc(0.29 x 100) is 29 in single precision (28 in double): one placement left over.
        {"single precision", 1, 0.29f, 36, 1, 80, 2, 1.0f / 220},
        {"a high level", 12, 0.5f, 500, 0, 0, 12, 0.5f + 1000.0f / 3120},
        // Levels 1 to 10 need 100, 220, 240, 280, 360, 540, 735, 1440, 1800 and 2200; level 11 2640.
        {"ten levels", 1, 0, 5000, 10, 80 + 100 + 120 + 140 + 160 + 180 + 200 + 220 + 240 + 260, 11,
         2085.0f / 2640},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataSource::purgeSharedDataSource(); // a new player at level 1
        // Fetched anew in each round, after the purge, because a pointer from the round before
        // would refer to the purged data source's user.
        GameUser* u = user();
        // This adds to the level instead of setting it, hence the minus one: from level 1, adding
        // 11 gives level 12.
        u->addCurrentLevel(static_cast<unsigned>(c.level - 1));
        u->setLevelPercentages(c.fraction);
        rewards_ = nullptr;
        game_->setPlacedCount(c.placed);
        // Doubling has to come before the level calculation, which uses up the game's count and
        // leaves it at 0. With 50 placements, level 1 is completed only because 100 are counted.
        rewards()->countPlacementsTwice();
        rewards()->calculateLevelUpCount();
        EXPECT_EQ(rewards()->getLevelUpCount(), c.levelUps);
        EXPECT_EQ(rewards()->getLevelUpRewards(), c.rewards);
        EXPECT_EQ(u->getCurrentLevel(), c.endLevel);
        EXPECT_FLOAT_EQ(u->getLevelPercentage(), c.endFraction);
        EXPECT_EQ(game_->getPlacedCount(), 0) << "nothing left over in the game";
        EXPECT_EQ(u->getHighLevel(), 0) << "the badge raises the highest level, not the panel";
    }
}

TEST_F(GameoverRewardsTest, LevelBadgeStartsFromThePlayersStateBeforeTheGame) {
    GameUser* u = user();
    u->addCurrentLevel(2);
    u->setLevelPercentages(0.25f);
    game_->setPlacedCount(200);
    rewards()->countPlacementsTwice();
    // The badge is made before the calculation so that it can animate from the old state. The
    // calculation then moves the player on: 0.25 of 240 is 60, plus 400 is 460, which completes
    // level 3 and leaves 220 towards level 4. The node must still report level 3, 0.25 and 400.
    LevelProgressNode* node = rewards()->createLevelNode(1);
    rewards()->calculateLevelUpCount();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getCurrentLevel(), 3);
    EXPECT_FLOAT_EQ(node->getLevelPercentage(), 0.25f);
    EXPECT_EQ(node->getPlacedCount(), 400);
    EXPECT_EQ(node->getTouchPriority(), 1);
    EXPECT_FALSE(node->getIsOnMainMenu());
    EXPECT_EQ(node->getSpeed(), 50);
}

// Payment and show are separate steps: videoRewardsAction credits the gold and clears the flag,
// while showVideoRewardsAction brings the animation later. The cleared flag is what makes a second
// call pay 0. The two payments are told apart in the analytics by reason 6 for the game's reward
// and 5 for the video's.
TEST_F(GameoverRewardsTest, DoubleRewardIsPaidOnceAtTheCompletionAndKeptWhenThePanelGoes) {
    game_->setScore(1000); // a reward of 61
    const int before = user()->getGoldNumber();
    rewards()->creditGameReward();
    EXPECT_EQ(rewards()->videoRewardsAction(), 0) << "no video watched: nothing";
    game_->setDoubleRewards(true);
    EXPECT_EQ(rewards()->videoRewardsAction(), 61);
    EXPECT_FALSE(game_->getDoubleRewards());
    EXPECT_EQ(rewards()->videoRewardsAction(), 0) << "once";
    EXPECT_EQ(user()->getGoldNumber(), before + 2 * 61) << "the reward twice in all";
    EXPECT_EQ(goldEvents(6), 1);
    EXPECT_EQ(goldEvents(5), 1);

    // The panel goes before the show that would have followed 0.7 s later: nothing is lost.
    rewards()->showVideoRewardsAction({});
    // Removed while the show is still pending, then given two seconds, well past the 0.7 s, so
    // that a callback still scheduled would run and touch the missing panel or pay again.
    panel_->removeFromParent();
    rewards_ = nullptr;
    stage_.advance(2);
    EXPECT_EQ(user()->getGoldNumber(), before + 2 * 61);
}

// Offsets in art units are divided by 1.6, as 768 / 1.6 = 480. For the first case the counter
// stands at 500 + 90 / 1.6 = 556.25 and 907 + 40 / 1.6 = 932. In all three cases the coin target
// lies 25 art units left of the counter, at the same height.
TEST_F(GameoverRewardsTest, GoldCounterAndCoinTargetStandAboveThePanelsTopRightPerScreenClass) {
    struct Case {
        Size frame;
        Vec2 counter; // offsets from the panel's top right, written for the 768-wide art
        Vec2 target;
    };
    const Case cases[] = {
        {{1080, 2340}, {90, 40}, {65, 40}},                 // resolution type 8
        {interfacetest::kHomeFrame, {115, 40}, {90, 40}},   // the class of type 7
        {interfacetest::kTabletFrame, {115, 20}, {90, 20}}, // type 6
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height);
        // Puts the screen fit for this frame in force until the end of the round. Both positions
        // come from static functions that take just the panel size, so the screen class has to
        // reach them through this shared state.
        interfacetest::ScopedScreenFit fit(c.frame);
        EXPECT_EQ(GameoverRewards::goldCounterPosition(kPanel),
                  Vec2(500 + c.counter.x / 1.6f, 907 + c.counter.y / 1.6f));
        EXPECT_EQ(GameoverRewards::coinTarget(kPanel),
                  Vec2(500 + c.target.x / 1.6f, 907 + c.target.y / 1.6f));
    }
}

TEST_F(GameoverRewardsTest, GoldCounterIsBuiltOnceAndShowsTheCreditedGold) {
    user()->addGoldNumber(1234);
    // A score of 0 still earns 20, which turns the 1234 gold into the 1254 expected on the label.
    game_->setScore(0);
    rewards()->creditGameReward();
    rewards()->showGold();
    engine::Node* counter = rewards()->getGoldCounter();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(rewards()->getGoldLabel()->getString(), "1254");
    EXPECT_EQ(counter->getParent(), panel_);
    EXPECT_EQ(counter->getLocalZOrder(), 2);
    EXPECT_EQ(counter->getAnchorPoint(), Vec2(1, 0.5f));
    // A second call must reuse the counter. The pointer check alone would miss a stray duplicate
    // on the panel, so the children at z-order 2 are counted as well.
    rewards()->showGold();
    EXPECT_EQ(rewards()->getGoldCounter(), counter);
    EXPECT_EQ(std::count_if(panel_->getChildren().begin(), panel_->getChildren().end(),
                            [](engine::Node* n) { return n->getLocalZOrder() == 2; }),
              1);
    // The label is a snapshot and does not follow the player's gold; after 54 is spent it shows
    // 1254 until reloadGoldData writes 1200.
    user()->addGoldNumber(-54);
    EXPECT_EQ(rewards()->getGoldLabel()->getString(), "1254") << "until it is reloaded";
    rewards()->reloadGoldData();
    EXPECT_EQ(rewards()->getGoldLabel()->getString(), "1200");
}

// When each coin appears, arrives and goes, and the popup's life, at 60 frames a second.
TEST_F(GameoverRewardsTest, CoinsFlyInStaggeredAndArriveWithTheCoinsSound) {
    struct Case {
        bool fromLevelNode;
        float flight;
        Vec2 popupAt;
    };
    const Vec2 start{100, 377};
    // From the reward row the popup stands 150 to the right of the start at the same height; from
    // the level badge it stands 40 straight above it, and the flight is shorter.
    for (const Case& c : {Case{false, 1.0f, {250, 377}}, Case{true, 0.6f, {100, 417}}}) {
        SCOPED_TRACE(c.fromLevelNode ? "from the level badge" : "from the reward row");
        // Stage, panel and rewards object serve both cases, so sounds and children of the first
        // must be cleared or they would be counted in the second.
        stage_.clearSounds();
        panel_->removeAllChildren();
        const Vec2 target = GameoverRewards::coinTarget(kPanel);
        rewards()->rewardsGoldActionForOthers(6, 20, start, c.fromLevelNode);

        std::vector<engine::Sprite*> coins;
        orvantis::OVLabelSpriteFrame* popup = nullptr;
        for (engine::Node* n : panel_->getChildren()) {
            if (auto* coin = engine::objectCast<engine::Sprite>(n)) coins.push_back(coin);
            if (auto* label = engine::objectCast<orvantis::OVLabelSpriteFrame>(n)) popup = label;
        }
        ASSERT_EQ(coins.size(), 6u);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getString(), "A20");
        EXPECT_EQ(popup->getPosition(), c.popupAt);
        EXPECT_EQ(popup->getAnchorPoint(), Vec2(0.5f, 0.5f));
        EXPECT_EQ(popup->getLocalZOrder(), 6);
        EXPECT_EQ(popup->getOpacity(), 0);
        EXPECT_EQ(popup->getScale(), 0);
        for (engine::Sprite* coin : coins) {
            EXPECT_EQ(coin->getOpacity(), 5);
            EXPECT_EQ(coin->getScale(), 0);
            EXPECT_EQ(coin->getPosition(), start);
            EXPECT_EQ(coin->getLocalZOrder(), 4);
        }
        // These references keep the coins and the popup alive after they leave the panel. The loop
        // below goes on reading their position and parent after removal, which through plain
        // pointers could be a read of freed nodes.
        std::vector<engine::Ref<engine::Sprite>> kept(coins.begin(), coins.end());
        engine::Ref<orvantis::OVLabelSpriteFrame> keptPopup(popup);

        // Frame of the first visible change, of seven eighths of the rise, of the arrival at the
        // target and of the removal.
        std::vector<int> appear(6, -1), risen(6, -1), arrive(6, -1), gone(6, -1);
        std::vector<float> risenScale(6, 0);
        Vec2 popupRising;
        // A curve that covers 1 - (1 - t)^3 of the height has covered 1 - 0.125 = 0.875 of it at t
        // = 0.5, so crossing this mark halfway through the flight tells such a path from a
        // straight one, which would be at 0.5.
        const float riseMark = start.y + 0.875f * (target.y - start.y);
        int popupFull = -1, popupGone = -1, sounds = 0;
        std::vector<int> soundFrames;
        // 150 frames are 2.5 s, enough for the latest event: the last coin of the slower case goes
        // after 0.3 + 0.35 + 0.3 + 1.0 + 0.05 = 2.0 s, at frame 120.
        for (int frame = 1; frame <= 150; ++frame) {
            stage_.step();
            for (std::size_t i = 0; i < 6; ++i) {
                engine::Sprite* coin = kept[i].get();
                // Coins start at opacity 5, not 0, so the first change is a value above 5. Here
                // and below, -1 means not seen yet, and the first frame is kept.
                if (appear[i] < 0 && coin->getOpacity() > 5) appear[i] = frame;
                if (arrive[i] < 0 && coin->getPosition().distance(target) < 0.01f) arrive[i] = frame;
                if (gone[i] < 0 && !coin->getParent()) gone[i] = frame;
                if (risen[i] < 0 && coin->getPositionY() >= riseMark) {
                    risen[i] = frame;
                    risenScale[i] = coin->getScale();
                }
            }
            if (popupFull < 0 && keptPopup->getOpacity() == 255) popupFull = frame;
            if (frame == 111) popupRising = keptPopup->getPosition(); // 0.45 s into its rise
            if (popupGone < 0 && !keptPopup->getParent()) popupGone = frame;
            const int played = static_cast<int>(stage_.effectsPlayed().size());
            // The list of played effects grows, so each entry added since the last frame is
            // stamped with this frame, including several that start in the same one.
            for (; sounds < played; ++sounds)
                soundFrames.push_back(frame);
        }
        for (std::size_t i = 0; i < 6; ++i) {
            SCOPED_TRACE(i);
            // Coins start 0.07 s apart: the first appears after 0.3 s, about frame 18, and the
            // sixth after 0.65 s, about frame 39. From the reward row the first arrives at (0.3 +
            // 0.3 + 1.0) x 60 = frame 96, from the badge at frame 72, and is removed three frames
            // later.
            const double wait = 0.3 + 0.07 * i;
            EXPECT_NEAR(appear[i], wait * 60, 1);
            EXPECT_NEAR(arrive[i], (wait + 0.3 + c.flight) * 60, 1);
            EXPECT_NEAR(gone[i], (wait + 0.3 + c.flight + 0.05) * 60, 1);
            // The path rises early: seven eighths of the way up halfway through the flight.
            EXPECT_NEAR(risen[i], (wait + 0.3 + c.flight / 2) * 60, 1);
            // Grown from half size on the way: three quarters halfway.
            EXPECT_NEAR(risenScale[i], 0.75f, 0.02f);
            // Sounds can be paired with coins by index because arrivals are about four frames
            // apart, more than the tolerance of one. With too few sounds, at() throws and the test
            // fails.
            EXPECT_NEAR(soundFrames.at(i), arrive[i], 1);
        }
        EXPECT_EQ(stage_.effectsPlayed(),
                  std::vector<std::string>(6, GameSound::fileWithSoundEffect(SoundEffectCoins)));
        EXPECT_NEAR(popupFull, 0.4 * 60, 1);
        EXPECT_NEAR(popupGone, 1.9 * 60, 1);
        EXPECT_NEAR(popupRising.x, c.popupAt.x, 1e-3);
        // Frame 111 is 1.85 s, so the rise began at 1.4 s and has run 0.45 s of the 0.5 s left
        // until the popup goes at 1.9 s: nine tenths of 160, or 144 above its start.
        EXPECT_NEAR(popupRising.y, c.popupAt.y + 160 * 0.9f, 3);
    }
}

TEST_F(GameoverRewardsTest, AfterTheScoreCountTheCoinsFlyFromTheRewardRowAndThePanelUnlocks) {
    game_->setScore(0);
    rewards()->creditGameReward();
    engine::Node* row = engine::Node::create();
    // With the anchor in the middle, a width of 220 puts the row's left end at 250 - 110 = 140;
    // the coins are expected 18 further in, at 158.
    row->setContentSize({220, 40});
    row->setAnchorPoint({0.5f, 0.5f});
    row->setPosition(250, 907 - 530);
    panel_->addChild(row);
    rewards()->setRewardRow(row);

    int unlocks = 0;
    rewards()->showRewardsGoldForOthers([&unlocks] { ++unlocks; });
    ASSERT_NE(rewards()->getGoldCounter(), nullptr);
    stage_.step();
    int coins = 0;
    for (engine::Node* n : panel_->getChildren())
        if (engine::objectCast<engine::Sprite>(n)) {
            ++coins;
            EXPECT_EQ(n->getPosition(), Vec2(250 - 110 + 18, 377)) << "the row's left end";
        }
    EXPECT_EQ(coins, 6);
    // Gold added after the counter was built makes its label out of date, so the comparison after
    // the unlock proves that the label was reloaded.
    user()->addGoldNumber(100);
    // With the one step already taken this stops at about 1.47 s, just short of 1.5 s; the next
    // 0.1 s crosses it.
    stage_.advance(1.45);
    EXPECT_EQ(unlocks, 0);
    stage_.advance(0.1);
    EXPECT_EQ(unlocks, 1) << "1.5 s after the count";
    EXPECT_EQ(rewards()->getGoldLabel()->getString(), std::to_string(user()->getGoldNumber()));

    // The double reward's show: six more coins, the unlock 0.5 s later, the label 0.7 s after that.
    game_->setDoubleRewards(true);
    // Pays the reward before the show, so the label still holds the old total. The loop below
    // needs that difference to notice the reload.
    rewards()->videoRewardsAction();
    unlocks = 0;
    rewards()->showVideoRewardsAction([&unlocks] { ++unlocks; });
    const std::string shown = rewards()->getGoldLabel()->getString();
    int unlockFrame = -1, reloadFrame = -1;
    // 90 frames cover both events, the unlock near frame 30 and the reload near frame 72, and
    // leave time for a wrong second unlock to be caught by the final count.
    for (int frame = 1; frame <= 90; ++frame) {
        stage_.step();
        if (unlockFrame < 0 && unlocks == 1) unlockFrame = frame;
        if (reloadFrame < 0 && rewards()->getGoldLabel()->getString() != shown) reloadFrame = frame;
    }
    EXPECT_NEAR(unlockFrame, 0.5 * 60, 1);
    EXPECT_NEAR(reloadFrame, 1.2 * 60, 1);
    EXPECT_EQ(unlocks, 1);
    EXPECT_EQ(rewards()->getGoldLabel()->getString(), std::to_string(user()->getGoldNumber()));
}

// No row was set, so there is no place for the coins to start from; the call must return without
// adding a coin, popup or any other child to the panel.
TEST_F(GameoverRewardsTest, WithoutARewardRowNoCoinsFly) {
    rewards()->scoreRewards();
    EXPECT_TRUE(panel_->getChildren().empty());
}

class GameoverRewardsGoldenTest : public ::testing::TestWithParam<playtest::GoldenCase> {};

TEST_P(GameoverRewardsGoldenTest, GoldCounterAtRest) {
    // Uses its own stage instead of the fixture's, because the frame size comes from the parameter
    // and has to be in force before the counter is placed.
    DialogStage stage(GetParam().frame);
    addRewardFrames(stage);
    DataSource::sharedDataSource()->getGameUser()->addGoldNumber(2580);
    engine::Node* panel = engine::Node::create();
    panel->setContentSize(kPanel);
    stage.host()->addChild(panel);
    engine::Ref<GameData> game = GameData::create();
    engine::Ref<GameoverRewards> rewards = GameoverRewards::create(panel, game.get());
    rewards->showGold();
    EXPECT_TRUE(interfacetest::matchesGolden(stage.dump(panel), GetParam().golden));
}

INSTANTIATE_TEST_SUITE_P(ScreenClasses, GameoverRewardsGoldenTest,
                         playtest::screenClasses("play/data", "gold_counter"), playtest::screenClassName);

} // namespace
