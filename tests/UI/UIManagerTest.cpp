// The UI manager: windows by name, placement, the top-window stack, the
// per-frame update and the touch entry of the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "LayoutBytes.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/UIEditNew.h"
#include "UI/UIHandle.h"
#include "UITestSupport.h"
#include "engine/TouchDelegate.h"

using namespace uitest;

namespace {

// Fixture for all the tests here. It holds the UIManager singleton that the tests call, and can
// write layout files for windows of their own beside the ones already in the resources.
class ManagerTest : public WindowSceneTest {
protected:
    void SetUp() override
    {
        WindowSceneTest::SetUp();
        manager = UIManager::Instance();
    }
    // Encodes the records and root flags with layout() and stores the bytes under resources/UI,
    // the folder from which loadUI then finds the file by its bare name. Without records the
    // window is a root with no elements, enough to test placement.
    void writeLayout(const std::string& name, int flags, const std::vector<Record>& records = {})
    {
        std::filesystem::create_directories(resources + "/UI");
        const std::vector<uint8_t> bytes = layout(records, flags);
        testsupport::writeFile(resources + "/UI/" + name, std::string(bytes.begin(), bytes.end()));
    }
    UIManager* manager = nullptr;
};

// Counts top notifications, named by its window.
class TopCounter : public UI {
public:
    void onGetTop() override { calls().push_back(getName() + ":top"); }
    void onLoseTop() override { calls().push_back(getName() + ":lost"); }
};

}  // namespace

// ---- windows -------------------------------------------------------------------------------

TEST_F(ManagerTest, WindowsArePlacedByTheirRootFlags)
{
    // Each axis is decided on its own, and an axis without a flag is centred in the 480 by 320
    // view: flags 0 give (240, 160). 1 | 8 gives (0, 320), the top-left corner with y pointing up.
    // Where two flags meet on one axis the higher value decides, whatever the order written: 1 | 4
    // gives x 480, and 32 | 16 gives y 0 just as 8 | 32 does.
    const struct {
        int flags;
        eng::Point origin;
    } cases[] = {
        {0, {240, 160}},     {1 | 8, {0, 320}},  {2 | 16, {240, 160}}, {4 | 32, {480, 0}},
        {1 | 4, {480, 160}}, {8 | 32, {240, 0}}, {32 | 16, {240, 0}},  {8 | 16, {240, 160}},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Each case needs a name of its own. loadUI returns an already registered window
        // unchanged, so a reused name would give back the first case's window at its old position.
        const std::string name = "Flags" + std::to_string(n++) + ".ui";
        writeLayout(name, c.flags);
        UI* w = manager->loadUI(name, false, 0);
        ASSERT_NE(nullptr, w) << name;
        EXPECT_EQ(c.origin, w->getPosition()) << "flags " << c.flags << ": the later flag of an axis wins";
        EXPECT_EQ(UIManager::uiRoot(), w->getParent());
    }
    UI* corner = manager->loadUI("Corner.ui", false, 0);
    ASSERT_NE(nullptr, corner);
    EXPECT_EQ(eng::Point(480, 0), corner->getPosition()) << "right | bottom: the bottom-right corner";
    // An element's position is relative to its window, so the two are added: A lies 10 points left
    // of the window's origin, 480 - 10 = 470.
    EXPECT_EQ(eng::Point(470, 0), corner->findUI("A")->getPosition() + corner->getPosition());
}

TEST_F(ManagerTest, ALoadedWindowIsReturnedUnchanged)
{
    UI* first = manager->loadUI("Centre.ui", false, 3);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(3, first->getZOrder());
    EXPECT_EQ(first, manager->findUI("Centre.ui"));
    // Moved away from where its flags put it, so that a second load that placed the window again
    // would show.
    first->setPosition(1, 2);
    // The top flag and z order differ from the first call on purpose: for a window already
    // registered both arguments are ignored.
    UI* again = manager->loadUI("Centre.ui", true, 7);
    EXPECT_EQ(first, again);
    EXPECT_EQ(3, again->getZOrder());
    EXPECT_EQ(eng::Point(1, 2), again->getPosition()) << "neither moved";
    EXPECT_FALSE(again->isTopUI()) << "nor stacked";
    EXPECT_TRUE(manager->getTopStack().empty());

    // The index becomes part of the registry key, "Centre.ui" with 4 giving "Centre.ui_4". One
    // layout can thus be open several times, each copy a window of its own with its own top state.
    UI* copy = manager->loadUIWithIndex("Centre.ui", 4, true, 3);
    ASSERT_NE(nullptr, copy);
    EXPECT_NE(first, copy);
    EXPECT_EQ(copy, manager->findUI("Centre.ui_4"));
    EXPECT_EQ(copy, manager->findUI("Centre.ui", 4));
    EXPECT_TRUE(copy->isTopUI());
    EXPECT_EQ(copy, manager->getTopStack().back());
    EXPECT_EQ(copy, UIManager::uiRoot()->getChildren().back()) << "a top window comes to the front";
}

