// The daily bonus's day cells: every day in every state, as one table of
// pictures, places and tints; the change from today to collected; the title
// laid out by language.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/nodes/Sprite.h"
#include "kit/foundation/OVLanguageHelper.h"
#include "rewards/DailyBonusCell.h"
#include "tests/rewards/support/HomeRewardsStage.h"

namespace {

using engine::Color3B;
using rewardstest::art;
using rewardstest::frameOf;
using rewardstest::HomeRewardsStage;

// The tint expected of a title or gold label that its state leaves uncoloured.
constexpr Color3B kWhite{};
constexpr Color3B kCollectedTint{54, 93, 103};
constexpr Color3B kSeventhTodayTint{132, 21, 0};

// One day: its gold, pictures by state (collected, today, waiting), where gift
// and light stand below the top, and whether it points to a next cell.
struct Day {
    // Counted from 0, while the title shows index + 1, so index 6 is the day that reads 7.
    int index;
    int gold;
    // The slots of both arrays follow the order of states[] in the table test, which reads them by
    // position. Slot 0 also serves as the expected result once a cell has turned collected.
    std::array<const char*, 3> backgrounds;
    std::array<const char*, 3> gifts;
    // Both distances are unscaled: the tests pass them through art() and subtract them from the
    // cell's height, since y grows upwards. In each row the light stands 6 below the gift, for
    // example 87 and 93.
    float giftFromTop;
    float lightFromTop;
    // False for indexes 3 and 6, which have no next cell in their row.
    bool arrow;
    // Decides when the gold is hidden and whether it gets a band; the gift's picture comes from
    // the table above.
    bool giftBox;
};

// Rows that look like slips but are expected: days 3, 6 and 7 share one grey open box once
// collected, though their boxes differ before that. Day 7 has the same background collected and
// waiting, so only its other parts tell these two states apart.
const Day kDays[] = {
    {0,
     100,
     {"collected", "collecting", "collectWait"},
     {"giftCoinsGray", "giftCoins", "giftCoins"},
     87,
     93,
     true,
     false},
    {1,
     200,
     {"collected", "collecting", "collectWait"},
     {"giftCoinsGray", "giftCoins", "giftCoins"},
     87,
     93,
     true,
     false},
    {2,
     400,
     {"collected", "collecting", "collectWait"},
     {"giftBox3_OpenGray", "giftBox3_Open", "giftBox3"},
     97,
     103,
     true,
     true},
    {3,
     500,
     {"collected", "collecting", "collectWait"},
     {"giftCoinsGray", "giftCoins", "giftCoins"},
     87,
     93,
     false,
     false},
    {4,
     600,
     {"collected", "collecting", "collectWait"},
     {"giftCoinsGray", "giftCoins", "giftCoins"},
     87,
     93,
     true,
     false},
    {5,
     800,
     {"collected", "collecting", "collectWait"},
     {"giftBox3_OpenGray", "giftBox6_Open", "giftBox6"},
     97,
     103,
     true,
     true},
    {6,
     1000,
     {"collectWait7", "collecting7", "collectWait7"},
     {"giftBox3_OpenGray", "giftBox7_Open", "giftBox7"},
     102,
     108,
     false,
     true},
};

std::string picture(const char* name) {
    return std::string("DailyBonusLayer/") + name + ".png";
}

// The test framework builds a new fixture for every test, so each test starts with its own stage
// and its own frames.
class DailyBonusCellTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"collected", "collecting", "collectWait"})
            stage_.stage().addFrame(picture(name), 88, 105);
        // The seventh day's backgrounds are wider than the others, 188 against 88, which is why
        // the tests derive places from the cell's own size and not from a fixed width.
        for (const char* name : {"collecting7", "collectWait7"})
            stage_.stage().addFrame(picture(name), 188, 105);
        stage_.stage().addFrame("DailyBonusLayer/dayText_En.png", 38, 16);
        stage_.stage().addFrame("DailyBonusLayer/dayText_Zh.png", 50, 20);
    }
    // Adds the new cell to the stage's host, or returns null with nothing added when creation
    // fails. The host holds the cell from then on, so the tests take it off with removeFromParent
    // and do not touch the pointer afterwards.
    DailyBonusCell* cell(int index, BonusCellState state) {
        DailyBonusCell* c = DailyBonusCell::create(index, state);
        if (c) stage_.stage().host()->addChild(c);
        return c;
    }

    HomeRewardsStage stage_;
};

