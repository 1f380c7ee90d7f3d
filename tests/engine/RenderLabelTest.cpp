#include "RenderTestSupport.h"
#include "support/TestFiles.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLRenderer.h"
#include "engine/LabelBMFont.h"
#include "engine/PNGCodec.h"
#include "engine/TextureCache.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

using rendertest::Pixel;

const Pixel kBlack{0, 0, 0, 255};
const Pixel kRed{255, 0, 0, 255};
const Pixel kGreen{0, 255, 0, 255};

// A 32 x 32 page: glyph A is a red block at (2, 3) of 10 x 14, glyph B a
// green block at (14, 3) of 6 x 8; the rest is transparent.
std::string writeFont()
{
    std::vector<uint8_t> px(32 * 32 * 4, 0);
    auto fill = [&](int x0, int y0, int w, int h, Pixel c) {
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) {
                uint8_t* p = &px[(size_t(y) * 32 + x) * 4];
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
                p[3] = c.a;
            }
        }
    };
    fill(2, 3, 10, 14, kRed);
    fill(14, 3, 6, 8, kGreen);
    std::vector<uint8_t> png;
    eng::encodePNG(px.data(), 32, 32, 32 * 4, png);
    rendertest::writeTempFile("Font/test_0.png", png);
    return rendertest::writeTempFile("Font/test.fnt", std::string(R"(info face="T" size=16
common lineHeight=20 base=16 scaleW=32 scaleH=32 pages=1
page id=0 file="test_0.png"
char id=65 x=2 y=3 width=10 height=14 xoffset=1 yoffset=2 xadvance=12 page=0 chnl=15
char id=66 x=14 y=3 width=6 height=8 xoffset=0 yoffset=4 xadvance=8 page=0 chnl=15
char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0 chnl=15
)"));
}

class RenderLabel : public rendertest::SceneRenderTest {
protected:
    void SetUp() override
    {
        SceneRenderTest::SetUp();
        font = writeFont();
    }
    std::string font;
};

TEST_F(RenderLabel, GlyphBoxesAreWhereTheFontSays)
{
    eng::LabelBMFont* label = eng::LabelBMFont::create("AB", font);
    ASSERT_NE(label, nullptr);
    label->setAnchorPoint(eng::Point(0, 0));
    label->setPosition(10, 10);
    scene->addChild(label);
    EXPECT_EQ(label->getContentSize(), eng::Size(20, 20));
    ASSERT_EQ(label->getGlyphBoxes().size(), 2u);
    // A: x offset 1, 14 high, 2 below the line top (20): y from 4 to 18.
    EXPECT_EQ(label->getGlyphBoxes()[0].rect, eng::Rect(1, 4, 10, 14));
    // B: after A's advance of 12, 4 below the top, 8 high.
    EXPECT_EQ(label->getGlyphBoxes()[1].rect, eng::Rect(12, 8, 6, 8));

    int hooks = 0;
    eng::Director::getInstance()->setLabelDrawCallback([&] { ++hooks; });
    const auto px = frame();
    EXPECT_EQ(hooks, 1);
    // A covers 11..21 x 14..28 of the frame, B 22..28 x 18..26.
    EXPECT_EQ(at(px, 11, 14), kRed);
    EXPECT_EQ(at(px, 20, 27), kRed);
    EXPECT_EQ(at(px, 10, 20), kBlack);
    EXPECT_EQ(at(px, 21, 20), kBlack);
    EXPECT_EQ(at(px, 15, 13), kBlack);
    EXPECT_EQ(at(px, 15, 28), kBlack);
    EXPECT_EQ(at(px, 22, 18), kGreen);
    EXPECT_EQ(at(px, 27, 25), kGreen);
    EXPECT_EQ(at(px, 28, 22), kBlack);
    EXPECT_EQ(at(px, 25, 26), kBlack);

    // Colour multiplies the glyphs; the same frame comes back after a context loss.
    label->setColor(eng::Color3B{255, 255, 0});
    label->setString("B");
    const auto tinted = frame();
    EXPECT_EQ(at(tinted, 12, 20), kGreen);
    ASSERT_TRUE(view->recreateContext());
    ASSERT_TRUE(eng::reloadAfterContextLoss());
    EXPECT_EQ(frame(), tinted);
}

