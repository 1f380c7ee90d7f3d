// The cache of sprite animations.
#pragma once

#include "common/Singleton.h"

class AspriteManager : public Singleton<AspriteManager, Tag_Singleton_Auto> {
public:
    // Advances every cached sprite whose texture is still loading.
    void tick(float dt);
    // Releases the cache (at exit).
    void uninitilize();
};
