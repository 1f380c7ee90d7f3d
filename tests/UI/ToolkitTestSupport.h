// Test support of the UI toolkit without a view: a fresh log, settings
// store, resource folders and text table, and the windows' scene running
// without the game. The game's fixture builds on it (common/AppCoreTestSupport.h).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/LoadingModule.h"
#include "UI/MessageBoxUI.h"
#include "UI/MessageTips.h"
#include "UI/UI.h"
#include "UI/UIBatchRenderer.h"
#include "UI/UIManager.h"
#include "UI/UIText.h"
#include "UI/UITextEx.h"
#include "common/LogFileTestSupport.h"
#include "common/tables/CText.h"
#include "common/tables/TableReader.h"
#include "common/tables/UIStringPool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/LabelBMFont.h"
#include "engine/ResourceLoader.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/TextureCache.h"

namespace testsupport {

// Loads still under way keep their tiles and sprites: a test ends them before
// the scene and the caches go.
inline void finishResourceLoads()
{
    eng::ResourceLoader* loader = eng::ResourceLoader::getInstance();
    for (int i = 0; i < 200 && loader->pendingCount() > 0; ++i) {
        loader->waitUntilIdle();
        loader->deliverCompletions();
    }
}

// Texts of the text table the core shows, by id; every other id reads "t<id>".
inline std::string textTable()
{
    std::string data;
    for (int id = 0; id <= 1500; ++id) {
        switch (id) {
        case 36: data += "Notice"; break;
        case 114: data += "Selection failed"; break;
        case 116: data += "Kicked out"; break;
        case 228: data += "Connection lost, retrying in %d s"; break;
        case 598: data += "Quit the game?"; break;
        case 659: data += "Yes"; break;
        case 660: data += "No"; break;
        case 671: data += "%d for %d gold"; break;
        case 894: data += "Recharging is closed"; break;
        case 939: data += "Logged in elsewhere"; break;
        case 940: data += "Server closing"; break;
        case 1480: data += "Account locked"; break;
        default: data += "t" + std::to_string(id);
        }
        data += '^';
    }
    return data;
}

// An image region registered by name for as long as the object lives (no
// texture: enough for elements to find their picture by name).
class ScopedRegion {
public:
    explicit ScopedRegion(const std::string& name)
    {
        m_region.name = name;
        m_region.batchID = ImageCenter::instance().GenerateNewBatchID();
        ImageCenter::instance().AddRenderBatch(&m_region);
    }
    ~ScopedRegion() { ImageCenter::instance().RemoveRenderBatch(&m_region); }
    ScopedRegion(const ScopedRegion&) = delete;
    ScopedRegion& operator=(const ScopedRegion&) = delete;
    RenderBatchData* get() { return &m_region; }

private:
    RenderBatchData m_region;
};

// The windows' scene without the game: a plain scene holding the UI root,
// with the toolkit's share of the root scene's frame (the UI manager and the
// panel registry updated, the label caches checked and the batch flushed
// around the visit). It is the UI manager's host; the touches no window took
// are kept, one line each ("began", "moved", "ended", "all ended").
class WindowScene : public eng::Scene, public UIManager::Host {
public:
    // Builds the scene and makes the director run it.
    static WindowScene* create()
    {
        auto* scene = new WindowScene();
        if (!scene->init()) {
            delete scene;
            return nullptr;
        }
        scene->autorelease();
        eng::Director::getInstance()->runWithScene(scene);
        return scene;
    }
    bool init() override
    {
        if (!eng::Scene::init())
            return false;
        UIManager::setHost(this);
        eng::Director* director = eng::Director::getInstance();
        director->setIsLoadingQuery([] { return LoadingModule::instance().IsInLoading(); });
        director->setLabelDrawCallback([] { UIBatchRenderer::instance()->flush(); });
        m_root = new eng::Node();
        m_root->init();
        addChild(m_root, 1);
        m_root->release();
        UIBatchRenderer::instance()->initilize();
        UIManager::Instance();
        scheduleUpdateWithPriority(0);
        return true;
    }
    ~WindowScene() override
    {
        MessageBoxUI::deleteAllBox();
        UIManager::Instance()->clear();
        UIBatchRenderer::instance()->unintilize();
        ImageCenter::instance().UnInitialize();
        if (eng::ResourceLoader* loader = eng::ResourceLoader::getInstanceIfCreated())
            loader->stop();
        UIManager::setHost(nullptr);
    }

