// Labels drawn as pictures on the label atlas draw what their glyphs draw, one quad each.
#include "RenderTestSupport.h"
#include "support/TestFiles.h"

#include "engine/Director.h"
#include "engine/GLRenderer.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelBMFont.h"
#include "engine/PNGCodec.h"
#include "engine/QuadBatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// A 32 x 32 page: glyph A a block of red fading to the right at (2, 3) of 10 x 14, glyph
// B a half-transparent green block at (14, 3) of 6 x 8, glyph C a white bar at (22, 3)
// of 3 x 12 that overlaps the glyph before it (x offset -2).
std::string writeFont()
{
    std::vector<uint8_t> px(32 * 32 * 4, 0);
    // Paints a block of the page. The colour function gets coordinates counted from the block's
    // own corner, and the block has to lie within the 32 x 32 page, as nothing is clipped.
    auto fill = [&](int x0, int y0, int w, int h, const std::function<rendertest::Pixel(int, int)>& colour) {
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) {
                const rendertest::Pixel c = colour(x - x0, y - y0);
                uint8_t* p = &px[(size_t(y) * 32 + x) * 4];
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
                p[3] = c.a;
            }
        }
    };
    // Green rises and alpha falls by 20 a column, from 0 and 255 at the left to 180 and 75 in the
    // tenth, so a glyph shifted by one pixel or blended wrongly changes the frame.
    fill(2, 3, 10, 14, [](int x, int) { return rendertest::Pixel{255, uint8_t(20 * x), 0, uint8_t(255 - 20 * x)}; });
    fill(14, 3, 6, 8, [](int, int) { return rendertest::Pixel{0, 255, 0, 128}; });
    fill(22, 3, 3, 12, [](int, int) { return rendertest::Pixel{255, 255, 255, 200}; });
    std::vector<uint8_t> png;
    eng::encodePNG(px.data(), 32, 32, 32 * 4, png);
    // The font names its page without a folder, so both files go into the same one.
    rendertest::writeTempFile("Font/picture_0.png", png);
    return rendertest::writeTempFile("Font/picture.fnt", std::string(R"(info face="P" size=16
common lineHeight=20 base=16 scaleW=32 scaleH=32 pages=1
page id=0 file="picture_0.png"
char id=65 x=2 y=3 width=10 height=14 xoffset=1 yoffset=2 xadvance=12 page=0 chnl=15
char id=66 x=14 y=3 width=6 height=8 xoffset=0 yoffset=4 xadvance=8 page=0 chnl=15
char id=67 x=22 y=3 width=3 height=12 xoffset=-2 yoffset=3 xadvance=4 page=0 chnl=15
char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0 chnl=15
)"));
}

// The largest difference of any one channel between two frames. Frames of different size give 256,
// more than two bytes can differ by, so no tolerance lets them pass. Two empty frames would count
// as equal, which is why callers check for empty ones first.
int largestDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    if (a.size() != b.size())
        return 256;
    int most = 0;
    for (size_t i = 0; i < a.size(); ++i)
        most = std::max(most, std::abs(int(a[i]) - int(b[i])));
    return most;
}

