/*
 * Checks free helper functions for text, names, checksums and logging, together with the scissor
 * switches, which need a real GL context. Many tests run a table of inputs and expected results
 * through one call. Some helpers depend on state shared by the whole process: the current language
 * steers the name checks, the console has one sink, and the scissor switches remember their own
 * setting. Tests that change such state put it back to a neutral value before they end.
 */
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <string>
#include <vector>

#include "common/tables/base.h"
#include "common/util/Utf8Cut.h"
#include "engine/Console.h"
#include "engine/EGLOffscreenContext.h"

namespace {
// Sets the language for one scope. The destructor sets -1 and does not restore the previous value,
// so scopes must follow one another: an inner one would leave its outer scope without a language.
struct LanguageScope {
    explicit LanguageScope(Language l) { _SetCurrentLanguage(l); }
    ~LanguageScope() { _SetCurrentLanguage(static_cast<Language>(-1)); }
};
}  // namespace

TEST(TextConversion, GB2312ToUTF8WithIconv)
{
    std::string s = "\xC4\xE3\xBA\xC3 abc";  // "你好 abc" in GB2312
    // The conversion works in place: it returns 0 and replaces the string, or returns -1.
    EXPECT_EQ(GBKToUTF8(s), 0);
    EXPECT_EQ(s, "你好 abc");
    std::string ascii = "plain";
    EXPECT_EQ(GBKToUTF8(ascii), 0);
    EXPECT_EQ(ascii, "plain");
    std::string empty;
    EXPECT_EQ(GBKToUTF8(empty), 0);
    EXPECT_EQ(empty, "");
    // The first input is a lead byte with no second byte, the second a pair that is not valid. The
    // loop variable is a copy because the call needs a string it may change.
    for (std::string bad : {std::string("\xC4"), std::string("ok\xFF\xFF")}) {
        std::string before = bad;
        EXPECT_EQ(GBKToUTF8(bad), -1);
        EXPECT_EQ(bad, before);  // unchanged on failure
    }
}

TEST(TextConversion, IsTextUTF8)
{
    struct Case {
        std::string bytes;
        bool utf8;
    };
    // True means that a multi-byte sequence was found and all was well formed. Plain ASCII and
    // empty input therefore give false, just as broken input does.
    for (const Case& c : std::vector<Case>{{"abc", false},
                                           {"\xC3\xA9", true},
                                           {"\xC3", false},
                                           {"\x80", false},
                                           {"a\xE4\xBD\xA0", true},
                                           {"\xE4\xBD", false},
                                           {"\xE4\x41\xA0", false},
                                           {"\xF8\x80\x80\x80\x80", true},  // long forms are accepted
                                           {"\xFC\x80\x80\x80\x80\x80", true},
                                           {"\xC0\x80", true},
                                           {"", false}}) {
        EXPECT_EQ(_isTextUTF8(c.bytes.data(), static_cast<unsigned>(c.bytes.size())), c.utf8) << c.bytes;
    }
}

TEST(TextConversion, CRC32Step)
{
    const char* s = "123456789";
    // The function does neither the initial nor the final inversion of CRC-32, so the caller
    // passes all ones and inverts the result. The mask drops the upper half where unsigned long
    // has 64 bits. 0xCBF43926 is the well-known check value for "123456789".
    EXPECT_EQ(~MakeCRC32(s, 9, 0xFFFFFFFFul) & 0xFFFFFFFFul, 0xCBF43926ul);
    // Two steps make one.
    unsigned long part = MakeCRC32(s, 4, 0xFFFFFFFFul);
    EXPECT_EQ(MakeCRC32(s + 4, 5, part), MakeCRC32(s, 9, 0xFFFFFFFFul));
    EXPECT_EQ(MakeCRC32(s, 0, 1234), 1234ul);
}

