// Test support of the UI toolkit: the windows' scene running on a real
// off-screen GL ES 2 view, the fixture resources made by the asset tools,
// touches through the engine's touch dispatcher and small element builders.
// The game's tests run the same view over the root scene
// (common/UISceneTestSupport.h).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "ToolkitTestSupport.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/UI.h"
#include "UI/UIBatchRenderer.h"
#include "UI/UIData.h"
#include "UI/UIManager.h"
#include "UI/UIText.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLRenderer.h"
#include "engine/LabelBMFont.h"
#include "engine/OffscreenGLView.h"
#include "engine/QuadBatch.h"
#include "engine/TextureCache.h"
#include "engine/TouchDispatcher.h"

namespace uitest {
// Resource roots made at build time: layouts compiled with the UI string
// pool plus the test atlases and fonts, and the same layouts without a pool.
inline std::string assetsRoot() { return std::string(QV_FIXTURE_DIR) + "/ui_assets/"; }
inline std::string plainRoot() { return std::string(QV_FIXTURE_DIR) + "/ui_plain/"; }

// The guard clock of touch starts: tests move it on by hand.
inline uint64_t& fakeNow()
{
    static uint64_t now = 1000000;
    return now;
}
inline uint64_t fakeClock() { return fakeNow(); }

// Calls of an element callback, in order: "<element name>:<user data>".
inline std::vector<std::string>& calls()
{
    static std::vector<std::string> list;
    return list;
}
inline void record(UI* ui, void* data)
{
    calls().push_back(ui->getName() + ":" + (data ? static_cast<const char*>(data) : ""));
}

// One pixel of a frame read back.
struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Pixel& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};
inline std::ostream& operator<<(std::ostream& os, const Pixel& p)
{
    return os << "(" << int(p.r) << "," << int(p.g) << "," << int(p.b) << "," << int(p.a) << ")";
}
inline bool near(const Pixel& a, const Pixel& b, int tolerance)
{
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance;
}

// A fixture (ToolkitFixture or one built on it) whose scene runs in an
// off-screen view whose frame equals the design size (one pixel per point),
// with the fixture resources in reach.
template <class Base>
class OnView : public Base {
public:
    static constexpr int kWidth = 480;
    static constexpr int kHeight = 320;

    static bool whiteish(const Pixel& p) { return p.r > 200 && p.g > 200 && p.b > 200; }

protected:
    void SetUp() override
    {
        this->startScene = false;
        Base::SetUp();
        if (this->HasFatalFailure())
            return;
        calls().clear();
        fakeNow() += 1000000;
        UIManager::setClock(fakeClock);
        view = new eng::OffscreenGLView();
        ASSERT_TRUE(view->init(viewWidth, viewHeight)) << "no off-screen GL context";
        view->setDesignResolutionSize(float(viewWidth), float(viewHeight), eng::ResolutionPolicy::ShowAll);
        eng::GLView::setShared(view);
        ASSERT_TRUE(eng::GLRenderer::install(view));
        eng::FileUtils::getInstance()->setSearchPaths(searchPaths());
        _ReloadLocaledUI();
        UI::m_sRect9Datatable.clear();
        UI::m_MaskingBack = nullptr;
        this->runScene(true);
    }
    void TearDown() override
    {
        testsupport::finishResourceLoads();
        eng::Director::getInstance()->reset();
        MessageBoxUI::deleteAllBox();
        UIManager::Instance()->clear();
        CMainUIOpenCloseHandle::instance()->UnInit();
        ImageCenter::instance().UnInitialize();
        UI::m_sRect9Datatable.clear();
        UI::m_MaskingBack = nullptr;
        eng::BMFontCache::purge();
        eng::TextureCache::destroyInstance();
        eng::GLRenderer::uninstall();
        eng::GLView::setShared(nullptr);
        delete view;
        view = nullptr;
        UIManager::setClock(nullptr);
        eng::FileUtils::getInstance()->setSearchPaths({});
        _ReloadLocaledUI();
        Base::TearDown();
    }
    // The test's own fresh folder first (files a test writes), then the fixtures.
    virtual std::vector<std::string> searchPaths() const { return {this->resources + "/", assetsRoot()}; }

