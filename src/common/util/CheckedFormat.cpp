/*
 * Fills a text by walking it one conversion at a time: plain runs are copied, each conversion is
 * parsed here and compared with the kind of the next argument, and just that piece is handed to
 * snprintf through appendOne. The argument list is consumed in step with the text, so both must
 * end together. A refusal can come after part of the output is built, so a false result leaves out
 * half filled. checkedFormatList then drops that output and gives back the raw text, and
 * checkedFormatToList cuts whichever text results into the caller's buffer.
 */
#include "common/util/CheckedFormat.h"

#include <cstdio>
#include <cstring>

#include "common/util/Log.h"
#include "common/util/Utf8Cut.h"

namespace checkedformat {
namespace {

// Bounds width and precision, whether written as digits or passed for a "*", and so how much
// padding a text from a file can ask for.
constexpr int kMaxField = 4096;

// Appends the output of one conversion. conv is the conversion text
// ("%-08.3f"); stars holds the values of its "*" fields.
template <class V>
void appendOne(std::string& out, const char* conv, const int* stars, int nstars, V value)
{
    // The conversion was checked against the value's kind by the caller.
    auto print = [&](char* buf, size_t size) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
        // The variadic call must pass exactly as many ints as the conversion has "*" fields, width
        // before precision, or snprintf would read the value from the wrong place.
        if (nstars == 0)
            return std::snprintf(buf, size, conv, value);
        if (nstars == 1)
            return std::snprintf(buf, size, conv, stars[0], value);
        return std::snprintf(buf, size, conv, stars[0], stars[1], value);
#pragma GCC diagnostic pop
    };
    char small[256];
    int n = print(small, sizeof small);
    if (n < 0)
        return;
    // snprintf returns the full length even when it had to cut. For "%300d" n is 300, which does
    // not fit in 256, so the value is printed again into 301 bytes and 300 of them are appended.
    if (static_cast<size_t>(n) < sizeof small) {
        out.append(small, static_cast<size_t>(n));
        return;
    }
    std::string big(static_cast<size_t>(n) + 1, '\0');
    n = print(big.data(), big.size());
    if (n > 0)
        out.append(big.data(), static_cast<size_t>(n));
}

// Moves p past one width or precision, either a "*" or digits. An absent field is no error, as in
// "%.f"; ok is cleared only when the digits go over the limit, and is never set back to true.
bool readField(const char*& p, int& starsUsed, bool& ok)
{
    if (*p == '*') {
        ++p;
        ++starsUsed;
        return true;
    }
    int v = 0;
    bool any = false;
    while (*p >= '0' && *p <= '9') {
        // Past the limit the digits are only skipped, so no count overflows.
        if (v <= kMaxField)
            v = v * 10 + (*p - '0');
        // With "40960" v reaches 4096 after four digits, becomes 40960 with the fifth and clears
        // ok; further digits leave v alone.
        if (v > kMaxField)
            ok = false;
        ++p;
        any = true;
    }
    return any;
}

}  // namespace

