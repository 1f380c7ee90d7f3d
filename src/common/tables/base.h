// Language selection, localised paths and the text helpers shared by the
// whole client.
#pragma once

#include <string>
#include <vector>

enum Language : int {
    LT_CHS = 0,  // simplified Chinese, the default (empty file tag)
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

// Whether every localised file of the language is present: UI strings, data
// strings, text table and quest data, tested in that order.
bool IsLanguageEnable(Language type);
// Fills flags[0..6] with IsLanguageEnable of each language; returns how many
// are available.
int GetSupportedLanguages(bool* flags);

// True when the named language is available and no other one is.
bool IsCHSOnly();
bool IsCHTOnly();
bool IsKOROnly();
bool IsWQNOnly();
bool IsVNOnly();
bool IsPexaOnly();
bool IsENOnly();
// True when English and simplified Chinese are available and no other one.
bool IsENAndCHS();

// Chooses the start language once: the requested one when available, else
// the first available one. Nothing when a language is already chosen.
void SetupLanguage(Language requested);
// Switches to an available language; with `reload`, reloads the data
// strings, UI strings, texts, quests and music folder, stopping at the first
// that fails. False when the language is not available or a reload failed.
bool ChangeLanguage(Language type, bool reload);

// Sets the music folder of the current language ("Music/" [+ tag + "/"]).
bool _ReloadLoacaledMusic();
const std::string& _GetLocaledMusicFolder();
// The path unchanged unless the music folder is set and the path holds
// "Music/"; then the folder followed by the path after its first "/".
std::string getFixedMusicPath(const char* path);

// Inserts the current language's tag as a folder after the path's first
// component ("Origin/a.png" -> "Origin/cht/a.png"); unchanged for the
// default language and for a path without a folder.
std::string _fixPathByLanguage(const char* path);

// A localised set of a layer above the tables (the quests): whether a
// language ships it, and its reload. The availability test asks the
// registered sets after the UI strings, data strings and texts; the switch
// reloads them after the texts, before the music folder. The game registers
// its sets before it chooses the language (GameScene).
struct LocaledSet {
    bool (*isLanguageEnable)(Language type) = nullptr;
    bool (*reload)() = nullptr;
};
// At most kMaxLocaledSets; a set registered again is kept once.
constexpr int kMaxLocaledSets = 4;
void RegisterLocaledSet(LocaledSet set);

// ------------------------------------------------------------ text helpers

// Converts GB2312 text to UTF-8 in place; 0 on success, -1 (text unchanged)
// on failure.
int GBKToUTF8(std::string& text);
// A copy of GB2312 text converted to UTF-8; the text as it stands when it
// is empty or does not convert.
std::string ANSI2UTF8(const std::string& text);
// True when the bytes hold at least one byte >= 0x80 and every multi-byte
// sequence is complete.
bool _isTextUTF8(const char* bytes, unsigned length);
// One raw CRC-32 update (reflected 0xEDB88320), no inversion before or after.
unsigned long MakeCRC32(const void* data, unsigned long length, unsigned long crc);
// 1 valid, -1 too long, -2 too short, -3 a rejected character.
int CheckName(const char* name);
// The text of a name CheckName refuses (600 too long, 601 too short, 126 a
// rejected character); 0 for another result.
int nameRefusalText(int checkResult);
// True for names like "abc_12": an underscore that is not the last byte and
// only bytes up to '9' after the last underscore.
bool isNeedChangeName(std::string name);
// Appends the non-empty pieces between occurrences of `separator`; returns 0.
int splitString(const std::string& text, std::vector<std::string>& out, std::string separator);

// The GL scissor test, switched once however deeply clipping nests.
void myGLEnableScissorTest();
void myGLDisableScissorTest();
bool myIsScissorTestEnabled();

void DebugLog(const char* format, ...);
void WarningLog(const char* format, ...);
void ErrorLog(const char* format, ...);
