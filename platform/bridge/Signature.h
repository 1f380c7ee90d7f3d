#pragma once
// JNI method signatures: the parameter and return kinds the bridge can pass,
// and the conversion of call arguments and handler results to those kinds.

#include "platform/bridge/JavaBridge.h"

#include <optional>
#include <string>
#include <vector>

namespace bridge::detail {

enum class Kind : char {
    Void = 'V',
    Boolean = 'Z',
    Byte = 'B',
    Char = 'C',
    Short = 'S',
    Int = 'I',
    Long = 'J',
    Float = 'F',
    Double = 'D',
    String = 's',  // Ljava/lang/String;
};

struct Signature {
    std::vector<Kind> params;
    Kind ret = Kind::Void;
};

// nullopt for a malformed signature or one with a kind the bridge does not pass
// (arrays, objects other than String, 'V' as a parameter).
std::optional<Signature> parseSignature(const char* sig);

// The result a caller asks for; Any accepts every return kind and drops the value.
enum class Want { Any, Int, Bool, Long, Float, String };
bool wantFits(Want want, Kind ret);

// Converts call arguments to the parameters' kinds (see JavaBridge.h); on a
// mismatch returns false with a reason in `error`.
bool convertArgs(const Signature& sig, const std::vector<Arg>& in, std::vector<Arg>& out, std::string& error);

// Converts a handler's value to the return kind; 'V' gives monostate.
bool convertResult(Kind ret, const Value& in, Value& out, std::string& error);

// Writes one diagnostic line of the bridge to the error log.
void logLine(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace bridge::detail
