// Builds layout files and UI string pools byte by byte, for the readers'
// edge cases that the layout compiler refuses to write.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace uitest {

class Bytes {
public:
    Bytes& i32(int32_t v)
    {
        for (int i = 0; i < 4; ++i)
            data.push_back(uint8_t(uint32_t(v) >> (8 * i)));
        return *this;
    }
    Bytes& i16(int16_t v)
    {
        data.push_back(uint8_t(uint16_t(v)));
        data.push_back(uint8_t(uint16_t(v) >> 8));
        return *this;
    }
    Bytes& raw(const std::string& s)
    {
        data.insert(data.end(), s.begin(), s.end());
        return *this;
    }
    // An int32 length and the bytes.
    Bytes& str(const std::string& s) { return i32(int32_t(s.size())).raw(s); }
    std::vector<uint8_t> data;
};

struct Record {
    std::string name = "E";
    int32_t x = 0, y = 0, w = 10, h = 10;
    int32_t type = 0, textType = 0;
    int16_t align = 0, radio = 0;
    std::string image, text;
    int16_t enlarge = 0, keep = 1;
};

inline void putRecord(Bytes& b, const Record& r)
{
    b.str(r.name).i32(r.x).i32(r.y).i32(r.w).i32(r.h).i32(r.type).i32(r.textType).i16(r.align).i16(r.radio);
    b.str(r.image).str(r.text).i16(r.enlarge).i16(r.keep);
}

// A layout of the records with the given count field and root flags.
inline std::vector<uint8_t> layout(const std::vector<Record>& records, int32_t flags = 9, int32_t count = -1)
{
    Bytes b;
    b.i32(count < 0 ? int32_t(records.size()) : count).i32(flags);
    for (const Record& r : records)
        putRecord(b, r);
    return b.data;
}

}  // namespace uitest
