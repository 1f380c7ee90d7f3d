// The scroll view driven by real touches through the UI manager: limits,
// following the finger (30 % beyond an end), settling and gliding back at
// 600 points a second, page snapping, taps against drags, jumps, the select
// tag, clipped and shifted drawing read back from GL, and the scroll bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UI/UIScrollBar.h"
#include "UI/UIScrollView.h"
#include "UITestSupport.h"

using namespace uitest;

namespace {

// Drives a scroll view with scripted touches and frames of set length, then reads its offset,
// target and limits. Offsets run from zero to the limit, which is negative in x and positive in y.
// A touch-down finds the limits, moves shift the offset, and once the finger lifts the first frame
// picks a target and later ones glide to it. Tests without touches call GetScrollMax, GetEndPos or
// setInitPos themselves. Events of the list and its items are collected in calls(), in order.
class ScrollTest : public WindowSceneTest {
protected:
    void SetUp() override
    {
        WindowSceneTest::SetUp();
        window = element(UIManager::uiRoot(), "ListWindow", 0, 0, kWidth, kHeight);
        UIManager::Instance()->GetUIMap()["ListWindow"] = window;
    }
    // A view at (x, y) of the size, in the window, scrolling as `type` says.
    UIScrollView* view(float x, float y, int w, int h, int type)
    {
        // In this class the method's name hides the fixture member called view, the off-screen GL
        // view; base methods such as drawFrame still reach that one.
        auto* v = new UIScrollView();
        v->setName("List");
        v->setPosition(x, y);
        v->setSize(w, h);
        v->setContentSize(eng::Size(float(w), float(h)));
        v->SetScrollType(type);
        window->addChild(v);
        v->release();
        return v;
    }
    // A vertical list 300 high at (100, 10) whose items run from y = 260 down to -500.
    UIScrollView* tallList()
    {
        UIScrollView* v = view(100, 10, 200, 300, UIScrollView::SCROLL_VERTICAL);
        element(v, "Top", 0, 260, 200, 40);
        element(v, "Bottom", 0, -500, 200, 40);
        // Finds the limits now, because the limit test reads getMaxPt with no touch in between:
        // 500 points below the view plus the margin make 510.
        v->GetScrollMax();
        return v;
    }
    // A drag with moves of `step` points (y up) from (x, y).
    void drag(float x, float y, float dx, float dy, int steps)
    {
        touchDown(x, y);
        for (int i = 1; i <= steps; ++i)
            touchMove(x + dx * float(i), y + dy * float(i));
        touchUp(x + dx * float(steps), y + dy * float(steps));
    }
    // Hides the helper uitest::window inside the tests, so a second window has to be made with the
    // qualified name.
    UI* window = nullptr;
};

}  // namespace

TEST_F(ScrollTest, LimitsComeFromTheVisibleItemsAndTheMargin)
{
    // Both axes are computed whatever scrolls: the items' 200 + 10 points of
    // width pass the view by 10.
    EXPECT_EQ(eng::Point(-10, 510), tallList()->getMaxPt());

    UIScrollView* strip = view(0, 0, 400, 50, UIScrollView::SCROLL_HORIZONTAL);
    element(strip, "A", 0, 0, 300, 50);
    element(strip, "B", 500, 0, 200, 50);
    UI* hidden = element(strip, "Hidden", 2000, -900, 10, 10);
    hidden->setVisible(false);
    strip->GetScrollMax();
    EXPECT_FLOAT_EQ(-310.f, strip->getMaxPt().x) << "400 - (700 + 10); hidden items do not count";

    UIScrollView* inside = view(0, 100, 400, 100, UIScrollView::SCROLL_VERTICAL);
    // The item's lower edge is 10 above the view's, so a margin measured from the item would give
    // 0. The expected 10 means it is measured from the view's edge here.
    element(inside, "A", 0, 10, 300, 50);
    inside->GetScrollMax();
    EXPECT_FLOAT_EQ(10.f, inside->getMaxPt().y) << "items inside the view still scroll by the margin";

    strip->SetScrollType(UIScrollView::SCROLL_HORIZONTAL | UIScrollView::SCROLL_PAGE);
    strip->GetScrollMax();
    EXPECT_FLOAT_EQ(-400.f, strip->getMaxPt().x) << "whole pages, away from zero";
}

