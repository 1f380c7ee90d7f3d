// The mask texture generator on a real GL context: the output pixels of a
// known shape over a known picture (read back by drawing the result), the
// cache keys, the sizes of region inputs and the failures.
#include <gtest/gtest.h>

#include <filesystem>

#include "UI/MaskTextureGenerator.h"
#include "UITestSupport.h"
#include "engine/ImageEncoders.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

using namespace uitest;

namespace {

// Compares what MaskTextureGenerator returns with the texture cache and with pixels read back from
// a drawn frame. SetUp writes a shape and a picture as compressed texture files, and the tests
// pass in their names, or regions of a loaded texture. show() draws a result and leaves its sprite
// in the fixture, and TearDown takes that sprite off the scene before the base fixture ends. The
// tests release each texture gen() gives them, including one that came from the cache.
constexpr int kSide = 16;

class MaskTest : public WindowSceneTest {
protected:
    void SetUp() override
    {
        WindowSceneTest::SetUp();
        // The shape: opaque in the left half, transparent in the right, with
        // a half-transparent bottom-left quarter; its colour is blue.
        std::vector<uint8_t> shape(kSide * kSide * 4);
        // The picture: red in its top half, green in its bottom half.
        std::vector<uint8_t> picture(kSide * kSide * 4);
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                // Four bytes a texel, rows from the top: x = 2, y = 13 starts at byte (13 * 16 +
                // 2) * 4 = 840.
                uint8_t* s = &shape[size_t(y * kSide + x) * 4];
                s[0] = 0, s[1] = 0, s[2] = 255;
                // Three alpha areas: 255 at the top left, 128 at the bottom left and 0 in the
                // whole right half. The premultiplying below turns the blue of 255 into 255, 128
                // and 0.
                s[3] = x < kSide / 2 ? (y >= kSide / 2 ? 128 : 255) : 0;
                uint8_t* p = &picture[size_t(y * kSide + x) * 4];
                p[0] = y < kSide / 2 ? 255 : 0;
                p[1] = y < kSide / 2 ? 0 : 255;
                p[2] = 0;
                p[3] = 255;
            }
        }
        // Shipped pictures are premultiplied, as the atlas tool writes them.
        for (size_t i = 0; i < shape.size(); i += 4)
            for (int c = 0; c < 3; ++c)
                shape[i + size_t(c)] = uint8_t(shape[i + size_t(c)] * shape[i + 3] / 255);
        write("Origin/mask.pvr.ccz", shape, true);
        // The picture needs no premultiplying loop: its alpha is 255 throughout, so its colours
        // would stay the same.
        write("Icon/skill/s1.pvr.ccz", picture, true);
    }
    void TearDown() override
    {
        // Null in the tests that never call show().
        if (sprite)
            sprite->removeFromParentAndCleanup(true);
        WindowSceneTest::TearDown();
    }
    void write(const std::string& path, const std::vector<uint8_t>& rgba, bool premultiplied)
    {
        const std::vector<uint8_t> pvr =
            eng::encodePVR(rgba.data(), kSide, kSide, eng::PixelFormat::RGBA8888, 3, premultiplied);
        const std::vector<uint8_t> ccz = eng::encodeCCZ(pvr);
        // The folders Origin and Icon/skill have to exist before the file can be written.
        std::filesystem::create_directories(std::filesystem::path(resources + "/" + path).parent_path());
        // Built from the iterator pair, the string keeps zero bytes inside the compressed data.
        testsupport::writeFile(resources + "/" + path, std::string(ccz.begin(), ccz.end()));
    }
    // The texture drawn 1:1 at (100, 100); the frame's pixels.
    std::vector<uint8_t> show(eng::Texture2D* texture)
    {
        // Call show() at most once a test: a second call would replace this pointer, and TearDown
        // would then remove just the later sprite.
        sprite = eng::Sprite::createWithTexture(texture);
        // With the anchor at the lower left corner, the texel in column c and row r from the
        // bottom lands on screen pixel (100 + c, 100 + r).
        sprite->setAnchorPoint(eng::Point(0, 0));
        sprite->setPosition(100, 100);
        UIManager::uiRoot()->addChild(sprite);
        return drawFrame();
    }
    eng::Sprite* sprite = nullptr;
};

}  // namespace

