#include "engine/QuadBatch.h"

#include "engine/GLProgram.h"
#include "engine/GLStateCache.h"
#include "engine/Matrix.h"

#include <algorithm>
#include <atomic>
#include <cstddef>

namespace eng {

namespace {

std::atomic<unsigned long long> g_drawCalls{0};
std::atomic<unsigned long long> g_quads{0};
std::atomic<unsigned long long> g_uploadBytes{0};

// The run of sprite quads not drawn yet, all with one program, texture, blend function
// and projection.
struct QueuedRun {
    GLProgram* program = nullptr;
    GLuint texture = 0;
    GLenum blendSrc = 0, blendDst = 0;
    Mat4 projection = Mat4::identity();
    std::vector<Quad> quads;
    std::vector<Quad> drawing;  // the run being drawn, so that queueing may go on meanwhile
};

QueuedRun& queued()
{
    static QueuedRun run;
    return run;
}

Vertex placed(const Mat4& m, const Vertex& v)
{
    Vertex out = v;
    out.x = m.m[0] * v.x + m.m[4] * v.y + m.m[8] * v.z + m.m[12];
    out.y = m.m[1] * v.x + m.m[5] * v.y + m.m[9] * v.z + m.m[13];
    out.z = m.m[2] * v.x + m.m[6] * v.y + m.m[10] * v.z + m.m[14];
    return out;
}

}  // namespace

void queueQuad(GLProgram* program, GLuint texture, GLenum blendSrc, GLenum blendDst, const Quad& quad)
{
    QueuedRun& run = queued();
    MatrixStack& stacks = MatrixStack::instance();
    const Mat4& projection = stacks.top(MatrixMode::Projection);
    if (!run.quads.empty() && (program != run.program || texture != run.texture || blendSrc != run.blendSrc ||
                               blendDst != run.blendDst || projection != run.projection))
        flushQueuedQuads();
    if (run.quads.empty()) {
        run.program = program;
        run.texture = texture;
        run.blendSrc = blendSrc;
        run.blendDst = blendDst;
        run.projection = projection;
    }
    const Mat4& modelView = stacks.top(MatrixMode::ModelView);
    run.quads.push_back({placed(modelView, quad.tl), placed(modelView, quad.bl), placed(modelView, quad.tr),
                         placed(modelView, quad.br)});
}

void flushQueuedQuads()
{
    QueuedRun& run = queued();
    if (run.quads.empty())
        return;
    run.drawing.swap(run.quads);
    run.quads.clear();
    drawQuads(run.program, run.projection, run.texture, run.blendSrc, run.blendDst, run.drawing.data(),
              run.drawing.size());
    run.drawing.clear();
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
    static std::vector<uint16_t> indices;
    fillQuadIndices(indices, std::min(count, QuadBatch::kMaxQuadsPerDraw));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    unsigned calls = 0;
    for (size_t first = 0; first < count; first += QuadBatch::kMaxQuadsPerDraw) {
        const size_t n = std::min(QuadBatch::kMaxQuadsPerDraw, count - first);
        const char* base = reinterpret_cast<const char*>(quads + first);
        glVertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), base + offsetof(Vertex, x));
        glVertexAttribPointer(kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), base + offsetof(Vertex, r));
        glVertexAttribPointer(kAttribTexCoords, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), base + offsetof(Vertex, u));
        glDrawElements(GL_TRIANGLES, GLsizei(n * 6), GL_UNSIGNED_SHORT, indices.data());
        countDrawCall(n, n * (sizeof(Quad) + 6 * sizeof(uint16_t)));
        ++calls;
    }
    return calls;
}

unsigned QuadBatch::draw(GLProgram* program, GLuint texture, GLenum blendSrc, GLenum blendDst) const
{
    return drawQuads(program, MatrixStack::instance().modelViewProjection(), texture, blendSrc, blendDst, quads_.data(),
                     quads_.size());
}

}  // namespace eng