TEST_F(ScrollTest, DraggingPastAnEndFollowsAt30PercentAndGlidesBack)
{
    UIScrollView* list = tallList();
    // The finger moves down 10 points a step: the content follows down.
    drag(150, 200, 0, -10, 3);
    EXPECT_FLOAT_EQ(-16.f, list->getStartPos().y) << "10 in range, then 3 and 3 beyond the end";
    EXPECT_FALSE(list->isDragging());
    frame(0.05f);
    EXPECT_EQ(eng::Point(0, 0), list->getTargetPos()) << "the first frame after the drag settles";
    EXPECT_FLOAT_EQ(-16.f, list->getStartPos().y);
    // A frame of 0.02 s covers 600 * 0.02 = 12 points, from -16 to -4. The next could cover 12
    // again with 4 left, so it has to stop at the target.
    frame(0.02f);
    EXPECT_FLOAT_EQ(-4.f, list->getStartPos().y) << "600 points a second";
    frame(0.02f);
    EXPECT_FLOAT_EQ(0.f, list->getStartPos().y) << "lands exactly on the target";

    // Up within range moves 1:1; the list then rests where the finger left it.
    drag(150, 100, 0, 10, 5);
    EXPECT_FLOAT_EQ(50.f, list->getStartPos().y);
    frames(5, 0.05f);
    EXPECT_FLOAT_EQ(50.f, list->getStartPos().y);
    // A fling past the far end comes back to the limit.
    drag(150, 20, 0, 20, 25);
    // From 50 the offset reaches 510 after 23 moves of 20, and the last two go beyond the end. The
    // finger finishes at y = 520, off the screen, and the list still follows.
    EXPECT_GT(list->getStartPos().y, 510.f);
    frames(20, 0.05f);
    EXPECT_FLOAT_EQ(510.f, list->getStartPos().y);
    EXPECT_FLOAT_EQ(0.f, list->getStartPos().x) << "horizontal scrolling off";
}

TEST_F(ScrollTest, PagingSnapsToTheNearestWholePage)
{
    UIScrollView* strip = view(0, 0, 400, 50, UIScrollView::SCROLL_HORIZONTAL | UIScrollView::SCROLL_PAGE);
    element(strip, "A", 0, 0, 400, 50);
    element(strip, "B", 400, 0, 400, 50);
    element(strip, "C", 800, 0, 300, 50);
    struct Case {
        float offset, settled;
    };
    for (const Case& c :
         {Case{-250, -400}, Case{-150, 0}, Case{-199, 0}, Case{-200, -400}, Case{-650, -800}, Case{-790, -800}}) {
        // GetScrollMax is not called here, so the limits must be known by the time the jump is
        // clamped: in an empty range -250 would become 0 and settle there.
        strip->setInitPos(eng::Point(c.offset, 0));
        // Picks the target without a frame. Half a page decides: -199 is just under half of 400
        // and goes back to 0, -200 is exactly half and goes on to -400.
        strip->GetEndPos();
        EXPECT_FLOAT_EQ(c.settled, strip->getTargetPos().x) << c.offset;
    }
    EXPECT_FLOAT_EQ(-800.f, strip->getMaxPt().x);

    // By touch: 180 points left from page 0 stays; 220 points goes to page 1.
    strip->resetStartPos();
    // Both drags leave 180 points to glide, which takes 6 frames at 600 * 0.05 = 30 points each,
    // so 20 frames are plenty.
    drag(300, 25, -20, 0, 9);
    frames(20, 0.05f);
    EXPECT_FLOAT_EQ(0.f, strip->getStartPos().x);
    drag(300, 25, -20, 0, 11);
    frames(20, 0.05f);
    EXPECT_FLOAT_EQ(-400.f, strip->getStartPos().x);
}

