// Windows drawn for real in an off-screen GL ES 2 view and read back: the
// sample message box layout with its nine-slice frame, title, text and
// buttons; clipping and culling; one draw call for a window of one atlas;
// pressed buttons, masking and vertex colours; captions between pictures in
// the same call as the pictures.
#include <gtest/gtest.h>

#include <filesystem>

#include "UI/UIText.h"
#include "UITestSupport.h"
#include "engine/SheetAtlas.h"
#include "engine/Texture2D.h"

using namespace uitest;

namespace {

class RenderTest : public WindowSceneTest {
protected:
    void keepScreenshot(const std::string& name)
    {
        const std::filesystem::path dir = std::filesystem::path(QV_TEST_TMP_DIR) / "screenshots";
        std::filesystem::create_directories(dir);
        view->saveScreenshot((dir / name).string());
    }
};

const Pixel kBlack{0, 0, 0, 255};

}  // namespace

TEST_F(RenderTest, MessageBoxWindowShowsItsFrameTitleTextAndButtonsWhereTheLayoutPlacesThem)
{
    ASSERT_TRUE(loadAtlas("UI/Res/ui_common.bui"));
    UI* box = UIManager::Instance()->loadUI("MessageBoxUI.ui", true, 0);
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(eng::Point(240, 160), box->getPosition()) << "root flags centre";
    box->findUI("Title")->setText("提示");
    box->findUI("textBox")->setText("是否退出游戏？");
    EXPECT_EQ("Yes", box->findUI("YES")->getText()) << "the caption from the layout, through the string pool";
    const std::vector<uint8_t> px = drawFrame();
    keepScreenshot("message_box.png");

    // The frame: x -220..220, y -130..130 around the centre, an 8-point gold
    // border that keeps its size while the field stretches.
    const Pixel gold{200, 160, 80, 255};
    for (auto [x, y] : {std::pair{23, 160}, {457, 160}, {240, 33}, {240, 287}, {23, 33}, {457, 287}})
        EXPECT_TRUE(near(gold, at(px, x, y), 3)) << x << "," << y << ": " << at(px, x, y);
    EXPECT_EQ(kBlack, at(px, 19, 160)) << "outside the frame";
    EXPECT_EQ(kBlack, at(px, 240, 291));
    const Pixel field = at(px, 35, 140);
    EXPECT_TRUE(near(Pixel{28, 42, 68, 255}, field, 3))
        << "the opaque dark blue field just inside the border: " << field;

    // The buttons: YES at x 58..188, NO at 292..422, y 44..88.
    const Pixel yes = at(px, 62, 47), no = at(px, 418, 47);
    EXPECT_GT(yes.b, yes.r + 60) << yes;
    EXPECT_GT(no.r, no.b + 60) << no;
    EXPECT_EQ(field, at(px, 240, 66)) << "between the buttons lies the field";
    // Their captions: white glyphs inside each button, none below them.
    EXPECT_GT(count(px, 58, 44, 188, 88, whiteish), 20);
    EXPECT_GT(count(px, 292, 44, 422, 88, whiteish), 20);
    EXPECT_EQ(0, count(px, 40, 32, 440, 42, whiteish));

    // The title: centred in its host (x 60..420, y 238..278), over the title bar.
    EXPECT_GT(count(px, 200, 238, 280, 278, whiteish), 30);
    EXPECT_EQ(0, count(px, 60, 238, 200, 278, whiteish)) << "a two-character title stays in the middle";
    EXPECT_EQ(0, count(px, 280, 238, 420, 278, whiteish));
    // The text: centred both ways in its host (x 50..430, y 100..230).
    EXPECT_GT(count(px, 150, 145, 330, 185, whiteish), 60);
    EXPECT_EQ(0, count(px, 50, 100, 430, 140, whiteish));
    EXPECT_EQ(0, count(px, 50, 190, 430, 230, whiteish));
    EXPECT_EQ(0, count(px, 50, 100, 140, 230, whiteish)) << "seven characters leave both sides free";
    EXPECT_EQ(0, count(px, 340, 100, 430, 230, whiteish));
}

