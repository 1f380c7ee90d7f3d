// The element: the tree, the hit test, events and sounds, colour,
// visibility, pictures, nine-slice data and labels.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "UI/UIMarkup.h"
#include "UI/UIParts.h"
#include "UI/UIScrollView.h"
#include "UI/UIText.h"
#include "UITestSupport.h"
#include "engine/AudioEngine.h"
#include "engine/Console.h"
#include "engine/ImageEncoders.h"
#include "engine/MessageBox.h"
#include "engine/Touch.h"

using namespace uitest;

namespace {

// Tests UI elements in a scene built by the fixture's base class, with the audio engine reset
// before each test. A test hangs elements below a root of no size, changes them or hands them a
// touch, then reads back the tree, the recorded calls, the recorded sounds or the pictures.
// Callbacks pass through the UIManager queue, so an event raised with OnEvent shows its effect
// after UIManager::update, while its sound is requested at once. The later part covers update
// walks, text labels and pictures, some of them with files written into the test's resource
// folder. Process-wide state that a test changes, such as message handlers, the console sink and
// the language, has to be put back by that test.
class ElementTest : public WindowSceneTest {
protected:
    // The reset clears what earlier tests played, because tests compare the whole list from
    // effects(). The root is 0 by 0 at the origin, so a child's position below it is also its
    // position in the design area.
    void SetUp() override
    {
        WindowSceneTest::SetUp();
        eng::AudioEngine::getInstance()->reset();
        root = element(UIManager::uiRoot(), "Root", 0, 0, 0, 0);
    }
    // A touch at a point (y up) of the design area.
    eng::Touch* touchAt(float x, float y)
    {
        // The touch takes y measured downwards, so y is flipped here: a test point with y 20 is
        // passed as kHeight - 20. Both points are the same, which makes it a touch that has not
        // moved. Autorelease frees the caller from releasing it, and a test must not keep it
        // beyond the pool's next drain.
        auto* t = new eng::Touch();
        t->setTouchInfo(1, eng::Point(x, float(kHeight) - y), eng::Point(x, float(kHeight) - y), float(kHeight));
        t->autorelease();
        return t;
    }
    std::vector<std::string> effects() { return eng::AudioEngine::getInstance()->getRecorder()->requests(); }
    UI* root = nullptr;
};

// Counts the top notifications it gets.
class CountingUI : public UI {
public:
    // Counts first and then calls the base, so that the element still behaves as an ordinary
    // window while it is being counted.
    void onGetTop() override
    {
        ++got;
        UI::onGetTop();
    }
    void onLoseTop() override
    {
        ++lost;
        UI::onLoseTop();
    }
    int got = 0;
    int lost = 0;
};

// Counts the times it leaves the scene.
class LeavingUI : public UI {
public:
    // The count tells a real move from no move: an element taken out of its parent and added again
    // leaves the running scene once, and one left in place does not leave it.
    void onExit() override
    {
        ++exits;
        UI::onExit();
    }
    int exits = 0;
};

}  // namespace

TEST_F(ElementTest, FindUIFindsADirectChildOnly)
{
    UI* a = element(root, "A", 0, 0, 10, 10);
    UI* b = element(a, "B", 0, 0, 10, 10);
    // A plain node among the children has no element name, so the search has to step over it
    // instead of treating it as an element.
    root->addChild(eng::Node::create());
    EXPECT_EQ(a, root->findUI("A"));
    EXPECT_EQ(nullptr, root->findUI("B")) << "two levels down";
    EXPECT_EQ(b, a->findUI("B"));
    UI* second = element(root, "A", 0, 0, 10, 10);
    EXPECT_EQ(a, root->findUI("A")) << "the first in child order";
    EXPECT_NE(a, second);
    // Finds the child as findUI does, sets its text and returns it. A name without a child gives
    // null and changes nothing.
    EXPECT_EQ(a, root->SetSubValue("A", "x"));
    EXPECT_EQ("x", a->getText());
    EXPECT_EQ(nullptr, root->SetSubValue("None", "y"));
}

TEST_F(ElementTest, TypedFindFollowsAPathOfDirectChildrenAndChecksTheType)
{
    UI* panel = element(root, "Panel", 0, 0, 10, 10);
    // A scroll view is built by hand because the test needs a type other than the plain element.
    // addChild retains it, so the release leaves the panel as its owner.
    auto* list = new UIScrollView();
    list->setName("List");
    panel->addChild(list);
    list->release();
    UI* row = element(list, "Row", 0, 0, 10, 10);
    element(root, "List", 0, 0, 10, 10);  // a plain element of the same name one level up

    EXPECT_EQ(panel, root->find("Panel"));
    EXPECT_EQ(list, root->find<UIScrollView>("Panel/List"));
    EXPECT_EQ(row, root->find("Panel/List/Row"));
    EXPECT_EQ(nullptr, root->find<UIScrollView>("List")) << "there of another type";
    EXPECT_EQ(nullptr, root->find<UIScrollView>("Panel/List/Row")) << "a plain element is no scroll view";
    EXPECT_EQ(nullptr, root->find<UIText>("Panel")) << "a plain element is no text";
    EXPECT_EQ(nullptr, root->find("Panel/Row")) << "each step a direct child";
    EXPECT_EQ(nullptr, root->find("Panel/Gone/Row")) << "a missing step ends it";
    EXPECT_EQ(nullptr, root->find("Panel/")) << "an empty name names no element";
    EXPECT_EQ(nullptr, root->find(""));

    // The uiparts helpers take the root as an argument and accept null for it, which a member
    // function could not. find follows a path as the member does, while part compares the whole
    // string with the names of direct children, so a slash in it is not a separator.
    EXPECT_EQ(list, uiparts::find<UIScrollView>(root, "Panel/List"));
    EXPECT_EQ(nullptr, uiparts::find<UIScrollView>(nullptr, "Panel/List")) << "a missing root finds nothing";
    EXPECT_EQ(nullptr, uiparts::find<UIScrollView>(panel, "Panel")) << "the path starts below the root";
    EXPECT_EQ(panel, uiparts::part(root, "Panel"));
    EXPECT_EQ(nullptr, uiparts::part(root, "Panel/List")) << "a direct child only, by its whole name";
    EXPECT_EQ(nullptr, uiparts::part(nullptr, "Panel"));
    EXPECT_EQ(nullptr, uiparts::part(root, static_cast<const char*>(nullptr)));
}

// The tree has three elements named Target: below Panel/Inner, below Other and directly below the
// root. The test hides them step by step so that each stage of the search order shows. An empty
// first name means that the whole tree is searched, and a given one limits the search to the
// subtree of the element with that name.
TEST_F(ElementTest, FindUsingUIFindsShownElements)
{
    UI* panel = element(root, "Panel", 0, 0, 10, 10);
    UI* inner = element(panel, "Inner", 0, 0, 10, 10);
    UI* deep = element(inner, "Target", 0, 0, 10, 10);
    UI* other = element(root, "Other", 0, 0, 10, 10);
    UI* near = element(other, "Target", 0, 0, 10, 10);
    UI* direct = element(root, "Target", 0, 0, 10, 10);
    EXPECT_EQ(direct, root->findUsingUI("", "Target")) << "direct children first";
    direct->setVisible(false);
    EXPECT_EQ(deep, root->findUsingUI("", "Target")) << "then each child's subtree in child order";
    EXPECT_EQ(deep, root->findUsingUI("Inner", "Target"));
    EXPECT_EQ(deep, root->findUsingUI("Panel", "Target"));
    EXPECT_EQ(near, root->findUsingUI("Other", "Target"));
    // Hiding Inner also hides Target below it from the search, although that Target is itself
    // still visible. The unnamed search therefore moves on to Other, but the one that starts at
    // Panel has nothing left and returns null.
    inner->setVisible(false);
    EXPECT_EQ(near, root->findUsingUI("", "Target")) << "hidden elements are not used";
    EXPECT_EQ(nullptr, root->findUsingUI("Panel", "Target"))
        << "the element of the first name ends the search, even without a result";
}

