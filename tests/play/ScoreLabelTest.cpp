// The counting score: its rate for a difference, whole counts at 60 frames per second for jumps of
// 1, 100 and 10,000 (up and down), the single word to the host on arrival, and the calls that stop
// a count or start one with nothing to count.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "play/ScoreLabel.h"
#include "tests/play/support/BarStage.h"

namespace {

using bartest::ScoreHost;
using interfacetest::DialogStage;

constexpr const char* kDigits = "GameLayer/number/score";
constexpr const char* kTexture = "GameLayer/GameLayer.pvr.ccz";

class ScoreLabelTest : public ::testing::Test {
  protected:
    ScoreLabelTest() { bartest::addBarPictures(stage_); }

    ScoreLabel* makeLabel(int score, float speed = ScoreLabel::kDefaultAnimationSpeed) {
        ScoreLabel* label = ScoreLabel::create(score, kDigits, kTexture);
        label->setAnimationSpeed(speed);
        label->setDelegate(&host_);
        stage_.host()->addChild(label);
        return label;
    }

    // Frames until the host hears of the arrival (at most `limit`); -1 when it never does.
    int framesUntilDone(int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            stage_.step();
            if (host_.done > 0) return frame;
        }
        return -1;
    }

    DialogStage stage_;
    ScoreHost host_;
};

TEST_F(ScoreLabelTest, RateIsTheSpeedOrSixTenthsOfItPerPointLeft) {
    struct Case {
        float speed;
        int difference;
        float rate;
    };
    const Case cases[] = {
        {2, 0, 2},         {2, 1, 2},   {2, 2, 3},      {2, 100, 120},
        {2, 10000, 12000}, {11, 1, 11}, {11, 100, 660}, {11, 10000, 66000},
    };
    ScoreLabel* label = makeLabel(0);
    for (const Case& c : cases) {
        label->setAnimationSpeed(c.speed);
        EXPECT_EQ(label->displaySpeed(c.difference), c.rate) << c.speed << " x " << c.difference;
    }
}

// Whole counts at the default speed: the first frame's step, the frame the target shows, and the
// frame the host is told (one later: the arrival is noticed on the next frame). Far from the
// target the count shrinks the rest by 1.2 per second; the last point or two run at 2 per second.
TEST_F(ScoreLabelTest, CountsJumpsAtSixtyFramesPerSecondAndTellsTheHostOnce) {
    struct Case {
        int from;
        int to;
        float firstStep;
        int arrivalFrame;
    };
    const Case cases[] = {
        {0, 1, 1.0f / 30, 30},
        {0, 100, 2, 257},
        {0, 10000, 200, 485},
        {0, -1, -1.0f / 30, 30},
        {0, -100, -2, 257},
        {-10000, 0, 200, 455},
        // Counting down shows the target a point early: 0.9 is already "0".
        {10000, 0, -200, 455},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        host_.done = 0;
        ScoreLabel* label = makeLabel(c.from);
        label->setScore(c.to, true);
        EXPECT_EQ(label->getString(), std::to_string(c.from));
        stage_.step();
        EXPECT_NEAR(label->getDisplayedScore() - static_cast<float>(c.from), c.firstStep, 1e-4);

        int shownAt = 1;
        float previous = label->getDisplayedScore();
        while (label->getString() != std::to_string(c.to) && shownAt < 2000) {
            stage_.step();
            ++shownAt;
            // Never past the target, never back.
            const float now = label->getDisplayedScore();
            if (c.to > c.from) {
                ASSERT_GE(now, previous);
                ASSERT_LE(now, static_cast<float>(c.to));
            } else {
                ASSERT_LE(now, previous);
                ASSERT_GE(now, static_cast<float>(c.to));
            }
            previous = now;
        }
        EXPECT_EQ(shownAt, c.arrivalFrame);
        EXPECT_EQ(host_.done, 0);
        stage_.step();
        EXPECT_EQ(host_.done, 1);
        EXPECT_FALSE(label->isUpdating());
        stage_.advance(1.0);
        EXPECT_EQ(host_.done, 1);
        EXPECT_EQ(label->getDiaplayScore(), c.to);
        label->removeFromParent();
    }
}

TEST_F(ScoreLabelTest, TheLastPointOfACountRunsAtTheSpeed) {
    ScoreLabel* label = makeLabel(0);
    label->setScore(100, true);
    while (label->getDisplayedScore() < 99.0f)
        stage_.step();
    const float before = label->getDisplayedScore();
    stage_.step();
    EXPECT_NEAR(label->getDisplayedScore() - before, 2.0f / 60, 1e-4);
}

TEST_F(ScoreLabelTest, TheValueShownAnimatedStopsOnTheNextFrameWithOneWord) {
    ScoreLabel* label = makeLabel(250);
    label->setScore(250, true);
    EXPECT_TRUE(label->isUpdating());
    stage_.step();
    EXPECT_FALSE(label->isUpdating());
    EXPECT_EQ(host_.done, 1);
    stage_.advance(0.5);
    EXPECT_EQ(host_.done, 1);
    EXPECT_EQ(label->getString(), "250");
}

TEST_F(ScoreLabelTest, AJumpDuringACountShowsAtOnceAndNothingIsTold) {
    ScoreLabel* label = makeLabel(0);
    label->setScore(500, true);
    stage_.step(10);
    ASSERT_LT(label->getDiaplayScore(), 500);
    label->setScore(800, false);
    EXPECT_EQ(label->getString(), "800");
    EXPECT_EQ(label->getDiaplayScore(), 800);
    EXPECT_FALSE(label->isUpdating());
    stage_.advance(2.0);
    EXPECT_EQ(host_.done, 0);
    EXPECT_EQ(label->getString(), "800");
}

TEST_F(ScoreLabelTest, ARetargetDuringACountKeepsOneCountAndOneWord) {
    ScoreLabel* label = makeLabel(0);
    label->setScore(100, true);
    stage_.step(20);
    label->setScore(300, true);
    EXPECT_GT(framesUntilDone(600), 0);
    EXPECT_EQ(host_.done, 1);
    EXPECT_EQ(label->getString(), "300");
}

TEST_F(ScoreLabelTest, ALabelOffTheStageCountsOnceItEnters) {
    engine::Ref<ScoreLabel> label(ScoreLabel::create(0, kDigits, kTexture));
    label->setDelegate(&host_);
    label->setScore(10, true);
    stage_.step(30);
    EXPECT_EQ(label->getString(), "0");
    stage_.host()->addChild(label.get());
    EXPECT_GT(framesUntilDone(600), 0);
    EXPECT_EQ(label->getString(), "10");
}

// The largest score the game can reach is the largest int; a float holds it as one above, which a
// plain conversion would turn into the smallest int.
TEST_F(ScoreLabelTest, TheLargestIntShowsAsItself) {
    ScoreLabel* label = makeLabel(0);
    label->setScore(INT_MAX, false);
    EXPECT_EQ(label->getString(), "2147483647");
    EXPECT_EQ(label->getDiaplayScore(), INT_MAX);
    label->setScore(INT_MAX - 5, true);
    stage_.step(3);
    EXPECT_EQ(label->getString(), "2147483647");
    EXPECT_EQ(host_.done, 1);
}

TEST_F(ScoreLabelTest, CreateShowsTheScore) {
    ScoreLabel* label = makeLabel(-42);
    EXPECT_EQ(label->getString(), "-42");
    EXPECT_EQ(label->getTargetScore(), -42);
    EXPECT_FALSE(label->isUpdating());
    EXPECT_EQ(label->getAnimationSpeed(), ScoreLabel::kDefaultAnimationSpeed);
}

} // namespace