TEST_F(RenderTest, AnElementIsClippedToItsWindow)
{
    ASSERT_TRUE(loadAtlas("UI/Res/test_single.bui"));
    UI* window = element(UIManager::uiRoot(), "Clipped", 100, 100, 100, 50);
    window->SetClip(eng::Rect(0, 0, 100, 50));
    UI* big = element(window, "Big", -50, -50, 300, 300);
    big->setImage("red.png", false);
    UI* outside = element(window, "Outside", 150, 0, 10, 10);
    outside->setImage("green.png", false);
    const std::vector<uint8_t> px = drawFrame();
    const Pixel red{254, 0, 0, 255};
    EXPECT_TRUE(near(red, at(px, 100, 100), 2));
    EXPECT_TRUE(near(red, at(px, 199, 149), 2));
    for (auto [x, y] : {std::pair{99, 120}, {200, 120}, {150, 99}, {150, 150}, {60, 60}, {300, 300}})
        EXPECT_EQ(kBlack, at(px, x, y)) << x << "," << y;
    EXPECT_FALSE(outside->isDrawSelf()) << "an element outside the scissor box skips its own drawing";
    EXPECT_TRUE(big->isDrawSelf());
    EXPECT_FALSE(myIsScissorTestEnabled()) << "off again after the window";
}

TEST_F(RenderTest, AClipInsideAClippedSubtreeLeavesTheRestClippedByTheOuterOne)
{
    ASSERT_TRUE(loadAtlas("UI/Res/test_single.bui"));
    UI* window = element(UIManager::uiRoot(), "Outer", 100, 100, 100, 100);
    window->SetClip(eng::Rect(0, 0, 100, 100));
    UI* inner = element(window, "Inner", 0, 0, 50, 50);
    inner->SetClip(eng::Rect(0, 0, 50, 50));
    element(inner, "InnerPicture", 0, 0, 200, 200)->setImage("green.png", false);
    UI* after = element(window, "After", -40, -40, 300, 300);
    after->setImage("red.png", false);
    after->setZOrder(1);
    const std::vector<uint8_t> px = drawFrame();
    EXPECT_TRUE(near(Pixel{254, 0, 0, 255}, at(px, 120, 120), 2)) << "drawn after, over the inner picture";
    EXPECT_TRUE(near(Pixel{254, 0, 0, 255}, at(px, 199, 199), 2));
    EXPECT_EQ(kBlack, at(px, 205, 150)) << "the element after the inner clip is still clipped by the window";
    EXPECT_EQ(kBlack, at(px, 80, 80));
    EXPECT_FALSE(myIsScissorTestEnabled());
}

TEST_F(RenderTest, AWindowOfOneAtlasIsOneDrawCall)
{
    ASSERT_TRUE(loadAtlas("UI/Res/test_single.bui"));
    UI* window = UIManager::Instance()->loadUI("Icons.ui", false, 0);
    ASSERT_NE(nullptr, window);
    ASSERT_EQ(60u, window->getChildrenCount());
    window->setVisible(false);
    const unsigned long long without = drawCallsOfFrame();
    window->setVisible(true);
    const unsigned long long with = drawCallsOfFrame();
    EXPECT_EQ(without + 1, with) << "60 pictures, buttons and nine-slice frames of one texture";
    const std::vector<uint8_t> px = drawFrame();
    // I0 red at x 20..50 from the top (y 300..270), I1 green next to it.
    EXPECT_TRUE(near(Pixel{254, 0, 0, 255}, at(px, 35, 285), 2)) << at(px, 35, 285);
    EXPECT_TRUE(near(Pixel{0, 254, 0, 255}, at(px, 75, 285), 2)) << at(px, 75, 285);
    EXPECT_EQ(kBlack, at(px, 55, 285)) << "between the pictures";
}

// Rows of a list, each a picture with its caption, every row's picture over the caption of
// the row before: in drawing order the atlas and the font alternate, and only a shared
// page lets them go in one call.
TEST_F(RenderTest, CaptionsBetweenPicturesDrawInTheirCallFromTheSharedPage)
{
    ASSERT_TRUE(loadAtlas("UI/Res/test_single.bui"));
    UI* list = element(UIManager::uiRoot(), "List", 40, 40, 0, 0);
    const char* pictures[] = {"red.png", "blue.png", "frame9.png"};
    constexpr int kRows = 6;
    for (int i = 0; i < kRows; ++i) {
        UI* row = element(list, "Row" + std::to_string(i), float(i * 12), float(i * 20), 220, 32);
        row->setImage(pictures[i % 3], false);
        row->setText("Row " + std::to_string(i));
    }
    list->setVisible(false);
    const unsigned long long without = drawCallsOfFrame();
    list->setVisible(true);
    frame();  // the first frame that draws them gives the sheets their rooms
    const unsigned long long paged = drawCallsOfFrame();
    const std::vector<uint8_t> pagedPx = drawFrame();
    EXPECT_EQ(without + 1, paged) << "pictures and captions of " << kRows << " rows";

    // The same frame from the sheets' own textures: a call for every change between
    // atlas and font, and the same pixels.
    for (eng::Texture2D* t : eng::Texture2D::liveTextures())
        if (t->atlasSheet() > 0)
            eng::sheetatlas::forget(t);
    const unsigned long long own = drawCallsOfFrame();
    EXPECT_EQ(without + 2 * kRows, own);
    const std::vector<uint8_t> ownPx = drawFrame();
    EXPECT_GT(count(ownPx, 40, 40, 320, 192, whiteish), 100) << "the captions show";
    ASSERT_EQ(ownPx.size(), pagedPx.size());
    size_t differ = 0;
    for (size_t i = 0; i < ownPx.size(); ++i)
        differ += ownPx[i] != pagedPx[i];
    EXPECT_EQ(0u, differ) << "bytes that differ between the page and the own textures";
}

