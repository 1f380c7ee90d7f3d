/*
 * Builds picture files in memory with the engine's encoders, decodes them with Image and compares
 * pixels, flags and log lines. Good files must give back the source pixels, or the nearest the
 * packed format can hold as worked out by a separate calculation. Bad files are made by cutting a
 * good one or changing chosen bytes, so that one particular check should refuse them; most must
 * also leave a log line that tells the reason. PVR inside CCZ, PNG and WEN are covered, along with
 * bytes that match none of them.
 */
#include "RenderTestSupport.h"

#include "engine/Image.h"
#include "engine/ImageEncoders.h"
#include "engine/PNGCodec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using eng::Image;
using eng::PixelFormat;
using rendertest::LogCapture;

namespace {

// What a pixel becomes after a round trip through `format`, computed here by
// bit replication of the kept high bits, independently of the decoder.
std::vector<uint8_t> quantised(const std::vector<uint8_t>& rgba, PixelFormat format)
{
    // Keeps the top bits and repeats them downwards to fill the byte. For v = 200 and 5 bits, hi
    // is 25; shift 3 gives 200, shift -2 adds 25 >> 2 = 6, and the result is 206. The largest
    // 5-bit value, 31, becomes 248 + 7 = 255, so full brightness survives.
    auto keep = [](unsigned v, int bits) {
        const unsigned hi = v >> (8 - bits);
        unsigned out = 0;
        // Stops before shift reaches -bits, where hi would be shifted out entirely and add
        // nothing.
        for (int shift = 8 - bits; shift > -bits; shift -= bits)
            out |= shift >= 0 ? hi << shift : hi >> -shift;
        return uint8_t(out);
    };
    std::vector<uint8_t> out(rgba.size());
    for (size_t i = 0; i < rgba.size(); i += 4) {
        const uint8_t r = rgba[i], g = rgba[i + 1], b = rgba[i + 2], a = rgba[i + 3];
        uint8_t* o = &out[i];
        switch (format) {
        case PixelFormat::RGBA8888:
            o[0] = r;
            o[1] = g;
            o[2] = b;
            o[3] = a;
            break;
        case PixelFormat::RGB888:
            o[0] = r;
            o[1] = g;
            o[2] = b;
            o[3] = 255;
            break;
        // Green has one bit more than red and blue. With no alpha stored, the pixel reads back
        // opaque.
        case PixelFormat::RGB565:
            o[0] = keep(r, 5);
            o[1] = keep(g, 6);
            o[2] = keep(b, 5);
            o[3] = 255;
            break;
        case PixelFormat::RGBA4444:
            o[0] = keep(r, 4);
            o[1] = keep(g, 4);
            o[2] = keep(b, 4);
            o[3] = keep(a, 4);
            break;
        case PixelFormat::RGB5A1:
            o[0] = keep(r, 5);
            o[1] = keep(g, 5);
            o[2] = keep(b, 5);
            // One bit of alpha is kept, the highest: 127 becomes 0 and 128 becomes 255.
            o[3] = a >= 128 ? 255 : 0;
            break;
        case PixelFormat::A8:
            // This format stores alpha alone, so colour reads back as black and not white.
            o[0] = o[1] = o[2] = 0;
            o[3] = a;
            break;
        case PixelFormat::I8:
            // The single intensity is taken from red; green and blue of the source are dropped.
            // The encoder has to choose the same channel for the comparison to hold.
            o[0] = o[1] = o[2] = r;
            o[3] = 255;
            break;
        case PixelFormat::AI88:
            o[0] = o[1] = o[2] = r;
            o[3] = a;
            break;
        }
    }
    return out;
}

// One run of the twin test: a pixel format and the PVR head version, 2 or 3, that carries it.
struct FormatCase {
    PixelFormat format;
    int version;
};

class PvrCczTwin : public ::testing::TestWithParam<FormatCase> {};

TEST_P(PvrCczTwin, DecodesToTheSamePixelsAsItsPngTwin)
{
    const auto [format, version] = GetParam();
    const uint32_t w = 13, h = 7;  // odd sizes catch row-stride faults
    // At 13 pixels, a row takes 13, 26 or 39 bytes in the one, two and three byte formats. None is
    // a multiple of 4, so a decoder that assumed padded rows would shift every row after the
    // first.
    const std::vector<uint8_t> source = rendertest::patternRGBA(w, h);

    // The PNG twin holds the pixels the packed format can represent.
    const std::vector<uint8_t> expected = quantised(source, format);
    std::vector<uint8_t> png;
    ASSERT_TRUE(eng::encodePNG(expected.data(), w, h, w * 4, png));
    Image twin;
    // Without premultiplying, the twin's bytes stay equal to the expected ones and can be compared
    // with the unpacked PVR directly.
    ASSERT_TRUE(twin.initWithImageData(png.data(), png.size(), "twin.png", /*premultiply=*/false));

    // The original pixels go in, not the quantised ones, so the encoder's packing is tested
    // together with the decoder's unpacking.
    const std::vector<uint8_t> ccz = eng::encodeCCZ(eng::encodePVR(source.data(), w, h, format, version));
    Image pvr;
    ASSERT_TRUE(pvr.initWithImageData(ccz.data(), ccz.size(), "tex.pvr.ccz"));
    EXPECT_EQ(pvr.format(), format);
    EXPECT_EQ(pvr.width(), w);
    EXPECT_EQ(pvr.height(), h);
    EXPECT_EQ(pvr.toRGBA8888(), twin.data()) << eng::pixelFormatName(format) << " v" << version;
}

// Eight formats in two head versions make 16 runs. The generated name joins format and version,
// which keeps the two runs of a format apart, as test names must be unique.
INSTANTIATE_TEST_SUITE_P(AllFormats, PvrCczTwin,
                         ::testing::Values(FormatCase{PixelFormat::RGBA8888, 3}, FormatCase{PixelFormat::RGBA4444, 3},
                                           FormatCase{PixelFormat::RGB5A1, 3}, FormatCase{PixelFormat::RGB565, 3},
                                           FormatCase{PixelFormat::RGB888, 3}, FormatCase{PixelFormat::A8, 3},
                                           FormatCase{PixelFormat::I8, 3}, FormatCase{PixelFormat::AI88, 3},
                                           FormatCase{PixelFormat::RGBA8888, 2}, FormatCase{PixelFormat::RGBA4444, 2},
                                           FormatCase{PixelFormat::RGB5A1, 2}, FormatCase{PixelFormat::RGB565, 2},
                                           FormatCase{PixelFormat::RGB888, 2}, FormatCase{PixelFormat::A8, 2},
                                           FormatCase{PixelFormat::I8, 2}, FormatCase{PixelFormat::AI88, 2}),
                         [](const auto& info) {
                             return std::string(eng::pixelFormatName(info.param.format)) + "_v" +
                                    std::to_string(info.param.version);
                         });

// A good file to damage: 8 x 8 pixels of 4 bytes behind a 52-byte PVR head, so the stream inflates
// to 308 bytes.
std::vector<uint8_t> sampleCCZ()
{
    const std::vector<uint8_t> px = rendertest::patternRGBA(8, 8);
    return eng::encodeCCZ(eng::encodePVR(px.data(), 8, 8, PixelFormat::RGBA8888));
}

// Writes the highest byte first, as the CCZ head stores its numbers: 60 becomes 0, 0, 0, 60. There
// is no bounds check, so v must already hold at + 4 bytes.
void putBE32(std::vector<uint8_t>& v, size_t at, uint32_t x)
{
    for (int i = 0; i < 4; ++i)
        v[at + i] = uint8_t(x >> (24 - 8 * i));
}

// A damaged file and a part of the log line expected for it. An empty logPart means that any line
// naming the file will do.
struct BadFile {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* logPart;
};

TEST(RenderImagePvrCcz, BrokenFilesFailWithALogLine)
{
    std::vector<BadFile> cases;
    const std::vector<uint8_t> good = sampleCCZ();
    // The cuts give an empty file, a part of the magic, a head lacking its last byte, a head with
    // no stream, and streams that end early, the last one by a single byte.
    for (size_t cut : {size_t(0), size_t(3), size_t(15), size_t(16), size_t(20), good.size() / 2, good.size() - 1})
        cases.push_back({"truncated", std::vector<uint8_t>(good.begin(), good.begin() + cut), ""});
    {
        auto b = good;
        b[3] = '?';
        cases.push_back({"wrong magic", b, "magic"});
    }
    {
        auto b = good;
        // States 318 bytes where the stream holds 308. The second case states 60, so the loader
        // must refuse a mismatch in either direction and not accept a partly filled buffer.
        putBE32(b, 12, uint32_t(8 * 8 * 4 + 52 + 10));  // more than the stream holds
        cases.push_back({"stated length too long", b, "inflate"});
        putBE32(b, 12, 60);  // less than the stream holds
        cases.push_back({"stated length too short", b, "inflate"});
    }
    {
        auto b = good;
        // The low byte of the two-byte type at offset 4, where zero means zlib.
        b[5] = 1;  // compression type other than zlib
        cases.push_back({"compression type", b, "compression"});
    }
    {
        auto b = good;
        // Two bytes past the head skips the zlib header, so the damage falls in the compressed
        // data. Flipping all bits guarantees that the byte changes.
        b[eng::kCCZHeadSize + 2] ^= 0xff;
        cases.push_back({"corrupt zlib", b, "inflate"});
    }
    for (const BadFile& c : cases) {
        // A new capture for each case, so a line logged for the previous file cannot satisfy this
        // one.
        LogCapture log;
        Image img;
        EXPECT_FALSE(img.initWithImageData(c.bytes.data(), c.bytes.size(), "bad.pvr.ccz")) << c.what;
        // Must stop the test here, since the next check takes the first line of the list.
        ASSERT_FALSE(log.lines().empty()) << c.what << ": no log line";
        EXPECT_NE(log.lines().front().find("bad.pvr.ccz"), std::string::npos) << c.what;
        if (*c.logPart) {
            EXPECT_TRUE(log.contains(c.logPart)) << c.what << ": " << log.lines().front();
        }
        // A refused file leaves no size and no pixels behind.
        EXPECT_EQ(img.width(), 0u);
        EXPECT_TRUE(img.data().empty());
    }
}

// Encodes a valid RGBA picture, overwrites its format field and sets the pixel data to pixelBytes,
// cutting it or filling up with zeros. Version 3 keeps the format as eight bytes from offset 8,
// lowest first; version 2 has it in the byte at offset 16, so just the low byte of format is used
// there.
std::vector<uint8_t> pvrHeadOnly(int version, uint64_t format, uint32_t w, uint32_t h, size_t pixelBytes)
{
    std::vector<uint8_t> px(size_t(w) * h * 4, 0x55);
    std::vector<uint8_t> pvr = eng::encodePVR(px.data(), w, h, PixelFormat::RGBA8888, version);
    if (version == 3) {
        for (int i = 0; i < 8; ++i)
            pvr[8 + i] = uint8_t(format >> (8 * i));
    } else {
        pvr[16] = uint8_t(format);
    }
    pvr.resize(52 + pixelBytes);
    return pvr;
}

TEST(RenderImagePvrCcz, PvrtcAndUnknownFormatsAreRefusedWithALogLine)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> pvr;
        const char* logPart;
    };
    // The compressed cases carry the right amount of data, 8 x 8 pixels at 2 bits being 16 bytes
    // and at 4 bits 32, so they are refused for their format and not their length. The last case
    // is the reverse: 255 bytes where 256 are needed.
    const Case cases[] = {
        {"v3 PVRTC 2bpp", pvrHeadOnly(3, 0, 8, 8, 16), "PVRTC"},
        {"v3 PVRTC 4bpp RGBA", pvrHeadOnly(3, 3, 8, 8, 32), "PVRTC"},
        {"v2 PVRTC 4bpp", pvrHeadOnly(2, 0x19, 8, 8, 32), "PVRTC"},
        {"v2 PVRTC 2bpp", pvrHeadOnly(2, 0x18, 8, 8, 16), "PVRTC"},
        {"v3 ETC1", pvrHeadOnly(3, 6, 8, 8, 32), "not supported"},
        {"v2 unknown type", pvrHeadOnly(2, 0x42, 8, 8, 256), "not supported"},
        {"v3 pixels short", pvrHeadOnly(3, 0x0808080861626772ull, 8, 8, 255), "truncated"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        const std::vector<uint8_t> ccz = eng::encodeCCZ(c.pvr);
        Image img;
        EXPECT_FALSE(img.initWithImageData(ccz.data(), ccz.size(), "t.pvr.ccz")) << c.what;
        EXPECT_TRUE(log.contains(c.logPart)) << c.what;
    }
}