// In design coordinates Back covers 0 to 100, Child 10 to 60, Grand 15 to 25 and Front 80 to 120
// on both axes. The point (90, 90) lies in Back and Front, which makes it the check of sibling
// order, and (60, 60) is the far corner of Child. The search does not ask whether the touch lies
// in the root's own box, which is empty.
TEST_F(ElementTest, HitTestReturnsTheDeepestShownElementUnderTheTouch)
{
    UI* back = element(root, "Back", 0, 0, 100, 100);
    UI* child = element(back, "Child", 10, 10, 50, 50);
    UI* grandchild = element(child, "Grand", 5, 5, 10, 10);
    UI* front = element(root, "Front", 80, 80, 40, 40);
    EXPECT_EQ(grandchild, root->getTouchUI(touchAt(20, 20))) << "the grandchild wins over its ancestors";
    EXPECT_EQ(child, root->getTouchUI(touchAt(40, 40)));
    EXPECT_EQ(back, root->getTouchUI(touchAt(5, 5)));
    EXPECT_EQ(front, root->getTouchUI(touchAt(90, 90))) << "later children lie in front";
    EXPECT_EQ(nullptr, root->getTouchUI(touchAt(200, 200)));
    EXPECT_EQ(child, back->getTouchUI(touchAt(40, 40)));
    EXPECT_EQ(nullptr, grandchild->getTouchUI(touchAt(20, 20))) << "never the element itself";
    EXPECT_EQ(child, root->getTouchUI(touchAt(60, 60))) << "edges included";

    // The point (20, 20) still lies in Grand, but the search does not go below an element that
    // ignores touches, so Back is the next one found. Hiding Child has the same effect. The flag
    // is taken back first so that the second check depends on visibility alone.
    child->setIgnoreTouch(true);
    EXPECT_EQ(back, root->getTouchUI(touchAt(20, 20))) << "an element that ignores touches hides its subtree";
    child->setIgnoreTouch(false);
    child->setVisible(false);
    EXPECT_EQ(back, root->getTouchUI(touchAt(20, 20)));
}

TEST_F(ElementTest, EnlargedTouchArea)
{
    UI* tall = element(root, "Tall", 100, 100, 40, 200);
    tall->setIsEnlarge(true);
    // Margins min(40 div 4, 32) = 10 and min(200 div 4, 32) = 32: (-10, -32, 60, 264).
    EXPECT_EQ(tall, root->getTouchUI(touchAt(90, 68)));
    // With the element at (100, 100) the enlarged area reaches from 90 to 150 in x and from 68 to
    // 332 in y. The points 89, 67 and 151 each lie one unit outside one edge, with the other
    // coordinate inside.
    EXPECT_EQ(tall, root->getTouchUI(touchAt(150, 332 - 1)));
    EXPECT_EQ(nullptr, root->getTouchUI(touchAt(89, 100)));
    EXPECT_EQ(nullptr, root->getTouchUI(touchAt(100, 67)));
    EXPECT_EQ(nullptr, root->getTouchUI(touchAt(151, 150)));
    // The x of 95 lies in the margin but left of the element's own box, which starts at 100. A
    // miss shows that the margin goes away with the flag.
    tall->setIsEnlarge(false);
    EXPECT_EQ(nullptr, root->getTouchUI(touchAt(95, 150)));
}

TEST_F(ElementTest, EventsQueueForTheNextUpdateAndClicksPlayTheirSound)
{
    UI* button = element(root, "Button", 0, 0, 10, 10);
    button->setEvent(TE_CLICK, record, const_cast<char*>("c"));
    button->setEvent(TE_TOUCH_DOWN, record, const_cast<char*>("d"));
    button->setUIEffectType(UI_EFFECT_CLOSE);
    button->setPlayEffect(true);
    // The touch-down is queued like the click but asks for no sound, so one request is expected
    // after the two events.
    button->OnEvent(TE_TOUCH_DOWN, nullptr);
    button->OnEvent(TE_CLICK, nullptr);
    EXPECT_TRUE(calls().empty()) << "nothing runs inside the touch handling";
    EXPECT_EQ(2u, UIManager::Instance()->pendingEvents());
    EXPECT_EQ((std::vector<std::string>{"playEffect 1 Music/closebutton.spd"}), effects()) << "kind 1 only";
    UIManager::Instance()->update(0.f);
    EXPECT_EQ((std::vector<std::string>{"Button:d", "Button:c"}), calls());

    calls().clear();
    // Clearing the recorder makes the next counts start from 0. The one request found afterwards
    // is the click of the disabled button.
    eng::AudioEngine::getInstance()->getRecorder()->clear();
    button->setEnable(false);
    button->OnEvent(TE_CLICK, nullptr);
    UIManager::Instance()->update(0.f);
    EXPECT_TRUE(calls().empty()) << "a disabled element queues nothing";
    EXPECT_EQ(1u, effects().size()) << "but still plays its click";

    // Two clicks on this element stay silent for different reasons: the first has no sound flag,
    // the second has the flag but a kind of 3. The count therefore stays at the 1 left by the
    // button until a valid kind is set.
    UI* silent = element(root, "Silent", 0, 0, 10, 10);
    silent->OnEvent(TE_CLICK, nullptr);
    silent->setPlayEffect(true);
    silent->setUIEffectType(UIMusicEffect_Type(3));
    silent->OnEvent(TE_CLICK, nullptr);
    EXPECT_EQ(1u, effects().size()) << "no sound flag, or a sound kind outside 0-2: no sound";
    silent->setUIEffectType(UI_EFFECT_SELECT);
    silent->OnEvent(TE_CLICK, nullptr);
    EXPECT_EQ("playEffect 3 Music/select.spd", effects().back()) << "no callback needed for the sound";

    // Setting a null function drops the data passed with it as well, so the stored event holds no
    // pointer that has lost its function.
    button->setEvent(TE_CLICK, nullptr, const_cast<char*>("x"));
    EXPECT_EQ(nullptr, button->getEvent(TE_CLICK).fun);
    EXPECT_EQ(nullptr, button->getEvent(TE_CLICK).data);
}

