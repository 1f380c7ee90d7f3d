/*
 * Feeds made-up touches to a touch dispatcher and checks which delegates hear of them, in which
 * order and with which coordinates. Probe delegates append one string per call to a shared
 * journal, so a test compares the whole sequence at once. A touch is offered to the targeted
 * delegates by rising priority number, and what no claimer swallowed then goes to the standard
 * delegates as a set. Most cases use the fixture's own dispatcher; those about destroyed delegates
 * and layers use the director's.
 */
#include <gtest/gtest.h>

#include <functional>

#include "EngineTestSupport.h"
#include "engine/Layer.h"
#include "engine/NullGLView.h"
#include "engine/Scene.h"
#include "engine/TouchDelegate.h"
#include "engine/TouchDispatcher.h"

namespace {

using eng::Event;
using eng::Point;
using eng::Touch;
using eng::TouchDispatcher;
using eng::TouchSet;

// A delegate that answers both the single-touch and the set callbacks, so the same type can be
// added as targeted or standard. The journal is borrowed and must outlive the probe.
struct Probe : eng::TouchDelegate {
    Probe(std::string n, std::vector<std::string>* j, bool claims = true)
        : name(std::move(n)), journal(j), claims(claims)
    {
    }
    bool ccTouchBegan(Touch* t, Event*) override
    {
        note("began", t);
        // The hook runs after the note, so the journal holds this call before the hook changes the
        // dispatcher's delegates.
        if (onBegan)
            onBegan();
        return claims;
    }
    void ccTouchMoved(Touch* t, Event*) override { note("moved", t); }
    void ccTouchEnded(Touch* t, Event*) override { note("ended", t); }
    void ccTouchCancelled(Touch* t, Event*) override { note("cancelled", t); }
    void ccTouchesBegan(TouchSet* s, Event*) override { noteSet("began", s); }
    void ccTouchesMoved(TouchSet* s, Event*) override { noteSet("moved", s); }
    void ccTouchesEnded(TouchSet* s, Event*) override { noteSet("ended", s); }
    void ccTouchesCancelled(TouchSet* s, Event*) override { noteSet("cancelled", s); }
    void note(const char* what, Touch* t) { journal->push_back(name + ":" + what + std::to_string(t->getID())); }
    void noteSet(const char* what, TouchSet* s)
    {
        std::string ids;
        for (Touch* t : *s)
            ids += std::to_string(t->getID());
        // Ids are joined without a separator: touches 1 and 2 give "a:began[12]". Tests that
        // compare sets therefore keep to one-digit ids.
        journal->push_back(name + ":" + what + "[" + ids + "]");
        s->clear();  // must not affect the next delegate
    }
    std::string name;
    std::vector<std::string>* journal;
    bool claims;
    std::function<void()> onBegan;
};

class TouchTest : public enginetest::DirectorTest {
protected:
    // The dispatcher takes parallel arrays with a count; the addresses of the parameters serve as
    // arrays of one element.
    void began(int id, float x = 0, float y = 0) { td.touchesBegan(1, &id, &x, &y); }
    void moved(int id, float x = 0, float y = 0) { td.touchesMoved(1, &id, &x, &y); }
    void ended(int id, float x = 0, float y = 0) { td.touchesEnded(1, &id, &x, &y); }
    void cancelled(int id)
    {
        float x = 0, y = 0;
        td.touchesCancelled(1, &id, &x, &y);
    }
    // Separate from the director's dispatcher, so delegates added here get nothing that is sent
    // through that one.
    TouchDispatcher td;
};

TEST_F(TouchTest, ClaimingBySwallowingPriorityKeepsTheTouchFromLaterDelegates)
{
    Probe low("low", &journal), high("high", &journal), standard("std", &journal);
    td.addTargetedDelegate(&low, 10, true);
    td.addTargetedDelegate(&high, -5, true);
    td.addStandardDelegate(&standard, -100);  // standard comes after targeted whatever the priority
    began(1);
    moved(1);
    ended(1);
    // The lower number is asked first: "high" at -5 claims and swallows touch 1, so "low" at 10
    // never sees it. Moves and ends go straight to the claimer.
    EXPECT_EQ(journal, (std::vector<std::string>{"high:began1", "high:moved1", "high:ended1"}));
    EXPECT_EQ(td.activeTouchCount(), 0u);
}

TEST_F(TouchTest, DeclinedOrNonSwallowedTouchesGoOn)
{
    Probe declines("declines", &journal, false), shares("shares", &journal), last("last", &journal),
        standard("std", &journal);
    td.addTargetedDelegate(&declines, 0, true);
    td.addTargetedDelegate(&shares, 1, false);
    td.addTargetedDelegate(&last, 2, true);
    td.addStandardDelegate(&standard, 0);
    began(3);
    moved(3);
    cancelled(3);
    // "declines" returned false and hears no more of touch 3. "shares" claims without swallowing,
    // so "last" is asked too, and both get the later phases. "last" swallows, which leaves nothing
    // for "std".
    EXPECT_EQ(journal, (std::vector<std::string>{"declines:began3", "shares:began3", "last:began3", "shares:moved3",
                                                 "last:moved3", "shares:cancelled3", "last:cancelled3"}));
}

TEST_F(TouchTest, StandardDelegatesGetTheTouchesNobodySwallowed)
{
    Probe taker("taker", &journal), a("a", &journal), b("b", &journal);
    taker.onBegan = nullptr;
    td.addStandardDelegate(&b, 5);
    td.addStandardDelegate(&a, 0);
    int ids[] = {1, 2};
    float xs[] = {0, 0}, ys[] = {0, 0};
    td.touchesBegan(2, ids, xs, ys);
    // Priority 0 comes before 5 although "b" was added first. "b" still sees both ids after "a"
    // has cleared the set it was given.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:began[12]", "b:began[12]"}));

    // A swallowing claimer of touch 2 only.
    journal.clear();
    struct ClaimsTwo : Probe {
        using Probe::Probe;
        // Notes the call like the base but claims by id, so one batch holds both a declined touch
        // (3) and a swallowed one (4).
        bool ccTouchBegan(Touch* t, Event* e) override
        {
            Probe::ccTouchBegan(t, e);
            return t->getID() == 4;
        }
    } claimsTwo("c", &journal);
    td.addTargetedDelegate(&claimsTwo, 0, true);
    int ids2[] = {3, 4};
    td.touchesBegan(2, ids2, xs, ys);
    td.touchesEnded(2, ids2, xs, ys);
    // The targeted delegate is asked touch by touch before any set is sent. Touch 4 is taken out
    // of the sets, for the end as well as the beginning, and its end reaches the claimer alone.
    EXPECT_EQ(journal, (std::vector<std::string>{"c:began3", "c:began4", "a:began[3]", "b:began[3]", "c:ended4",
                                                 "a:ended[3]", "b:ended[3]"}));
}

TEST_F(TouchTest, EqualPrioritiesKeepTheOrderAdded)
{
    Probe first("first", &journal, false), second("second", &journal, false);
    td.addTargetedDelegate(&first, 0, true);
    td.addTargetedDelegate(&second, 0, true);
    began(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"first:began1", "second:began1"}));
    journal.clear();
    // A new priority reorders delegates already added: -1 moves "second" ahead of "first", which
    // stays at 0.
    td.setPriority(-1, &second);
    began(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"second:began2", "first:began2"}));
}

