#include "engine/QuadBatch.h"

#include "engine/GLProgram.h"
#include "engine/GLRenderer.h"
#include "engine/GLStateCache.h"
#include "engine/Matrix.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>

namespace eng {

namespace {

std::atomic<unsigned long long> g_drawCalls{0};
std::atomic<unsigned long long> g_quads{0};
std::atomic<unsigned long long> g_uploadBytes{0};

// Quads queued and not drawn yet, all under one projection, in batches of one program,
// texture and blend function each. A quad joins the latest batch of its state when it
// overlaps nothing queued after that batch: pixels that no two of those quads share come
// out the same in either order, so the picture is the queue order's.
struct Box {
    float x0, y0, x1, y1;
    bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    void add(const Box& o)
    {
        x0 = std::min(x0, o.x0);
        y0 = std::min(y0, o.y0);
        x1 = std::max(x1, o.x1);
        y1 = std::max(y1, o.y1);
    }
};

struct QueuedBatch {
    GLProgram* program = nullptr;
    GLuint texture = 0;
    GLenum blendSrc = 0, blendDst = 0;
    Box bounds{};
    std::vector<Quad> quads;
    std::vector<Box> boxes;  // each quad's
};

// A quad passes at most this many batches, and is checked against the quads of a batch
// only when it has at most this many; past either it starts a batch of its own.
constexpr size_t kMaxBatchesPassed = 16;
constexpr size_t kMaxQuadsChecked = 256;

// The queue's scissor box, in the placed space of the queue's projection while `placedValid`.
struct Clip {
    bool on = false;
    int x = 0, y = 0, width = 0, height = 0;  // frame pixels
    bool placedValid = false;
    bool exact = false;  // the projection maps the box to an axis-aligned box of placed space
    Mat4 projection;
    Box placed{};
};

struct Queue {
    Mat4 projection = Mat4::identity();
    unsigned long long projectionVersion = 0;  // the stack's when `projection` was last found current
    Clip clip;
    Box view{};                        // what the projection shows, while `viewExact`
    bool viewExact = false;            // the projection is flat
    std::vector<QueuedBatch> batches;  // the first `used` hold the queue, the rest keep their capacity
    size_t used = 0;
    std::vector<QueuedBatch> drawing;  // the batches being drawn, so that queueing may go on meanwhile
};

Queue& queued()
{
    static Queue queue;
    return queue;
}

Vertex placed(const Mat4& m, const Vertex& v)
{
    Vertex out = v;
    out.x = m.m[0] * v.x + m.m[4] * v.y + m.m[8] * v.z + m.m[12];
    out.y = m.m[1] * v.x + m.m[5] * v.y + m.m[9] * v.z + m.m[13];
    out.z = m.m[2] * v.x + m.m[6] * v.y + m.m[10] * v.z + m.m[14];
    return out;
}

Box boxOf(const Quad& q)
{
    return {std::min({q.tl.x, q.bl.x, q.tr.x, q.br.x}), std::min({q.tl.y, q.bl.y, q.tr.y, q.br.y}),
            std::max({q.tl.x, q.bl.x, q.tr.x, q.br.x}), std::max({q.tl.y, q.bl.y, q.tr.y, q.br.y})};
}

bool covers(const QueuedBatch& batch, const Box& box)
{
    if (!batch.bounds.overlaps(box))
        return false;
    if (batch.boxes.size() > kMaxQuadsChecked)
        return true;
    return std::any_of(batch.boxes.begin(), batch.boxes.end(), [&](const Box& b) { return b.overlaps(box); });
}

// The batch the quad of this state goes into: the latest one of the state that it may
// join without passing a quad it overlaps, else a new one at the end.
QueuedBatch& batchFor(Queue& queue, GLProgram* program, GLuint texture, GLenum blendSrc, GLenum blendDst,
                      const Box& box)
{
    const size_t last = queue.used;
    for (size_t i = last, passed = 0; i > 0 && passed <= kMaxBatchesPassed; --i, ++passed) {
        QueuedBatch& b = queue.batches[i - 1];
        if (b.program == program && b.texture == texture && b.blendSrc == blendSrc && b.blendDst == blendDst)
            return b;
        if (covers(b, box))
            break;
    }
    if (queue.used == queue.batches.size())
        queue.batches.emplace_back();
    QueuedBatch& b = queue.batches[queue.used++];
    b.program = program;
    b.texture = texture;
    b.blendSrc = blendSrc;
    b.blendDst = blendDst;
    b.bounds = box;
    b.quads.clear();
    b.boxes.clear();
    return b;
}

// Whether the projection maps the plane z = 0 to the frame without perspective: x and y
// each on its own, with a depth there that x and y leave alone (the 2-D and the 3-D
// projection alike).
bool flatProjection(const float* m)
{
    return m[1] == 0 && m[4] == 0 && m[3] == 0 && m[7] == 0 && m[0] != 0 && m[5] != 0 && m[15] > 0;
}

// The clip box in the placed space of the queue's projection, on the plane z = 0: exact
// when the projection is flat, so that a quad at z = 0 maps to the frame without perspective.
void placeClip(Queue& queue)
{
    Clip& c = queue.clip;
    c.placedValid = true;
    c.projection = queue.projection;
    const float* m = queue.projection.m;
    c.exact = flatProjection(m);
    if (!c.exact)
        return;
    GLint vp[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, vp);
    if (vp[2] <= 0 || vp[3] <= 0) {
        c.exact = false;
        return;
    }
    const float w = m[15];
    auto placedX = [&](float px) { return ((2.f * (px - float(vp[0])) / float(vp[2]) - 1.f) * w - m[12]) / m[0]; };
    auto placedY = [&](float py) { return ((2.f * (py - float(vp[1])) / float(vp[3]) - 1.f) * w - m[13]) / m[5]; };
    const float ax = placedX(float(c.x)), bx = placedX(float(c.x + c.width));
    const float ay = placedY(float(c.y)), by = placedY(float(c.y + c.height));
    c.placed = {std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
}

// What the queue's projection shows of the plane z = 0, in placed space (whatever the
// viewport, it is drawn onto the whole of it): nothing of a quad at z = 0 wholly outside
// it reaches the frame.
void placeView(Queue& queue)
{
    const float* m = queue.projection.m;
    queue.viewExact = flatProjection(m);
    if (!queue.viewExact)
        return;
    const float w = m[15];
    const float ax = (-w - m[12]) / m[0], bx = (w - m[12]) / m[0];
    const float ay = (-w - m[13]) / m[5], by = (w - m[13]) / m[5];
    queue.view = {std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
}

bool sameColour(const Vertex& a, const Vertex& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

bool near(float a, float b) { return std::abs(a - b) <= 1e-6f * std::max(1.f, std::max(std::abs(a), std::abs(b))); }

// The part of an axis-aligned quad at z = 0 with one colour and texture coordinates linear across
// it that lies in `box`, or false where the quad is not of that kind.
bool clipQuad(const Quad& q, const Box& box, Quad& out)
{
    if (q.tl.x != q.bl.x || q.tr.x != q.br.x || q.tl.y != q.tr.y || q.bl.y != q.br.y || q.tl.x == q.tr.x ||
        q.tl.y == q.bl.y)
        return false;
    if (!sameColour(q.tl, q.bl) || !sameColour(q.tl, q.tr) || !sameColour(q.tl, q.br))
        return false;
    if (!near(q.br.u, q.tr.u + q.bl.u - q.tl.u) || !near(q.br.v, q.tr.v + q.bl.v - q.tl.v))
        return false;
    // s runs from the left corners to the right ones, t from the top corners to the bottom.
    const float dx = q.tr.x - q.tl.x, dy = q.bl.y - q.tl.y;
    const float sa = (box.x0 - q.tl.x) / dx, sb = (box.x1 - q.tl.x) / dx;
    const float ta = (box.y0 - q.tl.y) / dy, tb = (box.y1 - q.tl.y) / dy;
    const float s0 = std::clamp(std::min(sa, sb), 0.f, 1.f), s1 = std::clamp(std::max(sa, sb), 0.f, 1.f);
    const float t0 = std::clamp(std::min(ta, tb), 0.f, 1.f), t1 = std::clamp(std::max(ta, tb), 0.f, 1.f);
    auto at = [&](float s, float t) {
        Vertex v = q.tl;
        v.x = q.tl.x + s * dx;
        v.y = q.tl.y + t * dy;
        v.u = q.tl.u + s * (q.tr.u - q.tl.u) + t * (q.bl.u - q.tl.u);
        v.v = q.tl.v + s * (q.tr.v - q.tl.v) + t * (q.bl.v - q.tl.v);
        return v;
    };
    out = {at(s0, t0), at(s0, t1), at(s1, t0), at(s1, t1)};
    return true;
}

bool inside(const Box& inner, const Box& outer)
{
    return inner.x0 >= outer.x0 && inner.y0 >= outer.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1;
}

void addToBatch(Queue& queue, GLProgram* program, GLuint texture, GLenum blendSrc, GLenum blendDst, const Quad& q,
                const Box& box)
{
    QueuedBatch& b = batchFor(queue, program, texture, blendSrc, blendDst, box);
    b.bounds.add(box);
    b.quads.push_back(q);
    b.boxes.push_back(box);
}

// Whether any part of the quad may lie inside the normalised device box after the
// projection: false only when every corner is in front of the eye and the corners' box
// misses it. Kept out of line: the flat case is the common one.
[[gnu::noinline]] bool mayShow(const Quad& q, const Mat4& projection)
{
    const float* m = projection.m;
    float minX = 2.f, maxX = -2.f, minY = 2.f, maxY = -2.f;
    for (const Vertex* v : {&q.tl, &q.bl, &q.tr, &q.br}) {
        const float cw = m[3] * v->x + m[7] * v->y + m[11] * v->z + m[15];
        if (cw <= 0.f)
            return true;  // behind the eye: let the GL clip it
        const float nx = (m[0] * v->x + m[4] * v->y + m[8] * v->z + m[12]) / cw;
        const float ny = (m[1] * v->x + m[5] * v->y + m[9] * v->z + m[13]) / cw;
        minX = std::min(minX, nx);
        maxX = std::max(maxX, nx);
        minY = std::min(minY, ny);
        maxY = std::max(maxY, ny);
    }
    return maxX >= -1.f && minX <= 1.f && maxY >= -1.f && minY <= 1.f;
}

// False when the quad is left out, as nothing of it would show.
bool queuePlaced(Queue& queue, GLProgram* program, GLuint texture, GLenum blendSrc, GLenum blendDst, const Quad& q)
{
    const Box box = boxOf(q);
    const bool flat = q.tl.z == 0 && q.bl.z == 0 && q.tr.z == 0 && q.br.z == 0;
    if (queue.viewExact && flat) {
        if (!queue.view.overlaps(box))
            return false;  // no pixel of it is in view
    } else if (!mayShow(q, queue.projection)) {
        return false;
    }
    if (!queue.clip.on) {
        addToBatch(queue, program, texture, blendSrc, blendDst, q, box);
        return true;
    }
    if (!queue.clip.placedValid || queue.clip.projection != queue.projection)
        placeClip(queue);
    const Box& clip = queue.clip.placed;
    if (queue.clip.exact && flat) {
        if (!clip.overlaps(box))
            return false;  // the scissor test would keep none of it
        if (inside(box, clip)) {
            addToBatch(queue, program, texture, blendSrc, blendDst, q, box);
            return true;
        }
        Quad cut;
        if (clipQuad(q, clip, cut)) {
            addToBatch(queue, program, texture, blendSrc, blendDst, cut, boxOf(cut));
            return true;
        }
    }
    // Drawn now, after what is queued, under GL's scissor box.
    const Mat4 projection = queue.projection;
    drawQuads(program, projection, texture, blendSrc, blendDst, &q, 1);
    return true;
}

// Makes the queue ready for quads under the current projection.
Queue& queueForCurrentProjection()
{
    Queue& queue = queued();
    const MatrixStack& stack = MatrixStack::instance();
    const unsigned long long version = stack.projectionVersion();
    if (queue.used > 0 && version == queue.projectionVersion)
        return queue;
    const Mat4& projection = stack.projection();
    if (queue.used > 0 && projection != queue.projection)
        flushQueuedQuads();
    if (queue.used == 0) {
        queue.projection = projection;
        placeView(queue);
    }
    queue.projectionVersion = version;
    return queue;
}

}  // namespace

Quad placedQuad(const Mat4& modelView, const Quad& quad)
{
    return {placed(modelView, quad.tl), placed(modelView, quad.bl), placed(modelView, quad.tr),
            placed(modelView, quad.br)};
}

bool queueQuad(GLProgram* program, GLuint texture, GLenum blendSrc, GLenum blendDst, const Quad& quad)
{
    Queue& queue = queueForCurrentProjection();
    return queuePlaced(queue, program, texture, blendSrc, blendDst,
                       placedQuad(MatrixStack::instance().top(MatrixMode::ModelView), quad));
}

size_t queuePlacedQuads(GLProgram* program, GLuint texture, GLenum blendSrc, GLenum blendDst, const Quad* quads,
                        size_t count)
{
    Queue& queue = queueForCurrentProjection();
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i)
        kept += queuePlaced(queue, program, texture, blendSrc, blendDst, quads[i]) ? 1 : 0;
    return kept;
}

void flushQueuedQuads()
{
    Queue& queue = queued();
    queue.clip.placedValid = false;  // the viewport may change before the next quad, queued or not
    if (queue.used == 0)
        return;
    const size_t count = queue.used;
    queue.drawing.swap(queue.batches);
    queue.used = 0;
    const Mat4 projection = queue.projection;
    // Queued quads are clipped already; GL's box is for what draws directly.
    const bool scissor = isScissorTestEnabled();
    if (scissor)
        glDisable(GL_SCISSOR_TEST);
    for (size_t i = 0; i < count; ++i) {
        const QueuedBatch& b = queue.drawing[i];
        drawQuads(b.program, projection, b.texture, b.blendSrc, b.blendDst, b.quads.data(), b.quads.size());
    }
    if (scissor)
        glEnable(GL_SCISSOR_TEST);
    // The drawn batches keep their capacity for the next queue.
    if (queue.used == 0 && queue.batches.size() < queue.drawing.size())
        queue.batches.swap(queue.drawing);
}

void dropQueuedQuads()
{
    Queue& queue = queued();
    queue.used = 0;  // a batch is cleared when it is taken again
    queue.clip.placedValid = false;
}

void setQueueScissor(bool on, int x, int y, int width, int height)
{
    Clip& c = queued().clip;
    if (c.on == on && (!on || (c.x == x && c.y == y && c.width == width && c.height == height)))
        return;
    c.on = on;
    c.x = x;
    c.y = y;
    c.width = width < 0 ? 0 : width;
    c.height = height < 0 ? 0 : height;
    c.placedValid = false;
}

unsigned long long drawCallCount() { return g_drawCalls.load(); }

RenderCounters renderCounters() { return {g_drawCalls.load(), g_quads.load(), g_uploadBytes.load()}; }

void countDrawCall(size_t quads, size_t bytes)
{
    g_drawCalls.fetch_add(1, std::memory_order_relaxed);
    g_quads.fetch_add(quads, std::memory_order_relaxed);
    g_uploadBytes.fetch_add(bytes, std::memory_order_relaxed);
}

void countUpload(size_t bytes) { g_uploadBytes.fetch_add(bytes, std::memory_order_relaxed); }

void fillQuadIndices(std::vector<uint16_t>& indices, size_t quads)
{
    const size_t have = indices.size() / 6;
    if (have >= quads)
        return;
    indices.resize(quads * 6);
    writeQuadIndices(indices.data(), have, quads);
}

void writeQuadIndices(uint16_t* indices, size_t first, size_t last)
{
    for (size_t i = first; i < last; ++i) {
        const uint16_t b = uint16_t(i * 4);
        uint16_t* p = indices + i * 6;
        p[0] = b;
        p[1] = uint16_t(b + 1);
        p[2] = uint16_t(b + 2);
        p[3] = uint16_t(b + 3);
        p[4] = uint16_t(b + 2);
        p[5] = uint16_t(b + 1);
    }
}

namespace {

// The GL buffers quads are drawn from, so that the driver reads no client memory (which it
// would copy into buffers of its own at every call): one index buffer of every quad slot a
// call addresses, written once, and a vertex buffer the quads of each call are written
// into after those of the call before. A write that would not fit starts again at the
// front; the buffer holds several frames' quads, so those have been drawn by then. It
// grows only for a call that needs more than a quarter of it. Made again for a new context.
struct DrawBuffers {
    unsigned generation = ~0u;
    GLuint vertices = 0, indices = 0;
    size_t capacity = 0;  // vertex bytes
    size_t used = 0;
};

constexpr size_t kInitialVertexBytes = size_t(1) << 20;

DrawBuffers& drawBuffers()
{
    static DrawBuffers buffers;
    return buffers;
}

// Binds both buffers with room for `bytes` of vertices; returns the offset to write them at.
size_t bindForVertices(size_t bytes)
{
    DrawBuffers& b = drawBuffers();
    if (b.generation != glstate::contextGeneration()) {
        // Names of a lost context are gone with it.
        b = DrawBuffers{};
        b.generation = glstate::contextGeneration();
        glGenBuffers(1, &b.vertices);
        glGenBuffers(1, &b.indices);
        std::vector<uint16_t> indices;
        fillQuadIndices(indices, QuadBatch::kMaxQuadsPerDraw);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)), indices.data(),
                     GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, b.vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
    if (bytes * 4 > b.capacity) {
        b.capacity = std::max(kInitialVertexBytes, bytes * 4);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(b.capacity), nullptr, GL_DYNAMIC_DRAW);
        b.used = 0;
    } else if (b.used + bytes > b.capacity) {
        b.used = 0;
    }
    const size_t at = b.used;
    b.used += bytes;
    return at;
}

}  // namespace

unsigned drawQuads(GLProgram* program, const Mat4& mvp, GLuint texture, GLenum blendSrc, GLenum blendDst,
                   const Quad* quads, size_t count)
{
    flushQueuedQuads();  // queued sprites come first
    if (!quads || count == 0 || !program || !program->valid())
        return 0;
    program->use();
    program->setUniformMVP(mvp);
    glstate::blendFunc(blendSrc, blendDst);
    glstate::bindTexture2D(texture);
    glstate::enableVertexAttribs(kVertexAttribFlagPosColorTex);
    unsigned calls = 0;
    for (size_t first = 0; first < count; first += QuadBatch::kMaxQuadsPerDraw) {
        const size_t n = std::min(QuadBatch::kMaxQuadsPerDraw, count - first);
        const size_t bytes = n * sizeof(Quad);
        const size_t at = bindForVertices(bytes);
        glBufferSubData(GL_ARRAY_BUFFER, GLintptr(at), GLsizeiptr(bytes), quads + first);
        auto inBuffer = [at](size_t offset) { return reinterpret_cast<const void*>(at + offset); };
        glVertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), inBuffer(offsetof(Vertex, x)));
        glVertexAttribPointer(kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              inBuffer(offsetof(Vertex, r)));
        glVertexAttribPointer(kAttribTexCoords, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), inBuffer(offsetof(Vertex, u)));
        glDrawElements(GL_TRIANGLES, GLsizei(n * 6), GL_UNSIGNED_SHORT, nullptr);
        countDrawCall(n, bytes);
        ++calls;
    }
    // Whatever draws from client memory next finds no buffer bound.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    return calls;
}

unsigned QuadBatch::draw(GLProgram* program, GLuint texture, GLenum blendSrc, GLenum blendDst) const
{
    if (quads_.size() <= kMaxQueuedQuads) {
        if (quads_.empty() || !program || !program->valid())
            return 0;
        for (const Quad& q : quads_)
            queueQuad(program, texture, blendSrc, blendDst, q);
        return 0;
    }
    return drawQuads(program, MatrixStack::instance().modelViewProjection(), texture, blendSrc, blendDst, quads_.data(),
                     quads_.size());
}

}  // namespace eng
