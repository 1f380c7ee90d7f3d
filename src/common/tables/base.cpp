/*
 * Chooses the client's language by which localised files are present, and reloads the localised
 * data when the language changes. The choice is kept in one static value, and the tag derived from
 * it goes into file names, folders and the music path. Higher layers add their own file check and
 * reload through RegisterLocaledSet, which must run before the choice for their files to count in
 * it. The text helpers below stand apart from this, except that CheckName applies different rules
 * for some languages.
 */
#include "common/tables/base.h"

#include <GLES2/gl2.h>
#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/tables/CText.h"
#include "common/tables/CodeText.h"
#include "common/tables/DataFile.h"
#include "common/tables/TTable.h"
#include "common/tables/UIStringPool.h"
#include "common/util/Log.h"
#include "common/util/StringUtil.h"
#include "engine/AudioEngine.h"
#include "engine/Console.h"
#include "engine/GLRenderer.h"
#include "engine/QuadBatch.h"

namespace {
// -1 means no language was chosen yet; SetupLanguage acts only while this value stands.
Language g_currentLanguage = static_cast<Language>(-1);

// Indexed by Language, so the order must follow the enum.
const char* const kLanguageTags[LT_MAX] = {"", "cht", "kor", "wqn", "vn", "pexa", "en"};
}  // namespace

const char* GetLanguageTypeString(Language type)
{
    // Callers that may hold -1 must test the range first, as the UI string pool does, or use
    // GetCurrentLanguageTag.
    if (!(type >= 0 && type < LT_MAX)) {
        std::fprintf(stderr, "assertion failed: type >= 0 && type < LT_MAX (type %d)\n", static_cast<int>(type));
        std::abort();
    }
    return kLanguageTags[type];
}

Language GetLanguageTypeFromString(const char* text)
{
    if (!text || !*text)
        return LT_CHS;
    // Starts at 1 because the default language has an empty tag, handled above. Text that matches
    // no tag also gives LT_CHS.
    for (int i = 1; i < LT_MAX; ++i)
        if (StringUtil::stricmp(text, kLanguageTags[i]) == 0)
            return static_cast<Language>(i);
    return LT_CHS;
}

Language GetCurrentLanguage() { return g_currentLanguage; }

const char* GetCurrentLanguageTag()
{
    if (g_currentLanguage < 0 || g_currentLanguage >= LT_MAX)
        return kLanguageTags[LT_CHS];
    return kLanguageTags[g_currentLanguage];
}

std::string MakeLocaledName(const char* base, const char* ext, const char* tag)
{
    std::string name(base);
    if (tag && *tag) {
        name += '_';
        name += tag;
    }
    name += ext;
    return name;
}

void _SetCurrentLanguage(Language type) { g_currentLanguage = type; }

// ------------------------------------------------------- language choice

namespace {
std::string g_musicFolder;

// Compares the availability of every language with the wanted set, so one extra language fails it
// just as a missing one does. With LT_CHS, LT_EN and LT_KOR available, IsENAndCHS is false.
bool onlyLanguage(const bool (&want)[LT_MAX])
{
    for (int i = 0; i < LT_MAX; ++i)
        if (IsLanguageEnable(static_cast<Language>(i)) != want[i])
            return false;
    return true;
}

bool only(Language l)
{
    bool want[LT_MAX] = {};
    want[l] = true;
    return onlyLanguage(want);
}

LocaledSet g_localedSets[kMaxLocaledSets];
int g_localedSetCount = 0;

}  // namespace

void RegisterLocaledSet(LocaledSet set)
{
    // A set counts as the same only when both functions match, so registering twice does not
    // reload it twice.
    for (int i = 0; i < g_localedSetCount; ++i)
        if (g_localedSets[i].isLanguageEnable == set.isLanguageEnable && g_localedSets[i].reload == set.reload)
            return;
    if (g_localedSetCount == kMaxLocaledSets) {
        Log::GetInstance()->error_out("RegisterLocaledSet: more than %d localised sets", kMaxLocaledSets);
        return;
    }
    g_localedSets[g_localedSetCount++] = set;
}

bool IsLanguageEnable(Language type)
{
    if (!(_IsLanguageEnable_LocaledUI(type) && _IsLanguageEnable_LocaledDataStr(type) &&
          _IsLanguageEnable_LocaledText(type)))
        return false;
    // The registered functions are called without a null test, so a set must supply both of them.
    for (int i = 0; i < g_localedSetCount; ++i)
        if (!g_localedSets[i].isLanguageEnable(type))
            return false;
    return true;
}

int GetSupportedLanguages(bool* flags)
{
    int n = 0;
    for (int i = 0; i < LT_MAX; ++i) {
        flags[i] = IsLanguageEnable(static_cast<Language>(i));
        if (flags[i])
            ++n;
    }
    return n;
}

