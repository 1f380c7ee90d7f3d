/*
 * Key callbacks edit m_mask as they arrive, while Update compares it with the mask last handled
 * and queues one DirectionCMD on the hero per change.
 */
#include "InputSystem/InputSystem.h"

#include "InputSystem/GameCMD.h"
#include "app/RootScene.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"

namespace {

int contrary(int direction)
{
    switch (direction) {
    case eng::kDirectionLeft: return eng::kDirectionRight;
    case eng::kDirectionRight: return eng::kDirectionLeft;
    case eng::kDirectionUp: return eng::kDirectionDown;
    case eng::kDirectionDown: return eng::kDirectionUp;
    default: return 0;
    }
}

}  // namespace

void InputSystem::Update()
{
    if (m_mask == m_lastMask)
        return;
    m_lastMask = m_mask;
    CPlayer* hero = game::heroPlayer();
    if (!hero)
        return;
    auto* command = new DirectionCMD(hero->getActorID());
    command->SetIsHost(true);
    // The whole mask is sent, so releasing the last key sends 0.
    command->SetDirection(m_mask);
    hero->GetGameCMDSystem()->PushGameCMD(command);
}

// With left held (1), pressing right gives (1 | 2) & ~1 = 2; pressing up then gives 6, a diagonal.
void InputSystem::OnDirectionActive(eng::eDirection direction) { m_mask = (m_mask | direction) & ~contrary(direction); }

void InputSystem::OnDirectionDisactive(eng::eDirection direction) { m_mask &= ~static_cast<int>(direction); }
