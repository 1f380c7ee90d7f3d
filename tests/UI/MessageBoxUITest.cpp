// The shared message box on the real scene: drawn from the sample layout
// (nine-slice frame, title, text and buttons where the layout places them,
// read back from a GL ES 2 frame once its opening slide has settled), modal
// (every touch goes to the box created last), and its buttons' callbacks,
// instances and removal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/MessageBoxUI.h"
#include "UI/UIText.h"
#include "UITestSupport.h"

using namespace uitest;

namespace {

// Opens boxes through MessageBoxUI::UIMessageBox and checks what they draw, which touches they
// take and what they answer. The callbacks append each answer to one static list, which SetUp
// empties before each test. A press reaches a box in two ways: a tap goes through the scene and is
// answered in the next frame, while a direct call of OnBtnYes or OnBtnNo answers before it
// returns. Tests that look at pixels or tap first let the opening animation settle.
struct Result {
    enMSG result;
    std::string user;
    void* extra;
};
// The callbacks are plain functions without an object, so they and the tests share this list. It
// outlives each test.
std::vector<Result>& results()
{
    static std::vector<Result> list;
    return list;
}
// user must be null or a zero-terminated string. Its text is copied, with null stored as an empty
// string, while extra is kept as a bare pointer to compare.
void remember(enMSG result, void* user, void* extra)
{
    results().push_back(Result{result, user ? static_cast<const char*>(user) : "", extra});
}
// A callback that opens another box before the pressed one goes.
void openAnother(enMSG result, void* user, void* extra)
{
    remember(result, user, extra);
    // The cast only fits the void* parameter: remember() reads the text and never writes to it.
    MessageBoxUI::UIMessageBox("Second", "Opened by the first", 1, remember, const_cast<char*>("second"), nullptr);
}
// A callback that closes every box, then opens one.
void closeAllThenOpen(enMSG result, void* user, void* extra)
{
    remember(result, user, extra);
    // The pressed box is among those closed here, while its own callback is still running.
    MessageBoxUI::deleteAllBox();
    MessageBoxUI::UIMessageBox("Fresh", "After closing all", 1, remember, const_cast<char*>("fresh"), nullptr);
}

class MessageBoxTest : public WindowSceneTest {
protected:
    void SetUp() override
    {
        WindowSceneTest::SetUp();
        // Answers left by an earlier test would otherwise be counted in this one.
        results().clear();
        ASSERT_TRUE(loadAtlas("UI/Res/ui_common.bui"));
    }
    // Frames until the opening slide, fade and growth have ended.
    void settle() { frames(30, 1.f / 60.f); }
    // Window point of the layout (x right, y down from the box's centre).
    static float sx(float x) { return float(kWidth) / 2 + x; }
    // Layout y grows downward and screen y upward, so the sign turns: with the box at (240, 160),
    // layout y 116 is screen y 44 and 72 is 88. The larger layout y therefore gives the lower
    // bound in the count() calls below.
    static float sy(float y) { return float(kHeight) / 2 - y; }
    // A box's window carries its MessageBoxUI as user data; a null window gives null.
    MessageBoxUI* boxOf(UI* window) { return window ? static_cast<MessageBoxUI*>(window->getUserData()) : nullptr; }
};

}  // namespace

