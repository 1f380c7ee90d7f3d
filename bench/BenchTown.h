// The sample town for benchmarks that play in the world (they link qv_worldplay and
// define QV_RUN_RESOURCES, the sample resources' folder).
#pragma once

#include <string>

#include "BenchFiles.h"
#include "BenchStage.h"
#include "app/GameScene.h"
#include "common/tables/UIStringPool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/SettingsStore.h"
#include "protocol/pk_player_world.h"
#include "tools/worldplay/WorldPlay.h"

namespace benchsupport {

// A fresh game scene on the sample resources, with its writable files in `folder`, and
// the hero entered on the town at (560, 400), settled for 30 frames of dt; false when
// the world did not load.
inline bool enterTown(GLStage& stage, const TempDir& folder, float dt)
{
    eng::FileUtils::getInstance()->setWritablePath(folder.path());
    eng::FileUtils::getInstance()->setSearchPaths({folder.path() + "/", std::string(QV_RUN_RESOURCES) + "/"});
    eng::SettingsStore::destroyInstance();
    stage.resetDirector();
    _ReloadLocaledUI();
    GameScene::create();
    eng::Director::getInstance()->mainLoop(0.f);
    worldplay::loadStartupResources();
    if (!worldplay::enterAsHero())
        return false;
    worldplay::changeMap(1, 560, 400);
    settle(30, dt);
    return true;
}

// Player i of a crowd around the hero at (560, 400), all in view: where it stands, and its
// look record (id 5000 + i, named "P<i>", of level 20 and full life, walking at `speed`).
inline int crowdX(int i) { return 240 + (i * 37) % 560; }
inline int crowdY(int i) { return 220 + (i * 53) % 340; }
inline pk::LookInfoPlayer crowdPlayer(int i, int16_t speed)
{
    pk::LookInfoPlayer p;
    p.playerId = 5000 + i;
    p.name = "P" + std::to_string(i);
    p.x = int16_t(crowdX(i));
    p.y = int16_t(crowdY(i));
    p.level = 20;
    p.hpPercent = 100;
    p.speed = speed;
    return p;
}

}  // namespace benchsupport
