/*
 * Fills a map of object records from a table and looks them up by id. The row reader hands each
 * record's id back to the loader, which needs it as the key to notice repeats.
 */
#include "game/actor/ObjectCfg.h"

#include "common/tables/TableReader.h"

ObjectCfg* ObjectCfg::instance() { return loadCfgOnce(Singleton<ObjectCfg, Tag_Singleton_Auto>::instance(), "object"); }

bool ObjectCfg::init(const char* group)
{
    using O = ObjectData;
    static const CfgColumn<O> kColumns[] = {
        {"id", &O::id},         {"name", &O::name},     {"type", &O::type},     {"animation", &O::animation},
        {"icon", &O::icon},     {"param1", &O::param1}, {"param2", &O::param2}, {"param3", &O::param3},
        {"param4", &O::param4},
    };
    return loadFirstRecords(m_map, "ObjectCfg", group, "object", [](O& d, const TTable& t, int r) {
        readCfgRow(t, r, d, kColumns);
        return d.id;
    });
}

const ObjectData* ObjectCfg::findObjectDataByID(int id) const { return findRecord(m_map, id); }
