// Sprite sheets copied, texel for texel, into shared textures on the GPU, so that
// sprites of different sheets drawn one after another batch into one draw call
// (an actor's body and weapon, the next actor's shadow). A sheet keeps its own
// texture too: the copy is made again from it after a context loss.
//
// Each sheet lies inside a one-texel border copied from its edge, so that linear
// filtering at the edge reads what clamping to the sheet's edge would. Sheets of
// RGBA8888 up to kMaxSide a side take part; the pages are kPageSide square, one set
// for each blend (premultiplied or not) and filter. Main thread only.
#pragma once

#include "engine/Geometry.h"

namespace eng {

class Texture2D;

namespace sheetatlas {

constexpr unsigned kPageSide = 1024;
constexpr unsigned kMaxSide = 510;

// Where a sheet's texel (0, 0) lies in its page's texture.
struct Place {
    Texture2D* texture = nullptr;
    Point origin;
};

// Copies the sheet into a page and holds it; the sheet's number (> 0), or 0 when
// it takes no part (format, size, or GL cannot read it).
int add(Texture2D* sheet);
// Frees the sheet's room and lets it go.
void remove(int sheet);
// The page and origin of a sheet added, or no texture.
Place placeOf(int sheet);

// After a context loss, once the textures are re-made: copies every sheet again.
bool reloadAll();

// Pages made (tests).
unsigned pageCount();

}  // namespace sheetatlas
}  // namespace eng
