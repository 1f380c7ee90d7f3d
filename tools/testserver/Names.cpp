/*
 * Decides whether a character name may be used, and gives the first reason against it. The name is
 * decoded as UTF-8 first, so the length limits count characters and the later byte checks see
 * well-formed text. Then come single characters, the ending and the forbidden words. Nothing is
 * stored, so checks do not affect each other.
 */
#include "Names.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// Characters that never stand in a name: they mean something in the client's rich-text
// markup, in chat links or in file paths.
const char* const kForbiddenChars = "<>&\"'\\/%,;=|";

// Number of UTF-8 characters, or -1 for a malformed sequence (overlong forms, surrogates
// and values past U+10FFFF included).
int utf8Length(const std::string& s)
{
    int count = 0;
    for (std::size_t i = 0; i < s.size(); ++count) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte tells how many bytes follow: 0xC3 shifted right by 5 is 6, so one follows.
        // A stray continuation byte gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || s.size() - i <= static_cast<std::size_t>(extra))
            return -1;
        // Keeps the lead byte's payload bits: 5, 4 or 3 of them for 1, 2 or 3 following bytes.
        unsigned value = extra == 0 ? c : c & (0x3Fu >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80)
                return -1;
            value = value << 6 | (next & 0x3Fu);
        }
        // The least value each length may carry; 0xC0 0x80 decodes to 0, below 0x80, and is
        // refused.
        static const unsigned kLeast[] = {0, 0x80, 0x800, 0x10000};
        if (value < kLeast[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return -1;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return count;
}

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool endsInUnderscoreDigits(const std::string& name)
{
    const std::size_t underscore = name.rfind('_');
    // A bare "_" at the end is allowed: "ab_" passes, "ab_7" does not.
    if (underscore == std::string::npos || underscore + 1 == name.size())
        return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(underscore) + 1, name.end(),
                       [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

NameCheck checkName(const std::string& name, const std::vector<std::string>& forbiddenWords)
{
    const int length = utf8Length(name);
    if (length < 0)
        return NameCheck::Forbidden;
    if (length < kNameMinChars)
        return NameCheck::TooShort;
    if (length > kNameMaxChars)
        return NameCheck::TooLong;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == ' ' || std::strchr(kForbiddenChars, c))
            return NameCheck::Forbidden;
    if (endsInUnderscoreDigits(name))
        return NameCheck::Forbidden;
    const std::string folded = lower(name);
    // Empty words are skipped, since find would match them in every name.
    for (const std::string& word : forbiddenWords)
        if (!word.empty() && folded.find(lower(word)) != std::string::npos)
            return NameCheck::Forbidden;
    return NameCheck::Ok;
}
