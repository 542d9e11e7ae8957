/*
 * Steps a Scheduler by hand with update() and lets the callbacks record when, how often and in
 * what order they run. Each test owns its scheduler, so no state passes between them. Targets are
 * addresses of local ints that serve purely as identities, and the key string tells apart several
 * timers on one target.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Scheduler.h"

using namespace engine;

TEST(Scheduler, TimersFireOnIntervalDelayAndRepeatCount) {
    struct Case {
        const char* what;
        float interval;
        unsigned repeat;
        float delay;
        std::vector<int> expectedFrames; // frames of 0.25 s on which it fires
    };
    // Steps of 0.25 s are exact in binary, so no rounding blurs the frame on which a timer falls
    // due. With a delay of 0.75 and an interval of 0.5, the calls come at 0.75 s and 1.25 s, which
    // are frames 3 and 5. A repeat of 2 means the first call plus two more.
    const Case cases[] = {
        {"every frame", 0, Scheduler::REPEAT_FOREVER, 0, {1, 2, 3, 4, 5, 6}},
        {"one interval later, then every interval", 0.5f, Scheduler::REPEAT_FOREVER, 0, {2, 4, 6}},
        {"a delay replaces the first interval", 0.5f, Scheduler::REPEAT_FOREVER, 0.75f, {3, 5}},
        {"repeat counts extra calls", 0.25f, 2, 0, {1, 2, 3}},
        {"once after a delay", 0, 0, 1.0f, {4}},
        {"interval longer than the run", 2.0f, Scheduler::REPEAT_FOREVER, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scheduler s;
        int target = 0;
        int frame = 0;
        std::vector<int> fired;
        // The callback captures frame by reference and so records the number of the step being
        // run, which is why frame is declared outside the loop.
        s.schedule([&](float) { fired.push_back(frame); }, &target, c.interval, c.repeat, c.delay, false,
                   "k");
        for (frame = 1; frame <= 6; ++frame)
            s.update(0.25f);
        EXPECT_EQ(fired, c.expectedFrames);
    }
}

TEST(Scheduler, IntervalCarriesSurplusSoItDoesNotDrift) {
    Scheduler s;
    int target = 0, calls = 0;
    s.schedule([&](float) { ++calls; }, &target, 0.05f, false, "tick");
    // Sixty steps make one second, and 1 / 0.05 = 20 calls. If each call slipped by one frame, the
    // timer would fire every fourth step and reach just 15.
    for (int i = 0; i < 60; ++i)
        s.update(1.0f / 60);
    EXPECT_EQ(calls, 20) << "a 0.05 s timer fires every third frame at 60 fps";
}

TEST(Scheduler, UpdatesRunByPriorityThenArrivalBeforeTimers) {
    Scheduler s;
    std::string order;
    int a = 0, b = 0, c = 0, d = 0;
    // Registered before the updates, so the T at the end of the order comes from the rule that
    // updates run first and not from arrival.
    s.schedule([&](float) { order += "T"; }, &d, 0, false, "timer");
    s.scheduleUpdate(&a, 5, false, [&](float) { order += "a"; });
    s.scheduleUpdate(&b, -1, false, [&](float) { order += "b"; });
    s.scheduleUpdate(&c, 5, false, [&](float) { order += "c"; });
    s.update(0.1f);
    EXPECT_EQ(order, "bacT");
    order.clear();
    // Priority -2 now puts this ahead of b at -1. Had it been added beside the old update, a
    // lower-case a would still appear in the order.
    s.scheduleUpdate(&a, -2, false, [&](float) { order += "A"; }); // replaces a's update
    s.update(0.1f);
    EXPECT_EQ(order, "AbcT");
}

TEST(Scheduler, ChangesDuringAPassTakeEffectSafely) {
    Scheduler s;
    int self = 0, other = 0;
    int selfCalls = 0, addedCalls = 0, rescheduledCalls = 0, otherCalls = 0;
    s.schedule(
        [&](float) {
            ++selfCalls;
            // The statements after this one still use the captures, so the scheduler must keep a
            // callback alive until it returns, even when its timer has been removed.
            s.unschedule("self", &self); // from inside its own call
            s.schedule([&](float) { ++addedCalls; }, &self, 0, false, "added");
            s.unscheduleAllForTarget(&other);
        },
        &self, 0, false, "self");
    // Scheduled after "self", so its turn in the pass comes once that callback has already removed
    // it.
    s.schedule([&](float) { ++otherCalls; }, &other, 0, false, "o");
    s.update(0.1f);
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(addedCalls, 0) << "scheduled during the pass: runs from the next frame";
    EXPECT_EQ(otherCalls, 0) << "unscheduled earlier in the pass: does not run";
    s.update(0.1f);
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(addedCalls, 1);

    // Rescheduling a running key from inside its call does not run it twice.
    s.schedule(
        [&](float) {
            ++rescheduledCalls;
            // The replacement adds to the same counter, so running it in this same pass would show
            // up as 2.
            s.schedule([&](float) { ++rescheduledCalls; }, &self, 0, false, "again");
        },
        &self, 0, false, "again");
    s.update(0.1f);
    EXPECT_EQ(rescheduledCalls, 1);
    EXPECT_TRUE(s.isScheduled("again", &self));
    // What remains is "added" and the replaced "again"; a reschedule under the same key leaves one
    // timer, not two.
    EXPECT_EQ(s.timerCount(), 2u);
}

TEST(Scheduler, PausedTargetsAndBadTimeDoNotAdvance) {
    Scheduler s;
    int t = 0;
    std::vector<float> dts;
    s.schedule([&](float dt) { dts.push_back(dt); }, &t, 0, false, "k");
    s.pauseTarget(&t);
    s.update(0.1f);
    EXPECT_TRUE(dts.empty());
    s.resumeTarget(&t);
    // A negative or NaN step counts as 0. The every-frame timer still runs, hence two entries of
    // 0, and the paused update before them left none.
    s.update(-1.0f);
    s.update(NAN);
    EXPECT_EQ(dts, (std::vector<float>{0.0f, 0.0f}));

    int fresh = 0;
    s.schedule([&](float) {}, &fresh, 0, true, "paused from the start");
    EXPECT_TRUE(s.isTargetPaused(&fresh));
    // Removing something that was not scheduled does nothing, and a null callback is refused
    // instead of being stored and called later.
    s.unschedule("absent", &fresh);
    s.unscheduleUpdate(&fresh);
    s.schedule(nullptr, &fresh, 0, false, "empty");
    EXPECT_FALSE(s.isScheduled("empty", &fresh));
}