TEST_F(ManagerTest, FlaggedWindowsGoOneAFrameInNameOrder)
{
    UI* b = manager->loadUI("TopLeft.ui", false, 0);
    UI* a = manager->loadUI("Centre.ui", false, 0);
    CMainUIOpenCloseHandle::instance()->AddHandleUI(a, 2, false);
    // The manager drops its windows on removal. These references keep both objects alive so that
    // their parents can still be read afterwards, and they are given back at the end.
    b->retain();
    a->retain();
    // Flagged in the reverse of name order, so the test can tell removal by name from removal by
    // request. The unknown name must simply do nothing.
    manager->removeUI("TopLeft.ui");
    manager->removeUI("Centre.ui");
    manager->removeUI("Unknown.ui");
    EXPECT_EQ(a, manager->findUI("Centre.ui")) << "still found until taken out";
    // One update takes out one flagged window. Two are waiting, so TopLeft.ui must survive this
    // frame and go in the next.
    manager->update(0.f);
    EXPECT_EQ(nullptr, manager->findUI("Centre.ui")) << "Centre.ui first in name order";
    EXPECT_EQ(nullptr, a->getParent());
    EXPECT_EQ(nullptr, CMainUIOpenCloseHandle::instance()->getUIHandleData(a)) << "unregistered from the panels";
    EXPECT_EQ(b, manager->findUI("TopLeft.ui"));
    manager->update(0.f);
    EXPECT_EQ(nullptr, manager->findUI("TopLeft.ui"));
    EXPECT_EQ(nullptr, b->getParent());
    a->release();
    b->release();
}

TEST_F(ManagerTest, AWindowLoadedAgainInTheFrameOfItsRemovalIsAFreshOne)
{
    // Runs the same steps for a plain window and for an indexed one; -1 selects plain loadUI. Both
    // ways of loading must handle a name whose window is still flagged.
    for (int index : {-1, 2}) {
        SCOPED_TRACE(index);
        const std::string name = index < 0 ? "Centre.ui" : "Centre.ui_2";
        auto load = [&](bool top) {
            return index < 0 ? manager->loadUI("Centre.ui", top, 0)
                             : manager->loadUIWithIndex("Centre.ui", index, top, 0);
        };
        UI* old = load(true);
        ASSERT_NE(nullptr, old);
        CMainUIOpenCloseHandle::instance()->AddHandleUI(old, 2, false);
        // Besides allowing the later checks on the old window, this keeps its memory in use, so
        // the fresh window cannot land on the same address and make the comparison of pointers
        // meaningless.
        old->retain();
        manager->removeUI(name);
        // Loading cannot hand back the flagged window, which would vanish at the next update. It
        // takes that one out of the root, the panels and the top stack first, then builds a new
        // one under the same name.
        UI* again = load(true);
        ASSERT_NE(nullptr, again);
        EXPECT_NE(old, again);
        EXPECT_FALSE(again->isRemove());
        EXPECT_EQ(again, manager->findUI(name));
        EXPECT_EQ(UIManager::uiRoot(), again->getParent());
        EXPECT_EQ(nullptr, old->getParent()) << "the removed one is taken out at once";
        EXPECT_EQ(nullptr, CMainUIOpenCloseHandle::instance()->getUIHandleData(old));
        EXPECT_EQ(std::vector<UI*>{again}, manager->getTopStack());
        // The removal request belonged to the old window and must not linger by name, or this
        // update would take out the fresh one.
        manager->update(0.f);
        EXPECT_EQ(again, manager->findUI(name)) << "the next frame keeps the fresh one";
        EXPECT_EQ(UIManager::uiRoot(), again->getParent());
        old->release();
        manager->removeUI(name);
        manager->update(0.f);
        EXPECT_EQ(nullptr, manager->findUI(name));
    }
}

