// The cut-scene player.
#pragma once

#include "common/Singleton.h"

class ScenarioModule : public Singleton<ScenarioModule, Tag_Singleton_Auto> {
public:
    // Starts the module on entering the world.
    void Initialize();
    // Advances the module by the frame time.
    void Update(float dt);
    // Stops the module on leaving the world.
    void UnInitialize();
};
