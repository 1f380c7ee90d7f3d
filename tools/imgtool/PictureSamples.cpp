/*
 * Encodes synthetic pictures in memory and returns each as the bytes of a whole file. jpeg(),
 * png() and tiff() feed generated pixels to a codec, while blankPng() lays out its own chunks and
 * takes only compression and checksums from zlib. libtiff has no buffer target here, so its output
 * goes through callbacks into a TiffSink on the caller's stack. An empty vector from png(),
 * blankPng() or tiff() means the encoding failed. The functions share no state, so they can be
 * called in any order.
 */
#include "tools/imgtool/PictureSamples.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include <jpeglib.h>
#include <tiffio.h>
#include <zlib.h>

#include "engine/PNGCodec.h"

namespace picturesamples {

namespace {

// Each coefficient of each component alone: its top bits first (Al = 10, the most
// the encoder takes), then one scan a further bit.
std::vector<jpeg_scan_info> everyBitScript(int components)
{
    constexpr int kFirstAl = 10;
    std::vector<jpeg_scan_info> script;
    auto band = [&](int component, int from, int to) {
        script.push_back({1, {component, 0, 0, 0}, from, to, 0, kFirstAl});
        // Each refinement scan must continue from the bit the previous one ended on: 10 to 9, 9 to
        // 8, down to 1 to 0. With the first scan that makes 11 a band, and 64 bands give the 704
        // of kEveryBitScans.
        for (int ah = kFirstAl; ah > 0; --ah)
            script.push_back({1, {component, 0, 0, 0}, from, to, ah, ah - 1});
    };
    for (int c = 0; c < components; ++c) {
        // The DC band goes first because libjpeg rejects a script that has AC scans of a component
        // before its DC scan.
        band(c, 0, 0);
        for (int k = 1; k < DCTSIZE2; ++k)
            band(c, k, k);
    }
    return script;
}

}  // namespace

std::vector<uint8_t> jpeg(const JpegRecipe& recipe)
{
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    // The stock handler ends the process on a fatal libjpeg error, so there is no failure result
    // to check for below.
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &mem, &size);
    info.image_width = recipe.width;
    info.image_height = recipe.height;
    info.input_components = recipe.components;
    info.in_color_space = recipe.components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    // Needs in_color_space to be set already, and resets the other parameters, so every recipe
    // override has to come after it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, recipe.quality, TRUE);
    if (recipe.fullChroma)
        for (int c = 0; c < info.num_components; ++c)
            info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    // info.scan_info only points into this vector, so it must stay alive and unchanged until
    // jpeg_finish_compress().
    std::vector<jpeg_scan_info> script;
    if (recipe.scans == JpegScans::Progressive) {
        jpeg_simple_progression(&info);
    } else if (recipe.scans == JpegScans::EveryBit) {
        script = everyBitScript(recipe.components);
        info.scan_info = script.data();
        info.num_scans = static_cast<int>(script.size());
    }
    info.arith_code = recipe.arithmetic ? TRUE : FALSE;
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(size_t(recipe.width) * recipe.components, 200);
    // The fixed seed makes a noisy recipe give the same samples on every run.
    std::mt19937 random(7);
    while (info.next_scanline < info.image_height) {
        if (recipe.noise)
            std::generate(row.begin(), row.end(), [&] { return static_cast<uint8_t>(random()); });
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    // mem and size are final only after jpeg_finish_compress(). The library allocated the buffer
    // with malloc, and jpeg_destroy_compress() does not release it, hence the separate free.
    std::vector<uint8_t> out(mem, mem + size);
    jpeg_destroy_compress(&info);
    std::free(mem);
    return out;
}

std::vector<uint8_t> png(uint32_t width, uint32_t height)
{
    std::vector<uint8_t> rgba(size_t(width) * height * 4, 0x80);
    std::vector<uint8_t> out;
    if (!eng::encodePNG(rgba.data(), width, height, width * 4, out))
        out.clear();
    return out;
}

namespace {

// Appends the highest byte first, as PNG wants: 8192 (0x2000) becomes 00 00 20 00.
void putBe32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(v >> shift));
}