bool format(std::string& out, const char* text, std::initializer_list<Arg> args)
{
    out.clear();
    // A null text matches only an empty argument list.
    if (!text)
        return args.size() == 0;
    const Arg* next = args.begin();
    const Arg* end = args.end();
    const char* p = text;
    while (*p) {
        const char* pct = std::strchr(p, '%');
        if (!pct) {
            out.append(p);
            break;
        }
        out.append(p, static_cast<size_t>(pct - p));
        const char* start = pct;
        p = pct + 1;
        // Only a directly doubled sign is a literal. "%5%" goes on to the switch below and is
        // refused.
        if (*p == '%') {
            out.push_back('%');
            ++p;
            continue;
        }
        // The test of *p comes first because strchr also finds the terminating zero, which would
        // carry p past the end of the text.
        while (*p && std::strchr("-+ #0'", *p))
            ++p;
        bool ok = true;
        int stars = 0;
        // Digits followed by '$' are a positional argument: refused.
        const char* widthStart = p;
        readField(p, stars, ok);
        // In "%1$d" the digit moves p away from widthStart and the "$" follows, so it is refused
        // here.
        if (*p == '$' && p != widthStart)
            return false;
        if (*p == '.') {
            ++p;
            readField(p, stars, ok);
        }
        if (!ok)
            return false;
        int longs = 0;
        bool shortMod = false;
        if (*p == 'h') {
            shortMod = true;
            ++p;
            if (*p == 'h')
                ++p;
        } else if (*p == 'l') {
            ++longs;
            ++p;
            if (*p == 'l') {
                ++longs;
                ++p;
            }
        } else if (*p == 'j' || *p == 'z' || *p == 't') {
            // These modifiers count as one "l"; the letter itself is replaced before printing.
            longs = 1;
            ++p;
        } else if (*p == 'L' || *p == 'q') {
            return false;
        }
        char conv = *p;
        // The text ended inside a conversion, as in "50%". The whole text is refused, so the
        // caller shows it unchanged.
        if (!conv)
            return false;
        ++p;
        Arg::Kind want;
        switch (conv) {
        case 'd':
        case 'i':
        case 'u':
        case 'o':
        case 'x':
        case 'X': want = longs ? Arg::Int64 : Arg::Int32; break;
        case 'c':
            if (longs)
                return false;
            want = Arg::Int32;
            break;
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            if (shortMod || longs > 1)
                return false;
            want = Arg::Double;
            break;
        case 's':
            if (shortMod || longs)
                return false;
            want = Arg::Text;
            break;
        case 'p':
            if (shortMod || longs)
                return false;
            want = Arg::Pointer;
            break;
        default: return false;  // %n and everything unknown
        }
        int starValues[2] = {0, 0};
        // The "*" values stand before the value they belong to, so they are taken first. There are
        // at most two, one for the width and one for the precision. Negative ones are allowed down
        // to the limit: printf takes a negative width as left alignment and a negative precision
        // as none.
        for (int k = 0; k < stars; ++k) {
            if (next == end || next->kind != Arg::Int32)
                return false;
            long long v = next->i;
            if (v > kMaxField || v < -kMaxField)
                return false;
            starValues[k] = static_cast<int>(v);
            ++next;
        }
        // This is the check that keeps snprintf from reading an argument as another type, such as
        // an integer as a text pointer.
        if (next == end || next->kind != want)
            return false;
        std::string one(start, static_cast<size_t>(p - start));
        // Rewrite the length modifier so the value is passed as the type
        // the conversion reads.
        switch (want) {
        // An unsigned value above the int range keeps its bits in the cast: 4000000000 becomes
        // -294967296 as an int, and "%u" prints 4000000000 again.
        case Arg::Int32: appendOne(out, one.c_str(), starValues, stars, static_cast<int>(next->i)); break;
        case Arg::Int64:
            // The modifier is the character before the conversion letter: "%-8zu" has five
            // characters, the one at index 3 is replaced, and "%-8lu" is printed with a long.
            if (longs == 1) {
                // "l", "j", "z" and "t" all read 64 bits here.
                one.replace(one.size() - 2, 1, "l");
                appendOne(out, one.c_str(), starValues, stars, static_cast<long>(next->i));
            } else {
                appendOne(out, one.c_str(), starValues, stars, static_cast<long long>(next->i));
            }
            break;
        case Arg::Double: appendOne(out, one.c_str(), starValues, stars, next->d); break;
        case Arg::Text: appendOne(out, one.c_str(), starValues, stars, next->s ? next->s : ""); break;
        case Arg::Pointer: appendOne(out, one.c_str(), starValues, stars, next->p); break;
        }
        ++next;
    }
    // Arguments left over are a mismatch too, so a text that lost one of its conversions is not
    // filled.
    return next == end;
}

}  // namespace checkedformat

std::string checkedFormatList(const char* text, std::initializer_list<checkedformat::Arg> args)
{
    std::string out;
    if (checkedformat::format(out, text, args))
        return out;
    if (!text)
        return std::string();
    // The text is passed as the value of "%s", so conversions inside it are not read as a format
    // by the log.
    Log::GetInstance()->error_out("text does not match its %zu format arguments, shown as it stands: %s", args.size(),
                                  text);
    return text;
}

size_t checkedFormatToList(char* out, size_t size, const char* text, std::initializer_list<checkedformat::Arg> args)
{
    if (!out || size == 0)
        return 0;
    std::string s = checkedFormatList(text, args);
    // One byte is kept for the terminator: a size of 8 takes at most 7 bytes of text, and a size
    // of 1 gives an empty string.
    size_t len = Misc::utf8CutLength(s.data(), s.size(), size - 1);
    std::memcpy(out, s.data(), len);
    out[len] = '\0';
    return len;
}