TEST_F(MessageBoxTest, ABoxDrawsItsFrameTitleTextAndButtonsWhereTheLayoutPlacesThem)
{
    UI* window = MessageBoxUI::UIMessageBox("提示", "是否退出游戏？", 3, remember, nullptr, nullptr);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(0, window->getColor().a) << "it opens from transparent";
    EXPECT_EQ(eng::Point(240, 60), window->getPosition()) << "100 points below its place";
    settle();
    EXPECT_EQ(eng::Point(240, 160), window->getPosition()) << "slid up into place";
    // The fade ends at 254, not 255, and so the expected gold below has alpha 254.
    EXPECT_EQ(254, window->getColor().a);
    const std::vector<uint8_t> px = drawFrame();
    view->saveScreenshot(std::string(QV_TEST_TMP_DIR) + "/message_box_ui.png");

    // The frame (x -220..220, y -130..130): an 8-point gold border kept at
    // its size around the stretched field.
    const Pixel gold{200, 160, 80, 254};
    // Half the frame's size around (240, 160) puts its edges at x 20 and 460 and y 30 and 290.
    // Each point lies 3 or 4 pixels inside an edge, within the 8-point border.
    for (auto [x, y] : {std::pair{23, 160}, {457, 160}, {240, 33}, {240, 287}})
        EXPECT_TRUE(near(gold, at(px, x, y), 6)) << x << "," << y << ": " << at(px, x, y);
    // One pixel left of the frame's edge at x = 20.
    EXPECT_EQ((Pixel{0, 0, 0, 255}), at(px, 19, 160)) << "outside the frame";
    const Pixel field = at(px, 35, 140);
    EXPECT_LT(field.r, 40) << field;
    EXPECT_GT(field.b, field.r + 20) << "the dark blue field: " << field;

    // Type 3: YES at x = -182, NO at x = 52 (130 wide), y 72..116 of the layout.
    const Pixel yes = at(px, int(sx(-182 + 4)), int(sy(116 - 3)));
    const Pixel no = at(px, int(sx(52 + 126)), int(sy(116 - 3)));
    EXPECT_GT(yes.b, yes.r + 60) << "the blue YES button: " << yes;
    EXPECT_GT(no.r, no.b + 60) << "the red NO button: " << no;
    EXPECT_GT(count(px, int(sx(-182)), int(sy(116)), int(sx(-52)), int(sy(72)), whiteish), 20) << "YES caption";
    EXPECT_GT(count(px, int(sx(52)), int(sy(116)), int(sx(182)), int(sy(72)), whiteish), 20) << "NO caption";

    // The title, centred in its host (x -180..180, y -118..-78), and the
    // text, centred both ways in its host (x -190..190, y -70..60).
    EXPECT_GT(count(px, int(sx(-30)), int(sy(-78)), int(sx(30)), int(sy(-118)), whiteish), 30);
    // The strips left and right of the middle hold no white, which shows that the two-character
    // title is centred and not merely present.
    EXPECT_EQ(0, count(px, int(sx(-180)), int(sy(-78)), int(sx(-40)), int(sy(-118)), whiteish));
    EXPECT_EQ(0, count(px, int(sx(40)), int(sy(-78)), int(sx(180)), int(sy(-118)), whiteish));
    // The text host's middle is y = (-70 + 60) / 2 = -5, and this band reaches 20 points to either
    // side of it.
    EXPECT_GT(count(px, int(sx(-90)), int(sy(15)), int(sx(90)), int(sy(-25)), whiteish), 60);
    EXPECT_EQ(0, count(px, int(sx(-190)), int(sy(60)), int(sx(190)), int(sy(25)), whiteish))
        << "nothing below the line";
    EXPECT_EQ(0, count(px, int(sx(100)), int(sy(60)), int(sx(190)), int(sy(-70)), whiteish)) << "seven characters";
    EXPECT_EQ(0, count(px, int(sx(-190)), int(sy(60)), int(sx(-100)), int(sy(-70)), whiteish)) << "seven characters";
}

