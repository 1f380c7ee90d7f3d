#include <clocale>
#include <gtest/gtest.h>
#include <vector>

#include "common/util/StringUtil.h"

TEST(StringUtil, CompareTrimCount)
{
    const char* a = "Abc";
    EXPECT_EQ(0, StringUtil::stricmp(a, a));
    EXPECT_EQ(0, StringUtil::stricmp("HELLO", "hello"));
    EXPECT_LT(StringUtil::stricmp("abc", "abd"), 0);
    EXPECT_GT(StringUtil::stricmp("b", "A"), 0);
    EXPECT_LT(StringUtil::stricmp(nullptr, "a"), 0);

    struct Trim {
        const char* in;
        bool left, right;
        const char* out;
    };
    const Trim trims[] = {
        {" \t x y \r", true, true, "x y"}, {"  x  ", false, true, "  x"},
        {"  x  ", true, false, "x  "},     {"x\n", true, true, "x\n"},  // line feeds stay
        {" \t\r", true, true, ""},         {"", true, true, ""},
    };
    for (const Trim& t : trims) {
        std::string s = t.in;
        StringUtil::trim(s, t.left, t.right);
        EXPECT_EQ(t.out, s) << '"' << t.in << '"';
    }
    EXPECT_EQ(3, StringUtil::countOf("a/b/c/", '/'));
    EXPECT_EQ(0, StringUtil::countOf("", '/'));
}

TEST(StringUtil, CaseAndPrefixes)
{
    std::string s = "MiXed-\xC3\x84";
    StringUtil::toLowerCase(s);
    EXPECT_EQ("mixed-\xC3\x84", s) << "only ASCII letters change";
    StringUtil::toUpperCase(s);
    EXPECT_EQ("MIXED-\xC3\x84", s);

    EXPECT_TRUE(StringUtil::startsWith("HTTP://host/x", "http://", true));
    EXPECT_FALSE(StringUtil::startsWith("HTTP://host/x", "HTTP://", true)) << "the prefix is not lower-cased";
    EXPECT_TRUE(StringUtil::startsWith("HTTP://host/x", "HTTP://", false));
    EXPECT_FALSE(StringUtil::startsWith("abc", "", true));
    EXPECT_FALSE(StringUtil::startsWith("ab", "abc", false));
    EXPECT_TRUE(StringUtil::endsWith("X.PNG", ".png", true));
    EXPECT_FALSE(StringUtil::endsWith("X.PNG", ".png", false));
    EXPECT_FALSE(StringUtil::endsWith("png", ".png", true));
}

TEST(StringUtil, Paths)
{
    EXPECT_EQ("", StringUtil::standardisePath(""));
    EXPECT_EQ("a/b/c/", StringUtil::standardisePath("a\\b\\c"));
    EXPECT_EQ("a/b/", StringUtil::standardisePath("a/b/"));

    std::string name, path, base, ext;
    StringUtil::splitFilename("dir\\sub/file.tar.gz", name, path);
    EXPECT_EQ("file.tar.gz", name);
    EXPECT_EQ("dir/sub/", path);
    path = "stale";
    StringUtil::splitFilename("file", name, path);
    EXPECT_EQ("file", name);
    EXPECT_EQ("", path);

    StringUtil::splitBaseFilename("file.tar.gz", base, ext);
    EXPECT_EQ("file.tar", base);
    EXPECT_EQ("gz", ext);
    ext = "stale";
    StringUtil::splitBaseFilename("README", base, ext);
    EXPECT_EQ("README", base);
    EXPECT_EQ("", ext);

    StringUtil::splitFullFilename("a/b/pic.png", base, ext, path);
    EXPECT_EQ("pic", base);
    EXPECT_EQ("png", ext);
    EXPECT_EQ("a/b/", path);
}

TEST(StringUtil, WildcardMatch)
{
    struct Case {
        const char* s;
        const char* pattern;
        bool caseSensitive;
        bool matches;
    };
    const Case cases[] = {
        {"abbc", "a*c", true, true},
        {"abcd", "a*c", true, false},
        {"X.PNG", "*.png", false, true},
        {"X.PNG", "*.png", true, false},
        {"abc", "abc*", true, false},  // a trailing star needs a byte left
        {"abcd", "abc*", true, true},
        {"", "*", true, false},
        {"", "", true, true},
        {"a", "", true, false},
        {"abc", "abc", true, true},
        {"abc", "a?c", true, false},  // no single-character wildcard
        {"a/b/c.txt", "a/*/c.txt", true, true},
        {"aXbXc", "*X*c", true, true},
        // A star retries one byte further when what follows it fails later on.
        {"aaab", "*aab", true, true},
        {"cac", "*c", true, true},
        {"abcbd", "a*bd", true, true},
        {"abcbe", "a*bd", true, false},
        {"xaab.txt", "*ab.txt", true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.matches, StringUtil::match(c.s, c.pattern, c.caseSensitive))
            << '"' << c.s << "\" vs \"" << c.pattern << '"';
}

TEST(StringUtil, ReplaceAllSearchesAgainAndAlwaysEnds)
{
    EXPECT_EQ("b", StringUtil::replaceAll("aab", "ab", "b"));
    EXPECT_EQ("x-y-z", StringUtil::replaceAll("x/y/z", "/", "-"));
    EXPECT_EQ("same", StringUtil::replaceAll("same", "q", "r"));
    // Would never end when searched again from the start.
    EXPECT_EQ("aa-aa", StringUtil::replaceAll("a-a", "a", "aa"));
    EXPECT_EQ("abc", StringUtil::replaceAll("abc", "", "x"));
}

TEST(StringUtil, Split)
{
    struct Case {
        const char* s;
        const char* delims;
        unsigned maxSplits;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {",a,,b,", ",", 0, {"a", "b"}},
        {"", ",", 0, {""}},
        {"a,b,c", ",", 1, {"a", "b,c"}},
        {",a,b", ",", 1, {"a,b"}},  // the pass over the leading comma counts
        {"120, 34567", ", ", 0, {"120", "34567"}},
        {"one", ",", 0, {"one"}},
        {",,,", ",", 0, {}},
        {"a b\tc", " \t", 0, {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> out{"stale"};
        EXPECT_EQ(c.pieces, StringUtil::split(out, c.s, c.delims, c.maxSplits)) << '"' << c.s << '"';
    }
}

TEST(StringUtil, WideConversion)
{
    const char* old = std::setlocale(LC_CTYPE, nullptr);
    std::string saved = old ? old : "C";
    if (!std::setlocale(LC_CTYPE, "C.UTF-8"))
        GTEST_SKIP() << "no UTF-8 locale";
    std::string text = "a\xE4\xB8\xAD"
                       "b";
    std::wstring w = StringUtil::ansiToUnicode(text);
    EXPECT_EQ((std::wstring{L'a', wchar_t(0x4E2D), L'b'}), w);
    EXPECT_EQ(text, StringUtil::unicodeToAnsi(w));
    // A character that does not fit the 2-bytes-per-character room ends the text.
    EXPECT_EQ("", StringUtil::unicodeToAnsi(std::wstring{wchar_t(0x1F600)}));
    EXPECT_EQ(L"", StringUtil::ansiToUnicode(""));
    std::setlocale(LC_CTYPE, saved.c_str());
}
