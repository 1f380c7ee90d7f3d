/*
 * Ties the view's frame size and viewport to an off-screen GL context. init() and
 * recreateContext() both create the context, then call contextMade(), then apply the viewport.
 * Without a valid context, presenting and viewport calls do nothing and a screenshot fails.
 */
#include "engine/OffscreenGLView.h"

#include "engine/PNGCodec.h"
#include "engine/QuadBatch.h"
#include "engine/RenderLog.h"

#include <cmath>

namespace eng {

OffscreenGLView::~OffscreenGLView() { m_context.destroy(); }

bool OffscreenGLView::init(int width, int height)
{
    if (!m_context.create(width, height))
        return false;
    contextMade();
    GLView::setFrameSize(float(width), float(height));
    applyViewport(getViewPortRect());
    return true;
}

void OffscreenGLView::swapBuffers()
{
    if (!m_context.isValid())
        return;
    m_context.present();
    ++m_frames;
}

void OffscreenGLView::end() { m_context.destroy(); }

void OffscreenGLView::applyViewport(const Rect& r)
{
    if (!m_context.isValid())
        return;
    // Quads queued so far were meant for the old viewport, so they go out before it changes.
    flushQueuedQuads();
    glViewport(GLint(std::lround(r.origin.x)), GLint(std::lround(r.origin.y)), GLsizei(std::lround(r.size.width)),
               GLsizei(std::lround(r.size.height)));
}

void OffscreenGLView::setFrameSize(float width, float height)
{
    // The framebuffer comes first: when its resize fails, the view's recorded size stays as it
    // was. Without a context only the base class learns the size.
    if (m_context.isValid() && width > 0 && height > 0) {
        if (!m_context.resize(int(std::lround(width)), int(std::lround(height))))
            return;
    }
    GLView::setFrameSize(width, height);
}

bool OffscreenGLView::recreateContext()
{
    // Read before destroy(), while the context can still tell its size; after end() the view's
    // frame size stands in.
    const int w = m_context.isValid() ? m_context.width() : int(std::lround(getFrameSize().width));
    const int h = m_context.isValid() ? m_context.height() : int(std::lround(getFrameSize().height));
    m_context.destroy();
    if (!m_context.create(w, h))
        return false;
    contextMade();
    applyViewport(getViewPortRect());
    return true;
}

std::vector<uint8_t> OffscreenGLView::readPixels() const { return m_context.readPixels(); }

bool OffscreenGLView::saveScreenshot(const std::string& path) const
{
    if (!m_context.isValid()) {
        renderLog("screenshot: no GL context");
        return false;
    }
    const std::vector<uint8_t> px = readPixels();
    return writePNGFile(path, px.data(), uint32_t(m_context.width()), uint32_t(m_context.height()));
}

}  // namespace eng
