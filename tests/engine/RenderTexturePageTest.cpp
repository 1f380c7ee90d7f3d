// Pictures packed into one texture page, drawn in a real GL ES 2 frame.
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/FileUtils.h"
#include "engine/GLRenderer.h"
#include "engine/QuadBatch.h"
#include "engine/TexturePage.h"

#include <filesystem>

namespace {

using rendertest::Pixel;

// Slot side in texels. With a border texel on both sides a slot takes up 10 texels of the page,
// which the position checks below build on.
constexpr unsigned kSide = 8;

// Makes a square picture of one colour. It suits formats with whole bytes per pixel in r, g, b, a
// order.
eng::Image solid(Pixel c, unsigned side = kSide, eng::PixelFormat format = eng::PixelFormat::RGBA8888)
{
    const unsigned bpp = eng::bitsPerPixel(format) / 8;
    std::vector<uint8_t> px(size_t(side) * side * bpp);
    const uint8_t rgba[4] = {c.r, c.g, c.b, c.a};
    // Repeats the first bpp colour bytes: with four bytes the pattern is r, g, b, a, and with
    // RGB888 it is r, g, b, so alpha drops out.
    for (size_t i = 0; i < px.size(); ++i)
        px[i] = rgba[i % bpp];
    eng::Image image;
    EXPECT_TRUE(image.initWithRawData(px.data(), px.size(), side, side, format, false));
    return image;
}

class RenderTexturePage : public rendertest::SceneRenderTest {
protected:
    // Wide enough for three pictures of 40 pixels starting at x = 0, 50 and 100, with gaps between
    // them.
    eng::Size frameSize() const override { return eng::Size(160, 64); }
    // A sprite of the slot, `scale` times its size, lower left corner at (x, 8).
    eng::Sprite* show(eng::TexturePage& page, int slot, float x, float scale)
    {
        auto* s = new eng::Sprite();
        EXPECT_TRUE(s->initWithTexture(page.getTexture(), page.rectOf(slot)));
        s->setAnchorPoint(eng::Point(0.f, 0.f));
        s->setPosition(eng::Point(x, 8.f));
        s->setScale(scale);
        // With blending off the frame shows the texels themselves, not a mix with the background.
        s->setBlendFunc(eng::kBlendDisable);
        scene->addChild(s);
        // The scene holds the sprite now, so the returned pointer is borrowed and lasts as long as
        // the scene keeps the child.
        s->release();
        return s;
    }
};

const Pixel kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

}  // namespace

TEST_F(RenderTexturePage, SlotsDrawTheirOwnPictureInOneCallWithoutBleedingAtTheEdges)
{
    eng::TexturePage page(kSide, kSide, 3, 1);
    EXPECT_EQ(nullptr, page.getTexture()) << "no texture before the first picture";
    const int red = page.add(solid(kRed), "red"), green = page.add(solid(kGreen), "green"),
              blue = page.add(solid(kBlue), "blue");
    ASSERT_EQ((std::vector<int>{0, 1, 2}), (std::vector<int>{red, green, blue}));
    ASSERT_NE(nullptr, page.getTexture());
    EXPECT_EQ(3u * (kSide + 2), page.getTexture()->getPixelsWide()) << "a one-texel border around each slot";
    // Green sits in slot 1: slot 0 takes 10 texels and green's own border one more, so its picture
    // starts at x = 11. The rectangle leaves the border out.
    EXPECT_EQ(eng::Rect(float(kSide + 3), 1.f, float(kSide), float(kSide)), page.rectOf(green));

    // Scaled up under linear filtering: the outermost pixels sample half a
    // texel beyond the picture, which is the border, never the neighbour.
    const float scale = 5.f;
    show(page, red, 0.f, scale);
    show(page, green, 50.f, scale);
    show(page, blue, 100.f, scale);
    frame();
    // The counter runs on from frame to frame, so the calls of a single frame are found as a
    // difference.
    const auto calls = eng::drawCallCount();
    const auto px = frame();
    EXPECT_EQ(1u, eng::drawCallCount() - calls) << "one texture, one call";
    // 8 texels times 5 make 40 pixels, so the last one is 39 past the start. The loops sample both
    // edges, where a neighbour would bleed in, and the middle.
    const int last = int(kSide * scale) - 1;
    for (const auto& [x0, colour] : std::vector<std::pair<int, Pixel>>{{0, kRed}, {50, kGreen}, {100, kBlue}}) {
        for (int x : {x0, x0 + last / 2, x0 + last})
            for (int y : {8, 8 + last})
                EXPECT_TRUE(rendertest::near(at(px, x, y), colour, 2)) << x << "," << y << ": " << at(px, x, y);
    }
}