TEST_F(ManagerTest, AHandleFindsNothingOnceTheManagerLetsItsWindowGo)
{
    UI* w = manager->loadUI("Centre.ui", true, 0);
    ASSERT_NE(nullptr, w);
    UI* part = element(w, "Part", 0, 0, 10, 10);
    // A handle follows the manager's hold on a window and not just the object's lifetime. Copies
    // of it go empty together with it, and live() passes an element pointer through only while the
    // window is still held.
    UIHandle handle = w;
    const UIHandle copy = handle;
    EXPECT_EQ(w, handle.get());
    EXPECT_EQ(part, handle.live(part));
    EXPECT_EQ(part, handle->findUI("Part"));

    manager->removeUI("Centre.ui");
    EXPECT_EQ(w, handle.get()) << "flagged, the window is held until it is taken out";
    manager->update(0.f);  // taken out; the UI root held it alone
    EXPECT_EQ(nullptr, handle.get());
    EXPECT_EQ(nullptr, copy.get());
    EXPECT_EQ(nullptr, handle.live(part)) << "its elements are not to be read";
    EXPECT_FALSE(handle);

    // The new window may be allocated at the address the old one had, so a handle that compared
    // names or addresses would wrongly come back to life here.
    UI* again = manager->loadUI("Centre.ui", true, 0);
    ASSERT_NE(nullptr, again);
    EXPECT_EQ(nullptr, handle.get()) << "a new window of the name, wherever it stands, is not the old one";
    handle = again;
    EXPECT_EQ(again, handle.get());

    // Taken out at once when loaded again in the frame of its removal.
    again->retain();
    manager->removeUI("Centre.ui");
    UI* third = manager->loadUI("Centre.ui", true, 0);
    EXPECT_EQ(nullptr, handle.get()) << "the manager let it go, though it is still alive";
    again->release();

    // Forgotten by clear, though still in the UI root.
    handle = third;
    // clear() empties the registry but leaves the windows as children of the UI root, so the
    // parent is still set while the handle already reads null.
    manager->clear();
    EXPECT_EQ(UIManager::uiRoot(), third->getParent());
    EXPECT_EQ(nullptr, handle.get());

    // An element that is no registered window: cleared when it is destroyed.
    UI* loose = element(UIManager::uiRoot(), "Loose", 0, 0, 10, 10);
    handle = loose;
    EXPECT_EQ(loose, handle.get());
    UIManager::uiRoot()->removeChild(loose, true);
    EXPECT_EQ(nullptr, handle.get());
    handle = nullptr;
    EXPECT_EQ(nullptr, UIHandle(nullptr).get());
}

TEST_F(ManagerTest, TopWindowStack)
{
    auto make = [this](const std::string& name) {
        auto* w = new TopCounter();
        w->autorelease();
        w->setName(name);
        UIManager::uiRoot()->addChild(w);
        // Entered in the registry by hand, because topUI ignores windows that are not registered.
        // setTopUI only marks the window as a top window; it joins the stack when topUI is called.
        manager->GetUIMap()[name] = w;
        w->setTopUI(true);
        return w;
    };
    TopCounter* a = make("A");
    TopCounter* b = make("B");
    manager->topUI(a);
    manager->topUI(b);
    // The window losing the top is told before the new one gains it: stacking B sends A its loss,
    // then B its gain.
    EXPECT_EQ((std::vector<std::string>{"A:top", "A:lost", "B:top"}), calls());
    EXPECT_EQ((std::vector<UI*>{a, b}), manager->getTopStack());
    calls().clear();
    // Hiding the top window takes it off the stack and hands the top back to the one beneath;
    // showing it again stacks it anew and moves it to the front of the root's children.
    b->setVisible(false);
    EXPECT_EQ((std::vector<std::string>{"B:lost", "A:top"}), calls());
    EXPECT_EQ((std::vector<UI*>{a}), manager->getTopStack());
    calls().clear();
    b->setVisible(true);
    EXPECT_EQ((std::vector<std::string>{"A:lost", "B:top"}), calls());
    EXPECT_EQ(b, UIManager::uiRoot()->getChildren().back());
    calls().clear();
    // The stack drops A at once, without waiting for an update. A gets no loss call as it was not
    // on top, while B, which stays on top, is notified once more.
    manager->removeUI("A");
    EXPECT_EQ((std::vector<std::string>{"B:top"}), calls()) << "a window below the top leaves without notice";
    EXPECT_EQ((std::vector<UI*>{b}), manager->getTopStack());

    // Ignored: not a top window, not registered.
    UI* plain = element(UIManager::uiRoot(), "Plain", 0, 0, 0, 0);
    manager->GetUIMap()["Plain"] = plain;
    manager->topUI(plain);
    auto* loose = new TopCounter();
    loose->autorelease();
    loose->setTopUI(true);
    UIManager::uiRoot()->addChild(loose);
    manager->topUI(loose);
    EXPECT_EQ((std::vector<UI*>{b}), manager->getTopStack());
}

