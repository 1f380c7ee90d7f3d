/*
 * Pins down a printf-like formatter that checks its arguments against the conversions in the text.
 * Matching calls are filled in; a mismatch gives the text back as it stands and adds one log line.
 * The two table tests format their rows while the array is being built and compare them
 * afterwards, so a failure names its row. The mismatch test runs on the log fixture because it
 * also counts lines, and the last test covers the variant that writes into a fixed buffer.
 */
#include <cstdint>

#include "LogTestSupport.h"
#include "common/util/CheckedFormat.h"

using testsupport::LogFixture;

namespace {
struct Case {
    const char* name;
    std::string result;
    const char* expected;
};
}  // namespace

TEST(CheckedFormat, MatchingConversionsAreFilled)
{
    std::string who = "Ann";
    const char* nothing = nullptr;
    // 2 to the power 40 is 1099511627776, which does not fit in 32 bits, so the "64-bit" row fails
    // if the value is narrowed on the way.
    long long big = 1LL << 40;
    const Case cases[] = {
        {"int", checkedFormat("Level %d reached", 5), "Level 5 reached"},
        {"text and int", checkedFormat("%s has %d gold", who, 10), "Ann has 10 gold"},
        {"literal text", checkedFormat("[%s]", "x"), "[x]"},
        {"null text prints empty", checkedFormat("[%s]", nothing), "[]"},
        {"flags width precision", checkedFormat("%-4d|%05.2f|%+d", 7, 3.14159, 3), "7   |03.14|+3"},
        {"short and char", checkedFormat("%hd %c %u %x", static_cast<short>(-2), 'q', 5u, 255), "-2 q 5 ff"},
        {"64-bit", checkedFormat("%lld %ld %zu", big, 5L, size_t{9}), "1099511627776 5 9"},
        {"star width", checkedFormat("%*d|%.*s", 5, 42, 2, "abcdef"), "   42|ab"},
        {"percent literal", checkedFormat("100%% of %d", 3), "100% of 3"},
        {"no conversions", checkedFormat("plain"), "plain"},
        {"float as double", checkedFormat("%.1f", 2.5f), "2.5"},
        {"bool as int", checkedFormat("%d", true), "1"},
        {"utf-8 around", checkedFormat("\xE4\xB8\xAD%d\xE6\x96\x87", 1),
         "\xE4\xB8\xAD"
         "1"
         "\xE6\x96\x87"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, c.result) << c.name;
    EXPECT_EQ("", checkedFormat(nullptr));
}

TEST_F(LogFixture, MismatchedTextIsShownAsItStandsWithALogLine)
{
    // The log has to be open before the table is built, since the rows write their lines during
    // its initialisation.
    ASSERT_TRUE(open());
    int n = 1;
    long long wide = 1;
    const Case cases[] = {
        {"text for int", checkedFormat("%s!", n), "%s!"},
        {"too few", checkedFormat("%d and %d", n), "%d and %d"},
        {"too many", checkedFormat("%d", n, n), "%d"},
        {"none given", checkedFormat("got %s"), "got %s"},
        {"write-back refused", checkedFormat("x%n", n), "x%n"},
        {"positional refused", checkedFormat("%1$d", n), "%1$d"},
        {"wide for int", checkedFormat("%d", wide), "%d"},
        {"int for wide", checkedFormat("%lld", n), "%lld"},
        {"double for int", checkedFormat("%d", 1.5), "%d"},
        {"int for double", checkedFormat("%f", n), "%f"},
        {"long double", checkedFormat("%Lf", 1.0), "%Lf"},
        {"trailing percent", checkedFormat("50%", n), "50%"},
        {"huge width", checkedFormat("%99999d", n), "%99999d"},
        {"width of 20 digits", checkedFormat("%99999999999999999999d", n), "%99999999999999999999d"},
        {"precision of 40 digits", checkedFormat("%.9999999999999999999999999999999999999999f", 1.0),
         "%.9999999999999999999999999999999999999999f"},
        {"huge star width", checkedFormat("%*d", 100000, n), "%*d"},
        {"star needs int", checkedFormat("%*d", "5", n), "%*d"},
        {"unknown conversion", checkedFormat("%k", n), "%k"},
        {"pointer for text", checkedFormat("%s", static_cast<const void*>(&n)), "%s"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, c.result) << c.name;

    std::vector<std::string> lines = this->lines();
    // One line stands in the log before the first mismatch, so the 19 rows make 20 lines and
    // lines[1] belongs to "text for int".
    ASSERT_EQ(1 + std::size(cases), lines.size()) << contents();
    EXPECT_EQ(0u, lines[1].rfind("[E]\t", 0));
    EXPECT_THAT(lines[1], testing::EndsWith("%s!"));
}

TEST(CheckedFormat, FixedBufferIsCutWithoutSplittingACharacter)
{
    // Eight bytes hold seven of text and the closing zero; the returned count leaves the zero out.
    char buf[8];
    EXPECT_EQ(5u, checkedFormatTo(buf, sizeof buf, "%s-%d", "ab", 12));
    EXPECT_STREQ("ab-12", buf);

    // "中中中" is 9 bytes: only two characters fit in 7.
    EXPECT_EQ(6u, checkedFormatTo(buf, sizeof buf, "%s", "\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD"));
    // The seventh byte would be the first of a three-byte character, so it is dropped and the
    // count is 6.
    EXPECT_STREQ("\xE4\xB8\xAD\xE4\xB8\xAD", buf);

    // Nine digits of one byte each have no such boundary, so all seven places are used.
    EXPECT_EQ(7u, checkedFormatTo(buf, sizeof buf, "%d", 123456789));
    EXPECT_STREQ("1234567", buf);

    // A mismatched text is cut the same way.
    EXPECT_EQ(7u, checkedFormatTo(buf, sizeof buf, "%s and more", 1));
    EXPECT_STREQ("%s and ", buf);
}
