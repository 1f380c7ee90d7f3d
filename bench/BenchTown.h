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

}  // namespace benchsupport
