/*
 * Turns picture bytes into RGBA pixels, and those into a texture. decodeAvatar checks the byte
 * count, chooses a decoder by the first bytes and empties the output on a refusal, so a caller
 * gets a decoded picture or nothing. Each decoder reads the header and checks the sides before it
 * allocates pixels. The JPEG path leaves libjpeg by longjmp on errors and passed bounds, while the
 * TIFF path feeds libtiff through callbacks over the bytes in memory.
 */
#include "PelmoFriend/AvatarImage.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>

#include "engine/HeapPolicy.h"
#include "engine/Image.h"
#include "engine/Texture2D.h"

namespace pelmo {

namespace {

// Zero sides are refused as well, so pixel buffers are never empty; the largest takes 2048 * 2048
// * 4 bytes, 16 MiB.
bool sizeFits(uint64_t w, uint64_t h) { return w > 0 && h > 0 && w <= kMaxAvatarSide && h <= kMaxAvatarSide; }

AvatarRefusal decodePng(const uint8_t* data, size_t size, AvatarPixels& out)
{
    png_image image;
    // libpng's simplified reader requires a zeroed structure with its version set before the first
    // call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size))
        return AvatarRefusal::Broken;
    if (!sizeFits(image.width, image.height)) {
        // A successful header read leaves libpng state attached to the image, which an early
        // return has to free.
        png_image_free(&image);
        return AvatarRefusal::Side;
    }
    // This asks libpng to convert palette, grey and 16-bit pictures to 8-bit RGBA. It must come
    // before PNG_IMAGE_SIZE, which computes from the format: 100 x 50 gives 20000 bytes.
    image.format = PNG_FORMAT_RGBA;
    out.width = image.width;
    out.height = image.height;
    eng::reserveLargeBuffer(out.rgba, PNG_IMAGE_SIZE(image));
    out.rgba.assign(PNG_IMAGE_SIZE(image), 0);
    // A row stride of 0 means tightly packed rows, top row first.
    const bool ok = png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok ? AvatarRefusal::None : AvatarRefusal::Broken;
}

// The decompressor's error manager, its progress monitor and the bounds' state:
// libjpeg hands the monitor only the decompressor, which reaches this through err.
struct JpegState {
    // Must stay the first member: the callbacks cast libjpeg's err pointer, which points here,
    // back to the whole JpegState.
    jpeg_error_mgr base;
    jpeg_progress_mgr progress;
    std::jmp_buf jump;
    uint64_t pixels = 0;
    uint64_t weight = 1;
    AvatarRefusal refusal = AvatarRefusal::None;
    int scans = 0;

    // False, with the refusal, when the scan numbered `scan` passes a bound.
    bool admits(int scan)
    {
        scans = std::max(scans, scan);
        // For 1000 x 1000 pixels and weight 1, scan 4 makes 4,000,000 and is within the 4,194,304
        // allowed; scan 5 makes 5,000,000 and is refused. The product cannot overflow, since sides
        // and scans are bounded before it is formed.
        if (scan > kMaxJpegScans)
            refusal = AvatarRefusal::Scans;
        else if (pixels * weight * uint64_t(scan) > kMaxJpegWork)
            refusal = AvatarRefusal::Work;
        return refusal == AvatarRefusal::None;
    }
};

// libjpeg requires that error_exit does not return, and its default one ends the process. Jumping
// back to decodeJpeg turns the error into a refusal.
void jpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegState*>(info->err)->jump, 1); }
void jpegQuiet(j_common_ptr, int) {}
void jpegNoOutput(j_common_ptr) {}

// Called before every step of input: a scan's markers, a row of its blocks.
void jpegProgress(j_common_ptr common)
{
    auto* state = reinterpret_cast<JpegState*>(common->err);
    // The monitor has no return value with which to stop libjpeg, so a passed bound also leaves by
    // the jump, with the refusal already recorded.
    if (!state->admits(reinterpret_cast<j_decompress_ptr>(common)->input_scan_number))
        std::longjmp(state->jump, 1);
}

// Kept apart from decodeJpeg's locals: nothing here lives across the longjmp
// but the decompressor, the state and the output, all reached through pointers.
bool decodeJpegInto(jpeg_decompress_struct* info, JpegState* state, const uint8_t* data, size_t size, AvatarPixels& out)
{
    // The source reads directly from the caller's bytes, which must stay alive until decoding
    // ends.
    jpeg_mem_src(info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(info, TRUE) != JPEG_HEADER_OK)
        return false;
    // Set after the header, which fills in a default, and before decompression starts. The format
    // is a libjpeg-turbo extension that writes opaque alpha. There is no conversion from CMYK to
    // it, so such a picture raises an error and ends as Broken.
    info->out_color_space = JCS_EXT_RGBA;
    if (!sizeFits(info->image_width, info->image_height)) {
        state->refusal = AvatarRefusal::Side;
        return false;
    }
    // Pixels and weight have to be known before admits() is asked: with 0 pixels the work bound
    // would let every scan through. The monitor is attached below for the same reason.
    state->pixels = uint64_t(info->image_width) * info->image_height;
    state->weight = info->arith_code ? kArithmeticWeight : 1;
    // The header ends at the first scan.
    if (!state->admits(info->input_scan_number))
        return false;
    info->progress = &state->progress;
    // For a progressive picture this call reads all the scans before any row comes out, so it is
    // here that the monitor sees the scan number climb.
    jpeg_start_decompress(info);
    out.width = info->output_width;
    out.height = info->output_height;
    eng::reserveLargeBuffer(out.rgba, size_t(out.width) * out.height * 4);
    out.rgba.assign(size_t(out.width) * out.height * 4, 0);
    while (info->output_scanline < info->output_height) {
        // libjpeg advances output_scanline itself, so the row address follows from it: at a width
        // of 100, row 3 starts at byte 1200.
        JSAMPROW row = out.rgba.data() + size_t(info->output_scanline) * out.width * 4;
        if (jpeg_read_scanlines(info, &row, 1) != 1)
            return false;
    }
    jpeg_finish_decompress(info);
    return true;
}