TEST_F(RenderTest, PressedButtonsShowTheirPressedLook)
{
    ASSERT_TRUE(loadAtlas("UI/Res/test_single.bui"));
    UI* window = element(UIManager::uiRoot(), "W", 0, 0, 0, 0);
    UI* withDown = element(window, "A", 100, 100, 40, 20);
    withDown->setType(UI_TYPE_BUTTON);
    withDown->setImage("btn.png", false);
    UI* plain = element(window, "B", 200, 100, 40, 20);
    plain->setType(UI_TYPE_BUTTON_CODE);
    plain->setImage("plainbtn.png", false);
    std::vector<uint8_t> px = drawFrame();
    EXPECT_TRUE(near(Pixel{0, 254, 0, 255}, at(px, 120, 110), 2));
    EXPECT_TRUE(near(Pixel{0, 254, 254, 255}, at(px, 220, 100), 2));
    EXPECT_EQ(kBlack, at(px, 220, 99));
    withDown->setSelected(true);
    plain->setSelected(true);
    px = drawFrame();
    EXPECT_TRUE(near(Pixel{254, 254, 0, 255}, at(px, 120, 110), 2)) << "btn_down.png";
    EXPECT_TRUE(near(Pixel{0, 254, 254, 255}, at(px, 220, 98), 2)) << "without a pressed picture: 2 points lower";
    EXPECT_EQ(kBlack, at(px, 220, 118));
    EXPECT_EQ(kBlack, at(px, 220, 97));
}

TEST_F(RenderTest, MaskingVertexColourAndTint)
{
    ASSERT_TRUE(loadAtlas("UI/Res/test_single.bui"));
    UI* window = element(UIManager::uiRoot(), "W", 0, 0, 0, 0);
    UI* white = element(window, "White", 10, 10, 30, 30);
    white->setImage("red.png", false);
    white->onlyUseVertexColor(true);
    UI* tinted = element(window, "Tint", 60, 10, 30, 30);
    tinted->setImage("half.png", false);
    tinted->setColor(eng::Color4B{255, 0, 0, 255});
    std::vector<uint8_t> px = drawFrame();
    EXPECT_TRUE(near(Pixel{254, 254, 254, 255}, at(px, 25, 25), 2)) << "the vertex colour alone: " << at(px, 25, 25);
    EXPECT_TRUE(near(Pixel{127, 0, 0, 255}, at(px, 75, 25), 3))
        << "half-transparent white tinted red: " << at(px, 75, 25);

    UI* cover = element(UIManager::uiRoot(), "Cover", 240, 160, 10, 10);
    cover->setMasking(true);
    px = drawFrame();
    EXPECT_EQ(ImageCenter::instance().GetRenderBatch("NPCCover2"), UI::m_MaskingBack);
    for (auto [x, y] : {std::pair{1, 1}, {478, 318}, {25, 25}})
        EXPECT_TRUE(near(Pixel{254, 0, 254, 255}, at(px, x, y), 2)) << x << "," << y << ": " << at(px, x, y);
}

TEST_F(RenderTest, PanelFadesDrawWithTheirAlpha)
{
    ASSERT_TRUE(loadAtlas("UI/Res/test_single.bui"));
    UI* panel = element(UIManager::uiRoot(), "Panel", 100, 100, 0, 0);
    element(panel, "Picture", 0, 0, 40, 40)->setImage("green.png", false);
    panel->setColor(eng::Color4B{255, 255, 255, 128});
    const std::vector<uint8_t> px = drawFrame();
    EXPECT_TRUE(near(Pixel{0, 127, 0, 255}, at(px, 120, 120), 3)) << at(px, 120, 120);
}

