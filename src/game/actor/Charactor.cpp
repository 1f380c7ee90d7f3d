#include "game/actor/Charactor.h"

#include "game/MonsterCfg.h"
#include "game/actor/DirectionModule.h"

Charactor::Charactor() = default;

Charactor::~Charactor() { m_cmdSystem.CleanGameCMD(); }

bool Charactor::init()
{
    if (!Actor::init())
        return false;
    // The kind is set before init: the hero's routing module differs.
    m_motionManager = std::make_unique<MotionManager>(this);
    return true;
}

RoutingModule* Charactor::GetRoutingModule()
{
    return m_motionManager ? static_cast<RoutingModule*>(m_motionManager->GetMotionModule(eMotionType_Routing))
                           : nullptr;
}

DirectionModule* Charactor::GetDirectionModule()
{
    return m_motionManager ? static_cast<DirectionModule*>(m_motionManager->GetMotionModule(eMotionType_Direction))
                           : nullptr;
}

TeleportModule* Charactor::GetTeleportModule()
{
    return m_motionManager ? static_cast<TeleportModule*>(m_motionManager->GetMotionModule(eMotionType_Teleport))
                           : nullptr;
}

bool Charactor::IsAbleToMove() const
{
    // TODO: filled in with the characters: the state machine's and the skills' move rules.
    return m_motionManager != nullptr && !isDead();
}

void Charactor::DelAllBuffEffect()
{
    // TODO: filled in with the characters: remove every buff's visual effect.
}

void Charactor::update(float dt)
{
    // TODO: filled in with the characters: Idle after a finished animation and the state machine's timer.
    m_cmdSystem.UpdateCMDSystem();
    Actor::update(dt);
    if (m_motionManager && !isDead())
        m_motionManager->Update(dt);
}

void Charactor::loadPackedLook(const MonsterLook& look)
{
    // TODO: filled in with the characters: the looping effect of the look's effect digits.
    addAnimationSprite(look.camp, ACTORTYPE_PLAYER, look.sex, look.bodyVariant, false, false);
    addAnimationSprite(look.camp, 12, look.sex, look.weaponVariant, false, false);
    if (look.wing != 0)
        addAnimationSprite(look.wing, 14, look.sex, 0, false, false);
}
