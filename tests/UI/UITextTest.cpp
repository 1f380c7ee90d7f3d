// The rich-text label: layout by alignment, box growth and wrapping (between
// characters, at blanks, never inside a character), colour runs and wrapped
// lines drawn for real and read back, and the not-used check as the root
// scene drives it.
#include <gtest/gtest.h>

#include "UI/UIMarkup.h"
#include "UI/UIText.h"
#include "UITestSupport.h"
#include "engine/LabelBMFont.h"
#include "engine/Utf8.h"

using namespace uitest;

namespace {

// Builds labels under a shared root and compares their laid-out lines with widths measured from
// the same font. The markup goes through the label's parse, which fills lines of runs; each run
// carries its text, position, width and an engine label that is also a child of the UIText. Most
// tests read those lines directly, while the drawing tests render a frame and count pixels where
// the layout says the text should be. The wrapping mode is a static flag of UIText, so it must be
// set before a label is made and put back afterwards.
constexpr const char* kFont = "Font/ms_font.fnt";
const std::string kChinese = "欢迎来到游戏世界，祝你玩得愉快！";
const std::string kEmoji = "😀😁😂🤣😃😄😅😆";

class TextTest : public WindowSceneTest {
protected:
    void SetUp() override
    {
        WindowSceneTest::SetUp();
        root = element(UIManager::uiRoot(), "Root", 0, 0, 0, 0);
    }
    void TearDown() override
    {
        // The flag is static and would outlive the test. Without this reset, a test that turned
        // word mode on would change how later tests in the same process wrap.
        UIText::m_isUseSpaceNewLine = false;
        WindowSceneTest::TearDown();
    }
    // A label under the root at (x, y).
    UIText* label(const std::string& text, float w, float h, int align, float x = 0, float y = 0, bool wrap = true)
    {
        // The size is 24 throughout, which is why line steps and line heights in the expectations
        // are multiples of 24.
        UIText* l = UIText::initUITextWithString(text, 24.f, eng::Size(w, h), align, kFont, wrap);
        l->setPosition(x, y);
        root->addChild(l);
        return l;
    }
    // Looks at direct children only, and the cast skips those of another type, such as a caption
    // that is itself a UIText.
    static std::vector<eng::LabelBMFont*> engineLabels(const UIText* l)
    {
        std::vector<eng::LabelBMFont*> out;
        for (eng::Node* child : l->getChildren())
            if (auto* b = dynamic_cast<eng::LabelBMFont*>(child))
                out.push_back(b);
        return out;
    }
    // Counts matching pixels in the half-open rectangle x0..x1, y0..y1. The rectangle is clipped
    // to the frame first, so callers may pass edges outside it. As used here y grows upwards: the
    // first line of a block has the highest y.
    template <class Pred>
    int count(const std::vector<uint8_t>& px, int x0, int y0, int x1, int y1, Pred pred) const
    {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(kHeight, y1); ++y) {
            for (int x = std::max(0, x0); x < std::min(kWidth, x1); ++x)
                if (pred(at(px, x, y)))
                    ++n;
        }
        return n;
    }
    // One channel above 60 is enough, so coloured text counts as well as white. Checks that expect
    // no lit pixel rely on a background of at most 60 in each channel.
    static bool lit(const Pixel& p) { return p.r > 60 || p.g > 60 || p.b > 60; }
    UI* root = nullptr;
};

// Expected positions are computed with this instead of fixed numbers, so they follow the font's
// advances if the fixture font is made again.
float width(const std::string& text) { return calculateBmTextWidth(text, kFont); }

}  // namespace

// ---- measuring --------------------------------------------------------------------------------