// One callback a kind, of either form: whichever was set last is the one
// queued by the touch and run by the next update.
TEST_F(ElementTest, TheLastCallbackSetOfEitherFormIsTheOneThatRuns)
{
    UI* button = element(root, "Button", 0, 0, 10, 10);
    std::vector<std::string> ran;
    button->setEvent(TE_CLICK, record, const_cast<char*>("function"));
    button->setEvent(TE_CLICK, [&ran](UI* ui) { ran.push_back(ui->getName() + ":callable"); });
    EXPECT_EQ(nullptr, button->getEvent(TE_CLICK).fun) << "the callable replaced the function";
    button->OnEvent(TE_CLICK, nullptr);
    EXPECT_TRUE(ran.empty()) << "nothing runs inside the touch handling";
    UIManager::Instance()->update(0.f);
    EXPECT_EQ(std::vector<std::string>{"Button:callable"}, ran);
    EXPECT_TRUE(calls().empty());

    ran.clear();
    button->setEvent(TE_CLICK, record, const_cast<char*>("function"));
    EXPECT_EQ(nullptr, button->getEventCall(TE_CLICK)) << "the function replaced the callable";
    button->OnEvent(TE_CLICK, nullptr);
    EXPECT_TRUE(calls().empty());
    UIManager::Instance()->update(0.f);
    EXPECT_EQ(std::vector<std::string>{"Button:function"}, calls());
    EXPECT_TRUE(ran.empty());

    calls().clear();
    button->setEvent(TE_CLICK, [&ran](UI*) { ran.push_back("click"); });
    button->setEvent(TE_TOUCH_DOWN, [&ran](UI*) { ran.push_back("down"); });
    button->setEnable(false);
    button->OnEvent(TE_CLICK, nullptr);
    EXPECT_EQ(0u, UIManager::Instance()->pendingEvents()) << "a disabled element queues no callable";
    // The touch-down and the click are queued before the click's callable is cleared, and a third
    // event comes after it. The update runs the two queued ones, so clearing a kind does not take
    // back an event already in the queue, and the later click adds nothing.
    button->setEnable(true);
    button->OnEvent(TE_TOUCH_DOWN, nullptr);
    button->OnEvent(TE_CLICK, nullptr);
    button->setEvent(TE_CLICK, UIEventCall());
    EXPECT_EQ(nullptr, button->getEventCall(TE_CLICK)) << "an empty callable clears the kind";
    button->OnEvent(TE_CLICK, nullptr);
    UIManager::Instance()->update(0.f);
    EXPECT_EQ((std::vector<std::string>{"down", "click"}), ran) << "each kind its own, queued before the clearing";
}

// The queue holds on to a callable even when the element's own has been cleared, so destroying an
// element must also drop what it has queued. Otherwise the callable would run with a pointer to a
// deleted element.
TEST_F(ElementTest, ADestroyedElementsQueuedCallableNeverRuns)
{
    UI* gone = element(root, "Gone", 0, 0, 10, 10);
    UI* stays = element(root, "Stays", 0, 0, 10, 10);
    std::vector<std::string> ran;
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> capture = held;
    gone->setEvent(TE_CLICK, [&ran, held](UI* ui) { ran.push_back(ui->getName()); });
    stays->setEvent(TE_CLICK, [&ran](UI* ui) { ran.push_back(ui->getName()); });
    // Drops the test's own reference, so that what remains is held through the callable alone. The
    // weak pointer then expires exactly when the last copy of the callable is gone, which must
    // happen at removeChild and not as late as the update.
    held.reset();
    gone->OnEvent(TE_CLICK, nullptr);
    stays->OnEvent(TE_CLICK, nullptr);
    root->removeChild(gone, true);
    EXPECT_TRUE(capture.expired()) << "what the callable held goes with the element";
    UIManager::Instance()->update(0.f);
    EXPECT_EQ(std::vector<std::string>{"Stays"}, ran);
}

// A callable that removes its own element still runs to its end, and one
// that queues another element's callable sees it run in the same update.
TEST_F(ElementTest, ACallableMayDestroyItsElementAndQueueAnother)
{
    UI* first = element(root, "First", 0, 0, 10, 10);
    UI* second = element(root, "Second", 0, 0, 10, 10);
    std::vector<std::string> ran;
    second->setEvent(TE_CLICK, [&ran](UI* ui) { ran.push_back(ui->getName()); });
    first->setEvent(TE_CLICK, [this, &ran, second](UI* ui) {
        // The name is copied before the removal because ui points to a destroyed element
        // afterwards. The lambda goes on to use its captures second and ran, so the manager has to
        // keep the running callable alive although the element that owned it is gone.
        const std::string name = ui->getName();
        root->removeChild(ui, true);
        second->OnEvent(TE_CLICK, nullptr);
        ran.push_back(name);
    });
    first->OnEvent(TE_CLICK, nullptr);
    UIManager::Instance()->update(0.f);
    EXPECT_EQ((std::vector<std::string>{"First", "Second"}), ran);
    EXPECT_EQ(nullptr, root->findUI("First"));
    EXPECT_EQ(0u, UIManager::Instance()->pendingEvents());
}

// The element is entered in four places that hold its bare pointer: the event queue, the
// only-message slot, the UI map and the open-close handler. Each must let go of it on destruction,
// and none may disturb the entry of the element that stays.
TEST_F(ElementTest, ADestroyedElementLeavesTheManager)
{
    UI* gone = element(root, "Gone", 0, 0, 10, 10);
    UI* stays = element(root, "Stays", 0, 0, 10, 10);
    gone->setEvent(TE_CLICK, record, nullptr);
    stays->setEvent(TE_CLICK, record, nullptr);
    gone->OnEvent(TE_CLICK, nullptr);
    stays->OnEvent(TE_CLICK, nullptr);
    UIManager::Instance()->setOnlyMessage(gone);
    UIManager::Instance()->GetUIMap()["Gone"] = gone;
    CMainUIOpenCloseHandle::instance()->AddHandleUI(gone, 2, false);
    root->removeChild(gone, true);
    EXPECT_EQ(nullptr, UIManager::Instance()->getOnlyMessage());
    EXPECT_EQ(nullptr, UIManager::Instance()->findUI("Gone"));
    EXPECT_EQ(nullptr, CMainUIOpenCloseHandle::instance()->getUIHandleData(gone));
    UIManager::Instance()->update(0.f);
    EXPECT_EQ((std::vector<std::string>{"Stays:"}), calls())
        << "the queued callback of the destroyed element runs nothing";
}

// The child gets its own colour first, with alpha 255, and the parent's later call must overwrite
// that alpha alone. The value 128 also arrives at the grandchild, two levels down, whose colour
// was never set and stays white.
TEST_F(ElementTest, ColourAlphaReachesTheChildren)
{
    UI* parent = element(root, "P", 0, 0, 10, 10);
    UI* child = element(parent, "C", 0, 0, 10, 10);
    UI* grandchild = element(child, "G", 0, 0, 10, 10);
    child->setColor(eng::Color4B{10, 20, 30, 255});
    parent->setColor(eng::Color4B{200, 100, 50, 128});
    EXPECT_EQ((eng::Color4B{200, 100, 50, 128}), parent->getColor());
    EXPECT_EQ((eng::Color4B{10, 20, 30, 128}), child->getColor()) << "own red, green and blue; the parent's alpha";
    EXPECT_EQ((eng::Color4B{255, 255, 255, 128}), grandchild->getColor());
}