// The length field counts the data alone, while the CRC covers type and data but not the length.
// The start of the type is kept as an index because the inserts may reallocate the vector. type
// must hold at least four characters.
void pngChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data)
{
    putBe32(out, uint32_t(data.size()));
    const size_t tagged = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBe32(out, uint32_t(crc32(0, out.data() + tagged, uInt(out.size() - tagged))));
}

}  // namespace

std::vector<uint8_t> blankPng(uint32_t side)
{
    std::vector<uint8_t> header;
    putBe32(header, side);
    putBe32(header, side);
    header.insert(header.end(), {1, 0, 0, 0, 0});  // one bit, grey, deflate, no filter, no interlace
    // Each row is a filter byte, 0 for none, plus its pixels packed eight to a byte and rounded
    // up: side 12 gives 1 + 2 = 3 bytes a row, 36 in all.
    const std::vector<Bytef> rows(size_t(side) * (1 + (side + 7) / 8), 0);
    std::vector<uint8_t> packed(compressBound(uLong(rows.size())));
    // Goes in as the room available and comes back as the bytes used, which the resize below trims
    // to.
    uLongf length = uLongf(packed.size());
    if (compress2(packed.data(), &length, rows.data(), uLong(rows.size()), 9) != Z_OK)
        return {};
    packed.resize(length);
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    pngChunk(out, "IHDR", header);
    pngChunk(out, "IDAT", packed);
    pngChunk(out, "IEND", {});
    return out;
}

namespace {

// The file so far and the cursor that the read, write and seek callbacks share through the handle.
struct TiffSink {
    std::vector<uint8_t> bytes;
    toff_t at = 0;
};

tsize_t sinkRead(thandle_t h, tdata_t buf, tsize_t n)
{
    auto* s = static_cast<TiffSink*>(h);
    // Testing the cursor first keeps the unsigned subtraction from wrapping when it stands past
    // the end. With 10 bytes, the cursor at 8 and 4 wanted, 2 are read.
    const toff_t count = s->at >= s->bytes.size() ? 0 : std::min<toff_t>(toff_t(n), s->bytes.size() - s->at);
    std::memcpy(buf, s->bytes.data() + s->at, count);
    s->at += count;
    return tsize_t(count);
}

tsize_t sinkWrite(thandle_t h, tdata_t buf, tsize_t n)
{
    auto* s = static_cast<TiffSink*>(h);
    // Grows only when the write passes the end, so going back to patch an earlier offset
    // overwrites in place. A gap left by a seek is filled with zeros.
    if (s->at + toff_t(n) > s->bytes.size())
        s->bytes.resize(s->at + n);
    std::memcpy(s->bytes.data() + s->at, buf, size_t(n));
    s->at += n;
    return n;
}

toff_t sinkSeek(thandle_t h, toff_t offset, int whence)
{
    auto* s = static_cast<TiffSink*>(h);
    s->at = (whence == SEEK_CUR ? s->at : whence == SEEK_END ? s->bytes.size() : 0) + offset;
    return s->at;
}

int sinkClose(thandle_t) { return 0; }
toff_t sinkSize(thandle_t h) { return static_cast<TiffSink*>(h)->bytes.size(); }
// Returning 0 tells libtiff that mapping is not available, so it uses sinkRead instead.
int sinkMap(thandle_t, tdata_t*, toff_t*) { return 0; }
void sinkUnmap(thandle_t, tdata_t, toff_t) {}

}  // namespace

std::vector<uint8_t> tiff(uint32_t width, uint32_t height)
{
    TiffSink sink;
    TIFF* tif =
        TIFFClientOpen("sample", "w", &sink, sinkRead, sinkWrite, sinkSeek, sinkClose, sinkSize, sinkMap, sinkUnmap);
    if (tif == nullptr)
        return {};
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    std::vector<uint8_t> row(size_t(width) * 3, 10);
    bool ok = true;
    for (uint32_t y = 0; y < height && ok; ++y)
        ok = TIFFWriteScanline(tif, row.data(), y, 0) == 1;
    // Closing flushes the pending data and writes the directory, so sink.bytes is complete only
    // after this. It also runs after a failed row, to free the handle.
    TIFFClose(tif);
    if (!ok)
        sink.bytes.clear();
    return sink.bytes;
}

}  // namespace picturesamples
