// The lucky wheel's rotation profile driven frame by frame: every sector from
// several start angles ends on its rest angle at 60 frames per second, at
// 5 frames per second and with a long frame in the cruise; the speed never
// goes below 0, and the creep never jumps over its target.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "rewards/LuckySpinMotion.h"

namespace {

struct SpinRun {
    float rotation = 0;   // where the wheel rests
    bool stopped = false; // it came to rest within the frame budget
    float minSpeed = 0;
    bool turnedBack = false; // some frame turned the wheel backwards before the creep
    float profileEnd = 0;    // the rotation when the speed profile was over
    int frames = 0;
};

// Each frame's length, from the motion as the frame begins and the frame's number.
using FrameTime = std::function<float(const LuckySpinMotion&, int)>;

// Spins from `start` to sector `index`.
SpinRun spin(int index, float start, const FrameTime& dt) {
    LuckySpinMotion motion;
    motion.start(index, start);
    SpinRun run;
    float rotation = start;
    const float profile = motion.accelerateTime + motion.uniformTime + motion.decelerateTime;
    bool inProfile = true;
    for (int frame = 0; frame < 200000; ++frame) {
        const float before = rotation;
        const bool wasInProfile = motion.elapsedTime - profile < LuckySpinMotion::kEpsilon;
        const LuckySpinMotion::Frame f = motion.step(rotation, dt(motion, frame));
        rotation = f.rotation;
        run.minSpeed = std::min(run.minSpeed, motion.speed);
        if (wasInProfile && rotation < before) run.turnedBack = true;
        if (inProfile && !wasInProfile) {
            inProfile = false;
            run.profileEnd = before;
        }
        if (f.stopped) {
            run.stopped = true;
            run.frames = frame + 1;
            break;
        }
    }
    run.rotation = rotation;
    return run;
}

const float kStarts[] = {0, 1, 23, 180, 338, 359};

TEST(LuckySpinMotion, TargetsAndRestAnglesPutTheSectorUnderThePointer) {
    const float targets[] = {2858, 2813, 2768, 2723, 2678, 2633, 2588, 2543};
    const int rests[] = {338, 293, 248, 203, 158, 113, 68, 23};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(LuckySpinMotion::targetRotationFor(i), targets[i]);
        EXPECT_EQ(LuckySpinMotion::restAngleFor(i), rests[i]);
        // The sector's centre, 45 i + 22.5 degrees clockwise from 12 o'clock as built, stands 0.5 degrees
        // past it.
        EXPECT_FLOAT_EQ(std::fmod(45.0f * i + 22.5f + rests[i], 360.0f), 0.5f);
    }
}

TEST(LuckySpinMotion, StartSetsTheProfileForTheDistanceLeft) {
    struct Case {
        int index;
        float from;
        float distance;
    } const cases[] = {{0, 0, 2858}, {7, 0, 2543}, {0, 338, 2520}, {7, 359, 2184}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + " from " + std::to_string(c.from));
        LuckySpinMotion m;
        m.speed = 99;
        m.elapsedTime = 9;
        m.start(c.index, c.from);
        EXPECT_EQ(m.rotationDistance, c.distance);
        EXPECT_EQ(m.speed, 0);
        EXPECT_EQ(m.elapsedTime, 0);
        EXPECT_EQ(m.acceleration, 1000);
        EXPECT_EQ(m.deceleration, 210);
        EXPECT_FLOAT_EQ(m.accelerateTime, 0.86f);
        EXPECT_FLOAT_EQ(m.decelerateTime, 4.0952382f);
        EXPECT_EQ(m.maxSpeed, 860);
        EXPECT_FLOAT_EQ(m.uniformTime, (c.distance - 369.8f - 1760.9524f) / 860);
    }
    // The cruise lasts from about 0.062 s (the shortest way) to 0.846 s (the longest).
    LuckySpinMotion shortest, longest;
    shortest.start(7, 359);
    longest.start(0, 0);
    EXPECT_NEAR(shortest.uniformTime, 0.062, 0.001);
    EXPECT_NEAR(longest.uniformTime, 0.846, 0.001);
}

TEST(LuckySpinMotion, EverySectorFromEveryStartRestsOnItsAngleAtSixtyFramesPerSecond) {
    for (int i = 0; i < 8; ++i) {
        for (float start : kStarts) {
            SCOPED_TRACE(std::to_string(i) + " from " + std::to_string(start));
            const SpinRun run = spin(i, start, [](const LuckySpinMotion&, int) { return 1.0f / 60; });
            ASSERT_TRUE(run.stopped);
            EXPECT_EQ(run.rotation, LuckySpinMotion::restAngleFor(i));
            EXPECT_GE(run.minSpeed, 0);
            EXPECT_FALSE(run.turnedBack);
            // The profile leaves the wheel short by less than one frame at full speed; the creep does the
            // rest.
            const float target = LuckySpinMotion::targetRotationFor(i);
            EXPECT_LE(run.profileEnd, target);
            EXPECT_GT(run.profileEnd, target - 860.0f / 60);
            // About 6 s of profile and at most 1.8 s of creep.
            EXPECT_LT(run.frames, 60 * 8);
        }
    }
}

