// The shared small windows on their sample layouts: the waiting indicator's
// dots, modality and time-out; the banner's messages in turn; the server
// notice; the floating tips' throttle, rise, fade and clean-up; and the
// loading screen with its picture, hint and bar drawn at once by
// UpdateLoading and read back from GL.
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "UI/CServerNotice.h"
#include "UI/CSystemMessageUI.h"
#include "UI/CWaitingUI.h"
#include "UI/LoadingModule.h"
#include "UI/MessageTips.h"
#include "UI/UIScrollView.h"
#include "UI/UIText.h"
#include "UITestSupport.h"
#include "common/tables/base.h"

using namespace uitest;

namespace {

// Hands out a reference to one static, so a test moves time by writing to it (fakeMs() += 100) and
// msClock reads the new value at its next call. The static outlives a case, so SetUp has to set it
// again.
int64_t& fakeMs()
{
    static int64_t now = 0;
    return now;
}
int64_t msClock() { return fakeMs(); }
// Counts whole seconds apart from fakeMs: moving one clock leaves the other where it stood.
int64_t& fakeSeconds()
{
    static int64_t now = 0;
    return now;
}
int64_t secondsClock() { return fakeSeconds(); }

// The windows under test are singletons that outlive a case, so SetUp gives them fixed clocks and
// a known dot count, and TearDown empties them while the scene of the base class still stands.
class SharedWindowsTest : public WindowSceneTest {
protected:
    void SetUp() override
    {
        WindowSceneTest::SetUp();
        ASSERT_TRUE(loadAtlas("UI/Res/ui_widgets.bui"));
        fakeMs() = 5000000;
        fakeSeconds() = 1000000;
        MessageTips::setClock(msClock);
        CSystemMessageUI::setClock(secondsClock);
        // The dot count belongs to the class and not to a window, so it would carry over from an
        // earlier case and shift the dots expected below.
        CWaitingUI::resetDots();
    }
    void TearDown() override
    {
        // The singletons let go of their windows before the base class takes the scene down, and
        // the fake clocks stay in place until that is done.
        MessageTips::instance()->unInit();
        CWaitingUI::instance()->unInit();
        CSystemMessageUI::instance()->unInit();
        CServerNotice::instance()->unInit();
        LoadingModule::instance().ExitLoading();
        MessageTips::setClock(nullptr);
        CSystemMessageUI::setClock(nullptr);
        WindowSceneTest::TearDown();
    }
};

}  // namespace

// Time passes here through the frame's dt alone. Steps of 0.25 s are exact in binary, so forty of
// them add up to exactly 10 s and the limit can be checked to the frame.
TEST_F(SharedWindowsTest, TheWaitingIndicatorRunsItsDotsAndClosesAfterTenSeconds)
{
    CWaitingUI* waiting = CWaitingUI::instance();
    ASSERT_TRUE(waiting->isInit());
    UI* window = waiting->getWindow();
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(window->isVisible()) << "loading it leaves it shown";
    EXPECT_TRUE(window->isMonopolizeTouch());
    EXPECT_EQ("t599", waiting->getText()->getText());

    std::vector<std::string> seen;
    // Sample i is taken at (i + 1) x 0.25 s. The text starts with one dot and gains one every 0.5
    // s: seen[11] at 3 s has 1 + 6 = 7, seen[13] at 3.5 s has 8, and seen[15] at 4 s is back at
    // two. The 17 frames last 4.25 s, well short of the time-out.
    for (int i = 0; i < 17; ++i) {
        frame(0.25f);
        seen.push_back(waiting->getText()->getText());
    }
    EXPECT_EQ("t599.", seen[0]);
    EXPECT_EQ("t599..", seen[1]) << "one more every 0.5 s";
    EXPECT_EQ("t599.......", seen[11]) << "seven dots";
    EXPECT_EQ("t599........", seen[13]) << "one frame shows eight before the count restarts";
    EXPECT_EQ("t599..", seen[15]);

    waiting->Close();
    EXPECT_FALSE(window->isVisible());
    waiting->Open();
    EXPECT_TRUE(window->isVisible());
    // A copy, so that the second Open() can be compared with the order before it.
    const std::vector<UI*> stack = UIManager::Instance()->getTopStack();
    frames(20, 0.25f);  // 5 s
    waiting->Open();
    EXPECT_EQ(stack, UIManager::Instance()->getTopStack()) << "opening a shown indicator does not stack it again";
    EXPECT_FLOAT_EQ(0.f, waiting->getElapsed()) << "but restarts the count";
    // Together with the 5 s before the second Open() this makes 14.75 s, so the window is still
    // visible only because that call set the elapsed time back to 0.
    frames(39, 0.25f);
    EXPECT_TRUE(window->isVisible()) << "9.75 s";
    frame(0.25f);
    EXPECT_FALSE(window->isVisible()) << "10 s without an answer";
    EXPECT_EQ(1, CWaitingUI::dotCount());

    // unInit() drops the indicator's hold but leaves the window with the manager, so the next
    // instance() finds the same pointer again.
    waiting->unInit();
    EXPECT_EQ(window, CWaitingUI::instance()->getWindow()) << "loaded again: the manager's window";
}

