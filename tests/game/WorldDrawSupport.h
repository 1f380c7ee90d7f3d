// Support of the world tests that draw: the root scene on the sample resource
// set of `make run`, drawn into a real off-screen GL frame of 800 x 480.
#pragma once

#include <gtest/gtest.h>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "common/util/CCMemoryMonitor.h"
#include "engine/Director.h"
#include "engine/GLRenderer.h"
#include "engine/LabelBMFont.h"
#include "engine/OffscreenGLView.h"
#include "engine/TextureCache.h"
#include "game/SpriteTestSupport.h"
#include "game/WorldTestSupport.h"
#include "game/map/Map.h"
#include "game/sprite/AspriteManager.h"

namespace worldtest {

// Ends a drawn world: the scene, the loads under way, the sprite and picture
// caches, then the renderer and its view.
inline void endDrawing()
{
    eng::Director::getInstance()->reset();
    spritetest::settle();
    AspriteManager::instance().uninitilize();
    ImageCenter::instance().UnInitialize();
    // Name labels hold font pages of the texture cache: those go first.
    eng::BMFontCache::purge();
    eng::TextureCache::destroyInstance();
    eng::GLRenderer::uninstall();
    eng::GLView::setShared(nullptr);
    CCMemoryMonitor::sharedMemoryMonitor()->setAvailableMemory(0);
}

class DrawnWorldFixture : public WorldFixture {
protected:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 480;

    void SetUp() override
    {
        WorldFixture::SetUp();
        ASSERT_TRUE(view.init(kWidth, kHeight));
        view.setDesignResolutionSize(float(kWidth), float(kHeight), eng::ResolutionPolicy::ShowAll);
        eng::GLView::setShared(&view);
        ASSERT_TRUE(eng::GLRenderer::install(&view));
        Map::m_cunRectInWindow = eng::Rect(-256.f, -256.f, kWidth + 512.f, kHeight + 512.f);
        useRoot(QV_RUN_RESOURCES);
        CCMemoryMonitor::sharedMemoryMonitor()->setAvailableMemory(100);
    }
    void TearDown() override
    {
        endDrawing();
        WorldFixture::TearDown();
    }

    eng::OffscreenGLView view;
};

}  // namespace worldtest
