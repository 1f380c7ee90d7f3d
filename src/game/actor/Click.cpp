/*
 * Plays animation 9 once at the mark's position and hides the mark when a countdown taken from
 * that animation's length runs out. PlayClick does not move the mark, so its position must be set
 * separately, and each expiry sends it back to (-1000, -1000).
 */
#include "game/actor/Click.h"

#include "app/RootScene.h"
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
    if (ActorManager* actors = RootScene::GetActorManager())
        setActorID(actors->incClientActorID());
    addAnimationSprite(0, 6, 0, 1, false, false);
    m_animation.setAnim(9, 0, -1, 0);
    clickTimeLeft = m_animation.getAnimTime(9);
    setPosition(eng::Point(-1000.f, -1000.f));
    setVisible(false);
    return true;
}

void Click::PlayClick()
{
    // A replay before the end starts the full time again.
    clickTimeLeft = m_animation.getAnimTime(9);
    setVisible(true);
    m_animation.setAnim(9, 0, 1, 0);
    m_animation.setFrame(0);
}

void Click::update(float dt)
{
    m_animation.update(dt);
    if (!isVisible())
        return;
    clickTimeLeft -= dt;
    if (clickTimeLeft <= 0.f) {
        setVisible(false);
        setPosition(eng::Point(-1000.f, -1000.f));
    }
}