// Gives the tests a font written at setup, labels placed in the scene, and a way to wait for a
// picture, which may take some frames to appear after it is asked for.
class RenderLabelPicture : public rendertest::SceneRenderTest {
protected:
    void SetUp() override
    {
        SceneRenderTest::SetUp();
        font = writeFont();
        // A background that blending shows through.
        static_cast<eng::GLRenderer*>(eng::Director::getInstance()->getRenderBackend())
            ->setClearColor(eng::Color4F{0.2f, 0.4f, 0.6f, 1.f});
    }
    void TearDown() override
    {
        // The backend belongs to the shared Director, so the colour is put back for later tests
        // while the backend can still be reached.
        renderer()->setClearColor(eng::Color4F{0.f, 0.f, 0.f, 1.f});
        SceneRenderTest::TearDown();
    }
    static eng::GLRenderer* renderer()
    {
        return static_cast<eng::GLRenderer*>(eng::Director::getInstance()->getRenderBackend());
    }
    // A label at (x, y) of the scene, drawn as a picture or as its glyphs.
    eng::LabelBMFont* addLabel(const std::string& text, float x, float y, bool picture)
    {
        eng::LabelBMFont* label = eng::LabelBMFont::create(text, font);
        // The fatal kind of check cannot be used in a function that returns a value, so the
        // failure is noted, null is returned and the caller stops the test.
        EXPECT_NE(label, nullptr);
        if (!label)
            return nullptr;
        label->setAnchorPoint(eng::Point(0, 0));
        label->setPosition(x, y);
        label->setDrawnAsPicture(picture);
        // The scene keeps the label. The returned pointer is for use while the label is in the
        // scene and must not be released by the caller.
        scene->addChild(label);
        return label;
    }
    // Frames until the label shows its picture; its last frame, or empty when it never does.
    std::vector<uint8_t> frameWithPicture(eng::LabelBMFont* label)
    {
        // The state is asked after drawing, so the frame returned is the one that ended with the
        // picture shown. Ten frames is the limit, so a label that stays with its glyphs fails a
        // test instead of hanging it.
        for (int i = 0; i < 10; ++i) {
            std::vector<uint8_t> px = frame();
            if (label->isPictureShown())
                return px;
        }
        return {};
    }
    std::string font;
};

// One state of a label, the same change made to a label of glyphs and to one of a picture.
struct LabelCase {
    const char* what;
    std::function<void(eng::Node* parent, eng::LabelBMFont* label)> apply;
    bool picture = true;  // drawn as its picture; else as its glyphs
};

TEST_F(RenderLabelPicture, APictureDrawsWhatItsGlyphsDrawInOneQuad)
{
    // The first six cases expect a picture; under a scaled parent or when turned, the label must
    // fall back to its glyphs. In "ACBCA" the first A covers columns 1 to 10 and C starts at 12 -
    // 2 = 10, so they share a column and their blending order matters.
    const LabelCase cases[] = {
        {"as made", [](eng::Node*, eng::LabelBMFont*) {}},
        {"coloured",
         [](eng::Node*, eng::LabelBMFont* l) {
             l->setColor(eng::Color3B{200, 120, 255});
         }},
        {"faded", [](eng::Node*, eng::LabelBMFont* l) { l->setOpacity(100); }},
        {"overlapping glyphs", [](eng::Node*, eng::LabelBMFont* l) { l->setString("ACBCA"); }},
        {"two lines centred",
         [](eng::Node*, eng::LabelBMFont* l) {
             l->setString("AB\nCAB");
             l->setAlignment(eng::TextAlignment::Center);
         }},
        {"parent moved", [](eng::Node* p, eng::LabelBMFont*) { p->setPosition(31, 17); }},
        {"parent scaled", [](eng::Node* p, eng::LabelBMFont*) { p->setScale(2); }, false},
        {"turned",
         [](eng::Node*, eng::LabelBMFont* l) {
             l->setPosition(70, 70);
             l->setRotation(90);
         },
         false},
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> drawn[2];
        unsigned long long quads[2] = {0, 0};
        // Glyphs first, then the picture: the flag is also the index, so drawn[0] and quads[0]
        // belong to the glyphs.
        for (bool picture : {false, true}) {
            scene->removeAllChildren();
            auto* parent = new eng::Node();
            parent->init();
            scene->addChild(parent);
            // The scene holds the parent from here on; without this release the reference from new
            // would be left over.
            parent->release();
            eng::LabelBMFont* label = eng::LabelBMFont::create("ABBA", font);
            ASSERT_NE(label, nullptr);
            label->setAnchorPoint(eng::Point(0, 0));
            label->setPosition(10, 10);
            label->setDrawnAsPicture(picture);
            parent->addChild(label);
            c.apply(parent, label);
            drawn[picture] = picture && c.picture ? frameWithPicture(label) : frame();
            ASSERT_FALSE(drawn[picture].empty()) << "the picture was never shown";
            // Where no picture is expected, a second frame is used, so a label that switched late
            // would be caught by the check below.
            if (!c.picture)
                drawn[picture] = frame();
            EXPECT_EQ(label->isPictureShown(), picture && c.picture);
            // The counters are running totals, so the cost of a frame is the difference around it.
            // The same frame must also repeat exactly, which shows that drawing has settled.
            const eng::RenderCounters before = eng::renderCounters();
            EXPECT_EQ(frame(), drawn[picture]);
            quads[picture] = eng::renderCounters().quads - before.quads;
        }
        // One step per channel is allowed, because a picture is rounded to bytes once when painted
        // and again when blended into the frame.
        EXPECT_LE(largestDifference(drawn[0], drawn[1]), 1);
        EXPECT_GT(quads[0], 1u);
        // One quad for the whole text as a picture. In the fallback cases it must cost the same as
        // the glyphs, with no extra quad for an unused picture.
        EXPECT_EQ(quads[1], c.picture ? 1u : quads[0]);
    }
}

