/*
 * Checks three behaviours of a progress timer over one 200 x 20 placeholder bar: the clamping of
 * its percentage, the part of the picture shown in bar mode, and the command recorded in radial
 * mode. Each test gets a new timer from make(). Drawing goes through the inherited render(), after
 * which the test reads the recorded commands from rec.
 */
#include "engine/nodes/ProgressTimer.h"

#include <cmath>

#include "tests/engine/NodesTestSupport.h"

using namespace engine;
using engine::testing::NodesTest;

namespace {

class ProgressTimerTest : public NodesTest {
  protected:
    // A timer over a 200 x 20 placeholder bar.
    ProgressTimer* make() {
        // The size table has to be loaded before the sprite is created, because the placeholder
        // picture takes its 200 x 20 size from it.
        Placeholder::loadSizeTable("bar.png 200 20\n");
        return ProgressTimer::create(Sprite::create("bar.png"));
    }
};

TEST_F(ProgressTimerTest, PercentageIsClampedToZeroToHundred) {
    ProgressTimer* p = make();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getContentSize(), Size(200, 20));
    struct Case {
        float in, out;
    };
    // NaN fails every ordered comparison, so it needs its own row: it must end as 0, while
    // infinity is simply above the range and ends as 100.
    const Case cases[] = {{42.5f, 42.5f}, {-5, 0}, {150, 100}, {NAN, 0}, {INFINITY, 100}};
    for (const auto& c : cases) {
        p->setPercentage(c.in);
        EXPECT_EQ(p->getPercentage(), c.out) << c.in;
    }
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
}

TEST_F(ProgressTimerTest, BarGrowsFromItsMidpointAlongTheChangeRate) {
    ProgressTimer* p = make();
    p->setType(ProgressTimer::Type::BAR);
    p->setPercentage(25);
    struct Case {
        Vec2 midpoint, rate;
        Rect shown;
    };
    // At 25% the full rate along x leaves 200 * 0.25 = 50 of the width, and a rate of 0 keeps the
    // whole side. The midpoint then divides the unused 150: x is 150 * 0 = 0, 150 * 1 = 150 or 150
    // * 0.5 = 75. The last row works on the height, 20 * 0.25 = 5.
    const Case cases[] = {
        {{0, 0.5f}, {1, 0}, {0, 0, 50, 20}},     // left to right
        {{1, 0.5f}, {1, 0}, {150, 0, 50, 20}},   // right to left
        {{0.5f, 0.5f}, {1, 0}, {75, 0, 50, 20}}, // from the middle out
        {{0.5f, 0}, {0, 1}, {0, 0, 200, 5}},     // bottom up
    };
    for (const auto& c : cases) {
        p->setMidpoint(c.midpoint);
        p->setBarChangeRate(c.rate);
        EXPECT_EQ(p->getBarRect(), c.shown);
    }
    // The timer still has the last row's settings, so the recorded box is the bottom-up one.
    render(p);
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec.describe(0), "progress bar 25% (0,0 200x5)");
    EXPECT_EQ(p->getDebugInfo(), "bar 25%");
}

TEST_F(ProgressTimerTest, RadialSweepsClockwiseUnlessReversed) {
    ProgressTimer* p = make();
    // No type is set, so this also pins radial as the default. A quarter of 360 degrees is the 90
    // expected below, swept around the centre of the bar.
    p->setPercentage(25);
    p->setOpacity(128);
    render(p);
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_TRUE(rec.at(0).enabled); // radial
    EXPECT_FLOAT_EQ(rec.at(0).value2, 90);
    EXPECT_EQ(rec.at(0).p1, Vec2(100, 10));
    EXPECT_EQ(rec.at(0).color.a, 128);
    p->setReverseDirection(true);
    render(p);
    EXPECT_FLOAT_EQ(rec.at(0).value2, -90);
}

} // namespace
