// The asset tools of the UI: the layout compiler with its dump, the atlas
// packer and the bitmap fonts they made for the fixtures.
#include <gtest/gtest.h>

#include <filesystem>

#include "UI/UIData.h"
#include "common/TableTestUtil.h"
#include "support/TestFiles.h"

using tabletest::Quoted;
using tabletest::RunCommand;
using testsupport::freshDir;

namespace {

// Runs the asset tools as separate commands and judges them by exit code, printed messages and the
// files they leave. Good input is checked by a round trip or by parsing the output with the
// client's own readers, bad input by exit code 1 and a telling message. Sources are written into a
// fresh directory for the test, while the fixture files are only read.
const auto ReadFile = testsupport::readFile;
const auto WriteFile = testsupport::writeFile;

// Returns the compiler's exit code and puts its output in log. Standard error is merged in,
// because the tests search the log for error messages. The paths are quoted, but flags goes in as
// it is, so it may hold several options or none.
int uic(const std::string& out, const std::vector<std::string>& sources, const std::string& flags, std::string* log)
{
    std::string cmd = std::string(QV_PYTHON) + " " + QV_UIC + " -o " + Quoted(out) + " " + flags;
    for (const std::string& s : sources)
        cmd += " " + Quoted(s);
    return RunCommand(cmd + " 2>&1", log);
}

const std::string kFixtures = QV_FIXTURE_DIR;

}  // namespace

TEST(LayoutTools, DumpCompiledAgainGivesTheSameFile)
{
    const std::string dir = freshDir("again");
    for (const char* name : {"Panel.ui", "Icons.ui", "MessageBoxUI.ui", "Empty.ui"}) {
        const std::string plain = kFixtures + "/ui_plain/UI/" + name;
        std::string dump;
        // The dump is used as compiler source next, so unlike in uic() standard error is not
        // merged into the captured text.
        ASSERT_EQ(0, RunCommand(std::string(QV_UIDUMP) + " " + Quoted(plain), &dump)) << name;
        WriteFile(dir + "/dump.uis", dump);
        std::string log;
        // Pooling is turned off because the plain fixtures hold their texts themselves; with a
        // pool the layout would hold indices and the bytes would differ. The compiler writes to
        // UI/ under the output directory, using the layout name carried by the dump.
        ASSERT_EQ(0, uic(dir, {dir + "/dump.uis"}, "--no-pool", &log)) << name << ": " << log;
        EXPECT_EQ(ReadFile(plain), ReadFile(dir + "/UI/" + name)) << name;

        // The pooled layout with its pool gives the texts back.
        std::string pooled;
        ASSERT_EQ(0,
                  RunCommand(std::string(QV_UIDUMP) + " --pool " + Quoted(kFixtures + "/ui_assets/UI/UI_utf8str.bin") +
                                 " " + Quoted(kFixtures + "/ui_assets/UI/" + name),
                             &pooled));
        EXPECT_EQ(dump, pooled) << name;
    }
}

