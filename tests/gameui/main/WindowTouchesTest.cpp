// The game's share of the windows' touches: two fingers slide the HUD's
// main screen, and the host driver's scripted taps see what covers an element.
#include <gtest/gtest.h>

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/UIEditNew.h"
#include "UI/UIManager.h"
#include "UI/UIScrollView.h"
#include "common/UISceneTestSupport.h"
#include "engine/Director.h"
#include "engine/TouchDispatcher.h"
#include "gameui/main/CMainUIMove.h"
#include "platform/services/HostDriver.h"

using namespace uitest;

namespace {

class ManagerTest : public UISceneTest {};

}  // namespace

TEST_F(ManagerTest, TwoFingersTogetherPressNothingAndSlideTheMainScreen)
{
    UI* w = window("W");
    button(w, "B", 0, 0, 480, 320);
    fakeNow() += 1000;
    const int ids[2] = {0, 1};
    const float xs[2] = {100, 300}, ys[2] = {100, 100};
    eng::TouchDispatcher* dispatcher = eng::Director::getInstance()->getTouchDispatcher();
    dispatcher->touchesBegan(2, ids, xs, ys);
    EXPECT_TRUE(CMainUIMove::instance()->isDrag());
    EXPECT_FLOAT_EQ(200.f, CMainUIMove::instance()->getStartDis());
    const float moved[2] = {50, 350};
    dispatcher->touchesMoved(2, ids, moved, ys);
    EXPECT_FLOAT_EQ(300.f, CMainUIMove::instance()->getNonceDis());
    EXPECT_EQ(2, UIManager::Instance()->getTouchCount());
    dispatcher->touchesEnded(2, ids, moved, ys);
    EXPECT_FALSE(CMainUIMove::instance()->isDrag()) << "the end ends the slide";
    frame();
    EXPECT_TRUE(calls().empty()) << "no element was pressed";
}

// An element that reacts to a press through a callable is waited for as one wired by a
// function: a tap at it waits while something covers it.
TEST_F(ManagerTest, HostScriptsSeeWhatCoversAnElementWiredByACallable)
{
    UI* a = window("A");
    UI* pressed = element(a, "Pressed", 0, 0, 100, 100);
    UI* clicked = element(a, "Clicked", 0, 0, 100, 100);
    pressed->setEvent(TE_TOUCH_DOWN, [](UI*) {});
    clicked->setEvent(TE_CLICK, [](UI*) {});
    UI* b = window("B");
    button(b, "Upper", 10, 10);
    EXPECT_EQ("Upper of B", hostdriver::coveringElement("A", "Pressed"));
    EXPECT_EQ("Upper of B", hostdriver::coveringElement("A", "Clicked"));
    clicked->setEvent(TE_CLICK, UIEventCall());
    EXPECT_EQ("", hostdriver::coveringElement("A", "Clicked")) << "reacts to nothing once cleared";
}

