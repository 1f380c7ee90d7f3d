/*
 * Exercises two text readers on in-memory input: property lists into a tree of PlistValue, and
 * bitmap font descriptions into a BMFontConfiguration. For each, one test reads a complete sample
 * and checks the values, and a table of broken samples checks that reading fails and logs a
 * telling fragment. Further cases cover excessive nesting, numbers out of range and an unclosed
 * quote.
 */
#include "RenderTestSupport.h"

#include "engine/BMFontConfiguration.h"
#include "engine/Plist.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using eng::PlistValue;

// Passes the length explicitly, so the reader does not depend on a terminating zero. The last
// argument is just a name for the input; no such file is opened here.
bool parse(const std::string& text, PlistValue& out)
{
    return eng::readPlist(reinterpret_cast<const uint8_t*>(text.data()), text.size(), out, "t.plist");
}

TEST(RenderPlist, ReadsEveryValueKind)
{
    // The data element is split over two indented lines on purpose: white space inside base64 has
    // to be skipped for the bytes to come out as "hello".
    const std::string text = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>duration</key><real>-1</real>
  <key>maxParticles</key><integer>120</integer>
  <key>name</key><string>snow</string>
  <key>numeric</key><string>2.5</string>
  <key>on</key><true/>
  <key>off</key><false/>
  <key>blob</key><data>aGVs
  bG8=</data>
  <key>list</key><array><integer>1</integer><dict><key>k</key><string>v</string></dict></array>
  <key>empty</key><string></string>
</dict>
</plist>)";
    PlistValue v;
    ASSERT_TRUE(parse(text, v));
    ASSERT_EQ(v.type(), PlistValue::Type::Dict);
    EXPECT_EQ(v.number("duration"), -1.0);
    EXPECT_EQ(v.find("maxParticles")->asInt(), 120);
    EXPECT_EQ(v.string("name"), "snow");
    // The value is stored as a string; number() converts it on request.
    EXPECT_EQ(v.number("numeric"), 2.5);
    EXPECT_TRUE(v.find("on")->asBool());
    EXPECT_FALSE(v.find("off")->asBool());
    const auto& blob = v.find("blob")->asData();
    EXPECT_EQ(std::string(blob.begin(), blob.end()), "hello");
    const PlistValue* list = v.find("list");
    ASSERT_EQ(list->array().size(), 2u);
    EXPECT_EQ(list->array()[1].string("k"), "v");
    // The fallback applies to a missing key, not to an empty value: the key exists, so "x" is not
    // used.
    EXPECT_EQ(v.string("empty", "x"), "");
    EXPECT_EQ(v.number("missing", 7.0), 7.0);
    EXPECT_EQ(v.find("missing"), nullptr);
}

TEST(RenderPlist, MalformedFilesFailWithALogLine)
{
    // Each text breaks one rule, and logPart is a fragment that ties the failure to that rule
    // rather than to some other refusal.
    const struct {
        const char* what;
        std::string text;
        const char* logPart;
    } cases[] = {
        {"not xml", "<plist><dict>", "well-formed"},
        {"no plist", "<dict></dict>", "no <plist>"},
        {"empty plist", "<plist></plist>", "empty"},
        {"value without key", "<plist><dict><string>a</string></dict></plist>", "<key>"},
        {"key without value", "<plist><dict><key>a</key></dict></plist>", "without a value"},
        {"bad integer", "<plist><integer>x</integer></plist>", "bad integer"},
        {"bad real", "<plist><real>?</real></plist>", "bad real"},
        {"bad data", "<plist><data>!!</data></plist>", "base64"},
        {"unknown", "<plist><thing/></plist>", "unknown element"},
        {"binary", "bplist00\x01\x02", "binary"},
        {"empty", "", "empty"},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps an earlier message from satisfying a later check;
        // "empty" is expected by two of them.
        rendertest::LogCapture log;
        PlistValue v;
        EXPECT_FALSE(parse(c.text, v)) << c.what;
        EXPECT_TRUE(log.contains(c.logPart)) << c.what;
        // A failed read must hand back no partly built tree, even when the fault lies deep inside
        // the text.
        EXPECT_TRUE(v.isNull()) << c.what;
    }
    // Deep nesting is refused rather than recursed into without end.
    std::string deep = "<plist>";
    // Every array is closed again, so the text is well-formed and the depth of 80 is what gets it
    // refused.
    for (int i = 0; i < 80; ++i)
        deep += "<array>";
    for (int i = 0; i < 80; ++i)
        deep += "</array>";
    deep += "</plist>";
    PlistValue v;
    EXPECT_FALSE(parse(deep, v));
}

// Packs the awkward cases into one sample: a quoted name with a space, two pages, a code point
// beyond ASCII, a negative offset, a negative advance and a kerning pair.
const char* const kFont =
    R"(info face="Test Sans" size=24 bold=0 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=1,1
