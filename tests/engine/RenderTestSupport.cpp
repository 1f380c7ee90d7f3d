/*
 * Builds the fixtures that the drawing tests share and runs their scene frame by frame. SetUp puts
 * an off-screen view and the renderer under the director singleton, then starts an empty scene.
 * Tests add sprites to that scene, and each frame() call advances the director once and hands back
 * the pixels to compare. The director, caches and shared view are global state, so TearDown clears
 * them between tests.
 */
#include "RenderTestSupport.h"

#include "engine/Director.h"
#include "engine/GLRenderer.h"
#include "engine/LabelBMFont.h"
#include "engine/PNGCodec.h"
#include "engine/TextureCache.h"
#include "support/TestFiles.h"

#include <filesystem>
#include <fstream>

namespace rendertest {

eng::Texture2D* rawTexture(const std::vector<uint8_t>& rgba, unsigned w, unsigned h, bool premultiplied)
{
    auto* t = new eng::Texture2D();
    t->initWithData(rgba.data(), eng::PixelFormat::RGBA8888, w, h, eng::Size(float(w), float(h)), premultiplied);
    t->setAliasTexParameters();
    t->autorelease();
    return t;
}

eng::Sprite* addSprite(eng::Node* parent, eng::Texture2D* tex, float x, float y, float sx, float sy)
{
    eng::Sprite* s = eng::Sprite::createWithTexture(tex);
    // With the anchor at the corner, scaling grows right and up from (x, y): a 1 x 1 texture at
    // (10, 10) scaled by 10 covers 10..20 both ways.
    s->setAnchorPoint(eng::Point(0, 0));
    s->setPosition(x, y);
    s->setScale(sx, sy);
    parent->addChild(s);
    return s;
}

std::string writeTempFile(const std::string& name, const std::vector<uint8_t>& bytes)
{
    // Built from the iterator range, so zero bytes inside binary data are kept.
    return writeTempFile(name, std::string(bytes.begin(), bytes.end()));
}

std::string writeTempFile(const std::string& name, const std::string& text)
{
    const std::string path = testsupport::testPath(name);
    testsupport::writeFile(path, text);
    return path;
}

std::vector<uint8_t> solidPNG(uint32_t w, uint32_t h, Pixel c)
{
    // Widened before multiplying, so the byte count is not computed in 32 bits.
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = c.r;
        px[i + 1] = c.g;
        px[i + 2] = c.b;
        px[i + 3] = c.a;
    }
    std::vector<uint8_t> png;
    eng::encodePNG(px.data(), w, h, size_t(w) * 4, png);
    return png;
}

void SceneRenderTest::SetUp()
{
    eng::Director* d = eng::Director::getInstance();
    d->reset();
    view = new eng::OffscreenGLView();
    const eng::Size f = frameSize(), ds = designSize();
    // A failed assertion here skips the test body, yet googletest still runs TearDown, with scene
    // still null.
    ASSERT_TRUE(view->init(int(f.width), int(f.height)));
    // A design of 80 x 60 on the 160 x 120 frame gives a factor of 2 on both axes, hence no
    // borders.
    view->setDesignResolutionSize(ds.width, ds.height, eng::ResolutionPolicy::ShowAll);
    eng::GLView::setShared(view);
    ASSERT_TRUE(eng::GLRenderer::install(view));
    d->setProjection(eng::Projection::TwoD);
    scene = eng::Scene::create();
    d->runWithScene(scene);
    d->mainLoop(0.f);  // the scene starts running
}

void SceneRenderTest::TearDown()
{
    // Scene and caches go first, while the renderer and view still exist; the view is deleted only
    // once it is no longer the shared one.
    eng::Director::getInstance()->reset();
    eng::BMFontCache::purge();
    eng::TextureCache::destroyInstance();
    eng::GLRenderer::uninstall();
    eng::GLView::setShared(nullptr);
    delete view;
    view = nullptr;
}

std::vector<uint8_t> SceneRenderTest::frame()
{
    eng::Director::getInstance()->mainLoop(1.f / 60.f);
    return view->readPixels();
}

}  // namespace rendertest