TEST_F(MaskTest, PixelsAreThePictureTimesTheShapesAlphaWithThePictureUpright)
{
    MaskTextureGenerator* gen = MaskTextureGenerator::instance();
    eng::Texture2D* result = gen->gen("Origin/mask.png", "Icon/skill/s1.png");
    ASSERT_NE(nullptr, result);
    EXPECT_EQ(eng::Size(kSide, kSide), result->getContentSize());
    const std::vector<uint8_t> px = show(result);
    // Screen y grows upward: the picture's top half (red) is the upper half.
    // The shape is drawn unflipped into the target, so in the texture it is
    // upside down: its half-transparent quarter lies at the top left.
    const Pixel halfRed = at(px, 102, 113);
    EXPECT_TRUE(near(Pixel{128, 0, 0, 255}, halfRed, 3)) << "half the shape's alpha: " << halfRed;
    // Row 2 from the bottom is picture row 13, green, and meets the shape's opaque quarter, so the
    // green stays whole.
    EXPECT_TRUE(near(Pixel{0, 255, 0, 255}, at(px, 102, 102), 2)) << at(px, 102, 102);
    // Column 12 lies in the shape's right half, where alpha 0 leaves the black background in both
    // rows.
    EXPECT_EQ((Pixel{0, 0, 0, 255}), at(px, 112, 113)) << "transparent shape: nothing";
    EXPECT_EQ((Pixel{0, 0, 0, 255}), at(px, 112, 102));
    for (int y = 100; y < 116; ++y)
        for (int x = 100; x < 116; ++x)
            EXPECT_LT(at(px, x, y).b, 3) << "the shape's colour never shows: " << x << "," << y;
    result->release();
}

TEST_F(MaskTest, EachPairIsRenderedOnceUnderItsKey)
{
    MaskTextureGenerator* gen = MaskTextureGenerator::instance();
    eng::Texture2D* first = gen->gen("Origin/mask.png", "Icon/skill/s1.png");
    ASSERT_NE(nullptr, first);
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    // The cache key is the two file keys joined with nothing between them, shape first.
    EXPECT_EQ(first, cache->textureForKey("Origin/mask.pvr.cczIcon/skill/s1.pvr.ccz"));
    // Read after the first rendering, so that a draw call made by the second gen() would show as a
    // difference.
    const unsigned long long calls = eng::drawCallCount();
    eng::Texture2D* second = gen->gen("Origin/mask.png", "Icon/skill/s1.png");
    EXPECT_EQ(first, second);
    EXPECT_EQ(calls, eng::drawCallCount()) << "served from the cache without rendering";
    first->release();
    second->release();

    EXPECT_EQ("Origin/mask.pvr.ccz", MaskTextureGenerator::fileKey("Origin/mask"));
    // Just the last extension is replaced: "a.b.png" keeps its first dot.
    EXPECT_EQ("a.b.pvr.ccz", MaskTextureGenerator::fileKey("a.b.png"));
    eng::Texture2D* noExtension = gen->gen("Origin/mask", "Icon/skill/s1");
    ASSERT_NE(nullptr, noExtension) << "a name without extension loads as name.pvr.ccz";
    // first has been released by now and serves only as an address to compare.
    EXPECT_EQ(noExtension, first) << "the same key";
    noExtension->release();
}

