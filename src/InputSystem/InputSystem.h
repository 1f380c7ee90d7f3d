// Direction input: the direction keys held, as a bit mask (1 left, 2 right,
// 4 up, 8 down), turned into the hero's movement commands.
#pragma once

#include "common/util/Singleton.h"
#include "engine/KeypadDelegate.h"

class InputSystem : public Singleton<InputSystem, Tag_Singleton_Auto> {
public:
    // When the mask changed since the last frame, hands the hero a direction
    // command with the new mask.
    void Update();
    // Adds the direction to the mask and clears the contrary one.
    void OnDirectionActive(eng::eDirection direction);
    void OnDirectionDisactive(eng::eDirection direction);

    int getDirectionMask() const { return m_mask; }
    // Forgets the keys held (a new stay in the world).
    void reset() { m_mask = m_lastMask = 0; }

private:
    int m_mask = 0;
    int m_lastMask = 0;
};
