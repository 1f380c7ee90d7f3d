#pragma once
// The view the engine draws into: frame size (window pixels), design
// resolution and the policy that fits the design area into the frame.
// Back ends (null, EGL off-screen, window) derive from it and provide the GL
// surface; the fitting math lives here.
//
// Policies:
//  - ShowAll: the whole design area is visible, scaled uniformly and centred,
//    letterboxed where the aspect ratios differ;
//  - ExactFit: stretched to the frame, each axis on its own;
//  - NoBorder: scaled uniformly to fill the frame, the overflow cut off.

#include "engine/Geometry.h"

#include <string>

namespace eng {

enum class ResolutionPolicy { ExactFit, NoBorder, ShowAll, Unknown };

class GLView {
public:
    GLView() = default;
    GLView(const GLView&) = delete;
    GLView& operator=(const GLView&) = delete;
    virtual ~GLView();

    // ---- back end ----------------------------------------------------------------
    virtual bool isOpenGLReady() const = 0;
    // Presents the frame.
    virtual void swapBuffers() = 0;
    // Releases the surface; the view is not used afterwards.
    virtual void end() = 0;
    // The design area's viewport (frame pixels, origin bottom-left) changed.
    virtual void applyViewport(const Rect& viewportInPixels) { (void)viewportInPixels; }
    // Writes the last frame as a PNG; false with a log line (a view without
    // pixels has none to write).
    virtual bool saveScreenshot(const std::string& path) const;

    // A number for the GL context the view draws with, new each time the back end
    // makes a context; 0 before it made one.
    unsigned contextSerial() const { return m_contextSerial; }

    // ---- the view shared by the platform layer and the director ------------------
    static GLView* getShared();
    // Does not take ownership.
    static void setShared(GLView* view);

    // ---- sizes -------------------------------------------------------------------
    const Size& getFrameSize() const { return m_frameSize; }
    // Non-positive sizes are refused. Keeps the design resolution and policy.
    virtual void setFrameSize(float width, float height);
    // Until set, the design resolution is the frame size (ExactFit, scale 1).
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return m_designSize; }
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }

    // Frame pixels per design unit.
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // Where the design area lies in the frame, in pixels, origin bottom-left.
    const Rect& getViewPortRect() const { return m_viewport; }
    // The part of the design area that shows, in design units.
    Size getVisibleSize() const;
    Point getVisibleOrigin() const;

    // ---- conversions -------------------------------------------------------------
    // Frame pixels (origin top-left, y down) to design units (origin top-left of
    // the design area, y down).
    Point convertFrameToView(const Point& framePoint) const;
    // Frame pixels to design coordinates with y up (the nodes' coordinates).
    Point convertFrameToDesign(const Point& framePoint) const;
    // A rectangle in design coordinates (y up) to frame pixels (origin bottom-left),
    // e.g. for a scissor box.
    Rect convertDesignRectToPixels(const Rect& designRect) const;

protected:
    void updateDesignResolution();
    // The back end made a context and made it current: it gets a new number and the
    // GL names of any other context stop counting (a new context generation).
    void contextMade();

    Size m_frameSize;
    Size m_designSize;
    ResolutionPolicy m_policy = ResolutionPolicy::Unknown;
    float m_scaleX = 1.f;
    float m_scaleY = 1.f;
    Rect m_viewport;

private:
    unsigned m_contextSerial = 0;
};

}  // namespace eng
