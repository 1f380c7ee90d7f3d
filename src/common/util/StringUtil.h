// Byte-string helpers: comparison, trimming, ASCII case, prefixes, paths,
// a "*" wildcard match, replacement, splitting and wide-string conversion.
#pragma once

#include <string>

class StringUtil {
public:
    static const std::string BLANK;

    // 0 for the same pointer; otherwise a case-insensitive comparison (a null
    // text sorts first).
    static int stricmp(const char* a, const char* b);
    // Removes spaces, tabs and carriage returns (not line feeds): right end
    // first, then left.
    static void trim(std::string& s, bool left = true, bool right = true);
    static int countOf(const std::string& s, char c);
    static void toLowerCase(std::string& s);
    static void toUpperCase(std::string& s);
    // With lowerCase set, s is lower-cased before the comparison (the prefix
    // is not), so the prefix must be lower case.
    static bool startsWith(const std::string& s, const std::string& prefix, bool lowerCase = true);
    static bool endsWith(const std::string& s, const std::string& suffix, bool lowerCase = true);
    // Backslashes to "/", and one "/" at the end of a non-empty path.
    static std::string standardisePath(const std::string& path);
    static void splitFilename(const std::string& qualified, std::string& outName, std::string& outPath);
    static void splitBaseFilename(const std::string& fullName, std::string& outBase, std::string& outExtension);
    static void splitFullFilename(const std::string& qualified, std::string& outBase, std::string& outExtension,
                                  std::string& outPath);
    // "*" stands for any run of bytes (none is special otherwise). A trailing
    // "*" needs at least one byte left to match.
    static bool match(const std::string& s, const std::string& pattern, bool caseSensitive = true);
    // Replaces what with with, searching again from the start after each
    // replacement (so "ab" -> "b" turns "aab" into "b"). An empty what gives
    // the source unchanged; a with that contains what replaces each
    // occurrence of the source once, left to right, so the call always ends.
    static std::string replaceAll(const std::string& source, const std::string& what, const std::string& with);
    // Pieces between any of the delimiter bytes; runs of delimiters count as
    // one and produce no empty piece; an empty s gives one empty piece. With
    // maxSplits n, the last piece holds the unsplit rest.
    template <class Container>
    static Container& split(Container& out, const std::string& s, const std::string& delimiters = "\t\n ",
                            unsigned maxSplits = 0);
    // Multibyte text in the current locale to wide characters and back.
    static std::wstring ansiToUnicode(const std::string& s);
    static std::string unicodeToAnsi(const std::wstring& w);
};

// A decimal text's value: leading blanks skipped, the digits up to the first
// other byte; 0 without digits (or for null), the int64 maximum past it.
long long CharToInt64(const char* text);

template <class Container>
Container& StringUtil::split(Container& out, const std::string& s, const std::string& delimiters, unsigned maxSplits)
{
    out.clear();
    size_t start = 0;
    unsigned splits = 0;
    size_t pos;
    do {
        pos = s.find_first_of(delimiters, start);
        if (pos == start) {
            // an empty piece is never produced
        } else if (pos == std::string::npos || (maxSplits && splits == maxSplits)) {
            out.push_back(s.substr(start));
            break;
        } else {
            out.push_back(s.substr(start, pos - start));
        }
        start = s.find_first_not_of(delimiters, pos);
        ++splits;
    } while (pos != std::string::npos && start != std::string::npos);
    return out;
}
