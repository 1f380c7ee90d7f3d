/*
 * Walks a byte buffer frame by frame and turns each message into a line of text. DumpStream hands
 * the buffer to DumpFrames, which cuts it by the length at the head of each frame, inflates a
 * compressed frame and calls itself on the result, and gives a plain frame without its length to
 * DumpMessage. DumpMessage splits the id word, finds the kind by id and runs its decoder over the
 * body while a DumpPrinter collects the fields. A framing error stops the walk, since the start of
 * the next frame is then unknown; a body that fails to decode costs only its own line.
 */
#include "tools/protodump/StreamDump.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/Inflate.h"
#include "tools/protodump/DumpPrinter.h"

namespace protodump {

namespace {

constexpr std::uint32_t kCompressedBit = 0x80000000u;
constexpr std::size_t kInflatedLimit = 1048576;  // what the client inflates a frame into

const MessageKind* FindKind(int id)
{
    // Built on the first call and kept. It has 2048 slots because an id is 11 bits wide, and it
    // holds addresses of the MessageKinds() entries, so those must stay in place. If two kinds
    // share an id, the later one wins.
    static const std::vector<const MessageKind*> byId = [] {
        std::vector<const MessageKind*> table(2048, nullptr);
        for (const MessageKind& k : MessageKinds())
            if (k.id >= 0 && k.id < 2048)
                table[static_cast<std::size_t>(k.id)] = &k;
        return table;
    }();
    return id >= 0 && id < 2048 ? byId[static_cast<std::size_t>(id)] : nullptr;
}

std::uint32_t U32(const char* p)
{
    std::uint32_t v;
    // Copied rather than read through a cast pointer, since a frame may start at any alignment.
    std::memcpy(&v, p, 4);
    return v;
}

std::string Bytes(const char* data, std::size_t size)
{
    DumpPrinter p;
    p.hex(data, size);
    return "(" + std::to_string(size) + " bytes" + (size ? ": " + p.text() : std::string()) + ")";
}

void DumpFrames(const char* data, std::size_t size, std::vector<std::string>& lines, bool inner)
{
    std::size_t pos = 0;
    while (pos < size) {
        // Six bytes are the smallest frame: four of length and two of id word. A shorter rest
        // cannot be parsed.
        if (size - pos < 6) {
            lines.push_back("incomplete frame at the end " + Bytes(data + pos, size - pos));
            return;
        }
        const std::uint32_t head = U32(data + pos);
        const std::uint32_t length = head & ~kCompressedBit;
        if (length < 6) {
            lines.push_back("bad frame length " + std::to_string(length) + " at byte " + std::to_string(pos));
            return;
        }
        // The length is compared with what is left, not added to pos, so a huge length cannot wrap
        // the sum.
        if (size - pos < length) {
            lines.push_back("incomplete frame of " + std::to_string(length) + " bytes at the end, " +
                            std::to_string(size - pos) + " present");
            return;
        }
        const char* frame = data + pos;
        pos += length;
        if (head & kCompressedBit) {
            // One level of compression is accepted, which also bounds the recursion.
            if (inner) {
                lines.push_back("compressed frame inside a compressed frame " + Bytes(frame, length));
                return;
            }
            std::vector<std::uint8_t> inflated;
            const int status = eng::inflateCapped(frame + 6, length - 6, inflated, kInflatedLimit);
            if (status != Z_OK) {
                lines.push_back("compressed frame of " + std::to_string(length) + " bytes does not inflate (zlib " +
                                std::to_string(status) + ")");
                return;
            }
            lines.push_back("compressed frame of " + std::to_string(length) + " bytes, " +
                            std::to_string(inflated.size()) + " inflated:");
            // An error in the inner run adds its line and ends that run alone; the outer walk goes
            // on with the next frame.
            DumpFrames(reinterpret_cast<const char*>(inflated.data()), inflated.size(), lines, true);
            continue;
        }
        // Only the length is cut off, as DumpMessage needs the id word: a frame of 10 bytes
        // becomes a message of 6, with a body of 4.
        lines.push_back((inner ? "  " : "") + DumpMessage(frame + 4, length - 4));
    }
}

}  // namespace

void DumpPrinter::hex(const char* data, std::size_t size)
{
    static const char digits[] = "0123456789ABCDEF";
    const std::size_t shown = std::min<std::size_t>(size, 64);
    for (std::size_t i = 0; i < shown; ++i) {
        if (i)
            out_ += ' ';
        // Unsigned, so that the shift below gives an index from 0 to 15 for bytes from 80 up too.
        const auto b = static_cast<unsigned char>(data[i]);
        out_ += digits[b >> 4];
        out_ += digits[b & 15];
    }
    if (shown < size)
        out_ += " ...";
}

void DumpPrinter::quoted(const std::string& s)
{
    static const char digits[] = "0123456789ABCDEF";
    out_ += '"';
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // A whole, well-formed UTF-8 sequence stays as it is.
        std::size_t n = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 0;
        // Bytes from F5 up land in the three-byte case of the chain above and are taken out here.
        if (c >= 0xF5)
            n = 0;
        bool whole = n > 0 && i + n <= s.size();
        for (std::size_t k = 1; whole && k < n; ++k)
            whole = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
        if (whole) {
            out_.append(s, i, n);
            i += n;
            continue;
        }
        if (c == '"' || c == '\\') {
            out_ += '\\';
            out_ += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out_ += static_cast<char>(c);
        } else {
            out_ += "\\x";
            out_ += digits[c >> 4];
            out_ += digits[c & 15];
        }
        ++i;
    }
    out_ += '"';
}

std::string DumpMessage(const char* msg, std::size_t size)
{
    if (size < 2)
        return "message without an id " + Bytes(msg, size);
    std::uint16_t word;
    std::memcpy(&word, msg, 2);
    // For the word 0x1805 the low 11 bits give id 5 and the high five give seq 3.
    const int id = word & 0x7FF;
    const std::string where = " id=" + std::to_string(id) + " seq=" + std::to_string(word >> 11);
    const char* body = msg + 2;
    const std::size_t bodySize = size - 2;
    const MessageKind* kind = FindKind(id);
    if (!kind)
        return "unknown" + where + " " + Bytes(body, bodySize);
    if (!kind->decode)
        return std::string(kind->name) + where + " is a record number, never a message " + Bytes(body, bodySize);
    DumpPrinter p;
    pk::Reader in(body, body + bodySize);
    // Fields printed before the failure are dropped with p; the line shows the raw body instead.
    if (!kind->decode(in, p))
        return std::string(kind->name) + where + " does not decode " + Bytes(body, bodySize);
    std::string line = std::string(kind->name) + where;
    if (!p.text().empty())
        line += " " + p.text();
    if (in.remaining() > 0)
        line += " (+" + std::to_string(in.remaining()) + " bytes after the last field)";
    return line;
}

std::vector<std::string> DumpStream(const char* data, std::size_t size)
{
    std::vector<std::string> lines;
    DumpFrames(data, size, lines, false);
    return lines;
}

}  // namespace protodump