AvatarRefusal decodeJpeg(const uint8_t* data, size_t size, AvatarPixels& out, int& scans)
{
    jpeg_decompress_struct info;
    JpegState state;
    info.err = jpeg_std_error(&state.base);
    // The handlers go in after jpeg_std_error, which fills the whole structure with its defaults.
    state.base.error_exit = jpegFail;
    state.base.emit_message = jpegQuiet;
    state.base.output_message = jpegNoOutput;
    state.progress.progress_monitor = jpegProgress;
    JpegState* const kept = &state;
    // Set before jpeg_create_decompress, which can already fail. A jump lands here with 1; without
    // a recorded refusal it came from libjpeg's own error. Code that can jump must not hold locals
    // with destructors, because longjmp would skip them.
    if (setjmp(state.jump)) {
        jpeg_destroy_decompress(&info);
        scans = kept->scans;
        return kept->refusal != AvatarRefusal::None ? kept->refusal : AvatarRefusal::Broken;
    }
    jpeg_create_decompress(&info);
    const bool ok = decodeJpegInto(&info, &state, data, size, out);
    jpeg_destroy_decompress(&info);
    scans = state.scans;
    // Checked before ok, because decodeJpegInto returns false for a passed bound too and only the
    // refusal tells which.
    if (state.refusal != AvatarRefusal::None)
        return state.refusal;
    return ok ? AvatarRefusal::None : AvatarRefusal::Broken;
}

// A read position over the caller's bytes, handed to the callbacks as libtiff's handle. The
// position never passes size: reads stop there and seeks beyond it are refused.
struct TiffSource {
    const uint8_t* data;
    toff_t size;
    toff_t at;
};

tsize_t tiffRead(thandle_t h, tdata_t buf, tsize_t n)
{
    auto* s = static_cast<TiffSource*>(h);
    if (n <= 0 || s->at >= s->size)
        return 0;
    // Near the end the read is short: with 100 bytes, position 90 and 20 wanted, 10 are copied.
    const toff_t count = std::min<toff_t>(static_cast<toff_t>(n), s->size - s->at);
    std::memcpy(buf, s->data + s->at, count);
    s->at += count;
    return static_cast<tsize_t>(count);
}

tsize_t tiffWrite(thandle_t, tdata_t, tsize_t) { return 0; }

toff_t tiffSeek(thandle_t h, toff_t offset, int whence)
{
    auto* s = static_cast<TiffSource*>(h);
    toff_t base = 0;
    if (whence == SEEK_CUR)
        base = s->at;
    else if (whence == SEEK_END)
        base = s->size;
    else if (whence != SEEK_SET)
        return static_cast<toff_t>(-1);
    // Offsets are unsigned, so the sum is tested by subtraction and cannot wrap. With size 100 and
    // position 60, a relative seek of 50 is refused since 60 > 50. A negative offset arrives as a
    // huge number and is refused too.
    if (offset > s->size || base > s->size - offset)
        return static_cast<toff_t>(-1);
    s->at = base + offset;
    return s->at;
}

// Nothing to release: the bytes belong to the caller of decodeTiff.
int tiffClose(thandle_t) { return 0; }
toff_t tiffSize(thandle_t h) { return static_cast<TiffSource*>(h)->size; }
// Returning 0 says that no mapping is available, so libtiff goes through tiffRead.
int tiffMap(thandle_t, tdata_t*, toff_t*) { return 0; }
void tiffUnmap(thandle_t, tdata_t, toff_t) {}

void tiffSilent(const char*, const char*, va_list) {}