TEST_F(RenderTexturePage, RefusesWhatItCannotHoldAndReusesFreedSlots)
{
    eng::TexturePage page(kSide, kSide, 2, 1);
    EXPECT_EQ(-1, page.add(solid(kRed, kSide * 2), "big")) << "another size";
    EXPECT_EQ(0, page.add(solid(kRed), "a"));
    // The size fits, but the page already holds an RGBA8888 picture, and one texture has one
    // format.
    EXPECT_EQ(-1, page.add(solid(kRed, kSide, eng::PixelFormat::RGB888), "rgb")) << "another format";
    EXPECT_EQ(-1, page.add(solid(kRed), "")) << "a picture that could not be read again";
    EXPECT_EQ(1, page.add(solid(kGreen), "b"));
    // The page has 2 x 1 slots and both are taken. The refusal must leave the count at 2.
    EXPECT_EQ(-1, page.add(solid(kBlue), "c")) << "full";
    EXPECT_EQ(2u, page.usedCount());
    page.remove(0);
    page.remove(7);  // not a slot: ignored
    EXPECT_EQ(1u, page.usedCount());
    // The picture refused before now gets the index that remove(0) freed.
    EXPECT_EQ(0, page.add(solid(kBlue), "c"));

    // At scale 4 the pictures are 32 pixels wide, covering x from 0 to 31 and from 50 to 81, and y
    // from 8 to 39. The points sampled below lie well inside.
    show(page, 0, 0.f, 4.f);
    show(page, 1, 50.f, 4.f);
    const auto px = frame();
    EXPECT_TRUE(rendertest::near(at(px, 10, 20), kBlue, 2)) << "the freed slot shows its new picture";
    EXPECT_TRUE(rendertest::near(at(px, 60, 20), kGreen, 2));
}

TEST_F(RenderTexturePage, AfterAContextLossThePicturesAreReadAgainFromTheirFiles)
{
    const std::string red = rendertest::writeTempFile("page_red.png", rendertest::solidPNG(kSide, kSide, kRed));
    const std::string green = rendertest::writeTempFile("page_green.png", rendertest::solidPNG(kSide, kSide, kGreen));
    eng::TexturePage page(kSide, kSide, 2, 1);
    for (const std::string& path : {red, green}) {
        std::vector<char> bytes;
        ASSERT_TRUE(eng::FileUtils::getInstance()->getFileData(path, bytes));
        eng::Image image;
        ASSERT_TRUE(image.initWithImageData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), path));
        // The name given to add is the file's path, because the page reads the picture from there
        // again after a context loss.
        ASSERT_GE(page.add(image, path), 0);
    }
    show(page, 0, 0.f, 4.f);
    show(page, 1, 50.f, 4.f);
    frame();

    ASSERT_TRUE(view->recreateContext());
    EXPECT_TRUE(eng::reloadAfterContextLoss({}));
    EXPECT_TRUE(page.getTexture()->isCurrentGeneration());
    // The sprites were not rebuilt, so this also shows that the slots kept their places in the
    // reloaded texture.
    const auto px = frame();
    EXPECT_TRUE(rendertest::near(at(px, 10, 20), kRed, 2)) << at(px, 10, 20);
    EXPECT_TRUE(rendertest::near(at(px, 60, 20), kGreen, 2)) << at(px, 60, 20);

    // A picture whose file has gone is reported; the page stays drawable.
    std::filesystem::remove(green);
    ASSERT_TRUE(view->recreateContext());
    // Has to exist before the reload, or the message would not be captured.
    rendertest::LogCapture log;
    // One unreadable picture makes the whole reload report false, yet the red slot is still
    // refilled and drawn, as the last check shows.
    EXPECT_FALSE(eng::reloadAfterContextLoss({}));
    EXPECT_TRUE(log.contains("texture page: cannot reload"));
    EXPECT_TRUE(rendertest::near(at(frame(), 10, 20), kRed, 2));
}
