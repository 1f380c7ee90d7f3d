// The unit vectors of the direction masks (1 left, 2 right, 4 up, 8 down and
// their sums), shared by every moving character.
#pragma once

#include "engine/Geometry.h"

class DirectionModule {
public:
    static constexpr int kMaskCount = 16;

    // Fills the shared table.
    static void initDirectionVec();
    // The unit vector of a mask (zero for no or opposite directions).
    static eng::Point getDirectionVec(int mask);

private:
    static eng::Point s_directionVec[kMaskCount];
};
