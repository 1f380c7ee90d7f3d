// Text conversion between native UTF-8 and JNI's modified UTF-8.

#include "platform/bridge/ModifiedUtf8.h"

#include <gtest/gtest.h>

using bridge::detail::fromModifiedUtf8;
using bridge::detail::toModifiedUtf8;

namespace {

struct Case {
    const char* name;
    std::string utf8;
    std::string modified;
};

const Case kRoundTrips[] = {
    {"empty", "", ""},
    {"ascii", "getMacAddress 02:00", "getMacAddress 02:00"},
    {"chinese", "\xE4\xBD\xA0\xE5\xA5\xBD", "\xE4\xBD\xA0\xE5\xA5\xBD"},
    {"cyrillic", "\xD0\x9C\xD0\xB8\xD1\x80", "\xD0\x9C\xD0\xB8\xD1\x80"},
    {"nul", std::string("a\0b", 3),
     "a\xC0\x80"
     "b"},
    {"emoji_as_surrogate_pair", "\xF0\x9F\x98\x80", "\xED\xA0\xBD\xED\xB8\x80"},
    {"last_code_point", "\xF4\x8F\xBF\xBF", "\xED\xAF\xBF\xED\xBF\xBF"},
};

TEST(ModifiedUtf8, ConvertsBothWays)
{
    for (const Case& c : kRoundTrips) {
        EXPECT_EQ(toModifiedUtf8(c.utf8), c.modified) << c.name;
        EXPECT_EQ(fromModifiedUtf8(c.modified), c.utf8) << c.name;
    }
}

TEST(ModifiedUtf8, MalformedInputBecomesReplacementCharacter)
{
    const std::string fffd = "\xEF\xBF\xBD";
    struct Bad {
        const char* name;
        std::string in;
        std::string out;
    };
    const Bad cases[] = {
        {"stray_continuation",
         "a\x80"
         "b",
         "a" + fffd + "b"},
        {"truncated_sequence", "\xE4\xBD", fffd + fffd},
        {"overlong_two_byte", "\xC1\x81", fffd + fffd},
        {"overlong_three_byte", "\xE0\x80\x80", fffd + fffd + fffd},
        {"beyond_unicode", "\xF5\x80\x80\x80", fffd + fffd + fffd + fffd},
        {"gb2312_bytes", "\xC4\xE3", fffd + fffd},
        {"lone_high_surrogate",
         "\xED\xA0\xBD"
         "x",
         fffd + "x"},
        {"lone_low_surrogate", "\xED\xB8\x80", fffd},
    };
    for (const Bad& c : cases) {
        EXPECT_EQ(toModifiedUtf8(c.in), c.out) << c.name;
        EXPECT_EQ(fromModifiedUtf8(c.in), c.out) << c.name;
    }
}

TEST(ModifiedUtf8, AlreadyModifiedSurrogatePairsPassThrough)
{
    // Text that came from Java without conversion keeps its characters.
    EXPECT_EQ(toModifiedUtf8("\xED\xA0\xBD\xED\xB8\x80"), "\xED\xA0\xBD\xED\xB8\x80");
}

}  // namespace