TEST_F(DailyBonusCellTest, EveryDayInEveryStateAsOneTable) {
    // Must stay in the order of the picture arrays in Day, because s indexes both.
    const BonusCellState states[] = {BonusCellStateCollected, BonusCellStateToday, BonusCellStateWaiting};
    for (const Day& day : kDays) {
        for (std::size_t s = 0; s < 3; ++s) {
            const BonusCellState state = states[s];
            SCOPED_TRACE("day " + std::to_string(day.index + 1) + ", state " + std::to_string(state));
            DailyBonusCell* c = cell(day.index, state);
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->getIndexId(), day.index);
            EXPECT_EQ(c->getRewardsNumber(), day.gold);
            const engine::Size size = c->getContentSize();
            EXPECT_EQ(size, c->getBackground()->getContentSize());
            EXPECT_EQ(frameOf(c->getBackground()), picture(day.backgrounds[s]));

            // The title: "day" and the number, tinted when collected and on day 7 as today.
            const Color3B titleTint = state == BonusCellStateCollected                 ? kCollectedTint
                                      : day.index == 6 && state == BonusCellStateToday ? kSeventhTodayTint
                                                                                       : kWhite;
            engine::Node* title = c->getTitleNode();
            ASSERT_NE(title, nullptr);
            EXPECT_EQ(title->getPosition(), engine::Vec2(size.width / 2, size.height - art(22)));
            // Stops the test here when a part is missing, as the number is taken as child 1 below.
            ASSERT_EQ(title->getChildrenCount(), 2u);
            for (engine::Node* part : title->getChildren())
                EXPECT_EQ(part->getColor(), titleTint);
            auto* number = engine::objectCast<orvantis::OVLabelSpriteFrame>(title->getChildren()[1]);
            ASSERT_NE(number, nullptr);
            EXPECT_EQ(number->getString(), std::to_string(day.index + 1));

            // The gift, bouncing only today.
            EXPECT_EQ(frameOf(c->getIconSprite()), picture(day.gifts[s]));
            // No frame is run between creating the cell and this check, so even today's gift is
            // still at its resting place.
            EXPECT_EQ(c->getIconSprite()->getPosition(),
                      engine::Vec2(size.width / 2, size.height - art(day.giftFromTop)));
            EXPECT_EQ(c->getIconSprite()->getNumberOfRunningActions(),
                      state == BonusCellStateToday ? 1u : 0u);

            // The gold: hidden on a gift-box day still to come, on a red or blue band on a gift-box day.
            orvantis::OVLabelSpriteFrame* gold = c->getRewardsLabel();
            ASSERT_NE(gold, nullptr);
            EXPECT_EQ(gold->getString(), "X" + std::to_string(day.gold));
            EXPECT_EQ(gold->getPosition(), engine::Vec2(size.width / 2, size.height - art(136)));
            // Day 3 (400 gold) shows X400 when collected or today and hides it while waiting; day
            // 1 shows X100 in all three states.
            EXPECT_EQ(gold->isVisible(), !(day.giftBox && state == BonusCellStateWaiting));
            EXPECT_EQ(gold->getColor(), state == BonusCellStateCollected ? kCollectedTint : kWhite);
            // An empty name means that no band is expected. Day 3 gives none while waiting, red
            // today and blue once collected; day 1 gives none in any state.
            const std::string band = !day.giftBox || state == BonusCellStateWaiting ? ""
                                     : state == BonusCellStateToday                 ? picture("rewardsRedBg")
                                                                    : picture("rewardsBlueBg");
            EXPECT_EQ(frameOf(c->getRewardsLabelBackground()), band);

            // The mark once collected, the light today, the arrow to the next cell of the row.
            EXPECT_EQ(frameOf(c->getCollectedSprite()),
                      state == BonusCellStateCollected ? picture("rightIcon") : "");
            // The check above reports a missing mark but lets the test go on, so this guard keeps
            // the place checks off a null sprite. The light and the arrow below are guarded the
            // same way.
            if (c->getCollectedSprite()) {
                EXPECT_EQ(c->getCollectedSprite()->getPosition(),
                          engine::Vec2(size.width / 2, size.height - art(105)));
                EXPECT_EQ(c->getCollectedSprite()->getAnchorPoint(), engine::Vec2(0.4f, 0));
            }
            EXPECT_EQ(frameOf(c->getLightSprite()), state == BonusCellStateToday ? picture("light") : "");
            if (c->getLightSprite()) {
                EXPECT_EQ(c->getLightSprite()->getPosition(),
                          engine::Vec2(size.width / 2, size.height - art(day.lightFromTop)));
            }
            EXPECT_EQ(frameOf(c->getArrow()), day.arrow ? picture("directionArrow") : "");
            if (c->getArrow()) {
                // The arrow stands past the cell's right edge, in the gap before the next cell.
                EXPECT_EQ(c->getArrow()->getPosition(), engine::Vec2(size.width + art(5), size.height / 2));
            }
            c->removeFromParent();
        }
    }
}