TEST_F(RenderLabel, WrapsAtWordsOrCharactersAndAligns)
{
    eng::LabelBMFont* label = eng::LabelBMFont::create("AB AB", font, 30.f, eng::TextAlignment::Left);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getLineCount(), 2);
    EXPECT_EQ(label->getContentSize(), eng::Size(30, 40));
    auto boxes = label->getGlyphBoxes();
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].rect.origin, eng::Point(1, 24));  // first line, top
    EXPECT_EQ(boxes[2].rect.origin, eng::Point(1, 4));   // second line starts at the left again
    EXPECT_EQ(boxes[3].rect.origin, eng::Point(12, 8));

    label->setAlignment(eng::TextAlignment::Center);  // lines 20 wide in 30
    boxes = label->getGlyphBoxes();
    EXPECT_EQ(boxes[0].rect.origin.x, 6);
    EXPECT_EQ(boxes[2].rect.origin.x, 6);
    label->setAlignment(eng::TextAlignment::Right);
    EXPECT_EQ(label->getGlyphBoxes()[0].rect.origin.x, 11);

    // A word longer than the line breaks between characters.
    label->setAlignment(eng::TextAlignment::Left);
    label->setString("AAAAA");
    EXPECT_EQ(label->getLineCount(), 3);  // 12 + 12 fit in 30, the third A does not
    // Explicit line breaks, and no wrapping without a width.
    label->setWidth(0);
    label->setString("A\nB\n\nA");
    EXPECT_EQ(label->getLineCount(), 4);
    EXPECT_EQ(label->getContentSize().height, 80);
}

TEST_F(RenderLabel, MissingCharactersAreReportedAndReplaced)
{
    // "A", a CJK character the font lacks, "B", then a malformed byte.
    eng::LabelBMFont* label = eng::LabelBMFont::create("A\xE4\xB8\xAD"
                                                       "B\xFF",
                                                       font);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->hasUnknownChars());
    ASSERT_EQ(label->getGlyphBoxes().size(), 2u);  // "?" is not in the font: no room taken
    EXPECT_EQ(label->getGlyphBoxes()[1].rect.origin.x, 12);

    eng::LabelBMFont::setReplacementString("A");
    label->setString("B\xE4\xB8\xAD"
                     "B");
    ASSERT_EQ(label->getGlyphBoxes().size(), 3u);
    EXPECT_EQ(label->getGlyphBoxes()[1].code, 0x4E2Du);
    EXPECT_EQ(label->getGlyphBoxes()[2].rect.origin.x, 8 + 12);
    eng::LabelBMFont::setReplacementString("?");

    label->setString("AB");
    EXPECT_FALSE(label->hasUnknownChars());
    EXPECT_EQ(eng::utf8Length("A\xE4\xB8\xAD"
                              "B"),
              3u);
    EXPECT_EQ(eng::utf8ToCodePoints("\xF0\x9F\x98\x80"), std::vector<uint32_t>{0x1F600});
    EXPECT_EQ(eng::utf8ToCodePoints("\xC0\x80"), (std::vector<uint32_t>{0xFFFD, 0xFFFD}));              // overlong
    EXPECT_EQ(eng::utf8ToCodePoints("\xED\xA0\x80"), (std::vector<uint32_t>{0xFFFD, 0xFFFD, 0xFFFD}));  // surrogate
    EXPECT_EQ(eng::utf8ToCodePoints("\xE4\xB8"), (std::vector<uint32_t>{0xFFFD, 0xFFFD}));              // cut short
    EXPECT_EQ(eng::utf8ToUtf16("a\xE4\xB8\xAD\xF0\x9F\x98\x80"), (std::u16string{u'a', 0x4E2D, 0xD83D, 0xDE00}));
    // Encoding: each length, and nothing for a surrogate or past U+10FFFF.
    for (uint32_t cp : {0x41u, 0x7FFu, 0x4E2Du, 0xFFFDu, 0x1F600u, 0x10FFFFu})
        EXPECT_EQ(eng::utf8ToCodePoints(eng::codePointToUtf8(cp)), std::vector<uint32_t>{cp}) << cp;
    EXPECT_EQ(eng::codePointToUtf8(0xD800), "");
    EXPECT_EQ(eng::codePointToUtf8(0x110000), "");
}

TEST_F(RenderLabel, LaidOutGlyphsDrawAfterTheReplacementChangesAndTheFontsArePurged)
{
    struct Restore {
        ~Restore() { eng::LabelBMFont::setReplacementString("?"); }
    } restore;
    eng::LabelBMFont::setReplacementString("A");
    eng::LabelBMFont* label = eng::LabelBMFont::create("B\xE4\xB8\xAD", font);
    ASSERT_NE(label, nullptr);
    label->setAnchorPoint(eng::Point(0, 0));
    label->setPosition(10, 10);
    scene->addChild(label);
    // The label keeps what it laid out with: its glyphs and its font.
    eng::LabelBMFont::setReplacementString("");
    eng::BMFontCache::purge();
    const auto px = frame();
    EXPECT_EQ(at(px, 12, 20), kGreen);  // B at 10..16
    EXPECT_EQ(at(px, 20, 20), kRed);    // the replacing A at 19..29
}

