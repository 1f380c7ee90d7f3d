/*
 * Computes the texture coordinates, vertex colours and corners of one quad, and picks the blend
 * function to go with it. Both functions treat a null texture as premultiplied, so colours and
 * blending agree.
 */
#include "engine/TexturedQuad.h"

#include <utility>

#include "engine/Texture2D.h"

namespace eng {

Quad texturedQuad(const Texture2D* texture, const Rect& rect, const Rect& box, const Color3B& color, uint8_t opacity,
                  bool flipX, bool flipY)
{
    float uL = 0, uR = 0, vT = 0, vB = 0;
    // A texture without a size would mean a division by zero; the coordinates stay 0 then.
    if (texture && texture->getPixelsWide() && texture->getPixelsHigh()) {
        const float tw = float(texture->getPixelsWide()), th = float(texture->getPixelsHigh());
        // A negative width runs from x leftwards: the texels [x + w, x] mirrored.
        uL = rect.origin.x / tw;
        // In a texture 100 texels wide, x = 30 with width -10 gives uL = 0.3 and uR = 0.2.
        uR = (rect.origin.x + rect.size.width) / tw;
        vT = rect.origin.y / th;
        vB = (rect.origin.y + rect.size.height) / th;
    }
    if (flipX)
        std::swap(uL, uR);
    if (flipY)
        std::swap(vT, vB);
    // Premultiplied textures take premultiplied vertex colours.
    uint8_t r = color.r, g = color.g, b = color.b;
    if (!texture || texture->hasPremultipliedAlpha()) {
        // The product is an int, so it does not wrap: 200 at opacity 128 gives 25600 / 255 = 100.
        r = uint8_t(r * opacity / 255);
        g = uint8_t(g * opacity / 255);
        b = uint8_t(b * opacity / 255);
    }
    auto vtx = [&](float x, float y, float u, float v) { return Vertex{x, y, 0.f, r, g, b, opacity, u, v}; };
    const float left = box.origin.x, bottom = box.origin.y;
    const float right = left + box.size.width, top = bottom + box.size.height;
    return Quad{vtx(left, top, uL, vT), vtx(left, bottom, uL, vB), vtx(right, top, uR, vT), vtx(right, bottom, uR, vB)};
}

BlendFunc blendForTexture(const Texture2D* texture)
{
    return (!texture || texture->hasPremultipliedAlpha()) ? kBlendPremultiplied : kBlendStraight;
}

}  // namespace eng