TEST_F(TextTest, WidthsAreTheGlyphAdvancesOfTheFont)
{
    auto font = eng::BMFontCache::get(kFont);
    ASSERT_TRUE(font);
    const eng::BMFontGlyph* a = font->config.glyph('A');
    const eng::BMFontGlyph* han = font->config.glyph(0x6B22);  // 欢
    ASSERT_TRUE(a && han);
    EXPECT_EQ(0.f, width(""));
    // The width is the plain sum of the advances, with no edge margin and no extra space between
    // characters. The margin of 5 seen in the layout tests is added by the layout, not by the
    // measuring.
    EXPECT_EQ(float(a->xAdvance * 2 + han->xAdvance), width("A欢A"));
    const eng::BMFontGlyph* question = font->config.glyph('?');
    ASSERT_TRUE(question);
    EXPECT_EQ(float(question->xAdvance), width("☃")) << "a missing glyph measures as the replacement";
    // U+1F600 takes four bytes in UTF-8 and a surrogate pair in UTF-16. Counting bytes or 16-bit
    // units would look up the wrong codes and give more than two advances for the two characters.
    const eng::BMFontGlyph* grin = font->config.glyph(0x1F600);
    ASSERT_TRUE(grin) << "the emoji come from the fallback font";
    EXPECT_EQ(float(grin->xAdvance * 2), width("😀😀")) << "one glyph per character beyond U+FFFF";
    EXPECT_EQ(0.f, calculateBmTextWidth("abc", "Font/none.fnt")) << "a font that does not load measures 0";
}

// ---- layout --------------------------------------------------------------------------------

TEST_F(TextTest, AlignmentPlacesLinesInTheBox)
{
    UIText* left = label("abc", 200, 48, 18);
    ASSERT_EQ(1u, left->getTextLines().size());
    EXPECT_EQ(eng::Point(5, 12), left->getTextLines()[0].nodes[0].position) << "48 / 2 - 12 + 24 - 24";

    UIText* three = label("a\nb\nc", 200, 48, 2);
    ASSERT_EQ(3u, three->getTextLines().size());
    EXPECT_EQ(-12.f, three->getTextLines()[0].nodes[0].position.y);
    EXPECT_EQ(-36.f, three->getTextLines()[1].nodes[0].position.y);
    EXPECT_EQ(-60.f, three->getTextLines()[2].nodes[0].position.y);

    // Centred and right-aligned lines ignore the left margin of 5. The centre case starts at 200 /
    // 2 less half the width, the right one at 200 less the full width, and the top line sits at 48
    // - 24 = 24.
    const float w = width("abc");
    UIText* centre = label("abc", 200, 48, 17);
    EXPECT_EQ(eng::Point(100 - w / 2, 12), centre->getTextLines()[0].nodes[0].position);
    UIText* topRight = label("abc", 200, 48, 36);
    EXPECT_EQ(eng::Point(200 - w, 24), topRight->getTextLines()[0].nodes[0].position);
    // Two lines make a block 48 high standing on the bottom edge, so the first is at 48 - 24 = 24
    // and the last at 0. The box height of 100 plays no part.
    UIText* bottom = label("a\nb", 200, 100, 66);
    EXPECT_EQ(24.f, bottom->getTextLines()[0].nodes[0].position.y) << "block height minus the text size";
    EXPECT_EQ(0.f, bottom->getTextLines()[1].nodes[0].position.y);

    // Runs follow each other on their line; each has its engine label there.
    UIText* runs = label("<C=255,0,0>ab</C>cd", 300, 48, 18);
    const TextLine& line = runs->getTextLines()[0];
    ASSERT_EQ(2u, line.nodes.size());
    // The margin of 5 is applied once per line, not once per run, so the second run starts
    // directly after the advances of the first. After the closing tag the colour falls back to
    // white.
    EXPECT_EQ(5.f + width("ab"), line.nodes[1].position.x);
    ASSERT_NE(nullptr, line.nodes[1].label);
    EXPECT_EQ(line.nodes[1].position, line.nodes[1].label->getPosition());
    EXPECT_EQ((eng::Color3B{255, 0, 0}), line.nodes[0].label->getColor());
    EXPECT_EQ((eng::Color3B{255, 255, 255}), line.nodes[1].label->getColor());
}