TEST_F(SharedWindowsTest, AnIndicatorLoadedAfterOneTimedOutCountsItsOwnTimeOut)
{
    CWaitingUI::instance()->Open();
    frames(40, 0.25f);
    ASSERT_FALSE(CWaitingUI::instance()->getWindow()->isVisible()) << "timed out";

    // The state ends: its windows go, and the next call loads the indicator shown.
    CWaitingUI::instance()->unInit();
    // Without this the manager would still hold the timed-out window, and instance() would pick
    // that one up instead of loading a new one.
    UIManager::Instance()->clear();
    UI* window = CWaitingUI::instance()->getWindow();
    ASSERT_NE(nullptr, window);
    ASSERT_TRUE(window->isVisible());
    // One frame is enough: an elapsed time of 10 s left over from the old window would close the
    // new one at this first update.
    frame(0.25f);
    EXPECT_TRUE(window->isVisible()) << "the last window's time-out is not this one's";
    EXPECT_NE("t599", CWaitingUI::instance()->getText()->getText()) << "its dots run";
}

TEST_F(SharedWindowsTest, TheWaitingIndicatorLetsGoOfAWindowTheManagerTookOut)
{
    // The pointer is kept because instance() loads a missing window again; the checks on the lost
    // window have to go through waiting.
    CWaitingUI* waiting = CWaitingUI::instance();
    ASSERT_NE(nullptr, waiting->getWindow());
    UIManager::Instance()->removeUI(CWaitingUI::kLayout);
    frame();  // taken out, and gone with the UI root's reference
    EXPECT_EQ(nullptr, UIManager::Instance()->findUI(CWaitingUI::kLayout));
    EXPECT_EQ(nullptr, waiting->getWindow());
    EXPECT_EQ(nullptr, waiting->getText());
    // With no window, each of these three calls has to return without touching the old pointers.
    waiting->Close();
    waiting->Open();
    waiting->Update(0.5f);

    UI* fresh = CWaitingUI::instance()->getWindow();
    ASSERT_NE(nullptr, fresh) << "the next call loads it again";
    EXPECT_EQ(fresh, UIManager::Instance()->findUI(CWaitingUI::kLayout));
    EXPECT_EQ(fresh->findUI("Text"), waiting->getText());
    waiting->Close();
    EXPECT_FALSE(fresh->isVisible());
}

TEST_F(SharedWindowsTest, TheWaitingIndicatorTakesEveryTouchWhileShown)
{
    // The element covers the tapped point (20, 20). The second tap, after Close(), proves that it
    // does answer touches, so the empty list before it is the indicator's doing.
    UI* below = element(element(UIManager::uiRoot(), "BelowWindow", 0, 0, 60, 60), "Below", 0, 0, 60, 60);
    below->setEvent(TE_TOUCH_DOWN, record, const_cast<char*>("down"));
    CWaitingUI::instance()->Open();
    tap(20, 20);
    frame();
    EXPECT_TRUE(calls().empty());
    CWaitingUI::instance()->Close();
    tap(20, 20);
    frame();
    EXPECT_EQ((std::vector<std::string>{"Below:down"}), calls());
}

