#include "game/sfx/SFXModule.h"

#include <algorithm>

#include "game/sfx/ISFX.h"

SFXModule::SFXModule() = default;

SFXModule::~SFXModule() { UnInitialize(); }

void SFXModule::Initialize(int owner) { m_owner = owner; }

void SFXModule::Update(float dt)
{
    // TODO: filled in with the effects: drop effects whose life time has run out.
    std::vector<ISFX*> effects = m_effects;
    for (ISFX* sfx : effects)
        sfx->update(dt);
}

void SFXModule::UnInitialize()
{
    std::vector<ISFX*> effects;
    effects.swap(m_effects);
    for (ISFX* sfx : effects) {
        sfx->removeFromParentAndCleanup(true);
        sfx->release();
    }
}

void SFXModule::AddSFX(ISFX* sfx)
{
    if (sfx)
        m_effects.push_back(sfx);
}

void SFXModule::RemoveSFX(ISFX* sfx)
{
    auto it = std::find(m_effects.begin(), m_effects.end(), sfx);
    if (it == m_effects.end())
        return;
    m_effects.erase(it);
    sfx->removeFromParentAndCleanup(true);
    sfx->release();
}
