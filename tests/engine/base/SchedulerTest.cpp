/*
 * Drives a Scheduler on its own, one update() call per simulated frame, and checks which callbacks
 * run and in what order. There are two kinds: per-frame updates, one per target and ordered by
 * priority, and timers, identified by target and key and run after the updates. Many of the tests
 * change the schedule from inside a callback, while update() is still going through it, because
 * that is where removals and additions are easiest to get wrong.
 */
#include "engine/base/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Scheduler;

namespace {

constexpr float kFrame = 1.f / 60.f;

// Only the addresses of the fields matter: they serve as distinct targets, and their values are
// never read.
struct Targets {
    int a = 0, b = 0, c = 0;
};

TEST(Scheduler, UpdatesRunByPriorityThenSchedulingOrderThenTimersInSchedulingOrder)
{
    Scheduler scheduler;
    Targets t;
    int timerTarget = 0;
    std::vector<std::string> trace;
    // Scheduled before the updates but expected after them: the kind of callback counts before the
    // order of scheduling.
    scheduler.schedule([&](float) { trace.push_back("timer1"); }, &timerTarget, "one", 0.f, false);
    scheduler.scheduleUpdate(&t.a, 5, [&](float) { trace.push_back("a5"); });
    scheduler.scheduleUpdate(&t.b, -1, [&](float) { trace.push_back("b-1"); });
    scheduler.scheduleUpdate(&t.c, 5, [&](float) { trace.push_back("c5"); });
    scheduler.schedule([&](float) { trace.push_back("timer2"); }, &timerTarget, "two", 0.f, false);
    scheduler.update(kFrame);
    EXPECT_EQ(trace, (std::vector<std::string>{"b-1", "a5", "c5", "timer1", "timer2"}));
}

TEST(Scheduler, UnschedulingDuringUpdateIsSafeAndTakesEffectAtOnce)
{
    Scheduler scheduler;
    Targets t;
    std::vector<std::string> trace;
    scheduler.scheduleUpdate(&t.a, 0, [&](float) {
        trace.push_back("a");
        // The lambda goes on using its captures after removing itself, so the scheduler has to
        // keep the running callback alive until it returns.
        scheduler.unscheduleUpdate(&t.a);   // itself
        scheduler.unscheduleUpdate(&t.b);   // one not yet run this frame
        scheduler.unschedule("k", &t.c);    // a timer not yet run
    });
    scheduler.scheduleUpdate(&t.b, 1, [&](float) { trace.push_back("b"); });
    scheduler.schedule([&](float) { trace.push_back("timer"); }, &t.c, "k", 0.f, false);
    scheduler.update(kFrame);
    // A second frame shows that the removals last and were not just skipped once.
    scheduler.update(kFrame);
    EXPECT_EQ(trace, (std::vector<std::string>{"a"}));
    EXPECT_FALSE(scheduler.isUpdateScheduled(&t.a));
    EXPECT_FALSE(scheduler.isScheduled("k", &t.c));
}

TEST(Scheduler, CallbacksScheduledDuringUpdateFirstRunNextFrame)
{
    Scheduler scheduler;
    Targets t;
    std::vector<std::string> trace;
    scheduler.schedule(
        [&](float) {
            trace.push_back("first");
            // Joins the timers while they are being run, and still must not run in this frame.
            scheduler.schedule([&](float) { trace.push_back("added"); }, &t.b, "added", 0.f, false);
            // Priority -100 would put it ahead of everything, but the updates of this frame are
            // already over when a timer runs. It therefore leads the next frame, before "added".
            scheduler.scheduleUpdate(&t.c, -100, [&](float) { trace.push_back("update"); });
            scheduler.unschedule("first", &t.a);
        },
        &t.a, "first", 0.f, false);
    scheduler.update(kFrame);
    EXPECT_EQ(trace, (std::vector<std::string>{"first"}));
    scheduler.update(kFrame);
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "update", "added"}));
}

TEST(Scheduler, TimerThatUnschedulesItselfAndSchedulesTheSameKeyAgainKeepsTheNewOne)
{
    Scheduler scheduler;
    int target = 0;
    int oldRuns = 0, newRuns = 0;
    scheduler.schedule(
        [&](float) {
            ++oldRuns;
            // Without this line the next call would find the key still in use, change only the
            // interval and keep the old callback.
            scheduler.unschedule("k", &target);
            scheduler.schedule([&](float) { ++newRuns; }, &target, "k", 0.f, false);
        },
        &target, "k", 0.f, false);
    scheduler.update(kFrame);
    scheduler.update(kFrame);
    scheduler.update(kFrame);
    EXPECT_EQ(oldRuns, 1);
    // The old callback ran in frame 1, the new one in frames 2 and 3.
    EXPECT_EQ(newRuns, 2);
}

