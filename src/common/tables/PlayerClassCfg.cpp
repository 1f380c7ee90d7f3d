/*
 * Copies the class table into records keyed by class id, which findClassDataByID then serves. The
 * load fails before touching the records when the name, group or table is missing.
 */
#include "common/tables/PlayerClassCfg.h"

#include "common/tables/TableReader.h"
#include "common/util/Singleton.h"

PlayerClassCfg* PlayerClassCfg::instance()
{
    return loadCfgOnce(Singleton<PlayerClassCfg>::instance(), "player_class");
}

bool PlayerClassCfg::init(const char* groupName)
{
    // One log line per failure, in the order null name, missing group, missing table; the last two
    // take the group name for %s.
    static constexpr CachedTableLines kLines = {
        "PlayerClassCfg::init false pszPlayerClassCfgName=NULL",
        "PlayerClassCfg::init false GetTalbeGroup pszPlayerClassCfgName[%s]",
        "PlayerClassCfg::init false GetTable pszPlayerClassCfgName[%s]",
    };
    const TTable* table = cachedTable(groupName, "PlayerClass", kLines);
    if (!table)
        return false;
    using D = PlayerClassData;
    static const CfgColumn<D> kColumns[] = {
        {"id", &D::id},
        {"name", &D::name},
        {"desc", &D::desc},
        {"smallIconW", &D::smallIconW},
        {"smallIconM", &D::smallIconM},
        {"bigIconW", &D::bigIconW},
        {"bigIconM", &D::bigIconM},
        {"moveW", &D::moveW},
        {"moveM", &D::moveM},
        {"selectIconW", &D::selectIconW},
        {"selectIconM", &D::selectIconM},
    };
    // The map is not cleared first, so a second init merges its rows into the records already
    // held.
    readCfgRows(*table, kColumns, m_map, &D::id);
    return true;
}

const PlayerClassData* PlayerClassCfg::findClassDataByID(int id) const { return findRecord(m_map, id); }
