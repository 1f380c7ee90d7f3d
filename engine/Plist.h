// Reader of XML property lists (dict, array, string, integer, real, true,
// false, data, date), as particle descriptions are written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace eng {

class PlistValue {
public:
    enum class Type { Null, String, Integer, Real, Bool, Data, Array, Dict };

    PlistValue() = default;
    static PlistValue makeString(std::string s);
    static PlistValue makeInteger(long long v);
    static PlistValue makeReal(double v);
    static PlistValue makeBool(bool v);
    static PlistValue makeData(std::vector<uint8_t> bytes);
    static PlistValue makeArray();
    static PlistValue makeDict();

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }

    // Conversions as lenient as the files need: numbers from strings and the
    // other way round; 0, false or empty when nothing fits.
    std::string asString() const;
    double asDouble() const;
    long long asInt() const;
    bool asBool() const;
    const std::vector<uint8_t>& asData() const { return data_; }

    const std::vector<PlistValue>& array() const { return array_; }
    std::vector<PlistValue>& array() { return array_; }
    const std::map<std::string, PlistValue>& dict() const { return dict_; }
    std::map<std::string, PlistValue>& dict() { return dict_; }

    // Dictionary entries; null when missing or when this is not a dictionary.
    const PlistValue* find(const std::string& key) const;
    double number(const std::string& key, double fallback = 0.0) const;
    std::string string(const std::string& key, const std::string& fallback = {}) const;

private:
    Type type_ = Type::Null;
    std::string string_;
    long long integer_ = 0;
    double real_ = 0.0;
    std::vector<uint8_t> data_;
    std::vector<PlistValue> array_;
    std::map<std::string, PlistValue> dict_;
};

// Parses an XML plist; `out` is its top value. False with a log line naming
// `name` when the text is not a well-formed plist (binary plists included).
bool readPlist(const uint8_t* data, size_t size, PlistValue& out, const std::string& name = "plist");

// Standard base64 (whitespace skipped); false on any other character.
bool decodeBase64(const std::string& text, std::vector<uint8_t>& out);

}  // namespace eng