AvatarRefusal decodeTiff(const uint8_t* data, size_t size, AvatarPixels& out)
{
    // libtiff's handlers are global to the process, so they are installed once, on the first TIFF,
    // and silence its other users as well.
    static const bool silenced = [] {
        TIFFSetErrorHandler(tiffSilent);
        TIFFSetWarningHandler(tiffSilent);
        return true;
    }();
    (void)silenced;
    TiffSource source{data, static_cast<toff_t>(size), 0};
    // The "m" in the mode turns off memory mapping; "r" opens for reading at the first page, the
    // only one decoded.
    TIFF* tif =
        TIFFClientOpen("avatar", "rm", &source, tiffRead, tiffWrite, tiffSeek, tiffClose, tiffSize, tiffMap, tiffUnmap);
    if (tif == nullptr)
        return AvatarRefusal::Broken;
    uint32_t w = 0;
    uint32_t h = 0;
    bool ok = TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w) == 1 && TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h) == 1;
    if (ok && !sizeFits(w, h)) {
        TIFFClose(tif);
        return AvatarRefusal::Side;
    }
    if (ok) {
        char message[1024];
        // libtiff writes its reason into the message, which must hold 1024 characters; only the
        // yes or no is used.
        ok = TIFFRGBAImageOK(tif, message) == 1;
    }
    if (ok) {
        std::vector<uint32_t> pixels(size_t(w) * h, 0);
        // Top-left orientation is asked for because libtiff's plain RGBA call puts the bottom row
        // first.
        ok = TIFFReadRGBAImageOriented(tif, w, h, pixels.data(), ORIENTATION_TOPLEFT, 0) == 1;
        if (ok) {
            out.width = w;
            out.height = h;
            out.rgba.resize(pixels.size() * 4);
            for (size_t i = 0; i < pixels.size(); ++i) {
                // libtiff packs a pixel into one integer with red in the lowest byte. Taking it
                // apart with its macros gives the same byte order on any machine: 0x80402010
                // becomes 16, 32, 64, 128.
                const uint32_t p = pixels[i];
                out.rgba[i * 4 + 0] = static_cast<uint8_t>(TIFFGetR(p));
                out.rgba[i * 4 + 1] = static_cast<uint8_t>(TIFFGetG(p));
                out.rgba[i * 4 + 2] = static_cast<uint8_t>(TIFFGetB(p));
                out.rgba[i * 4 + 3] = static_cast<uint8_t>(TIFFGetA(p));
            }
        }
    }
    TIFFClose(tif);
    return ok ? AvatarRefusal::None : AvatarRefusal::Broken;
}

}  // namespace

AvatarFormat sniffAvatar(const uint8_t* data, size_t size)
{
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (data == nullptr)
        return AvatarFormat::Unknown;
    if (size >= 8 && std::memcmp(data, kPng, 8) == 0)
        return AvatarFormat::PNG;
    // Only the byte-order mark is tested, "II" for little-endian and "MM" for big-endian. Other
    // data that happens to start so goes to libtiff and is refused as Broken, not Unknown.
    if (size >= 2 && ((data[0] == 'I' && data[1] == 'I') || (data[0] == 'M' && data[1] == 'M')))
        return AvatarFormat::TIFF;
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xD8)
        return AvatarFormat::JPEG;
    return AvatarFormat::Unknown;
}

const char* refusalText(AvatarRefusal refusal)
{
    switch (refusal) {
    case AvatarRefusal::None: return "decoded";
    case AvatarRefusal::Unknown: return "no PNG, JPEG or TIFF picture";
    case AvatarRefusal::Bytes: return "more bytes than the limit";
    case AvatarRefusal::Broken: return "a broken picture";
    case AvatarRefusal::Side: return "a side past the limit";
    case AvatarRefusal::Scans: return "JPEG scans past the bound";
    case AvatarRefusal::Work: return "JPEG pixels times scans past the bound";
    }
    // Reached only by a value outside the enumeration.
    return "";
}

bool decodeAvatar(const uint8_t* data, size_t size, AvatarPixels& out, AvatarDecodeReport* report)
{
    // Cleared before anything is read, so the input bytes must not lie in out's own buffer.
    out = AvatarPixels{};
    AvatarDecodeReport result;
    // Oversized input is not even sniffed; it shares the Unknown case, where the size is tested
    // again to report Bytes instead.
    const AvatarFormat format = size > kMaxAvatarBytes ? AvatarFormat::Unknown : sniffAvatar(data, size);
    switch (format) {
    case AvatarFormat::PNG: result.refusal = decodePng(data, size, out); break;
    case AvatarFormat::JPEG: result.refusal = decodeJpeg(data, size, out, result.scans); break;
    case AvatarFormat::TIFF: result.refusal = decodeTiff(data, size, out); break;
    case AvatarFormat::Unknown:
        result.refusal = size > kMaxAvatarBytes ? AvatarRefusal::Bytes : AvatarRefusal::Unknown;
        break;
    }
    // A decoder that fails midway may have left sizes and part of the rows behind.
    if (result.refusal != AvatarRefusal::None)
        out = AvatarPixels{};
    if (report)
        *report = result;
    return result.refusal == AvatarRefusal::None;
}

eng::Texture2D* avatarTexture(AvatarPixels&& pixels)
{
    auto* texture = new eng::Texture2D();
    const eng::Size size(float(pixels.width), float(pixels.height));
    if (texture->initWithPixels(pixels.rgba, eng::PixelFormat::RGBA8888, pixels.width, pixels.height, size, false)) {
        // Resets the width and height too, so they do not describe a buffer that is gone.
        pixels = AvatarPixels{};
        return texture;
    }
    // Drops the only reference, which frees the texture that could not be filled.
    texture->release();
    return nullptr;
}

}  // namespace pelmo
