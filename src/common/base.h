// Language selection, localised paths and the text helpers shared by the
// whole client.
#pragma once

#include <string>

enum Language : int {
    LT_CHS = 0,   // simplified Chinese, the default (empty file tag)
    LT_CHT = 1,
    LT_KOR = 2,
    LT_WQN = 3,
    LT_VN = 4,
    LT_PEXA = 5,
    LT_EN = 6,
    LT_MAX = 7,
};

// File tag of a language ("" for the default). A value outside 0..6 stops
// the program.
const char* GetLanguageTypeString(Language type);
Language GetLanguageTypeFromString(const char* text);

// The current language, -1 before one was chosen.
Language GetCurrentLanguage();

// File tag of the current language; the default language's (empty) tag
// while none is chosen, so no file name is ever built from -1.
const char* GetCurrentLanguageTag();

// Builds NAME + "_" + tag + EXT, or NAME + EXT for the empty tag.
std::string MakeLocaledName(const char* base, const char* ext, const char* tag);

// Sets the current language without any check. For tests and tools that
// read a given language's files directly; the game uses SetupLanguage and
// ChangeLanguage.
void _SetCurrentLanguage(Language type);