// A picture shown, then changed: it draws what a label of glyphs made in the changed
// state draws, painted anew only when the text or colour changed.
TEST_F(RenderLabelPicture, AChangedPictureDrawsAsGlyphsMadeSoAndIsPaintedOnlyForTextOrColour)
{
    struct Change {
        const char* what;
        std::function<void(eng::LabelBMFont*)> apply;
        // Whether the change must cause a new painting; false means it must cause none.
        bool painted;
    };
    const Change changes[] = {
        {"shorter text", [](eng::LabelBMFont* l) { l->setString("B"); }, true},
        {"longer text", [](eng::LabelBMFont* l) { l->setString("ABABCAB"); }, true},
        {"new colour",
         [](eng::LabelBMFont* l) {
             l->setColor(eng::Color3B{0, 255, 255});
         },
         true},
        {"new opacity", [](eng::LabelBMFont* l) { l->setOpacity(60); }, false},
        {"moved", [](eng::LabelBMFont* l) { l->setPosition(40, 50); }, false},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        scene->removeAllChildren();
        eng::LabelBMFont* glyphs = addLabel("ABBA", 10, 10, false);
        ASSERT_NE(glyphs, nullptr);
        // Changed before its first frame, so this label has no earlier state that could show
        // through, which makes it the reference.
        change.apply(glyphs);
        const std::vector<uint8_t> madeSo = frame();

        scene->removeAllChildren();
        eng::LabelBMFont* picture = addLabel("ABBA", 10, 10, true);
        ASSERT_NE(picture, nullptr);
        ASSERT_FALSE(frameWithPicture(picture).empty());
        // Read after the picture is shown, so its first painting does not count as caused by the
        // change.
        const unsigned long long passes = eng::labelatlas::paintPasses();
        change.apply(picture);
        const std::vector<uint8_t> changed = frameWithPicture(picture);
        ASSERT_FALSE(changed.empty());
        EXPECT_LE(largestDifference(changed, madeSo), 1);
        // Compared both ways: new text or colour must paint again, while opacity and position must
        // be handled when the finished picture is drawn.
        EXPECT_EQ(eng::labelatlas::paintPasses() > passes, change.painted);
    }
}