TEST(LuckySpinMotion, LongFramesStillEndOnTheSameAngle) {
    struct Case {
        const char* name;
        FrameTime dt;
    };
    const Case cases[] = {
        {"5 frames per second: creep steps longer than a degree",
         [](const LuckySpinMotion&, int) { return 0.2f; }},
        {"a 0.1 s hitch in the middle of the cruise",
         [](const LuckySpinMotion& m, int) {
             const float middle = m.accelerateTime + m.uniformTime / 2;
             return m.elapsedTime >= middle && m.elapsedTime < middle + 1.0f / 60 ? 0.1f : 1.0f / 60;
         }},
        {"a 0.5 s frame over the end of the acceleration",
         [](const LuckySpinMotion&, int f) { return f == 40 ? 0.5f : 1.0f / 60; }},
        {"a first frame past the whole cruise",
         [](const LuckySpinMotion&, int f) { return f == 0 ? 2.0f : 1.0f / 60; }},
        {"frames of 0.33 s", [](const LuckySpinMotion&, int) { return 0.33f; }},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 8; ++i) {
            for (float start : {0.0f, 338.0f, 359.0f}) {
                SCOPED_TRACE(std::string(c.name) + ", sector " + std::to_string(i) + " from " +
                             std::to_string(start));
                const SpinRun run = spin(i, start, c.dt);
                ASSERT_TRUE(run.stopped);
                EXPECT_EQ(run.rotation, LuckySpinMotion::restAngleFor(i));
                EXPECT_GE(run.minSpeed, 0);
            }
        }
    }
}

TEST(LuckySpinMotion, CreepStepsStopOnTheTargetFromEitherSide) {
    // Once the profile is over, each step moves 8 degrees per second toward the
    // target's whole degree and never past the target itself.
    struct Case {
        float from;
        float dt;
        float next;
    } const cases[] = {
        {2850.0f, 0.5f, 2854.0f},   // 4 degrees on
        {2856.5f, 0.5f, 2858.0f},   // 1.5 left: lands on the target
        {2859.5f, 0.2f, 2858.0f},   // 1.5 past: back onto it
        {2870.0f, 1.0f, 2862.0f},   // 8 back
        {2858.75f, 0.2f, 2858.75f}, // the target's whole degree: the stop
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        LuckySpinMotion m;
        m.start(0, 0);
        m.elapsedTime = m.accelerateTime + m.uniformTime + m.decelerateTime + 0.01f;
        const LuckySpinMotion::Frame f = m.step(c.from, c.dt);
        if (c.next == c.from) {
            EXPECT_TRUE(f.stopped);
            EXPECT_EQ(f.rotation, 338);
        } else {
            EXPECT_FALSE(f.stopped);
            EXPECT_FLOAT_EQ(f.rotation, c.next);
        }
    }
}

TEST(LuckySpinMotion, PhasesSplitAFrameAtTheirBoundaries) {
    LuckySpinMotion m;
    m.start(0, 0); // cruise 0.846 s
    // Accelerating: v' = v + a dt, the trapezoid's area.
    LuckySpinMotion::Frame f = m.step(0, 0.5f);
    EXPECT_FLOAT_EQ(m.speed, 500);
    EXPECT_FLOAT_EQ(f.rotation, 125);
    // The frame that ends the acceleration counts only its part before t1.
    f = m.step(f.rotation, 0.5f);
    EXPECT_FLOAT_EQ(m.speed, 860);
    EXPECT_FLOAT_EQ(f.rotation, 125 + 0.36f * (500 + 860) / 2);
    // Cruising.
    const float cruiseStart = f.rotation;
    f = m.step(f.rotation, 0.5f);
    EXPECT_FLOAT_EQ(f.rotation, cruiseStart + 430);
    // The frame in which deceleration begins: full speed up to t1 + t2, braking after.
    const float t = m.elapsedTime;
    const float td = t + 0.5f - m.accelerateTime - m.uniformTime;
    const float before = f.rotation;
    f = m.step(f.rotation, 0.5f);
    EXPECT_FLOAT_EQ(m.speed, 860 - td * 210);
    EXPECT_FLOAT_EQ(f.rotation, before + 860 * (0.5f - td) + td * (860 + m.speed) / 2);
    // Braking.
    const float v = m.speed;
    const float braking = f.rotation;
    f = m.step(f.rotation, 0.5f);
    EXPECT_FLOAT_EQ(m.speed, v - 105);
    EXPECT_FLOAT_EQ(f.rotation, braking + (v + v - 105) / 2 * 0.5f);
    // Braking on to the frame in which deceleration ends: only its part before t3 counts, and the speed is 0.
    const float end = m.accelerateTime + m.uniformTime + m.decelerateTime;
    while (m.elapsedTime + 0.5f - end <= LuckySpinMotion::kEpsilon)
        f = m.step(f.rotation, 0.5f);
    const float last = m.speed;
    const float before2 = f.rotation;
    const float over = m.elapsedTime + 0.5f - end;
    f = m.step(f.rotation, 0.5f);
    EXPECT_EQ(m.speed, 0);
    EXPECT_NEAR(f.rotation, before2 + last / 2 * (0.5f - over), 1e-3);
    EXPECT_FALSE(f.stopped);
}

} // namespace