TEST_F(TextTest, AnEmptyBoxGrowsToItsText)
{
    // With both sides 0 the box takes its size from the text: the widest line gives the width, and
    // two lines of 24 give the height 48.
    UIText* l = label("abc\nabcdef", 0, 0, 17);
    EXPECT_EQ(int(width("abcdef")), l->getWidth()) << "the widest line, as a whole number";
    EXPECT_EQ(48, l->getHeight());
    EXPECT_EQ(2u, l->getTextLines().size()) << "no width: no wrapping";

    // The requested size of 18 does not survive: the label reports 24 and is 24 high. Code that
    // relies on another size passed here would lay out wrongly.
    UIText* small = UIText::initUITextWithString("abc", 18.f);
    EXPECT_EQ(24.f, small->getTextSize()) << "every parse lays out with 24";
    EXPECT_EQ(24, small->getHeight());

    const std::string long300 = "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz";
    // With wrapping off, the given width of 100 is no limit. The 52 letters stay on one line and
    // the box is widened to hold them.
    UIText* nowrap = label(long300, 100, 24, 17, 0, 0, false);
    EXPECT_EQ(1u, nowrap->getTextLines().size());
    EXPECT_EQ(int(width(long300)), nowrap->getWidth());
}

TEST_F(TextTest, FailedAndEmptyParses)
{
    UIText* l = label("abc", 120, 30, 17);
    // The colour tag is never closed with '>', so the parse fails. It must not leave the old "abc"
    // or the leading "a" behind: lines and children are both gone afterwards.
    EXPECT_FALSE(l->parseText("a<C=1,2,3"));
    EXPECT_EQ(0u, l->getChildrenCount());
    EXPECT_TRUE(l->getTextLines().empty());
    EXPECT_EQ(120, l->getWidth()) << "the box stays";
    // Empty input and a tag pair around nothing are valid markup. Both succeed without making an
    // engine label, unlike the broken tag above.
    EXPECT_TRUE(l->parseText(""));
    EXPECT_TRUE(l->parseText("<C=1,2,3></C>"));
    EXPECT_EQ(0u, l->getChildrenCount());

    l->setText("same");
    // Comparing the pointers tells a skipped parse from a repeated one: a new parse would replace
    // the engine labels even though the text looks the same.
    const std::vector<eng::LabelBMFont*> before = engineLabels(l);
    ASSERT_EQ(1u, before.size());
    l->setText("same");
    EXPECT_EQ(before, engineLabels(l)) << "the stored text is not parsed again";
    EXPECT_TRUE(l->isIgnoreTouch());
}

// A label's own text and a caption set through the boxed form on the same
// label: each replaces the other, and nothing points at a freed caption.
TEST_F(TextTest, OwnTextAndBoxedCaptionReplaceEachOther)
{
    UIText* l = label("", 120, 30, 17);
    // The qualified call picks the boxed form of the base class instead of the label's own
    // setText. It adds a caption as a child, which getLabel() then returns.
    l->UI::setText("first", 16, eng::Size(120, 30), 18, true);
    ASSERT_NE(l->getLabel(), nullptr);
    EXPECT_EQ(1u, l->getChildrenCount());
    // The label was made from an empty string as well, so this passes the same text again. The
    // shortcut that skips an unchanged text must not apply here, or the caption would stay.
    l->setText("");
    EXPECT_EQ(nullptr, l->getLabel()) << "the caption went with the children";
    EXPECT_EQ(0u, l->getChildrenCount());
    l->UI::setText("second", 16, eng::Size(120, 30), 18, true);
    ASSERT_NE(l->getLabel(), nullptr);
    EXPECT_EQ(1u, l->getChildrenCount()) << "one caption";
    // Over the label's own text the caption is one more child, replaced by the next.
    l->setText("own");
    // The count is taken after the label's own text is laid out, so the checks below measure only
    // what the caption adds. A second caption has to replace the first instead of raising the
    // count again.
    const size_t own = l->getChildrenCount();
    l->UI::setText("third", 16, eng::Size(120, 30), 18, true);
    EXPECT_EQ(own + 1, l->getChildrenCount());
    l->UI::setText("fourth", 16, eng::Size(120, 30), 18, true);
    EXPECT_EQ(own + 1, l->getChildrenCount());
}

