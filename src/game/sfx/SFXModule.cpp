/*
 * Holds a list of effects and drives them by owner: AddSFX appends, Update steps them and drops
 * the expired ones, and the two render passes draw by location. Deletion goes through one helper,
 * which an effect reaches only after it has left the list.
 */
#include "game/sfx/SFXModule.h"

#include <algorithm>

#include "game/sfx/ISFX.h"

namespace {

void destroy(ISFX* sfx)
{
    sfx->UnInitialize();
    sfx->removeFromParentAndCleanup(true);
    sfx->release();
}

}  // namespace

SFXModule::SFXModule() = default;

SFXModule::~SFXModule() { UnInitialize(); }

void SFXModule::UnInitialize()
{
    // The member list is emptied first, so an effect that calls DelSFX or RemoveSFX while being
    // destroyed finds nothing and is not released twice.
    std::vector<ISFX*> effects;
    effects.swap(m_effects);
    for (ISFX* sfx : effects)
        destroy(sfx);
}

void SFXModule::AddSFX(ISFX* sfx)
{
    if (sfx)
        m_effects.push_back(sfx);
}

void SFXModule::DelSFX(ISFX* sfx)
{
    auto it = std::find(m_effects.begin(), m_effects.end(), sfx);
    if (it == m_effects.end())
        return;
    m_effects.erase(it);
    destroy(sfx);
}

void SFXModule::RemoveSFX(ISFX* sfx)
{
    auto it = std::find(m_effects.begin(), m_effects.end(), sfx);
    if (it != m_effects.end())
        m_effects.erase(it);
}

void SFXModule::Update(float dt)
{
    // Deleting inside the walk would shift the indexes. DelSFX looks each effect up again, so one
    // already taken out is skipped.
    std::vector<ISFX*> expired;
    // Index walk: an effect's update may add effects to this module.
    for (size_t i = 0; i < m_effects.size(); ++i) {
        ISFX* sfx = m_effects[i];
        sfx->Update(dt);
        if (sfx->GetLifeStyle() == eLifeStyle_Timed && sfx->GetLifeTime() <= 0.f)
            expired.push_back(sfx);
    }
    for (ISFX* sfx : expired)
        DelSFX(sfx);
}

void SFXModule::render(int location)
{
    for (size_t i = 0; i < m_effects.size(); ++i)
        if (m_effects[i]->GetSFXLocation() == location)
            m_effects[i]->draw();
}

void SFXModule::RenderBack() { render(eSFXLocation_Back); }

void SFXModule::RenderFront() { render(eSFXLocation_Front); }
