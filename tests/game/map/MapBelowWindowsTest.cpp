// The map beneath the windows: a touch no window takes reaches the root
// scene and the map, and none does past a monopolizing window.
#include <gtest/gtest.h>

#include "UI/MessageBoxUI.h"
#include "UI/UIManager.h"
#include "app/RootScene.h"
#include "common/UISceneTestSupport.h"
#include "game/map/Map.h"

using namespace uitest;

namespace {

class ManagerTest : public UISceneTest {};

}  // namespace

TEST_F(ManagerTest, AMonopolizingWindowKeepsTouchesFromWindowsBelowAndTheScene)
{
    scene->ChangeState(GAME_STATE_GAME);
    frame();
    // This fixture has no HUD layouts: the HUD's box about its missing head goes.
    MessageBoxUI::deleteAllBox();
    UIManager::Instance()->setOnlyMessage(nullptr);
    Map* map = RootScene::GetMap();
    ASSERT_NE(nullptr, map);
    tap(400, 300);
    EXPECT_EQ(-1.f, map->getHoldTime()) << "the end resets the map's hold timers";
    touchDown(400, 300);
    EXPECT_GE(map->getHoldTime(), 0.f) << "a touch no window takes reaches the scene and the map";
    touchUp(400, 300);

    UI* below = window("A_Below");
    button(below, "Lower", 0, 0, 100, 100);
    UI* modal = window("B_Modal");
    element(modal, "Panel", 200, 200, 50, 50);
    modal->setMonopolizeTouch(true);
    touchDown(400, 300);
    EXPECT_EQ(-1.f, map->getHoldTime()) << "not while a monopolizing window lies in the walk";
    touchUp(400, 300);
    tap(10, 10);
    frame();
    EXPECT_TRUE(calls().empty()) << "windows below it get nothing";
}