TEST_F(TextTest, CharacterModeBreaksBetweenWholeCharacters)
{
    // The two samples cover three-byte and four-byte UTF-8 characters, so a break placed by bytes
    // would show up in at least one of them.
    for (const std::string& text : {kChinese, kEmoji}) {
        UIText* l = label(text, 130, 0, 18);
        const std::vector<TextLine>& lines = l->getTextLines();
        ASSERT_GT(lines.size(), 1u) << text;
        std::string joined;
        for (const TextLine& line : lines) {
            const std::string t = lineText(line);
            EXPECT_FALSE(t.empty());
            // Both checks look for a character split over two lines. A piece of a UTF-8 sequence
            // is not valid by itself and would decode to the replacement character U+FFFD.
            EXPECT_EQ(eng::utf8Length(t), eng::utf8ToCodePoints(t).size());
            for (uint32_t c : eng::utf8ToCodePoints(t))
                EXPECT_NE(0xFFFDu, c) << "a character was cut: " << text;
            // A line ends once it and the next character pass the box less the margin.
            EXPECT_LE(line.width, 130.f) << t;
            joined += t;
        }
        // Joining the lines must give the input back exactly, which catches a character dropped at
        // a break as well as one laid out on both lines.
        EXPECT_EQ(text, joined) << "every character laid out once";
        // The width of 130 is given and the height is 0, so only the height grows, by 24 for each
        // wrapped line.
        EXPECT_EQ(24 * int(lines.size()), l->getHeight());
        EXPECT_FALSE(l->isHaveUnKnowChar()) << "the fixture font holds every character";
    }
}

TEST_F(TextTest, WordModeBreaksAtBlanks)
{
    UIText::m_isUseSpaceNewLine = true;
    // The box holds "aaa bbb " with its trailing blank and one unit to spare, so "ccc" is the
    // first word that must move down. The blank before the break stays at the end of its line.
    const float box = width("aaa bbb ") + 1;
    UIText* l = label("aaa bbb ccc ddd", box, 0, 18);
    std::vector<std::string> texts;
    for (const TextLine& line : l->getTextLines())
        texts.push_back(lineText(line));
    EXPECT_EQ((std::vector<std::string>{"aaa bbb ", "ccc ddd"}), texts);

    // No blank means no place to break in word mode. The run moves to the second line whole and is
    // wider than the box, as a word is not split between characters.
    UIText* wide = label("abcdefghijklmnop", width("abc"), 0, 18);
    ASSERT_EQ(2u, wide->getTextLines().size());
    EXPECT_TRUE(wide->getTextLines()[0].nodes.empty()) << "a first run without blanks leaves an empty line";
    EXPECT_EQ("abcdefghijklmnop", lineText(wide->getTextLines()[1]));
}

