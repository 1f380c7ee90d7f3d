// The running root scene and the modules hung on it, for code that needs no
// more of the scene than these. The root scene (GameScene, app/GameScene.h)
// is a RootScene: RootScene::GetMap() and GameScene::GetMap() are one call.
#pragma once

namespace eng {
class Node;
}
class ActorManager;
class CAutoCopyMapModule;
class CCamera;
class GameScene;
class Map;
class NavigationModule;
class Net;

class RootScene {
public:
    // Accessors of the running scene (null when it does not run).
    static GameScene* GetScene();
    static ActorManager* GetActorManager();
    static Map* GetMap();
    static CCamera* GetCamera();
    static NavigationModule* GetHeroNavigation();
    static eng::Node* GetUI();
    static CAutoCopyMapModule* getAutoCopyMapModule();
    // The process-wide game connection, whether or not the scene runs.
    static Net* getNetInstance();

protected:
    RootScene() = default;
    ~RootScene() = default;
};
