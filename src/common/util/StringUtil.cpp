/*
 * Works on std::string as plain bytes. Trimming and case changes edit the caller's string in
 * place, while path, replacement and conversion calls work on copies and hand back new text. The
 * case-insensitive paths of startsWith, endsWith and match lower-case their own copies through
 * toLowerCase, and splitFullFilename chains the two smaller splitters. No state is kept between
 * calls, but case mapping and the wide-character conversions follow the current C locale.
 */
#include "common/util/StringUtil.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cwchar>
#include <strings.h>
#include <vector>

const std::string StringUtil::BLANK;

int StringUtil::stricmp(const char* a, const char* b)
{
    // Also covers two null pointers, so past the null checks below strcasecmp gets two real texts.
    if (a == b)
        return 0;
    if (!a)
        return -1;
    if (!b)
        return 1;
    return strcasecmp(a, b);
}

void StringUtil::trim(std::string& s, bool left, bool right)
{
    static const char* const kBlank = " \t\r";
    // For a text of blanks only, find_last_not_of gives npos and npos + 1 wraps to 0, so the whole
    // string is erased.
    if (right)
        s.erase(s.find_last_not_of(kBlank) + 1);
    if (left)
        s.erase(0, s.find_first_not_of(kBlank));
}

int StringUtil::countOf(const std::string& s, char c)
{
    int n = 0;
    for (char x : s)
        if (x == c)
            ++n;
    return n;
}