TEST_F(MessageBoxTest, AModalBoxTakesEveryTouch)
{
    // A window over the whole scene, with a button whose events go to calls(), shows whether a
    // touch gets past the box.
    UI* below = element(UIManager::uiRoot(), "Below", 0, 0, kWidth, kHeight);
    UI* button = element(below, "Button", 0, 0, 100, 100);
    button->setEvent(TE_TOUCH_DOWN, record, const_cast<char*>("down"));
    button->setEvent(TE_CLICK, record, const_cast<char*>("click"));
    UI* window = MessageBoxUI::UIMessageBox("提示", "确定", 1, remember, nullptr, nullptr);
    ASSERT_NE(nullptr, window);
    settle();
    EXPECT_EQ(window, UIManager::Instance()->getOnlyMessage());

    tap(50, 50);  // on the button below, outside the box
    frame();
    EXPECT_TRUE(calls().empty()) << "the window below hears nothing";
    EXPECT_TRUE(results().empty()) << "a touch outside the buttons answers nothing";
    EXPECT_EQ(1u, MessageBoxUI::getBoxes().size());

    UI* yes = window->findUI("YES");
    ASSERT_NE(nullptr, yes);
    // At 130 wide, YES now spans -66 to 64, about the middle of the box.
    EXPECT_FLOAT_EQ(-66.f, yes->getPositionX()) << "type 1: YES alone, moved";
    EXPECT_FALSE(window->findUI("NO")->isVisible());
    // Read after settle(), since the position moves while the box slides in.
    const eng::Point p = yes->getRealPos();
    tap(p.x + 10, p.y + 10);
    EXPECT_TRUE(results().empty()) << "the callback waits for the next frame";
    frame();
    ASSERT_EQ(1u, results().size());
    EXPECT_EQ(MSG_YES, results()[0].result);
    EXPECT_TRUE(MessageBoxUI::getBoxes().empty());
    // The window can still be read here: closing hides it in the same frame, and it is taken out
    // afterwards.
    EXPECT_FALSE(window->isVisible()) << "gone at once";
    EXPECT_EQ(nullptr, UIManager::Instance()->getOnlyMessage());

    frame();
    tap(50, 50);
    frame();
    // Exactly one press and one click: the tap made while the box was open has not been kept for
    // later.
    EXPECT_EQ((std::vector<std::string>{"Button:down", "Button:click"}), calls()) << "touches reach the window again";
}

TEST_F(MessageBoxTest, BoxesAreInstancesAnsweringEachForItsOwnCaller)
{
    char first[] = "first", second[] = "second", extra[] = "extra";
    // Only the first box gets an extra pointer, and each has its own user text, so an answer shows
    // which box it came from.
    UI* a = MessageBoxUI::UIMessageBox("A", "a", 3, remember, first, extra);
    UI* b = MessageBoxUI::UIMessageBox("B", "b", 3, remember, second, nullptr);
    ASSERT_TRUE(a && b);
    MessageBoxUI* boxA = boxOf(a);
    MessageBoxUI* boxB = boxOf(b);
    ASSERT_TRUE(boxA && boxB);
    // Kept as a number, because boxA must not be used once its box is closed, and the last check
    // still needs the index.
    const int indexA = boxA->GetIndex();
    EXPECT_EQ(indexA + 1, boxB->GetIndex());
    // Both windows come from the same layout name; the index tells them apart.
    EXPECT_EQ(a, UIManager::Instance()->findUI(MessageBoxUI::kLayout, boxA->GetIndex()));
    EXPECT_EQ(b, UIManager::Instance()->findUI(MessageBoxUI::kLayout, boxB->GetIndex()));
    EXPECT_EQ(b, UIManager::Instance()->getOnlyMessage()) << "the box made last takes the touches";
    EXPECT_EQ("Yes", a->findUI("YES")->getText()) << "captions 659 and 660";
    EXPECT_EQ("No", a->findUI("NO")->getText());
    ASSERT_NE(nullptr, boxA->getTitleLabel());
    EXPECT_EQ("A", boxA->getTitleLabel()->getText());
    // The host spans x -180 to 180, which makes 360.
    EXPECT_EQ(360, boxA->getTitleLabel()->getWidth()) << "the label takes its host's size";

    // Called directly, the handler answers without waiting for a frame.
    MessageBoxUI::OnBtnNo(a->findUI("NO"), extra);
    ASSERT_EQ(1u, results().size());
    EXPECT_EQ(MSG_NO, results()[0].result);
    EXPECT_EQ("first", results()[0].user);
    EXPECT_EQ(extra, results()[0].extra);
    ASSERT_EQ(1u, MessageBoxUI::getBoxes().size());
    EXPECT_EQ(boxB, MessageBoxUI::getBoxes()[0]) << "the second box stays";
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(nullptr, UIManager::Instance()->getOnlyMessage()) << "removing any box clears the exclusive touch";

    // This has to come before the frames below: the closed window is still there to search, though
    // its box is gone.
    MessageBoxUI::OnBtnYes(a->findUI("YES"), nullptr);
    EXPECT_EQ(1u, results().size()) << "a button of a closed box leads nowhere";
    frames(3, 1.f / 60.f);
    EXPECT_EQ(nullptr, UIManager::Instance()->findUI(MessageBoxUI::kLayout, indexA)) << "the window is taken out";
}