// Blanks are characters like any other: each keeps its place and advance in
// the runs, in the lines and in the glyphs of the engine labels.
TEST_F(TextTest, BlanksKeepTheirAdvance)
{
    struct Case {
        const char* name;
        std::string markup;
        float box;  // 0: no wrapping
        bool wordMode;
        std::vector<std::string> lines;
    };
    // In character mode the character that crosses the box less this margin still goes on the
    // line, and the break follows it. With a box of width("Mira") + 25 the limit is width("Mira")
    // + 1; the blank crosses it, giving "Mira " and "Song". With width("Mira ") + 25 it is the S
    // that crosses, giving "Mira S" and "ong". Word mode compares with the full box, so its cases
    // add no margin.
    const float margin = 24.f;  // character mode's wrapping margin
    const Case cases[] = {
        {"two words", "Mira Song", 0, false, {"Mira Song"}},
        {"two words in a box", "Mira Song", 300, false, {"Mira Song"}},
        {"leading", " Mira", 0, false, {" Mira"}},
        {"trailing", "Mira ", 0, false, {"Mira "}},
        {"double", "Mira  Song", 0, false, {"Mira  Song"}},
        {"blanks only", "   ", 0, false, {"   "}},
        {"wrap at the blank, characters", "Mira Song", width("Mira") + margin + 1, false, {"Mira ", "Song"}},
        {"wrap after the blank, characters", "Mira Song", width("Mira ") + margin + 1, false, {"Mira S", "ong"}},
        {"wrap at the blank, words", "Mira Song", width("Mira ") + 1, true, {"Mira ", "Song"}},
        {"double blank at a word wrap", "Mira  Song", width("Mira  ") + 1, true, {"Mira  ", "Song"}},
        {"blank after a colour run", "<C=255,0,0>Mira</C> Song", 0, false, {"Mira Song"}},
        {"blank inside a colour run", "<C=255,0,0>Mira </C>Song", 0, false, {"Mira Song"}},
        {"blank before a colour run", "Mira <C=255,0,0>Song</C>", 0, false, {"Mira Song"}},
        {"blank between two colour runs", "<O=1>Mira</O> <O=2>Song</O>", 300, false, {"Mira Song"}},
        {"blank at a line feed", "Mira \n Song", 0, false, {"Mira ", " Song"}},
    };
    auto font = eng::BMFontCache::get(kFont);
    ASSERT_TRUE(font);
    const eng::BMFontGlyph* blank = font->config.glyph(' ');
    // With a blank of zero advance, a layout that lost its blanks would have the same widths and
    // positions, and the checks below would prove nothing.
    ASSERT_TRUE(blank && blank->xAdvance > 0) << "the fixture font has a blank with an advance";
    for (const Case& c : cases) {
        // Set before the label is made, because the lines are broken while it is being built.
        UIText::m_isUseSpaceNewLine = c.wordMode;
        UIText* l = label(c.markup, c.box, 0, 18);
        std::vector<std::string> lines;
        for (const TextLine& line : l->getTextLines()) {
            lines.push_back(lineText(line));
            EXPECT_EQ(width(lines.back()), line.width) << c.name << ": the line is as wide as its text";
            // Restarts on each line at the left margin of alignment 18 and then moves on by each
            // run's width, so a blank lost at the edge of a colour run shifts the next run and
            // fails.
            float x = 5.f;
            for (const TextLine::TextNode& node : line.nodes) {
                EXPECT_EQ(x, node.position.x) << c.name << ": run \"" << node.text << "\"";
                EXPECT_EQ(width(node.text), node.width) << c.name;
                x += node.width;
                ASSERT_NE(nullptr, node.label) << c.name;
                EXPECT_EQ(node.text, node.label->getString()) << c.name;
                // Every drawn glyph stands at the advance of the text before it.
                const std::vector<uint32_t> codes = eng::utf8ToCodePoints(node.text);
                size_t at = 0;
                float pen = 0.f;
                // A character without a box of its own, as a blank may be, is stepped over by the
                // inner loop, which still adds its advance to the pen. In "Mira Song" the S is
                // thus expected at the width of "Mira " plus its own offset. Running out of
                // characters means the box matches nothing left in the run.
                for (const eng::LabelBMFont::GlyphBox& box : node.label->getGlyphBoxes()) {
                    while (at < codes.size() && codes[at] != box.code) {
                        const eng::BMFontGlyph* g = font->config.glyph(codes[at++]);
                        pen += g ? float(g->xAdvance) : 0.f;
                    }
                    ASSERT_LT(at, codes.size()) << c.name;
                    EXPECT_EQ(pen + float(box.glyph->xOffset), box.rect.getMinX())
                        << c.name << ": glyph " << box.code << " of \"" << node.text << "\"";
                    pen += float(box.glyph->xAdvance);
                    ++at;
                }
            }
        }
        // Whole lists are compared, so an extra or missing line fails as well as a wrong text.
        EXPECT_EQ(c.lines, lines) << c.name;
    }
}

TEST_F(TextTest, ColourStaysWithTheRunsAndAlphaGoesToTheLabels)
{
    UIText* l = label("<C=0,255,0>g</C>w", 100, 24, 18);
    // Only the alpha of this colour reaches the engine labels. The red, green and blue parts
    // differ from the run's colour on purpose, so overwriting the green of the markup would be
    // seen.
    l->setColor(eng::Color4B{10, 20, 30, 128});
    for (eng::LabelBMFont* b : engineLabels(l))
        EXPECT_EQ(128, b->getOpacity());
    EXPECT_EQ((eng::Color3B{0, 255, 0}), l->getTextLines()[0].nodes[0].label->getColor());
    EXPECT_EQ(128, l->getColor().a);
}

