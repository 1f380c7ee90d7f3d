// A run state of the client: one object of a class derived from CRunState is
// current at a time; the root scene owns it as a child node and forwards its
// per-frame update and draw to it (GameScene::ChangeState switches).
#pragma once

#include "engine/Node.h"

enum GAME_STATE {
    GAME_STATE_NONE = 0,
    GAME_STATE_UPDATE = 1,    // resource update
    GAME_STATE_ZHONGGAO = 2,  // language choice and notice
    GAME_STATE_CUTSCENE = 3,  // intro video
    GAME_STATE_LOGIN = 4,
    GAME_STATE_SERVERLIST = 5,      // game-server list
    GAME_STATE_CHARLOBBY = 6,       // character lobby
    GAME_STATE_CREATEPLAYER = 7,    // character creation
    GAME_STATE_GAME = 8,            // in the world
    GAME_STATE_LOADING = 9,         // loading into the world
    GAME_STATE_DISCONNECTION = 10,  // reconnect after a lost connection
};

class CRunState : public eng::Node {
public:
    CRunState();
    ~CRunState() override;

    // Once, right after the state became current and joined the scene.
    virtual void EnterState();
    // Once per frame from the root scene's update.
    virtual void OnUpdate(float dt);
    // Once per frame from the root scene's draw.
    virtual void OnDraw();
    // Tear-down; each state's destructor calls its own.
    virtual void OnDestroy();
};