TEST_F(MessageBoxTest, CallbacksMayOpenAndCloseBoxes)
{
    UI* a = MessageBoxUI::UIMessageBox("A", "a", 1, openAnother, const_cast<char*>("first"), nullptr);
    ASSERT_NE(nullptr, a);
    // openAnother() runs while A is still listed. A is removed when the callback returns, so index
    // 0 is then the new box.
    MessageBoxUI::OnBtnYes(a->findUI("YES"), nullptr);
    ASSERT_EQ(1u, MessageBoxUI::getBoxes().size()) << "the new box is made before the old one goes";
    UI* second = MessageBoxUI::getBoxes()[0]->getWindow();
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(nullptr, UIManager::Instance()->getOnlyMessage()) << "the removal clears it though the new box shows";

    UI* c = MessageBoxUI::UIMessageBox("C", "c", 1, closeAllThenOpen, const_cast<char*>("third"), nullptr);
    // The callback closes "Second" and C and then opens "Fresh". Finishing the press on C must not
    // remove the box that was opened meanwhile.
    MessageBoxUI::OnBtnYes(c->findUI("YES"), nullptr);
    ASSERT_EQ(1u, MessageBoxUI::getBoxes().size()) << "the box opened after closing all stays";
    EXPECT_EQ("Fresh", MessageBoxUI::getBoxes()[0]->getTitleLabel()->getText());

    UI* silent = MessageBoxUI::UIMessageBox("D", "d", 1);
    // The list still holds the answers of the two boxes pressed above.
    results().clear();
    MessageBoxUI::OnBtnYes(silent->findUI("YES"), nullptr);
    EXPECT_TRUE(results().empty()) << "no callback: it only closes";
    // The box that stays is "Fresh"; the silent one closed itself.
    EXPECT_EQ(1u, MessageBoxUI::getBoxes().size());

    UI* plain = MessageBoxUI::UIMessageBox("E", "e", 2, "Go", "Stay");
    EXPECT_TRUE(plain->findUI("YES")->isVisible() && plain->findUI("NO")->isVisible());
    EXPECT_EQ("Go", plain->findUI("YES")->getText());
    EXPECT_EQ(nullptr, plain->findUI("YES")->getEvent(TE_CLICK).fun) << "type 2: no callbacks";
    // Closes "Fresh" and the type 2 box together, without any button being pressed.
    MessageBoxUI::deleteAllBox();
    EXPECT_TRUE(MessageBoxUI::getBoxes().empty());
    EXPECT_FALSE(plain->isVisible());
}

TEST_F(MessageBoxTest, WithoutItsLayoutNoBoxIsKept)
{
    // With the test's own resources as the single search path, the box's layout is not found.
    eng::FileUtils::getInstance()->setSearchPaths({resources + "/"});
    EXPECT_EQ(nullptr, MessageBoxUI::UIMessageBox("A", "a", 1, remember, nullptr, nullptr));
    EXPECT_TRUE(MessageBoxUI::getBoxes().empty());
    EXPECT_GT(logCount("MessageBoxUI.ui does not load"), 0);
}
