#include "game/sprite/Animation.h"

#include "common/ASprite.h"

Animation::Animation() = default;

Animation::~Animation()
{
    for (ASprite*& sprite : m_layers) {
        if (sprite)
            sprite->release();
        sprite = nullptr;
    }
}

void Animation::LoadASprite(int, int, int, int, bool, bool)
{
    // TODO: filled in with the sprite cache: AspriteManager::LoadSprite and the
    // replacement while memory is short.
}

void Animation::AddASprite(ASprite* sprite, int type)
{
    // TODO: filled in with the layered animation: delayed-data registration of the host.
    int layer = 0;
    switch (type) {
    case 12: layer = 1; break;
    case 7: layer = 2; break;
    case 13: layer = 3; break;
    case 14: layer = 4; break;
    default: break;
    }
    if (m_layers[layer])
        m_layers[layer]->release();
    m_layers[layer] = sprite;
}

void Animation::setAnim(int anim, int flags, int loops, int group)
{
    // TODO: filled in with the layered animation: the body's data and costume mapping.
    ASprite* body = m_layers[0];
    if (!body || anim < 0)
        return;
    if (body->IsDataLoaded() && anim >= body->GetAnimNumber())
        return;
    m_flags = flags;
    if (loops == -1 && anim == m_anim) {
        m_loops = -1;
        return;
    }
    m_anim = anim;
    m_frame = 0;
    m_loops = loops;
    m_group = group;
}