common lineHeight=26 base=20 scaleW=128 scaleH=64 pages=2 packed=0
page id=0 file="test_0.png"
page id=1 file="test_1.png"
chars count=3
char id=65   x=2   y=3   width=10  height=14  xoffset=1  yoffset=6  xadvance=12 page=0 chnl=15
char id=20013 x=20 y=0   width=22  height=22  xoffset=-1 yoffset=2  xadvance=24 page=1 chnl=15
char id=32   x=0   y=0   width=0   height=0   xoffset=0  yoffset=0  xadvance=-7 page=0 chnl=15
kernings count=1
kerning first=65 second=65 amount=-2
)";

TEST(RenderBMFont, ParsesMetricsPagesGlyphsAndKerning)
{
    eng::BMFontConfiguration f;
    // The path supplies the folder for the page names: "test_0.png" beside "Font/test.fnt" becomes
    // "Font/test_0.png".
    ASSERT_TRUE(f.parse(kFont, std::strlen(kFont), "Font/test.fnt"));
    EXPECT_EQ(f.face(), "Test Sans");
    EXPECT_EQ(f.fontSize(), 24);
    EXPECT_EQ(f.lineHeight(), 26);
    EXPECT_EQ(f.base(), 20);
    EXPECT_EQ(f.scaleW(), 128);
    ASSERT_EQ(f.pages().size(), 2u);
    EXPECT_EQ(f.pages()[0], "Font/test_0.png");
    EXPECT_EQ(f.pages()[1], "Font/test_1.png");
    const eng::BMFontGlyph* a = f.glyph('A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->x, 2);
    EXPECT_EQ(a->y, 3);
    EXPECT_EQ(a->width, 10);
    EXPECT_EQ(a->height, 14);
    EXPECT_EQ(a->xOffset, 1);
    EXPECT_EQ(a->yOffset, 6);
    EXPECT_EQ(a->xAdvance, 12);
    // 20013 is U+4E2D; glyphs are looked up by code point, not by byte.
    const eng::BMFontGlyph* zh = f.glyph(20013);
    ASSERT_NE(zh, nullptr);
    EXPECT_EQ(zh->page, 1);
    EXPECT_EQ(zh->xOffset, -1);
    EXPECT_EQ(f.glyph(' ')->xAdvance, -7);  // advances are signed
    EXPECT_EQ(f.glyph('B'), nullptr);
    EXPECT_EQ(f.kerning('A', 'A'), -2);
    // A pair without an entry gives 0, so layout code can add the result without testing for it
    // first.
    EXPECT_EQ(f.kerning('A', ' '), 0);
}

TEST(RenderBMFont, UnusableDescriptionsFailWithALogLine)
{
    // Page ids must run from 0 without gaps, glyphs must name a page that exists, and page files
    // must stay below the font's own folder. The two "leaves" cases try to get out of it by a
    // relative and by an absolute path.
    const struct {
        const char* what;
        std::string text;
        const char* logPart;
    } cases[] = {
        {"empty", "", "empty"},
        {"no common", "page id=0 file=\"a.png\"\n", "no common"},
        {"no page", "common lineHeight=10\n", "no page"},
        {"page gap", "common lineHeight=10\npage id=1 file=\"a.png\"\n", "page 0 missing"},
        {"page escapes", "common lineHeight=10\npage id=0 file=\"../../etc/a.png\"\n", "leaves"},
        {"absolute page", "common lineHeight=10\npage id=0 file=\"/etc/a.png\"\n", "leaves"},
        {"glyph page", "common lineHeight=10\npage id=0 file=\"a.png\"\nchar id=65 page=3\n", "missing page"},
        {"bad page line", "common lineHeight=10\npage id=x file=\"a.png\"\n", "bad page"},
    };
    for (const auto& c : cases) {
        rendertest::LogCapture log;
        eng::BMFontConfiguration f;
        EXPECT_FALSE(f.parse(c.text.data(), c.text.size(), "Font/f.fnt")) << c.what;
        EXPECT_TRUE(log.contains(c.logPart)) << c.what;
    }
}

TEST(RenderBMFont, OutOfRangeNumbersAreClampedAndUnterminatedQuotesTolerated)
{
    // The quote after a.png is left open and the lines end in CR LF. The value has to stop at the
    // line end, or it would swallow the glyph line that follows.
    const std::string text = "common lineHeight=999999999999 base=-5\r\npage id=0 file=\"a.png\r\n"
                             "char id=66 x=-4 width=70000 xadvance=99999\n";
    eng::BMFontConfiguration f;
    ASSERT_TRUE(f.parse(text.data(), text.size(), "f.fnt"));
    // The number does not fit in 32 bits, so it has to be limited rather than wrapped to an
    // arbitrary value.
    EXPECT_EQ(f.lineHeight(), eng::BMFontConfiguration::kMaxMetric);
    EXPECT_EQ(f.base(), -5);
    const eng::BMFontGlyph* b = f.glyph('B');
    ASSERT_NE(b, nullptr);
    // Limits depend on the field: a position in the page cannot go below 0, so -4 becomes 0, while
    // base keeps its -5. The advance stops at 32767, the largest signed 16-bit value.
    EXPECT_EQ(b->x, 0);
    EXPECT_EQ(b->width, eng::BMFontConfiguration::kMaxMetric);
    EXPECT_EQ(b->xAdvance, 32767);
}

}  // namespace