TEST(NameChecks, LengthAndCharacters)
{
    LanguageScope scope(LT_CHS);
    struct Case {
        const char* name;
        int result;
    };
    // The results are 1 for accepted, -1 too long, -2 too short and -3 for a forbidden character.
    // Under LT_CHS 4 to 14 bytes are accepted. "ab." is too short as well but gives -3, so the
    // character check wins over the length.
    for (Case c :
         std::vector<Case>{{"abc", -2},   {"abcd", 1},    {"abcdefghijklmn", 1}, {"abcdefghijklmno", -1}, {"ab.cd", -3},
                           {"ab cd", -3}, {"", -2},       {"a\tbcd", -3},        {"abcd\n", -3},          {"ab%cd", -3},
                           {"ab?cd", -3}, {"a\\bcd", -3}, {"a/bcd", -3},         {"a#bcd", -3},           {"a$bcd", -3},
                           {"a^bcd", -3}, {"a<bcd", -3},  {"a>bcd", -3},         {"a&bcd", -3},           {"a*bcd", -3},
                           {"a(bcd", -3}, {"a)bcd", -3},  {"a!bcd", -3},         {"a~bcd", -3},           {"a;bcd", -3},
                           {"a:bcd", -3}, {"a\"bcd", -3}, {"a'bcd", -3},         {"a,bcd", -3},           {"ab-_cd", 1},
                           {"ab.", -3}}) {
        EXPECT_EQ(CheckName(c.name), c.result) << c.name;
    }
    EXPECT_EQ(CheckName(nullptr), -2);
}

TEST(NameChecks, LanguageRules)
{
    // The same name tests how length is measured: LT_VN and LT_KOR refuse it as too long, while
    // LT_PEXA accepts it and finds three characters, 9 bytes, too short. So LT_PEXA counts
    // characters.
    const std::string five = "你好世界人";  // five characters, 15 bytes
    {
        LanguageScope scope(LT_VN);
        EXPECT_EQ(CheckName("ab cd"), 1);
        EXPECT_EQ(CheckName("ab.cd"), -3);
        EXPECT_EQ(CheckName(five.c_str()), -1);
    }
    {
        LanguageScope scope(LT_PEXA);
        EXPECT_EQ(CheckName(five.c_str()), 1);
        EXPECT_EQ(CheckName("你好世"), -2);
        EXPECT_EQ(CheckName("ab cd"), -3);
    }
    LanguageScope scope(LT_KOR);
    EXPECT_EQ(CheckName(five.c_str()), -1);
}

TEST(NameChecks, NeedChangeName)
{
    struct Case {
        const char* name;
        bool need;
    };
    // Only what follows the last underscore decides: it must be a number, so "a_x_2" matches and
    // "a_2_x" does not. A trailing blank is tolerated, an empty tail is not.
    for (Case c : std::vector<Case>{{"hero_12", true},
                                    {"hero_", false},
                                    {"hero_12a", false},
                                    {"hero", false},
                                    {"a_1_2", true},
                                    {"a_x_2", true},
                                    {"a_2_x", false},
                                    {"_1", true},
                                    {"a_1 ", true},
                                    {"a_\xE4", false}}) {
        EXPECT_EQ(isNeedChangeName(c.name), c.need) << c.name;
    }
}

TEST(SplitString, PiecesBetweenSeparators)
{
    struct Case {
        std::string text, sep;
        std::vector<std::string> pieces;
    };
    for (const Case& c : std::vector<Case>{{"a,,b,", ",", {"a", "b"}},
                                           {",,a", ",", {"a"}},
                                           {"", ",", {}},
                                           {",,,", ",", {}},
                                           {"a::b:c", "::", {"a", "b:c"}},
                                           {":a::b", "::", {"a", "b"}},  // each separator byte skipped at start
                                           {"abc", ",", {"abc"}}}) {
        // The output starts with an element to show that pieces are appended and the vector is not
        // cleared. Empty pieces are dropped, so "a,,b," adds only "a" and "b".
        std::vector<std::string> out = {"kept"};
        EXPECT_EQ(splitString(c.text, out, c.sep), 0);
        std::vector<std::string> want = {"kept"};
        want.insert(want.end(), c.pieces.begin(), c.pieces.end());
        EXPECT_EQ(out, want) << c.text;
    }
}

