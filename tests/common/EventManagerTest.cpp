/*
 * Checks how event sources, handlers and the shared EventManager agree on who is alive and who
 * gets called. A test attaches handlers to an ObjectEvent under a number, fires that number and
 * compares the log the handlers wrote as "name:type". Ownership is the delicate part: a Probe
 * lives on the heap and deletes itself when stopped, while a KeptProbe stays with its owner.
 * Several tests therefore stop, delete or refire from inside onEvent, where a pointer could go
 * stale during the firing. The log pointer and the deletion counter are globals that the fixture
 * sets anew before a test.
 */
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "common/util/EventManager.h"

namespace {

// Points at the running fixture's calls vector and is null outside a test, so handlers may be
// called between SetUp and TearDown only.
std::vector<std::string>* gCalls = nullptr;
int gDeleted = 0;

// A handler that records its calls and runs an action inside onEvent.
class Probe : public EventBase {
public:
    explicit Probe(std::string name, std::function<void(Probe*)> action = {})
        : m_name(std::move(name)), m_action(std::move(action))
    {
    }
    // Counts destructions, so a test can tell that a handler was deleted without touching the
    // freed object.
    ~Probe() override { ++gDeleted; }
    void onEvent(int type, OnEventParam*) override
    {
        // The call is logged before the action runs, so nested calls appear after the one that
        // caused them.
        gCalls->push_back(m_name + ":" + std::to_string(type));
        if (m_action)
            m_action(this);
    }

private:
    std::string m_name;
    std::function<void(Probe*)> m_action;
};

// A handler that is not deleted when it is stopped, so tests can place it on the stack.
class KeptProbe : public OneEventObject {
public:
    explicit KeptProbe(std::string name) : m_name(std::move(name)) {}
    void onEvent(int type, OnEventParam*) override { gCalls->push_back(m_name + ":" + std::to_string(type)); }

private:
    std::string m_name;
};

class EventRegistry : public ::testing::Test {
protected:
    void SetUp() override
    {
        gCalls = &calls;
        gDeleted = 0;
    }
    void TearDown() override { gCalls = nullptr; }
    std::vector<std::string> calls;
};

}  // namespace

TEST_F(EventRegistry, IdsFlagsAndLookups)
{
    EventManager* m = EventManager::instance();
    Probe* a = new Probe("a");
    Probe* b = new Probe("b");
    // Copied now because both handlers are gone by the time the ids are looked up again.
    const int aId = a->getEventBaseID(), bId = b->getEventBaseID();
    EXPECT_GE(aId, 1);
    EXPECT_EQ(aId + 1, bId);
    EXPECT_EQ(a, m->findEvent(a->getEventBaseID()));
    EXPECT_TRUE(a->isEventStopToAutoDelete());
    EXPECT_FALSE(a->isEventEnable()) << "enabled by its first attachment only";
    {
        ObjectEvent source;
        EXPECT_EQ(&source, m->findObjectEvent(source.getObjectEventID()));
        EXPECT_TRUE(source.registerEvnet(5, a));
        EXPECT_TRUE(a->isEventEnable());
        EXPECT_EQ(a, source.getSingleEvent(5));
        source.registerEvnet(5, b);
        EXPECT_EQ(nullptr, source.getSingleEvent(5)) << "two handlers";
        EXPECT_EQ(nullptr, source.getSingleEvent(6));
    }  // the source stops its handlers: both delete themselves
    EXPECT_EQ(2, gDeleted);
    EXPECT_EQ(nullptr, m->findEvent(aId));
    EXPECT_EQ(nullptr, m->findEvent(bId));

    KeptProbe kept("k");
    EXPECT_FALSE(kept.isEventStopToAutoDelete());
    EXPECT_FALSE(kept.isOnEventing());
}

TEST_F(EventRegistry, FiresInOrderOfAttachmentAndOncePerHandler)
{
    ObjectEvent source;
    Probe* a = new Probe("a");
    Probe* b = new Probe("b");
    source.registerEvnet(1, a);
    source.registerEvnet(1, b);
    source.registerEvnet(1, a);  // attached twice: called once
    source.registerEvnet(2, b);
    source.fireEvent(1, nullptr);
    source.fireEvent(2, nullptr);
    source.fireEvent(3, nullptr);  // nobody attached
    EXPECT_EQ((std::vector<std::string>{"a:1", "b:1", "b:2"}), calls);
}