// ---- drawn ---------------------------------------------------------------------------------------

TEST_F(TextTest, ColourRunsAndWrappedLinesAreDrawnWhereTheyAreLaidOut)
{
    // A red run and a green run on the first line, wrapped text in white below.
    const std::string text = "<C=255,0,0>红色</C><C=0,255,0>绿色</C>" + kChinese;
    // The label stands at (40, 100) with a fixed width of 200 and a height that grows. Screen
    // positions below are therefore 40 plus a position in the line, and the block reaches from y
    // 100 up to its height above that.
    UIText* l = label(text, 200, 0, 34, 40, 100);
    const std::vector<TextLine>& lines = l->getTextLines();
    ASSERT_GE(lines.size(), 3u);
    const std::vector<uint8_t> px = drawFrame();

    const float redEnd = 5 + width("红色");
    const float greenEnd = redEnd + width("绿色");
    const int top = 100 + l->getHeight();
    auto red = [](const Pixel& p) { return p.r > 150 && p.g < 60 && p.b < 60; };
    auto green = [](const Pixel& p) { return p.g > 150 && p.r < 60 && p.b < 60; };
    auto white = [](const Pixel& p) { return p.r > 150 && p.g > 150 && p.b > 150; };
    // The red run spans x 45 to 40 + redEnd on the top line and the green one follows. The next
    // two checks leave out a column at the seam, where the fractional end of the run was cut to a
    // whole pixel.
    EXPECT_GT(count(px, 45, top - 24, 40 + int(redEnd), top, red), 30);
    EXPECT_EQ(0, count(px, 45, top - 24, 40 + int(redEnd) - 1, top, green));
    EXPECT_GT(count(px, 40 + int(redEnd) + 1, top - 24, 40 + int(greenEnd), top, green), 30);
    // A pixel strong in blue but weak in red can be neither red, green nor white, so any such
    // pixel comes from a wrongly coloured run.
    EXPECT_EQ(0, count(px, 0, 0, kWidth, kHeight, [](const Pixel& p) { return p.b > 150 && p.r < 60; }))
        << "no other colour";
    // Every line holds text; nothing is drawn right of the box or below the block.
    for (size_t i = 0; i < lines.size(); ++i) {
        const int y1 = top - 24 * int(i), y0 = y1 - 24;
        EXPECT_GT(count(px, 40, y0, 240, y1, lit), 20) << "line " << i;
    }
    EXPECT_EQ(0, count(px, 241, 0, kWidth, kHeight, lit)) << "wrapped at the box width";
    EXPECT_EQ(0, count(px, 0, 0, kWidth, 100 - 1, lit));
    EXPECT_GT(count(px, 40, 100, 240, top - 24, white), 100);
}

TEST_F(TextTest, ChineseAndEmojiLinesAreDrawnWhole)
{
    UIText* chinese = label(kChinese, 0, 0, 18, 10, 200);
    UIText* emoji = label(kEmoji, 0, 0, 18, 10, 100);
    ASSERT_EQ(1u, chinese->getTextLines().size());
    ASSERT_EQ(1u, emoji->getTextLines().size());
    const std::vector<uint8_t> px = drawFrame();
    for (UIText* l : {chinese, emoji}) {
        const TextLine& line = l->getTextLines()[0];
        ASSERT_EQ(1u, line.nodes.size());
        eng::LabelBMFont* b = line.nodes[0].label;
        ASSERT_NE(nullptr, b);
        EXPECT_FALSE(b->hasUnknownChars());
        // Neither sample contains a blank, so the number of glyph boxes must equal the number of
        // characters. A mismatch points to a dropped glyph or to a character handled as several.
        EXPECT_EQ(eng::utf8Length(line.nodes[0].text), b->getGlyphBoxes().size());
        // Every character leaves pixels in its own advance.
        float x = 10 + 5;
        const int y = int(l->getPositionY());
        auto font = eng::BMFontCache::get(kFont);
        // Walks the line by advances and demands pixels in each character's own column. A glyph
        // drawn on top of its neighbour would leave its own column empty, which a count over the
        // whole line would miss.
        for (uint32_t c : eng::utf8ToCodePoints(line.nodes[0].text)) {
            const float advance = float(font->config.glyph(c)->xAdvance);
            if (c != 0xFF0C && c != 0xFF01) {  // the comma and the exclamation mark are small
                EXPECT_GT(count(px, int(x), y, int(x + advance), y + 24, lit), 15) << std::hex << c;
            }
            x += advance;
        }
    }
}

