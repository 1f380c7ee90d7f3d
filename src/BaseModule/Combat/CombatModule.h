// Client-side combat: the combats the server reports, their hits and deaths.
#pragma once

#include "common/Singleton.h"

class CombatModule : public Singleton<CombatModule, Tag_Singleton_Auto> {
public:
    // Advances every recorded combat by the frame time.
    void Update(float dt);
    // Deletes every recorded combat.
    void CleanAllCombatData();
};
