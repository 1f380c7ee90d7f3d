// Sheets copied, texel for texel, into shared textures on the GPU, so that quads of
// different sheets drawn one after another batch into one draw call (an actor's
// body and weapon, the next actor's shadow; a window's pictures, icons and label
// glyphs). A sheet keeps its own texture too: the copy is made again from it after
// a context loss.
//
// Two kinds of holders: sprite sheets are added and removed by number, the atlas
// holding a reference meanwhile; textures whose pixels stay as loaded (UI sheets,
// font pages) are offered, placed at their first look-up and leave their room when
// they are destroyed or their pixels change (the atlas holds no reference on them),
// or when the pages are packed again without them (newFrame).
//
// Each sheet lies inside a one-texel border copied from its edge, so that linear
// filtering at the edge reads what clamping to the sheet's edge would. Sheets of
// RGBA8888 up to kMaxSide a side take part; the pages hold kPageSide square, one set
// for each blend (premultiplied or not) and filter. A page's texture is kPageSide wide
// and only as high as its sheets reach, a power of two from kFirstPageRows: it is made
// again higher, its texels copied, when a sheet is placed above it. Main thread only.
#pragma once

#include "engine/Geometry.h"

namespace eng {

class Texture2D;

namespace sheetatlas {

// Three 512-texel sheets with their borders side by side.
constexpr unsigned kPageSide = 2048;
constexpr unsigned kMaxSide = kPageSide / 2 - 2;
constexpr unsigned kFirstPageRows = 256;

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

// Marks a texture whose pixels stay as loaded as one that may draw from a page.
void offer(Texture2D* texture);
// The page and origin of an offered texture, placing it at the first call (a GL
// context current); no texture when it takes no part or was not offered.
Place placeOf(Texture2D* texture);
// Frees the room of an offered texture placed (its destructor, a change of its pixels).
void forget(Texture2D* texture);

// Where a texture coordinate of a sheet (0..1 across the sheet's pixels) lies on its page.
float pageU(const Place& place, const Texture2D* sheet, float u);
float pageV(const Place& place, const Texture2D* sheet, float v);

// An offered sheet not looked up in this many frames may leave its room (newFrame).
constexpr unsigned long kIdleFrames = 60;

// At the start of each frame, before anything of it is drawn (the renderer calls it). Where
// an offered texture found no room on the first page of its kind, the pages of that kind
// are packed again: the offered textures looked up in the last kIdleFrames frames are
// copied in anew, in the order they came, and the others leave their rooms, to be placed
// again at their next look-up. So the pictures of a window opened late join the font pages
// and shared sheets on the first page, in place of those of windows long closed. Pages
// holding sheets added by number are left as they are. A place looked up before is good
// until the next call.
void newFrame();

// After a context loss, once the textures are re-made: copies every sheet again.
bool reloadAll();

// Changes when a page's texture is replaced by a higher one: quads kept from a frame to
// the next with places on the pages (texture and coordinates) are good while it stays.
// Read at every kept sprite frame drawn, so inline.
extern unsigned g_layoutStamp;
inline unsigned layoutStamp() { return g_layoutStamp; }

// Pages made (tests).
unsigned pageCount();

}  // namespace sheetatlas
}  // namespace eng