TEST_F(RenderTest, UnderLetterboxingTheClipAndTheTapsFollowTheDesignAreaWhereItLies)
{
    // A design area of 240 x 200 points in the 480 x 320 frame: 1.6 pixels a
    // point both ways, 384 pixels wide, with 48-pixel bars left and right.
    view->setDesignResolutionSize(240.f, 200.f, eng::ResolutionPolicy::ShowAll);
    ASSERT_EQ(48.f, view->getViewPortRect().origin.x);
    ASSERT_TRUE(loadAtlas("UI/Res/test_single.bui"));
    UI* list = element(UIManager::uiRoot(), "List", 50, 50, 50, 25);
    list->SetClip(eng::Rect(0, 0, 50, 25));
    UI* row = element(list, "Row", -20, -20, 200, 200);
    row->setImage("red.png", false);
    static int clicks = 0;
    clicks = 0;
    row->setEvent(
        TE_CLICK, [](UI*, void*) { ++clicks; }, nullptr);
    const std::vector<uint8_t> px = drawFrame();
    // The clip box in pixels: x 48 + 50 * 1.6 = 128 to 208, y 80 to 120.
    const Pixel red{254, 0, 0, 255};
    for (auto [x, y] : {std::pair{129, 81}, {206, 118}, {168, 100}})
        EXPECT_TRUE(near(red, at(px, x, y), 2)) << x << "," << y << ": " << at(px, x, y);
    for (auto [x, y] : {std::pair{126, 100}, {100, 100}, {210, 100}, {168, 78}, {168, 122}})
        EXPECT_EQ(kBlack, at(px, x, y)) << x << "," << y << " is outside the clip";
    // A tap on the row where it shows reaches it; one beside the clip does not.
    tap(170.f, 100.f);
    frame();
    EXPECT_EQ(1, clicks);
    tap(115.f, 100.f);
    frame();
    EXPECT_EQ(1, clicks) << "the row is cut off there";
}

TEST_F(RenderTest, AWindowFlaggedForRemovalIsNeitherDrawnNorTouchedUntilTheSweepTakesItOut)
{
    // A click that switches screens: its callback, queued after the frame's
    // sweep, flags the old window and opens the new one. The old one stays
    // registered until the next sweep, but that frame shows the new one alone.
    ASSERT_TRUE(loadAtlas("UI/Res/test_single.bui"));
    UIManager* manager = UIManager::Instance();
    UI* old = element(UIManager::uiRoot(), "Old.ui", 40, 40, 100, 100);
    UI* button = element(old, "Button", 0, 0, 100, 100);
    button->setImage("red.png", false);
    manager->GetUIMap()["Old.ui"] = old;
    static int clicks = 0;
    clicks = 0;
    button->setEvent(
        TE_CLICK, [](UI*, void*) { ++clicks; }, nullptr);
    const Pixel red{254, 0, 0, 255}, green{0, 254, 0, 255};
    ASSERT_TRUE(near(red, at(drawFrame(), 90, 90), 2));

    manager->PushEvent(old, EventFunData{[](UI*, void*) {
                                             UIManager* ui = UIManager::Instance();
                                             ui->removeUI("Old.ui");
                                             UI* fresh = element(UIManager::uiRoot(), "New.ui", 300, 40, 100, 100);
                                             fresh->setImage("green.png", false);
                                             ui->GetUIMap()["New.ui"] = fresh;
                                         },
                                         nullptr});
    old->retain();
    const std::vector<uint8_t> px = drawFrame();
    ASSERT_EQ(old, manager->findUI("Old.ui")) << "still registered: the sweep comes in the next frame";
    ASSERT_EQ(UIManager::uiRoot(), old->getParent());
    EXPECT_TRUE(near(green, at(px, 350, 90), 2)) << at(px, 350, 90);
    EXPECT_EQ(kBlack, at(px, 90, 90)) << "the old window is not drawn under the new one";

    windows->touches.clear();
    tap(90.f, 90.f);
    EXPECT_EQ((std::vector<std::string>{"began", "ended", "all ended"}), windows->touches) << "nor does it take a tap";

    frame();
    EXPECT_EQ(0, clicks) << "its button was not clicked";
    EXPECT_EQ(nullptr, manager->findUI("Old.ui"));
    EXPECT_EQ(nullptr, old->getParent()) << "the sweep took it out";
    EXPECT_FALSE(near(red, at(drawFrame(), 90, 90), 2));
    old->release();
}