// Follows the two counters through a window's life: Top gives got 1, hiding gives lost 1 and
// empties the top stack, showing again gives got 2 and puts it back. Calls that repeat the current
// visibility must leave both counters alone, or the manager would stack a window twice or drop it
// twice.
TEST_F(ElementTest, TopWindowsNotifyTheManagerOnlyWhenVisibilityChanges)
{
    auto* window = new CountingUI();
    window->autorelease();
    window->setName("W");
    UIManager::uiRoot()->addChild(window);
    UIManager::Instance()->GetUIMap()["W"] = window;
    window->setTopUI(true);
    window->Top();
    ASSERT_EQ(1, window->got);
    window->setVisible(true);
    EXPECT_EQ(1, window->got) << "already shown: no notification";
    window->setVisible(false);
    EXPECT_EQ(1, window->lost);
    EXPECT_TRUE(UIManager::Instance()->getTopStack().empty());
    window->setVisible(false);
    EXPECT_EQ(1, window->lost);
    window->setVisible(true);
    EXPECT_EQ(2, window->got);
    EXPECT_EQ(window, UIManager::Instance()->getTopStack().back());
}

TEST_F(ElementTest, TopBringsTheElementToTheFront)
{
    UI* a = element(root, "A", 0, 0, 10, 10);
    UI* b = element(root, "B", 0, 0, 10, 10);
    // Moving to the front takes the element out of its parent, which drops the parent's reference.
    // The count is compared before and after to show that whatever holds it during the move is
    // given back.
    const unsigned refs = a->getReferenceCount();
    a->Top();
    EXPECT_EQ(a, root->getChildren().back());
    EXPECT_EQ(refs, a->getReferenceCount()) << "kept alive in between, no reference left over";
    b->setMonopolizeTouch(true);
    EXPECT_EQ(b, root->getChildren().back()) << "monopolizing brings it to the front";
    EXPECT_TRUE(b->isMonopolizeTouch());
}

// Each case is built below a new parent. The element has to end up last among siblings of its own
// z order and still below higher ones. When it is already there it must stay untouched, because a
// removal would run onExit and onEnter for nothing.
TEST_F(ElementTest, BringingToTheFrontMovesAnElementOnlyWhenASiblingOfItsOrderIsDrawnAfterIt)
{
    // Siblings added in order with their z orders; the one brought to the front.
    const struct {
        // The z orders given to addChild, one for each sibling in the order of addition.
        std::vector<int> z;
        // An index into z, naming the sibling that is brought to the front. The entries of order
        // use the same numbering, so {1, 0, 2} means that the second one added is drawn first.
        size_t brought;
        std::vector<size_t> order;  // drawing order after, by index of addition
        bool moved;
    } cases[] = {
        {{0, 0, 0}, 2, {0, 1, 2}, false},   // already last
        {{0, 0, 0}, 0, {1, 2, 0}, true},    // first of three
        {{0, 0, 5}, 1, {0, 1, 2}, false},   // last of its order, a higher one after it
        {{0, 0, 5}, 0, {1, 0, 2}, true},    // stays below the higher one
        {{-1, 0, 0}, 0, {0, 1, 2}, false},  // alone at its order
        {{0}, 0, {0}, false},               // alone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "case of " << c.z.size() << " brings " << c.brought);
        UI* parent = element(root, "P", 0, 0, 10, 10);
        std::vector<LeavingUI*> kids;
        for (int z : c.z) {
            auto* kid = new LeavingUI();
            kid->autorelease();
            parent->addChild(kid, z);
            kids.push_back(kid);
        }
        // Taken after addChild, so it includes the parent's reference and the autorelease that is
        // still pending. Both are there again at the later comparison if the move is balanced.
        const unsigned refs = kids[c.brought]->getReferenceCount();
        UIBringToFront(kids[c.brought]);
        std::vector<eng::Node*> expected;
        for (size_t i : c.order)
            expected.push_back(kids[i]);
        EXPECT_EQ(expected, parent->getChildren());
        EXPECT_EQ(c.moved ? 1 : 0, kids[c.brought]->exits) << "taken out of the scene only to move";
        EXPECT_EQ(refs, kids[c.brought]->getReferenceCount());
        EXPECT_EQ(parent, kids[c.brought]->getParent());
        // Runs after the checks, because removing the parent makes its children leave the scene
        // too and would raise exits.
        parent->removeFromParentAndCleanup(true);
    }
}

TEST_F(ElementTest, RealPositionAndClip)
{
    UI* window = element(root, "W", 100, 50, 200, 200);
    auto* scroll = new UIScrollView();
    scroll->autorelease();
    scroll->setPosition(10, 10);
    window->addChild(scroll);
    UI* item = element(scroll, "Item", 5, 40, 20, 20);
    // The real position uses the offset that was set: x is 100 + 10 + 5 - 30 = 85 and y is 50 + 10
    // + 40 + 0 = 100.
    scroll->setInitPos(eng::Point(-30, 0));  // the item ends at 25, so the view scrolls to -35
    EXPECT_EQ(eng::Point(85, 100), item->getRealPos()) << "positions of every ancestor and the scroll view's offset";
    EXPECT_EQ(eng::Rect(85, 100, 20, 20), item->getGlobalRect());

    EXPECT_TRUE(window->isInClipRect(touchAt(0, 0))) << "no clip rectangle: every touch";
    window->SetClip(eng::Rect(0, 0, -5, 30));
    ASSERT_NE(nullptr, window->getClip());
    EXPECT_EQ(eng::Rect(0, 0, 0, 30), *window->getClip()) << "a negative size becomes 0";
    // The clip is relative to the window at (100, 50), so it covers 110 to 160 in x and 60 to 90
    // in y. Both far edges count as inside, while 109 and 91 are one unit out.
    window->SetClip(eng::Rect(10, 10, 50, 30));
    EXPECT_TRUE(window->isInClipRect(touchAt(110, 60)));
    EXPECT_TRUE(window->isInClipRect(touchAt(160, 90)));
    EXPECT_FALSE(window->isInClipRect(touchAt(109, 60)));
    EXPECT_FALSE(window->isInClipRect(touchAt(120, 91)));
}

TEST_F(ElementTest, UpdateCallbackCanStopTheChildren)
{
    UI* parent = element(root, "P", 0, 0, 10, 10);
    UI* child = element(parent, "C", 0, 0, 10, 10);
    UI* hidden = element(parent, "H", 0, 0, 10, 10);
    hidden->setVisible(false);
    // These are static so that the lambda can use them without a capture. They keep their values
    // when the test runs again in the same process, which is why each is set again before use.
    static std::vector<std::string> updated;
    updated.clear();
    static bool stop = false;
    stop = false;
    auto note = [](UI* ui, float) {
        updated.push_back(ui->getName());
        // A true result ends the update at this element, so its children are left out. The
        // function returns true for P alone and only while stop is set, which lets one function
        // serve all three elements.
        return ui->getName() == "P" && stop;
    };
    parent->setUpdateFunc(note);
    child->setUpdateFunc(note);
    hidden->setUpdateFunc(note);
    parent->update(0.1f);
    EXPECT_EQ((std::vector<std::string>{"P", "C"}), updated) << "hidden children are not updated";
    updated.clear();
    stop = true;
    parent->update(0.1f);
    EXPECT_EQ((std::vector<std::string>{"P"}), updated);
}