struct IntervalCase {
    const char* name;
    float interval;
    // Counts the firings after the first one: 0 fires once, 2 fires three times.
    unsigned repeat;
    float delay;
    int frames;
    std::vector<int> firingFrames;  // 1-based frame numbers
};

class SchedulerInterval : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(SchedulerInterval, FiresOnTheExpectedFrames)
{
    const IntervalCase& c = GetParam();
    Scheduler scheduler;
    int target = 0;
    // Declared outside the loop because the callback captures it by reference to record the
    // current frame number.
    int frame = 0;
    std::vector<int> fired;
    scheduler.schedule([&](float) { fired.push_back(frame); }, &target, "k", c.interval, c.repeat, c.delay, false);
    for (frame = 1; frame <= c.frames; ++frame) {
        scheduler.update(kFrame);
    }
    EXPECT_EQ(fired, c.firingFrames);
}

// At 60 frames per second 0.1 s is 6 frames, so firings fall on 6 and 12. The delay takes the
// place of the first interval: 0.05 s is 3 frames, then two repeats 6 frames apart give 3, 9 and
// 15, and nothing follows up to frame 40. A delay of 0.25 s is 15 frames.
INSTANTIATE_TEST_SUITE_P(
    Cases, SchedulerInterval,
    ::testing::Values(
        IntervalCase{"everyFrame", 0.f, Scheduler::REPEAT_FOREVER, 0.f, 3, {1, 2, 3}},
        IntervalCase{"tenthOfASecond", 0.1f, Scheduler::REPEAT_FOREVER, 0.f, 13, {6, 12}},
        IntervalCase{"halfSecond", 0.5f, Scheduler::REPEAT_FOREVER, 0.f, 61, {30, 60}},
        IntervalCase{"onceAfterDelay", 0.f, 0, 0.25f, 40, {15}},
        IntervalCase{"delayThenTwoRepeats", 0.1f, 2, 0.05f, 40, {3, 9, 15}}),
    [](const ::testing::TestParamInfo<IntervalCase>& info) { return std::string(info.param.name); });

TEST(Scheduler, CallbackReceivesTheTimeSinceItLastRan)
{
    Scheduler scheduler;
    int target = 0;
    std::vector<float> seen;
    scheduler.schedule([&](float dt) { seen.push_back(dt); }, &target, "k", 0.1f, false);
    for (int i = 0; i < 12; ++i) {
        scheduler.update(kFrame);
    }
    ASSERT_EQ(seen.size(), 2u);
    // The callback gets the time summed since its last run, six frames or 0.1 s, and not the
    // length of the latest frame. The tolerance absorbs float rounding in the sum.
    EXPECT_NEAR(seen[0], 0.1f, 1e-4f);
    EXPECT_NEAR(seen[1], 0.1f, 1e-4f);
}

