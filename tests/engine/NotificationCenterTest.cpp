/*
 * Posts notifications and checks who hears them, both on centers local to a test and on the shared
 * one that nodes use. A listener journals the calls it gets and can run a hook from inside one,
 * which lets a test add and remove observers in the middle of a post. Plain function handlers are
 * covered too, together with their removal by target.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/NotificationCenter.h"

namespace {

using eng::NotificationCenter;
using eng::Ref;

struct Listener : Ref {
    explicit Listener(std::vector<std::string>* j, std::string n = "l") : journal(j), name(std::move(n)) {}
    void heard(Ref* obj)
    {
        // Journalled before the hook, which may unregister this very listener.
        journal->push_back(name + (obj ? ":obj" : ":null"));
        if (then)
            then();
    }
    std::vector<std::string>* journal;
    std::string name;
    std::function<void()> then;
};

TEST(NotificationCenter, DeliversByNameAndObjectFilter)
{
    std::vector<std::string> journal;
    NotificationCenter nc;
    Listener any(&journal, "any"), only(&journal, "only");
    Ref object, other;
    nc.addObserver(&any, QV_CALLFUNCO_SELECTOR(Listener::heard), "event_come_to_foreground", nullptr);
    nc.addObserver(&only, QV_CALLFUNCO_SELECTOR(Listener::heard), "event_come_to_foreground", &object);
    // The same target, selector, name and object filter again: the count stays at 2 and "any"
    // hears each post once.
    nc.addObserver(&any, QV_CALLFUNCO_SELECTOR(Listener::heard), "event_come_to_foreground", nullptr);  // duplicate
    EXPECT_EQ(nc.observerCount("event_come_to_foreground"), 2);

    nc.postNotification("event_come_to_foreground");
    nc.postNotification("event_come_to_foreground", &object);
    nc.postNotification("event_come_to_foreground", &other);
    nc.postNotification("something_else");
    // An observer without a filter hears every post of its name. One with a filter hears posts of
    // its object and posts without an object, but not those of another object.
    EXPECT_EQ(journal, (std::vector<std::string>{"any:null", "only:null", "any:obj", "only:obj", "any:obj"}));
}

TEST(NotificationCenter, ObserversChangingDuringAPostAreSafe)
{
    std::vector<std::string> journal;
    NotificationCenter nc;
    Listener a(&journal, "a"), b(&journal, "b"), c(&journal, "c");
    nc.addObserver(&a, QV_CALLFUNCO_SELECTOR(Listener::heard), "n", nullptr);
    nc.addObserver(&b, QV_CALLFUNCO_SELECTOR(Listener::heard), "n", nullptr);
    // Runs inside the first post. b is removed before its turn and stays silent, while c, added
    // during the post, hears only the next one.
    a.then = [&] {
        nc.removeObserver(&b, "n");
        nc.removeObserver(&a, "n");
        nc.addObserver(&c, QV_CALLFUNCO_SELECTOR(Listener::heard), "n", nullptr);
    };
    nc.postNotification("n");
    EXPECT_EQ(journal, (std::vector<std::string>{"a:null"}));
    nc.postNotification("n");
    EXPECT_EQ(journal, (std::vector<std::string>{"a:null", "c:null"}));
}

TEST(NotificationCenter, HandlersAndRemoveAll)
{
    NotificationCenter nc;
    Ref target;
    int hits = 0;
    nc.addObserver(
        &target, [&](Ref*) { ++hits; }, "x", nullptr);
    // Adds 10 where the other handler adds 1, so a total of 11 proves that each ran exactly once.
    nc.addObserver(
        &target, [&](Ref*) { hits += 10; }, "y", nullptr);
    nc.postNotification("x");
    nc.postNotification("y");
    EXPECT_EQ(hits, 11);
    // Removal goes by target across all names and returns how many registrations it dropped.
    EXPECT_EQ(nc.removeAllObservers(&target), 2);
    nc.postNotification("x");
    EXPECT_EQ(hits, 11);
}

class NotificationNodes : public enginetest::DirectorTest {};

TEST_F(NotificationNodes, ADestroyedNodeStopsObserving)
{
    NotificationCenter* nc = NotificationCenter::getInstance();
    int hits = 0;
    {
        eng::Node* n = eng::Node::create();
        nc->addObserver(
            n, [&](Ref*) { ++hits; }, "gone", nullptr);
    }
    // The pool held the last reference to the node. Its destruction has to drop the registration
    // as well, which the count of 0 confirms beyond the handler's silence.
    eng::AutoreleasePool::getInstance()->clear();
    nc->postNotification("gone");
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(nc->observerCount("gone"), 0);
}

}  // namespace
