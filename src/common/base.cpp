/*
 * Keeps the process-wide current language and converts between languages and file tags. The value
 * starts at -1 and is stored unchecked, so GetCurrentLanguageTag tests the range itself and falls
 * back to the default tag, whereas GetLanguageTypeString aborts on a bad value.
 */
#include "common/base.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
Language g_currentLanguage = static_cast<Language>(-1);

// Indexed by Language value, so the order must follow the enum.
const char* const kLanguageTags[LT_MAX] = {"", "cht", "kor", "wqn", "vn", "pexa", "en"};
}  // namespace

const char* GetLanguageTypeString(Language type) {
    if (!(type >= 0 && type < LT_MAX)) {
        std::fprintf(stderr, "assertion failed: type >= 0 && type < LT_MAX (type %d)\n",
                     static_cast<int>(type));
        std::abort();
    }
    return kLanguageTags[type];
}

Language GetLanguageTypeFromString(const char* text) {
    if (!text || !*text) return LT_CHS;
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Starts at 1 because the tag at 0 is empty. "KOR" is lowered to "kor" and gives LT_KOR (2),
    // while unknown text falls through to LT_CHS.
    for (int i = 1; i < LT_MAX; ++i)
        if (lower == kLanguageTags[i]) return static_cast<Language>(i);
    return LT_CHS;
}

Language GetCurrentLanguage() { return g_currentLanguage; }

const char* GetCurrentLanguageTag() {
    if (g_currentLanguage < 0 || g_currentLanguage >= LT_MAX) return kLanguageTags[LT_CHS];
    return kLanguageTags[g_currentLanguage];
}

std::string MakeLocaledName(const char* base, const char* ext, const char* tag) {
    std::string name(base);
    if (tag && *tag) {
        name += '_';
        name += tag;
    }
    name += ext;
    return name;
}

void _SetCurrentLanguage(Language type) { g_currentLanguage = type; }
