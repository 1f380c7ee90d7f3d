// The quantity picker (buttons, hold repeat, thumb drag by touch), the
// slider (values at the ends and the allowed range) and the progress bar
// (timed fills, the auto fill, drawing over its frame).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/CProgressBar.h"
#include "UI/UIScroll.h"
#include "UI/UISlider.h"
#include "UITestSupport.h"
#include "engine/ImageEncoders.h"
#include "engine/ProgressTimer.h"
#include "support/TestFiles.h"

using namespace uitest;

namespace {

struct Handler : ISliderEventHandler {
    std::vector<float> values;
    void HandleSliderEvent(UI* slider, SliderEventType kind) override
    {
        // Other event kinds are dropped, so values holds one entry for each reported change. The
        // cast needs a UISlider as the sender, which holds for the one test that uses this
        // handler.
        if (kind == SLIDER_VALUE_CHANGED)
            values.push_back(static_cast<UISlider*>(slider)->getValue());
    }
};

class ValueTest : public WindowSceneTest {
protected:
    void SetUp() override
    {
        WindowSceneTest::SetUp();
        // A failed ASSERT ends SetUp, and gtest then skips the test body, so no test goes on with
        // a null window.
        ASSERT_TRUE(loadAtlas("UI/Res/ui_widgets.bui"));
        ASSERT_TRUE(loadAtlas("UI/Res/ui_common.bui"));  // the picker's thumb
        window = element(UIManager::uiRoot(), "ValueWindow", 0, 0, kWidth, kHeight);
        UIManager::Instance()->GetUIMap()["ValueWindow"] = window;
    }
    // A picker 300 wide at (50, 100), made as the layout loader makes it.
    UIScroll* picker(int w = 300)
    {
        auto* p = new UIScroll();
        p->setName("Pick");
        p->setSize(w, 36);
        p->setContentSize(eng::Size(float(w), 36));
        p->setPosition(50, 100);
        p->init();
        window->addChild(p);
        // The window holds the picker from addChild on, so the reference from new is given back.
        // Callers get a borrowed pointer and must not release it.
        p->release();
        return p;
    }
    // A solid picture file in the test's own folder.
    void writeSolid(const std::string& path, uint32_t w, uint32_t h, uint8_t r, uint8_t g, uint8_t b)
    {
        // Four bytes per pixel, always opaque. The size is widened to size_t before multiplying,
        // so that it is not worked out in 32 bits.
        std::vector<uint8_t> rgba(size_t(w) * h * 4);
        for (size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = r;
            rgba[i + 1] = g;
            rgba[i + 2] = b;
            rgba[i + 3] = 255;
        }
        // The pixels are wrapped as a PVR and then as a CCZ, so the path passed in should end in
        // .pvr.ccz. The file goes below the resource folder, where widgets find it by its relative
        // path.
        const std::vector<uint8_t> file =
            eng::encodeCCZ(eng::encodePVR(rgba.data(), w, h, eng::PixelFormat::RGBA8888, 3, false));
        testsupport::writeFile(resources + "/" + path, std::string(file.begin(), file.end()));
    }
    UI* window = nullptr;
};

}  // namespace

TEST_F(ValueTest, ThePickerStaysWithinZeroAndItsMaximum)
{
    UIScroll* p = picker();
    p->setShowAddAndReduce(true);
    // All four parts are dereferenced below, so a missing one has to end the test here.
    ASSERT_TRUE(p->getBar() && p->getAddButton() && p->getReduceButton() && p->getMaxButton());
    EXPECT_EQ(4u, p->getChildrenCount());
    p->init();
    EXPECT_EQ(4u, p->getChildrenCount()) << "a second init adds nothing";
    EXPECT_EQ(50, p->getMaxButton()->getWidth()) << "each part takes its picture's size";
    // The parts are placed from the right edge: 300 - 50 = 250 for the maximum button, then 250 -
    // 40 = 210 for the add button.
    EXPECT_FLOAT_EQ(250.f, p->getMaxButton()->getPositionX());
    EXPECT_FLOAT_EQ(210.f, p->getAddButton()->getPositionX());

    // No maximum has been set yet, but Add stops at 20 and SetMax goes there, so 20 is the maximum
    // a new picker starts with.
    p->setCurrentNum(20);
    p->Add();
    EXPECT_EQ(20, p->getCurrentNum());
    p->setCurrentNum(0);
    p->Reduce();
    EXPECT_EQ(0, p->getCurrentNum());
    p->SetMax();
    EXPECT_EQ(20, p->getCurrentNum());
    p->setCurrentNum(8);
    p->setMaxNum(5);
    EXPECT_EQ(8, p->getCurrentNum()) << "a new maximum leaves the number";
    // Add limits its result to the maximum, so from 8 with a maximum of 5 the number goes down to
    // 5 and not up to 9.
    p->Add();
    EXPECT_EQ(5, p->getCurrentNum());
    p->setMaxNum(0);
    p->Add();
    EXPECT_EQ(0, p->getCurrentNum());
    frame();
    // With a maximum of 0 the share of number to maximum has no value. The thumb then stands at
    // the start of the track, right after the 40 wide reduce button.
    EXPECT_FLOAT_EQ(40.f, p->getBar()->getPositionX()) << "maximum 0: the thumb at the start";
}

