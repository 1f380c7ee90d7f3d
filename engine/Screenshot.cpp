/*
 * Reads the bound framebuffer back as RGBA bytes and hands them to the PNG writer.
 */
#include "engine/Screenshot.h"

#include "engine/EGLOffscreenContext.h"
#include "engine/PNGCodec.h"
#include "engine/RenderLog.h"

namespace eng {

bool writeFramebufferPNG(const std::string& path, int width, int height) {
    // Tested before the casts below, which would turn -1 into 4294967295.
    if (width <= 0 || height <= 0) {
        renderLog("screenshot: nothing to capture (%dx%d)", width, height);
        return false;
    }
    const std::vector<uint8_t> pixels = readFramebufferRGBA(0, 0, width, height);
    return writePNGFile(path, pixels.data(), uint32_t(width), uint32_t(height));
}

} // namespace eng
