#include "engine/Inflate.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <new>
#include <utility>

namespace eng {

namespace {

// A vector grows by what it holds (at least 64 KiB) up to its cap.
constexpr size_t kFirstStep = 64 * 1024;

struct Span {
    uint8_t* data;
    size_t size;
};

// Runs the inflater over the whole input. room(have) gives the output span
// after the first `have` bytes (have is below limit); once `limit` bytes are
// out, one more byte of room tells whether the stream goes on.
int windowBits(ZFormat format) { return format == ZFormat::Zlib ? MAX_WBITS : MAX_WBITS + 32; }

// run() on an inflater made ready (initialised or reset) by the caller.
template <class Room>
int runOn(z_stream& zs, const void* in, size_t inSize, size_t limit, size_t& produced, Room room)
{
    produced = 0;
    // A reset inflater still points at the input a failed or padded run left unread.
    zs.next_in = nullptr;
    zs.avail_in = 0;
    const Bytef* next = static_cast<const Bytef*>(in);
    size_t left = inSize;
    int rc = Z_OK;
    for (;;) {
        if (zs.avail_in == 0 && left > 0) {
            const uInt n = static_cast<uInt>(std::min<size_t>(left, UINT_MAX));
            zs.next_in = const_cast<Bytef*>(next);
            zs.avail_in = n;
            next += n;
            left -= n;
        }
        uint8_t probe;
        Span span{&probe, 1};
        if (produced < limit) {
            try {
                span = room(produced);
            } catch (const std::bad_alloc&) {
                rc = Z_MEM_ERROR;
                break;
            }
        }
        const uInt chunk = static_cast<uInt>(std::min<size_t>(span.size, UINT_MAX));
        zs.next_out = span.data;
        zs.avail_out = chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        const size_t wrote = chunk - zs.avail_out;
        if (span.data == &probe) {
            if (wrote > 0) {
                rc = Z_BUF_ERROR;  // more than the room
                break;
            }
        } else {
            produced += wrote;
        }
        if (rc == Z_STREAM_END) {
            rc = Z_OK;
            break;
        }
        if (rc == Z_NEED_DICT) {
            rc = Z_DATA_ERROR;
            break;
        }
        if (rc == Z_BUF_ERROR && zs.avail_out > 0 && zs.avail_in == 0 && left == 0) {
            rc = Z_DATA_ERROR;  // the data ends before the stream
            break;
        }
        if (rc != Z_OK && rc != Z_BUF_ERROR)
            break;
    }
    return rc;
}

template <class Room>
int run(const void* in, size_t inSize, size_t limit, ZFormat format, size_t& produced, Room room)
{
    produced = 0;
    z_stream zs{};
    if (inflateInit2(&zs, windowBits(format)) != Z_OK)
        return Z_MEM_ERROR;
    const int rc = runOn(zs, in, inSize, limit, produced, room);
    inflateEnd(&zs);
    return rc;
}

int inflateVector(const void* in, size_t inSize, std::vector<uint8_t>& out, size_t cap, ZFormat format)
{
    out.clear();
    size_t produced = 0;
    const int rc = run(in, inSize, cap, format, produced, [&](size_t have) {
        const size_t step = std::min(cap - have, std::max(have, kFirstStep));
        out.reserve(have + step);  // exactly: the cap bounds the memory too
        out.resize(have + step);
        return Span{out.data() + have, step};
    });
    out.resize(produced);
    return rc;
}

}  // namespace

int inflateInto(const void* in, size_t inSize, void* out, size_t capacity, size_t& outSize, ZFormat format)
{
    uint8_t* base = static_cast<uint8_t*>(out);
    return run(in, inSize, capacity, format, outSize, [&](size_t have) { return Span{base + have, capacity - have}; });
}

int inflateCapped(const void* in, size_t inSize, std::vector<uint8_t>& out, size_t cap, ZFormat format)
{
    return inflateVector(in, inSize, out, cap, format);
}

int inflateExact(const void* in, size_t inSize, std::vector<uint8_t>& out, size_t size, ZFormat format)
{
    // A size the data can hold is taken at once, up to that of the largest picture: no
    // growing, no copies. Deflate codes at most 258 bytes in two bits, so the data holds
    // at most 1032 bytes a byte of it.
    constexpr size_t kMostPerByte = 1032, kMostAtOnce = 32u << 20;
    if (size > kMostAtOnce || size > kMostPerByte * (inSize + 1)) {
        const int rc = inflateVector(in, inSize, out, size, format);
        return rc == Z_OK && out.size() != size ? Z_DATA_ERROR : rc;
    }
    try {
        out.resize(size);
    } catch (const std::bad_alloc&) {
        out.clear();
        return Z_MEM_ERROR;
    }
    size_t produced = 0;
    int rc = run(in, inSize, size, format, produced, [&](size_t have) { return Span{out.data() + have, size - have}; });
    out.resize(produced);
    return rc == Z_OK && produced != size ? Z_DATA_ERROR : rc;
}

struct Inflater::State {
    z_stream zs{};
};

Inflater::~Inflater()
{
    if (state_) {
        inflateEnd(&state_->zs);
        delete state_;
    }
}

int Inflater::into(const void* in, size_t inSize, void* out, size_t capacity, size_t& outSize)
{
    outSize = 0;
    if (!state_) {
        auto* made = new (std::nothrow) State;
        if (!made)
            return Z_MEM_ERROR;
        if (inflateInit2(&made->zs, windowBits(format_)) != Z_OK) {
            delete made;
            return Z_MEM_ERROR;
        }
        state_ = made;
    } else if (inflateReset(&state_->zs) != Z_OK) {
        return Z_MEM_ERROR;
    }
    uint8_t* base = static_cast<uint8_t*>(out);
    return runOn(state_->zs, in, inSize, capacity, outSize, [&](size_t have) {
        return Span{base + have, capacity - have};
    });
}

}  // namespace eng