TEST_F(ValueTest, TheThumbShowsTheNumberAndADragChoosesIt)
{
    UIScroll* p = picker();
    p->setShowAddAndReduce(true);
    // Track: reduce 40, thumb 16, add 40, maximum 50 in 300: L = 154 from x = 40.
    p->setCurrentNum(10);
    frame();
    // 40 + 154 x 10 / 20 = 117: half of the track, from its start behind the reduce button.
    EXPECT_EQ(eng::Point(117, -2), p->getBar()->getPosition());

    // Drag the thumb 150 points right, in steps: it stops at 194, the maximum.
    const eng::Point at = p->getBar()->getRealPos();
    // The finger lands 10 points inside the thumb and later positions keep that offset, so the
    // thumb should travel as far as the finger. From 117 only 77 points are left to the end at 40
    // + 154 = 194, so a drag of 150 has to be cut off.
    touchDown(at.x + 10, at.y + 10);
    frame();
    EXPECT_EQ(p->getBar(), UIManager::Instance()->getOnlyMessage()) << "the thumb takes the finger";
    for (int i = 1; i <= 5; ++i) {
        touchMove(at.x + 10 + 30.f * float(i), at.y + 10);
        frame();
    }
    EXPECT_TRUE(p->isDragging());
    EXPECT_FLOAT_EQ(194.f, p->getBar()->getPositionX());
    EXPECT_EQ(20, p->getCurrentNum());
    touchUp(at.x + 160, at.y + 10);
    frame();
    EXPECT_FALSE(p->isDragging());
    EXPECT_EQ(nullptr, UIManager::Instance()->getOnlyMessage());

    // Half way back: the number follows the thumb, which then snaps to it.
    const eng::Point now = p->getBar()->getRealPos();
    touchDown(now.x + 10, now.y + 10);
    frame();
    // 73 points left of 194 is 121, which is 81 points into the track. 20 x 81 / 154 = 10.5 is cut
    // to 10.
    touchMove(now.x + 10 - 73, now.y + 10);
    frame();
    EXPECT_FLOAT_EQ(121.f, p->getBar()->getPositionX());
    EXPECT_EQ(10, p->getCurrentNum()) << "int(20 x 81 / 154)";
    touchUp(now.x - 63, now.y + 10);
    frame();
    frame();
    // Released at 121, the thumb moves back to 117, the exact place of number 10. While the finger
    // held it, it stayed where it was dragged.
    EXPECT_FLOAT_EQ(40.f + 154.f * 10.f / 20.f, p->getBar()->getPositionX());

    p->setShowAddAndReduce(false);
    EXPECT_FALSE(p->getAddButton()->isVisible());
    p->setCurrentNum(20);
    frame();
    EXPECT_FLOAT_EQ(284.f, p->getBar()->getPositionX()) << "without the buttons the track is 300 - 16";
}

