/*
 * Converts between PNG data and RGBA8888 pixels in memory, and writes such pixels to a file.
 * Decoding checks the signature, reads the head, checks the size and only then allocates and reads
 * pixels; the caller's outputs change only on success. Encoding runs libpng twice, once to learn
 * the size and once to fill the buffer.
 */
#include "engine/PNGCodec.h"

#include "engine/RenderLog.h"

#include <png.h>

#include <cstdio>
#include <cstring>

namespace eng {

bool decodePNG(const uint8_t* data, size_t size, uint32_t& width, uint32_t& height, std::vector<uint8_t>& rgba,
               const char* what)
{
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) {
        renderLog("%s: not a PNG picture", what);
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        renderLog("%s: bad PNG head: %s", what, image.message);
        return false;
    }
    // Checked before the pixel buffer is allocated, with the product taken in 64 bits. 16384 x
    // 4096 is exactly kMaxImagePixels and passes; 16384 x 4097 does not.
    if (image.width == 0 || image.height == 0 || image.width > kMaxImageSide || image.height > kMaxImageSide ||
        uint64_t(image.width) * image.height > kMaxImagePixels) {
        renderLog("%s: PNG size %ux%u refused", what, image.width, image.height);
        png_image_free(&image);
        return false;
    }
    // Makes libpng convert whatever the file holds to four bytes a pixel. It must be set before
    // PNG_IMAGE_SIZE, which depends on it: 100 x 50 gives 20000 bytes.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        renderLog("%s: PNG does not decode: %s", what, image.message);
        png_image_free(&image);
        return false;
    }
    width = image.width;
    height = image.height;
    rgba = std::move(pixels);
    return true;
}

bool encodePNG(const uint8_t* rgba, uint32_t width, uint32_t height, size_t stride, std::vector<uint8_t>& out)
{
    if (!rgba || width == 0 || height == 0)
        return false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With a null buffer libpng writes nothing and only stores the needed byte count in size.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba, png_int_32(stride), nullptr)) {
        renderLog("png: cannot size the picture: %s", image.message);
        return false;
    }
    out.resize(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba, png_int_32(stride), nullptr)) {
        renderLog("png: cannot encode the picture: %s", image.message);
        out.clear();
        return false;
    }
    out.resize(size);
    return true;
}

bool writePNGFile(const std::string& path, const uint8_t* rgba, uint32_t width, uint32_t height)
{
    std::vector<uint8_t> bytes;
    if (!encodePNG(rgba, width, height, size_t(width) * 4, bytes))
        return false;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        renderLog("png: cannot write %s", path.c_str());
        return false;
    }
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first in the condition so that the file is closed after a short write too; it
    // also reports errors from flushing buffered bytes.
    if (std::fclose(f) != 0 || !ok) {
        renderLog("png: short write to %s", path.c_str());
        return false;
    }
    return true;
}

}  // namespace eng