bool IsCHSOnly() { return only(LT_CHS); }
bool IsCHTOnly() { return only(LT_CHT); }
bool IsKOROnly() { return only(LT_KOR); }
bool IsWQNOnly() { return only(LT_WQN); }
bool IsVNOnly() { return only(LT_VN); }
bool IsPexaOnly() { return only(LT_PEXA); }
bool IsENOnly() { return only(LT_EN); }

bool IsENAndCHS()
{
    bool want[LT_MAX] = {};
    want[LT_CHS] = want[LT_EN] = true;
    return onlyLanguage(want);
}

void SetupLanguage(Language requested)
{
    // A second call changes nothing; later switches go through ChangeLanguage. When no language
    // was available the value is still -1, and a later call tries again.
    if (g_currentLanguage != -1)
        return;
    if (requested != -1) {
        bool flags[LT_MAX] = {};
        int n = GetSupportedLanguages(flags);
        if (n > 0 && requested >= 0 && requested < LT_MAX && flags[requested]) {
            g_currentLanguage = requested;
            return;
        }
        Log::GetInstance()->info_out("Setup language failed! no language file found!");
    }
    // Also reached when the requested language is unavailable: the lowest enum value with all its
    // files wins, so LT_CHS comes before LT_EN.
    for (int i = 0; i < LT_MAX; ++i) {
        if (IsLanguageEnable(static_cast<Language>(i))) {
            g_currentLanguage = static_cast<Language>(i);
            Log::GetInstance()->info_out("Setup language: %s", kLanguageTags[i]);
            return;
        }
    }
    Log::GetInstance()->info_out("Setup language failed!");
}

bool ChangeLanguage(Language type, bool reload)
{
    if (type < 0 || type >= LT_MAX || !IsLanguageEnable(type))
        return false;
    // Set before the reloads, because they read the files of the current language. If one of them
    // fails, the new language stays set and the remaining reloads are skipped.
    g_currentLanguage = type;
    if (!reload)
        return true;
    if (!(_ReloadLocaledDataStr() && _ReloadLocaledUI() && _ReloadLocaledText()))
        return false;
    for (int i = 0; i < g_localedSetCount; ++i)
        if (!g_localedSets[i].reload())
            return false;
    return _ReloadLoacaledMusic();
}

bool _ReloadLoacaledMusic()
{
    const char* tag = GetCurrentLanguageTag();
    // Empty until this first runs, and until then getFixedMusicPath returns its paths unchanged.
    // SetupLanguage does not call it.
    g_musicFolder = "Music/";
    if (*tag) {
        g_musicFolder += tag;
        g_musicFolder += '/';
    }
    eng::AudioEngine::getInstance()->setMusicFolder(g_musicFolder);
    return true;
}

const std::string& _GetLocaledMusicFolder() { return g_musicFolder; }

std::string getFixedMusicPath(const char* path)
{
    if (!path)
        return std::string();
    std::string p(path);
    if (g_musicFolder.empty() || p.find("Music/") == std::string::npos)
        return p;
    // With the folder "Music/cht/", "Music/a.mp3" becomes "Music/cht/a.mp3".
    const size_t slash = p.find('/');
    return g_musicFolder + p.substr(slash + 1);
}

std::string _fixPathByLanguage(const char* path)
{
    if (!path)
        return std::string();
    std::string p(path);
    const char* tag = GetCurrentLanguageTag();
    size_t slash = p.find('/');
    if (!*tag || slash == std::string::npos)
        return p;
    return p.substr(0, slash) + "/" + tag + p.substr(slash);
}

// ----------------------------------------------------------- text helpers

int GBKToUTF8(std::string& text)
{
    // All work goes into a separate buffer and only the final swap touches the text, which is why
    // a failure leaves it unchanged.
    iconv_t cd = iconv_open("utf-8", "gb2312");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return -1;
    // Four output bytes per input byte are enough for any GB2312 text.
    std::string out(text.size() * 4 + 4, '\0');
    char* in = text.data();
    size_t inLeft = text.size();
    char* o = out.data();
    size_t outLeft = out.size();
    size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    if (r == static_cast<size_t>(-1) || inLeft != 0)
        return -1;
    // outLeft is the unused part of the buffer, so this trims it to the bytes written. The text is
    // then cut at its first NUL, if it holds one.
    out.resize(out.size() - outLeft);
    size_t nul = out.find('\0');
    if (nul != std::string::npos)
        out.resize(nul);
    text.swap(out);
    return 0;
}

std::string ANSI2UTF8(const std::string& text)
{
    std::string out = text;
    if (!out.empty() && GBKToUTF8(out) != 0)
        return text;
    return out;
}

