// The screen shake: an offset the map node adds to its camera position.
#pragma once

#include "engine/Geometry.h"

class CShake {
public:
    static bool IsShake();
    static void Update(float dt);
    // The shaken camera position.
    static eng::Point getCurPos();
};
