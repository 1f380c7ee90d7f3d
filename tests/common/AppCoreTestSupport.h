// Test support of the application core: a fresh director with the root
// scene running, a log, a settings store and a text table of its own.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "LogTestSupport.h"
#include "Statistics/CStatSynchroProtocol.h"
#include "UI/MessageBoxUI.h"
#include "UI/MessageTips.h"
#include "UI/UIManager.h"
#include "UI/UIText.h"
#include "app/CGameState.h"
#include "app/ClientSetup.h"
#include "app/GameScene.h"
#include "common/tables/CText.h"
#include "common/tables/TableReader.h"
#include "common/tables/UIStringPool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/LabelBMFont.h"
#include "engine/ResourceLoader.h"
#include "engine/SettingsStore.h"
#include "engine/TextureCache.h"
#include "game/login/CDisconnectionLoginState.h"
#include "platform/bridge/JavaBridge.h"
#include "protocol/GameConnection.h"
#include "update/updateGlobal.h"

// Reaches into the root scene where a test has to put a state of its own.
class GameSceneTestAccess {
public:
    // Makes the state current without a switch (the run-state number stays).
    static void setState(GameScene* scene, CRunState* state)
    {
        scene->removeCurrentState();
        state->autorelease();
        scene->m_pCurState = state;
        scene->addChild(state);
    }
};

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

// A fresh world: log open, settings store and resources in fresh folders,
// the director reset and the root scene running in state 2.
class CoreFixture : public LogFixture {
protected:
    void SetUp() override
    {
        LogFixture::SetUp();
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
        // Usage reports of the scene go to a closed loopback port, never out of the machine.
        eng::SettingsStore::getInstance()->setStringForKey(CStatSynchroProtocol::kBaseAddressKey,
                                                           "http://127.0.0.1:1/statistics");
        CText::Instance()->Uninit();
        CText::Instance()->InitFromMemory(textTable());
        updateGlobal::getInstance()->m_platformId = 0;
        updateGlobal::getInstance()->m_channelSuffix.clear();
        GameScene::mChangeState = 0;
        GameScene::m_bVORNreLogin = false;
        g_bQuitBoxShow = false;
        g_lastIsAutoFight = g_lastIsAutoCopyMap = false;
        g_lastUserID = g_lastPlayerID = 0;
        g_lastRandIdentity.clear();
        g_lastServerID.clear();
        g_lastHeartTime = 0;
        if (startScene) {
            scene = GameScene::create();
            ASSERT_NE(nullptr, scene);
            frame();
            ASSERT_EQ(scene, GameScene::GetScene());
        }
    }
    void TearDown() override
    {
        finishResourceLoads();
        eng::Director::getInstance()->reset();
        // The world's teardown, which runs after the scene has emptied the
        // picture cache, loads the pictures of windows it reaches; and a world
        // without GL caches textures that have none: the next world starts
        // from empty caches. Fonts hold pages of the texture cache: those go first.
        ImageCenter::instance().UnInitialize();
        eng::BMFontCache::purge();
        eng::TextureCache::destroyInstance();
        MessageBoxUI::deleteAllBox();
        // Tips hold their windows until a newer tip settles or the game state ends.
        MessageTips::instance()->unInit();
        UIManager::Instance()->clear();
        g_Net.closeSocket();
        eng::SettingsStore::destroyInstance();
        // Tables and the layouts' string pool load once: the next case reads its own resources again.
        forgetLoadedCfgs();
        _ForgetLocaledUI();
        LogFixture::TearDown();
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
    // A window registered with the UI manager as if its layout had loaded.
    UI* addWindow(const std::string& name, std::initializer_list<const char*> children = {})
    {
        UI* window = UI::node();
        window->setName(name);
        for (const char* child : children) {
            UI* element = UI::node();
            element->setName(child);
            window->addChild(element);
        }
        GameScene::GetUI()->addChild(window);
        UIManager::Instance()->GetUIMap()[name] = window;
        return window;
    }
    void registerVoid(const char* cls, const char* method, std::vector<std::string>* calls)
    {
        bridge::registerHandler(cls, method, "()V", [calls, method](const std::vector<bridge::Arg>&) {
            if (calls)
                calls->push_back(method);
            return bridge::Value();
        });
    }

    bool startScene = true;
    GameScene* scene = nullptr;
    std::string writable;
    std::string resources;
};

}  // namespace testsupport
