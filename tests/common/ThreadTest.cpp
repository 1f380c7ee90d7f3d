#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

#include "common/util/tthread.h"
#include "engine/ThreadSignalStack.h"

#include <csignal>

using tthread::thread;

namespace {

// A gate the test opens; threads wait on it with the layer's own primitives.
struct Gate {
    tthread::mutex m;
    tthread::condition_variable cv;
    bool open = false;
    int arrived = 0;
    int left = 0;

    void wait()
    {
        tthread::lock_guard<tthread::mutex> g(m);
        ++arrived;
        cv.notify_all();
        while (!open)
            cv.wait(m);
        ++left;
        cv.notify_all();
    }
    void waitLeft(int n)
    {
        tthread::lock_guard<tthread::mutex> g(m);
        while (left < n)
            cv.wait(m);
    }
    void waitArrived(int n)
    {
        tthread::lock_guard<tthread::mutex> g(m);
        while (arrived < n)
            cv.wait(m);
    }
    void release()
    {
        tthread::lock_guard<tthread::mutex> g(m);
        open = true;
        cv.notify_all();
    }
};

void waitAtGate(void* p) { static_cast<Gate*>(p)->wait(); }

struct IdProbe {
    Gate* gate;
    thread::id seen;
};

void recordOwnId(void* p)
{
    IdProbe* probe = static_cast<IdProbe*>(p);
    probe->seen = tthread::this_thread::get_id();
    probe->gate->wait();
}

void doNothing(void*) {}

bool idsInOrderOfAsking()
{
    Gate gate;
    IdProbe a{&gate, {}};
    thread t1(waitAtGate, &gate);
    thread t2(waitAtGate, &gate);
    gate.waitArrived(2);
    bool ok = t2.get_id().value() == 1 && t1.get_id().value() == 2 && tthread::this_thread::get_id().value() == 3 &&
              t2.get_id().value() == 1 && tthread::this_thread::get_id().value() == 3;
    thread t3(recordOwnId, &a);
    gate.waitArrived(3);
    ok = ok && a.seen.value() == 4 && t3.get_id().value() == 4;
    gate.release();
    t1.join();
    t2.join();
    t3.join();
    return ok;
}

}  // namespace

TEST(Thread, RunsTheFunctionWithItsArgumentAndJoins)
{
    struct Work {
        int input;
        int output;
    } work{21, 0};
    thread t(
        [](void* p) {
            Work* w = static_cast<Work*>(p);
            w->output = w->input * 2;
        },
        &work);
    t.join();
    EXPECT_EQ(42, work.output);
    EXPECT_FALSE(t.joinable());
    EXPECT_EQ(thread::id(), t.get_id()) << "a finished thread has the null id";
    t.join();  // again: returns at once
}

// The crash handler can write down a stack overflow only on a thread with
// an alternate signal stack; every thread started here has one.
TEST(Thread, RunsOnAThreadWithAnAlternateSignalStack)
{
    struct Seen {
        bool present = false;
        stack_t stack{};
    } seen;
    thread t(
        [](void* p) {
            Seen* s = static_cast<Seen*>(p);
            s->present = eng::ThreadSignalStack::present();
            sigaltstack(nullptr, &s->stack);
        },
        &seen);
    t.join();
    EXPECT_TRUE(seen.present);
    EXPECT_NE(nullptr, seen.stack.ss_sp);
    EXPECT_GT(seen.stack.ss_size, 0u);
}

TEST(Thread, JoinableUntilTheFunctionReturns)
{
    Gate gate;
    thread t(waitAtGate, &gate);
    gate.waitArrived(1);
    EXPECT_TRUE(t.joinable());
    EXPECT_NE(thread::id(), t.get_id());
    EXPECT_EQ(t.get_id(), t.get_id());
    gate.release();
    t.join();
    EXPECT_FALSE(t.joinable());
}

TEST(Thread, IdsAreHandedOutOneTwoThreeInOrderOfAsking)
{
    // Run in a fresh process, so no thread has been asked for its id yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(idsInOrderOfAsking() ? 0 : 1), testing::ExitedWithCode(0), "");
}

TEST(Thread, AnEndedThreadsIdIsNotGivenToALaterThread)
{
    std::vector<unsigned long> ids;
    for (int i = 0; i < 5; ++i) {
        Gate gate;
        IdProbe probe{&gate, {}};
        thread t(recordOwnId, &probe);
        gate.release();
        t.join();
        ids.push_back(probe.seen.value());
    }
    for (size_t i = 1; i < ids.size(); ++i)
        EXPECT_GT(ids[i], ids[i - 1]);
}

