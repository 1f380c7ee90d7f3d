/*
 * Collects textured quads in a growing buffer and hands them in groups to the queue the sprites
 * use. A caller picks the state with setTexture and setShader, then calls drawImage for each
 * picture, and flush passes on what waits. One program, texture and page serve the whole buffer,
 * so those calls send out the waiting quads before they store a new value. The renderer holds one
 * reference to its texture and one to its program.
 */
#include "UI/UIBatchRenderer.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/util/Singleton.h"
#include "engine/GLProgram.h"
#include "engine/GLStateCache.h"
#include "engine/Matrix.h"
#include "engine/QuadBatch.h"
#include "engine/ShaderCache.h"
#include "engine/SheetAtlas.h"
#include "engine/Texture2D.h"

namespace {

// Ends the process, so the code after each allocation check can use the buffer without a failure
// path.
[[noreturn]] void allocationFailed(const char* buffer)
{
    std::fprintf(stderr, "UIBatchRenderer: cannot allocate %s\n", buffer);
    std::abort();
}

}  // namespace

UIBatchRenderer* UIBatchRenderer::instance() { return &Singleton<UIBatchRenderer>::instance(); }

UIBatchRenderer::UIBatchRenderer() { eng::Texture2D::setReleaseCallback(UITextureReleseCallback); }

UIBatchRenderer::~UIBatchRenderer()
{
    // Cleared only while it is still this renderer's function, so a callback installed later by
    // other code stays in place.
    if (eng::Texture2D::getReleaseCallback() == UITextureReleseCallback)
        eng::Texture2D::setReleaseCallback(nullptr);
    std::free(m_pQuads);
    std::free(m_pIndices);
    m_pQuads = nullptr;
    m_pIndices = nullptr;
    // The texture and the program belong to a GL context that may be gone by now.
}

void UITextureReleseCallback(eng::Texture2D* texture) { UIBatchRenderer::instance()->OnTextrueRelese(texture); }

void UIBatchRenderer::initilize()
{
    // Lets the method be called again: old buffers and references go first, and the blend returns
    // to its starting values.
    unintilize();
    eng::GLProgram* program = eng::ShaderCache::instance().programForKey(eng::kShaderPositionTextureColor);
    // Without a program the member stays null, and flush then discards its quads instead of
    // queuing them.
    if (program)
        program->retain();
    m_pShaderProgram = program;
    m_uTotalQuads = 0;
    m_uCapacity = 10;
    m_pQuads = static_cast<eng::Quad*>(std::calloc(m_uCapacity, sizeof(eng::Quad)));
    if (!m_pQuads)
        allocationFailed("m_pQuads");
    m_pIndices = static_cast<uint16_t*>(std::calloc(size_t(m_uCapacity) * 6, sizeof(uint16_t)));
    if (!m_pIndices)
        allocationFailed("m_pIndices");
    setupIndices();
}

void UIBatchRenderer::unintilize()
{
    std::free(m_pQuads);
    std::free(m_pIndices);
    m_pQuads = nullptr;
    m_pIndices = nullptr;
    m_uTotalQuads = 0;
    // The capacity stays at 10 though the buffers are gone; drawImage sees the null pointer and
    // allocates that many.
    m_uCapacity = 10;
    m_pBatchPage = nullptr;
    if (m_pTexture) {
        eng::Texture2D* texture = m_pTexture;
        // Cleared before the release: should the release callback run, OnTextrueRelese no longer
        // finds this texture as the current one and returns at once.
        m_pTexture = nullptr;
        texture->release();
    }
    if (m_pShaderProgram) {
        eng::GLProgram* program = m_pShaderProgram;
        m_pShaderProgram = nullptr;
        program->release();
    }
    m_blendSrc = GL_ONE;
    m_blendDst = GL_ONE_MINUS_SRC_ALPHA;
}

void UIBatchRenderer::setShader(eng::GLProgram* program)
{
    if (!program || program == m_pShaderProgram)
        return;
    // The waiting quads were added for the old program, so they must leave while it is still the
    // member flush reads.
    flush();
    program->retain();
    if (m_pShaderProgram)
        m_pShaderProgram->release();
    m_pShaderProgram = program;
}

void UIBatchRenderer::setTexture(eng::Texture2D* texture)
{
    if (texture == m_pTexture)
        return;
    flush();
    if (texture)
        texture->retain();
    // If this release triggers the callback, OnTextrueRelese clears the texture and the count; the
    // batch is already empty, and the assignment below then sets the new texture.
    if (m_pTexture)
        m_pTexture->release();
    m_pTexture = texture;
}

void UIBatchRenderer::OnTextrueRelese(eng::Texture2D* texture)
{
    if (!texture || texture != m_pTexture)
        return;
    // Its quads would sample a texture that no longer exists.
    m_pTexture = nullptr;
    m_pBatchPage = nullptr;
    m_uTotalQuads = 0;
}

void UIBatchRenderer::setupIndices()
{
    // Indices are written for the whole capacity, not just the waiting quads, so drawImage only
    // has to fill in vertices. They must be rewritten after each resize.
    if (m_pIndices)
        eng::writeQuadIndices(m_pIndices, 0, m_uCapacity);
}

