// The draw batches: image regions and bare textures turned into quads of the
// UI batch renderer. Destinations are points in the current transform's
// space, y up, (x, y) the bottom-left corner; sources are texels, y down from
// the top edge, and the top of a source lands on the top of its destination.
#pragma once

#include "engine/Geometry.h"

namespace eng {
class Texture2D;
}
class RenderBatchData;

// A region stretched over (x, y, w, h). Nothing for null, for a region named
// "null" and for one without texture and owner (its resource is unloaded).
// A region of a paged atlas takes (x, y, w, h) as its untrimmed frame and may
// become two quads where it crosses a page border.
void DrawImage(const RenderBatchData* batch, int x, int y, int w, int h, const eng::Color4B& color);
// A whole texture (its content size) stretched over (x, y, w, h).
void DrawImage(eng::Texture2D* texture, int x, int y, int w, int h, const eng::Color4B& color);
// A region as nine slices: the corners of `inner` (texels of the region from
// its top-left corner) keep their size, the edges stretch along them and the
// centre both ways. Slices of no size are skipped.
void DrawImage9(const RenderBatchData* batch, int x, int y, int w, int h, const eng::Color4B& color,
                const eng::Rect& inner);
