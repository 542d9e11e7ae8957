// The dashed line's intervals, its marching phase, and the grid-position record.
#include "kit/interface/OVDashLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/SceneDriver.h"
#include "kit/interface/OVDashLinePos.h"

namespace {

using namespace engine;
using namespace orvantis;

struct Dash {
    Vec2 from, to;
};

// Draws the line into the recorder and keeps only the segments. The identity transform makes
// recorded points equal to the line's own coordinates. The recorder is left holding this drawing,
// and the caller goes on to count its custom commands.
std::vector<Dash> dashesOf(OVDashLine* line, RecordingRenderer& rec) {
    rec.clear();
    line->visit(&rec, AffineTransform::identity(), true);
    std::vector<Dash> out;
    for (const auto& c : rec.commands()) {
        if (c.kind != RecordingRenderer::Kind::Segment) continue;
        EXPECT_EQ(c.colorF, (Color4F{1, 1, 1, 1}));
        out.push_back({c.p1, c.p2});
    }
    return out;
}

// The %g format prints whole numbers without decimals, so the expected strings can be written by
// hand. Each dash ends with a space, the last one included.
std::string text(const std::vector<Dash>& dashes) {
    std::string s;
    char buf[96];
    for (const Dash& d : dashes) {
        std::snprintf(buf, sizeof buf, "(%g,%g)-(%g,%g) ", d.from.x, d.from.y, d.to.x, d.to.y);
        s += buf;
    }
    return s;
}

class OVDashLineTest : public ::testing::Test {
  protected:
    AutoreleasePool pool;
    RecordingRenderer rec;
};

TEST_F(OVDashLineTest, DashesFollowLengthStippleAndPhase) {
    struct Case {
        const char* name;
        std::vector<Vec2> points;
        float length, stipple;
        float phase; // reached by one second at this speed
        const char* dashes;
    };
    // Phase is a percentage of the period, which is dash plus gap. With 30 + 10 and phase 25 the
    // pattern starts 10 units in, so the first dash has 20 left, and the next runs from 30 to 60.
    // Distance is counted along the whole path: with a corner at 15, the gap from 10 to 20 ends 5
    // units up the second leg. A dash that spans a corner is drawn as two segments.
    const std::vector<Case> cases = {
        {"phase 0",
         {{0, 0}, {100, 0}},
         10,
         10,
         0,
         "(0,0)-(10,0) (20,0)-(30,0) (40,0)-(50,0) (60,0)-(70,0) (80,0)-(90,0) "},
        {"phase 50 starts in a gap",
         {{0, 0}, {100, 0}},
         10,
         10,
         50,
         "(10,0)-(20,0) (30,0)-(40,0) (50,0)-(60,0) (70,0)-(80,0) (90,0)-(100,0) "},
        {"long dashes", {{0, 0}, {100, 0}}, 30, 10, 0, "(0,0)-(30,0) (40,0)-(70,0) (80,0)-(100,0) "},
        {"long dashes, a quarter on",
         {{0, 0}, {100, 0}},
         30,
         10,
         25,
         "(0,0)-(20,0) (30,0)-(60,0) (70,0)-(100,0) "},
        {"the pattern carries round a corner",
         {{0, 0}, {15, 0}, {15, 15}},
         10,
         10,
         0,
         "(0,0)-(10,0) (15,5)-(15,15) "},
        {"an empty segment is skipped",
         {{0, 0}, {15, 0}, {15, 0}, {15, 15}},
         10,
         10,
         0,
         "(0,0)-(10,0) (15,5)-(15,15) "},
        {"a dash across the corner",
         {{0, 0}, {5, 0}, {5, -20}},
         10,
         10,
         0,
         "(0,0)-(5,0) (5,0)-(5,-5) (5,-15)-(5,-20) "},
        {"no gap", {{0, 0}, {30, 0}}, 10, 0, 0, "(0,0)-(10,0) (10,0)-(20,0) (20,0)-(30,0) "},
        {"no dash", {{0, 0}, {30, 0}}, 0, 10, 0, ""},
        {"one point", {{0, 0}}, 10, 10, 0, ""},
        {"a period of 0", {{0, 0}, {100, 0}}, 0, 0, 0, ""},
        {"a negative period", {{0, 0}, {100, 0}}, -5, 2, 0, ""},
        {"only an empty segment", {{3, 3}, {3, 3}}, 10, 10, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OVDashLine* line = OVDashLine::create(2, c.length, c.stipple, c.phase);
        ASSERT_NE(line, nullptr);
        for (Vec2 p : c.points)
            line->addPath(p);
        // One second at a speed equal to the wanted phase reaches exactly that phase, as every
        // speed in the table is below 100.
        line->update(1);
        EXPECT_FLOAT_EQ(line->getPhase(), c.phase);
        EXPECT_EQ(text(dashesOf(line, rec)), c.dashes);
        EXPECT_FLOAT_EQ(line->getPhase(), c.phase); // drawing leaves it alone
        // The custom command depends on having two points and a positive period, not on any dash
        // being visible. A dash length of 0 with a gap of 10 still issues it and yields no
        // segments; a period of -5 + 2 = -3 issues nothing.
        const bool drawn = c.points.size() >= 2 && c.length + c.stipple > 0;
        EXPECT_EQ(rec.countOf(RecordingRenderer::Kind::Custom), drawn ? 1u : 0u);
    }
}

TEST_F(OVDashLineTest, PhaseMarchesAndWraps) {
    struct Case {
        float speed;
        std::vector<float> steps;
        float phase;
    };
    // The phase stays in the range from 0 up to but not including 100. At -30 a second, one second
    // gives 70 and two more give 10. A speed of 100000 adds about 1666.67 in one frame, which must
    // lose sixteen whole periods at once to leave 66.67. A speed that is not a number leaves 0.
    const std::vector<Case> cases = {
        {50, {1}, 50},   // half a period a second
        {50, {1, 1}, 0}, // 100 wraps to 0
        {50, {1, 1, 0.5f}, 25},
        {-30, {1}, 70}, // backwards wraps up
        {-30, {1, 2}, 10},
        {1e5f, {1.0f / 60}, std::fmod(1e5f / 60, 100.0f)}, // many periods in one frame
        {NAN, {1}, 0},
    };
    for (const Case& c : cases) {
        OVDashLine* line = OVDashLine::create({0, 0}, {100, 0}, 1, 10, 10, c.speed);
        for (float dt : c.steps)
            line->update(dt);
        EXPECT_NEAR(line->getPhase(), c.phase, 1e-3) << c.speed;
        // The tolerance above would accept a phase a hair below 0, so the bounds are checked
        // exactly.
        EXPECT_GE(line->getPhase(), 0);
        EXPECT_LT(line->getPhase(), 100);
    }
}

TEST_F(OVDashLineTest, AnimationRunsOnlyBetweenStartAndStop) {
    SceneDriver driver;
    Scene* scene = Scene::create();
    driver.runScene(scene);
    OVDashLine* line = OVDashLine::create({0, 0}, {100, 0}, 1, 10, 10, 50);
    scene->addChild(line);
    // Being on a running scene is not enough to move the phase. It needs startAnimation, after
    // which 50 a second for half a second gives 25, and stopping keeps that value instead of
    // resetting it.
    driver.advance(0.5);
    EXPECT_EQ(line->getPhase(), 0);
    line->startAnimation();
    driver.advance(0.5);
    EXPECT_NEAR(line->getPhase(), 25, 1e-3);
    line->stopAnimation();
    driver.advance(0.5);
    EXPECT_NEAR(line->getPhase(), 25, 1e-3);
}

TEST_F(OVDashLineTest, WidthIsInPixels) {
    OVDashLine* line = OVDashLine::create({0, 0}, {100, 0}, 4, 10, 10, 0);
    line->visit(&rec, AffineTransform::identity(), true);
    ASSERT_GT(rec.size(), 1u);
    EXPECT_EQ(rec.at(1).value, 2); // a radius of half the width
    rec.clear();
    // Two pixels per world unit times a node scale of 2 makes four pixels per node unit. A width
    // of 4 pixels is then one unit, and its radius 0.5.
    rec.setWorldToPixels({2, 2}, {0, 0});
    line->setScale(2);
    line->visit(&rec, AffineTransform::identity(), true);
    EXPECT_EQ(rec.at(1).value, 0.5f); // four pixels are one unit of a node drawn four times as large
    EXPECT_EQ(line->getWidth(), 4);
    line->setWidth(6);
    line->setLength(3);
    line->setStipple(7);
    line->setSpeed(-2);
    // The four setters are read back together: 6 + 3 + 7 - 2 = 14.
    EXPECT_EQ(line->getWidth() + line->getLength() + line->getStipple() + line->getSpeed(), 14);
    EXPECT_EQ(OVDashLine::create(1, 2, 3, 4)->getPoints().size(), 0u);
}

TEST_F(OVDashLineTest, PositionRecordsParseRowColAndDirection) {
    struct Case {
        const char* text;
        bool made;
        int row, col, direction;
    };
    // Empty fields are skipped and do not hold a place, so "1,,2" puts 2 in the column. A field
    // that is not a number does hold its place and reads as 0, as x5 does. Missing fields are 0, a
    // fourth is ignored, and a text with no fields at all makes no record.
    const std::vector<Case> cases = {
        {"3,4,1", true, 3, 4, 1},  {"1,2,3,4", true, 1, 2, 3},    {"7", true, 7, 0, 0},
        {"1,,2", true, 1, 2, 0},   {"-2,x5,9,8", true, -2, 0, 9}, {"", false, 0, 0, 0},
        {nullptr, false, 0, 0, 0}, {",,", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "null");
        OVDashLinePos* p = OVDashLinePos::create(c.text);
        ASSERT_EQ(p != nullptr, c.made);
        if (!p) continue;
        EXPECT_EQ(p->getRow(), c.row);
        EXPECT_EQ(p->getCol(), c.col);
        EXPECT_EQ(p->getDirection(), c.direction);
    }
}

} // namespace