TEST_F(SharedWindowsTest, BannerMessagesRunOneAfterAnother)
{
    CSystemMessageUI* banner = CSystemMessageUI::instance();
    ASSERT_TRUE(banner->isInit());
    UI* window = banner->getWindow();
    ASSERT_NE(nullptr, window);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->isIgnoreTouch());
    UI* strip = window->findUI("Text");
    ASSERT_NE(nullptr, strip->getClip());
    EXPECT_EQ(eng::Rect(0, 0, 460, 26), *strip->getClip());

    banner->addSysMsg("");
    EXPECT_TRUE(banner->getQueue().empty());
    banner->addSysMsg("确定");
    banner->addSysMsg("提示");
    // The first update takes a message off the queue, which leaves one of two, and places its
    // label at the start without moving it yet.
    banner->update(0.1f);
    UIText* first = banner->getRunningLabel();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ("确定", first->getText());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FLOAT_EQ(480.f, first->getPositionX()) << "just right of the strip";
    EXPECT_EQ(1u, banner->getQueue().size());

    // 50 points a second until its right end passes x = 20.
    const float width = float(first->getWidth());
    // The label's left edge starts at 480, so its right end has 480 + width - 20 points to go. A
    // label 40 wide needs 500 points, which is 100 updates of 5.
    const float distance = 480.f + width - 20.f;
    const int steps = int(distance / 5.f);  // 0.1 s, 5 points each
    for (int i = 0; i < steps; ++i)
        banner->update(0.1f);
    EXPECT_EQ(first, banner->getRunningLabel()) << "still on the strip";
    // The step count was rounded down, so less than one step is left. The second update gives room
    // for the rounding error of adding up 0.1f.
    banner->update(0.1f);
    banner->update(0.1f);
    EXPECT_EQ(nullptr, banner->getRunningLabel()) << "gone once past the left end";
    EXPECT_FALSE(window->isVisible());

    // The label moved by dt while this clock stood still; the pause between messages is read from
    // the clock. The next message waits at 2 s and starts at 3 s.
    fakeSeconds() += 2;
    banner->update(0.1f);
    EXPECT_EQ(nullptr, banner->getRunningLabel()) << "2 seconds later the next still waits";
    fakeSeconds() += 1;
    banner->update(0.1f);
    ASSERT_NE(nullptr, banner->getRunningLabel());
    EXPECT_EQ("提示", banner->getRunningLabel()->getText());
    EXPECT_TRUE(banner->getQueue().empty());

    banner->unInit();
    EXPECT_FALSE(banner->isInit());
    EXPECT_EQ(nullptr, banner->getRunningLabel());
}

TEST_F(SharedWindowsTest, TheServerNoticeShowsItsLinesInTheScrollView)
{
    std::string a = "确定", b = "提示";
    // The list holds pointers, so a and b must live as long as lines, which is read again further
    // down.
    std::list<std::string*> lines{&a, &b};
    EXPECT_EQ("确定\n提示\n", CServerNotice::noticeText(lines));
    CServerNotice* notice = CServerNotice::instance();
    notice->init(lines);
    UI* window = notice->getWindow();
    ASSERT_NE(nullptr, window);
    auto* view = dynamic_cast<UIScrollView*>(window->findUI("text"));
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(UIScrollView::SCROLL_VERTICAL, view->getScrollType());
    UIText* label = notice->getLabel();
    ASSERT_NE(nullptr, label);
    EXPECT_EQ(view, label->getParent());
    EXPECT_EQ("确定\n提示\n", label->getText());
    EXPECT_EQ(view->getWidth() - 10, label->getWidth()) << "the view's width less 10";
    EXPECT_FLOAT_EQ(5.f, label->getPositionX());
    // y counts upwards from the view's bottom, so this puts the label's top 5 below the view's
    // top: in a view 200 high, a label 40 high stands at 155 and ends at 195.
    EXPECT_FLOAT_EQ(float(view->getHeight() - label->getHeight() - 5), label->getPositionY());

    std::string c = "取消";
    notice->init({&c});
    EXPECT_EQ(window, notice->getWindow()) << "a second init reuses the window";
    EXPECT_EQ(1u, view->getChildrenCount()) << "and replaces the text";
    EXPECT_EQ("取消\n", notice->getLabel()->getText());

    // In English the lines are ignored for a fixed text. The language is a global setting, so it
    // is put back at once for the cases that follow.
    _SetCurrentLanguage(LT_EN);
    EXPECT_EQ("Welcome", CServerNotice::noticeText(lines));
    _SetCurrentLanguage(LT_CHS);

    notice->unInit();
    EXPECT_EQ(nullptr, notice->getWindow());
    EXPECT_TRUE(window->isRemove());
}