TEST_F(ScrollTest, ATapReachesTheItemAndADragDoesNot)
{
    UIScrollView* list = tallList();
    list->setEvent(TE_TOUCH_DOWN, record, const_cast<char*>("down"));
    list->setEvent(TE_CLICK, record, const_cast<char*>("click"));
    UI* top = list->findUI("Top");
    top->setEvent(TE_TOUCH_DOWN, record, const_cast<char*>("down"));
    top->setEvent(TE_CLICK, record, const_cast<char*>("click"));
    tap(150, 290);  // on "Top": view y 10 + 260 .. 300
    frame();
    EXPECT_EQ((std::vector<std::string>{"Top:down", "List:down", "Top:click", "List:click"}), calls());
    EXPECT_EQ(nullptr, UIManager::Instance()->getOnlyMessage()) << "the view lets go of the touches";

    calls().clear();
    drag(150, 290, 0, 10, 3);
    frame();
    EXPECT_EQ((std::vector<std::string>{"Top:down", "List:down"}), calls()) << "no click after a drag";

    // Scrolled, the items are hit where they are drawn.
    list->setInitPos(eng::Point(0, 40));
    calls().clear();
    // With offset 40 Top is drawn from 10 + 260 + 40 = 310 up, and the view ends at 310. Both
    // taps, at 295 and 270, fall where Top was before.
    tap(150, 295);
    frame();
    EXPECT_EQ((std::vector<std::string>{"List:down", "List:click"}), calls()) << "Top moved up out of the view";
    calls().clear();
    tap(150, 270);
    frame();
    EXPECT_EQ((std::vector<std::string>{"List:down", "List:click"}), calls()) << "Top's old place is empty";
}

TEST_F(ScrollTest, DuringAGuideATapStillReachesTheItemOnce)
{
    // A guide lets the other windows under the finger have the tap too; the
    // list that held the touches has had its own.
    windows->guide = true;
    UIScrollView* list = tallList();
    list->setEvent(TE_CLICK, record, const_cast<char*>("click"));
    UI* top = list->findUI("Top");
    top->setEvent(TE_CLICK, record, const_cast<char*>("click"));
    // The cover fills the screen in a window of its own, so one tap is due to both windows. A
    // second List:click would mean the list was offered the tap again after letting go of the
    // touches.
    UI* cover = element(uitest::window("Guide"), "Cover", 0, 0, kWidth, kHeight);
    cover->setPenetrateTouch(true);
    cover->setEvent(TE_CLICK, record, const_cast<char*>("click"));
    tap(150, 290);
    frame();
    EXPECT_EQ((std::vector<std::string>{"Top:click", "List:click", "Cover:click"}), calls());
    EXPECT_EQ(nullptr, UIManager::Instance()->getOnlyMessage());
}

TEST_F(ScrollTest, JumpsAndTheFirstDragAfterAReset)
{
    UIScrollView* list = tallList();
    list->setInitPos(eng::Point(50, 800));
    EXPECT_EQ(eng::Point(0, 510), list->getStartPos()) << "clamped into the range";
    EXPECT_EQ(eng::Point(0, 510), list->getTargetPos());
    list->setInitPos(eng::Point(0, -20));
    EXPECT_EQ(eng::Point(0, 0), list->getStartPos());
    list->resetEndPos();
    EXPECT_EQ(eng::Point(0, 510), list->getStartPos()) << "the newest end";
    list->resetStartPos();
    EXPECT_EQ(eng::Point(0, 0), list->getMaxPt());
    // The touch-down finds the limits again: the drag follows the finger from its first step.
    touchDown(150, 100);
    EXPECT_FLOAT_EQ(510.f, list->getMaxPt().y);
    touchMove(150, 110);
    EXPECT_FLOAT_EQ(10.f, list->getStartPos().y);
    // The second move tells whether the limits are known: with an empty range 10 would already lie
    // past the end, and this step would add 3 and give 13.
    touchMove(150, 120);
    EXPECT_FLOAT_EQ(20.f, list->getStartPos().y);
    touchUp(150, 120);
    EXPECT_FLOAT_EQ(510.f, list->getMaxPt().y);
}

