/*
 * Turns the text of an XML property list into a tree of PlistValue nodes and converts those nodes
 * on request. readPlist checks the bytes, lets tinyxml2 parse them and hands the first element
 * under <plist> to parseValue, which calls itself for each dict entry and array item. A node
 * carries a type tag, and the conversions look at that tag to pick the field that holds the value.
 * Malformed input ends the whole parse with a log line, while a conversion that does not fit just
 * gives zero, false or empty.
 */
#include "engine/Plist.h"

#include "engine/RenderLog.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <cstring>

namespace eng {

namespace {

// Bounds the recursion of parseValue, and so its stack use. The top value has depth 0, so depth 64
// is still read and 65 is refused.
constexpr int kMaxDepth = 64;

// Succeeds when strtod consumes at least one character, so trailing text is ignored: "12px" gives
// 12, while "px" fails because end stays at the start.
bool parseNumber(const std::string& s, double& out)
{
    if (s.empty())
        return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end != s.c_str();
}

// GetText returns null for an element without leading text, such as <string/>; the empty string
// lets callers skip that check. The pointer belongs to the document and must not outlive it.
const char* textOf(const tinyxml2::XMLElement* e)
{
    const char* t = e->GetText();
    return t ? t : "";
}

// Fills out from one element and its children. On failure out may already hold part of a
// container, which is why readPlist clears it afterwards.
bool parseValue(const tinyxml2::XMLElement* e, PlistValue& out, int depth, const std::string& name)
{
    if (depth > kMaxDepth) {
        renderLog("plist %s: nested too deeply", name.c_str());
        return false;
    }
    const char* tag = e->Name();
    if (std::strcmp(tag, "dict") == 0) {
        out = PlistValue::makeDict();
        const tinyxml2::XMLElement* c = e->FirstChildElement();
        // Children are taken in pairs, a <key> and then its value, so each round moves on two
        // siblings.
        while (c) {
            if (std::strcmp(c->Name(), "key") != 0) {
                renderLog("plist %s: <%s> where a <key> belongs", name.c_str(), c->Name());
                return false;
            }
            std::string key = textOf(c);
            const tinyxml2::XMLElement* v = c->NextSiblingElement();
            if (!v) {
                renderLog("plist %s: key %s without a value", name.c_str(), key.c_str());
                return false;
            }
            PlistValue value;
            if (!parseValue(v, value, depth + 1, name))
                return false;
            // A key that appears twice keeps its later value.
            out.dict()[key] = std::move(value);
            c = v->NextSiblingElement();
        }
        return true;
    }
    if (std::strcmp(tag, "array") == 0) {
        out = PlistValue::makeArray();
        for (const tinyxml2::XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
            PlistValue value;
            if (!parseValue(c, value, depth + 1, name))
                return false;
            out.array().push_back(std::move(value));
        }
        return true;
    }
    if (std::strcmp(tag, "string") == 0 || std::strcmp(tag, "date") == 0) {
        out = PlistValue::makeString(textOf(e));
        return true;
    }
    if (std::strcmp(tag, "integer") == 0) {
        const char* t = textOf(e);
        char* end = nullptr;
        // Base 10 only, and reading stops at the first non-digit, so "12.7" becomes 12. strtoll
        // limits values that are too large to the ends of the long long range.
        long long v = std::strtoll(t, &end, 10);
        if (end == t) {
            renderLog("plist %s: bad integer \"%s\"", name.c_str(), t);
            return false;
        }
        out = PlistValue::makeInteger(v);
        return true;
    }
    if (std::strcmp(tag, "real") == 0) {
        double v = 0;
        if (!parseNumber(textOf(e), v)) {
            renderLog("plist %s: bad real \"%s\"", name.c_str(), textOf(e));
            return false;
        }
        out = PlistValue::makeReal(v);
        return true;
    }
    if (std::strcmp(tag, "true") == 0 || std::strcmp(tag, "false") == 0) {
        out = PlistValue::makeBool(tag[0] == 't');
        return true;
    }
    if (std::strcmp(tag, "data") == 0) {
        std::vector<uint8_t> bytes;
        // An empty element decodes to zero bytes and counts as valid data.
        if (!decodeBase64(textOf(e), bytes)) {
            renderLog("plist %s: bad base64 data", name.c_str());
            return false;
        }
        out = PlistValue::makeData(std::move(bytes));
        return true;
    }
    renderLog("plist %s: unknown element <%s>", name.c_str(), tag);
    return false;
}

}  // namespace

PlistValue PlistValue::makeString(std::string s)
{
    PlistValue v;
    v.type_ = Type::String;
    v.string_ = std::move(s);
    return v;
}
PlistValue PlistValue::makeInteger(long long i)
{
    PlistValue v;
    v.type_ = Type::Integer;
    v.integer_ = i;
    return v;
}
PlistValue PlistValue::makeReal(double r)
{
    PlistValue v;
    v.type_ = Type::Real;
    v.real_ = r;
    return v;
}
PlistValue PlistValue::makeBool(bool b)
{
    PlistValue v;
    v.type_ = Type::Bool;
    // Bool shares integer_ with Integer, which lets asDouble and asInt treat both types in one
    // case.
    v.integer_ = b ? 1 : 0;
    return v;
}
PlistValue PlistValue::makeData(std::vector<uint8_t> bytes)
{
    PlistValue v;
    v.type_ = Type::Data;
    v.data_ = std::move(bytes);
    return v;
}
PlistValue PlistValue::makeArray()
{
    PlistValue v;
    v.type_ = Type::Array;
    return v;
}
PlistValue PlistValue::makeDict()
{
    PlistValue v;
    v.type_ = Type::Dict;
    return v;
}

std::string PlistValue::asString() const
{
    switch (type_) {
    case Type::String: return string_;
    case Type::Integer: return std::to_string(integer_);
    case Type::Real: {
        char buf[64];
        // Seventeen significant digits are enough to read the same double back; the price is that
        // 0.1 prints as 0.10000000000000001.
        std::snprintf(buf, sizeof buf, "%.17g", real_);
        return buf;
    }
    case Type::Bool: return integer_ ? "true" : "false";
    // Null, Data, Array and Dict have no text form.
    default: return {};
    }
}

double PlistValue::asDouble() const
{
    switch (type_) {
    case Type::Integer:
    case Type::Bool: return double(integer_);
    case Type::Real: return real_;
    case Type::String: {
        double v = 0;
        return parseNumber(string_, v) ? v : 0.0;
    }
    default: return 0.0;
    }
}

long long PlistValue::asInt() const
{
    switch (type_) {
    case Type::Integer:
    case Type::Bool: return integer_;
    // Casting a double outside the range of long long is undefined, so such values give 0. NaN
    // fails both comparisons and gives 0 too; other values lose their fraction, 2.9 becoming 2.
    case Type::Real: return (real_ > -9.2e18 && real_ < 9.2e18) ? static_cast<long long>(real_) : 0;
    case Type::String: return std::strtoll(string_.c_str(), nullptr, 10);
    default: return 0;
    }
}

// Strings match "true" and "YES" with exact case, or count as true when their leading integer is
// not zero. The string "0.5" is therefore false, although the real 0.5 is true.
bool PlistValue::asBool() const
{
    if (type_ == Type::String)
        return string_ == "true" || string_ == "YES" || asInt() != 0;
    return asDouble() != 0.0;
}

// The pointer refers into this value's own map, so it lasts only as long as that entry does.
const PlistValue* PlistValue::find(const std::string& key) const
{
    if (type_ != Type::Dict)
        return nullptr;
    auto it = dict_.find(key);
    return it == dict_.end() ? nullptr : &it->second;
}

// The fallback stands in for a missing key only. An entry that is present but not numeric gives 0.
double PlistValue::number(const std::string& key, double fallback) const
{
    const PlistValue* v = find(key);
    return v ? v->asDouble() : fallback;
}

std::string PlistValue::string(const std::string& key, const std::string& fallback) const
{
    const PlistValue* v = find(key);
    return v ? v->asString() : fallback;
}

bool readPlist(const uint8_t* data, size_t size, PlistValue& out, const std::string& name)
{
    out = PlistValue();
    if (!data || size == 0) {
        renderLog("plist %s: empty", name.c_str());
        return false;
    }
    // Checked before the XML parser runs so that the log names the real cause. The size test keeps
    // memcmp inside the buffer.
    if (size >= 8 && std::memcmp(data, "bplist", 6) == 0) {
        renderLog("plist %s: binary property lists are not supported", name.c_str());
        return false;
    }
    tinyxml2::XMLDocument doc;
    if (doc.Parse(reinterpret_cast<const char*>(data), size) != tinyxml2::XML_SUCCESS) {
        renderLog("plist %s: not well-formed XML: %s", name.c_str(), doc.ErrorStr());
        return false;
    }
    const tinyxml2::XMLElement* root = doc.FirstChildElement("plist");
    if (!root) {
        renderLog("plist %s: no <plist> element", name.c_str());
        return false;
    }
    const tinyxml2::XMLElement* top = root->FirstChildElement();
    if (!top) {
        renderLog("plist %s: <plist> is empty", name.c_str());
        return false;
    }
    if (!parseValue(top, out, 0, name)) {
        // Drops whatever was built before the error, so a caller never sees half a tree.
        out = PlistValue();
        return false;
    }
    return true;
}

// Collects six bits per character and emits a byte whenever eight are there. For "TW", 19 and 22
// make 1238 in twelve bits; shifted right by 4 that is 77, the letter M, and four bits wait for
// the next character. On failure out keeps the bytes decoded so far.
bool decodeBase64(const std::string& text, std::vector<uint8_t>& out)
{
    out.clear();
    unsigned acc = 0;
    int bits = 0;
    bool padding = false;
    for (unsigned char c : text) {
        int v;
        if (c >= 'A' && c <= 'Z')
            v = c - 'A';
        else if (c >= 'a' && c <= 'z')
            v = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            v = c - '0' + 52;
        else if (c == '+')
            v = 62;
        else if (c == '/')
            v = 63;
        else if (c == '=') {
            padding = true;
            continue;
        } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t')
            continue;
        else
            return false;
        // After the first '=' only further '=' and whitespace may follow.
        if (padding)
            return false;
        acc = (acc << 6) | unsigned(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            // acc is never masked: the cast keeps the low eight bits, and older bits shift out of
            // the unsigned value harmlessly.
            out.push_back(uint8_t(acc >> bits));
        }
    }
    // Fewer than eight bits left over are dropped, so text without its padding decodes as well.
    return true;
}

}  // namespace eng
