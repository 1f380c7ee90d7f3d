#include "InputSystem/InputSystem.h"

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

} // namespace

void InputSystem::Update()
{
    if (m_mask == m_lastMask)
        return;
    m_lastMask = m_mask;
    // TODO: filled in with the movement commands: push a direction command with the mask to the hero.
}

void InputSystem::OnDirectionActive(eng::eDirection direction)
{
    m_mask = (m_mask | direction) & ~contrary(direction);
}

void InputSystem::OnDirectionDisactive(eng::eDirection direction) { m_mask &= ~static_cast<int>(direction); }