TEST_F(TouchTest, DelegatesRemovedOrAddedDuringDispatchAreSafe)
{
    Probe a("a", &journal, false), b("b", &journal), late("late", &journal);
    td.addTargetedDelegate(&a, 0, true);
    td.addTargetedDelegate(&b, 1, true);
    // Changes the delegates from inside a callback, while the dispatcher is still going through
    // them. "b" must be skipped for the touch in progress, and "late" has to wait for the next
    // one.
    a.onBegan = [&] {
        td.removeDelegate(&b);
        td.addTargetedDelegate(&late, 2, true);
    };
    began(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:began1"}));
    // Without this reset the second touch would run the hook again and add "late" a second time.
    a.onBegan = nullptr;
    journal.clear();
    began(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:began2", "late:began2"}));
}

TEST_F(TouchTest, DestroyedDelegateLeavesTheDispatcher)
{
    // Uses the director's dispatcher because that is the one a delegate leaves when it is
    // destroyed.
    eng::TouchDispatcher* shared = director()->getTouchDispatcher();
    {
        Probe p("p", &journal);
        shared->addTargetedDelegate(&p, 0, true);
        EXPECT_TRUE(shared->hasDelegate(&p));
    }
    int id = 1;
    float x = 0, y = 0;
    shared->touchesBegan(1, &id, &x, &y);  // must not call the dead delegate
    shared->touchesEnded(1, &id, &x, &y);
    EXPECT_TRUE(journal.empty());
}

TEST_F(TouchTest, UnknownAndDuplicateIdsAreIgnored)
{
    Probe p("p", &journal);
    td.addTargetedDelegate(&p, 0, true);
    // Touch 9 never began, so its move and end reach nobody. The second begin of touch 1 is
    // dropped because that id is still active.
    moved(9);
    ended(9);
    began(1);
    began(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"p:began1"}));
    // With dispatching off, the end of touch 1 is not reported even to the delegate that claimed
    // it.
    td.setDispatchEvents(false);
    ended(1);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(TouchTest, LocationsInFrameViewAndDesignCoordinates)
{
    eng::NullGLView view(1000, 1000);
    // ShowAll takes the smaller scale, min(1000/800, 1000/600) = 1.25. The design area is then
    // 1000 by 750 in the frame, with a bar of 125 above and below.
    view.setDesignResolutionSize(800, 600, eng::ResolutionPolicy::ShowAll);
    td.setGLView(&view);
    struct Where : eng::TouchDelegate {
        Point frame, viewPt, gl, prevGl, delta, start;
        bool ccTouchBegan(Touch* t, Event*) override
        {
            start = t->getLocation();
            return true;
        }
        void ccTouchMoved(Touch* t, Event*) override
        {
            frame = t->getLocationInFrame();
            viewPt = t->getLocationInView();
            gl = t->getLocation();
            prevGl = t->getPreviousLocation();
            delta = t->getDelta();
        }
    } where;
    td.addTargetedDelegate(&where, 0, true);
    began(1, 500, 500);
    moved(1, 625, 375);
    // Frame (500, 500) gives x = 500 / 1.25 = 400 and y = (500 - 125) / 1.25 = 300 from the top.
    // Flipped to count from the bottom, that is 600 - 300 = 300.
    EXPECT_EQ(where.start, Point(400, 300));
    EXPECT_EQ(where.frame, Point(625, 375));
    // (625 / 1.25, (375 - 125) / 1.25) = (500, 200) from the top, so getLocation gives y = 600 -
    // 200 = 400. The delta is (500, 400) - (400, 300), with upward movement positive.
    EXPECT_EQ(where.viewPt, Point(500, 200));
    EXPECT_EQ(where.gl, Point(500, 400));
    EXPECT_EQ(where.prevGl, Point(400, 300));
    EXPECT_EQ(where.delta, Point(100, 100));
}

// A layer that counts its single touches.
class TapLayer : public eng::Layer {
public:
    QV_CREATE_FUNC(TapLayer)
    bool ccTouchBegan(Touch*, Event*) override
    {
        ++began;
        return true;
    }
    void ccTouchesBegan(TouchSet*, Event*) override { ++setsBegan; }
    int began = 0, setsBegan = 0;
};

TEST_F(TouchTest, LayersRegisterWhileRunningAndByMode)
{
    eng::Scene* scene = eng::Scene::create();
    director()->runWithScene(scene);
    director()->mainLoop(0.f);
    eng::TouchDispatcher* shared = director()->getTouchDispatcher();
    TapLayer* layer = TapLayer::create();
    layer->setTouchEnabled(true);
    EXPECT_FALSE(shared->hasDelegate(layer));  // not on stage yet
    scene->addChild(layer);
    EXPECT_TRUE(shared->hasDelegate(layer));

    int id = 1;
    float x = 0, y = 0;
    shared->touchesBegan(1, &id, &x, &y);
    shared->touchesEnded(1, &id, &x, &y);
    EXPECT_EQ(layer->setsBegan, 1);  // AllAtOnce by default
    // The mode is switched while the layer is registered, and the next touch must already arrive
    // through the single-touch callback.
    layer->setTouchMode(eng::Layer::TouchMode::OneByOne);
    shared->touchesBegan(1, &id, &x, &y);
    shared->touchesEnded(1, &id, &x, &y);
    EXPECT_EQ(layer->began, 1);

    // Keeps the layer alive after its parent lets go of it, so the pointer is still valid for the
    // check below; release() balances it.
    layer->retain();
    layer->removeFromParent();
    EXPECT_FALSE(shared->hasDelegate(layer));
    layer->release();
}

}  // namespace