    void update(float dt) override
    {
        UIManager::Instance()->update(dt);
        CMainUIOpenCloseHandle::instance()->Update(dt);
    }
    void visit() override
    {
        UIText::NotUsedCheck();
        UITextEx::NotUsedCheck();
        eng::Scene::visit();
        UIText::NotUsedRelease();
        UITextEx::NotUsedRelease();
        UIBatchRenderer::instance()->flush();
    }

    eng::Node* uiRoot() override { return m_root; }
    void touchBegan(eng::Touch*, eng::Event*) override { touches.push_back("began"); }
    void touchMoved(eng::Touch*, eng::Event*) override { touches.push_back("moved"); }
    void touchEnded(eng::Touch*, eng::Event*) override { touches.push_back("ended"); }
    void touchesEnded() override { touches.push_back("all ended"); }
    bool inGuide() override { return guide; }

    std::vector<std::string> touches;
    // What inGuide() answers: a guide of the game is shown.
    bool guide = false;

private:
    eng::Node* m_root = nullptr;
};

// A fresh toolkit: log open, settings store and resources in fresh folders,
// the text table of textTable(), the director reset and (unless startScene
// is cleared before SetUp) the windows' scene running.
class ToolkitFixture : public LogFileFixture {
protected:
    void SetUp() override
    {
        LogFileFixture::SetUp();
        ASSERT_TRUE(open());
        eng::Director::getInstance()->reset();
        MessageBoxUI::deleteAllBox();
        // Tips hold their windows until a newer tip settles or the game state ends.
        MessageTips::instance()->unInit();
        UIManager::Instance()->clear();
        writable = freshDir("writable");
        resources = freshDir("res");
        eng::FileUtils::getInstance()->setWritablePath(writable);
        // No application package unless the test gives one.
        eng::FileUtils::getInstance()->setPackagePath("");
#ifdef QV_SAMPLE_UI_DIR
        // After the test's own files: the sample layouts of the shared windows.
        eng::FileUtils::getInstance()->setSearchPaths({resources + "/", std::string(QV_SAMPLE_UI_DIR) + "/"});
#else
        eng::FileUtils::getInstance()->setSearchPaths({resources + "/"});
#endif
        eng::SettingsStore::destroyInstance();
        CText::Instance()->Uninit();
        CText::Instance()->InitFromMemory(textTable());
        startFresh();
        if (startScene)
            runScene();
    }
    void TearDown() override
    {
        finishResourceLoads();
        eng::Director::getInstance()->reset();
        // What the scene's teardown left loads the pictures of windows it
        // reaches; and a world without GL caches textures that have none: the
        // next case starts from empty caches. Fonts hold pages of the texture
        // cache: those go first.
        ImageCenter::instance().UnInitialize();
        eng::BMFontCache::purge();
        eng::TextureCache::destroyInstance();
        MessageBoxUI::deleteAllBox();
        MessageTips::instance()->unInit();
        UIManager::Instance()->clear();
        finishWindows();
        eng::SettingsStore::destroyInstance();
        // Tables and the layouts' string pool load once: the next case reads its own resources again.
        forgetLoadedCfgs();
        _ForgetLocaledUI();
        LogFileFixture::TearDown();
    }
    // Set-up of what lies above the toolkit, before the scene is built.
    virtual void startFresh() {}
    // Teardown of what lies above the toolkit, once the windows are gone.
    virtual void finishWindows() {}
    // Builds the scene and has the director run it.
    virtual eng::Scene* makeScene()
    {
        windows = WindowScene::create();
        return windows;
    }
    // The scene made, its first frame run (flat: with the 2-D projection).
    void runScene(bool flat = false)
    {
        eng::Scene* made = makeScene();
        ASSERT_NE(nullptr, made);
        if (flat)
            eng::Director::getInstance()->setProjection(eng::Projection::TwoD);
        frame();
        ASSERT_EQ(made, eng::Director::getInstance()->getRunningScene());
    }

    void frame(float dt = 1.f / 60.f) { eng::Director::getInstance()->mainLoop(dt); }
    void frames(int count, float dt)
    {
        for (int i = 0; i < count; ++i)
            frame(dt);
    }
    // Log lines that contain the text.
    int logCount(const std::string& text) const
    {
        int n = 0;
        for (const std::string& line : lines())
            if (line.find(text) != std::string::npos)
                ++n;
        return n;
    }

    bool startScene = true;
    WindowScene* windows = nullptr;
    std::string writable;
    std::string resources;
};

}  // namespace testsupport
