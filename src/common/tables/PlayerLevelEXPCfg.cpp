/*
 * Holds the experience per level in a fixed array indexed directly by level, with entry 0 unused.
 * init copies the table's "exp" column into it, and getPlayerLevelEXP reads it with a range check.
 */
#include "common/tables/PlayerLevelEXPCfg.h"

#include "common/tables/TableReader.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"

PlayerLevelEXPCfg* PlayerLevelEXPCfg::instance()
{
    return loadCfgOnce(Singleton<PlayerLevelEXPCfg>::instance(), "player_exp");
}

bool PlayerLevelEXPCfg::init(const char* groupName)
{
    // A missing group logs the missing-table line.
    static constexpr CachedTableLines kLines = {
        "PlayerLevelEXPCfg::init false pszPlayerLevelEXPCfgName=NULL",
        "PlayerLevelEXPCfg::init false GetTable pszPlayerLevelEXPCfgName[%s]",
        "PlayerLevelEXPCfg::init false GetTable pszPlayerLevelEXPCfgName[%s]",
    };
    const TTable* table = cachedTable(groupName, "PlayerClass", kLines);
    if (!table)
        return false;
    // Clearing only after the table was found keeps the old values when it is missing, and leaves
    // no stale levels behind when the new table is shorter.
    for (int32_t& exp : m_exp)
        exp = 0;
    // The array has 101 entries, so row 100 still fits while row 101 would write past its end.
    if (table->GetRowCount() > Max_Player_Level) {
        Log::GetInstance()->error_out("PlayerLevelEXPCfg::init false rowCount[%d] > Max_Player_Level[%d]",
                                      table->GetRowCount(), Max_Player_Level);
        return false;
    }
    // The row number is the level.
    forEachRow(*table, [this](const TTable& t, int row) { m_exp[row] = t.GetField(row, "exp"); });
    return true;
}

int PlayerLevelEXPCfg::getPlayerLevelEXP(int level) const
{
    // Level 100 also gets 1, even when the table has a row 100.
    if (level < 1 || level >= Max_Player_Level)
        return 1;
    return m_exp[level];
}