// A font that does not load is looked for, and reported, once: again only when a file
// arrived or the folders changed.
TEST_F(RenderLabel, AFontThatDoesNotLoadIsLookedForOnceWhileTheFilesStayTheSame)
{
    rendertest::LogCapture log;
    const std::string late = font.substr(0, font.size() - std::string("test.fnt").size()) + "late.fnt";
    const auto reports = [&] {
        int n = 0;
        for (const std::string& line : log.lines())
            n += line.find("late.fnt") != std::string::npos;
        return n;
    };
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(nullptr, eng::BMFontCache::get(late));
        EXPECT_EQ(nullptr, eng::LabelBMFont::create("AB", late));
    }
    EXPECT_EQ(1, reports());

    // The file put in place is found once the files' version moves on.
    testsupport::writeFile(late, testsupport::readFile(font));
    EXPECT_EQ(nullptr, eng::BMFontCache::get(late)) << "held while the files stay the same";
    eng::FileUtils::getInstance()->noteFileArrived();
    EXPECT_NE(nullptr, eng::BMFontCache::get(late));
    EXPECT_EQ(1, reports());

    // A purge forgets what was missing, as a change of folders does.
    std::remove(late.c_str());
    eng::BMFontCache::purge();
    EXPECT_EQ(nullptr, eng::BMFontCache::get(late));
    EXPECT_EQ(2, reports());
    eng::FileUtils::getInstance()->setSearchPaths(eng::FileUtils::getInstance()->getSearchPaths());
    EXPECT_EQ(nullptr, eng::BMFontCache::get(late));
    EXPECT_EQ(3, reports());
}

// A label drawn once and then changed, or moved with its parent, draws what a label made
// in the changed state draws.
TEST_F(RenderLabel, ALabelChangedAfterItWasDrawnDrawsAsOneMadeSo)
{
    struct Change {
        const char* what;
        std::function<void(eng::Node* parent, eng::LabelBMFont* label)> apply;
    };
    const Change changes[] = {
        {"label moved", [](eng::Node*, eng::LabelBMFont* l) { l->setPosition(40, 30); }},
        {"parent moved", [](eng::Node* p, eng::LabelBMFont*) { p->setPosition(60, 40); }},
        {"parent scaled", [](eng::Node* p, eng::LabelBMFont*) { p->setScale(2); }},
        {"label turned", [](eng::Node*, eng::LabelBMFont* l) { l->setRotation(90); }},
        {"new text", [](eng::Node*, eng::LabelBMFont* l) { l->setString("BA"); }},
        {"new colour",
         [](eng::Node*, eng::LabelBMFont* l) {
             l->setColor(eng::Color3B{0, 255, 255});
         }},
        {"new opacity", [](eng::Node*, eng::LabelBMFont* l) { l->setOpacity(100); }},
        {"right aligned in a width",
         [](eng::Node*, eng::LabelBMFont* l) {
             l->setWidth(60);
             l->setAlignment(eng::TextAlignment::Right);
         }},
    };
    auto make = [&](const Change* change, bool drawFirst) {
        scene->removeAllChildren();
        auto* parent = new eng::Node();
        parent->init();
        parent->setPosition(5, 5);
        scene->addChild(parent);
        parent->release();
        eng::LabelBMFont* label = eng::LabelBMFont::create("AB", font);
        label->setAnchorPoint(eng::Point(0, 0));
        label->setPosition(10, 10);
        parent->addChild(label);
        if (drawFirst)
            frame();
        if (change)
            change->apply(parent, label);
        return frame();
    };
    const std::vector<uint8_t> unchanged = make(nullptr, false);
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        const std::vector<uint8_t> madeSo = make(&change, false);
        EXPECT_NE(madeSo, unchanged);
        EXPECT_EQ(make(&change, true), madeSo);
    }
}

TEST_F(RenderLabel, GlobalScaleAppliesToLabelsMadeWhileOn)
{
    eng::LabelBMFont::setGlobalScaleFactor(1.5f);
    eng::LabelBMFont::setGlobalScaleEnabled(true);
    eng::LabelBMFont* scaled = eng::LabelBMFont::create("A", font);
    eng::LabelBMFont::setGlobalScaleEnabled(false);
    eng::LabelBMFont* plain = eng::LabelBMFont::create("A", font);
    eng::LabelBMFont::setGlobalScaleFactor(1.f);
    ASSERT_TRUE(scaled && plain);
    EXPECT_EQ(scaled->getScale(), 1.5f);
    EXPECT_EQ(plain->getScale(), 1.f);
}

TEST_F(RenderLabel, MissingFontOrPageGivesNoLabel)
{
    rendertest::LogCapture log;
    EXPECT_EQ(eng::LabelBMFont::create("A", testsupport::testPath("Font/none.fnt")), nullptr);
    EXPECT_TRUE(log.contains("file not found"));
    const std::string noPage = rendertest::writeTempFile(
        "Font/nopage.fnt", std::string("common lineHeight=20\npage id=0 file=\"missing.png\"\n"));
    EXPECT_EQ(eng::LabelBMFont::create("A", noPage), nullptr);
    EXPECT_TRUE(log.contains("does not load"));
}

}  // namespace
