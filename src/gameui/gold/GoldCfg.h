// The gold bowl's tables: "goldneed" (the gold and money rate of each use)
// and "goldupgrade" (the experience and money of each bowl level).
#pragma once

#include <cstdint>
#include <map>

struct ST_GOLD_NEED_BASE {
    int32_t times = 0;     // the use number, from 1
    int32_t goldneed = 0;  // gold the use costs; 0 free
    int32_t goldrate = 0;  // money rate of the use, in ten-thousandths
};

struct ST_GOLD_UPGRADE_BASE {
    int32_t goldlevel = 0;
    int32_t goldexp = 0;    // experience that fills the level's bar
    int32_t givemoney = 0;  // base money of a use at the level
};

class GoldCfg {
public:
    static GoldCfg* Instance();

    // Loads both tables (a missing table leaves its rows empty) and sets the
    // bowl's number of uses to the number of "goldneed" rows.
    void init();
    const ST_GOLD_NEED_BASE* getGoldNeedByTimes(int times) const;
    const ST_GOLD_UPGRADE_BASE* getGoldUpgradeByLevel(int level) const;

private:
    std::map<int, ST_GOLD_NEED_BASE> m_need;
    std::map<int, ST_GOLD_UPGRADE_BASE> m_upgrade;
};

// The money a use gives: the level's base money times the use's rate over
// 10,000, in single precision, cut toward zero.
int32_t goldBowlMoney(int32_t givemoney, int32_t goldrate);