void UIBatchRenderer::resizeCapicity(unsigned capacity)
{
    if (capacity == m_uCapacity && m_pQuads && m_pIndices)
        return;
    if (capacity == 0)
        capacity = 1;
    // Shrinking below the waiting count drops the last quads.
    if (m_uTotalQuads > capacity)
        m_uTotalQuads = capacity;
    // With no buffer the old size counts as 0, so the memset below clears the whole new block, not
    // just its tail.
    const unsigned old = m_pQuads ? m_uCapacity : 0;
    auto* quads = static_cast<eng::Quad*>(std::realloc(m_pQuads, size_t(capacity) * sizeof(eng::Quad)));
    if (!quads)
        allocationFailed("tmpQuads");
    if (capacity > old)
        std::memset(quads + old, 0, size_t(capacity - old) * sizeof(eng::Quad));
    // Stored at once, because realloc may have moved the block and the former pointer is no longer
    // valid.
    m_pQuads = quads;
    auto* indices = static_cast<uint16_t*>(std::realloc(m_pIndices, size_t(capacity) * 6 * sizeof(uint16_t)));
    if (!indices)
        allocationFailed("tmpIndices");
    m_pIndices = indices;
    m_uCapacity = capacity;
    setupIndices();
}

void UIBatchRenderer::drawImage(int rx, int ry, int rw, int rh, int tw, int th, int x, int y, int w, int h,
                                const eng::Color4B& color)
{
    const eng::sheetatlas::Place onPage = eng::sheetatlas::placeOf(m_pTexture);
    // A batch is queued under a single texture name, so a quad on another page than the waiting
    // ones cannot join them.
    if (m_uTotalQuads >= kMaxQuads || (m_uTotalQuads > 0 && onPage.texture != m_pBatchPage))
        flush();
    m_pBatchPage = onPage.texture;
    // Growth starts one quad early, keeping a spare slot: with capacity 10 and 9 waiting, the
    // tenth quad raises it to 11 * 4 / 3 = 14. The limit is kMaxQuads + 1 for the same reason.
    if (!m_pQuads || m_uTotalQuads + 1 >= m_uCapacity) {
        unsigned grown = m_pQuads ? (m_uCapacity + 1) * 4 / 3 : m_uCapacity;
        if (grown > kMaxQuads + 1)
            grown = kMaxQuads + 1;
        resizeCapicity(grown);
    }

    const eng::Mat4& mv = eng::MatrixStack::instance().modelView();
    // Applies the column-major matrix to (px, py, 0); the w row is not used.
    auto place = [&mv](eng::Vertex& v, float px, float py) {
        const float* m = mv.m;
        v.x = m[0] * px + m[4] * py + m[12];
        v.y = m[1] * px + m[5] * py + m[13];
        v.z = m[2] * px + m[6] * py + m[14];
    };
    eng::Quad& q = m_pQuads[m_uTotalQuads];
    const float fx = float(x), fy = float(y), fw = float(w), fh = float(h);
    place(q.bl, fx, fy);
    place(q.br, fx + fw, fy);
    place(q.tl, fx, fy + fh);
    place(q.tr, fx + fw, fy + fh);

    const float twf = float(tw ? tw : 1), thf = float(th ? th : 1);
    // The edges sit on texel centres, which keeps linear filtering from blending in neighbouring
    // pictures. For rx 10, rw 20, tw 100, uL is 21 / 200 = 0.105 and uR is 0.105 + 38 / 200 =
    // 0.295, the centres of texels 10 and 29.
    float uL = (2.f * rx + 1.f) / (2.f * twf);
    float uR = uL + (2.f * rw - 2.f) / (2.f * twf);
    float vT = (2.f * ry + 1.f) / (2.f * thf);
    float vB = vT + (2.f * rh - 2.f) / (2.f * thf);
    if (onPage.texture) {
        // The same texels, at the sheet's place on its page.
        uL = eng::sheetatlas::pageU(onPage, m_pTexture, uL);
        uR = eng::sheetatlas::pageU(onPage, m_pTexture, uR);
        vT = eng::sheetatlas::pageV(onPage, m_pTexture, vT);
        vB = eng::sheetatlas::pageV(onPage, m_pTexture, vB);
    }
    q.tl.u = uL;
    q.tl.v = vT;
    q.bl.u = uL;
    q.bl.v = vB;
    q.tr.u = uR;
    q.tr.v = vT;
    q.br.u = uR;
    q.br.v = vB;

    const unsigned a = color.a;
    // The shift divides by 256, not 255, so 255 at alpha 255 becomes 254 and at alpha 128 becomes
    // 127. The alpha itself is stored unchanged.
    const uint8_t r = uint8_t((color.r * a) >> 8), g = uint8_t((color.g * a) >> 8), b = uint8_t((color.b * a) >> 8);
    for (eng::Vertex* v : {&q.tl, &q.bl, &q.tr, &q.br}) {
        v->r = r;
        v->g = g;
        v->b = b;
        v->a = color.a;
    }
    ++m_uTotalQuads;
}

void UIBatchRenderer::flush()
{
    if (m_uTotalQuads == 0)
        return;
    const unsigned count = m_uTotalQuads;
    // Reset before the checks below, so quads that cannot be drawn are dropped and do not pile up.
    m_uTotalQuads = 0;
    if (!m_pShaderProgram || !m_pShaderProgram->valid() || !m_pQuads || !m_pIndices)
        return;
    // The blend of the texture being drawn: premultiplied colours add as they stand.
    if (m_pTexture)
        m_blendSrc = m_pTexture->hasPremultipliedAlpha() ? GL_ONE : GL_SRC_ALPHA;
    m_blendDst = GL_ONE_MINUS_SRC_ALPHA;
    // Placed already: they join the sprites' queue after what was queued before, and
    // are drawn with the quads of the same texture where nothing lies in between.
    eng::Texture2D* drawn = m_pBatchPage ? m_pBatchPage : m_pTexture;
    // The page takes precedence over the texture because drawImage has already moved the
    // coordinates onto it; with neither, the name is 0.
    eng::queuePlacedQuads(m_pShaderProgram, drawn ? drawn->getName() : 0, m_blendSrc, m_blendDst, m_pQuads, count);
}