TEST(RenderImagePvrCcz, HugeStatedSizesAreRefusedBeforeAllocating)
{
    LogCapture log;
    std::vector<uint8_t> b = sampleCCZ();
    // A stated length of nearly 4 GiB in front of a tiny stream. The loader has to refuse the
    // number itself, not find out by trying to inflate.
    putBE32(b, 12, 0xFFFFFFF0u);
    Image img;
    EXPECT_FALSE(img.initWithImageData(b.data(), b.size(), "big.pvr.ccz"));
    EXPECT_TRUE(log.contains("refused"));

    // A PVR head announcing an enormous picture inside a small stream.
    std::vector<uint8_t> pvr = pvrHeadOnly(3, 0x0808080861626772ull, 8, 8, 256);
    // Width becomes 4294967295. Times 8 rows and 4 bytes, that no longer fits in 32 bits, so the
    // size check must not be done in 32-bit arithmetic.
    for (int i = 0; i < 4; ++i)
        pvr[28 + i] = 0xff;  // width
    const std::vector<uint8_t> ccz = eng::encodeCCZ(pvr);
    EXPECT_FALSE(img.initWithImageData(ccz.data(), ccz.size(), "wide.pvr.ccz"));
}

TEST(RenderImagePvrCcz, PremultipliedFlagFollowsTheHead)
{
    const std::vector<uint8_t> px = rendertest::patternRGBA(4, 4);
    Image img;
    auto v3p = eng::encodeCCZ(eng::encodePVR(px.data(), 4, 4, PixelFormat::RGBA8888, 3, true));
    ASSERT_TRUE(img.initWithImageData(v3p.data(), v3p.size(), "a.pvr.ccz"));
    EXPECT_TRUE(img.hasPremultipliedAlpha());
    // The same Image is loaded again on purpose: the flag from the first file must be replaced,
    // not kept.
    auto v3s = eng::encodeCCZ(eng::encodePVR(px.data(), 4, 4, PixelFormat::RGBA8888, 3, false));
    ASSERT_TRUE(img.initWithImageData(v3s.data(), v3s.size(), "a.pvr.ccz"));
    EXPECT_FALSE(img.hasPremultipliedAlpha());
    // Pixels are never altered: the flag only tells how they were stored.
    EXPECT_EQ(img.toRGBA8888(), px);

    auto v2 = eng::encodeCCZ(eng::encodePVR(px.data(), 4, 4, PixelFormat::RGBA8888, 2));
    // Version 2 files take the flag from this setting, which is shared by all images and read
    // while loading, so it is set before each load. It is left at false for the tests that follow.
    Image::setPVRv2Premultiplied(true);
    ASSERT_TRUE(img.initWithImageData(v2.data(), v2.size(), "b.pvr.ccz"));
    EXPECT_TRUE(img.hasPremultipliedAlpha());
    Image::setPVRv2Premultiplied(false);
    ASSERT_TRUE(img.initWithImageData(v2.data(), v2.size(), "b.pvr.ccz"));
    EXPECT_FALSE(img.hasPremultipliedAlpha());
}