TEST(Scheduler, SchedulingAnExistingKeyChangesOnlyTheInterval)
{
    Scheduler scheduler;
    int target = 0;
    int first = 0, second = 0;
    scheduler.schedule([&](float) { ++first; }, &target, "k", 0.f, false);
    // The key exists already, so this callback is discarded and the first one now waits a full
    // second. 59 frames are just short of that, and the 60th fires it.
    scheduler.schedule([&](float) { ++second; }, &target, "k", 1.f, false);
    for (int i = 0; i < 59; ++i) {
        scheduler.update(kFrame);
    }
    EXPECT_EQ(first, 0);
    scheduler.update(kFrame);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST(Scheduler, PauseAndResumeTouchOnlyThatTarget)
{
    Scheduler scheduler;
    Targets t;
    int a = 0, b = 0, timer = 0;
    scheduler.scheduleUpdate(&t.a, 0, [&](float) { ++a; });
    scheduler.schedule([&](float) { ++timer; }, &t.a, "k", 0.f, false);
    scheduler.scheduleUpdate(&t.b, 0, [&](float) { ++b; });
    // Pausing works per target, so it holds back both the update and the timer of t.a, while t.b
    // runs in both frames.
    scheduler.pauseTarget(&t.a);
    EXPECT_TRUE(scheduler.isTargetPaused(&t.a));
    EXPECT_FALSE(scheduler.isTargetPaused(&t.b));
    scheduler.update(kFrame);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(timer, 0);
    EXPECT_EQ(b, 1);
    scheduler.resumeTarget(&t.a);
    scheduler.update(kFrame);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(timer, 1);
    EXPECT_EQ(b, 2);
}

TEST(Scheduler, CallbackScheduledPausedWaitsForResume)
{
    Scheduler scheduler;
    int target = 0, runs = 0;
    // The last argument schedules the timer already paused; no pauseTarget() call is needed before
    // resumeTarget().
    scheduler.schedule([&](float) { ++runs; }, &target, "k", 0.f, true);
    scheduler.update(kFrame);
    EXPECT_EQ(runs, 0);
    scheduler.resumeTarget(&target);
    scheduler.update(kFrame);
    EXPECT_EQ(runs, 1);
}

TEST(Scheduler, UnscheduleAllForTargetDuringUpdateStopsEverythingOfThatTarget)
{
    Scheduler scheduler;
    Targets t;
    int a = 0, other = 0;
    // Priority -1 runs this before the update of t.a in the same frame, so a has to stay 0 from
    // the very first frame.
    scheduler.scheduleUpdate(&t.b, -1, [&](float) { scheduler.unscheduleAllForTarget(&t.a); });
    scheduler.scheduleUpdate(&t.a, 0, [&](float) { ++a; });
    scheduler.schedule([&](float) { ++a; }, &t.a, "x", 0.f, false);
    // Same key under another target: keys belong to their target, so this timer survives and runs
    // in both frames.
    scheduler.schedule([&](float) { ++other; }, &t.c, "x", 0.f, false);
    scheduler.update(kFrame);
    scheduler.update(kFrame);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(other, 2);
    EXPECT_FALSE(scheduler.isScheduled("x", &t.a));
    EXPECT_TRUE(scheduler.isScheduled("x", &t.c));
}

// From outside an update and from inside one: nothing runs afterwards, also what was scheduled during the update.
TEST(Scheduler, UnscheduleAllStopsEveryCallback)
{
    for (const bool fromInside : {false, true}) {
        Scheduler scheduler;
        Targets t;
        std::vector<std::string> trace;
        scheduler.scheduleUpdate(&t.a, 0, [&](float) {
            trace.push_back("a");
            if (fromInside) {
                // These two are still waiting for their first frame when unscheduleAll() comes,
                // which checks that it also drops callbacks not yet due to run.
                scheduler.scheduleUpdate(&t.c, 0, [&](float) { trace.push_back("late update"); });
                scheduler.schedule([&](float) { trace.push_back("late timer"); }, &t.c, "late", 0.f, false);
                scheduler.unscheduleAll();
            }
        });
        scheduler.scheduleUpdate(&t.b, 1, [&](float) { trace.push_back("b"); });
        scheduler.schedule([&](float) { trace.push_back("timer"); }, &t.b, "k", 0.f, false);
        if (fromInside) {
            scheduler.update(kFrame);
        } else {
            scheduler.unscheduleAll();
        }
        // Gives a callback that survived the chance to show itself. In the outside case this is
        // the only update, so the trace stays empty.
        scheduler.update(kFrame);
        EXPECT_EQ(trace, fromInside ? std::vector<std::string>{"a"} : std::vector<std::string>{}) << fromInside;
        for (void* target : {static_cast<void*>(&t.a), static_cast<void*>(&t.b), static_cast<void*>(&t.c)}) {
            EXPECT_FALSE(scheduler.isUpdateScheduled(target)) << fromInside;
        }
        EXPECT_FALSE(scheduler.isScheduled("k", &t.b)) << fromInside;
        EXPECT_FALSE(scheduler.isScheduled("late", &t.c)) << fromInside;
    }
}

TEST(Scheduler, EmptyCallbacksAreNotScheduled)
{
    Scheduler scheduler;
    int target = 0;
    scheduler.scheduleUpdate(&target, 0, nullptr);
    scheduler.schedule(nullptr, &target, "k", 0.f, false);
    EXPECT_FALSE(scheduler.isUpdateScheduled(&target));
    EXPECT_FALSE(scheduler.isScheduled("k", &target));
    // Calling an empty std::function throws, so a stored one would fail the test here.
    scheduler.update(kFrame);
}

TEST(Scheduler, SchedulingAnUpdateAgainReplacesCallbackAndPriority)
{
    Scheduler scheduler;
    Targets t;
    std::vector<std::string> trace;
    scheduler.scheduleUpdate(&t.a, 0, [&](float) { trace.push_back("a-old"); });
    scheduler.scheduleUpdate(&t.b, 1, [&](float) { trace.push_back("b"); });
    // A target has a single update, so this replaces the first one. Moving from priority 0 to 2
    // also places it behind t.b. Timers differ: scheduling an existing key keeps the old callback.
    scheduler.scheduleUpdate(&t.a, 2, [&](float) { trace.push_back("a-new"); });
    scheduler.update(kFrame);
    EXPECT_EQ(trace, (std::vector<std::string>{"b", "a-new"}));
}

} // namespace