TEST_F(ValueTest, HoldingAddRepeatsEveryTenthOfASecond)
{
    UIScroll* p = picker();
    p->setShowAddAndReduce(true);
    p->setCurrentNum(0);
    const eng::Point add = p->getAddButton()->getRealPos();
    touchDown(add.x + 5, add.y + 5);
    for (int i = 0; i < 3; ++i)
        frame(0.1f);
    // Half an interval more must not add a repeat: 0.35 s still counts as three.
    frame(0.05f);  // held 0.35 s
    EXPECT_EQ(3, p->getCurrentNum()) << "repeats at 0.1, 0.2 and 0.3 s";
    touchUp(add.x + 5, add.y + 5);
    frame();
    EXPECT_EQ(4, p->getCurrentNum()) << "and the click on release";
    // Another 0.5 s passes, time enough for five repeats if the button still counted as held.
    frames(10, 0.05f);
    EXPECT_EQ(4, p->getCurrentNum()) << "released: no more repeats";
}

TEST_F(ValueTest, TheSliderKeepsItsValueInTheRangeAndTheAllowedPart)
{
    Handler handler;
    UISlider* slider = UISlider::createSlider("slider_back.png", "slider_fill.png", "slider_thumb.png", eng::Size(0, 0),
                                              eng::Size(0, 0), &handler);
    ASSERT_NE(nullptr, slider);
    slider->setPosition(100, 100);
    window->addChild(slider);
    EXPECT_EQ(180, slider->getWidth()) << "the back picture's size";
    EXPECT_TRUE(slider->isEnlarge());
    EXPECT_EQ((std::vector<float>{0.f}), handler.values) << "reported from creation on";
    // The thumb is centred on the value's place, so its left edge is 12 points before it: -12 at
    // value 0 and 45 - 12 = 33 after the touch at 45.
    EXPECT_FLOAT_EQ(-12.f, slider->getThumb()->getPositionX());

    slider->setMinimumValue(0);
    slider->setMaximumValue(100);
    // Creation has already reported a value, so the list is emptied to leave only what the touch
    // reports.
    handler.values.clear();
    const eng::Point p = slider->getRealPos();
    // 45 of 180 points is a quarter, which is 25 on the range 0 to 100. The slider reacts inside
    // the touch call itself, so no frame() is needed before the checks.
    touchDown(p.x + 45, p.y + 6);
    EXPECT_EQ((std::vector<float>{25.f}), handler.values);
    EXPECT_FLOAT_EQ(45.f - 12.f, slider->getThumb()->getPositionX());
    ASSERT_NE(nullptr, slider->getProgress()->getClip());
    EXPECT_FLOAT_EQ(45.f, slider->getProgress()->getClip()->size.width) << "the fill shows the chosen share";
    touchMove(p.x + 400, p.y + 6);
    EXPECT_FLOAT_EQ(100.f, slider->getValue()) << "past the right end: the maximum";
    touchMove(p.x - 300, p.y + 6);
    EXPECT_FLOAT_EQ(0.f, slider->getValue()) << "past the left end: the minimum";
    touchUp(p.x - 300, p.y + 6);

    slider->setMaximumAllowedValue(50);
    // 150 of 180 points would be about 83, which the allowed maximum cuts to 50. The later touch
    // at 1 point, about 0.6, is raised to the allowed minimum of 20 in the same way.
    touchDown(p.x + 150, p.y + 6);
    EXPECT_FLOAT_EQ(50.f, slider->getValue());
    touchUp(p.x + 150, p.y + 6);
    slider->setMinimumAllowedValue(20);
    touchDown(p.x + 1, p.y + 6);
    EXPECT_FLOAT_EQ(20.f, slider->getValue());
    touchUp(p.x + 1, p.y + 6);

    slider->setValue(500);
    EXPECT_FLOAT_EQ(100.f, slider->getValue()) << "setValue clamps to the range, not the allowed part";
    slider->setMinimumValue(100);
    EXPECT_FLOAT_EQ(101.f, slider->getMaximumValue()) << "a minimum at the maximum pushes it up";
    // The other way round, a maximum of 50 below the minimum of 100 pulls the minimum down to 49,
    // and the value is cut from 100 to the new maximum.
    slider->setMaximumValue(50);
    EXPECT_FLOAT_EQ(49.f, slider->getMinimumValue());
    EXPECT_FLOAT_EQ(50.f, slider->getValue());
}