TEST_F(MaskTest, RegionInputsGiveTheRegionsSize)
{
    eng::Texture2D* atlas = eng::TextureCache::getInstance()->addImage("Icon/skill/s1.pvr.ccz");
    ASSERT_NE(nullptr, atlas);
    RenderBatchData shape;
    shape.name = "round";
    atlas->retain();
    shape.adoptTexture(atlas);
    shape.sourceX = 0;
    // The region covers columns 0 to 9 and rows 8 to 15 of the file, all opaque green, so used as
    // a shape it lets the picture through whole.
    shape.sourceY = 8;  // the green bottom half, 8 texels down
    shape.width = 10;
    shape.height = 8;
    // The copy keeps the same texture and rectangle; just the name differs, which gives the pair
    // its own key.
    RenderBatchData picture = shape;
    picture.name = "icon";

    MaskTextureGenerator* gen = MaskTextureGenerator::instance();
    eng::Texture2D* both = gen->gen(&shape, &picture);
    ASSERT_NE(nullptr, both);
    EXPECT_EQ(eng::Size(10, 8), both->getContentSize()) << "the region's size, not the atlas's";
    // Region names enter the key as they are, without the ".pvr.ccz" that file names get.
    EXPECT_EQ(both, eng::TextureCache::getInstance()->textureForKey("roundicon"));
    const std::vector<uint8_t> px = show(both);
    EXPECT_TRUE(near(Pixel{0, 255, 0, 255}, at(px, 104, 104), 2)) << "the picture's region: " << at(px, 104, 104);
    both->release();

    // The output takes the shape's size: 16 x 16 here although the picture's region is 10 x 8, and
    // 10 x 8 below although the picture file is 16 x 16.
    eng::Texture2D* fileShape = gen->gen("Origin/mask.png", &picture);
    ASSERT_NE(nullptr, fileShape);
    EXPECT_EQ(eng::Size(kSide, kSide), fileShape->getContentSize());
    EXPECT_EQ(fileShape, eng::TextureCache::getInstance()->textureForKey("Origin/mask.pvr.cczicon"));
    fileShape->release();
    eng::Texture2D* regionShape = gen->gen(&shape, "Icon/skill/s1.png");
    ASSERT_NE(nullptr, regionShape);
    EXPECT_EQ(eng::Size(10, 8), regionShape->getContentSize());
    regionShape->release();
    atlas->release();
}

TEST_F(MaskTest, MissingInputsGiveNull)
{
    MaskTextureGenerator* gen = MaskTextureGenerator::instance();
    EXPECT_EQ(nullptr, gen->gen("Origin/none.png", "Icon/skill/s1.png"));
    EXPECT_EQ(nullptr, gen->gen("Origin/mask.png", "Icon/none.png"));
    // The cast picks the overload that takes a region, as a bare nullptr does not say which kind
    // of picture is meant.
    EXPECT_EQ(nullptr, gen->gen("Origin/mask.png", static_cast<RenderBatchData*>(nullptr)));
    EXPECT_EQ(nullptr, gen->gen("Origin/none.png", static_cast<RenderBatchData*>(nullptr)));
    RenderBatchData unloaded;
    unloaded.name = "gone";
    EXPECT_EQ(nullptr, gen->gen(&unloaded, "Icon/skill/s1.png")) << "a region without texture";
    EXPECT_EQ(nullptr, gen->gen(nullptr, nullptr, "k", nullptr, nullptr));
    // A failed pair leaves no entry under the key it would have had.
    EXPECT_EQ(nullptr, eng::TextureCache::getInstance()->textureForKey("Origin/none.pvr.cczIcon/skill/s1.pvr.ccz"));
}

TEST_F(MaskTest, AnElementTakesTheMaskedPictureOrStaysAsItWas)
{
    UIData data;
    data.m_width = 16;
    data.m_height = 16;
    UI* icon = data.createUI();
    ASSERT_NE(nullptr, icon);
    // Keeps the element alive until the release at the end of the test.
    icon->retain();
    ASSERT_TRUE(MaskTextureGenerator::setMaskedImage(icon, "Origin/mask.png", "Icon/skill/s1.png"));
    eng::Texture2D* expected =
        eng::TextureCache::getInstance()->textureForKey("Origin/mask.pvr.cczIcon/skill/s1.pvr.ccz");
    ASSERT_NE(nullptr, expected);
    EXPECT_EQ(expected, icon->getImage().m_pTexture);
    // The element shows the texture itself, with no m_pNormal beside it, and its path becomes the
    // cache key.
    EXPECT_EQ(nullptr, icon->getImage().m_pNormal);
    EXPECT_EQ("Origin/mask.pvr.cczIcon/skill/s1.pvr.ccz", icon->getImage().m_strTexturePath);

    // Without the mask picture nothing changes: the caller shows the picture as it is.
    EXPECT_FALSE(MaskTextureGenerator::setMaskedImage(icon, "Origin/none.png", "Icon/skill/s1.png"));
    // The failed call leaves the earlier masked texture in place.
    EXPECT_EQ(expected, icon->getImage().m_pTexture);
    EXPECT_FALSE(MaskTextureGenerator::setMaskedImage(nullptr, "Origin/mask.png", "Icon/skill/s1.png"));
    icon->release();
}