TEST_F(DailyBonusCellTest, TodayTurnsCollectedWithoutItsLightAndBounce) {
    for (const Day& day : kDays) {
        SCOPED_TRACE(day.index);
        DailyBonusCell* c = cell(day.index, BonusCellStateToday);
        ASSERT_NE(c, nullptr);
        // Null for days 4 and 7, in which case the later comparison checks that no arrow has
        // appeared.
        engine::Node* arrow = c->getArrow();
        // Lets the bounce move the gift first, so that the place check below shows it back at rest
        // and not merely never moved.
        stage_.run(0.2); // mid-bounce
        c->setCellState(BonusCellStateCollected);
        // The checks on pictures and parts come after this call, once the new state has been set.
        c->refreshView();
        EXPECT_EQ(c->getCellState(), BonusCellStateCollected);
        EXPECT_EQ(frameOf(c->getBackground()), picture(day.backgrounds[0]));
        EXPECT_EQ(frameOf(c->getIconSprite()), picture(day.gifts[0]));
        EXPECT_EQ(c->getIconSprite()->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(
            c->getIconSprite()->getPosition(),
            engine::Vec2(c->getContentSize().width / 2, c->getContentSize().height - art(day.giftFromTop)));
        EXPECT_EQ(c->getLightSprite(), nullptr);
        EXPECT_NE(c->getCollectedSprite(), nullptr);
        EXPECT_EQ(c->getRewardsLabel()->getColor(), kCollectedTint);
        EXPECT_EQ(c->getArrow(), arrow); // the arrow is not rebuilt
        // One of each part: the old ones went.
        int backgrounds = 0;
        // Adds 1 for each child at z-order 0, the background's. A background left behind by the
        // refresh would make the count 2, and so would any other part placed at that order.
        for (engine::Node* child : c->getChildren())
            backgrounds += child->getLocalZOrder() == 0;
        EXPECT_EQ(backgrounds, 1);
        c->removeFromParent();
    }
}

// Tests the indexes just outside the valid range of 0 to 6 on either side.
TEST_F(DailyBonusCellTest, GoldOutsideTheWeekIsNothing) {
    EXPECT_EQ(DailyBonusCell::getDailyBounsNumber(-1), 0);
    EXPECT_EQ(DailyBonusCell::getDailyBounsNumber(7), 0);
}

TEST_F(DailyBonusCellTest, TitleHoldsItsNumberInsideForChineseAndAfterItOtherwise) {
    struct Case {
        orvantis::OVLanguageType language;
        bool inside;
    } const cases[] = {{orvantis::kOVLanguageEnglish, false},
                       {orvantis::kOVLanguageChineseSimplified, true},
                       {orvantis::kOVLanguageChineseTraditional, true},
                       {orvantis::kOVLanguageRussian, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Set before the cell is created, so that its title is laid out in this language; each
        // round builds a new cell for that reason.
        orvantis::OVLanguageHelper::setCurrentLanguage(c.language);
        DailyBonusCell* cellNode = cell(4, BonusCellStateWaiting);
        engine::Node* title = cellNode->getTitleNode();
        engine::Node* day = title->getChildren()[0];
        engine::Node* number = title->getChildren()[1];
        const engine::Size d = day->getContentSize();
        const engine::Size n = number->getContentSize();
        // A number without width would let the width sum below hold without proving that room was
        // made for it.
        ASSERT_GT(n.width, 0);
        EXPECT_EQ(day->getAnchorPoint(), engine::Vec2(0, 0.5f));
        if (c.inside) {
            // Inside, the number adds nothing to the title's size and is centred on the day
            // picture.
            EXPECT_EQ(title->getContentSize(), d);
            EXPECT_EQ(number->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
            EXPECT_EQ(number->getPosition(), engine::Vec2(d.width / 2, d.height / 2));
        } else {
            // Otherwise the title is as wide as the day picture, one gap of art(8) and the number,
            // which starts right after that gap. Its height is that of the taller part.
            EXPECT_FLOAT_EQ(title->getContentSize().width, d.width + n.width + art(8));
            EXPECT_EQ(title->getContentSize().height, std::max(d.height, n.height));
            EXPECT_EQ(number->getAnchorPoint(), engine::Vec2(0, 0.5f));
            EXPECT_FLOAT_EQ(number->getPositionX(), d.width + art(8));
        }
        cellNode->removeFromParent();
    }
    // The language is set through a static helper and not through the stage, so it is put back for
    // the tests that follow.
    orvantis::OVLanguageHelper::setCurrentLanguage(orvantis::kOVLanguageEnglish);
}

} // namespace
