// The direction motion: moves its character in a held direction mask
// (1 left, 2 right, 4 up, 8 down and their sums), and the unit vectors of
// those masks shared by every moving character.
#pragma once

#include "engine/Geometry.h"
#include "game/actor/MotionManager.h"

class DirectionModule : public IMotionModule {
public:
    static constexpr int kMaskCount = 16;

    explicit DirectionModule(Charactor* host = nullptr) : m_host(host) {}

    // Fills the shared table.
    static void initDirectionVec();
    // The unit vector of a mask (zero for no or opposite directions).
    static eng::Point getDirectionVec(int mask);

    void SetDirection(int mask) { m_direction = mask; }
    int GetDirection() const { return m_direction; }

private:
    static eng::Point s_directionVec[kMaskCount];
    Charactor* m_host;
    int m_direction = 0;
};