TEST_F(ScrollTest, TheFirstDragOfNewContentFollowsTheFinger)
{
    // Items set, limits never computed: each drag's offset before the finger lifts.
    struct Case {
        const char* what;
        int steps;
        float step;  // finger points per move, up
        float offset;
    };
    // Third case: 25 moves of 20 reach 500, the 26th starts inside the range and counts in full to
    // 520, then four more add 6 each, which makes 544.
    for (const Case& c :
         {Case{"within range", 6, 10, 60}, Case{"up to the far end", 51, 10, 510},
          Case{"30 % past the far end", 30, 20, 544}, Case{"past the start: fully once, then 30 %", 3, -10, -16}}) {
        UIScrollView* list = view(100, 10, 200, 300, UIScrollView::SCROLL_VERTICAL);
        element(list, "Top", 0, 260, 200, 40);
        element(list, "Bottom", 0, -500, 200, 40);
        touchDown(150, 20);
        for (int i = 1; i <= c.steps; ++i)
            touchMove(150, 20 + c.step * float(i));
        EXPECT_FLOAT_EQ(c.offset, list->getStartPos().y) << c.what;
        touchUp(150, 20 + c.step * float(c.steps));
        frames(20, 0.05f);
        EXPECT_FLOAT_EQ(std::min(std::max(c.offset, 0.f), 510.f), list->getStartPos().y) << c.what;
        // The next case puts its view in the same place, so this one must not stay to catch the
        // touches. view() kept no reference, so list is not to be used after this.
        list->removeFromParent();
    }
}

TEST_F(ScrollTest, TheSelectTagAloneDecidesWhichItemsShowSelected)
{
    UIScrollView* list = tallList();
    UI* tagged = element(list, "Tagged", 0, 100, 50, 50);
    tagged->setTag(3);
    UI* other = element(list, "Other", 60, 100, 50, 50);
    other->setTag(4);
    // Has no tag set, so it keeps the default -1. Changing the list's select tag to 3 takes the
    // selection away from it although its own tag stays the same.
    UI* untagged = list->findUI("Top");
    frame();
    EXPECT_FALSE(tagged->isSelected());
    EXPECT_TRUE(untagged->isSelected()) << "select tag -1 matches the engine's default tag";
    list->setSelectTag(3);
    frame();
    EXPECT_TRUE(tagged->isSelected());
    EXPECT_FALSE(other->isSelected());
    EXPECT_FALSE(untagged->isSelected());
}

TEST_F(ScrollTest, ItemsDrawShiftedAndClippedToTheViewLessItsInset)
{
    ASSERT_TRUE(loadAtlas("UI/Res/test_single.bui"));
    // The view spans x 100 to 300 and y 50 to 150; less the inset of 3, items show at y 53 to 147.
    // Red lies at y 100 to 200, green at -50 to 50.
    UIScrollView* list = view(100, 50, 200, 100, UIScrollView::SCROLL_VERTICAL);
    UI* red = element(list, "Red", 0, 50, 200, 100);  // reaches 50 points above the view
    red->setImage("red.png", false);
    UI* green = element(list, "Green", 0, -100, 200, 100);  // wholly below the view
    green->setImage("green.png", false);
    std::vector<uint8_t> px = drawFrame();
    const Pixel red255{254, 0, 0, 255};
    const Pixel black{0, 0, 0, 255};
    EXPECT_TRUE(near(red255, at(px, 150, 140), 2)) << at(px, 150, 140);
    EXPECT_EQ(black, at(px, 150, 148)) << "inside the view but in its 3-pixel inset";
    EXPECT_EQ(black, at(px, 150, 160)) << "above the view";
    EXPECT_EQ(black, at(px, 101, 120)) << "left inset";
    EXPECT_EQ(black, at(px, 150, 90)) << "below the red item";
    EXPECT_FALSE(green->isDrawSelf()) << "outside the clip box: not drawn at all";

    // Moved up by 80, red lies at y 180 to 280 and green at 30 to 130. So 140 falls between them,
    // and 40 is in green but below the view's edge at 50.
    list->setInitPos(eng::Point(0, 80));
    px = drawFrame();
    EXPECT_EQ(black, at(px, 150, 140)) << "the red item moved up out of the view";
    EXPECT_FALSE(red->isDrawSelf());
    const Pixel green255{0, 254, 0, 255};
    EXPECT_TRUE(near(green255, at(px, 150, 120), 2)) << at(px, 150, 120);
    EXPECT_TRUE(green->isDrawSelf());
    EXPECT_EQ(black, at(px, 150, 40)) << "shifted content stays clipped below the view";
    EXPECT_EQ(eng::Point(0, 0), UIManager::Instance()->getScrollOffset()) << "reset after the view";
}

