#pragma once
// The small frame-building library of the test server and the tests.

#include <cstdint>
#include <string>

// Frames of the game protocol: u32 total length (counting itself), u16 message
// word (bits 0-10 id, bits 11-15 sequence), body; all little-endian.
namespace wire {

constexpr int HEAD_SIZE = 6;
constexpr uint32_t COMPRESSED_BIT = 0x80000000u;

void putU16(std::string& out, uint16_t v);
void putU32(std::string& out, uint32_t v);
uint16_t getU16(const char* p);
uint32_t getU32(const char* p);

// An ordinary frame: the id's low 11 bits and the sequence's low 5 bits.
std::string frame(int id, int seq, const std::string& body = std::string());

// A compressed frame holding `content` (a run of frames): the length with
// bit 31 set, an unused message word, the zlib data of that level.
// declaredLength 0 means the real length; corrupt damages the zlib data
// after its header.
std::string compressedFrame(const std::string& content, uint32_t declaredLength = 0, int level = 6,
                            bool corrupt = false);

// Decodes hex text ("0a0B ff" - spaces allowed); false on a bad digit or odd count.
bool fromHex(const std::string& text, std::string& out);
std::string toHex(const std::string& bytes);

}  // namespace wire
