// The lucky spin box over a game-over panel double, driven headless: the
// weighted draw, the light's way round the ring and the step it stops on for
// forced draws, the prize credited at the stop, the second run paid by
// video, OK after two runs, and the close refused until the box is idle.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kit/foundation/OVLanguageHelper.h"
#include "rewards/LuckSpinBoxLayer.h"
#include "tests/rewards/support/RewardsStage.h"

namespace {

using rewardstest::RewardsStage;

using Expends = std::vector<std::pair<int, int>>;
using Texts = std::vector<std::string>;

constexpr int kSpinReason = 14;

// A draw that lands on each ring index, at both ends of its range.
struct Draw {
    int r;
    int index;
};
constexpr Draw kDraws[] = {
    {1, 0},  {20, 0}, {21, 1}, {29, 1}, {30, 2}, {64, 2}, {65, 3},  {67, 3},
    {68, 4}, {87, 4}, {88, 5}, {89, 5}, {90, 6}, {99, 6}, {100, 7},
};
// The gold of each ring index.
constexpr int kGold[8] = {25, 70, 30, 85, 40, 100, 50, 120};

// The step a run stops on: the first after the 60th whose light is on the
// drawn prize, the light starting one past `from` (from the top left in a first run).
int stopStep(int from, int drawn) {
    for (int step = 61;; ++step)
        if ((from + step) % 8 == drawn) return step;
}

class LuckSpinBoxLayerTest : public ::testing::Test {
  protected:
    LuckSpinBoxLayer* box() const { return s_.panel()->luckSpinBox(); }

    // Steps a frame at a time until the run under way stops, noting every
    // prize the light lands on. Checks that exactly one prize is lit meanwhile.
    std::vector<int> followRun() {
        std::vector<int> lit;
        LuckSpinBoxLayer* b = box();
        for (int frame = 0; frame < 1200 && b->getIsSpinning(); ++frame) {
            if (lit.empty() || lit.back() != b->getLightIndex()) lit.push_back(b->getLightIndex());
            int shown = 0;
            for (int i = 0; i < 8; ++i)
                shown += b->getSpinItem(i)->isLit() ? 1 : 0;
            EXPECT_EQ(shown, 1);
            s_.stage().step();
        }
        if (lit.empty() || lit.back() != b->getLightIndex()) lit.push_back(b->getLightIndex());
        return lit;
    }
    // The light moves one prize clockwise per step, with no gap between laps.
    static void expectRoundTheRing(const std::vector<int>& lit, int first) {
        ASSERT_FALSE(lit.empty());
        EXPECT_EQ(lit.front(), first);
        for (std::size_t i = 1; i < lit.size(); ++i)
            ASSERT_EQ(lit[i], (lit[i - 1] + 1) % 8) << "at step " << i + 1;
    }

    RewardsStage s_;
};

TEST_F(LuckSpinBoxLayerTest, DrawGivesEachPrizeItsRangeOfWeight) {
    LuckSpinBoxLayer* b = LuckSpinBoxLayer::create();
    ASSERT_NE(b, nullptr);
    for (const Draw& d : kDraws) {
        SCOPED_TRACE(testing::Message() << "r = " << d.r);
        RewardsStage::forceDraw(d.r);
        EXPECT_EQ(b->randomBonus(), d.index);
    }
    // Over every draw from 1 to 100 the prizes come up in proportion to their weights.
    int counts[8] = {};
    for (int r = 1; r <= 100; ++r) {
        RewardsStage::forceDraw(r);
        ++counts[b->randomBonus()];
    }
    const int weights[8] = {20, 9, 35, 3, 20, 2, 10, 1};
    const unsigned ranges[8][2] = {{1, 20},  {21, 29}, {30, 64}, {65, 67},
                                   {68, 87}, {88, 89}, {90, 99}, {100, 100}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(counts[i], weights[i]) << "prize " << i;
        EXPECT_EQ(b->getSpinItem(i)->getWeight(), weights[i]);
        EXPECT_EQ(b->getSpinItem(i)->getStartNum(), ranges[i][0]);
        EXPECT_EQ(b->getSpinItem(i)->getEndNum(), ranges[i][1]);
        EXPECT_EQ(b->getSpinItem(i)->getBonusNumber(), static_cast<unsigned>(kGold[i]));
        EXPECT_EQ(b->getSpinItem(i)->getBonusType(), i + 1);
    }
    EXPECT_EQ(b->getSpinItem(0)->getIconFramName(), "LuckySpinLayer/bonusItem1.png");
    EXPECT_EQ(b->getSpinItem(7)->getBonusFrameName(), "LuckySpinLayer/bigItem8.png");
    EXPECT_EQ(SpinBoxItem::create(8)->getBonusType(), SpinBoxBonusTypeNone);
    EXPECT_EQ(SpinBoxItem::create(8)->getBonusNumber(), 0u);
}

TEST_F(LuckSpinBoxLayerTest, RingRunsClockwiseFromTheTopLeftAroundTheEmptyCentre) {
    LuckSpinBoxLayer* b = LuckSpinBoxLayer::create();
    ASSERT_NE(b, nullptr);
    // Grid cells (column, row from the top) of the ring indices 0 to 7.
    const int cells[8][2] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
    const engine::Vec2 topLeft = b->getSpinItem(0)->getPosition();
    const float step = b->getSpinItem(1)->getPosition().x - topLeft.x;
    EXPECT_GT(step, 0);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(testing::Message() << "prize " << i);
        const engine::Vec2 p = b->getSpinItem(i)->getPosition();
        EXPECT_FLOAT_EQ(p.x, topLeft.x + step * static_cast<float>(cells[i][0]));
        EXPECT_FLOAT_EQ(p.y, topLeft.y - step * static_cast<float>(cells[i][1]));
    }
    EXPECT_EQ(b->getItemsNode()->getChildrenCount(), 8u);
    for (int cell : {4, 9, -1})
        EXPECT_EQ(LuckSpinBoxLayer::bonusIndexFit(cell), 0);
}

