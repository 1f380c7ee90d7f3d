/*
 * Shows buffs on a character as looping sprite effects, keyed by buff id. The module owns the
 * states in its map, and a state keeps pointers to effects that it has handed to the host actor's
 * effect list. Removal runs the same way back: deleting a state takes its effects out of that
 * list. The host must therefore outlive the module's UnInitialize, and the module its states.
 */
#include "BaseModule/AbnormalState/AbnormalState.h"

#include <cassert>

#include "game/actor/Actor.h"
#include "game/sfx/ISFX.h"
#include "game/sfx/SFXModule.h"
#include "game/sprite/Animation.h"

AbnormalState::AbnormalState(AbnormalStateModule* module) : m_module(module)
{
    assert(module && module->GetHostActor());
}

// May follow an explicit UnInitialize, which leaves both pointers null and so has nothing to
// delete the second time.
AbnormalState::~AbnormalState() { UnInitialize(); }

void AbnormalState::Initialize(int id, int frontKind, int frontAnim, SFXLoaction frontPlace, int backKind, int backAnim,
                               SFXLoaction backPlace, int scale)
{
    m_stateId = id;
    m_frontAnim = frontAnim;
    m_frontPlace = frontPlace;
    m_backAnim = backAnim;
    m_backPlace = backPlace;
    // The body's size places the effects and, without a scale, sets their width.
    eng::Rect body;
    if (Actor* host = m_module->GetHostActor())
        host->GetAnimation()->GetAnimRectFast(body, 0, 0);
    if (backAnim != 0 && backPlace != eSFXLoaction_None)
        m_backEffect =
            build(backKind, backAnim, backPlace, eSFXLocation_Back, scale, body.size.width, body.size.height);
    if (frontAnim != 0 && frontPlace != eSFXLoaction_None)
        m_frontEffect =
            build(frontKind, frontAnim, frontPlace, eSFXLocation_Front, scale, body.size.width, body.size.height);
}

AnimSFX* AbnormalState::build(int kind, int anim, SFXLoaction place, int location, int scale, float bodyWidth,
                              float bodyHeight)
{
    Actor* host = m_module->GetHostActor();
    AnimSFX* sfx = AnimSFX::create();
    sfx->Initialize();
    Animation* animation = sfx->GetAnimation();
    animation->LoadASprite(0, kind, 0, 1, false, false);
    animation->setAnim(anim, 0, -1, 0);
    sfx->SetSFXLocation(static_cast<SFXLocation>(location));
    sfx->SetLifeStyle(eLifeStyle_Permanent);
    // A scale counts in ten-thousandths, so 15000 draws at 1.5; below 1 the effect is fitted to
    // the body's width instead.
    if (scale >= 1)
        animation->setScale(float(scale) / 10000.f);
    else
        sfx->WidenTo(bodyWidth, anim);
    // For a body 120 high the effect rises 120 at the top, 60 in the middle and 0 at the bottom.
    float lift = 0.f;
    if (place == eSFXLoaction_Top)
        lift = bodyHeight;
    else if (place == eSFXLoaction_Middle)
        lift = bodyHeight / 2.f;
    animation->setPositionY(lift);
    if (SFXModule* effects = host ? host->GetSFXModule() : nullptr) {
        effects->AddSFX(sfx);
        return sfx;
    }
    // A host without an effect list shows nothing.
    sfx->release();
    return nullptr;
}

void AbnormalState::UnInitialize()
{
    Actor* host = m_module->GetHostActor();
    SFXModule* effects = host ? host->GetSFXModule() : nullptr;
    // Walks the addresses of the members, so that clearing the pointer changes the state itself
    // and not a copy.
    for (AnimSFX** effect : {&m_frontEffect, &m_backEffect}) {
        if (*effect && effects)
            effects->DelSFX(*effect);
        *effect = nullptr;
    }
}

AbnormalState* AbnormalStateModule::AddAbnormalState(int id, int frontKind, int frontAnim, SFXLoaction frontPlace,
                                                     int backKind, int backAnim, SFXLoaction backPlace, int scale)
{
    const bool front = frontAnim != 0 && frontPlace != eSFXLoaction_None;
    const bool back = backAnim != 0 && backPlace != eSFXLoaction_None;
    if (!front && !back)
        return nullptr;
    // A buff added twice keeps its first effects, even when the new arguments differ.
    if (AbnormalState* existing = GetAbnormalState(id))
        return existing;
    auto* state = new AbnormalState(this);
    state->Initialize(id, frontKind, frontAnim, frontPlace, backKind, backAnim, backPlace, scale);
    m_states[id] = state;
    return state;
}

void AbnormalStateModule::DelAbnormalState(int id)
{
    auto it = m_states.find(id);
    if (it == m_states.end())
        return;
    AbnormalState* state = it->second;
    // Leaves the map before it is deleted, so no lookup can return a state that is being
    // destroyed.
    m_states.erase(it);
    delete state;
}

AbnormalState* AbnormalStateModule::GetAbnormalState(int id) const
{
    auto it = m_states.find(id);
    return it == m_states.end() ? nullptr : it->second;
}

void AbnormalStateModule::UnInitialize()
{
    std::map<int, AbnormalState*> states;
    // Emptying the member first keeps half-destroyed states out of reach of lookups, and a second
    // call finds nothing to delete.
    states.swap(m_states);
    for (auto& [id, state] : states)
        delete state;
}

void AbnormalStateModule::Update(float dt)
{
    for (auto& [id, state] : m_states)
        state->Update(dt);
}
