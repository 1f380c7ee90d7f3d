/*
 * Creates a video element that lives as long as the state, while entry asks the scene, when there
 * is one, for the resource update.
 */
#include "game/login/CCutSceneState.h"

#include "VideoPlayer/VideoPlayer.h"
#include "app/GameScene.h"

CCutSceneState::CCutSceneState() : m_pVideo(new VideoPlayer()) { m_pVideo->init(); }

CCutSceneState::~CCutSceneState()
{
    OnDestroy();
    if (m_pVideo)
        m_pVideo->release();
}

void CCutSceneState::EnterState()
{
    if (GameScene* scene = GameScene::GetScene())
        scene->ChangeState(GAME_STATE_UPDATE);
}

void CCutSceneState::OnUpdate(float) {}

void CCutSceneState::OnDraw() {}

void CCutSceneState::OnDestroy() {}