TEST_F(LuckSpinBoxLayerTest, FreeRunStopsOnTheDrawnPrizeAndCreditsItThere) {
    for (int index = 0; index < 8; ++index) {
        SCOPED_TRACE(testing::Message() << "prize " << index);
        const int r = kDraws[2 * index].r;
        const int gold = s_.user()->getGoldNumber();
        s_.clearRecords();
        RewardsStage::forceDraw(r);
        ASSERT_NE(s_.panel()->showLuckSpinBox(), nullptr);
        LuckSpinBoxLayer* b = box();
        // The run starts as the box enters, without any press.
        EXPECT_TRUE(b->getIsSpinning());
        EXPECT_EQ(b->getSpinStatus(), 1);
        EXPECT_EQ(b->getBonusIndex(), index);

        const std::vector<int> lit = followRun();
        expectRoundTheRing(lit, 0);
        EXPECT_EQ(lit.back(), index);
        EXPECT_EQ(b->getStepCount(), stopStep(-1, index));
        EXPECT_EQ(static_cast<int>(lit.size()), stopStep(-1, index));
        // Credited at the stop; the counters hear of it when the coins are home.
        EXPECT_EQ(s_.user()->getGoldNumber(), gold + kGold[index]);
        EXPECT_EQ(s_.goldExpends(), (Expends{{kSpinReason, kGold[index]}}));
        EXPECT_EQ(b->getSpinCount(), 1);
        EXPECT_EQ(b->getSpinStatus(), 1);
        EXPECT_EQ(s_.goldChanges(), 0);
        EXPECT_TRUE(b->getSpinItem(index)->getActionByTag(SpinBoxItem::kSelectedActionTag));
        s_.stage().advance(1.7);
        EXPECT_EQ(s_.goldChanges(), 0);
        s_.stage().advance(0.2);
        EXPECT_EQ(s_.goldChanges(), 1);
        EXPECT_EQ(b->getSpinStatus(), 0);
        Texts coins(7, "Sound/coins.wav");
        EXPECT_EQ(s_.stage().effectsPlayed(), coins);

        b->dismiss(false);
        s_.stage().step();
        ASSERT_EQ(box(), nullptr);
    }
    EXPECT_EQ(s_.panel()->checks, 8);
}