bool _isTextUTF8(const char* bytes, unsigned length)
{
    if (!bytes)
        return false;
    // Continuation bytes still due in the current sequence. E4 BD A0 takes it to 2, 1 and 0; text
    // ending after BD leaves 1 and is refused. Pure ASCII also gives false, as it needs no
    // conversion either way.
    int expected = 0;
    bool ascii = true;
    for (unsigned i = 0; i < length; ++i) {
        unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b >= 0x80)
            ascii = false;
        if (expected == 0) {
            if (b < 0x80)
                continue;
            if (b >= 0xFC && b <= 0xFD)
                expected = 5;
            else if (b >= 0xF8)
                expected = 4;  // 0xF8-0xFB and 0xFE-0xFF
            else if (b >= 0xF0)
                expected = 3;
            else if (b >= 0xE0)
                expected = 2;
            else if (b >= 0xC0)
                expected = 1;
            else
                return false;
        } else {
            if ((b & 0xC0) != 0x80)
                return false;
            --expected;
        }
    }
    return expected == 0 && !ascii;
}

unsigned long MakeCRC32(const void* data, unsigned long length, unsigned long crc)
{
    // Built once, on the first call. Each entry is the effect of eight bit steps on one byte
    // value: 128 shifts down to 1 in seven steps, and the eighth gives 0xEDB88320.
    static const auto table = [] {
        struct T {
            uint32_t v[256];
        } t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t.v[i] = c;
        }
        return t;
    }();
    // With no inversion, data can be fed in blocks by passing each result as the next crc. For the
    // common CRC-32, start with 0xFFFFFFFF and invert the final result.
    const unsigned char* p = static_cast<const unsigned char*>(data);
    uint32_t c = static_cast<uint32_t>(crc);
    for (unsigned long i = 0; i < length; ++i)
        c = table.v[(c ^ p[i]) & 0xff] ^ (c >> 8);
    return c;
}

int CheckName(const char* name)
{
    if (!name)
        name = "";
    static const char kRejected[] = "\t\n%?\\/#$^<>&*()!~;:\"',.";
    for (const char* p = name; *p; ++p) {
        // Only Vietnamese names may hold spaces. Characters are tested before length, so a short
        // name with a rejected character gives -3, not -2.
        if (*p == ' ') {
            if (g_currentLanguage != LT_VN)
                return -3;
        } else if (std::strchr(kRejected, *p)) {
            return -3;
        }
    }
    size_t length = 0;
    // LT_PEXA counts characters by skipping UTF-8 continuation bytes; other languages count bytes.
    // Five two-byte letters are 5 here but 10 elsewhere. Lengths 4 to 14 pass.
    if (g_currentLanguage == LT_PEXA) {
        for (const char* p = name; *p; ++p)
            if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80)
                ++length;
    } else {
        length = std::strlen(name);
    }
    if (length <= 3)
        return -2;
    if (length <= 14)
        return 1;
    return -1;
}

int nameRefusalText(int checkResult) { return textOfCode({{-1, 600}, {-2, 601}, {-3, 126}}, checkResult); }

bool isNeedChangeName(std::string name)
{
    size_t u = name.rfind('_');
    if (u == std::string::npos || u + 1 == name.size())
        return false;
    // The cast makes bytes from 0x80 up compare above '9', so a non-ASCII ending gives false
    // whether char is signed or not.
    for (size_t i = u + 1; i < name.size(); ++i)
        if (static_cast<unsigned char>(name[i]) > '9')
            return false;
    return true;
}

int splitString(const std::string& text, std::vector<std::string>& out, std::string separator)
{
    if (text.empty())
        return 0;
    if (separator.empty()) {
        out.push_back(text);
        return 0;
    }
    // Pieces are appended without clearing out first. With "," the text ",a,,b" gives "a" and "b":
    // the leading separator is skipped here and the empty piece is dropped below.
    size_t cur = text.find_first_not_of(separator);
    while (cur != std::string::npos && cur < text.size()) {
        size_t at = text.find(separator, cur);
        std::string piece = text.substr(cur, at == std::string::npos ? std::string::npos : at - cur);
        if (!piece.empty())
            out.push_back(piece);
        if (at == std::string::npos)
            break;
        cur = at + separator.size();
    }
    return 0;
}

// The engine keeps the scissor state: what is queued stays clipped to the box it was
// queued under.
void myGLEnableScissorTest() { eng::enableScissorTest(); }

void myGLDisableScissorTest() { eng::disableScissorTest(); }

bool myIsScissorTestEnabled() { return eng::isScissorTestEnabled(); }

void DebugLog(const char*, ...) {}

void WarningLog(const char*, ...) {}

void ErrorLog(const char*, ...) { eng::Console::log("format"); }