TEST_F(SharedWindowsTest, TipsComeAtLeast200MillisecondsApart)
{
    MessageTips* tips = MessageTips::instance();
    const int counter = tips->getCounter();  // it names the windows: kept across unInit
    tips->showMessageTips("");
    EXPECT_EQ(counter, tips->getCounter()) << "an empty text shows nothing";
    tips->showMessageTips("确定");
    tips->showMessageTips("提示");
    tips->showMessageTips("取消");
    // With T as the start time, the first tip shows at T and the others queue for T + 200 and T +
    // 400.
    ASSERT_EQ(1u, tips->getShownTips().size());
    ASSERT_EQ(2u, tips->getPendingTips().size());
    EXPECT_EQ(fakeMs() + 200, tips->getPendingTips().front().dueTime);
    EXPECT_EQ(fakeMs() + 400, tips->getPendingTips().back().dueTime);
    fakeMs() += 100;
    tips->showMessageTips("确定");
    // A new tip is due 200 after the last one queued, not 200 after now: T + 600, although the
    // clock stands at T + 100.
    EXPECT_EQ(fakeMs() - 100 + 600, tips->getPendingTips().back().dueTime);

    // A tip without throttle must not move the time from which later tips are spaced.
    const int64_t last = tips->getLastTime();
    tips->showMessageTips("提示", eng::Color3B{255, 0, 0}, false);
    EXPECT_EQ(2u, tips->getShownTips().size()) << "without throttle: at once";
    EXPECT_EQ(last, tips->getLastTime());
    EXPECT_EQ("<C=255,0,0>提示</C>", tips->getShownTips().back().label->getText());

    tips->update(0.f);
    EXPECT_EQ(3u, tips->getPendingTips().size()) << "not yet due";
    // The clock reaches T + 200, when the front tip is due. The next in line is due at T + 400, so
    // the second update shows nothing more.
    fakeMs() += 100;
    tips->update(0.f);
    tips->update(0.f);
    EXPECT_EQ(2u, tips->getPendingTips().size()) << "one a call";
    EXPECT_EQ(3u, tips->getShownTips().size());
}

TEST_F(SharedWindowsTest, ATipRisesFadesAndGoesWhenANewerOneSettles)
{
    MessageTips* tips = MessageTips::instance();
    tips->showMessageTips("确定");
    // A copy, because the list drops this entry once the newer tip settles.
    const MSGTips_Data first = tips->getShownTips().front();
    UI* window = first.window;
    window->retain();  // the manager takes it out once a newer tip settles
    EXPECT_TRUE(window->isIgnoreTouch());
    EXPECT_EQ(eng::Point(240, 172), window->getPosition()) << "the middle, 320 / 5 x 3 - 20 high";
    UI* host = window->findUI("Massagetips1");
    EXPECT_EQ(host, first.label->getParent());
    EXPECT_FLOAT_EQ(float((400 - first.label->getWidth()) / 2), first.label->getPositionX());

    frame(0.1f);
    // The speed falls to 200 - 40 x 0.1 = 196, and 196 x 0.1 s gives the 19.6 points.
    EXPECT_NEAR(172.f + 19.6f, window->getPositionY(), 0.01f) << "200 points a second, slowing by 40";
    // The rise follows the frame's dt and the fade follows fakeMs, so the two are driven
    // separately.
    fakeMs() += 400;
    frames(5, 0.1f);
    EXPECT_FLOAT_EQ(236.f, window->getPositionY()) << "settled at 320 / 5 x 4 - 20";
    EXPECT_EQ(255, window->getColor().a) << "fully shown for a second";
    // The tip is now 1250 ms old. The fade runs from 1000 to 1500 ms, so half of 255 is left, cut
    // down to 127.
    fakeMs() += 850;
    frame(0.1f);
    EXPECT_EQ(127, window->getColor().a) << "half way through the fade";
    fakeMs() += 250;
    frame(0.1f);
    EXPECT_FALSE(window->isVisible()) << "hidden from 1.5 s";

    // The last throttled tip was 1500 ms ago, so this one shows at once and is the back of the
    // list.
    tips->showMessageTips("提示");
    UI* second = tips->getShownTips().back().window;
    frames(8, 0.1f);
    EXPECT_FLOAT_EQ(236.f, second->getPositionY());
    EXPECT_EQ(1u, tips->getShownTips().size()) << "the newer tip at the top removed the older";
    EXPECT_TRUE(window->isRemove());
    EXPECT_EQ(nullptr, window->getUserData());
    EXPECT_EQ(nullptr, window->getParent()) << "and the manager took it out";
    // Balances the retain() above; window must not be used after this.
    window->release();

    second->setUserData(nullptr);
    second->setPositionY(100);
    EXPECT_FALSE(MessageTips::MessageTipsUpdateCallBack(second, 0.1f));
    EXPECT_FLOAT_EQ(100.f, second->getPositionY()) << "without its data a tip is left alone";
}

