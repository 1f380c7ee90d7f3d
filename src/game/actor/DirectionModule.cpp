#include "game/actor/DirectionModule.h"

#include <cmath>

eng::Point DirectionModule::s_directionVec[DirectionModule::kMaskCount];

void DirectionModule::initDirectionVec()
{
    for (int mask = 0; mask < kMaskCount; ++mask) {
        float x = ((mask & 2) ? 1.f : 0.f) - ((mask & 1) ? 1.f : 0.f);
        float y = ((mask & 4) ? 1.f : 0.f) - ((mask & 8) ? 1.f : 0.f);
        float length = std::sqrt(x * x + y * y);
        s_directionVec[mask] = length > 0.f ? eng::Point(x / length, y / length) : eng::Point();
    }
}

eng::Point DirectionModule::getDirectionVec(int mask)
{
    return mask >= 0 && mask < kMaskCount ? s_directionVec[mask] : eng::Point();
}