namespace {

// Notes its own updates beside the elements' update functions.
class SelfUpdatingUI : public UI {
public:
    void update(float dt) override;
};

// The elements of an update walk: under P, in this order, E and Q with nothing to update
// (Q holding Q1, which holds Q11, and a text), A and Z with update functions. A's function
// makes the case's change during the first walk.
struct WalkTree {
    UI* p = nullptr;
    UI* e = nullptr;
    UI* a = nullptr;
    UI* q = nullptr;
    UI* q1 = nullptr;
    UI* q11 = nullptr;
    UI* z = nullptr;
};
std::vector<std::string> g_walked;
WalkTree g_tree;
// A change to be made once from inside a walk. It is a plain function pointer, like the changes in
// the case table, so the changes get the tree as an argument instead of capturing it.
void (*g_during)(WalkTree&) = nullptr;

bool noteWalked(UI* ui, float)
{
    g_walked.push_back(ui->getName());
    if (ui == g_tree.a && g_during) {
        // The pointer is cleared before the call, not after it. A change that walks P again
        // reaches A once more and would otherwise call itself without end, and a change that sets
        // a new g_during would have it wiped on return.
        auto change = g_during;
        g_during = nullptr;
        change(g_tree);
    }
    return false;
}

void SelfUpdatingUI::update(float dt)
{
    g_walked.push_back(getName() + " itself");
    // The base call goes on with the element's own update function and its children.
    UI::update(dt);
}

}  // namespace

// Runs each case through two frames. An update walk may skip quiet branches, those with nothing to
// update, but it must notice when a change makes one of them active or takes an element away.
// Changes come either before the frame or in the middle of it, from A's function, and the second
// frame shows that the new state lasts.
TEST_F(ElementTest, UpdateWalkFollowsChangesOfTheElements)
{
    using Change = void (*)(WalkTree&);
    struct Case {
        const char* what;
        Change before;  // made before the frame
        Change during;  // made by A's function in the frame
        // The names expected in g_walked, in order, for the frame with the change and for the one
        // after it. They differ where a change comes too late for the running walk, as with E,
        // which the walk has passed when A runs.
        std::vector<std::string> frame, next;
        // The cases that change or re-enter the tree during the walk expect 1, and those that
        // change it beforehand keep 0. A child list is thus copied when a running walk needs it
        // and not in every frame.
        unsigned long copies = 0;  // child lists the frame's walk copies (the next one's: none)
    };
    const std::vector<std::string> plain = {"A", "Z"};
    const Case cases[] = {
        {"nothing changes", nullptr, nullptr, plain, plain},
        {"a function set two levels below a quiet element",
         [](WalkTree& t) { t.q11->setUpdateFunc(noteWalked); },
         nullptr,
         {"A", "Q11", "Z"},
         {"A", "Q11", "Z"}},
        {"a function set below a quiet element by an earlier sibling's update",
         nullptr,
         [](WalkTree& t) { t.q11->setUpdateFunc(noteWalked); },
         {"A", "Q11", "Z"},
         {"A", "Q11", "Z"},
         1},
        {"a function set on an element the walk has passed waits for the next frame",
         nullptr,
         [](WalkTree& t) { t.e->setUpdateFunc(noteWalked); },
         plain,
         {"E", "A", "Z"},
         1},
        {"an element with a function added below a quiet one during the walk",
         nullptr,
         [](WalkTree& t) { element(t.q1, "N", 0, 0, 1, 1)->setUpdateFunc(noteWalked); },
         {"A", "N", "Z"},
         {"A", "N", "Z"},
         1},
        {"an element with its own update added below a quiet one",
         [](WalkTree& t) {
             // Built by hand because element() makes a plain element. After addChild the release
             // leaves Q1 as its owner.
             auto* own = new SelfUpdatingUI();
             own->init();
             own->setName("S");
             t.q1->addChild(own);
             own->release();
         },
         nullptr,
         {"A", "S itself", "Z"},
         {"A", "S itself", "Z"}},
        {"an element with a function moved below a quiet one",
         [](WalkTree& t) {
             // Removing Z drops the parent's reference, so the extra retain keeps it alive until
             // Q11 has taken it. Z still comes after A, now reached through Q, and it must appear
             // once and not also at its old place.
             t.z->retain();
             t.z->removeFromParent();
             t.q11->addChild(t.z);
             t.z->release();
         },
         nullptr, plain, plain},
        {"a quiet element moved in front of one with a function, which then gets one",
         [](WalkTree& t) {
             // The lower z order puts Q in front of E and A. Giving Q1 its function after the move
             // checks that the walk finds it at the new place, before A.
             t.q->setZOrder(-1);
             t.q1->setUpdateFunc(noteWalked);
         },
         nullptr,
         {"Q1", "A", "Z"},
         {"Q1", "A", "Z"}},
        {"elements with functions reordered", [](WalkTree& t) { t.a->setZOrder(1); }, nullptr, {"Z", "A"}, {"Z", "A"}},
        {"a later element with a function removed during the walk",
         nullptr,
         [](WalkTree& t) { t.p->removeChild(t.z); },
         {"A"},
         {"A"},
         1},
        {"a function cleared", [](WalkTree& t) { t.z->setUpdateFunc(nullptr); }, nullptr, {"A"}, {"A"}},
        {"the children of a quiet element all removed, then one with a function added",
         [](WalkTree& t) {
             t.q->removeAllChildren();
             element(t.q, "N", 0, 0, 1, 1)->setUpdateFunc(noteWalked);
         },
         nullptr,
         {"A", "N", "Z"},
         {"A", "N", "Z"}},
        {"the element walked again from inside its walk",
         nullptr,
         [](WalkTree& t) { t.p->update(0.f); },
         {"A", "A", "Z", "Z"},
         plain,
         1},
        {"the element walked again from inside its walk, which removes a later element",
         nullptr,
         [](WalkTree& t) {
             // A's first call sets this second change and walks P again. In that inner walk A runs
             // a second time and removes Z, so the inner walk ends without it. The outer walk then
             // continues over a list that has changed two levels further in, and it must not reach
             // Z either, which gives A twice and nothing else.
             g_during = [](WalkTree& inner) { inner.p->removeChild(inner.z); };
             t.p->update(0.f);
         },
         {"A", "A"},
         {"A"},
         1},
        {"a function below a hidden element",
         [](WalkTree& t) {
             // The function on Q11 must not bring it into the walk, because a hidden Q keeps its
             // whole subtree out.
             t.q->setVisible(false);
             t.q11->setUpdateFunc(noteWalked);
         },
         nullptr, plain, plain},
    };
    for (const Case& c : cases) {
        // Works on the global tree itself, because noteWalked compares each element with g_tree.a
        // to know when to make the change.
        WalkTree& t = g_tree;
        t.p = element(root, "P", 0, 0, 10, 10);
        t.e = element(t.p, "E", 0, 0, 1, 1);
        t.a = element(t.p, "A", 0, 0, 1, 1);
        t.q = element(t.p, "Q", 0, 0, 1, 1);
        t.q1 = element(t.q, "Q1", 0, 0, 1, 1);
        t.q11 = element(t.q1, "Q11", 0, 0, 1, 1);
        t.q->addChild(UIText::initUITextWithString("text"));
        t.z = element(t.p, "Z", 0, 0, 1, 1);
        t.a->setUpdateFunc(noteWalked);
        t.z->setUpdateFunc(noteWalked);
        g_during = nullptr;
        t.p->update(0.f);  // every element's list known before the case's change
        // Drops the names noted by the first walk, which served to build up the elements' lists.
        g_walked.clear();
        if (c.before)
            c.before(t);
        g_during = c.during;
        // The counter belongs to the class and keeps growing, so the cases compare differences. It
        // is read after the change made beforehand, so anything that change costs is not counted.
        const unsigned long copies = UI::walkCopies();
        t.p->update(0.f);
        EXPECT_EQ(c.frame, g_walked) << c.what;
        EXPECT_EQ(c.copies, UI::walkCopies() - copies) << c.what;
        g_walked.clear();
        t.p->update(0.f);
        EXPECT_EQ(c.next, g_walked) << c.what << ", the next frame";
        // The difference is still taken from the start of the first frame, so the same number as
        // before means that the second frame added no copy.
        EXPECT_EQ(c.copies, UI::walkCopies() - copies) << c.what << ": the next frame copies no list";
        g_walked.clear();
        root->removeChild(t.p);
        // The elements were destroyed with P, so the old pointers are dropped before the next case
        // fills in its own.
        g_tree = WalkTree();
    }
}

