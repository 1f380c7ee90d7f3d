// The quad a texel rectangle of a texture makes over a box, as a sprite draws it, for
// code that queues such quads without a sprite node of its own.
#pragma once

#include <cstdint>

#include "engine/BlendFunc.h"
#include "engine/Geometry.h"
#include "engine/QuadBatch.h"

namespace eng {

class Texture2D;

// The texels of `rect` (y counted down from the texture's top edge; a negative width or
// height samples mirrored) over `box`, whose origin is its bottom-left corner, tinted by
// `color` at `opacity`: vertex colours premultiplied for a premultiplied texture, the
// flips swapping the texture coordinates. A null texture gives coordinates of 0.
Quad texturedQuad(const Texture2D* texture, const Rect& rect, const Rect& box, const Color3B& color, uint8_t opacity,
                  bool flipX = false, bool flipY = false);

// The blend function that suits the texture's kind of alpha.
BlendFunc blendForTexture(const Texture2D* texture);

}  // namespace eng
