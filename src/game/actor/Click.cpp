#include "game/actor/Click.h"

#include "common/GameScene.h"
#include "game/actor/ActorManager.h"

Click* Click::node()
{
    Click* click = new Click();
    if (!click->init()) {
        delete click;
        return nullptr;
    }
    click->autorelease();
    return click;
}

bool Click::init()
{
    if (!Actor::init())
        return false;
    setCanBeenClick(false);
    setCleanFlag(false);
    if (ActorManager* actors = GameScene::GetActorManager())
        setActorID(actors->incClientActorID());
    addAnimationSprite(0, 6, 0, 1, false, false);
    setPosition(eng::Point(-1000.f, -1000.f));
    setVisible(false);
    return true;
}

void Click::PlayClick()
{
    setVisible(true);
    m_animation.setAnim(9, 0, 1, 0);
    m_animation.setFrame(0);
    m_timer = m_animation.getAnimTime(0);
}

void Click::update(float dt)
{
    Actor::update(dt);
    if (m_timer <= 0.f)
        return;
    m_timer -= dt;
    if (m_timer <= 0.f) {
        setVisible(false);
        setPosition(eng::Point(-1000.f, -1000.f));
    }
}