    // One frame; returns its pixels, rows top-down.
    std::vector<uint8_t> drawFrame()
    {
        this->frame();
        return view->readPixels();
    }
    // Pixel (x, y) in points, y up from the bottom edge.
    Pixel at(const std::vector<uint8_t>& rgba, int x, int y) const
    {
        const size_t i = (size_t(viewHeight - 1 - y) * size_t(viewWidth) + size_t(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
    // Pixels in a rectangle (points, y up) that pass the test.
    template <class Pred>
    int count(const std::vector<uint8_t>& px, int x0, int y0, int x1, int y1, Pred pred) const
    {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x)
                if (pred(at(px, x, y)))
                    ++n;
        }
        return n;
    }
    // Draw calls of one frame.
    unsigned long long drawCallsOfFrame()
    {
        const unsigned long long before = eng::drawCallCount();
        this->frame();
        return eng::drawCallCount() - before;
    }

    // Touches through the engine's dispatcher, at points with y up; each
    // start comes a second after the last one.
    void touchDown(float x, float y, int id = 0)
    {
        fakeNow() += 1000;
        report(&eng::TouchDispatcher::touchesBegan, x, y, id);
    }
    void touchMove(float x, float y, int id = 0) { report(&eng::TouchDispatcher::touchesMoved, x, y, id); }
    void touchUp(float x, float y, int id = 0) { report(&eng::TouchDispatcher::touchesEnded, x, y, id); }
    void tap(float x, float y)
    {
        touchDown(x, y);
        touchUp(x, y);
    }
    void report(void (eng::TouchDispatcher::*phase)(int, const int[], const float[], const float[]), float x, float y,
                int id)
    {
        const int ids[1] = {id};
        const float xs[1] = {x};
        const float ys[1] = {float(viewHeight) - y};
        (eng::Director::getInstance()->getTouchDispatcher()->*phase)(1, ids, xs, ys);
    }

    bool loadAtlas(const char* path) { return ImageCenter::instance().LoadResource(path) != nullptr; }

    eng::OffscreenGLView* view = nullptr;
    // The view's size in pixels and points; a test may set other values before SetUp.
    int viewWidth = kWidth;
    int viewHeight = kHeight;
};

// The windows' scene of the toolkit on the view.
class WindowSceneTest : public OnView<testsupport::ToolkitFixture> {};

// A plain element of the given size at (x, y), held by `parent` alone (so
// that removing it destroys it at once), or autoreleased without a parent.
inline UI* element(eng::Node* parent, const std::string& name, float x, float y, int w, int h)
{
    UI* ui = new UI();
    ui->init();
    ui->setName(name);
    ui->setPosition(x, y);
    ui->setSize(w, h);
    ui->setContentSize(eng::Size(float(w), float(h)));
    if (parent) {
        parent->addChild(ui);
        ui->release();
    } else {
        ui->autorelease();
    }
    return ui;
}

// A window registered with the UI manager, hung on the UI root.
inline UI* window(const std::string& name)
{
    UI* w = element(UIManager::uiRoot(), name, 0, 0, 0, 0);
    UIManager::Instance()->GetUIMap()[name] = w;
    return w;
}

// The element with its four event kinds recorded as "<name>:<kind>".
inline UI* recordEvents(UI* ui)
{
    static const char* kinds[4] = {"down", "click", "drag", "end"};
    for (int k = 0; k < 4; ++k)
        ui->setEvent(TEventType(k), record, const_cast<char*>(kinds[k]));
    return ui;
}

// An element of `parent` whose events are recorded.
inline UI* button(UI* parent, const std::string& name, float x, float y, int w = 50, int h = 50)
{
    return recordEvents(element(parent, name, x, y, w, h));
}

// The text of a laid-out line, its runs joined.
inline std::string lineText(const TextLine& line)
{
    std::string s;
    for (const TextLine::TextNode& n : line.nodes)
        s += n.text;
    return s;
}

}  // namespace uitest
