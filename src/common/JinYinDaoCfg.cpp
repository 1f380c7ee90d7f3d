/*
 * Loads the jinyindao table into a map keyed by ID. Instance() does not load it, so
 * initJinYinDaoCfg must run before lookups; a missing table leaves the map as it was.
 */
#include "common/JinYinDaoCfg.h"

#include "common/TableReader.h"

JinYinDaoCfg* JinYinDaoCfg::Instance()
{
    static JinYinDaoCfg cfg;
    return &cfg;
}

void JinYinDaoCfg::initJinYinDaoCfg()
{
    TTableGroup tables;
    tables.Load("jinyindao");
    const TTable* t = tables.GetTable("jinyindao");
    if (!t)
        return;
    for (int r = 1; r <= t->GetRowCount(); ++r) {
        JinYinDaoData d;
        QV_CFG_INT(d, *t, r, ID);
        QV_CFG_STR(d, *t, r, cue);
        // A later row with the same ID replaces the earlier one.
        m_map[d.ID] = std::move(d);
    }
}

const JinYinDaoData* JinYinDaoCfg::getJinYinDaoDataOfID(int id) const
{
    return findRecord(m_map, id);
}
