#pragma once
// Bounded inflating of zlib (RFC 1950) or gzip (RFC 1952) data: into a
// buffer of a fixed capacity, into a vector capped at a size, or to exactly
// a stated size. The result is zlib's code, as uncompress gives it:
//   Z_OK          the stream ended and fitted; bytes after its end are ignored
//   Z_BUF_ERROR   the stream holds more than the room (capacity or cap)
//   Z_DATA_ERROR  damaged data, data that ends before the stream does, or
//                 (inflateExact) a stream of another length
//   Z_MEM_ERROR   no memory for the inflater or the output
// Nothing is written past the room, and a vector grows with what the stream
// really yields (inflateExact takes a size of up to 32 MiB at once when the data
// can hold it), so a lying stated size costs no more memory than the data could hold.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

enum class ZFormat {
    Zlib,        // a zlib stream only
    ZlibOrGzip,  // either, told apart by the header
};

// Into out[0, capacity); outSize gets the count of bytes written.
int inflateInto(const void* in, size_t inSize, void* out, size_t capacity, size_t& outSize,
                ZFormat format = ZFormat::Zlib);

// Into out (resized to what was inflated), at most `cap` bytes.
int inflateCapped(const void* in, size_t inSize, std::vector<uint8_t>& out, size_t cap, ZFormat format = ZFormat::Zlib);

// Into out, which must come to exactly `size` bytes.
int inflateExact(const void* in, size_t inSize, std::vector<uint8_t>& out, size_t size, ZFormat format = ZFormat::Zlib);

// inflateInto for a stream of many small inputs: the inflater's state and window are
// made once, with the first call, and reset for each next one, so that a call allocates
// nothing.
class Inflater {
public:
    explicit Inflater(ZFormat format = ZFormat::Zlib) : format_(format) {}
    ~Inflater();
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    int into(const void* in, size_t inSize, void* out, size_t capacity, size_t& outSize);

private:
    struct State;
    State* state_ = nullptr;
    ZFormat format_;
};

}  // namespace eng
