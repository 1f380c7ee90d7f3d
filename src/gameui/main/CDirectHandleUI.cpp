#include "gameui/main/CDirectHandleUI.h"

#include "InputSystem/GameCMD.h"
#include "common/GameScene.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"

CDirectHandleUI* CDirectHandleUI::instance()
{
    static CDirectHandleUI object;
    if (!object.isInit())
        object.init();
    return &object;
}

void CDirectHandleUI::init()
{
    // TODO: filled in with the main screen: build the window.
    m_bInit = true;
}

void CDirectHandleUI::unInit()
{
    // TODO: filled in with the main screen.
}

void CDirectHandleUI::ChangeDirection(int direction)
{
    if (direction == m_direction)
        return;
    ActorManager* actors = GameScene::GetActorManager();
    CHero* hero = actors ? actors->GetHero() : nullptr;
    if (!hero)
        return;
    m_direction = direction;
    auto* command = new DirectionCMD(hero->getActorID());
    command->SetIsHost(true);
    command->SetDirection(direction);
    hero->GetGameCMDSystem()->PushGameCMD(command);
}

bool CDirectHandleUI::onTouchBegin(eng::Touch*)
{
    // TODO: filled in with the main screen: claim a touch on the knob or background.
    return false;
}

bool CDirectHandleUI::onTouchMoved(eng::Touch*)
{
    // TODO: filled in with the main screen: move the knob and turn the hero.
    return false;
}

bool CDirectHandleUI::onTouchEnd(eng::Touch*)
{
    // TODO: filled in with the main screen: recentre the knob and stop.
    return false;
}