TEST_F(ElementTest, HoldTimeOnlyWhileTouched)
{
    // The window hangs directly below the UI root and the touch goes in through the scene, so the
    // hold time comes from real touch handling. Without a touch it reads -1, which keeps it apart
    // from a touch that has just begun and has lasted 0.
    UI* window = element(UIManager::uiRoot(), "Hold", 0, 0, 0, 0);
    UI* button = element(window, "B", 10, 10, 50, 50);
    EXPECT_EQ(-1.f, button->GetHoldTime());
    touchDown(20, 20);
    UIManager::Instance()->update(0.25f);
    EXPECT_FLOAT_EQ(0.25f, button->GetHoldTime());
    touchUp(20, 20);
    EXPECT_EQ(-1.f, button->GetHoldTime());
}

// ---- texts ----------------------------------------------------------------------------------

TEST_F(ElementTest, TextLabelsAreReplacedOnlyByANewText)
{
    UI* host = element(root, "Host", 0, 0, 200, 40);
    host->setText("提示");
    UIText* label = host->getLabel();
    ASSERT_NE(nullptr, label);
    EXPECT_EQ(host, label->getParent());
    EXPECT_EQ(24.f, label->getTextSize());
    EXPECT_EQ(17, label->getTextAlignType());
    EXPECT_EQ(200, label->getWidth()) << "the element's box";
    EXPECT_EQ(40, label->getHeight());
    EXPECT_EQ(nullptr, host->getDownLabel()) << "only buttons have a pressed label";
    // A repeated text is recognised by the string alone and returns early, so the new size of 30
    // has no effect on the label that is there.
    host->setText("提示", 30);
    EXPECT_EQ(label, host->getLabel()) << "the same text keeps its label, even at another size";
    host->setText(42);
    EXPECT_EQ("42", host->getText());
    EXPECT_NE(label, host->getLabel());
    host->setText("");
    EXPECT_EQ(nullptr, host->getLabel());
    EXPECT_EQ(0u, host->getChildrenCount()) << "an empty text removes the labels";

    // A button has two labels, the normal one and a hidden one for the pressed state. The pressed
    // one holds the same text wrapped in a colour tag, so the checks below follow that tag through
    // the markup: one line, one node, and a label in the colour 149, 212, 251.
    UI* button = element(root, "Btn", 0, 0, 100, 40);
    button->setType(UI_TYPE_BUTTON);
    button->setTextType(TEXT_TYPE_BUTTON);
    button->setText("确定");
    ASSERT_NE(nullptr, button->getDownLabel());
    EXPECT_FALSE(button->getDownLabel()->isVisible());
    EXPECT_EQ("<C=149,212,251>确定</C>", button->getDownLabel()->getText());
    EXPECT_EQ("Font/button_font.fnt", button->getLabel()->getFontName()) << "the font of the text type";
    ASSERT_EQ(1u, button->getDownLabel()->getTextLines().size());
    ASSERT_EQ(1u, button->getDownLabel()->getTextLines()[0].nodes.size());
    ASSERT_NE(nullptr, button->getDownLabel()->getTextLines()[0].nodes[0].label);
    EXPECT_EQ((eng::Color3B{149, 212, 251}), button->getDownLabel()->getTextLines()[0].nodes[0].label->getColor());
    EXPECT_FALSE(button->isHaveUnKnowChar());
    // The flag follows the latest text: it is false while the font has both characters and turns
    // true when one is added that it lacks.
    button->setText("确定☃");
    EXPECT_TRUE(button->isHaveUnKnowChar()) << "the snowman is not in the fixture font";
}