// A scripted tap waits while something else would take the touch at its element's centre.
TEST_F(ManagerTest, HostScriptsSeeWhatCoversAnElement)
{
    UI* a = window("A");
    UI* lower = button(a, "Lower", 0, 0);
    element(lower, "Label", 20, 20, 20, 20);  // over the centre, a part of the button
    UI* b = window("B");
    UI* upper = button(b, "Upper", 10, 10);
    EXPECT_EQ("Upper of B", hostdriver::coveringElement("A", "Lower"));
    upper->setPenetrateTouch(true);
    EXPECT_EQ("", hostdriver::coveringElement("A", "Lower")) << "a touch goes through it";
    upper->setPenetrateTouch(false);
    b->setVisible(false);
    EXPECT_EQ("", hostdriver::coveringElement("A", "Lower")) << "its own label takes the touch for it";
    b->setVisible(true);
    element(a, "Caption", 10, 10, 20, 20);
    EXPECT_EQ("", hostdriver::coveringElement("A", "Caption")) << "reacts to nothing: any tap there will do";
    b->setVisible(false);
    lower->setIgnoreTouch(true);  // a button in flight
    EXPECT_EQ("Lower of A itself, which takes no touches now", hostdriver::coveringElement("A", "Lower"));
    EXPECT_EQ("", hostdriver::coveringElement("A", "Missing")) << "not shown: the tap waits for that instead";

    // A window in front that keeps the touches from those behind it (the waiting indicator):
    // the tap waits until it goes, even where it has no element of its own.
    lower->setIgnoreTouch(false);
    UI* waiting = window("Wait");
    waiting->setMonopolizeTouch(true);
    EXPECT_EQ("Wait, which keeps the touches from the windows behind it", hostdriver::coveringElement("A", "Lower"));
    waiting->setVisible(false);
    EXPECT_EQ("Caption of A", hostdriver::coveringElement("A", "Lower")) << "once it went, what lies over the centre";

    // A window opening through the panel registry grows in: the tap waits until it is whole.
    a->setVisible(false);
    UI* c = window("C");
    button(c, "Inner", 0, 0);
    CMainUIOpenCloseHandle* panels = CMainUIOpenCloseHandle::instance();
    c->setVisible(false);
    panels->AddHandleUI(c, 0, false);
    EXPECT_FALSE(hostdriver::elementOpening("C", "Inner")) << "not shown";
    panels->OpenUI(c);
    EXPECT_EQ("Inner of C itself, whose window is still opening", hostdriver::coveringElement("C", "Inner"));
    EXPECT_TRUE(hostdriver::elementOpening("C", "Inner"));
    panels->Update(0.f);
    EXPECT_EQ("Inner of C itself, whose window is still opening", hostdriver::coveringElement("C", "Inner"))
        << "a frame that does not advance leaves it small";
    EXPECT_TRUE(hostdriver::elementOpening("C", "Inner")) << "a settled wait, which sees it stand still, waits on";
    panels->Update(1.f);
    EXPECT_EQ("", hostdriver::coveringElement("C", "Inner"));
    EXPECT_FALSE(hostdriver::elementOpening("C", "Inner")) << "grown and faded in";
    panels->forgetPanel(c);
}

// An item of a scrolling list scrolled out of its view: a tap at its centre would miss the
// list, so a scripted tap waits until the list is scrolled to show it, then presses it.
TEST_F(ManagerTest, HostScriptsWaitForAListItemOutsideItsView)
{
    UI* a = window("A");
    auto* list = new UIScrollView();
    list->setName("List");
    list->setPosition(100, 10);
    list->setSize(200, 300);
    list->setContentSize(eng::Size(200, 300));
    list->SetScrollType(UIScrollView::SCROLL_VERTICAL);
    a->addChild(list);
    list->release();
    button(list, "Near", 0, 200, 200, 60);
    button(list, "Far", 0, -200, 200, 60);
    list->GetScrollMax();
    EXPECT_EQ("", hostdriver::coveringElement("A", "Near"));
    EXPECT_EQ("Far of A itself, which lies outside the view of its list List of A",
              hostdriver::coveringElement("A", "Far"));

    list->setInitPos(eng::Point(0, 250));  // scrolled down until Far stands in the view
    EXPECT_EQ("", hostdriver::coveringElement("A", "Far"));
    EXPECT_EQ("Near of A itself, which lies outside the view of its list List of A",
              hostdriver::coveringElement("A", "Near"));
    float x = 0, y = 0;
    ASSERT_TRUE(hostdriver::elementCentre("A", "Far", x, y));
    tap(x, float(viewHeight) - y);
    frame();
    EXPECT_EQ(std::vector<std::string>({"Far:down", "Far:click"}), calls());
}

// A scripted tap names a row made at run time, which has no name, by its whole text in quotes.
TEST_F(ManagerTest, HostScriptsFindAnElementByItsText)
{
    UI* list = element(window("D"), "List", 0, 0, 300, 200);
    button(list, "", 0, 120, 200, 50)->setText("Go on");
    UI* row = button(list, "", 0, 20, 200, 50);
    row->setText("Tower of trials");
    float x = 0, y = 0, rowX = 0, rowY = 0;
    ASSERT_TRUE(hostdriver::elementCentre("D", "\"Tower of trials\"", x, y));
    row->setName("Row");
    ASSERT_TRUE(hostdriver::elementCentre("D", "Row", rowX, rowY));
    EXPECT_EQ(rowX, x);
    EXPECT_EQ(rowY, y);
    EXPECT_FALSE(hostdriver::elementCentre("D", "\"Tower\"", x, y)) << "the whole text, not a part of it";
    EXPECT_FALSE(hostdriver::elementCentre("D", "Tower of trials", x, y)) << "without quotes it is a name";

    UI* over = window("E");
    button(over, "Upper", 50, 30, 100, 30);
    EXPECT_EQ("Upper of E", hostdriver::coveringElement("D", "\"Tower of trials\""));
    over->setVisible(false);
    EXPECT_EQ("", hostdriver::coveringElement("D", "\"Tower of trials\""));
    row->setVisible(false);
    EXPECT_FALSE(hostdriver::elementCentre("D", "\"Tower of trials\"", x, y)) << "hidden: the tap waits for it";
}

