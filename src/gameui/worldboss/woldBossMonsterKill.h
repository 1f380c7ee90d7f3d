// The world boss's kill banner "MassageBOSS.ui" on the event map: the small
// monsters killed against the number that brings the boss.
#pragma once

#include "common/util/Singleton.h"

class UI;

class woldBossMonsterKill : public Singleton<woldBossMonsterKill, Tag_Singleton_Auto> {
public:
    virtual ~woldBossMonsterKill() = default;

    // Builds the banner; false when it was there already.
    bool Load();
    // Shows or hides the banner and names today's small monster.
    void Show(bool show);
    // Hides the banner off today's event map; every frame.
    void update(float seconds);
    // The small monsters left; below 1 hides the banner.
    void updateMonsterKill(int left);
    UI* getWindow() const;
};
