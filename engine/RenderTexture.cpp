/*
 * Draws into a texture by redirecting GL to a private framebuffer. The size is checked first, then
 * makeGL builds the texture and framebuffer; begin saves the caller's binding, viewport, scissor
 * state and matrices, and end puts them back. Quads are batched elsewhere, so the queue is flushed
 * before the bound framebuffer changes. Each target adds itself to a shared list, which reloadAll
 * walks after a context loss to make the GL objects again.
 */
#include "engine/RenderTexture.h"

#include "engine/EGLOffscreenContext.h"
#include "engine/GLRenderer.h"
#include "engine/GLStateCache.h"
#include "engine/PNGCodec.h"
#include "engine/QuadBatch.h"
#include "engine/RenderLog.h"
#include "engine/Texture2D.h"

#include <algorithm>

namespace eng {

namespace {
std::vector<RenderTexture*>& liveTargets()
{
    static std::vector<RenderTexture*> v;
    return v;
}
}  // namespace

bool reloadRenderTargets() { return RenderTexture::reloadAll(); }

RenderTexture* RenderTexture::create(int width, int height)
{
    auto* rt = new RenderTexture();
    if (!rt->initWithSize(width, height)) {
        delete rt;
        return nullptr;
    }
    rt->autorelease();
    return rt;
}

RenderTexture::RenderTexture() { liveTargets().push_back(this); }

RenderTexture::~RenderTexture()
{
    if (m_active)
        end();
    auto& v = liveTargets();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    // A name of a lost context may belong to another object in this one.
    if (m_fbo && m_fboGeneration == glstate::contextGeneration())
        glDeleteFramebuffers(1, &m_fbo);
    if (m_texture)
        m_texture->release();
}

bool RenderTexture::initWithSize(int width, int height)
{
    if (!Node::init())
        return false;
    if (width <= 0 || height <= 0) {
        renderLog("render target: bad size %dx%d", width, height);
        return false;
    }
    m_width = width;
    m_height = height;
    setContentSize(Size(float(width), float(height)));
    return makeGL();
}

// Used for first set-up and for reloading. A framebuffer that GL reports incomplete is deleted and
// m_fbo goes back to 0, which begin, clear and readPixels take as having no target.
bool RenderTexture::makeGL()
{
    if (!m_texture)
        m_texture = new Texture2D();
    // A texture the cache already re-made in this context is kept.
    if (!m_texture->getName() || !m_texture->isCurrentGeneration()) {
        m_texture->forgetGLName();
        if (!m_texture->initWithData(nullptr, PixelFormat::RGBA8888, unsigned(m_width), unsigned(m_height),
                                     Size(float(m_width), float(m_height)), true))
            return false;
    }
    flushQueuedQuads();  // queued sprites belong to the target bound now
    GLint old = 0;
    // The caller may be inside another target's begin and end, so its binding is restored below.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &old);
    m_fbo = 0;
    glGenFramebuffers(1, &m_fbo);
    m_fboGeneration = glstate::contextGeneration();
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture->getName(), 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) {
        // A new texture was given no pixels, so it is cleared to transparent before anything
        // samples it.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(old));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        renderLog("render target: framebuffer %dx%d incomplete (0x%x)", m_width, m_height, status);
        glDeleteFramebuffers(1, &m_fbo);
        m_fbo = 0;
        return false;
    }
    return true;
}

bool RenderTexture::reloadAll()
{
    bool ok = true;
    for (RenderTexture* rt : liveTargets()) {
        rt->m_fbo = 0;  // died with the old context
        rt->m_active = false;
        // makeGL stands before the && so that one failure does not keep the later targets from
        // being re-made.
        ok = rt->makeGL() && ok;
    }
    return ok;
}

// Does nothing without a framebuffer or when already active, so a second call cannot overwrite the
// saved state. Different targets can nest if they end in reverse order, since each keeps its own
// saved state and the matrix stacks are last in, first out.
void RenderTexture::begin()
{
    if (!m_fbo || m_active)
        return;
    flushQueuedQuads();  // sprites queued before belong to the old target
    m_active = true;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_oldFbo);
    glGetIntegerv(GL_VIEWPORT, m_oldViewport);
    m_scissorWasOn = isScissorTestEnabled();
    // The scissor box was set for the old target and would clip drawing and clears here.
    disableScissorTest();
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glViewport(0, 0, m_width, m_height);
    MatrixStack& s = MatrixStack::instance();
    s.setMode(MatrixMode::Projection);
    s.push();
    s.load(Mat4::orthographic(0, float(m_width), 0, float(m_height), -1024, 1024));
    s.setMode(MatrixMode::ModelView);
    s.push();
    s.loadIdentity();
}

void RenderTexture::beginWithClear(float r, float g, float b, float a)
{
    begin();
    if (!m_active)
        return;
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Undoes begin; without a matching begin it does nothing, so the matrix stacks are not popped too
// often. The matrix mode is left at ModelView, whatever it was before.
void RenderTexture::end()
{
    if (!m_active)
        return;
    flushQueuedQuads();  // sprites queued since begin belong to this target
    m_active = false;
    MatrixStack& s = MatrixStack::instance();
    s.setMode(MatrixMode::Projection);
    s.pop();
    s.setMode(MatrixMode::ModelView);
    s.pop();
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(m_oldFbo));
    glViewport(m_oldViewport[0], m_oldViewport[1], m_oldViewport[2], m_oldViewport[3]);
    if (m_scissorWasOn)
        enableScissorTest();
}

void RenderTexture::clear(float r, float g, float b, float a)
{
    if (!m_fbo)
        return;
    // Quads queued earlier must be drawn before the clear, or, when this target is the bound one,
    // they would appear on top of it.
    flushQueuedQuads();
    GLint old = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &old);
    const bool scissor = isScissorTestEnabled();
    disableScissorTest();
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(old));
    if (scissor)
        enableScissorTest();
}

std::vector<uint8_t> RenderTexture::readPixels()
{
    if (!m_fbo)
        return {};
    flushQueuedQuads();
    GLint old = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &old);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    std::vector<uint8_t> px = readFramebufferRGBA(0, 0, m_width, m_height);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(old));
    return px;
}

bool RenderTexture::saveToFile(const std::string& path)
{
    const std::vector<uint8_t> px = readPixels();
    if (px.empty())
        return false;
    return writePNGFile(path, px.data(), uint32_t(m_width), uint32_t(m_height));
}

}  // namespace eng
