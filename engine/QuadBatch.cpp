#include "engine/QuadBatch.h"

#include "engine/GLProgram.h"
#include "engine/GLStateCache.h"

#include <algorithm>
#include <atomic>
#include <cstddef>

namespace eng {

namespace {
std::atomic<unsigned long long> g_drawCalls{0};
}

unsigned long long drawCallCount() { return g_drawCalls.load(); }
void countDrawCall() { ++g_drawCalls; }

void fillQuadIndices(std::vector<uint16_t>& indices, size_t quads) {
    const size_t have = indices.size() / 6;
    if (have >= quads) return;
    indices.resize(quads * 6);
    for (size_t i = have; i < quads; ++i) {
        const uint16_t b = uint16_t(i * 4);
        uint16_t* p = &indices[i * 6];
        p[0] = b;
        p[1] = uint16_t(b + 1);
        p[2] = uint16_t(b + 2);
        p[3] = uint16_t(b + 3);
        p[4] = uint16_t(b + 2);
        p[5] = uint16_t(b + 1);
    }
}

unsigned QuadBatch::draw(GLProgram* program, GLuint texture, GLenum blendSrc, GLenum blendDst) const {
    if (quads_.empty() || !program || !program->valid()) return 0;
    program->use();
    program->setUniformsForBuiltins();
    glstate::blendFunc(blendSrc, blendDst);
    glstate::bindTexture2D(texture);
    glstate::enableVertexAttribs(kVertexAttribFlagPosColorTex);
    fillQuadIndices(indices_, std::min(quads_.size(), kMaxQuadsPerDraw));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    unsigned calls = 0;
    for (size_t first = 0; first < quads_.size(); first += kMaxQuadsPerDraw) {
        const size_t n = std::min(kMaxQuadsPerDraw, quads_.size() - first);
        const char* base = reinterpret_cast<const char*>(&quads_[first]);
        glVertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), base + offsetof(Vertex, x));
        glVertexAttribPointer(kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), base + offsetof(Vertex, r));
        glVertexAttribPointer(kAttribTexCoords, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), base + offsetof(Vertex, u));
        glDrawElements(GL_TRIANGLES, GLsizei(n * 6), GL_UNSIGNED_SHORT, indices_.data());
        countDrawCall();
        ++calls;
    }
    return calls;
}

} // namespace eng