void StringUtil::toLowerCase(std::string& s)
{
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, which bytes above 127 become where char is signed.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

void StringUtil::toUpperCase(std::string& s)
{
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

bool StringUtil::startsWith(const std::string& s, const std::string& prefix, bool lowerCase)
{
    // An empty prefix counts as no match, and the size check keeps a short s from being compared.
    if (prefix.empty() || prefix.size() > s.size())
        return false;
    std::string start = s.substr(0, prefix.size());
    if (lowerCase)
        toLowerCase(start);
    return start == prefix;
}

bool StringUtil::endsWith(const std::string& s, const std::string& suffix, bool lowerCase)
{
    if (suffix.empty() || suffix.size() > s.size())
        return false;
    std::string end = s.substr(s.size() - suffix.size());
    if (lowerCase)
        toLowerCase(end);
    return end == suffix;
}

std::string StringUtil::standardisePath(const std::string& path)
{
    std::string p = path;
    for (char& c : p)
        if (c == '\\')
            c = '/';
    // An empty path stays empty; adding a slash would turn it into the root directory.
    if (!p.empty() && p.back() != '/')
        p += '/';
    return p;
}

void StringUtil::splitFilename(const std::string& qualified, std::string& outName, std::string& outPath)
{
    std::string path = qualified;
    for (char& c : path)
        if (c == '\\')
            c = '/';
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        // The path is cleared before qualified is read, so qualified must not be the same object
        // as outPath.
        outPath.clear();
        outName = qualified;
    } else {
        // The slash stays with the path: "a\b\c.txt" gives the name "c.txt" and the path "a/b/".
        outName = path.substr(slash + 1);
        outPath = path.substr(0, slash + 1);
    }
}

void StringUtil::splitBaseFilename(const std::string& fullName, std::string& outBase, std::string& outExtension)
{
    // Only the last dot splits: "a.tar.gz" gives "a.tar" and "gz", and ".cfg" gives an empty base
    // and "cfg".
    size_t dot = fullName.rfind('.');
    if (dot == std::string::npos) {
        outExtension.clear();
        outBase = fullName;
    } else {
        outExtension = fullName.substr(dot + 1);
        outBase = fullName.substr(0, dot);
    }
}

void StringUtil::splitFullFilename(const std::string& qualified, std::string& outBase, std::string& outExtension,
                                   std::string& outPath)
{
    std::string name;
    // The folder comes off first, since a dot in it could be taken for the extension's:
    // "v1.2/readme" would split into "v1" and "2/readme".
    splitFilename(qualified, name, outPath);
    splitBaseFilename(name, outBase, outExtension);
}

bool StringUtil::match(const std::string& str, const std::string& pat, bool caseSensitive)
{
    std::string s = str, pattern = pat;
    if (!caseSensitive) {
        toLowerCase(s);
        toLowerCase(pattern);
    }
    // i walks s, j the pattern; w is the last star met and `from` the byte of s
    // where the text after that star was last tried. When the text after a
    // star fails (or s is left over at the end of the pattern), the star takes
    // one more byte and the text after it is tried again. A trailing star
    // still needs a byte left when it is reached, and the empty pattern
    // matches only the empty string.
    size_t i = 0, j = 0;
    const size_t none = std::string::npos;
    size_t w = none, from = 0;
    for (;;) {
        if (i < s.size() && j < pattern.size()) {
            if (pattern[j] == '*') {
                w = j;
                ++j;
                if (j == pattern.size()) {
                    i = s.size();
                } else {
                    // Skips to the first byte that can start the text after the star. For "aab"
                    // and "*ab", the try from byte 0 fails at the second "a", so the star retakes
                    // from byte 1 and matches.
                    while (i < s.size() && s[i] != pattern[j])
                        ++i;
                }
                from = i;
            } else if (pattern[j] == s[i]) {
                ++i;
                ++j;
            } else if (w != none) {
                j = w;
                i = from + 1;
            } else {
                return false;
            }
            continue;
        }
        if (i == s.size() && j == pattern.size())
            return true;
        // The pattern ended too early, as for "abcab" and "*ab" after the first "ab". The check on
        // from keeps the restart position within s.
        if (j == pattern.size() && w != none && from < s.size()) {
            j = w;
            i = from + 1;
            continue;
        }
        return false;
    }
}

std::string StringUtil::replaceAll(const std::string& source, const std::string& what, const std::string& with)
{
    std::string result = source;
    if (what.empty())
        return result;
    // For example "a" to "aa" turns "aba" into "aabaa", because from moves over the source only
    // and inserted text is not searched.
    if (with.find(what) != std::string::npos) {
        // Searching again from the start would never end: replace each
        // occurrence of the source once.
        std::string out;
        size_t from = 0, pos;
        while ((pos = result.find(what, from)) != std::string::npos) {
            out.append(result, from, pos - from);
            out += with;
            from = pos + what.size();
        }
        out.append(result, from, std::string::npos);
        return out;
    }
    // The inserted text can still form a new match with its neighbours, so each search restarts at
    // 0. If the bound is reached, the result is returned with matches left in it.
    size_t pos;
    // The bound only guards against rewrites that keep feeding themselves.
    for (size_t rounds = 0; rounds < 10000000 && (pos = result.find(what)) != std::string::npos; ++rounds)
        result.replace(pos, what.size(), with);
    return result;
}

std::wstring StringUtil::ansiToUnicode(const std::string& s)
{
    std::vector<wchar_t> buf(s.size() + 1, L'\0');
    // Each wide character takes at least one byte, so s.size() places are enough. Conversion stops
    // at an embedded null byte, and an invalid sequence gives an empty string.
    size_t n = std::mbstowcs(buf.data(), s.c_str(), s.size());
    if (n == static_cast<size_t>(-1))
        return std::wstring();
    return std::wstring(buf.data(), n);
}

std::string StringUtil::unicodeToAnsi(const std::wstring& w)
{
    // Output is capped at two bytes per wide character. Three characters of 3 bytes have room for
    // 6, so two are kept; a character is added whole or not at all, and a failed one ends the text
    // there.
    size_t room = w.size() * 2;
    std::string out;
    std::mbstate_t state{};
    char mb[MB_LEN_MAX];
    for (wchar_t c : w) {
        size_t n = std::wcrtomb(mb, c, &state);
        if (n == static_cast<size_t>(-1) || out.size() + n > room)
            break;
        out.append(mb, n);
    }
    return out;
}

long long CharToInt64(const char* text)
{
    if (!text)
        return 0;
    while (*text == ' ' || *text == '\t')
        ++text;
    long long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        const int digit = *text - '0';
        // Tested before multiplying, as signed overflow is undefined. With value
        // 922337203685477580, digit 7 gives exactly LLONG_MAX, while digit 8 lowers the limit to
        // ...579 and returns early.
        if (value > (LLONG_MAX - digit) / 10)
            return LLONG_MAX;
        value = value * 10 + digit;
    }
    return value;
}
