/*
 * Runs the frame cycle over the matrix stacks and the clip shared by the drawing code. A frame
 * starts by flushing leftover quads, clearing the surface and loading the projection; each node's
 * transform is then pushed and popped around its drawing, and the end of the frame flushes what is
 * still queued. The view is looked up through the Director, so install has to register it before
 * the GL defaults can take effect. The scissor functions keep one switch and one box at file level
 * and pass changes on to the quad queue, which has to know the clip as well as GL does.
 */
#include "engine/GLRenderer.h"

#include "engine/Director.h"
#include "engine/GL.h"
#include "engine/GLStateCache.h"
#include "engine/GLView.h"
#include "engine/LabelAtlas.h"
#include "engine/LazyInstance.h"
#include "engine/QuadBatch.h"
#include "engine/RenderLog.h"
#include "engine/ShaderCache.h"
#include "engine/SheetAtlas.h"
#include "engine/TextureCache.h"
#include "engine/TexturePage.h"

#include <cmath>

namespace eng {

namespace {
bool g_scissorOn = false;
// GL's scissor box as last set; GL's initial box is the whole surface, read when first needed.
bool g_scissorBoxKnown = false;
// Held as x, y, width, height in frame pixels; the zeros mean nothing until g_scissorBoxKnown is
// true.
GLint g_scissorBox[4] = {0, 0, 0, 0};
}  // namespace

// Defined with the drawing classes that keep GL objects of their own.
void reinitPrimitives();
bool reloadFontTextures();
bool reloadRenderTargets();

GLRenderer* GLRenderer::getInstance() { return &lazyInstance<GLRenderer>(); }

bool GLRenderer::install(GLView* view)
{
    if (!view || !view->isOpenGLReady()) {
        renderLog("renderer: no GL view with a context to draw into");
        return false;
    }
    // The view's context may be new: nothing cached from another one is trusted. The
    // names made in it before stay good when it is the generation's own.
    glstate::enterContext(view->contextSerial());
    // A shader failure does not stop the installation: the director still receives the view and
    // the backend, and only the return value reports it.
    const bool shaders = ShaderCache::instance().reloadDefaultShaders();
    reinitPrimitives();
    Director* d = Director::getInstance();
    d->setOpenGLView(view);
    d->setRenderBackend(getInstance());
    // Has to follow setOpenGLView, because the projection and the viewport are taken from the
    // director's view.
    getInstance()->setGLDefaultValues();
    return shaders;
}

void GLRenderer::uninstall()
{
    Director* d = Director::getInstance();
    // Another backend registered in the meantime is left in place.
    if (d->getRenderBackend() == getInstance())
        d->setRenderBackend(nullptr);
}

Mat4 toMat4(const AffineTransform& t)
{
    // Columns 0 and 1 hold (a, b) and (c, d) and the last column the translation, so x' = a*x +
    // c*y + tx and y' = b*x + d*y + ty. The z and w parts stay those of the identity.
    Mat4 m = Mat4::identity();
    m.m[0] = t.a;
    m.m[1] = t.b;
    m.m[4] = t.c;
    m.m[5] = t.d;
    m.m[12] = t.tx;
    m.m[13] = t.ty;
    return m;
}

Mat4 GLRenderer::projectionMatrix(Projection projection, const Size& size)
{
    // An empty or negative side counts as 1, which keeps w / h finite and the orthographic box
    // from collapsing.
    const float w = size.width > 0 ? size.width : 1.f, h = size.height > 0 ? size.height : 1.f;
    if (projection == Projection::TwoD)
        return Mat4::orthographic(0, w, 0, h, -1024, 1024);
    // 60 degrees of vertical view from the distance at which the design area's
    // plane z = 0 fills the view exactly.
    const float zEye = (h / 2.f) / std::tan(float(M_PI) / 6.f);
    // For a height of 640, zEye is 320 / tan(30 degrees), about 554, with the clipping planes at
    // about 277 and 1109. The camera looks straight at the centre of the area, so at z = 0 one
    // unit is one design unit.
    return Mat4::perspective(60.f, w / h, zEye / 2.f, zEye * 2.f) *
           Mat4::lookAt(w / 2.f, h / 2.f, zEye, w / 2.f, h / 2.f, 0.f, 0.f, 1.f, 0.f);
}

void GLRenderer::applyProjection(Projection projection)
{
    // Stored before the view is checked, so a projection chosen while there is no view is still
    // used by the next beginFrame that has one.
    m_projection = projection;
    GLView* view = Director::getInstance()->getOpenGLView();
    if (!view)
        return;
    MatrixStack& s = MatrixStack::instance();
    // The caller's matrix mode is put back afterwards, so changing the projection in mid-frame
    // does not redirect later pushes.
    const MatrixMode mode = s.mode();
    s.setMode(MatrixMode::Projection);
    s.load(projectionMatrix(projection, view->getDesignResolutionSize()));
    s.setMode(mode);
}

void GLRenderer::beginFrame()
{
    GLView* view = Director::getInstance()->getOpenGLView();
    if (!view || !view->isOpenGLReady())
        return;
    flushQueuedQuads();  // nothing of a frame drawn outside one carries into the next
    sheetatlas::newFrame();
    labelatlas::paintPending();  // the label pictures asked for in the last frame
    // Clear the whole frame (letterbox bars included), then draw into the design viewport.
    disableScissorTest();
    glClearColor(m_clear.r, m_clear.g, m_clear.b, m_clear.a);
    // The scissor test would limit glClear, which is why it is switched off first; the viewport
    // does not limit it.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    view->applyViewport(view->getViewPortRect());
    MatrixStack& s = MatrixStack::instance();
    s.reset();
    // Loaded again after the reset in every frame, so a changed design resolution takes effect
    // with the next one.
    applyProjection(m_projection);
    s.setMode(MatrixMode::ModelView);
}

void GLRenderer::endFrame()
{
    flushQueuedQuads();
    MatrixStack& s = MatrixStack::instance();
    // One entry per stack is the resting depth; a pushTransform without its popTransform leaves 2.
    // This is only logged, and the next beginFrame resets the stacks.
    if (s.depth(MatrixMode::ModelView) != 1 || s.depth(MatrixMode::Projection) != 1)
        renderLog("renderer: matrix stacks unbalanced at the end of the frame");
}

void GLRenderer::pushTransform(const AffineTransform& t)
{
    // The mode is set each time because code drawing in between may have selected the other stack.
    MatrixStack& s = MatrixStack::instance();
    s.setMode(MatrixMode::ModelView);
    s.push();
    s.multiplyAffine(t.a, t.b, t.c, t.d, t.tx, t.ty);
}

void GLRenderer::popTransform()
{
    MatrixStack& s = MatrixStack::instance();
    s.setMode(MatrixMode::ModelView);
    s.pop();
}

void GLRenderer::setGLDefaultValues()
{
    // This function expects colours already multiplied by their alpha. Going through the cache
    // keeps its record in step with GL.
    glstate::blendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // The switch is cleared directly, since disableScissorTest returns early when the flag already
    // reads off, while GL's own state may differ.
    g_scissorOn = false;
    setQueueScissor(false, 0, 0, 0, 0);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(m_clear.r, m_clear.g, m_clear.b, m_clear.a);
    applyProjection(m_projection);
    if (GLView* view = Director::getInstance()->getOpenGLView())
        view->applyViewport(view->getViewPortRect());
}

bool reloadAfterContextLoss(const ContextLossHooks& hooks)
{
    reinitPrimitives();
    const GLView* view = Director::getInstance()->getOpenGLView();
    // The new generation has to begin before the reloads below, so that the names they create
    // count as belonging to the new context.
    glstate::invalidate(view ? view->contextSerial() : 0);
    g_scissorOn = false;
    // The box belonged to the lost context, so the next enableScissorTest reads GL's own again
    // unless one is set first.
    g_scissorBoxKnown = false;
    setQueueScissor(false, 0, 0, 0, 0);
    if (hooks.afterStateInvalidate)
        hooks.afterStateInvalidate();
    bool ok = ShaderCache::instance().reloadDefaultShaders();
    // The call stands left of && so that it runs even after an earlier failure; one failed step
    // does not keep the others from reloading.
    ok = reloadFontTextures() && ok;
    ok = TextureCache::getInstance()->reloadAllTextures() && ok;
    ok = TexturePage::reloadAll() && ok;
    ok = sheetatlas::reloadAll() && ok;
    ok = reloadRenderTargets() && ok;
    if (hooks.beforeGLDefaults)
        hooks.beforeGLDefaults();
    Director::getInstance()->setGLDefaultValues();
    return ok;
}

void enableScissorTest()
{
    if (g_scissorOn)
        return;
    if (!g_scissorBoxKnown) {
        glGetIntegerv(GL_SCISSOR_BOX, g_scissorBox);
        g_scissorBoxKnown = true;
    }
    glEnable(GL_SCISSOR_TEST);
    g_scissorOn = true;
    setQueueScissor(true, g_scissorBox[0], g_scissorBox[1], g_scissorBox[2], g_scissorBox[3]);
}

void disableScissorTest()
{
    if (!g_scissorOn)
        return;
    glDisable(GL_SCISSOR_TEST);
    g_scissorOn = false;
    setQueueScissor(false, 0, 0, 0, 0);
}

bool isScissorTestEnabled() { return g_scissorOn; }

void setScissorInPixels(int x, int y, int width, int height)
{
    g_scissorBox[0] = x;
    g_scissorBox[1] = y;
    // GL rejects a negative width or height with an error, so an inverted box becomes an empty one
    // that clips everything.
    g_scissorBox[2] = width < 0 ? 0 : width;
    g_scissorBox[3] = height < 0 ? 0 : height;
    g_scissorBoxKnown = true;
    glScissor(g_scissorBox[0], g_scissorBox[1], g_scissorBox[2], g_scissorBox[3]);
    // With the test off the box is only remembered; enableScissorTest hands it to the queue later.
    if (g_scissorOn)
        setQueueScissor(true, g_scissorBox[0], g_scissorBox[1], g_scissorBox[2], g_scissorBox[3]);
}

void setScissorInDesign(const Rect& r)
{
    GLView* view = GLView::getShared();
    if (!view)
        view = Director::getInstance()->getOpenGLView();
    // Without any view the rectangle is taken as pixels already.
    const Rect px = view ? view->convertDesignRectToPixels(r) : r;
    // An x range of 10.4 to 20.2 becomes 10 to 21, a width of 11, so partly covered pixels stay
    // inside the clip.
    const int x0 = int(std::floor(px.getMinX())), y0 = int(std::floor(px.getMinY()));
    const int x1 = int(std::ceil(px.getMaxX())), y1 = int(std::ceil(px.getMaxY()));
    setScissorInPixels(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace eng