TEST_F(ManagerTest, UpdateRunsWindowsThenRemovalThenTheQueuedCallbacks)
{
    // Static because the callbacks below are lambdas without captures. It outlives the test body,
    // so it is emptied first in case the test is repeated in one process.
    static std::vector<std::string> order;
    order.clear();
    UI* w = window("W");
    w->setUpdateFunc([](UI*, float) {
        order.push_back("update");
        return false;
    });
    UI* hidden = window("Hidden");
    hidden->setVisible(false);
    // A hidden window stays registered but is left out of the walk, so "hidden" must not turn up
    // in the order.
    hidden->setUpdateFunc([](UI*, float) {
        order.push_back("hidden");
        return false;
    });
    UI* second = button(w, "Second", 0, 0);
    second->setEvent(
        TE_CLICK, [](UI*, void*) { order.push_back("second"); }, nullptr);
    UI* first = button(w, "First", 0, 0);
    // The second button travels as the event's user data, since a lambda without captures has no
    // other way to reach it.
    first->setEvent(
        TE_CLICK,
        [](UI*, void* next) {
            order.push_back("first");
            // Queued from a callback: runs in the same update.
            static_cast<UI*>(next)->OnEvent(TE_CLICK, nullptr);
        },
        second);
    first->OnEvent(TE_CLICK, nullptr);
    // The queue is drained until it is empty, not just for the events present at the start:
    // "first" runs and queues "second", which runs in the same call and leaves nothing pending.
    manager->update(0.1f);
    EXPECT_EQ((std::vector<std::string>{"update", "first", "second"}), order);
    EXPECT_EQ(0u, manager->pendingEvents());
}

TEST_F(ManagerTest, WindowUpdatesThatChangeTheRegistryChangeTheRestOfTheWalk)
{
    // Windows A, B and D update in name order; B's update does the case's change once.
    static std::vector<std::string> updated;
    static void (*change)(UIManager*) = nullptr;
    static UIManager* current = nullptr;
    // Logs the window's own name, which may differ from its registry key. B also performs the
    // pending change, cleared before the call so that it happens in one frame only.
    static const UIUpdateFun record = [](UI* ui, float) {
        updated.push_back(ui->getName());
        if (ui->getName() == "B" && change) {
            auto* once = change;
            change = nullptr;
            once(current);
        }
        return false;
    };
    // frame lists the updates expected in the frame in which B makes the change, next those of the
    // frame after. Windows already passed keep their entry, as A does when it is destroyed, while
    // later ones are looked up again when their turn comes.
    const struct {
        const char* what;
        void (*change)(UIManager*);
        std::vector<std::string> frame, next;
    } cases[] = {
        {"a later window destroyed", [](UIManager* m) { m->findUI("D")->removeFromParent(); }, {"A", "B"}, {"A", "B"}},
        {"an earlier window destroyed",
         [](UIManager* m) { m->findUI("A")->removeFromParent(); },
         {"A", "B", "D"},
         {"B", "D"}},
        {"a later window hidden", [](UIManager* m) { m->findUI("D")->setVisible(false); }, {"A", "B"}, {"A", "B"}},
        {"a later window replaced by a fresh one",
         [](UIManager* m) {
             // The key "D" was listed when the walk began, so its turn still comes and finds the
             // fresh window. A key added during the walk was not listed and has to wait a frame.
             m->findUI("D")->removeFromParent();
             UI* fresh = element(UIManager::uiRoot(), "fresh D", 0, 0, 0, 0);
             m->GetUIMap()["D"] = fresh;
             fresh->setUpdateFunc(record);
         },
         {"A", "B", "fresh D"},
         {"A", "B", "fresh D"}},
        {"a window loaded between B and D waits for the next frame",
         [](UIManager* m) {
             UI* loaded = m->loadUI("Centre.ui", false, 0);
             // Only the logged name changes. The key remains "Centre.ui", which sorts between B
             // and D and so gives the order of the next frame.
             loaded->setName("Centre");
             loaded->setUpdateFunc(record);
         },
         {"A", "B", "D"},
         {"A", "B", "Centre", "D"}},
    };
    current = manager;
    for (const auto& c : cases) {
        // clear() forgets the windows but leaves them in the UI root, so the root has to be
        // emptied as well before a case starts with fresh ones.
        manager->clear();
        UIManager::uiRoot()->removeAllChildren();
        for (const char* name : {"A", "B", "D"})
            window(name)->setUpdateFunc(record);
        change = c.change;
        updated.clear();
        manager->update(0.f);
        EXPECT_EQ(c.frame, updated) << c.what;
        updated.clear();
        manager->update(0.f);
        EXPECT_EQ(c.next, updated) << c.what << ", the next frame";
    }
    change = nullptr;
}

