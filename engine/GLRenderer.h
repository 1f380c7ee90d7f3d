// The GL ES 2 renderer behind the director: per frame it clears the frame,
// sets the projection for the design resolution and resets the model-view
// stack; Node::visit pushes each node's transform onto the model-view stack
// through pushTransform/popTransform, so draw() runs in the node's space.
//
// Start-up (host, tests):
//     auto* view = new eng::OffscreenGLView();   view->init(w, h);
//     eng::GLView::setShared(view);
//     eng::GLRenderer::install(view);            // shaders, state, Director hooks
// After a context loss: view->recreateContext(), then reloadAfterContextLoss().
#pragma once

#include "engine/Geometry.h"
#include "engine/LazyInstance.h"
#include "engine/Matrix.h"
#include "engine/RenderBackend.h"

#include <functional>

namespace eng {

class GLView;

class GLRenderer : public RenderBackend {
public:
    static GLRenderer* getInstance();

    // Gives the director the view and this renderer, builds the built-in
    // shaders and sets the GL defaults. The view must have a current context.
    static bool install(GLView* view);
    // Takes the renderer off the director (the view stays).
    static void uninstall();

    void beginFrame() override;
    void endFrame() override;
    void pushTransform(const AffineTransform& nodeToParent) override;
    void popTransform() override;
    void applyProjection(Projection projection) override;
    void setGLDefaultValues() override;

    void setClearColor(const Color4F& c) { m_clear = c; }
    const Color4F& getClearColor() const { return m_clear; }

    // The projection of `projection` for a design area of `size`.
    static Mat4 projectionMatrix(Projection projection, const Size& size);

private:
    GLRenderer() = default;
    friend class LazyInstance<GLRenderer>;
    Color4F m_clear{0.f, 0.f, 0.f, 1.f};
    Projection m_projection = Projection::ThreeD;
};

// An AffineTransform as a column-major 4x4 matrix.
Mat4 toMat4(const AffineTransform& t);

// The GL-context-loss reload sequence, in this order: primitive drawing,
// GL state cache, [afterStateInvalidate], shader programs, font textures,
// cached textures and render targets, [beforeGLDefaults], the director's GL
// defaults. The hooks let the application put its own steps in between.
struct ContextLossHooks {
    std::function<void()> afterStateInvalidate;
    std::function<void()> beforeGLDefaults;
};
bool reloadAfterContextLoss(const ContextLossHooks& hooks = {});

// The scissor switches shared by everything that clips. Boxes are in frame
// pixels (origin bottom-left).
void enableScissorTest();
void disableScissorTest();
bool isScissorTestEnabled();
void setScissorInPixels(int x, int y, int width, int height);
// A design-coordinate rectangle (y up) through the shared view's scale and
// viewport into frame pixels (rounded outward to whole pixels).
void setScissorInDesign(const Rect& designRect);

}  // namespace eng
