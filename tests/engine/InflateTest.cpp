/*
 * Compresses known text with zlib itself, inflates it through the engine's functions and compares
 * status, size and bytes. The cases centre on the limits: output that is shorter or longer than
 * the room, input that is cut, damaged or followed by other bytes, and streams that expand
 * enormously. A failed call may still leave the bytes it got that far, so the tests check them
 * along with the status. The last test runs two calls on one Inflater to show that nothing of the
 * first input carries over.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "engine/Inflate.h"

namespace {

using eng::ZFormat;

// Each character depends on its index alone, so a shorter pattern is the beginning of a longer
// one. Index 0 gives 'a', 1 gives 'h', and 13 gives (91 + 1) % 26 = 14, an 'o'.
std::string pattern(size_t n)
{
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>('a' + (i * 7 + i / 13) % 26);
    return s;
}

// zlib (windowBits 15) or gzip (31) data of the text.
std::string deflated(const std::string& text, int windowBits = 15)
{
    z_stream zs{};
    // EXPECT is used because ASSERT returns without a value and can't stand in a function that
    // returns a string.
    EXPECT_EQ(deflateInit2(&zs, 6, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound is an upper limit for the compressed size, so one deflate call with Z_FINISH
    // can complete the stream. The string is cut to the real length afterwards.
    std::string out(deflateBound(&zs, text.size()), '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    zs.avail_in = static_cast<uInt>(text.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

std::string text(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

TEST(Inflate, CappedAndExactOutcomes)
{
    const std::string body = pattern(100000);
    const std::string z = deflated(body);
    const std::string gz = deflated(body, 31);
    std::string damaged = z;
    // Starts behind the two-byte zlib header, so the stream is recognized and the error comes from
    // the data inside.
    for (size_t i = 10; i < 40; ++i)
        damaged[i] = static_cast<char>(damaged[i] ^ 0x5a);
    const std::string empty = deflated("");

    struct Case {
        const char* name;
        std::string data;
        ZFormat format;
        size_t room;
        int capped;         // inflateCapped with the room as the cap
        int exact;          // inflateExact with the room as the size
        size_t cappedSize;  // what inflateCapped leaves, kAny where the damage decides
    };
    // The largest size_t, which can't be the size of a real output.
    constexpr size_t kAny = ~size_t(0);
    // A cap is an upper limit, so spare room is fine for inflateCapped, while inflateExact takes
    // the room as a promise and reports a data error when the stream gives less. Too little room
    // is Z_BUF_ERROR for both. With the last 2 bytes of the 4-byte checksum missing, the whole
    // body has come out but the result is still an error.
    const Case cases[] = {
        {"zlib, room to spare", z, ZFormat::Zlib, 200000, Z_OK, Z_DATA_ERROR, body.size()},
        {"zlib, room exactly", z, ZFormat::Zlib, body.size(), Z_OK, Z_OK, body.size()},
        {"zlib, one byte short", z, ZFormat::Zlib, body.size() - 1, Z_BUF_ERROR, Z_BUF_ERROR, body.size() - 1},
        {"zlib with bytes after its end", z + "trailing", ZFormat::Zlib, body.size(), Z_OK, Z_OK, body.size()},
        {"gzip taken when allowed", gz, ZFormat::ZlibOrGzip, body.size(), Z_OK, Z_OK, body.size()},
        {"zlib taken when gzip is allowed", z, ZFormat::ZlibOrGzip, body.size(), Z_OK, Z_OK, body.size()},
        {"gzip refused as zlib", gz, ZFormat::Zlib, body.size(), Z_DATA_ERROR, Z_DATA_ERROR, 0},
        {"cut short", z.substr(0, z.size() / 2), ZFormat::Zlib, body.size(), Z_DATA_ERROR, Z_DATA_ERROR, kAny},
        {"cut before its check value", z.substr(0, z.size() - 2), ZFormat::Zlib, body.size(), Z_DATA_ERROR,
         Z_DATA_ERROR, body.size()},
        {"damaged", damaged, ZFormat::Zlib, body.size(), Z_DATA_ERROR, Z_DATA_ERROR, kAny},
        {"no data", "", ZFormat::Zlib, 16, Z_DATA_ERROR, Z_DATA_ERROR, 0},
        {"empty stream, no room", empty, ZFormat::Zlib, 0, Z_OK, Z_OK, 0},
    };
    for (const Case& c : cases) {
        // Starts with foreign bytes to show that the output is replaced and not appended to.
        std::vector<uint8_t> out{1, 2, 3};
        EXPECT_EQ(eng::inflateCapped(c.data.data(), c.data.size(), out, c.room, c.format), c.capped) << c.name;
        EXPECT_LE(out.size(), c.room) << c.name;
        if (c.cappedSize != kAny) {
            EXPECT_EQ(out.size(), c.cappedSize) << c.name;
            // Partial output counts too: whatever was left has to be a true beginning of the body.
            EXPECT_EQ(text(out), body.substr(0, out.size())) << c.name;
        }
        EXPECT_EQ(eng::inflateExact(c.data.data(), c.data.size(), out, c.room, c.format), c.exact) << c.name;
        if (c.exact == Z_OK) {
            EXPECT_EQ(text(out), body.substr(0, c.room)) << c.name;
        }
    }
}

TEST(Inflate, FixedBufferIsNeverWrittenPastItsCapacity)
{
    const std::string body = pattern(5000);
    const std::string z = deflated(body);
    // The buffer is larger than the capacity passed on, and '#' doesn't occur in the pattern, so a
    // write past the limit would show in the tail.
    std::string buffer(6000, '#');
    size_t size = 99;
    EXPECT_EQ(eng::inflateInto(z.data(), z.size(), buffer.data(), 5000, size), Z_OK);
    EXPECT_EQ(size, 5000u);
    EXPECT_EQ(buffer.substr(0, 5000), body);
    EXPECT_EQ(buffer.substr(5000), std::string(1000, '#'));

    buffer.assign(6000, '#');
    EXPECT_EQ(eng::inflateInto(z.data(), z.size(), buffer.data(), 4000, size), Z_BUF_ERROR);
    // On a lack of room, size gives the bytes written, here the full 4000, and no longer the 5000
    // of the call before.
    EXPECT_EQ(size, 4000u);
    EXPECT_EQ(buffer.substr(4000), std::string(2000, '#'));
}

// A small stream that inflates to 64 MiB of zeros neither passes a 1 MiB cap
// nor makes the output grow past it.
TEST(Inflate, CapBoundsTheMemoryOfAnInflatingBomb)
{
    const std::string z = deflated(std::string(64u << 20, '\0'));
    // Makes sure that the input really is small: under 200000 bytes for 67108864 bytes of output.
    ASSERT_LT(z.size(), 200000u);
    std::vector<uint8_t> out;
    EXPECT_EQ(eng::inflateCapped(z.data(), z.size(), out, 1u << 20), Z_BUF_ERROR);
    EXPECT_EQ(out.size(), 1u << 20);
    // Size alone would not be enough: a vector that doubles its storage could reserve more than
    // the cap while holding less.
    EXPECT_LE(out.capacity(), 1u << 20);
    // A stated size that lies large costs only what the stream yields.
    const std::string small = deflated("tiny");
    std::vector<uint8_t> fresh;
    // The stated 200 MiB don't match the 4 bytes of the stream. The call fails, keeps what came
    // out, and must not have reserved the stated size up front.
    EXPECT_EQ(eng::inflateExact(small.data(), small.size(), fresh, 200u << 20), Z_DATA_ERROR);
    EXPECT_EQ(text(fresh), "tiny");
    EXPECT_LT(fresh.capacity(), 1u << 20);
}

TEST(Inflate, AReusedInflaterReadsOnlyTheInputOfEachCall)
{
    // Each first call stops with input left unread: damaged data, more than the room,
    // bytes after the stream's end. The next call must not go on with that input.
    const std::string good = pattern(5000);
    const std::string z = deflated(good);
    std::string damaged = z;
    // The header is left whole and the damage ends at the middle, so decoding starts and then
    // stops with input still unread.
    for (size_t i = 2; i < damaged.size() / 2; ++i)
        damaged[i] = static_cast<char>(damaged[i] ^ 0x5A);
    const struct {
        const char* name;
        std::string first;
        size_t room;
    } cases[] = {
        {"damaged in the middle", damaged, good.size()},
        {"more than the room", z, 100},
        {"bytes after the end", z + std::string(64, 'x'), good.size()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Inflater inflater;
        std::vector<char> first(c.first.begin(), c.first.end());
        std::vector<char> out(good.size());
        size_t size = 0;
        // The status is not checked here because it differs from case to case; the call is there
        // to leave the inflater in the middle of its input.
        inflater.into(first.data(), first.size(), out.data(), c.room, size);
        // Overwriting the old input makes a kept pointer visible: an inflater that went on reading
        // there would meet 0x55 bytes and not the new stream.
        std::fill(first.begin(), first.end(), '\x55');  // the old read's buffer is reused
        const std::string next = deflated(pattern(3000));
        ASSERT_EQ(inflater.into(next.data(), next.size(), out.data(), out.size(), size), Z_OK);
        EXPECT_EQ(std::string(out.data(), size), pattern(3000));
    }
}

}  // namespace