TEST_F(EventRegistry, HandlerStoppingItselfIsDeletedAfterItsCallAndOthersStillRun)
{
    ObjectEvent source;
    // -1 means the action did not run; 0 means it ran before any deletion.
    int deletedDuringCall = -1;
    Probe* a = new Probe("a", [&](Probe* self) {
        // This must not delete the handler at once: m_action, the very function running here, is a
        // member of it.
        self->stopEvent();
        deletedDuringCall = gDeleted;
    });
    Probe* b = new Probe("b");
    source.registerEvnet(1, a);
    source.registerEvnet(1, b);
    int aId = a->getEventBaseID();
    source.fireEvent(1, nullptr);
    EXPECT_EQ(0, deletedDuringCall) << "not deleted inside its own call";
    EXPECT_EQ(1, gDeleted);
    EXPECT_EQ(nullptr, EventManager::instance()->findEvent(aId));
    EXPECT_EQ((std::vector<std::string>{"a:1", "b:1"}), calls);
    EXPECT_EQ(b, source.getSingleEvent(1)) << "the stopped handler was forgotten";
    source.fireEvent(1, nullptr);
    EXPECT_EQ((std::vector<std::string>{"a:1", "b:1", "b:1"}), calls);
}

TEST_F(EventRegistry, DestroyingTheSourceInsideAHandlerEndsTheFiring)
{
    ObjectEvent* source = new ObjectEvent;
    Probe* a = new Probe("a", [&](Probe*) {
        // The firing is still in progress on the object deleted here, so fireEvent must not touch
        // its source after this handler returns.
        delete source;
        source = nullptr;
    });
    Probe* b = new Probe("b");
    source->registerEvnet(1, a);
    source->registerEvnet(1, b);
    source->fireEvent(1, nullptr);
    EXPECT_EQ(nullptr, source);
    EXPECT_EQ((std::vector<std::string>{"a:1"}), calls) << "no later handler runs";
    // Both were stopped by the source; a, stopped inside its call, is deleted
    // right after it.
    EXPECT_EQ(2, gDeleted);
}

TEST_F(EventRegistry, RefiringTheSameTypeInsideAHandlerDoesNothing)
{
    ObjectEvent source;
    Probe* a = new Probe("a", [&](Probe*) {
        source.fireEvent(1, nullptr);  // same type: ignored
        source.fireEvent(2, nullptr);  // another type: runs
    });
    Probe* b = new Probe("b");
    source.registerEvnet(1, a);
    source.registerEvnet(2, b);
    source.registerEvnet(2, a);  // a is busy during the inner firing: skipped
    // Firing 1 logs a:1. Its inner firing of 2 finds both handlers attached but calls b alone,
    // which gives a:1, b:2.
    source.fireEvent(1, nullptr);
    EXPECT_EQ((std::vector<std::string>{"a:1", "b:2"}), calls);
}

TEST_F(EventRegistry, KeptHandlerSurvivesStopAndCanBeAttachedAgain)
{
    // Declared first so that it outlives both sources, which may still refer to it when they are
    // destroyed.
    KeptProbe kept("k");
    {
        ObjectEvent first;
        first.registerEvnet(1, &kept);
        first.registerEvnet(2, &kept);  // listed under two types
        kept.stopEvent();
        EXPECT_FALSE(kept.isEventEnable());
        first.fireEvent(1, nullptr);
        EXPECT_TRUE(calls.empty());
        first.registerEvnet(1, &kept);
        first.registerEvnet(2, &kept);
        EXPECT_TRUE(kept.isEventEnable());
        first.fireEvent(1, nullptr);
    }  // the source stops it again, meeting it under both types: it must not
       // be deleted by the source (its owner keeps it)
    EXPECT_FALSE(kept.isEventEnable());
    EXPECT_EQ((std::vector<std::string>{"k:1"}), calls);
    ObjectEvent second;
    second.registerEvnet(3, &kept);
    second.fireEvent(3, nullptr);
    EXPECT_EQ((std::vector<std::string>{"k:1", "k:3"}), calls);
}

TEST_F(EventRegistry, DestroyedHandlerLeavesItsSources)
{
    // Declared outside the block so that both outlive k and are fired after their handler is gone.
    ObjectEvent s1, s2;
    {
        KeptProbe k("k");
        s1.registerEvnet(1, &k);
        s2.registerEvnet(1, &k);
        EXPECT_EQ(&k, s1.getSingleEvent(1));
    }
    EXPECT_EQ(nullptr, s1.getSingleEvent(1));
    s1.fireEvent(1, nullptr);
    s2.fireEvent(1, nullptr);
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventRegistry, HandlerDeletingItselfInsideItsCallIsNotTouchedAfterwards)
{
    ObjectEvent source;
    // onEvent runs the action as its last step, so no member is read after the delete. The source
    // has to notice that a is gone before it moves on to b.
    Probe* a = new Probe("a", [](Probe* self) { delete self; });
    Probe* b = new Probe("b");
    source.registerEvnet(1, a);
    source.registerEvnet(1, b);
    source.fireEvent(1, nullptr);
    EXPECT_EQ((std::vector<std::string>{"a:1", "b:1"}), calls);
    EXPECT_EQ(1, gDeleted);
    EXPECT_EQ(b, source.getSingleEvent(1)) << "the gone handler is pruned";
}
