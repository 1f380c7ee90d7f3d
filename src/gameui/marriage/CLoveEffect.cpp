#include "gameui/marriage/CLoveEffect.h"

#include "game/actor/CPlayer.h"

CLoveEffect* CLoveEffect::create(CPlayer* player)
{
    auto* effect = new CLoveEffect();
    effect->init();
    effect->m_player = player;
    effect->autorelease();
    return effect;
}

void CLoveEffect::setLoveMode(int mode)
{
    // TODO: filled in with the marriage features: the mode's animation (sprite 0 of type 19).
    m_mode = mode;
}

void CLoveEffect::update(float dt)
{
    if (m_player && m_player->isSheild())
        return;
    if (m_player)
        setPosition(m_player->getPosition());
    Actor::update(dt);
}

void CLoveEffect::draw()
{
    if (m_player && m_player->isSheild())
        return;
    Actor::draw();
}