TEST_F(ManagerTest, AWalkListsTheWindowsAnewOnlyAfterTheRegistryChanged)
{
    for (const char* name : {"A", "B", "D"})
        window(name);
    // Makes the first listing, so that the first case below starts from one that is up to date.
    manager->update(0.f);
    // The cases run in order on the same registry and build on each other. Flagging A costs
    // nothing in its own frame, because windows are taken out after the walk; the change shows in
    // the following frame, whose case does nothing itself. Reaching for the map counts as a change
    // even if nothing is written, since the caller could alter it.
    const struct {
        const char* what;
        std::function<void()> change;  // before the frame
        unsigned long listings;
    } cases[] = {
        {"nothing changed", [] {}, 0},
        {"a window shown and another hidden", [&] { manager->findUI("B")->setVisible(false); }, 0},
        {"a window loaded", [&] { manager->loadUI("Centre.ui", false, 0); }, 1},
        {"a window flagged for removal", [&] { manager->removeUI("A"); }, 0},
        {"the flagged window taken out by the last frame", [] {}, 1},
        {"the registry reached for from outside", [&] { manager->GetUIMap(); }, 1},
        {"the registry cleared", [&] { manager->clear(); }, 1},
    };
    for (const auto& c : cases) {
        c.change();
        // The counter runs on across frames, so it is read just before the update and only the
        // difference is compared.
        const unsigned long listings = UIManager::walkListings();
        manager->update(0.f);
        EXPECT_EQ(c.listings, UIManager::walkListings() - listings) << c.what;
    }
    EXPECT_EQ(nullptr, manager->findUI("Centre.ui"));
}

TEST_F(ManagerTest, ClearForgetsWindowsButKeepsTheQueue)
{
    UI* w = window("W");
    UI* b = button(w, "B", 0, 0);
    // Queued but not yet run. clear() drops the windows and the exclusive element, while this
    // event still reaches the button, which lives on under the UI root.
    b->OnEvent(TE_CLICK, nullptr);
    manager->setOnlyMessage(w);
    manager->clear();
    EXPECT_EQ(nullptr, manager->findUI("W"));
    EXPECT_EQ(nullptr, manager->getOnlyMessage());
    EXPECT_EQ(1u, manager->pendingEvents());
    manager->update(0.f);
    EXPECT_EQ((std::vector<std::string>{"B:click"}), calls());
}

TEST_F(ManagerTest, FindUsingUIPrefersTheNamedWindow)
{
    UI* a = window("A");
    UI* b = window("B");
    element(a, "X", 0, 0, 1, 1);
    UI* inB = element(b, "X", 0, 0, 1, 1);
    UI* panel = element(a, "Panel", 0, 0, 1, 1);
    UI* deep = element(panel, "Y", 0, 0, 1, 1);
    // Both windows hold an X, so getting the one in B shows that the search keeps to the named
    // window.
    EXPECT_EQ(inB, manager->findUsingUI("B", "X"));
    EXPECT_EQ(deep, manager->findUsingUI("Panel", "Y")) << "a window named so is absent: every window is searched";
    b->setVisible(false);
    // A hidden window does not count as the named one. The search then looks for an element called
    // B in the other windows, and finds none, so the X in A is not returned.
    EXPECT_EQ(nullptr, manager->findUsingUI("B", "X")) << "hidden window; no element named B elsewhere";
}

// ---- touch --------------------------------------------------------------------------------

TEST_F(ManagerTest, PressAndReleaseRunTheCallbacksInTheNextFrame)
{
    // Touches change the pressed look at once but only queue the callbacks, which the next update
    // runs. Callbacks therefore never alter windows in the middle of touch handling.
    UI* w = window("W");
    button(w, "B", 100, 100);
    touchDown(120, 120);
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(w->findUI("B")->isSelected()) << "pressed";
    touchUp(120, 120);
    EXPECT_TRUE(calls().empty()) << "nothing runs inside the touch handling";
    EXPECT_FALSE(w->findUI("B")->isSelected());
    frame();
    EXPECT_EQ((std::vector<std::string>{"B:down", "B:click"}), calls()) << "a plain tap: kinds 0 and 1";
}

TEST_F(ManagerTest, ATapRunsTheCallableSetLastInTheNextFrame)
{
    UI* w = window("W");
    UI* b = element(w, "B", 100, 100, 50, 50);
    std::vector<std::string> ran;
    b->setEvent(TE_CLICK, record, const_cast<char*>("function"));
    // An event has one receiver, either a function with user data or a callable, and setting one
    // kind drops the other. The second half of the test checks the opposite direction.
    b->setEvent(TE_CLICK, [&ran](UI* ui) { ran.push_back(ui->getName() + ":callable"); });
    tap(120, 120);
    EXPECT_TRUE(ran.empty()) << "nothing runs inside the touch handling";
    frame();
    EXPECT_EQ(std::vector<std::string>{"B:callable"}, ran);
    EXPECT_TRUE(calls().empty()) << "the function it replaced";

    ran.clear();
    b->setEvent(TE_CLICK, record, const_cast<char*>("function"));
    tap(120, 120);
    EXPECT_TRUE(calls().empty());
    frame();
    EXPECT_EQ(std::vector<std::string>{"B:function"}, calls());
    EXPECT_TRUE(ran.empty()) << "the callable it replaced";
}

