// Tutorial guides
#pragma once

#include <vector>

#include "common/Singleton.h"

class GuideModule : public Singleton<GuideModule, Tag_Singleton_Auto> {
public:
    // Starts the module on entering the world.
    void Initialize();
    // Advances the module by the frame time.
    void Update(float dt);
    // Stops the module on leaving the world.
    void UnInitialize();
    // Whether a tutorial guide is running.
    bool IsInGuide() const;

    // A trigger event with its one value (4: a map was entered, the map-setting id).
    void HandleTriggerEvent(int trigger, std::vector<int>& values);
};
