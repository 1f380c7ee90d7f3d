#include "platform/bridge/Signature.h"

#include "engine/Console.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace bridge::detail {

namespace {

// Reads one kind at `p`; advances past it. nullopt for kinds we do not pass.
std::optional<Kind> readKind(const char*& p, bool allowVoid)
{
    switch (*p) {
    case 'V':
        if (!allowVoid)
            return std::nullopt;
        ++p;
        return Kind::Void;
    case 'Z':
    case 'B':
    case 'C':
    case 'S':
    case 'I':
    case 'J':
    case 'F':
    case 'D': {
        Kind k = static_cast<Kind>(*p);
        ++p;
        return k;
    }
    case 'L': {
        static constexpr char kString[] = "Ljava/lang/String;";
        if (std::strncmp(p, kString, sizeof kString - 1) != 0)
            return std::nullopt;
        p += sizeof kString - 1;
        return Kind::String;
    }
    default: return std::nullopt;
    }
}

const char* argKindName(const Arg& a)
{
    switch (a.index()) {
    case 0: return "int";
    case 1: return "bool";
    case 2: return "long long";
    case 3: return "float";
    default: return "string";
    }
}

// Integral value of a number argument (not float: a fraction would be lost silently).
std::optional<long long> integral(const Arg& a)
{
    if (auto v = std::get_if<int>(&a))
        return *v;
    if (auto v = std::get_if<long long>(&a))
        return *v;
    if (auto v = std::get_if<bool>(&a))
        return *v ? 1 : 0;
    return std::nullopt;
}

std::optional<long long> integral(const Value& v)
{
    if (auto x = std::get_if<int>(&v))
        return *x;
    if (auto x = std::get_if<long long>(&v))
        return *x;
    if (auto x = std::get_if<bool>(&v))
        return *x ? 1 : 0;
    return std::nullopt;
}

// Cuts a value to the Java width of an integral kind up to int.
int cutTo(Kind k, long long v)
{
    switch (k) {
    case Kind::Byte: return static_cast<int8_t>(v);
    case Kind::Char: return static_cast<uint16_t>(v);
    case Kind::Short: return static_cast<int16_t>(v);
    default: return static_cast<int32_t>(v);
    }
}

}  // namespace

std::optional<Signature> parseSignature(const char* sig)
{
    if (!sig || *sig != '(')
        return std::nullopt;
    const char* p = sig + 1;
    Signature s;
    while (*p != ')') {
        if (*p == '\0')
            return std::nullopt;
        auto k = readKind(p, false);
        if (!k)
            return std::nullopt;
        s.params.push_back(*k);
    }
    ++p;
    auto r = readKind(p, true);
    if (!r || *p != '\0')
        return std::nullopt;
    s.ret = *r;
    return s;
}

bool wantFits(Want want, Kind ret)
{
    switch (want) {
    case Want::Any: return true;
    case Want::Int: return ret == Kind::Int || ret == Kind::Short || ret == Kind::Byte || ret == Kind::Char;
    case Want::Bool: return ret == Kind::Boolean;
    case Want::Long: return ret == Kind::Long;
    case Want::Float: return ret == Kind::Float || ret == Kind::Double;
    case Want::String: return ret == Kind::String;
    }
    return false;
}

bool convertArgs(const Signature& sig, const std::vector<Arg>& in, std::vector<Arg>& out, std::string& error)
{
    if (in.size() != sig.params.size()) {
        error = "expects " + std::to_string(sig.params.size()) + " arguments, got " + std::to_string(in.size());
        return false;
    }
    out.clear();
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        const Arg& a = in[i];
        const Kind k = sig.params[i];
        bool ok = true;
        switch (k) {
        case Kind::Byte:
        case Kind::Char:
        case Kind::Short:
        case Kind::Int:
            if (auto v = integral(a))
                out.emplace_back(cutTo(k, *v));
            else
                ok = false;
            break;
        case Kind::Long:
            if (auto v = integral(a))
                out.emplace_back(*v);
            else
                ok = false;
            break;
        case Kind::Boolean:
            if (auto v = integral(a))
                out.emplace_back(*v != 0);
            else
                ok = false;
            break;
        case Kind::Float:
        case Kind::Double:
            if (auto f = std::get_if<float>(&a))
                out.emplace_back(*f);
            else if (auto v = integral(a))
                out.emplace_back(static_cast<float>(*v));
            else
                ok = false;
            break;
        case Kind::String:
            if (auto s = std::get_if<std::string>(&a))
                out.emplace_back(*s);
            else
                ok = false;
            break;
        case Kind::Void: ok = false; break;
        }
        if (!ok) {
            error = "argument " + std::to_string(i + 1) + " is a " + argKindName(a) + ", the signature wants '" +
                    (k == Kind::String ? std::string("Ljava/lang/String;") : std::string(1, static_cast<char>(k))) +
                    "'";
            return false;
        }
    }
    return true;
}

bool convertResult(Kind ret, const Value& in, Value& out, std::string& error)
{
    switch (ret) {
    case Kind::Void: out = std::monostate{}; return true;
    case Kind::Byte:
    case Kind::Char:
    case Kind::Short:
    case Kind::Int:
        if (auto v = integral(in)) {
            out = cutTo(ret, *v);
            return true;
        }
        break;
    case Kind::Long:
        if (auto v = integral(in)) {
            out = *v;
            return true;
        }
        break;
    case Kind::Boolean:
        if (auto v = integral(in)) {
            out = *v != 0;
            return true;
        }
        break;
    case Kind::Float:
    case Kind::Double:
        if (auto f = std::get_if<float>(&in)) {
            out = *f;
            return true;
        }
        if (auto v = integral(in)) {
            out = static_cast<float>(*v);
            return true;
        }
        break;
    case Kind::String:
        if (auto s = std::get_if<std::string>(&in)) {
            out = *s;
            return true;
        }
        if (std::holds_alternative<std::monostate>(in)) {
            out = std::string();
            return true;
        }
        break;
    }
    error = "handler result does not fit the return kind";
    return false;
}

void logLine(const char* fmt, ...)
{
    char buf[1024];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    eng::Console::androidError("JavaBridge", buf);
}

}  // namespace bridge::detail