TEST_F(ManagerTest, MovesOfFivePointsDragAndEndTheDrag)
{
    UI* w = window("W");
    UI* b = button(w, "B", 100, 100);
    touchDown(120, 120);
    // Time passed to update adds to the hold while the finger rests. This update also runs the
    // queued press, which is why "B:down" is in the log before the drag.
    UIManager::Instance()->update(0.5f);
    EXPECT_FLOAT_EQ(0.5f, manager->getHoldTime());
    // The distance is taken per axis. This move is 5 points long in a straight line, yet 4 and 3
    // on the axes stay below the limit, while the next one reaches 5 on x alone.
    touchMove(124, 117);
    EXPECT_EQ(-1.f, manager->getHoldTime()) << "any move ends the hold";
    EXPECT_FALSE(manager->isMoved()) << "4 and 3 points: not a drag";
    touchMove(125, 120);
    EXPECT_TRUE(manager->isMoved()) << "5 points from the last accepted location";
    touchMove(128, 120);
    // Steps are measured from the last accepted location, here 125, and not from the start, so 128
    // is only 3 away. The manager counts y from the top of the view: 320 - 120 = 200.
    EXPECT_EQ(eng::Point(125, 320 - 120), manager->getLastTouchLocation()) << "3 more points: not accepted";
    touchUp(200, 200);
    frame();
    EXPECT_EQ((std::vector<std::string>{"B:down", "B:drag", "B:end"}), calls())
        << "released outside: the end of the drag but no click";
    EXPECT_FALSE(b->isSelected());

    calls().clear();
    touchDown(120, 120);
    touchMove(130, 130);
    touchUp(130, 130);
    frame();
    EXPECT_EQ((std::vector<std::string>{"B:down", "B:drag", "B:click", "B:end"}), calls());
}

// Above is added last and gets the touch first. With penetration on, the walk goes on to the
// window beneath, which receives the press and the click after it.
TEST_F(ManagerTest, PenetratingTouchesPressTheWindowsBelowToo)
{
    UI* below = window("Below");
    button(below, "Lower", 100, 100);
    UI* above = window("Above");
    UI* upper = button(above, "Upper", 100, 100);
    upper->setPenetrateTouch(true);
    tap(110, 110);
    frame();
    EXPECT_EQ((std::vector<std::string>{"Upper:down", "Lower:down", "Upper:click", "Lower:click"}), calls());

    calls().clear();
    upper->setPenetrateTouch(false);
    tap(110, 110);
    frame();
    EXPECT_EQ((std::vector<std::string>{"Upper:down", "Upper:click"}), calls());
}

TEST_F(ManagerTest, RadioGroups)
{
    UI* w = window("W");
    UI* a = button(w, "A", 0, 0);
    UI* b = button(w, "B", 100, 0);
    UI* other = button(w, "C", 200, 0);
    a->setRadioGroup(1);
    b->setRadioGroup(1);
    other->setRadioGroup(2);
    // Selected by hand in another group, so that a selection in group 1 that cleared too much
    // would be noticed.
    other->setSelected(true);
    tap(10, 10);
    frame();
    EXPECT_TRUE(a->isSelected()) << "kept after the touch";
    EXPECT_EQ((std::vector<std::string>{"A:down", "A:click"}), calls());
    calls().clear();
    tap(10, 10);
    frame();
    EXPECT_TRUE(calls().empty()) << "a tap on the selected member sends nothing";
    tap(110, 10);
    frame();
    EXPECT_TRUE(b->isSelected());
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(other->isSelected()) << "another group stays";
    EXPECT_EQ((std::vector<std::string>{"B:down", "B:click"}), calls());
}

TEST_F(ManagerTest, TouchStartsCloserThan300msAreIgnoredWithTheirMovesAndEnd)
{
    UI* w = window("W");
    button(w, "B", 100, 100);
    touchDown(110, 110);
    touchUp(110, 110);
    // The guard measures from the last accepted start. The ignored start at 299 ms does not renew
    // the wait, so one more millisecond, 300 in all, is enough for the next touch.
    fakeNow() += 299;  // the next start comes 299 ms after the accepted one
    report(&eng::TouchDispatcher::touchesBegan, 110, 110, 0);
    touchMove(150, 150);
    touchUp(110, 110);
    frame();
    EXPECT_EQ((std::vector<std::string>{"B:down", "B:click"}), calls()) << "the second tap is ignored";
    calls().clear();
    fakeNow() += 1;
    report(&eng::TouchDispatcher::touchesBegan, 110, 110, 0);
    touchUp(110, 110);
    frame();
    EXPECT_EQ((std::vector<std::string>{"B:down", "B:click"}), calls()) << "300 ms after the last accepted start";
}

