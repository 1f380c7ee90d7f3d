/*
 * Fits a design area into a frame and converts between the two. Frame size, design size and policy
 * all feed updateDesignResolution, which derives the scale and viewport that the conversions read
 * and passes the viewport to the back end through applyViewport. The code also keeps the shared
 * view pointer, which it does not own, and numbers each new context for the GL state cache.
 */
#include "engine/GLView.h"

#include <algorithm>
#include <cmath>

#include "engine/Console.h"
#include "engine/GLStateCache.h"

namespace eng {

namespace {
GLView* g_sharedView = nullptr;

// Also refuses NaN and infinity, which would otherwise spread through the scales into every
// conversion.
bool validSize(float w, float h) { return std::isfinite(w) && std::isfinite(h) && w > 0.f && h > 0.f; }
}  // namespace

GLView::~GLView()
{
    if (g_sharedView == this)
        g_sharedView = nullptr;
}

bool GLView::saveScreenshot(const std::string& path) const
{
    Console::log("GLView: no pixels to write to %s", path.c_str());
    return false;
}

void GLView::contextMade()
{
    // The counter is shared by all views, so two views do not get the same number; it starts at 1
    // because 0 stands for no context.
    static unsigned made = 0;
    m_contextSerial = ++made;
    glstate::invalidate(m_contextSerial);
}

GLView* GLView::getShared() { return g_sharedView; }

void GLView::setShared(GLView* view) { g_sharedView = view; }

void GLView::setFrameSize(float width, float height)
{
    if (!validSize(width, height)) {
        Console::log("GLView::setFrameSize: invalid size %g x %g", width, height);
        return;
    }
    m_frameSize = Size(width, height);
    // Until a policy is chosen the design area follows the frame, which keeps the scale at 1.
    if (m_policy == ResolutionPolicy::Unknown)
        m_designSize = m_frameSize;
    updateDesignResolution();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    if (!validSize(width, height) || policy == ResolutionPolicy::Unknown) {
        Console::log("GLView::setDesignResolutionSize: invalid size %g x %g", width, height);
        return;
    }
    m_designSize = Size(width, height);
    m_policy = policy;
    updateDesignResolution();
}

void GLView::updateDesignResolution()
{
    // Without two usable sizes the scale falls back to 1, avoiding a division by zero, and the
    // back end is not told of a viewport.
    if (!validSize(m_frameSize.width, m_frameSize.height) || !validSize(m_designSize.width, m_designSize.height)) {
        m_scaleX = m_scaleY = 1.f;
        m_viewport = Rect(0, 0, m_frameSize.width, m_frameSize.height);
        return;
    }
    // A 400 x 400 design in a 1000 x 500 frame gives scales 2.5 and 1.25. ShowAll takes 1.25 and a
    // 500 x 500 viewport at x = 250; NoBorder takes 2.5 and a 1000 x 1000 viewport at y = -250.
    // Other policies keep both scales and fill the frame.
    m_scaleX = m_frameSize.width / m_designSize.width;
    m_scaleY = m_frameSize.height / m_designSize.height;
    if (m_policy == ResolutionPolicy::ShowAll)
        m_scaleX = m_scaleY = std::min(m_scaleX, m_scaleY);
    else if (m_policy == ResolutionPolicy::NoBorder)
        m_scaleX = m_scaleY = std::max(m_scaleX, m_scaleY);
    const float w = m_designSize.width * m_scaleX;
    const float h = m_designSize.height * m_scaleY;
    m_viewport = Rect((m_frameSize.width - w) / 2.f, (m_frameSize.height - h) / 2.f, w, h);
    applyViewport(m_viewport);
}

Size GLView::getVisibleSize() const
{
    if (m_policy == ResolutionPolicy::NoBorder)
        return Size(m_frameSize.width / m_scaleX, m_frameSize.height / m_scaleY);
    return m_designSize;
}

Point GLView::getVisibleOrigin() const
{
    if (m_policy == ResolutionPolicy::NoBorder) {
        const Size visible = getVisibleSize();
        // In that NoBorder example 400 x 200 units show, starting at (0, 100), as the cut is the
        // same on both sides.
        return Point((m_designSize.width - visible.width) / 2.f, (m_designSize.height - visible.height) / 2.f);
    }
    return Point();
}

Point GLView::convertFrameToView(const Point& p) const
{
    // The viewport's top edge, measured from the frame's top.
    const float top = m_frameSize.height - (m_viewport.origin.y + m_viewport.size.height);
    // Points in the letterbox bars are not clamped: they come out negative or beyond the design
    // size.
    return Point((p.x - m_viewport.origin.x) / m_scaleX, (p.y - top) / m_scaleY);
}

Point GLView::convertFrameToDesign(const Point& p) const
{
    const Point v = convertFrameToView(p);
    return Point(v.x, m_designSize.height - v.y);
}

Rect GLView::convertDesignRectToPixels(const Rect& r) const
{
    // Both sides have their origin at the bottom left, so there is no y flip here, unlike in the
    // point conversions.
    return Rect(r.origin.x * m_scaleX + m_viewport.origin.x, r.origin.y * m_scaleY + m_viewport.origin.y,
                r.size.width * m_scaleX, r.size.height * m_scaleY);
}

}  // namespace eng
