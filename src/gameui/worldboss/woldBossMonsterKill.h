// The world-boss kill banner (hidden for 0).
#pragma once

#include "common/util/Singleton.h"

class woldBossMonsterKill : public Singleton<woldBossMonsterKill, Tag_Singleton_Auto> {
public:
    void updateMonsterKill(int);
};
