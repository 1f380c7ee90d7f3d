// The world-boss join window.
#pragma once

#include "common/util/Singleton.h"

class ActiveWorldBossJoinUI : public Singleton<ActiveWorldBossJoinUI, Tag_Singleton_Auto> {
public:
    // The map of today's world-boss event, 0 when there is none.
    int getTargetMap() const;
    // Shows or hides the join window.
    void Show(bool show);
};