// The scissor switches against a real GL ES 2 context (the engine's
// off-screen one, whose display stays open for the process).
class ScissorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!context.create(4, 4))
            GTEST_SKIP() << "no EGL";
    }
    void TearDown() override
    {
        // Runs before the context goes, since switching the scissor test off may call GL.
        // GoogleTest also calls TearDown after a skip in SetUp; the switch is then already off and
        // GL is left alone.
        myGLDisableScissorTest();
        context.destroy();
    }
    eng::EGLOffscreenContext context;
};

TEST_F(ScissorTest, SwitchesGLOnlyOnAChange)
{
    ASSERT_FALSE(myIsScissorTestEnabled());
    // Disabling before any enable leaves GL untouched.
    glEnable(GL_SCISSOR_TEST);
    // GL was switched on directly, past the helper. That it stays on proves that the helper
    // follows its own record and does not ask GL.
    myGLDisableScissorTest();
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    glDisable(GL_SCISSOR_TEST);

    myGLEnableScissorTest();
    EXPECT_TRUE(myIsScissorTestEnabled());
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    // A nested enable does not switch GL again.
    glDisable(GL_SCISSOR_TEST);
    myGLEnableScissorTest();
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    glEnable(GL_SCISSOR_TEST);
    // One disable ends two enables, so nested calls are not counted.
    myGLDisableScissorTest();
    EXPECT_FALSE(myIsScissorTestEnabled());
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

TEST(TextHelpers, LogStubs)
{
    std::vector<std::string> lines;
    eng::Console::setSink(
        [&](eng::Console::Channel, const std::string&, const std::string& text) { lines.push_back(text); });
    DebugLog("%s %d", "x", 1);
    WarningLog("%s", "y");
    ErrorLog("%s %n", "ignored");  // the arguments are never read
    // The sink holds a reference to `lines`, so it is removed before the vector goes out of scope,
    // and before the ASSERT, which could leave the test early.
    eng::Console::setSink({});
    // Three calls leave just one line, and the text passed as an argument does not appear in it.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("format"), std::string::npos);
    EXPECT_EQ(lines[0].find("ignored"), std::string::npos);
}

TEST(Utf8Cut, CutsBeforeAPartialLastCharacter)
{
    struct Case {
        const char* what;
        std::string text;
        size_t max, cut, complete;
    };
    // "cut": utf8CutLength of the whole text to max bytes; "complete":
    // utf8CompleteLength of the text's first max bytes.
    const Case cases[] = {
        {"fits", "abc", 5, 3, 5},
        {"ascii", "abcdef", 4, 4, 4},
        {"two-byte split", "a\xC3\xA9z", 2, 1, 1},
        {"two-byte whole", "a\xC3\xA9z", 3, 3, 3},
        {"three-byte after one", "\xE4\xB8\xAD\xE4\xB8\xAD", 4, 3, 3},
        {"three-byte after two", "\xE4\xB8\xAD\xE4\xB8\xAD", 5, 3, 3},
        {"four-byte after three", "x\xF0\x9F\x98\x80", 4, 1, 1},
        {"four-byte whole", "x\xF0\x9F\x98\x80y", 5, 5, 5},
        {"stray continuation bytes", "a\x80\x80\x80\x80\x80", 5, 5, 5},
    };
    // "a\xC3\xA9z" cut to 2 bytes would split the second character, so the result is 1.
    // Continuation bytes without a lead byte belong to no character, and the cut stays at 5.
    for (const Case& c : cases) {
        EXPECT_EQ(c.cut, Misc::utf8CutLength(c.text.data(), c.text.size(), c.max)) << c.what;
        // utf8CompleteLength is told only the length to look at, so a maximum beyond the text
        // would make it read past the end. The "fits" case is left out for that reason.
        if (c.max <= c.text.size()) {
            EXPECT_EQ(c.complete, Misc::utf8CompleteLength(c.text.data(), c.max)) << c.what;
        }
    }
}