TEST_F(RenderLabelPicture, PicturesOfManyLabelsBatchAndLeaveTheirRoomsWhenTheyGo)
{
    // The count covers the whole atlas, so the test works with differences from what was held at
    // its start.
    const size_t heldBefore = eng::labelatlas::roomsHeld();
    std::vector<eng::LabelBMFont*> labels;
    const char* texts[] = {"A", "AB", "BA", "ABBA", "C", "CAB", "AA", "BCB"};
    for (int i = 0; i < 24; ++i) {
        // Four columns 38 apart and six rows 19 apart, from (5, 5) to (119, 100). ABBA, the widest
        // at 40, comes in the last column, so labels do not run into their neighbours.
        labels.push_back(addLabel(texts[i % 8], float(5 + (i % 4) * 38), float(5 + (i / 4) * 19), true));
        ASSERT_NE(labels.back(), nullptr);
    }
    ASSERT_FALSE(frameWithPicture(labels.back()).empty());
    // The wait above looked at the last label alone, so the others are checked here.
    for (eng::LabelBMFont* label : labels)
        EXPECT_TRUE(label->isPictureShown());
    // There are 24 labels but 8 different texts, so labels with equal text are expected to hold a
    // room each.
    EXPECT_EQ(eng::labelatlas::roomsHeld(), heldBefore + labels.size());
    const eng::RenderCounters before = eng::renderCounters();
    const std::vector<uint8_t> pictures = frame();
    // All pictures lie on one atlas texture, so 24 quads can go out in a single draw call.
    EXPECT_EQ(eng::renderCounters().drawCalls - before.drawCalls, 1u);
    EXPECT_EQ(eng::renderCounters().quads - before.quads, labels.size());

    // The same labels as glyphs draw the same frame.
    for (eng::LabelBMFont* label : labels)
        label->setDrawnAsPicture(false);
    // No frame has been drawn since the change: the rooms must be given back at once.
    EXPECT_EQ(eng::labelatlas::roomsHeld(), heldBefore);
    EXPECT_LE(largestDifference(frame(), pictures), 1);

    // Pictures again, half of them gone: the rooms left hold the right pictures.
    for (eng::LabelBMFont* label : labels)
        label->setDrawnAsPicture(true);
    ASSERT_FALSE(frameWithPicture(labels.back()).empty());
    // Takes out labels 0, 2, 4 and so on, 12 of the 24. Their pointers must not be used after the
    // next frame, so the loops below step through the odd ones.
    for (size_t i = 0; i < labels.size(); i += 2)
        scene->removeChild(labels[i], true);
    frame();  // the removed labels are let go at the end of the frame
    EXPECT_EQ(eng::labelatlas::roomsHeld(), heldBefore + labels.size() / 2);
    const std::vector<uint8_t> half = frame();
    for (size_t i = 1; i < labels.size(); i += 2)
        labels[i]->setDrawnAsPicture(false);
    // Had a room been freed or reused wrongly, a remaining picture would differ from the glyphs of
    // its own label.
    EXPECT_LE(largestDifference(frame(), half), 1);
}

TEST_F(RenderLabelPicture, APictureIsPaintedAgainAfterAContextLoss)
{
    eng::LabelBMFont* label = addLabel("ABCA", 12, 20, true);
    ASSERT_NE(label, nullptr);
    const std::vector<uint8_t> shown = frameWithPicture(label);
    ASSERT_FALSE(shown.empty());
    ASSERT_TRUE(view->recreateContext());
    ASSERT_TRUE(eng::reloadAfterContextLoss());
    // The painted atlas went with the old context, so the label must not claim a picture whose
    // pixels no longer exist.
    EXPECT_FALSE(label->isPictureShown());
    EXPECT_LE(largestDifference(frame(), shown), 1);  // its glyphs meanwhile
    // Exact equality, unlike the line above: the same text painted the same way again has no
    // rounding difference to allow for.
    EXPECT_EQ(frameWithPicture(label), shown);
}

TEST_F(RenderLabelPicture, ALabelWithNoRoomOrOfItsOwnBlendDrawsItsGlyphs)
{
    // Each A advances by 12, so two more than fit into the limit are always too wide: with a limit
    // of 100 it would be 8 + 2 = 10 letters, 120 wide.
    const std::string wide(eng::labelatlas::kMaxWide / 12 + 2, 'A');
    eng::LabelBMFont* tooWide = addLabel(wide, 0, 10, true);
    eng::LabelBMFont* ownBlend = addLabel("AB", 10, 50, true);
    ASSERT_TRUE(tooWide && ownBlend);
    // Set before the first frame, so no picture has been shown for this label yet.
    ownBlend->setBlendFunc(eng::BlendFunc{GL_SRC_ALPHA, GL_ONE});
    const std::vector<uint8_t> first = frame();
    // A second frame gives both labels the chance to change over; they must stay as glyphs and
    // draw the same again.
    const std::vector<uint8_t> second = frame();
    EXPECT_FALSE(tooWide->isPictureShown());
    EXPECT_FALSE(ownBlend->isPictureShown());
    EXPECT_EQ(first, second);
    // Withdrawing the request must change no pixel, which shows that glyphs were being drawn all
    // along and that a refused picture leaves no gap.
    tooWide->setDrawnAsPicture(false);
    ownBlend->setDrawnAsPicture(false);
    EXPECT_EQ(frame(), second);
}

}  // namespace
