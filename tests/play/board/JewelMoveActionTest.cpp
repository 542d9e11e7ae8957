// The spline flight of a merging jewel: the curve through its points, the landing exactly on
// the last point, the fade beside it, and a path that holds the jewel still.
#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/SceneDriver.h"
#include "play/board/JewelMoveAction.h"

using engine::PointArray;
using engine::Vec2;

namespace {

class JewelMoveActionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene_ = engine::Scene::create();
        driver_.runScene(scene_);
        driver_.step(0);
        jewel_ = engine::Node::create();
        scene_->addChild(jewel_);
    }

    engine::SceneDriver driver_;
    engine::Scene* scene_ = nullptr;
    engine::Node* jewel_ = nullptr;
};

PointArray* zigZag() {
    return PointArray::create(std::vector<Vec2>{{0, 0}, {100, 0}, {100, 100}, {200, 100}});
}

} // namespace

TEST_F(JewelMoveActionTest, SplineTouchesEachPointOnItsShareOfTimeAndLandsOnTheLast) {
    JewelMoveAction* move = JewelMoveAction::create(0.6f, zigZag());
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->getEndPosition(), Vec2(200, 100));
    move->startWithTarget(jewel_);
    struct Case {
        float t;
        Vec2 at;
    } cases[] = {{0, {0, 0}}, {1.0f / 3, {100, 0}}, {2.0f / 3, {100, 100}}, {1, {200, 100}}};
    for (const Case& c : cases) {
        move->update(c.t);
        EXPECT_NEAR(jewel_->getPositionX(), c.at.x, 1e-3) << "t=" << c.t;
        EXPECT_NEAR(jewel_->getPositionY(), c.at.y, 1e-3) << "t=" << c.t;
        EXPECT_EQ(move->getPreviousPosition(), jewel_->getPosition());
    }
    move->update(1);
    EXPECT_EQ(jewel_->getPosition(), Vec2(200, 100)) << "exactly on the last point at t = 1";
}

TEST_F(JewelMoveActionTest, TensionShapesTheCurveBetweenPoints) {
    // On a straight two-point path the ends repeat; a quarter of the way the cardinal spline of
    // tension 0.2 is at 19.375 % of the way (a Catmull-Rom curve would be at 20.3125 %).
    JewelMoveAction* move =
        JewelMoveAction::create(1, PointArray::create(std::vector<Vec2>{{0, 0}, {100, 0}}));
    ASSERT_NE(move, nullptr);
    move->startWithTarget(jewel_);
    move->update(0.25f);
    EXPECT_NEAR(jewel_->getPositionX(), 19.375f, 1e-4);
    move->update(0.5f);
    EXPECT_NEAR(jewel_->getPositionX(), 50.0f, 1e-4);
    const Vec2 p = JewelMoveAction::cardinalSplinePoint({0, 0}, {0, 0}, {100, 0}, {100, 0}, 0.75f);
    EXPECT_NEAR(p.x, 80.625f, 1e-4);
}

TEST_F(JewelMoveActionTest, FlightOnTheClockEndsOnTheLastPoint) {
    jewel_->setPosition(5, 5);
    jewel_->runAction(JewelMoveAction::create(0.676f, zigZag()));
    driver_.advance(0.3);
    // Something else moving the jewel mid-flight is overwritten on the next step.
    jewel_->setPosition(999, 999);
    driver_.step(1.0f / 60);
    EXPECT_LT(jewel_->getPositionX(), 201);
    driver_.advance(0.5);
    EXPECT_EQ(jewel_->getPosition(), Vec2(200, 100));
    EXPECT_EQ(jewel_->getNumberOfRunningActions(), 0u);
}

TEST_F(JewelMoveActionTest, FadesBetween46And63PercentOfTheFlight) {
    // Alone, and inside a sequence as the board runs it (started mid-frame after a wait).
    struct Case {
        const char* name;
        float lead; // wait before the flight
    } cases[] = {{"alone", 0}, {"after a wait in a sequence", 0.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        jewel_->setOpacity(255);
        const float d = 0.676f;
        JewelMoveAction* move = JewelMoveAction::create(d, zigZag());
        if (c.lead > 0)
            jewel_->runAction(engine::Sequence::create({engine::DelayTime::create(c.lead), move}));
        else
            jewel_->runAction(move);
        const float frame = driver_.frameTime();
        float t = 0, lastOpaque = -1, firstClear = -1;
        int previous = 255;
        while (t < c.lead + d + 0.2f) {
            driver_.step(frame);
            t += frame;
            const int opacity = jewel_->getOpacity();
            EXPECT_LE(opacity, previous) << "the fade only goes down, t=" << t;
            previous = opacity;
            if (opacity == 255) lastOpaque = t;
            if (opacity == 0 && firstClear < 0) firstClear = t;
        }
        // About 0.311 s and 0.426 s into a flight of 0.676 s, to the frame.
        EXPECT_NEAR(lastOpaque - c.lead, 0.46f * d, 1.5f * frame);
        EXPECT_NEAR(firstClear - c.lead, 0.63f * d, 1.5f * frame);
        EXPECT_EQ(jewel_->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(JewelMoveActionTest, PathOfOnePlaceHoldsStill) {
    jewel_->setPosition(50, 60);
    jewel_->runAction(
        JewelMoveAction::create(0.3f, PointArray::create(std::vector<Vec2>{{50, 60}, {50, 60}})));
    for (int i = 0; i < 20; ++i) {
        driver_.step(driver_.frameTime());
        ASSERT_EQ(jewel_->getPosition(), Vec2(50, 60)) << "frame " << i;
    }
}

TEST_F(JewelMoveActionTest, NeedsAPath) {
    EXPECT_EQ(JewelMoveAction::create(0.3f, nullptr), nullptr);
    EXPECT_EQ(JewelMoveAction::create(0.3f, PointArray::create()), nullptr);
    // The path is kept for the action's life and swapped with its setter.
    PointArray* first = zigZag();
    JewelMoveAction* move = JewelMoveAction::create(0.3f, first);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->getPoints(), first);
    EXPECT_EQ(first->getReferenceCount(), 2u);
    PointArray* second = zigZag();
    move->setPoints(second);
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_EQ(second->getReferenceCount(), 2u);
}