TEST(RenderImagePng, LoadsPremultipliedUnlessAskedNotTo)
{
    const std::vector<uint8_t> px = {200, 100, 50, 128, 10, 20, 30, 255, 255, 255, 255, 0, 0, 0, 0, 0};
    std::vector<uint8_t> png;
    ASSERT_TRUE(eng::encodePNG(px.data(), 2, 2, 8, png));
    Image straight, pre;
    ASSERT_TRUE(straight.initWithImageData(png.data(), png.size(), "p.png", false));
    ASSERT_TRUE(pre.initWithImageData(png.data(), png.size(), "p.png"));
    EXPECT_EQ(straight.data(), px);
    EXPECT_FALSE(straight.hasPremultipliedAlpha());
    EXPECT_TRUE(pre.hasPremultipliedAlpha());
    // Colour times alpha over 255: 200 * 128 / 255 is 100.4, stored as 100. The opaque pixel is
    // unchanged, and white with zero alpha turns into zeros, although the straight load above
    // keeps its 255s.
    const std::vector<uint8_t> expected = {100, 50, 25, 128, 10, 20, 30, 255, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(pre.data(), expected);
}

TEST(RenderImagePng, BrokenPngFailsWithALogLine)
{
    const std::vector<uint8_t> px = rendertest::patternRGBA(16, 16);
    std::vector<uint8_t> png;
    ASSERT_TRUE(eng::encodePNG(px.data(), 16, 16, 64, png));
    // The cuts fall inside the 8-byte signature, inside the first chunk and in the middle of the
    // file. Even 4 bytes, too few to be recognised by content, must give a line with the file's
    // name.
    for (size_t cut : {size_t(4), size_t(30), png.size() / 2}) {
        LogCapture log;
        Image img;
        EXPECT_FALSE(img.initWithImageData(png.data(), cut, "cut.png")) << cut;
        EXPECT_TRUE(log.contains("cut.png")) << cut;
    }
}

TEST(RenderImageWen, RoundTripsAndChecksItsHead)
{
    const uint32_t w = 5, h = 3;
    const std::vector<uint8_t> px = rendertest::patternRGBA(w, h);
    const std::vector<uint8_t> wen = eng::encodeWEN(px.data(), w, h);
    ASSERT_GE(wen.size(), eng::kWenHeadSize);
    EXPECT_EQ(std::memcmp(wen.data(), "WEN1", 4), 0);

    Image img;
    ASSERT_TRUE(img.initWithImageData(wen.data(), wen.size(), "Map/a/0_0.wen", false));
    EXPECT_EQ(img.width(), w);
    EXPECT_EQ(img.height(), h);
    EXPECT_EQ(img.data(), px);
    // Found by its content too, whatever the name says.
    ASSERT_TRUE(img.initWithImageData(wen.data(), wen.size(), "noext", false));
    EXPECT_EQ(img.data(), px);

    // A premultiplied payload is taken as it stands.
    const std::vector<uint8_t> prewen = eng::encodeWEN(px.data(), w, h, true);
    // Premultiplying is on by default here, yet the pixels must come out unchanged: multiplying a
    // payload already marked as premultiplied would darken it twice.
    ASSERT_TRUE(img.initWithImageData(prewen.data(), prewen.size(), "a.wen"));
    EXPECT_TRUE(img.hasPremultipliedAlpha());
    EXPECT_EQ(img.data(), px);

    struct Case {
        const char* what;
        size_t offset;
        uint8_t value;
        const char* logPart;
    };
    // Each row changes one byte of a good file. Width and height grow by one in the head alone, so
    // they no longer agree with the payload's own 5 x 3. Offset 17 lies in the payload, whose
    // decoder has to report the failure under the file's name.
    const Case cases[] = {
        {"magic", 0, 'X', "magic"},
        {"version", 5, 2, "version"},
        {"flags", 7, 4, "flags"},
        {"width", 11, uint8_t(w + 1), "head says"},
        {"height", 15, uint8_t(h + 1), "head says"},
        {"payload", 17, 0, "a.wen"},
    };
    for (const Case& c : cases) {
        auto b = wen;
        b[c.offset] = c.value;
        LogCapture log;
        EXPECT_FALSE(img.initWithImageData(b.data(), b.size(), "a.wen")) << c.what;
        EXPECT_TRUE(log.contains(c.logPart)) << c.what;
    }
    LogCapture log;
    // Ten bytes end before the width and height have been read in full.
    EXPECT_FALSE(img.initWithImageData(wen.data(), 10, "short.wen"));
    EXPECT_TRUE(log.contains("truncated"));
}

TEST(RenderImage, UnknownBytesAreRefused)
{
    LogCapture log;
    const uint8_t junk[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    Image img;
    EXPECT_FALSE(img.initWithImageData(junk, sizeof junk, "junk.bin"));
    EXPECT_TRUE(log.contains("unknown picture format"));
    // No data at all is a plain failure, so callers need not test for an empty file first.
    EXPECT_FALSE(img.initWithImageData(nullptr, 0, "none.png"));
}

}  // namespace