TEST_F(SharedWindowsTest, TheLoadingScreenShowsAPictureAHintAndItsBar)
{
    LoadingModule& loading = LoadingModule::instance();
    EXPECT_FALSE(loading.IsInLoading());
    loading.EnterLoading();
    EXPECT_TRUE(loading.IsInLoading());
    // A copy, since the module's own path is empty after ExitLoading() and the name is needed once
    // more below.
    const std::string picture = loading.getPicturePath();
    ASSERT_EQ(0u, picture.find("Origin/LoadImage"));
    // "Origin/LoadImage" is 16 characters long, so index 16 holds the picture's digit: '3' gives
    // 3, and its colour is ground[2].
    const int n = picture[16] - '0';
    ASSERT_TRUE(n >= 1 && n <= 4) << picture;
    UI* window = loading.getWindow();
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(5u, loading.getTexts().size());
    const std::string hint = window->findUI("Loading")->getText();
    EXPECT_FALSE(hint.empty());
    bool known = false;
    for (const auto& [id, text] : loading.getTexts())
        known = known || text == hint;
    EXPECT_TRUE(known) << hint;

    // Draws straight away, without a director frame, so the pixels can be read back right after
    // it.
    loading.UpdateLoading();
    const std::vector<uint8_t> px = view->readPixels();
    view->saveScreenshot(std::string(QV_TEST_TMP_DIR) + "/loading_screen.png");
    const Pixel ground[4] = {
        {0x24, 0x30, 0x20, 255}, {0x2f, 0x5a, 0x2f, 255}, {0x2a, 0x14, 0x20, 255}, {0x08, 0x0c, 0x14, 255}};
    EXPECT_TRUE(near(ground[n - 1], at(px, 240, 20), 3)) << "the ground of picture " << n << ": " << at(px, 240, 20);
    EXPECT_TRUE(near(ground[n - 1], at(px, 10, 5), 3)) << "stretched over the screen";
    const Pixel bar = at(px, 240, 54);
    // None of the four grounds has red above 0x2f (47) or green above 0x5a (90), so these limits
    // cannot be met by the background.
    EXPECT_GT(bar.r, 200) << "the loading bar: " << bar;
    EXPECT_GT(bar.g, 150) << bar;

    loading.EnterLoading();
    EXPECT_EQ(picture, loading.getPicturePath()) << "an entered screen keeps its picture";
    loading.ExitLoading();
    EXPECT_FALSE(loading.IsInLoading());
    EXPECT_STREQ("", loading.getPicturePath());
    EXPECT_EQ(nullptr, loading.getWindow());
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->isRemove());
    ImageResource* resource = ImageCenter::instance().LoadResource(picture.c_str());
    ASSERT_NE(nullptr, resource);
    loading.ExitLoading();  // idle: nothing harmful
}

TEST_F(SharedWindowsTest, LoadingWithoutItsTableOrLayout)
{
    // Leaves the test's own fresh folder as the single search path, so neither the table nor the
    // layout is found. SetUp sets the paths again for the next case.
    eng::FileUtils::getInstance()->setSearchPaths({resources + "/"});
    LoadingModule& loading = LoadingModule::instance();
    // Compared with itself afterwards instead of a fixed number, as the module may still hold
    // texts loaded by an earlier case.
    const size_t texts = loading.getTexts().size();
    loading.EnterLoading();
    EXPECT_TRUE(loading.IsInLoading());
    EXPECT_EQ(nullptr, loading.getWindow());
    EXPECT_GT(logCount("no table Loading"), 0);
    EXPECT_EQ(texts, loading.getTexts().size()) << "the texts stay as they were";
    loading.UpdateLoading();  // only clears and presents
    const std::vector<uint8_t> px = view->readPixels();
    EXPECT_EQ((Pixel{0, 0, 0, 255}), at(px, 240, 160));
    loading.ExitLoading();
}