TEST_F(ScrollTest, TheScrollBarThumbFollowsTheList)
{
    const eng::Size all(0, 480), thumb(8, 40), size(8, 470);
    const int before = UIScrollBar::ms_nNameID;
    EXPECT_EQ(nullptr, UIScrollBar::creat(UIScrollBar::ScrollBar_Vertical, &all, &thumb, &size, nullptr, nullptr, 0));
    EXPECT_EQ(nullptr, UIScrollBar::creat(UIScrollBar::ScrollBar_Vertical, nullptr, &thumb, &size, "b", nullptr, 0));
    EXPECT_EQ(nullptr, UIScrollBar::creat(UIScrollBar::ScrollBar_Vertical, &all, &thumb, nullptr, "b", nullptr, 0))
        << "no view size and no back image";
    EXPECT_EQ(before, UIScrollBar::ms_nNameID) << "refused bars take no number";

    UIScrollBar* bar = UIScrollBar::creat(UIScrollBar::ScrollBar_Vertical, &all, &thumb, &size, "b", nullptr, 7);
    ASSERT_NE(nullptr, bar);
    EXPECT_EQ("UIScrollBar_" + std::to_string(before + 1), bar->getName());
    EXPECT_EQ(470, bar->getHeight());
    EXPECT_EQ(nullptr, bar->getBack());
    EXPECT_FLOAT_EQ(430.f, bar->getBar()->getPositionY()) << "at the top of the track";
    for (auto [position, y] : {std::pair{0.f, 430.f}, {240.f, 215.f}, {480.f, 0.f}, {600.f, 0.f}, {-50.f, 430.f}}) {
        // The thumb can travel 470 - 40 = 430 points and goes down as the position grows: y = 430
        // * (1 - position / 480), held to the ends of the track.
        bar->onScrollPos(position);
        EXPECT_FLOAT_EQ(y, bar->getBar()->getPositionY()) << position;
    }
    // 300 points of content fit into the bar's 470, which hides it. Growing to 900 shows it with
    // the thumb at the top; the position 200 set in between leaves no trace.
    bar->adjustAllArea(300);
    EXPECT_FALSE(bar->isVisible()) << "everything fits";
    bar->onScrollPos(200);
    bar->adjustAllArea(900);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FLOAT_EQ(430.f, bar->getBar()->getPositionY());

    UIScrollBar* still = UIScrollBar::creat(UIScrollBar::ScrollBar_Static, &all, &thumb, &size, "b", nullptr, 0);
    still->onScrollPos(240);
    EXPECT_FLOAT_EQ(430.f, still->getBar()->getPositionY()) << "type 0 stays as made";

    ASSERT_TRUE(loadAtlas("UI/Res/ui_widgets.bui"));
    // With null sizes the thumb takes its 40 and the bar its 470 from the two images, so the atlas
    // must be loaded first. A thumb image that is not found makes creat refuse.
    UIScrollBar* sized = UIScrollBar::creat(UIScrollBar::ScrollBar_Vertical, &all, nullptr, nullptr,
                                            "scrollbar_bar.png", "scrollbar_back.png", 0);
    ASSERT_NE(nullptr, sized) << "sizes from the atlas regions";
    EXPECT_EQ(470, sized->getHeight());
    EXPECT_EQ(40, sized->getBar()->getHeight());
    ASSERT_NE(nullptr, sized->getBack());
    EXPECT_EQ(eng::Point(0, 0), sized->getBack()->getPosition());
    EXPECT_EQ(nullptr, UIScrollBar::creat(UIScrollBar::ScrollBar_Vertical, &all, nullptr, nullptr, "missing.png",
                                          "scrollbar_back.png", 0));
}
