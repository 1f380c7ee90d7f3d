/*
 * Loads the object table into a map by id and looks records up there. Of several rows with one id
 * the first stays and the others are logged, while a null group or a missing table is logged and
 * makes init return false.
 */
#include "game/ObjectCfg.h"

#include "common/Log.h"
#include "common/TableReader.h"

ObjectCfg* ObjectCfg::instance()
{
    return loadCfgOnce(Singleton<ObjectCfg, Tag_Singleton_Auto>::instance(), "object");
}

bool ObjectCfg::init(const char* group)
{
    if (!group) {
        Log::GetInstance()->error_out("ObjectCfg::init false pszItemCfgName=NULL");
        return false;
    }
    TTableGroup tables;
    tables.Load(group);
    const TTable* t = tables.GetTable("object");
    if (!t) {
        Log::GetInstance()->error_out("ObjectCfg::init false GetTable pszItemCfgName[%s]", group);
        return false;
    }
    // The map is not cleared first, so a second init adds to the records already held and reports
    // the ids it meets again.
    for (int r = 1; r <= t->GetRowCount(); ++r) {
        ObjectData d;
        QV_CFG_INT(d, *t, r, id);
        QV_CFG_STR(d, *t, r, name);
        QV_CFG_INT(d, *t, r, type);
        QV_CFG_INT(d, *t, r, animation);
        QV_CFG_INT(d, *t, r, icon);
        QV_CFG_INT(d, *t, r, param1);
        QV_CFG_INT(d, *t, r, param2);
        QV_CFG_INT(d, *t, r, param3);
        QV_CFG_INT(d, *t, r, param4);
        // Tested before the insert so that the duplicate gets its log line; it does not make init
        // fail.
        if (m_map.count(d.id)) {
            Log::GetInstance()->error_out("ObjectCfg::init false exist id[%d] pszItemCfgName[%s]", d.id, group);
            continue;
        }
        m_map.emplace(d.id, std::move(d));
    }
    return true;
}

const ObjectData* ObjectCfg::findObjectDataByID(int id) const
{
    return findRecord(m_map, id);
}