// Test programs switch clocks between tests: a start timed by one clock does not hold
// back the first start on another that happens to read the same.
TEST_F(ManagerTest, ANewGuardClockForgetsTheLastStartOfTheOldOne)
{
    UI* w = window("W");
    button(w, "B", 100, 100);
    touchDown(110, 110);
    touchUp(110, 110);
    frame();
    calls().clear();
    static uint64_t other = 0;
    // The new clock starts at the very reading of the old one, so by numbers alone no time has
    // passed and the touch would be ignored. It is accepted only because setClock forgets the last
    // start.
    other = fakeNow();
    UIManager::setClock(+[] { return other; });
    report(&eng::TouchDispatcher::touchesBegan, 110, 110, 0);
    touchUp(110, 110);
    frame();
    // The clock is static in the manager, so the fake one is put back before leaving.
    UIManager::setClock(fakeClock);
    EXPECT_EQ((std::vector<std::string>{"B:down", "B:click"}), calls());
}

TEST_F(ManagerTest, DisabledHiddenIgnoringAndClippedWindows)
{
    UI* below = window("Below");
    button(below, "Lower", 100, 100);
    UI* above = window("Above");
    UI* upper = button(above, "Upper", 100, 100);
    // Disabling is not the same as hiding. The disabled button still stops the touch, whereas a
    // window that is hidden, ignores touches or is clipped away at that point lets it through to
    // Lower.
    upper->setEnable(false);
    tap(110, 110);
    frame();
    EXPECT_TRUE(calls().empty()) << "a disabled element is not pressed, and it still covers the window below";
    EXPECT_FALSE(upper->isSelected());

    above->setVisible(false);
    tap(110, 110);
    frame();
    EXPECT_EQ((std::vector<std::string>{"Lower:down", "Lower:click"}), calls());
    calls().clear();
    above->setVisible(true);
    above->setIgnoreTouch(true);
    tap(110, 110);
    frame();
    EXPECT_EQ((std::vector<std::string>{"Lower:down", "Lower:click"}), calls());
    calls().clear();
    above->setIgnoreTouch(false);
    above->SetClip(eng::Rect(0, 0, 50, 50));
    tap(110, 110);
    frame();
    EXPECT_EQ((std::vector<std::string>{"Lower:down", "Lower:click"}), calls())
        << "outside the window's clip rectangle";
}

TEST_F(ManagerTest, AttachedTextInputOnlyClosesOnTheNextTouch)
{
    UI* w = window("W");
    auto* edit = new UIEditNew();
    edit->autorelease();
    edit->setName("Edit");
    edit->setSize(100, 30);
    edit->setPosition(0, 200);
    edit->init();
    w->addChild(edit);
    button(w, "B", 100, 100);
    tap(10, 210);
    EXPECT_EQ(edit, manager->getTextInputUI());
    EXPECT_TRUE(edit->isAttachedWithIME());
    // The whole gesture is swallowed, moves and end included, although it starts right on the
    // button. The next tap works as usual.
    touchDown(110, 110);
    touchMove(150, 150);
    touchUp(110, 110);
    frame();
    EXPECT_TRUE(calls().empty()) << "the touch only closed the text input";
    EXPECT_EQ(nullptr, manager->getTextInputUI());
    EXPECT_FALSE(edit->isAttachedWithIME());
    tap(110, 110);
    frame();
    EXPECT_EQ((std::vector<std::string>{"B:down", "B:click"}), calls());
}

TEST_F(ManagerTest, AModalBoxTakesEveryTouch)
{
    UI* w = window("W");
    // Fills the entire view, so any touch that slipped past the box would be logged as "Below".
    button(w, "Below", 0, 0, 480, 320);
    UI* box = recordEvents(window("Box"));
    UI* yes = button(box, "Yes", 300, 300, 20, 20);
    manager->setOnlyMessage(box);
    tap(10, 10);
    frame();
    EXPECT_EQ((std::vector<std::string>{"Box:down", "Box:click"}), calls())
        << "the box itself takes a touch beside its elements; the window below gets nothing";
    calls().clear();
    tap(305, 305);
    frame();
    EXPECT_EQ((std::vector<std::string>{"Yes:down", "Yes:click"}), calls());
    calls().clear();
    touchDown(305, 305);
    // Moves 55 points down, out of Yes and onto the bare box. The press stays with Yes, but the
    // drag and the click go to the box, even though it never got a press.
    touchMove(305, 250);
    touchUp(305, 250);
    frame();
    EXPECT_EQ((std::vector<std::string>{"Yes:down", "Box:drag", "Box:click"}), calls())
        << "moves and the end go to what lies under the finger in the box";
    EXPECT_FALSE(yes->isSelected());
    EXPECT_TRUE(manager->getTouchedList().empty());

    // The exclusive element is checked when a touch arrives; once hidden it is dropped, and that
    // same touch already goes to the window below.
    box->setVisible(false);
    calls().clear();
    tap(10, 10);
    frame();
    EXPECT_EQ(nullptr, manager->getOnlyMessage()) << "a hidden exclusive element is forgotten";
    EXPECT_EQ((std::vector<std::string>{"Below:down", "Below:click"}), calls());
}