TEST_F(LuckSpinBoxLayerTest, SecondRunIsPaidByVideoAndThenOnlyOkRemains) {
    const int gold = s_.user()->getGoldNumber();
    RewardsStage::forceDraw(30); // top right
    ASSERT_NE(s_.panel()->showLuckSpinBox(), nullptr);
    LuckSpinBoxLayer* b = box();
    EXPECT_EQ(b->getLocalZOrder(), 16);
    EXPECT_EQ(s_.events("LuckyGifts"), Texts{"Display"});
    followRun();
    s_.stage().advance(2.0);
    ASSERT_EQ(b->getSpinStatus(), 0);
    ASSERT_TRUE(b->getVideoSpinAgainItem() && b->getVideoSpinAgainItem()->isVisible());
    EXPECT_FALSE(b->getUnableSprite()->isVisible());
    EXPECT_EQ(s_.events("LuckyGifts"), (Texts{"Display", "Display_SpinAgain"}));

    RewardsStage::forceDraw(88); // bottom middle
    s_.stage().tap(b->getVideoSpinAgainItem());
    EXPECT_EQ(s_.videoShows(), 1);
    EXPECT_EQ(b->getSpinStatus(), 2);
    EXPECT_TRUE(b->getUnableSprite()->isVisible());
    EXPECT_FALSE(b->getVideoSpinAgainItem()->isVisible());
    s_.stage().pressBack(); // the video is on screen: the box stays
    s_.stage().step();
    ASSERT_EQ(box(), b);
    RewardsStage::shown();
    RewardsStage::completed();
    RewardsStage::completed(); // a second notice starts no second run
    RewardsStage::dismissed();
    EXPECT_TRUE(b->getIsSpinning());
    const std::vector<int> lit = followRun();
    expectRoundTheRing(lit, 3); // from the last winner on
    EXPECT_EQ(lit.back(), 5);
    EXPECT_EQ(b->getStepCount(), stopStep(2, 5));
    EXPECT_EQ(s_.user()->getGoldNumber(), gold + 30 + 100);
    s_.stage().advance(2.0);
    EXPECT_EQ(b->getSpinCount(), 2);
    ASSERT_TRUE(b->getSureItem() && b->getSureItem()->isVisible());
    EXPECT_FALSE(b->getVideoSpinAgainItem()->isVisible());
    // Whatever the video state, two runs leave only OK.
    RewardsStage::cached();
    EXPECT_TRUE(b->getSureItem()->isVisible());
    EXPECT_EQ(s_.events("LuckyGifts"),
              (Texts{"Display", "Display_SpinAgain", "Press_SpinAgain", "VideoCompleted"}));

    s_.stage().tap(b->getSureItem());
    EXPECT_EQ(s_.panel()->checks, 0);
    s_.stage().advance(1.0);
    EXPECT_EQ(box(), nullptr);
    EXPECT_EQ(s_.panel()->checks, 1);
    EXPECT_EQ(s_.goldExpends(), (Expends{{kSpinReason, 30}, {kSpinReason, 100}}));
    EXPECT_EQ(s_.goldChanges(), 2);
}

TEST_F(LuckSpinBoxLayerTest, StrayVideoReportsDuringTheFreeRunChangeNothing) {
    // The panel's own video, which opened the box, may still report its close.
    const int gold = s_.user()->getGoldNumber();
    RewardsStage::forceDraw(65); // middle right: the longest run
    ASSERT_NE(s_.panel()->showLuckSpinBox(), nullptr);
    LuckSpinBoxLayer* b = box();
    ASSERT_TRUE(s_.stage().settle(b));
    s_.stage().advance(0.5);
    ASSERT_TRUE(b->getIsSpinning());
    RewardsStage::dismissed();
    RewardsStage::shown();
    RewardsStage::dismissed();
    RewardsStage::completed();
    RewardsStage::cached();
    EXPECT_EQ(b->getSpinStatus(), 1);
    EXPECT_FALSE(b->getVideoSpinItem() && b->getVideoSpinItem()->isVisible());
    EXPECT_TRUE(b->getUnableSprite()->isVisible());
    // The close button answers once the show is over, and is refused while the run goes on.
    s_.stage().tap(b->getCloseItem());
    s_.stage().pressBack();
    s_.stage().step();
    ASSERT_EQ(box(), b);

    followRun();
    EXPECT_EQ(b->getStepCount(), 68);
    EXPECT_EQ(s_.user()->getGoldNumber(), gold + 85);
    s_.stage().tap(b->getCloseItem()); // coins still flying
    s_.stage().step();
    ASSERT_EQ(box(), b);
    s_.stage().advance(2.0);
    EXPECT_EQ(b->getSpinCount(), 1);
    EXPECT_EQ(s_.goldExpends(), (Expends{{kSpinReason, 85}}));
    EXPECT_EQ(s_.events("LuckyGifts"), (Texts{"Display", "Display_SpinAgain"}));

    // Idle now: the back key closes the box, which tells the panel after the animation.
    s_.stage().pressBack();
    EXPECT_EQ(s_.panel()->checks, 0);
    s_.stage().advance(1.0);
    EXPECT_EQ(box(), nullptr);
    EXPECT_EQ(s_.panel()->checks, 1);
}