TEST(Thread, DetachAndNeverStartedObjects)
{
    thread empty;
    EXPECT_FALSE(empty.joinable());
    EXPECT_EQ(thread::id(), empty.get_id());
    empty.join();
    empty.detach();

    Gate gate;
    {
        thread t(waitAtGate, &gate);
        gate.waitArrived(1);
        t.detach();
        EXPECT_FALSE(t.joinable());
        EXPECT_EQ(thread::id(), t.get_id());
        t.detach();  // twice: once
        t.join();    // detached: returns at once
    }                // the object goes while its detached thread still runs
    gate.release();
    // The detached thread must finish without touching the destroyed object
    // (checked under the address sanitizer).
    gate.waitLeft(1);
}

// A starter that hands the thread an argument to free must know whether the thread took
// it: a thread whose function has returned already is not joinable, yet it was started.
TEST(Thread, StartedUntilJoinedOrDetachedEvenAfterTheFunctionReturned)
{
    thread empty;
    EXPECT_FALSE(empty.started());

    for (const bool detach : {false, true}) {
        SCOPED_TRACE(detach ? "detached" : "joined");
        thread t([](void* p) { delete static_cast<int*>(p); }, new int(7));
        EXPECT_TRUE(t.started());
        while (t.joinable()) {
            // until the function has freed its argument and returned
        }
        EXPECT_TRUE(t.started()) << "the thread took its argument";
        if (detach)
            t.detach();
        else
            t.join();
        EXPECT_FALSE(t.started());
    }
}

TEST(Thread, DestroyingAfterTheFunctionEndedWithoutJoinIsSafe)
{
    struct Done {
        tthread::mutex m;
        tthread::condition_variable cv;
        bool done = false;
    } d;
    {
        thread t(
            [](void* p) {
                Done* d = static_cast<Done*>(p);
                tthread::lock_guard<tthread::mutex> g(d->m);
                d->done = true;
                d->cv.notify_one();
            },
            &d);
        {
            tthread::lock_guard<tthread::mutex> g(d.m);
            while (!d.done)
                d.cv.wait(d.m);
        }
        while (t.joinable()) {
            // the flag is set right after the function returns
        }
        EXPECT_EQ(thread::id(), t.get_id());
    }  // no join: the destructor reaps the ended thread
}

TEST(ThreadDeath, DestroyingAJoinableThreadTerminates)
{
    EXPECT_DEATH(
        {
            Gate gate;
            thread t(waitAtGate, &gate);
            gate.waitArrived(1);
        },
        "");
}

TEST(ThreadDeath, AnExceptionLeavingTheFunctionTerminates)
{
    EXPECT_DEATH(
        {
            thread t([](void*) { throw std::runtime_error("escaped"); }, nullptr);
            t.join();
        },
        "");
}

TEST(Mutex, GuardsACounterAcrossThreads)
{
    struct Shared {
        tthread::mutex m;
        long counter = 0;
    } shared;
    auto bump = [](void* p) {
        Shared* s = static_cast<Shared*>(p);
        for (int i = 0; i < 20000; ++i) {
            tthread::lock_guard<tthread::mutex> g(s->m);
            ++s->counter;
        }
    };
    std::vector<std::unique_ptr<thread>> threads;
    for (int i = 0; i < 4; ++i)
        threads.push_back(std::make_unique<thread>(bump, &shared));
    for (auto& t : threads)
        t->join();
    EXPECT_EQ(80000, shared.counter);
}

TEST(ConditionVariable, NotifyOneWakesAWaiter)
{
    struct Queue {
        tthread::mutex m;
        tthread::condition_variable cv;
        std::vector<int> items;
        int taken = 0;
    } q;
    thread consumer(
        [](void* p) {
            Queue* q = static_cast<Queue*>(p);
            tthread::lock_guard<tthread::mutex> g(q->m);
            while (q->taken < 3) {
                while (q->items.empty())
                    q->cv.wait(q->m);
                q->taken += q->items.back();
                q->items.pop_back();
            }
        },
        &q);
    for (int i = 0; i < 3; ++i) {
        tthread::lock_guard<tthread::mutex> g(q.m);
        q.items.push_back(1);
        q.cv.notify_one();
    }
    consumer.join();
    EXPECT_EQ(3, q.taken);
}

TEST(Thread, HardwareConcurrencyCountsOnlineProcessors)
{
    EXPECT_GE(thread::hardware_concurrency(), 1u);
    thread t(doNothing, nullptr);
    t.join();
}
