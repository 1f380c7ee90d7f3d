#pragma once
// What the director and the nodes ask of the renderer. The engine core draws
// nothing itself; the GL renderer implements this and is installed with
// Director::setRenderBackend. Without one, frames run without drawing.

#include "engine/AffineTransform.h"

namespace eng {

enum class Projection { TwoD, ThreeD };

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Around the visit of the running scene in each frame.
    virtual void beginFrame() {}
    virtual void endFrame() {}
    // Node::visit brackets each node's draw and children with these.
    virtual void pushTransform(const AffineTransform& nodeToParent) { (void)nodeToParent; }
    virtual void popTransform() {}
    // The director's projection or design resolution changed.
    virtual void applyProjection(Projection projection) { (void)projection; }
    // Restores the default GL state (after the GL context was recreated).
    virtual void setGLDefaultValues() {}
};

}  // namespace eng