TEST_F(LuckSpinBoxLayerTest, OwnVideoClosedEarlyBringsTheOfferBackWithoutARun) {
    const int gold = s_.user()->getGoldNumber();
    RewardsStage::forceDraw(1);
    ASSERT_NE(s_.panel()->showLuckSpinBox(), nullptr);
    LuckSpinBoxLayer* b = box();
    followRun();
    s_.stage().advance(2.0);
    s_.stage().tap(b->getVideoSpinAgainItem());
    ASSERT_EQ(b->getSpinStatus(), 2);
    RewardsStage::shown();
    RewardsStage::dismissed();
    EXPECT_EQ(b->getSpinStatus(), 0);
    EXPECT_FALSE(b->getIsSpinning());
    EXPECT_TRUE(b->getMenu()->isEnabled());
    EXPECT_FALSE(b->getDidLock());
    EXPECT_TRUE(b->getVideoSpinAgainItem()->isVisible());
    // A completion after the close is not this offer's any more.
    RewardsStage::completed();
    EXPECT_FALSE(b->getIsSpinning());
    EXPECT_EQ(s_.user()->getGoldNumber(), gold + 25);
    EXPECT_EQ(b->getSpinCount(), 1);
}

TEST_F(LuckSpinBoxLayerTest, WithoutAVideoTheLoadingLookWaitsForOne) {
    s_.setVideoReady(false);
    RewardsStage::forceDraw(1);
    ASSERT_NE(s_.panel()->showLuckSpinBox(), nullptr);
    LuckSpinBoxLayer* b = box();
    followRun();
    s_.stage().advance(2.0);
    ASSERT_NE(b->getLoadingSprite(), nullptr);
    EXPECT_TRUE(b->getLoadingSprite()->isVisible());
    EXPECT_EQ(b->getVideoSpinAgainItem(), nullptr);
    EXPECT_GE(s_.videoPreparations(), 1);
    s_.setVideoReady(true);
    RewardsStage::cached();
    ASSERT_NE(b->getVideoSpinAgainItem(), nullptr);
    EXPECT_TRUE(b->getVideoSpinAgainItem()->isVisible());
    EXPECT_FALSE(b->getLoadingSprite()->isVisible());
    EXPECT_EQ(b->getVideoSpinAgainItem()->getPosition(), b->getLoadingSprite()->getPosition());

    // A video that does not start: the loading look and a new preparation.
    s_.setVideoStarts(false);
    const int preparations = s_.videoPreparations();
    s_.stage().tap(b->getVideoSpinAgainItem());
    EXPECT_EQ(b->getSpinStatus(), 0);
    EXPECT_TRUE(b->getLoadingSprite()->isVisible());
    EXPECT_EQ(s_.videoPreparations(), preparations + 1);
}

TEST_F(LuckSpinBoxLayerTest, SpinAgainFaceNarrowsItsGapInRussianAndPortuguese) {
    const orvantis::OVLanguageType before = orvantis::OVLanguageHelper::getCurrentLanguage();
    LuckSpinBoxLayer* b = LuckSpinBoxLayer::create();
    ASSERT_NE(b, nullptr);
    struct Case {
        orvantis::OVLanguageType language;
        float againGap;
    };
    const Case cases[] = {{orvantis::kOVLanguageEnglish, 20},
                          {orvantis::kOVLanguageRussian, 10},
                          {orvantis::kOVLanguagePortuguese, 9},
                          {orvantis::kOVLanguageGerman, 20}};
    // The caption starts the gap after the icon (46 points wide here).
    auto gapOf = [](engine::Sprite* face) {
        engine::Node* row = face->getChildren().front();
        return row->getChildren().back()->getPositionX() - row->getChildren().front()->getContentSize().width;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "language " << c.language);
        orvantis::OVLanguageHelper::setCurrentLanguage(c.language);
        EXPECT_FLOAT_EQ(gapOf(b->videoSpinSprite(true, false)), c.againGap / 1.6f);
        EXPECT_FLOAT_EQ(gapOf(b->videoSpinSprite(false, true)), 20 / 1.6f);
    }
    orvantis::OVLanguageHelper::setCurrentLanguage(before);
}

TEST_F(LuckSpinBoxLayerTest, EnteringTheStageAgainGivesNoSecondFreeRun) {
    RewardsStage::forceDraw(1);
    ASSERT_NE(s_.panel()->showLuckSpinBox(), nullptr);
    LuckSpinBoxLayer* b = box();
    followRun();
    s_.stage().advance(2.0);
    const int gold = s_.user()->getGoldNumber();
    engine::Ref<LuckSpinBoxLayer> keep(b);
    b->removeFromParentAndCleanup(false);
    s_.panel()->addChild(b, 16, LuckSpinBoxLayer::kTag);
    EXPECT_FALSE(b->getIsSpinning());
    s_.stage().advance(8.0);
    EXPECT_EQ(b->getSpinCount(), 1);
    EXPECT_EQ(s_.user()->getGoldNumber(), gold);
}

} // namespace
