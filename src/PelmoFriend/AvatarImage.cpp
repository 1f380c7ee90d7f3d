#include "PelmoFriend/AvatarImage.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>

namespace pelmo {

namespace {

bool sizeFits(uint64_t w, uint64_t h) { return w > 0 && h > 0 && w <= kMaxAvatarSide && h <= kMaxAvatarSide; }

bool decodePng(const uint8_t* data, size_t size, AvatarPixels& out)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size))
        return false;
    if (!sizeFits(image.width, image.height)) {
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    out.width = image.width;
    out.height = image.height;
    out.rgba.assign(PNG_IMAGE_SIZE(image), 0);
    const bool ok = png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

struct JpegError {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void jpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }
void jpegQuiet(j_common_ptr, int) {}
void jpegNoOutput(j_common_ptr) {}

// Kept apart from decodeJpeg's locals: nothing here lives across the longjmp
// but the decompressor and the output, both reached through pointers.
bool decodeJpegInto(jpeg_decompress_struct* info, const uint8_t* data, size_t size, AvatarPixels& out)
{
    jpeg_mem_src(info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(info, TRUE) != JPEG_HEADER_OK)
        return false;
    info->out_color_space = JCS_EXT_RGBA;
    if (!sizeFits(info->image_width, info->image_height))
        return false;
    jpeg_start_decompress(info);
    out.width = info->output_width;
    out.height = info->output_height;
    out.rgba.assign(size_t(out.width) * out.height * 4, 0);
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = out.rgba.data() + size_t(info->output_scanline) * out.width * 4;
        if (jpeg_read_scanlines(info, &row, 1) != 1)
            return false;
    }
    jpeg_finish_decompress(info);
    return true;
}

bool decodeJpeg(const uint8_t* data, size_t size, AvatarPixels& out)
{
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.base);
    error.base.error_exit = jpegFail;
    error.base.emit_message = jpegQuiet;
    error.base.output_message = jpegNoOutput;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    const bool ok = decodeJpegInto(&info, data, size, out);
    jpeg_destroy_decompress(&info);
    return ok;
}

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
    if (offset > s->size || base > s->size - offset)
        return static_cast<toff_t>(-1);
    s->at = base + offset;
    return s->at;
}

int tiffClose(thandle_t) { return 0; }
toff_t tiffSize(thandle_t h) { return static_cast<TiffSource*>(h)->size; }
int tiffMap(thandle_t, tdata_t*, toff_t*) { return 0; }
void tiffUnmap(thandle_t, tdata_t, toff_t) {}

void tiffSilent(const char*, const char*, va_list) {}

bool decodeTiff(const uint8_t* data, size_t size, AvatarPixels& out)
{
    static const bool silenced = [] {
        TIFFSetErrorHandler(tiffSilent);
        TIFFSetWarningHandler(tiffSilent);
        return true;
    }();
    (void)silenced;
    TiffSource source{data, static_cast<toff_t>(size), 0};
    TIFF* tif = TIFFClientOpen("avatar", "rm", &source, tiffRead, tiffWrite, tiffSeek, tiffClose, tiffSize, tiffMap,
                               tiffUnmap);
    if (tif == nullptr)
        return false;
    uint32_t w = 0;
    uint32_t h = 0;
    bool ok = TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w) == 1 && TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h) == 1 &&
              sizeFits(w, h);
    if (ok) {
        char message[1024];
        ok = TIFFRGBAImageOK(tif, message) == 1;
    }
    if (ok) {
        std::vector<uint32_t> pixels(size_t(w) * h, 0);
        ok = TIFFReadRGBAImageOriented(tif, w, h, pixels.data(), ORIENTATION_TOPLEFT, 0) == 1;
        if (ok) {
            out.width = w;
            out.height = h;
            out.rgba.resize(pixels.size() * 4);
            for (size_t i = 0; i < pixels.size(); ++i) {
                const uint32_t p = pixels[i];
                out.rgba[i * 4 + 0] = static_cast<uint8_t>(TIFFGetR(p));
                out.rgba[i * 4 + 1] = static_cast<uint8_t>(TIFFGetG(p));
                out.rgba[i * 4 + 2] = static_cast<uint8_t>(TIFFGetB(p));
                out.rgba[i * 4 + 3] = static_cast<uint8_t>(TIFFGetA(p));
            }
        }
    }
    TIFFClose(tif);
    return ok;
}

}  // namespace

AvatarFormat sniffAvatar(const uint8_t* data, size_t size)
{
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (data == nullptr)
        return AvatarFormat::Unknown;
    if (size >= 8 && std::memcmp(data, kPng, 8) == 0)
        return AvatarFormat::PNG;
    if (size >= 2 && ((data[0] == 'I' && data[1] == 'I') || (data[0] == 'M' && data[1] == 'M')))
        return AvatarFormat::TIFF;
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xD8)
        return AvatarFormat::JPEG;
    return AvatarFormat::Unknown;
}

bool decodeAvatar(const uint8_t* data, size_t size, AvatarPixels& out)
{
    out = AvatarPixels{};
    bool ok = false;
    switch (sniffAvatar(data, size)) {
    case AvatarFormat::PNG: ok = decodePng(data, size, out); break;
    case AvatarFormat::JPEG: ok = decodeJpeg(data, size, out); break;
    case AvatarFormat::TIFF: ok = decodeTiff(data, size, out); break;
    case AvatarFormat::Unknown: break;
    }
    if (!ok)
        out = AvatarPixels{};
    return ok;
}

}  // namespace pelmo
