// Test support of the application core: a fresh director with the root
// scene running, a log, a settings store and a text table of its own (the
// toolkit's fixture with the game's parts).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "LogTestSupport.h"
#include "Statistics/CStatSynchroProtocol.h"
#include "UI/MessageBoxUI.h"
#include "UI/ToolkitTestSupport.h"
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

// A fresh world: log open, settings store and resources in fresh folders,
// the director reset and the root scene running in state 2.
class CoreFixture : public ToolkitFixture {
protected:
    LogDevice* logDevice(const std::string& sdRoot) override { return appLogDevice(sdRoot); }
    void startFresh() override
    {
        // Usage reports of the scene go to a closed loopback port, never out of the machine.
        eng::SettingsStore::getInstance()->setStringForKey(CStatSynchroProtocol::kBaseAddressKey,
                                                           "http://127.0.0.1:1/statistics");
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
    }
    eng::Scene* makeScene() override
    {
        scene = GameScene::create();
        return scene;
    }
    void finishWindows() override { g_Net.closeSocket(); }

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

    GameScene* scene = nullptr;
};

}  // namespace testsupport
