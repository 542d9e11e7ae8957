// The shake actions on a headless stage: the jitter's bounds at each
// progress, with scripted random values and with the real generator, and the
// restore at the end.
#include "kit/interface/OVShake.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/testing/SceneDriver.h"
#include "kit/foundation/OVRandomHelper.h"
#include "kit/interface/OVShakeScale.h"

namespace {

using namespace engine;
using namespace orvantis;

constexpr int kHalf = 1 << 30;   // random0_1 gives 0.5
constexpr int kTop = 2147483647; // random0_1 gives 1.0
const Vec2 kStart{100, 200};

class OVShakeTest : public ::testing::Test {
  protected:
    // The node joins a scene that is already running, so an action started on it advances with
    // each driver.step().
    void SetUp() override {
        scene = Scene::create();
        driver.runScene(scene);
        driver.step(0);
        node = Node::create();
        node->setPosition(kStart);
        scene->addChild(node);
    }
    // The scripted values are static and outlive the fixture. Clearing them here keeps values left
    // by a test that failed early out of the next test.
    void TearDown() override { OVRandomHelper::clearScriptedValues(); }

    SceneDriver driver;
    Scene* scene = nullptr;
    Node* node = nullptr;
};

TEST_F(OVShakeTest, JitterGrowsWithProgressWithinTheStrength) {
    // One shake runs through the whole table, so the rows are a timeline and their order matters:
    // t is 0.25, 0.5, 0.75, then 1. In the third row x is (20 * 1 - 10) * 0.75 = 7.5 and y is (8 *
    // 0.5 - 4) * 0.75 = 0.
    struct Case {
        float dt; // frame time of a 1 s shake
        int g1, g2;
        Vec2 offset;
    };
    // Strength 10 across, 4 up: offset = ((20 R1 - 10) t, (8 R2 - 4) t).
    const std::vector<Case> cases = {
        {0.25f, 0, 0, {-2.5f, -1}},
        {0.25f, kHalf, kTop, {0, 2}},
        {0.25f, kTop, kHalf, {7.5f, 0}},
        {0.25f, kTop, 0, {10, -4}}, // t = 1: the full strength, then back
    };
    OVShake* shake = OVShake::createWithStrength(1, 10, 4);
    ASSERT_NE(shake, nullptr);
    node->runAction(shake);
    // The last row stays out of the loop because its offset can't be observed: the step that
    // reaches t = 1 also restores the position.
    for (std::size_t i = 0; i + 1 < cases.size(); ++i) {
        const Case& c = cases[i];
        OVRandomHelper::setScriptedValues({c.g1, c.g2});
        driver.step(c.dt);
        // Each update must use up both values, the first for x and the second for y.
        EXPECT_EQ(OVRandomHelper::scriptedValuesLeft(), 0u);
        EXPECT_NEAR(node->getPositionX() - kStart.x, c.offset.x, 1e-4) << i;
        EXPECT_NEAR(node->getPositionY() - kStart.y, c.offset.y, 1e-4) << i;
    }
    OVRandomHelper::setScriptedValues({cases.back().g1, cases.back().g2});
    driver.step(cases.back().dt);
    EXPECT_EQ(node->getPosition(), kStart); // the last update, then the restore
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(OVShakeTest, RealJitterStaysInBoundsAndEndsAtTheStart) {
    node->runAction(OVShake::create(2, 10));
    const float dt = driver.frameTime();
    // Frames 1 to 119 stay short of the end when a frame lasts 1/60 s; the 120th, after the loop,
    // completes the 2 s. The bound grows with progress: at frame 60 t is 0.5, which allows 5
    // points.
    for (int frame = 1; frame < 120; ++frame) {
        driver.step(dt);
        const float t = static_cast<float>(frame) * dt / 2;
        EXPECT_LE(std::fabs(node->getPositionX() - kStart.x), 10 * t + 1e-3f) << frame;
        EXPECT_LE(std::fabs(node->getPositionY() - kStart.y), 10 * t + 1e-3f) << frame;
    }
    driver.step(dt);
    EXPECT_EQ(node->getPosition(), kStart);

    // Stopped half-way, it puts the node back too.
    node->runAction(OVShake::create(2, 10))->setTag(3);
    driver.advance(1);
    node->stopActionByTag(3);
    EXPECT_EQ(node->getPosition(), kStart);
}

TEST_F(OVShakeTest, ShakeRangeRandScalesOneDraw) {
    struct Case {
        int g;
        float low, high, value;
    };
    // The value is low + (high - low) * R, so swapped bounds work too: 6 + (2 - 6) * 0.5 = 4.
    const std::vector<Case> cases = {{0, 2, 6, 2}, {kHalf, 2, 6, 4}, {kTop, 2, 6, 6}, {kHalf, 6, 2, 4}};
    for (const Case& c : cases) {
        OVRandomHelper::setScriptedValues({c.g});
        EXPECT_FLOAT_EQ(OVShake::shakeRangeRand(c.low, c.high), c.value);
    }
}

TEST_F(OVShakeTest, ShakeScaleGrowsThenRestoresTheStartingScale) {
    struct Case {
        const char* name;
        OVShakeScale* (*make)();
        Vec2 start; // scale x, y
        Vec2 middle;
    };
    // The strength is a target scale, not a factor. Half-way from 0.8 to 1.5 is 1.15, and from 1.2
    // it is 1.35.
    const std::vector<Case> cases = {
        {"to 1.5", [] { return OVShakeScale::create(0.3f, 1.5f); }, {1, 1}, {1.25f, 1.25f}},
        {"from an uneven scale",
         [] { return OVShakeScale::create(0.3f, 1.5f); },
         {0.8f, 1.2f},
         {1.15f, 1.35f}},
        {"per axis", [] { return OVShakeScale::createWithStrength(0.3f, 2, 0.5f); }, {1, 1}, {1.5f, 0.75f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node->setScale(c.start.x, c.start.y);
        OVShakeScale* s = c.make();
        ASSERT_NE(s, nullptr);
        node->runAction(s);
        driver.step(0.15f);
        EXPECT_NEAR(node->getScaleX(), c.middle.x, 1e-4);
        EXPECT_NEAR(node->getScaleY(), c.middle.y, 1e-4);
        // This stops at 0.2999 s of 0.3 s, just before the restore would hide the target scale.
        driver.step(0.1499f);
        EXPECT_GT(std::fabs(node->getScaleX() - c.start.x), 0.1f); // nearly at the target
        // The step overshoots the end, so rounding in the summed time can't leave the action
        // running.
        driver.step(0.1f);
        EXPECT_EQ(node->getScaleX(), c.start.x);
        EXPECT_EQ(node->getScaleY(), c.start.y);
    }
    // Stopped early it restores as well.
    node->setScale(1);
    // Half-way the scale is 1 + (3 - 1) * 0.5 = 2, so the stop has a real change to undo.
    node->runAction(OVShakeScale::create(1, 3))->setTag(4);
    driver.step(0.5f);
    node->stopActionByTag(4);
    EXPECT_EQ(node->getScale(), 1);
}

} // namespace
