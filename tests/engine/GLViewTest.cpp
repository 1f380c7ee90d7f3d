/*
 * Checks the geometry that a view derives from two sizes, the frame in pixels and the design
 * resolution, under a policy that decides how one is fitted into the other. Scale, viewport,
 * visible area and point conversion all follow from these inputs, so the expected values can be
 * worked out by hand. NullGLView stands in for a window, which lets the tests choose any frame
 * size.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/NullGLView.h"

namespace {

using eng::NullGLView;
using eng::Point;
using eng::Rect;
using eng::ResolutionPolicy;
using eng::Size;

TEST(GLView, DesignResolutionFollowsTheFrameAspectAsTheLaunchSetsIt)
{
    NullGLView view(1280, 720);
    const Size frame = view.getFrameSize();
    // The height is fixed at 640 and the width follows the frame: 640 * 1280 / 720 = 1137.78. Both
    // scales are then 720 / 640 = 1.125, and the viewport fills the frame without bars.
    view.setDesignResolutionSize(640.f * frame.width / frame.height, 640.f, ResolutionPolicy::ShowAll);
    EXPECT_NEAR(view.getDesignResolutionSize().width, 1137.78f, 0.01f);
    EXPECT_FLOAT_EQ(view.getScaleX(), 1.125f);
    EXPECT_FLOAT_EQ(view.getScaleY(), 1.125f);
    EXPECT_NEAR(view.getViewPortRect().size.width, 1280.f, 0.01f);
    EXPECT_NEAR(view.getViewPortRect().origin.x, 0.f, 0.01f);
}

// The viewport is in frame pixels, while the visible size and origin are in design units.
struct PolicyCase {
    const char* name;
    Size frame, design;
    ResolutionPolicy policy;
    Rect viewport;
    Size visible;
    Point visibleOrigin;
};

class GLViewPolicy : public ::testing::TestWithParam<PolicyCase> {};

TEST_P(GLViewPolicy, ViewportAndVisibleArea)
{
    const PolicyCase& c = GetParam();
    NullGLView view(c.frame.width, c.frame.height);
    view.setDesignResolutionSize(c.design.width, c.design.height, c.policy);
    EXPECT_EQ(view.getViewPortRect(), c.viewport) << c.name;
    EXPECT_EQ(view.getVisibleSize(), c.visible) << c.name;
    EXPECT_EQ(view.getVisibleOrigin(), c.visibleOrigin) << c.name;
}

// ShowAll takes the smaller scale: min(1000/800, 1000/600) = 1.25 gives a height of 750 and bars
// of (1000 - 750) / 2 = 125. NoBorder takes the larger: max(2, 1) = 2 gives 1000 x 1000, so y is
// (500 - 1000) / 2 = -250, and 500 / 2 = 250 design units stay visible from 125 up. The names
// become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, GLViewPolicy,
    ::testing::Values(
        // Wider design than frame: bars above and below.
        PolicyCase{"showAllLetterbox",
                   {1000, 1000},
                   {800, 600},
                   ResolutionPolicy::ShowAll,
                   {0, 125, 1000, 750},
                   {800, 600},
                   {0, 0}},
        // Taller design than frame: bars left and right.
        PolicyCase{"showAllPillarbox",
                   {1000, 500},
                   {400, 400},
                   ResolutionPolicy::ShowAll,
                   {250, 0, 500, 500},
                   {400, 400},
                   {0, 0}},
        PolicyCase{
            "exactFit", {1000, 500}, {500, 500}, ResolutionPolicy::ExactFit, {0, 0, 1000, 500}, {500, 500}, {0, 0}},
        PolicyCase{"noBorder",
                   {1000, 500},
                   {500, 500},
                   ResolutionPolicy::NoBorder,
                   {0, -250, 1000, 1000},
                   {500, 250},
                   {0, 125}}),
    [](const ::testing::TestParamInfo<PolicyCase>& info) { return std::string(info.param.name); });

TEST(GLView, FramePixelsConvertToDesignCoordinatesInsideTheLetterbox)
{
    NullGLView view(1000, 1000);
    view.setDesignResolutionSize(800, 600, ResolutionPolicy::ShowAll);
    // Top-left corner of the design area: frame (0, 125) from the top.
    EXPECT_EQ(view.convertFrameToView(Point(0, 125)), Point(0, 0));
    // View coordinates run down from the top as the frame's do, while design coordinates run up
    // from the bottom, so the same corner has y = 600 here.
    EXPECT_EQ(view.convertFrameToDesign(Point(0, 125)), Point(0, 600));
    // Bottom-right corner.
    EXPECT_EQ(view.convertFrameToDesign(Point(1000, 875)), Point(800, 0));
    // A point in the bar lies outside the design area.
    EXPECT_LT(view.convertFrameToDesign(Point(500, 10)).y - 600.f, 200.f);
    // The point is not clamped: (10 - 125) / 1.25 = -92 from the top, which flips to 600 + 92 =
    // 692.
    EXPECT_GT(view.convertFrameToDesign(Point(500, 10)).y, 600.f);
    EXPECT_EQ(view.convertDesignRectToPixels(Rect(0, 0, 800, 600)), Rect(0, 125, 1000, 750));
}

TEST(GLView, InvalidSizesAreRefusedWithALogLine)
{
    enginetest::ConsoleCapture console;
    NullGLView view(640, 480);
    // One bad side is enough for refusal, and the valid height of 100 is not taken over either.
    view.setFrameSize(0, 100);
    view.setFrameSize(-5, 100);
    view.setDesignResolutionSize(0, 0, ResolutionPolicy::ShowAll);
    EXPECT_EQ(view.getFrameSize(), Size(640, 480));
    EXPECT_EQ(view.getDesignResolutionSize(), Size(640, 480));  // frame until set
    // The refused call leaves the policy alone as well, so no half of it takes effect.
    EXPECT_EQ(view.getResolutionPolicy(), ResolutionPolicy::Unknown);
    EXPECT_TRUE(console.contains("invalid size"));
}

TEST(GLView, FrameResizeKeepsDesignResolution)
{
    NullGLView view(800, 600);
    view.setDesignResolutionSize(400, 300, ResolutionPolicy::ShowAll);
    // The scale becomes min(1600/400, 600/300) = 2, the same as before the resize. The viewport
    // moves, though: (1600 - 800) / 2 = 400 pixels from the left.
    view.setFrameSize(1600, 600);
    EXPECT_EQ(view.getDesignResolutionSize(), Size(400, 300));
    EXPECT_FLOAT_EQ(view.getScaleX(), 2.f);
    EXPECT_EQ(view.getViewPortRect(), Rect(400, 0, 800, 600));
}

TEST(GLView, SharedViewIsForgottenWhenDestroyed)
{
    {
        // The inner block ends the view's life before the last check. The shared pointer doesn't
        // own the view, so the view's destruction has to clear it or it would dangle.
        NullGLView view(10, 10);
        eng::GLView::setShared(&view);
        EXPECT_EQ(eng::GLView::getShared(), &view);
    }
    EXPECT_EQ(eng::GLView::getShared(), nullptr);
}

}  // namespace
