// The one way to fill a text that comes from a shipped or downloaded file
// (text table, data tables, layouts, server strings) with printf-style
// arguments.
//
// Such a text is data, never a format. checkedFormat accepts it only when
// its conversions match the given arguments in number and kind; otherwise
// the text is returned as it stands and a line goes to the log. Kinds:
//   %d %i %u %o %x %X %c (also with h, hh)  an integer of at most 32 bits
//   the same with l, ll, j, z, t             a 64-bit integer
//   %f %F %e %E %g %G %a %A (also with l)    float or double
//   %s                                       const char* or std::string
//   %p                                       a pointer other than a text
//   %%                                       a literal "%", takes nothing
// A "*" width or precision takes a 32-bit integer before the value. "%n",
// positional arguments ("%1$d"), %L, wide conversions and widths or
// precisions above 4096 are refused. A null text pointer prints as empty.
//
//   std::string s = checkedFormat(CText::GetText(12), name, count);
//   char buf[256];
//   checkedFormatTo(buf, sizeof buf, text, level);   // cut to fit, UTF-8 safe
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <type_traits>

namespace checkedformat {

struct Arg {
    enum Kind { Int32, Int64, Double, Text, Pointer };
    Kind kind;
    long long i = 0;
    double d = 0;
    const char* s = nullptr;
    const void* p = nullptr;

    template <class T, std::enable_if_t<std::is_integral_v<T> || std::is_enum_v<T>, int> = 0>
    Arg(T v) : kind(sizeof(T) <= 4 ? Int32 : Int64), i(static_cast<long long>(v))
    {
    }
    template <class T, std::enable_if_t<std::is_floating_point_v<T>, int> = 0>
    Arg(T v) : kind(Double), d(static_cast<double>(v))
    {
    }
    Arg(const char* v) : kind(Text), s(v) {}
    Arg(char* v) : kind(Text), s(v) {}
    Arg(const std::string& v) : kind(Text), s(v.c_str()) {}
    Arg(const void* v) : kind(Pointer), p(v) {}
    Arg(std::nullptr_t) : kind(Pointer), p(nullptr) {}
};

// The formatted text, or nothing (false) when the conversions do not match.
bool format(std::string& out, const char* text, std::initializer_list<Arg> args);

}  // namespace checkedformat

// The text filled with the arguments, or the text unchanged (and a log
// line) when its conversions do not match them. A null text gives "".
std::string checkedFormatList(const char* text, std::initializer_list<checkedformat::Arg> args);

template <class... A>
std::string checkedFormat(const char* text, const A&... args)
{
    return checkedFormatList(text, {checkedformat::Arg(args)...});
}

// As checkedFormat, into a fixed buffer of size bytes (size > 0), cut to
// fit without splitting a UTF-8 sequence. Returns the length written.
size_t checkedFormatToList(char* out, size_t size, const char* text, std::initializer_list<checkedformat::Arg> args);

template <class... A>
size_t checkedFormatTo(char* out, size_t size, const char* text, const A&... args)
{
    return checkedFormatToList(out, size, text, {checkedformat::Arg(args)...});
}