// A window name ending in "*" stands for every window whose name begins with the rest (the
// floating tips are numbered as they come): the first of them that shows the element, or
// a text holding the words, answers.
TEST_F(ManagerTest, HostScriptsFindAnElementInAnyWindowOfANumberedKind)
{
    UI* first = window("Tip_1");
    element(first, "Line", 0, 0, 100, 20)->setText("Gold found");
    UI* second = window("Tip_2");
    element(second, "Line", 0, 40, 100, 20)->setText("That player refused");
    window("Other")->setText("That player refused too");
    EXPECT_EQ("That player refused", hostdriver::shownTextHolding("Tip_*", "Line", "refused"));
    EXPECT_EQ("Gold found", hostdriver::shownTextHolding("Tip_*", "Line", "Gold"));
    EXPECT_EQ("", hostdriver::shownTextHolding("Tip_1", "Line", "refused")) << "without the star, that window alone";
    EXPECT_EQ("", hostdriver::shownTextHolding("Tip*", "Missing", "refused"));
    float x = 0, y = 0, firstX = 0, firstY = 0;
    ASSERT_TRUE(hostdriver::elementCentre("Tip_1", "Line", firstX, firstY));
    ASSERT_TRUE(hostdriver::elementCentre("Tip_*", "Line", x, y));
    EXPECT_EQ(firstX, x) << "the first in name order";
    EXPECT_EQ(firstY, y);
    first->setVisible(false);
    ASSERT_TRUE(hostdriver::elementCentre("Tip_*", "Line", x, y));
    EXPECT_NE(firstY, y) << "the next one that shows it";
    second->setVisible(false);
    EXPECT_FALSE(hostdriver::elementCentre("Tip_*", "Line", x, y));
}

// An edit box shows what its field draws: the placeholder, then what was typed, or asterisks
// for a hidden one; a host script waits on that, and a hidden box's text never shows.
TEST_F(ManagerTest, HostScriptsSeeWhatAnEditBoxShows)
{
    UI* form = window("Form");
    const auto box = [form](const std::string& name, bool hidden) {
        auto* edit = new UIEditNew();
        edit->setName(name);
        edit->setSize(200, 30);
        edit->setContentSize(eng::Size(200.f, 30.f));
        edit->setText("your " + name);
        edit->init();
        edit->setHideChar(hidden);
        form->addChild(edit);
        edit->release();
        return edit;
    };
    UIEditNew* name = box("name", false);
    UIEditNew* code = box("code", true);
    EXPECT_EQ("your name", hostdriver::shownTextHolding("Form", "name", "your"));
    name->getTextField()->insertText("Alice", 5);
    code->getTextField()->insertText("s3cret", 6);
    ASSERT_EQ("Alice", name->getText());
    ASSERT_EQ("s3cret", code->getText());
    EXPECT_EQ("Alice", hostdriver::shownTextHolding("Form", "name", "Ali")) << "what was typed";
    EXPECT_EQ("", hostdriver::shownTextHolding("Form", "name", "your")) << "the placeholder is gone";
    EXPECT_EQ("", hostdriver::shownTextHolding("Form", "code", "s3cret")) << "a hidden box's text does not show";
    EXPECT_EQ("******", hostdriver::shownTextHolding("Form", "code", "***"));
    frame();  // the field's drawing puts its asterisks
    EXPECT_EQ("", hostdriver::shownTextHolding("Form", "code", "s3cret"));
    EXPECT_EQ("******", hostdriver::shownTextHolding("Form", "code", "***"));
}