TEST(LayoutTools, TheCompilerRefusesWhatTheClientCannotRead)
{
    const std::string dir = freshDir("bad");
    // Each source breaks one rule and is paired with a piece of the message it must cause, so a
    // refusal for some other reason does not pass. For example, radio=70000 is over the 65535 that
    // 16 bits can hold.
    const struct {
        const char* source;
        const char* message;
    } cases[] = {
        {"element A x=1\n", "element before any layout line"},
        {"layout A.ui\nelement B colour=3\n", "unknown key 'colour'"},
        {"layout A.ui\nelement B type=window\n", "unknown element type 'window'"},
        {"layout A.ui\nelement B align=16x\n", "unknown alignment"},
        {"layout A.ui\nelement B radio=70000\n", "does not fit in 16 bits"},
        {"layout A.ui root=diagonal\n", "is not a number"},
        {"nineslice a.png 1,2,3\n", "four numbers"},
        {"nineslice a.png 5,5,1,1\n", "ends before it starts"},
        {"languages -\ntranslate en\n\"a\" \"b\"\n", "not in the languages line"},
        {"layout A.ui\nelement B gbk=\"☃\"\n", "is not GB2312"},
        {"layout A.ui\nelement B\nlayout A.ui\nelement C\n", "layout A.ui is defined already at"},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Each case gets its own file name, so the check for the name followed by a colon proves
        // that the message points at this source.
        const std::string src = dir + "/s" + std::to_string(n++) + ".uis";
        WriteFile(src, c.source);
        std::string log;
        EXPECT_EQ(1, uic(dir, {src}, "", &log)) << c.source;
        EXPECT_NE(std::string::npos, log.find(c.message)) << c.source << log;
        EXPECT_NE(std::string::npos, log.find(src + ":")) << "names the file and line: " << log;
    }
    const std::string longText = dir + "/long.uis";
    // One byte over the limit: 1024 where 1023 is the most allowed. The layout name further down
    // does the same with 253 characters against 252.
    WriteFile(longText, "layout A.ui\nelement B text=\"" + std::string(1024, 'x') + "\"\n");
    std::string log;
    EXPECT_EQ(1, uic(dir, {longText}, "", &log));
    EXPECT_NE(std::string::npos, log.find("text of 1024 bytes (at most 1023)")) << log;
    const std::string longName = dir + "/name.uis";
    WriteFile(longName, "layout " + std::string(253, 'a') + "\n");
    EXPECT_EQ(1, uic(dir, {longName}, "", &log));
    EXPECT_NE(std::string::npos, log.find("longer than 252")) << log;
}

TEST(LayoutTools, TranslationsAndStoredGB2312Texts)
{
    const std::string dir = freshDir("langs");
    // The dash on the languages line stands for the untranslated texts, which go to
    // UI_utf8str.bin; "en" gets a pool of its own with the suffix _en. Element G has a gbk text
    // and no translation.
    WriteFile(dir + "/t.uis", "languages - en\n"
                              "layout T.ui root=left+top\n"
                              "element A text=\"提示\"\n"
                              "element G gbk=\"确定\"\n"
                              "translate en\n"
                              "\"提示\" \"Hint\"\n");
    std::string log;
    ASSERT_EQ(0, uic(dir, {dir + "/t.uis"}, "", &log)) << log;
    std::vector<std::string> chs, en;
    const std::string chsBytes = ReadFile(dir + "/UI/UI_utf8str.bin");
    const std::string enBytes = ReadFile(dir + "/UI/UI_utf8str_en.bin");
    ASSERT_TRUE(ParseUIStringPool(reinterpret_cast<const uint8_t*>(chsBytes.data()), chsBytes.size(), chs));
    ASSERT_TRUE(ParseUIStringPool(reinterpret_cast<const uint8_t*>(enBytes.data()), enBytes.size(), en));
    // The gbk text is kept as its four GB2312 bytes and not turned into UTF-8, so a reader must
    // know which encoding an entry has.
    EXPECT_EQ((std::vector<std::string>{"", "提示", "\xc8\xb7\xb6\xa8"}), chs) << "entry 0 is the empty text";
    // Both pools keep the same order, so one index works for each language: entry 1 is the Chinese
    // text in one and "Hint" in the other. The text without a translation is carried over
    // unchanged.
    EXPECT_EQ((std::vector<std::string>{"", "Hint", "\xc8\xb7\xb6\xa8"}), en);
    const std::string layoutBytes = ReadFile(dir + "/UI/T.ui");
    int32_t flags = 0;
    std::vector<UIData> records;
    std::string error;
    ASSERT_TRUE(
        ParseUILayout(reinterpret_cast<const uint8_t*>(layoutBytes.data()), layoutBytes.size(), flags, records, error));
    // A pooled layout stores the pool index as decimal text in place of the text itself, so "1"
    // leads to the first real entry after the empty one.
    EXPECT_EQ("1", records[0].m_strText);
    EXPECT_EQ("2", records[1].m_strText);
}

