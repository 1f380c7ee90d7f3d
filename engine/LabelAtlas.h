// Pictures of labels, painted into shared pages so that a label drawn the same way frame
// after frame is one quad, not a quad a glyph, and labels side by side batch on one page.
// A holder reserves a room, asks for it to be painted with quads of its own textures
// (positions in the page's texels), and draws from the page once the room is painted:
// rooms asked for in a frame are painted together before the next frame's clear
// (paintPending, the renderer's beginFrame), a few draw calls for all of them.
//
// Each room keeps a one-texel transparent border, so that linear filtering at its edge
// reads nothing of its neighbours. The pages hold premultiplied colour and filter
// linearly. A page of a context gone is let go with every room on it: holders see their
// room as not painted (painted() false) and reserve again. Main thread only.
#pragma once

#include "engine/GL.h"
#include "engine/Geometry.h"
#include "engine/QuadBatch.h"

#include <cstddef>
#include <cstdint>

namespace eng {

class Texture2D;

namespace labelatlas {

constexpr unsigned kPageWide = 2048;
constexpr unsigned kPageHigh = 2048;
// Pages made at most; a room that fits none of them is refused.
constexpr unsigned kMaxPages = 2;
// The largest picture a room holds.
constexpr unsigned kMaxWide = kPageWide - 2;
constexpr unsigned kMaxHigh = 256;

// A room: the picture's texels at (x, y) of w x h on page `page`, inside its border.
struct Room {
    int page = -1;
    unsigned x = 0, y = 0, w = 0, h = 0;
    unsigned epoch = 0;
    uint64_t job = 0;  // the painting asked for last
    bool held() const { return page >= 0; }
};

// A room of w x h texels; one not held when none is left or the size is out of range.
Room reserve(unsigned w, unsigned h);
// Gives the room back (a painting asked for and not done yet is dropped); the room is
// not held after it. A room of a page let go is only forgotten.
void release(Room& room);
// Asks for the room to be cleared and painted with the quads, quad i from texture
// textures[i], blended premultiplied (one, one minus source alpha); positions are page
// texels. A later call for the same room before the pass replaces the earlier.
void paint(Room& room, const Quad* quads, const GLuint* textures, size_t count);
// Whether the room is held on a live page and its last painting was done.
bool painted(const Room& room);
// The room's page texture, or null.
Texture2D* pageTexture(const Room& room);

// Paints every room asked for since the last pass (a current context).
void paintPending();

// Tests: pages made now, passes that painted something, rooms held.
unsigned pageCount();
unsigned long long paintPasses();
size_t roomsHeld();

}  // namespace labelatlas
}  // namespace eng