// ---- the not-used check ------------------------------------------------------------------------

TEST_F(TextTest, LabelsNotDrawnInACheckFrameGiveTheirEngineLabelsBack)
{
    UI* shown = element(root, "Shown", 0, 0, 100, 30);
    UI* hidden = element(root, "Hidden", 0, 50, 100, 30);
    shown->setText("<C=255,0,0>ab</C>cd");
    hidden->setText("<C=255,0,0>ab</C>cd");
    hidden->setVisible(false);
    UIText* kept = shown->getLabel();
    UIText* released = hidden->getLabel();
    ASSERT_EQ(2u, engineLabels(released).size());
    // Taken as a copy because the lines change when the engine labels go. Only the texts,
    // positions and sizes in it are used later; its label pointers belong to the objects that are
    // given back.
    const std::vector<TextLine> before = released->getTextLines();

    // Any 301 frames hold exactly one check frame.
    for (int i = 0; i < 301; ++i)
        frame();
    EXPECT_EQ(2u, engineLabels(kept).size()) << "drawn every frame: kept";
    EXPECT_TRUE(engineLabels(released).empty());
    for (const TextLine& line : released->getTextLines())
        for (const TextLine::TextNode& node : line.nodes)
            EXPECT_EQ(nullptr, node.label);
    EXPECT_EQ(before.size(), released->getTextLines().size()) << "lines and runs stay";

    // Showing the element is all the caller does. The next draw rebuilds the engine labels from
    // the kept runs, so text, position and colour must match those before the release without a
    // new parse.
    hidden->setVisible(true);
    const std::vector<uint8_t> px = drawFrame();
    ASSERT_EQ(2u, engineLabels(released).size()) << "drawing makes them again";
    const std::vector<TextLine>& after = released->getTextLines();
    for (size_t i = 0; i < after[0].nodes.size(); ++i) {
        EXPECT_EQ(before[0].nodes[i].position, after[0].nodes[i].label->getPosition());
        EXPECT_EQ(before[0].nodes[i].text, after[0].nodes[i].label->getString());
    }
    EXPECT_EQ((eng::Color3B{255, 0, 0}), after[0].nodes[0].label->getColor());
    EXPECT_GT(count(px, 0, 50, 100, 80, [](const Pixel& p) { return p.r > 150 && p.g < 60; }), 20);
}

TEST_F(TextTest, ItsOwnTextDropsTheCaptionOfTheElementsOtherTextForm)
{
    // A quest shortcut's label takes a caption through the element's sized text, then is
    // cleared through its own: the caption went with its children and is not held on to.
    UIText* l = label("", 200.f, 30.f, 17);
    l->UI::setText("Slimes in the field", 18, 17);
    ASSERT_NE(nullptr, l->getLabel());
    l->setText("");
    EXPECT_EQ(nullptr, l->getLabel());
    // Both getters have to be empty after the clearing, since a pointer left in either would lead
    // to a child that has been removed.
    EXPECT_EQ(nullptr, l->getDownLabel());
    l->UI::setText("Moonherbs", 18, 17);  // a new caption over the cleared one
    ASSERT_NE(nullptr, l->getLabel());
    // The parent shows that the second caption is really attached to the label, not just stored in
    // it.
    EXPECT_EQ(l, l->getLabel()->getParent());
}
