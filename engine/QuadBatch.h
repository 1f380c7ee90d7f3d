// Textured, coloured quads, drawn with one indexed call.
// Vertex layout (24 bytes): position x, y, z (floats), colour r, g, b, a
// (bytes), texture u, v (floats); quad corners in the order top-left,
// bottom-left, top-right, bottom-right. Labels and particle systems draw
// through it, and it is the fast path the benchmarks measure.
#pragma once

#include "engine/GL.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class GLProgram;
struct Mat4;

struct Vertex {
    float x, y, z;
    uint8_t r, g, b, a;
    float u, v;
};
static_assert(sizeof(Vertex) == 24, "vertex layout");

struct Quad {
    Vertex tl, bl, tr, br;
};
static_assert(sizeof(Quad) == 96, "quad layout");

// Draws `count` quads as indexed triangles, written into the drawing layer's
// vertex buffer and drawn with its index buffer (no buffer is left bound): the
// program made current with `mvp` as its model-view-projection matrix,
// blending set to (src, dst), the texture bound on unit 0. More than 16384
// quads take several calls. Returns the draw calls made.
// (The UI's own batch passes its quads, transformed already, with the
// projection matrix alone.)
unsigned drawQuads(GLProgram* program, const Mat4& mvp, GLuint texture, GLenum blendSrc, GLenum blendDst,
                   const Quad* quads, size_t count);

// Writes the six indices of every quad slot below `quads`.
void fillQuadIndices(std::vector<uint16_t>& indices, size_t quads);
// Writes the six indices of quad slots first to last - 1 into a buffer of at
// least 6 x last entries.
void writeQuadIndices(uint16_t* indices, size_t first, size_t last);

class QuadBatch {
public:
    // 16-bit indices address this many quads at most per draw call.
    static constexpr size_t kMaxQuadsPerDraw = 16384;

    void clear() { quads_.clear(); }
    void add(const Quad& q) { quads_.push_back(q); }
    std::vector<Quad>& quads() { return quads_; }
    const std::vector<Quad>& quads() const { return quads_; }
    size_t size() const { return quads_.size(); }

    // A batch of at most this many quads goes to the sprites' queue.
    static constexpr size_t kMaxQueuedQuads = 256;

    // Draws every quad with the program (its MVP uniform set from the matrix
    // stacks), the texture on unit 0 and the blend function; more quads than
    // one call can index are drawn in several calls. A batch of up to
    // kMaxQueuedQuads is queued as sprites are (queueQuad) and drawn with them.
    // Returns the draw calls made now.
    unsigned draw(GLProgram* program, GLuint texture, GLenum blendSrc, GLenum blendDst) const;

private:
    std::vector<Quad> quads_;
};

// Sprites, labels and the UI's batch draw through one queue: quads with the same
// program, texture, blend function and projection go to GL in one call. A quad joins
// the quads of its state queued before it unless it overlaps a quad of another state
// queued in between, so the picture is the one that drawing each quad at once, in the
// order queued, would give. A quad is given in the node's space and placed on the CPU
// with the current model-view matrix (queuePlacedQuads: placed already); the queue is
// drawn with the projection matrix alone. A quad of which nothing would show in the frame
// is left out (queuePlacedQuads returns how many were kept). Whatever else draws, reads pixels, or changes
// the target, viewport, scissor, a program's uniforms or a texture draws the queue first
// (flushQueuedQuads).
// False when the quad was left out.
bool queueQuad(GLProgram* program, GLuint texture, GLenum blendSrc, GLenum blendDst, const Quad& quad);
// The quad's corners placed with `modelView`, as queueQuad places them.
Quad placedQuad(const Mat4& modelView, const Quad& quad);
size_t queuePlacedQuads(GLProgram* program, GLuint texture, GLenum blendSrc, GLenum blendDst, const Quad* quads,
                        size_t count);
// Draws the queue, if anything waits in it.
void flushQueuedQuads();
// Forgets the queue undrawn: its programs and textures belong to a context being
// destroyed, and the next context must not draw them.
void dropQueuedQuads();

// The scissor box (frame pixels, origin bottom-left) that quads queued from now on are
// clipped to, or none. The renderer's scissor calls set it; GL's own scissor box is for
// what draws directly. Queued quads are clipped on the CPU where that gives the pixels the
// scissor test would (axis-aligned quads under a projection without rotation or depth,
// attributes linear across the quad), dropped when wholly outside, and otherwise drawn at
// once under GL's box; so a change of the box draws nothing and the queue goes on.
void setQueueScissor(bool on, int x, int y, int width, int height);

// What the drawing layer handed to GL since start (statistics, tests): draw calls, the
// quads they drew (a fan or strip counts its vertices / 4), and the bytes uploaded for
// them: vertices (written to a buffer, or read from client memory), and texture pixels.
struct RenderCounters {
    unsigned long long drawCalls = 0;
    unsigned long long quads = 0;
    unsigned long long uploadBytes = 0;
};
RenderCounters renderCounters();
unsigned long long drawCallCount();
// One draw call of `quads` quads for which `bytes` of vertices were handed to GL.
void countDrawCall(size_t quads, size_t bytes);
// Bytes handed to GL otherwise (texture pixels).
void countUpload(size_t bytes);

}  // namespace eng
