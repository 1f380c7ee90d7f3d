/*
 * Loads the PlayerClass table into a map keyed by id and answers lookups from it. instance()
 * triggers the load once. Because loadCfgOnce ignores what init returns, a failed load shows in
 * the error log and in lookups that return null, not in the pointer instance() gives back.
 */
#include "common/PlayerClassCfg.h"

#include "common/CfgColumns.h"
#include "common/TableReader.h"
#include "common/Log.h"
#include "common/TTable.h"

PlayerClassCfg* PlayerClassCfg::instance()
{
    static PlayerClassCfg cfg;
    return loadCfgOnce(cfg, "player_class");
}

bool PlayerClassCfg::init(const char* groupName)
{
    if (!groupName) {
        Log::GetInstance()->error_out("PlayerClassCfg::init false pszPlayerClassCfgName=NULL");
        return false;
    }
    TTableGroup* group = BinTable::GetTalbeGroup(groupName);
    // Testing the group apart from the table lets the log tell a missing group from a missing
    // table. Both returns come before any row is read and leave m_map as it was.
    if (!group) {
        Log::GetInstance()->error_out("PlayerClassCfg::init false GetTalbeGroup pszPlayerClassCfgName[%s]", groupName);
        return false;
    }
    const TTable* table = group->GetTable("PlayerClass");
    if (!table) {
        Log::GetInstance()->error_out("PlayerClassCfg::init false GetTable pszPlayerClassCfgName[%s]", groupName);
        return false;
    }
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
    readCfgRows(*table, kColumns, m_map, &D::id);
    return true;
}

const PlayerClassData* PlayerClassCfg::findClassDataByID(int id) const
{
    return findRecord(m_map, id);
}
