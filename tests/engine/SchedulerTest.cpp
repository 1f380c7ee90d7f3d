/*
 * Tests a scheduler that drives per-frame updates and timers from a single call to update with the
 * elapsed time. Updates run by ascending priority and timers come after them. Targets append their
 * names to a shared journal, so both the order and the number of calls can be compared with a
 * list. The harder cases change the schedule, or release the target, from inside a callback while
 * the scheduler is still going through its entries. Targets on the stack are unscheduled at the
 * end of a test because they are destroyed before the scheduler.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/Scheduler.h"

namespace {

using eng::Ref;
using eng::Scheduler;

// Plain scheduler targets that note their calls.
struct Target : Ref {
    Target(std::string n, std::vector<std::string>* j) : name(std::move(n)), journal(j) {}
    void update(float) override
    {
        // Noted before the hook runs, so the call is on record even when the hook takes this
        // target off the schedule.
        journal->push_back(name);
        if (onUpdate)
            onUpdate();
    }
    void tick(float dt)
    {
        journal->push_back(name + ":tick");
        lastDt = dt;
    }
    std::string name;
    std::vector<std::string>* journal;
    // Optional action run inside update, used to change the schedule in the middle of a tick.
    std::function<void()> onUpdate;
    float lastDt = 0.f;
};

TEST(Scheduler, UpdatesRunInPriorityOrderNegativeFirst)
{
    std::vector<std::string> journal;
    Scheduler s;
    Target a("a", &journal), b("b", &journal), c("c", &journal), d("d", &journal), e("e", &journal);
    s.scheduleUpdateForTarget(&a, 5, false);
    s.scheduleUpdateForTarget(&b, -3, false);
    s.scheduleUpdateForTarget(&c, 0, false);
    s.scheduleUpdateForTarget(&d, -10, false);
    s.scheduleUpdateForTarget(&e, 0, false);
    s.update(0.016f);
    // The priorities run -10, -3, 0, 0, 5. c and e share 0 and keep the order in which they were
    // scheduled.
    EXPECT_EQ(journal, (std::vector<std::string>{"d", "b", "c", "e", "a"}));

    // Rescheduling with another priority moves the target.
    journal.clear();
    // Moves a from 5 to -20. It must appear once in the next journal, so the old entry has to go.
    s.scheduleUpdateForTarget(&a, -20, false);
    s.update(0.016f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "d", "b", "c", "e"}));
    s.unscheduleAll();
}

// One timer setup, driven by ticks updates of step seconds each, with the number of calls it
// should produce.
struct TimerCase {
    const char* name;
    float interval;
    // Calls after the first one, so 0 means a single call and 2 means three.
    unsigned repeat;
    float delay;
    float step;
    int ticks;
    int expectedCalls;
};

class SchedulerTimers : public ::testing::TestWithParam<TimerCase> {};

TEST_P(SchedulerTimers, FireByIntervalRepeatAndDelay)
{
    const TimerCase& tc = GetParam();
    std::vector<std::string> journal;
    Scheduler s;
    Target t("t", &journal);
    s.scheduleSelector(QV_SCHEDULE_SELECTOR(Target::tick), &t, tc.interval, tc.repeat, tc.delay, false);
    for (int i = 0; i < tc.ticks; ++i)
        s.update(tc.step);
    EXPECT_EQ(static_cast<int>(journal.size()), tc.expectedCalls) << tc.name;
    s.unscheduleAll();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SchedulerTimers,
    ::testing::Values(TimerCase{"every tick", 0.f, Scheduler::kRepeatForever, 0.f, 0.1f, 7, 7},
                      TimerCase{"one per second", 1.f, Scheduler::kRepeatForever, 0.f, 0.25f, 12, 3},
                      TimerCase{"at most one call per tick", 0.1f, Scheduler::kRepeatForever, 0.f, 1.f, 4, 4},
                      TimerCase{"repeat 2 means three calls", 0.5f, 2, 0.f, 0.5f, 10, 3},
                      TimerCase{"once after a delay", 0.f, 0, 1.f, 0.3f, 10, 1},
                      TimerCase{"delay not reached", 0.f, 0, 1.f, 0.3f, 3, 0},
                      TimerCase{"delay then interval", 1.f, Scheduler::kRepeatForever, 2.f, 0.5f, 8, 3}),
    [](const ::testing::TestParamInfo<TimerCase>& info) {
        // googletest allows only letters, digits and underscores in these names, so "every tick"
        // becomes every_tick. The cast is needed because isalnum is undefined for negative char
        // values.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

TEST(Scheduler, TimerReceivesTheTimeSinceItsLastCall)
{
    std::vector<std::string> journal;
    Scheduler s;
    Target t("t", &journal);
    s.scheduleSelector(QV_SCHEDULE_SELECTOR(Target::tick), &t, 1.f, Scheduler::kRepeatForever, 0.f, false);
    for (int i = 0; i < 5; ++i)
        s.update(0.25f);
    ASSERT_EQ(journal.size(), 1u);
    // The call comes on the fourth step and gets the 1 s gathered since the start, not the 0.25 s
    // of that step.
    EXPECT_FLOAT_EQ(t.lastDt, 1.f);
    s.unscheduleAll();
}

TEST(Scheduler, PausedTargetsDoNotAdvance)
{
    std::vector<std::string> journal;
    Scheduler s;
    Target t("t", &journal);
    s.scheduleUpdateForTarget(&t, 0, false);
    s.scheduleSelector(QV_SCHEDULE_SELECTOR(Target::tick), &t, 1.f, Scheduler::kRepeatForever, 0.f, false);
    s.update(0.5f);
    s.pauseTarget(&t);
    EXPECT_TRUE(s.isTargetPaused(&t));
    // Five seconds go by here, five times the timer's interval, and none of it may count.
    for (int i = 0; i < 10; ++i)
        s.update(0.5f);
    EXPECT_EQ(journal, (std::vector<std::string>{"t"}));
    s.resumeTarget(&t);
    s.update(0.5f);  // the timer had 0.5 s before the pause
    // The timer's 0.5 s from before the pause and the 0.5 s after it reach the interval together.
    // The update is noted first because timers run after updates.
    EXPECT_EQ(journal, (std::vector<std::string>{"t", "t", "t:tick"}));
    s.unscheduleAll();
}

TEST(Scheduler, ScheduledPausedStartsPaused)
{
    std::vector<std::string> journal;
    Scheduler s;
    Target t("t", &journal);
    s.scheduleUpdateForTarget(&t, 0, true);
    s.update(0.1f);
    EXPECT_TRUE(journal.empty());
    s.resumeTarget(&t);
    s.update(0.1f);
    EXPECT_EQ(journal.size(), 1u);
    s.unscheduleAll();
}

TEST(Scheduler, EntriesRemovedInsideACallbackAreNotCalledAgainThatTick)
{
    std::vector<std::string> journal;
    Scheduler s;
    Target a("a", &journal), b("b", &journal), c("c", &journal);
    s.scheduleUpdateForTarget(&a, 0, false);
    s.scheduleUpdateForTarget(&b, 1, false);
    s.scheduleSelector(QV_SCHEDULE_SELECTOR(Target::tick), &c, 0.f, Scheduler::kRepeatForever, 0.f, false);
    // Runs during the first update of the tick, when b and c's timer are still to come. Removing
    // them must take effect at once, while the new entry for c has to wait despite its earlier
    // priority.
    a.onUpdate = [&] {
        s.unscheduleUpdateForTarget(&a);           // itself
        s.unscheduleUpdateForTarget(&b);           // a later update
        s.unscheduleAllForTarget(&c);              // a timer of this tick
        s.scheduleUpdateForTarget(&c, -5, false);  // added: next tick
    };
    s.update(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
    journal.clear();
    s.update(0.1f);
    // Only the update added from inside the callback is left; the entries of a and b and c's timer
    // are gone.
    EXPECT_EQ(journal, (std::vector<std::string>{"c"}));
    s.unscheduleAll();
}

TEST(Scheduler, KeyedCallbackCanRescheduleItselfFromInside)
{
    std::vector<std::string> journal;
    Scheduler s;
    Target t("t", &journal);
    int calls = 0;
    // Declared before it is assigned because the lambda captures cb by reference to schedule
    // itself again.
    std::function<void(float)> cb;
    cb = [&](float) {
        ++calls;
        // The running entry has the same key and is on its last call. Ending it must not take the
        // new entry along, or calls would stay at 1.
        if (calls == 1)
            s.schedule(cb, &t, "k", 0.f, 0, 0.f, false);  // once more
    };
    s.schedule(cb, &t, "k", 0.f, 0, 0.f, false);
    for (int i = 0; i < 5; ++i)
        s.update(0.1f);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(s.isScheduled("k", &t));
}

TEST(Scheduler, UnscheduleAllKeepsSystemPriorityUpdates)
{
    std::vector<std::string> journal;
    Scheduler s;
    Target sys("sys", &journal), user("user", &journal);
    s.scheduleUpdateForTarget(&sys, Scheduler::kPrioritySystem, false);
    s.scheduleUpdateForTarget(&user, 0, false);
    s.scheduleSelector(QV_SCHEDULE_SELECTOR(Target::tick), &user, 0.f, Scheduler::kRepeatForever, 0.f, false);
    s.unscheduleAll();
    s.update(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"sys"}));
    // unscheduleAll leaves the system priority in place, so this target has to be removed by name
    // before it goes out of scope.
    s.unscheduleAllForTarget(&sys);
}

// A heap target that releases its last reference from inside its own update.
struct SelfReleasing : Ref {
    explicit SelfReleasing(bool* destroyed) : destroyed(destroyed) {}
    ~SelfReleasing() override
    {
        *destroyed = true;
        // Calls back into the scheduler from the destructor, which can happen while the scheduler
        // is letting go of this very target.
        if (scheduler)
            scheduler->unscheduleAllForTarget(this);
    }
    void update(float) override
    {
        // Gives up the reference from new. Unless the scheduler holds one of its own during the
        // call, the next line would read a destroyed object.
        release();
        stillAlive = !*destroyed;
    }
    bool* destroyed;
    Scheduler* scheduler = nullptr;
    // Static, so the result can still be read after the object is gone.
    static inline bool stillAlive = false;
};

TEST(Scheduler, TargetIsKeptAliveWhileItsCallbackRuns)
{
    Scheduler s;
    bool destroyed = false;
    auto* t = new SelfReleasing(&destroyed);
    t->scheduler = &s;
    s.scheduleUpdateForTarget(t, 0, false);
    s.update(0.1f);
    EXPECT_TRUE(SelfReleasing::stillAlive);
    EXPECT_TRUE(destroyed);
    // The object no longer exists, so t serves only as a key to check that its entry went too.
    EXPECT_FALSE(s.isUpdateScheduled(t));
}

TEST(Scheduler, TimeScaleScalesTheDelta)
{
    std::vector<std::string> journal;
    Scheduler s;
    Target t("t", &journal);
    s.setTimeScale(2.f);
    s.scheduleSelector(QV_SCHEDULE_SELECTOR(Target::tick), &t, 1.f, Scheduler::kRepeatForever, 0.f, false);
    s.update(0.5f);
    // A step of 0.5 s at scale 2 counts as 1 s and reaches the interval in one tick; unscaled it
    // would get only halfway.
    EXPECT_EQ(journal.size(), 1u);
    s.unscheduleAll();
}

}  // namespace