TEST(AtlasTools, TheDumpListsTheFramesOfTheFixtureAtlas)
{
    std::string dump;
    ASSERT_EQ(
        0, RunCommand(std::string(QV_ATLASPACK) + " --dump " + Quoted(kFixtures + "/ui_assets/UI/Res/test_paged.bui"),
                      &dump));
    EXPECT_NE(std::string::npos, dump.find("square 32, 4 frames")) << dump;
    // The 16x16 picture was cut to its 8x10 content starting at 4,2. The offset and the untrimmed
    // size are kept so that the frame can be placed as if it still had its empty border.
    EXPECT_NE(std::string::npos, dump.find("frame \"p_trim.png\" source=0,40 size=8x10 trim=4,2 untrimmed=16x16"))
        << dump;
    // A paged atlas has a number in each texture name. The checks fix where the numbering ends and
    // that no texture without a number is written beside them.
    EXPECT_TRUE(std::filesystem::exists(kFixtures + "/ui_assets/UI/Res/test_paged_1.wen"));
    EXPECT_FALSE(std::filesystem::exists(kFixtures + "/ui_assets/UI/Res/test_paged_2.wen"));
    EXPECT_FALSE(std::filesystem::exists(kFixtures + "/ui_assets/UI/Res/test_paged.wen"));
}

TEST(AtlasTools, ThePackerRefusesBadSources)
{
    const std::string dir = freshDir("bad");
    // The cases go from missing lines to sizes that cannot fit. In the last one the width of 8
    // also limits the page height, so a picture 9 high is refused although its width of 4 fits.
    const struct {
        const char* source;
        const char* message;
    } cases[] = {
        {"picture a.png size=4x4\n", "no atlas line"},
        {"atlas X\n", "no pictures"},
        {"atlas X\npicture a.png size=4x4 glow=#ffffff\n", "unknown painting 'glow'"},
        {"atlas X\nwidth 8\npicture a.png size=16x4\n", "wider than the atlas"},
        {"atlas X\npicture a.png fill=#ff0000\n", "before painting"},
        {"atlas X\npicture a.png size=4x4 fill=red\n", "is not #rrggbb"},
        {"atlas X\nwidth 8\npages\npicture a.png size=4x9\n", "taller than a page"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string src = dir + "/s" + std::to_string(n++) + ".atlas";
        WriteFile(src, c.source);
        std::string log;
        // The exit code must be exactly 1, so a packer that cannot be started or dies in another
        // way does not count as a refusal.
        EXPECT_EQ(1, RunCommand(std::string(QV_ATLASPACK) + " -o " + Quoted(dir) + " " + Quoted(src) + " 2>&1", &log))
            << c.source;
        EXPECT_NE(std::string::npos, log.find(c.message)) << c.source << log;
    }
}

TEST(FontTools, TheFixtureFontsCoverTheSampleTexts)
{
    const std::string fnt = ReadFile(kFixtures + "/ui_assets/Font/ms_font.fnt");
    EXPECT_NE(std::string::npos, fnt.find("info face=\"wqy-microhei\" size=24")) << fnt.substr(0, 200);
    EXPECT_NE(std::string::npos, fnt.find("page id=0 file=\"ms_font_0.png\""));
    // The file lists codes in decimal, so 0x63D0 is searched as 25552. The blank after the number
    // keeps a longer id from matching: without it, 65 for 'A' would also be found in 650.
    for (uint32_t code : {0x63D0u /* 提 */, 0x786Eu /* 确 */, 0x6E38u /* 游 */, uint32_t('A'), uint32_t(' ')})
        EXPECT_NE(std::string::npos, fnt.find("char id=" + std::to_string(code) + " ")) << code;
    // 9731 is U+2603, the character UITextTest.cpp measures to see a missing glyph replaced by
    // '?'. Adding it to the font samples would break that test too.
    EXPECT_EQ(std::string::npos, fnt.find("char id=9731 ")) << "characters no sample uses are left out";
    EXPECT_TRUE(std::filesystem::exists(kFixtures + "/ui_assets/Font/ms_font_0.png"));
    // For these fonts only the presence of the description file is checked, not which characters
    // it holds.
    for (const char* other : {"button_font", "title_font", "propetry_font"})
        EXPECT_TRUE(std::filesystem::exists(kFixtures + "/ui_assets/Font/" + std::string(other) + ".fnt")) << other;
}
