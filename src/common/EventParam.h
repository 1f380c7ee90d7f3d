// One parameter of an animation or navigation event.
#pragma once

struct EventParam {
    int kind = 0;       // 4: a 64-bit actor id (navigation) or a coordinate (animation markers)
    long long value = 0;
};