TEST_F(ValueTest, AProgressBarFillsInItsDurationAndDrawsOverItsFrame)
{
    CProgressBar* bar = CProgressBar::initPB("UI/Res/ui_widgets.pvr.ccz", eng::Size(200, 20), 0, false);
    ASSERT_NE(nullptr, bar);
    ASSERT_NE(nullptr, bar->getTimer());
    EXPECT_TRUE(bar->isIgnoreTouch());
    EXPECT_EQ(eng::ProgressTimerType::Bar, bar->getTimer()->getType());
    EXPECT_EQ(eng::Point(100, 10), bar->getTimer()->getPosition());
    bar->startProgress(2.f, 0.f);
    // 0.5 s of a 2 s duration adds 25 percent. With 1 as the second argument the bar runs
    // backwards: 0.25 s takes off 12.5.
    bar->updatePercentage(0.5f, 0);
    EXPECT_FLOAT_EQ(25.f, bar->getPercentage());
    bar->updatePercentage(0.25f, 1);
    EXPECT_FLOAT_EQ(12.5f, bar->getPercentage());
    // Completing hides the bar and sets its duration to 0 but leaves the percentage, which is
    // still 12.5 below.
    bar->completeProgress(0, 0);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FLOAT_EQ(0.f, bar->getDuration());
    bar->updatePercentage(1.f, 0);
    EXPECT_FLOAT_EQ(12.5f, bar->getPercentage()) << "without a duration nothing moves";
    // 0 means Radial here, while the bar made with 0 as initPB's third argument came out as Bar.
    // The two arguments are not interchangeable.
    bar->setType(0);
    EXPECT_EQ(eng::ProgressTimerType::Radial, bar->getTimer()->getType());

    CProgressBar* draining = CProgressBar::initPB("UI/Res/ui_widgets.pvr.ccz", eng::Size(60, 60), 1, true);
    draining->startProgress(1.f, 30.f);
    // This bar runs down from update() alone. At a duration of 1 s it loses 100 percent a second,
    // so 0.1 s takes 30 to 20, and the next 0.5 s would go below 0 and is stopped there.
    draining->update(0.1f);
    EXPECT_FLOAT_EQ(20.f, draining->getPercentage());
    draining->update(0.5f);
    EXPECT_FLOAT_EQ(0.f, draining->getPercentage());
    draining->update(0.5f);
    EXPECT_FLOAT_EQ(0.f, draining->getPercentage()) << "stops at 0";

    // A red timer centred in a green frame: the fill shows over the frame.
    writeSolid("Frames/pbframe.pvr.ccz", 40, 20, 0, 255, 0);
    writeSolid("Frames/pbfill.pvr.ccz", 30, 10, 255, 0, 0);
    // The frame is asked for as .png although the file written above is a .pvr.ccz, while the fill
    // is named by its real file.
    CProgressBar* framed = CProgressBar::initPBHasBaseFrame("Frames/pbframe.png", "Frames/pbfill.pvr.ccz", 0, false);
    ASSERT_NE(nullptr, framed);
    ASSERT_NE(nullptr, framed->getTimer());
    EXPECT_EQ(40, framed->getWidth()) << "the frame's size";
    EXPECT_EQ(eng::Point(0, 0), framed->getTimer()->getAnchorPoint());
    // With its anchor at the corner, the 30 x 10 timer is centred in the 40 x 20 frame by an
    // offset of (40 - 30) / 2 = 5 and (20 - 10) / 2 = 5.
    EXPECT_EQ(eng::Point(5, 5), framed->getTimer()->getPosition());
    framed->setPosition(10, 10);
    window->addChild(framed);
    framed->setPercentage(100.f);
    // With the frame at (10, 10), the fill covers x 15 to 45 and y 15 to 25. The point (30, 20) is
    // its middle, and (12, 12) lies in the 5 point border that only the frame covers.
    const std::vector<uint8_t> px = drawFrame();
    EXPECT_TRUE(near(Pixel{255, 0, 0, 255}, at(px, 30, 20), 2)) << "the timer over the frame: " << at(px, 30, 20);
    EXPECT_TRUE(near(Pixel{0, 255, 0, 255}, at(px, 12, 12), 2)) << "the frame around it: " << at(px, 12, 12);
    framed->setPercentage(0.f);
    const std::vector<uint8_t> empty = drawFrame();
    EXPECT_TRUE(near(Pixel{0, 255, 0, 255}, at(empty, 30, 20), 2)) << at(empty, 30, 20);
}
