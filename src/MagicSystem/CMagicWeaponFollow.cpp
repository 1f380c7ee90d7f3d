#include "MagicSystem/CMagicWeaponFollow.h"

#include "game/actor/CPlayer.h"

CMagicWeaponFollow* CMagicWeaponFollow::create(CPlayer* player)
{
    auto* follower = new CMagicWeaponFollow();
    follower->init();
    follower->m_player = player;
    if (player)
        follower->setPosition(player->getPosition() + eng::Point(160.f, 160.f));
    follower->autorelease();
    return follower;
}

void CMagicWeaponFollow::reset_magic_weapon_level(int level)
{
    // TODO: filled in with the artifacts: show the level's sprite from the artifact configuration.
    m_level = level;
}

void CMagicWeaponFollow::set_fashion(int fashion)
{
    // TODO: filled in with the artifacts: show the fashion's sprite.
    m_fashion = fashion < 1 ? 0 : fashion;
}

void CMagicWeaponFollow::update(float dt)
{
    // TODO: filled in with the artifacts: follow the player, choose the animation by its facing.
    if (m_player && m_player->isSheild())
        return;
    Actor::update(dt);
}

void CMagicWeaponFollow::draw()
{
    if (m_player && m_player->isSheild())
        return;
    Actor::draw();
}