// What no window takes goes to the scene around the windows (the UI
// manager's host); not what a window takes, nor what a monopolizing window
// keeps from the windows below it and the scene.
TEST_F(ManagerTest, TouchesNoWindowTakesGoToTheScene)
{
    // The end of all touches is reported to the scene even when a window took the touch, so only
    // "began" and "ended" tell whether the scene received it.
    const std::vector<std::string> endOnly = {"all ended"};
    tap(400, 300);
    EXPECT_EQ((std::vector<std::string>{"began", "ended", "all ended"}), windows->touches) << "no window there";

    UI* below = window("A_Below");
    button(below, "Lower", 0, 0, 100, 100);
    windows->touches.clear();
    tap(10, 10);
    EXPECT_EQ(endOnly, windows->touches) << "the window took it";

    UI* modal = window("B_Modal");
    element(modal, "Panel", 200, 200, 50, 50);
    modal->setMonopolizeTouch(true);
    windows->touches.clear();
    // The point hits no element of either window, yet a monopolizing window keeps the touch from
    // the scene without being hit itself.
    tap(400, 300);
    EXPECT_EQ(endOnly, windows->touches) << "not while a monopolizing window lies in the walk";
    // Runs the events left over from the earlier tap on Lower, so that the check below concerns
    // only the last tap.
    frame();
    calls().clear();
    tap(10, 10);
    frame();
    EXPECT_TRUE(calls().empty()) << "windows below it get nothing";
}

TEST_F(ManagerTest, ACancelledTouchSendsNothingAndItsElementsStayPressed)
{
    UI* w = window("W");
    button(w, "A", 0, 0);
    button(w, "B", 100, 0);
    touchDown(10, 10);
    // Cancelling neither sends an event nor empties the touched list. A is therefore pressed again
    // along with B on the next touch, but gets no click as the finger lifts over B; that ordinary
    // end then empties the list.
    report(&eng::TouchDispatcher::touchesCancelled, 10, 10, 0);
    frame();
    EXPECT_EQ((std::vector<std::string>{"A:down"}), calls());
    EXPECT_TRUE(manager->isTouched(w->findUI("A")));
    calls().clear();
    tap(110, 10);
    frame();
    EXPECT_EQ((std::vector<std::string>{"A:down", "B:down", "B:click"}), calls())
        << "the elements of the cancelled touch get the next touch's events as well";
    EXPECT_TRUE(manager->getTouchedList().empty());
}

TEST_F(ManagerTest, ExtraDelegatesGetSingleTouchesAfterTheUI)
{
    struct Recorder : eng::TouchDelegate {
        bool ccTouchBegan(eng::Touch*, eng::Event*) override
        {
            calls().push_back(calls().empty() ? "delegate:began(first)" : "delegate:began");
            return true;
        }
        void ccTouchEnded(eng::Touch*, eng::Event*) override { calls().push_back("delegate:ended"); }
    } extra;
    manager->AddTouchDelegate(&extra);
    // Added twice on purpose: a delegate is kept once, so each touch reaches it a single time. Its
    // calls come straight from the touch handling, with no frame in between.
    manager->AddTouchDelegate(&extra);
    tap(10, 10);
    EXPECT_EQ((std::vector<std::string>{"delegate:began(first)", "delegate:ended"}), calls()) << "once each";
    // The delegate is a local object, so it has to be taken out of the manager before the test
    // ends, or a dangling pointer would remain.
    manager->RemoveTouchDelegate(&extra);
    calls().clear();
    tap(10, 10);
    EXPECT_TRUE(calls().empty());
}

TEST_F(ManagerTest, TouchUIFindsTheFrontElementWithoutChangingAnything)
{
    UI* a = window("A");
    UI* lower = button(a, "Lower", 0, 0);
    UI* b = window("B");
    UI* upper = button(b, "Upper", 0, 0);
    eng::Touch touch;
    // Touch locations count y from the top, so 310 in a view 320 high is 10 points above the
    // bottom, inside both buttons.
    touch.setTouchInfo(0, eng::Point(10, 310), eng::Point(10, 310), 320.f);
    // A pure query: it looks through the visible windows from front to back and neither selects an
    // element nor adds one to the touched list.
    EXPECT_EQ(upper, manager->getTouchUI(&touch));
    b->setVisible(false);
    EXPECT_EQ(lower, manager->getTouchUI(&touch));
    EXPECT_FALSE(lower->isSelected());
    EXPECT_TRUE(manager->getTouchedList().empty());
}
