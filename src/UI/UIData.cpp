/*
 * Decodes a binary layout file into a list of records. One reader moves forward through the bytes,
 * so the order of the reads is the file format: record count and root flags, then for each record
 * a name, the geometry block, the image and text strings and two flags. Each read is checked, and
 * the first failure ends the parse with a message giving the cause.
 */
#include "UI/UIData.h"

#include "common/util/ByteReader.h"

namespace {

// A string field: an int32 length (0 to 1023) and the bytes.
bool readString(ByteReader& r, std::string& out, std::string& error, const std::string& what)
{
    const size_t at = r.offset();
    int32_t n = 0;
    if (!r.i32(n)) {
        error = what + " length past the end at offset " + std::to_string(at);
        return false;
    }
    // Tested before the cast to size_t, which would turn a negative length into a huge one.
    if (n < 0 || n > UIDataGroup::kMaxString) {
        error = what + " of " + std::to_string(n) + " bytes at offset " + std::to_string(at) + " (0 to " +
                std::to_string(UIDataGroup::kMaxString) + " allowed)";
        return false;
    }
    const uint8_t* bytes = r.take(size_t(n));
    if (!bytes) {
        error = what + " of " + std::to_string(n) + " bytes runs past the end at offset " + std::to_string(at);
        return false;
    }
    out.assign(reinterpret_cast<const char*>(bytes), size_t(n));
    return true;
}

std::string pastEnd(const char* what, size_t record, size_t at)
{
    return std::string(what) + " of record " + std::to_string(record) + " past the end at offset " + std::to_string(at);
}

}  // namespace

// On failure the records are not cleared again: an error in record 3 leaves 0 to 2 filled and the
// later ones at their defaults, so callers must go by the result. Bytes after the last record are
// ignored.
bool ParseUILayout(const uint8_t* data, size_t size, int32_t& rootFlags, std::vector<UIData>& records,
                   std::string& error)
{
    records.clear();
    rootFlags = 0;
    if (!data || size == 0) {
        error = "empty file";
        return false;
    }
    ByteReader r(data, size);
    int32_t count = 0;
    if (!r.i32(count) || !r.i32(rootFlags)) {
        error = "header past the end (the file has " + std::to_string(size) + " bytes)";
        return false;
    }
    if (count < 0 || count > UIDataGroup::kMaxRecords) {
        error = "record count " + std::to_string(count) + " outside 0 to " + std::to_string(UIDataGroup::kMaxRecords);
        return false;
    }
    // Checked before the resize, so a short file cannot ask for a large allocation. Even with
    // three empty strings a record reads 44 bytes: three lengths, six int32 and four int16 values.
    if (size_t(count) > r.left() / UIDataGroup::kRecordFixedBytes) {
        error = "record count " + std::to_string(count) + " needs more than the " + std::to_string(r.left()) +
                " bytes left after the header";
        return false;
    }
    records.resize(size_t(count));
    for (size_t i = 0; i < records.size(); ++i) {
        UIData& d = records[i];
        const std::string where = "record " + std::to_string(i);
        if (!readString(r, d.m_strName, error, where + " name"))
            return false;
        int32_t type = 0, textType = 0;
        int16_t align = 0;
        // Taken before the block is read, so the message gives where the geometry starts, not the
        // field that failed.
        const size_t at = r.offset();
        if (!r.i32(d.m_x) || !r.i32(d.m_y) || !r.i32(d.m_width) || !r.i32(d.m_height) || !r.i32(type) ||
            !r.i32(textType) || !r.i16(align) || !r.i16(d.m_radioGroup)) {
            error = pastEnd("geometry", i, at);
            return false;
        }
        // Keeps the low 16 bits of the int32: 65538 becomes 2 and 65535 becomes -1.
        d.m_type = int16_t(uint16_t(uint32_t(type) & 0xFFFF));
        d.m_textType = int16_t(uint16_t(uint32_t(textType) & 0xFFFF));
        d.m_align = align;
        if (!readString(r, d.m_strImage, error, where + " image") ||
            !readString(r, d.m_strText, error, where + " text"))
            return false;
        int16_t enlarge = 0, keep = 0;
        const size_t flagsAt = r.offset();
        if (!r.i16(enlarge) || !r.i16(keep)) {
            error = pastEnd("flags", i, flagsAt);
            return false;
        }
        // Only bit 0 counts: 3 gives 1 and 2 gives 0.
        d.m_enlarge = int16_t(enlarge & 1);
        d.m_keepSize = int16_t(keep & 1);
    }
    return true;
}