// A slot that loses its children (its picture and its count) takes the same
// count again: the label it had is forgotten with its text, not left behind.
TEST_F(ElementTest, RemovedLabelsAreForgottenWithTheirText)
{
    struct Case {
        const char* how;
        void (*remove)(UI* host);
    };
    const Case cases[] = {
        {"all children", [](UI* host) { host->removeAllChildren(); }},
        {"the label itself", [](UI* host) { host->getLabel()->removeFromParent(); }},
        {"the label by the element", [](UI* host) { host->removeChild(host->getLabel(), true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        UI* host = element(root, "Slot", 0, 0, 100, 40);
        host->setType(UI_TYPE_BUTTON);
        host->setText("3 ");
        ASSERT_NE(nullptr, host->getLabel());
        c.remove(host);
        // The pressed label is checked for the first case alone, because the other two remove just
        // the normal one.
        if (std::strcmp(c.how, "all children") == 0) {
            EXPECT_EQ(nullptr, host->getDownLabel());
        }
        EXPECT_EQ(nullptr, host->getLabel());
        EXPECT_EQ("", host->getText()) << "no label, no text";
        // An element ignores a text equal to the one it has. Had the old text been kept after its
        // label was removed, this call would do nothing and the slot would stay blank.
        host->setText("3 ");
        ASSERT_NE(nullptr, host->getLabel()) << "the same text shows again";
        EXPECT_EQ(host, host->getLabel()->getParent());
        host->setText("4 ");
        EXPECT_EQ("4 ", host->getText());
        root->removeChild(host, true);
    }
}

// The type is used as an index into the font names, so a value outside 0 to 3 must not be stored.
// Both 4 and -1 become 0, while 3 is the last one accepted.
TEST_F(ElementTest, TextTypeOutsideTheFontTableIsTheFirstFont)
{
    UI* host = element(root, "Host", 0, 0, 100, 40);
    host->setTextType(TEXT_TYPE_PROPERTY);
    EXPECT_EQ(3, host->getTextType());
    host->setTextType(eTextType(4));
    EXPECT_EQ(0, host->getTextType());
    host->setTextType(eTextType(-1));
    EXPECT_EQ(0, host->getTextType());
    EXPECT_EQ("Font/propetry_font.fnt", UI::m_strTextFontName[3]);
}

TEST(TextRuns, ColourMarkupSplitsTheText)
{
    std::vector<MarkupRun> runs;
    // Gives the four runs "a", "bc", "d" and "x", the plain ones in white. The last tag names two
    // components, so its blue is filled in as 255. The count is asserted before the runs are
    // indexed.
    ASSERT_TRUE(MarkupRuns("a<C=1,2,3>bc</C>d<C=9,9>x</C>", MarkupLevel::Basic, MarkupGameData(), runs));
    ASSERT_EQ(4u, runs.size());
    EXPECT_EQ("a", runs[0].text);
    EXPECT_EQ((eng::Color3B{255, 255, 255}), runs[0].color);
    EXPECT_EQ("bc", runs[1].text);
    EXPECT_EQ((eng::Color3B{1, 2, 3}), runs[1].color);
    EXPECT_EQ("d", runs[2].text);
    EXPECT_EQ((eng::Color3B{9, 9, 255}), runs[3].color) << "a missing component reads 255";
    // Uses the vector that still holds four runs, so an empty result shows that the function
    // clears it even when the text has nothing to add.
    ASSERT_TRUE(MarkupRuns("", MarkupLevel::Basic, MarkupGameData(), runs));
    EXPECT_TRUE(runs.empty());
}

// ---- pictures ---------------------------------------------------------------------------------

TEST_F(ElementTest, ImagesByNameWithPressedImageAndNineSlice)
{
    ASSERT_TRUE(loadAtlas("UI/Res/test_single.bui"));
    ImageCenter& images = ImageCenter::instance();
    UI* button = element(root, "B", 0, 0, 1, 1);
    // The extension is cut to get the region name, and the pressed picture is looked up under the
    // same name with _down added. The true asks for a resize, which takes the element from 1 by 1
    // to the region's 40 by 20.
    button->setImage("btn.png", true);
    EXPECT_EQ(images.GetRenderBatch("btn"), button->getImage().m_pNormal);
    EXPECT_EQ(images.GetRenderBatch("btn_down"), button->getImage().m_pDown);
    EXPECT_EQ(40, button->getWidth()) << "resized to the region";
    EXPECT_EQ(20, button->getHeight());
    EXPECT_EQ(nullptr, button->getRect9());

    // A picture without a nine-slice file is no fault: nothing says a file is missing.
    std::vector<std::string> console;
    eng::Console::setSink(
        [&](eng::Console::Channel, const std::string&, const std::string& text) { console.push_back(text); });
    UI* plain = element(root, "P", 0, 0, 5, 6);
    plain->setImage("plainbtn.png", false);
    // The sink refers to the local list of lines, so it is taken out before that list goes out of
    // scope.
    eng::Console::setSink({});
    for (const std::string& line : console)
        EXPECT_EQ(std::string::npos, line.find("not found")) << line;
    EXPECT_NE(nullptr, plain->getImage().m_pNormal);
    EXPECT_EQ(nullptr, plain->getImage().m_pDown);
    EXPECT_EQ(5, plain->getWidth()) << "kept without the resize flag";

    UI* frame = element(root, "F", 0, 0, 100, 100);
    frame->setImage("frame9.png", false);
    ASSERT_NE(nullptr, frame->getRect9()) << "UI/frame9.txt";
    EXPECT_EQ(eng::Rect(10, 10, 10, 10), *frame->getRect9());
    frame->setImage("red.png", false);
    EXPECT_NE(nullptr, frame->getRect9()) << "an image without nine-slice data keeps the earlier rectangle";

    UI* missing = element(root, "M", 0, 0, 7, 7);
    // The resize flag has no effect when no picture is found: the element keeps its 7 by 7 box
    // instead of shrinking to nothing.
    missing->setImage("nothing.png", true);
    EXPECT_EQ(nullptr, missing->getImage().m_pNormal);
    EXPECT_EQ(7, missing->getWidth());
    missing->setImage("", true);
    EXPECT_EQ(nullptr, missing->getImage().m_pNormal);
}

TEST_F(ElementTest, NineSliceFilesAreReadOnceAndMissingOnesRemembered)
{
    UI* a = element(root, "A", 0, 0, 10, 10);
    a->setImage("late.png", false);
    // The key is built from the picture's name, so late.png leads to UI/late.txt. The count comes
    // before the indexing below, because operator[] on a map would itself add a missing key.
    ASSERT_EQ(1u, UI::m_sRect9Datatable.count("UI/late.txt"));
    EXPECT_FALSE(UI::m_sRect9Datatable["UI/late.txt"].found);
    std::filesystem::create_directories(resources + "/UI");
    testsupport::writeFile(resources + "/UI/late.txt", "1,2,3,4");
    a->setImage("late.png", false);
    EXPECT_EQ(nullptr, a->getRect9()) << "a file missing once is not read again";

    // The numbers are two corners, and the rectangle holds a width and a height: 30 - 10 = 20 and
    // 40 - 12 = 28. Spaces are passed over and the fifth number is ignored.
    testsupport::writeFile(resources + "/UI/spaced.txt", "10, 12 ,30,40,7");
    a->setImage("spaced.png", false);
    ASSERT_NE(nullptr, a->getRect9());
    EXPECT_EQ(eng::Rect(10, 12, 20, 28), *a->getRect9());
    testsupport::writeFile(resources + "/UI/spaced.txt", "0,0,1,1");
    // A second element is used because the first already has the rectangle. The file now reads
    // 0,0,1,1, so the old values can only have come from the table shared by the elements.
    UI* b = element(root, "B", 0, 0, 10, 10);
    b->setImage("spaced.png", false);
    EXPECT_EQ(eng::Rect(10, 12, 20, 28), *b->getRect9()) << "from the table, not the changed file";
    testsupport::writeFile(resources + "/UI/empty.txt", "");
    b->setImage("empty.png", false);
    EXPECT_FALSE(UI::m_sRect9Datatable["UI/empty.txt"].found);
}

// The parser collects digits and skips other characters up to the next comma, so "a1b0" reads as
// 10. With 2, 3 and 4 after it the size becomes 3 - 10 = -7 by 4 - 2 = 2. Numbers that are absent
// count as 0, which turns "5,6" into a size of -5 by -6: negative sizes are passed on as they are,
// and an empty text alone gives found as false.
TEST(NineSliceFile, FourNumbersSeparatedByCommas)
{
    const struct {
        const char* text;
        bool found;
        eng::Rect rect;
    } cases[] = {
        {"10,12,30,40", true, {10, 12, 20, 28}},
        {"10, 12 ,30,40,7", true, {10, 12, 20, 28}},
        {"a1b0,\r\n2,3,4", true, {10, 2, -7, 2}},
        {"5,6", true, {5, 6, -5, -6}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        const UI::UIRect9Data d = ParseRect9(c.text, std::strlen(c.text));
        EXPECT_EQ(c.found, d.found) << c.text;
        EXPECT_EQ(c.rect, d.rect) << c.text;
    }
    const std::string huge(400, '9');
    EXPECT_TRUE(ParseRect9(huge.data(), huge.size()).found) << "long digit runs saturate instead of overflowing";
}

TEST_F(ElementTest, ImageByPathLooksForTheTextureAndTheIconPlaceholder)
{
    // A small texture file in the test's own folder.
    const std::vector<uint8_t> rgba(4 * 4 * 4, 200);
    // A 4 by 4 picture of four bytes a pixel, packed as PVR inside CCZ because the elements turn a
    // picture's extension into .pvr.ccz before loading.
    const std::vector<uint8_t> ccz = eng::encodeCCZ(eng::encodePVR(rgba.data(), 4, 4, eng::PixelFormat::RGBA8888));
    std::filesystem::create_directories(resources + "/Icon/skill");
    testsupport::writeFile(resources + "/Icon/skill/skill_null.pvr.ccz", std::string(ccz.begin(), ccz.end()));
    testsupport::writeFile(resources + "/Icon/a.pvr.ccz", std::string(ccz.begin(), ccz.end()));

    UI* icon = element(root, "Icon", 0, 0, 1, 1);
    // No fire.pvr.ccz is written, so the placeholder in the same folder is loaded. The element
    // still records the path it was asked for and takes its width of 4 from the placeholder.
    icon->setImageByFullPath("Icon/skill/fire.png", true);
    EXPECT_EQ("Icon/skill/fire.pvr.ccz", icon->getImage().m_strTexturePath);
    ASSERT_NE(nullptr, icon->getImage().m_pTexture) << "the placeholder Icon/skill/skill_null.pvr.ccz";
    EXPECT_EQ(eng::TextureCache::getInstance()->textureForKey("Icon/skill/skill_null.pvr.ccz"),
              icon->getImage().m_pTexture);
    EXPECT_EQ(4, icon->getWidth());

    UI* dotted = element(root, "Dotted", 0, 0, 1, 1);
    dotted->setImageByFullPath("Icon/a.b.png", false);
    EXPECT_EQ("Icon/a.pvr.ccz", dotted->getImage().m_strTexturePath) << "cut before the first dot";
    EXPECT_NE(nullptr, dotted->getImage().m_pTexture);
    EXPECT_EQ(1, dotted->getWidth());

    eng::Texture2D* texture = dotted->getImage().m_pTexture;
    const unsigned refs = texture->getReferenceCount();
    // After the extension is replaced this gives Icon/a.pvr.ccz, the path that the element already
    // has from Icon/a.b.png. The unchanged reference count shows that the texture was not taken a
    // second time.
    dotted->setImageByFullPath("Icon/a.png", false);
    EXPECT_EQ(refs, texture->getReferenceCount()) << "the same path loads nothing again";
    UI* other = element(root, "Other", 0, 0, 1, 1);
    // A texture handed over directly has no path, so the path stays empty. The element takes a
    // reference of its own and must give it back when it is destroyed, which the count shows by
    // going up by one and down again.
    other->setIconTex(texture, true);
    EXPECT_EQ(refs + 1, texture->getReferenceCount());
    EXPECT_EQ("", other->getImage().m_strTexturePath);
    root->removeChild(other, true);
    EXPECT_EQ(refs, texture->getReferenceCount()) << "released with the element";

    UI* none = element(root, "None", 0, 0, 3, 3);
    // For this path there is neither a file nor a placeholder, so the element ends without a
    // texture and keeps its size despite the resize flag.
    none->setImageByFullPath("Data/missing.png", true);
    EXPECT_EQ(nullptr, none->getImage().m_pTexture);
    EXPECT_EQ(3, none->getWidth());
}

TEST_F(ElementTest, ImageByPathUsesTheLanguageFolderOfOriginPictures)
{
    // The language is shared by the whole process, so it is saved here and put back at the end for
    // the tests that follow.
    const Language before = GetCurrentLanguage();
    _SetCurrentLanguage(LT_CHT);
    UI* picture = element(root, "P", 0, 0, 1, 1);
    picture->setImageByFullPath("Origin/x.png", false);
    // The language folder goes in right after Origin, and the second path shows that another
    // folder gets none. The recorded path is what counts here, so the pictures need not exist.
    EXPECT_EQ("Origin/cht/x.pvr.ccz", picture->getImage().m_strTexturePath);
    picture->setImageByFullPath("Other/x.png", false);
    EXPECT_EQ("Other/x.pvr.ccz", picture->getImage().m_strTexturePath);
    _SetCurrentLanguage(before);
}

TEST_F(ElementTest, SubImagesAreCentredPictureChildren)
{
    ASSERT_TRUE(loadAtlas("UI/Res/test_single.bui"));
    std::vector<std::string> boxes;
    // Catches failed assertions as text instead of letting them open a box. The handler refers to
    // the local list, so it has to be removed before the test returns.
    eng::MessageBox::setHandler(
        [&boxes](const std::string& text, const std::string& title) { boxes.push_back(title + "|" + text); });
    UI* cell = element(root, "Cell", 0, 0, 64, 64);
    // The tag identifies the picture child, and the region name is the path without its folder and
    // extension. The picture ignores touches, so a touch on it still reaches the cell.
    UI* picture = cell->setSubImage(3, "UI/Res/red.png");
    ASSERT_NE(nullptr, picture);
    EXPECT_EQ(cell, picture->getParent());
    EXPECT_EQ(3, picture->getTag());
    EXPECT_TRUE(picture->isIgnoreTouch());
    EXPECT_EQ(ImageCenter::instance().GetRenderBatch("red"), picture->getImage().m_pNormal);
    EXPECT_EQ(eng::Point(24, 24), picture->getPosition()) << "(64 - 16) div 2";
    // An empty path returns null, but it hides the existing child and keeps it. The next call with
    // the same tag therefore finds the same element, gives it the new picture and shows it again.
    // Where the tag has no child yet, as with 4, none is made.
    EXPECT_EQ(nullptr, cell->setSubImage(3, ""));
    EXPECT_FALSE(picture->isVisible()) << "an empty path hides it";
    EXPECT_EQ(picture, cell->setSubImage(3, "UI/Res/green.png"));
    EXPECT_TRUE(picture->isVisible());
    EXPECT_EQ(nullptr, cell->setSubImage(4, ""));
    EXPECT_EQ(nullptr, cell->getChildByTag(4));
    EXPECT_TRUE(boxes.empty());

    // A tag of 0 is reported through the message box, yet the child is still created, so the
    // report does not stop the call.
    cell->setSubImage(0, "UI/Res/blue.png");
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(0u, boxes[0].find("Assert error|"));
    EXPECT_NE(std::string::npos, boxes[0].find("function:setSubImage line:"));
    EXPECT_NE(nullptr, cell->getChildByTag(0)) << "and carries on";
    cell->rermoveImag(3);
    EXPECT_EQ(nullptr, cell->getChildByTag(3));
    // A negative tag is reported as well, which makes this the second box. The first removal, with
    // the valid tag 3, added none.
    cell->rermoveImag(-2);
    ASSERT_EQ(2u, boxes.size());
    EXPECT_NE(std::string::npos, boxes[1].find("function:rermoveImag line:"));
    eng::Node* plain = eng::Node::create();
    // This child has the tag but is a plain node. The call must check the type before using it as
    // an element and returns null instead.
    cell->addChild(plain, 0, 9);
    EXPECT_EQ(nullptr, cell->setSubImage(9, "UI/Res/red.png")) << "a child with the tag that is not an element";
    eng::MessageBox::setHandler(nullptr);
}
