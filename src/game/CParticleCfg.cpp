/*
 * Reads the rows of table "Particle" into a map by ParticleID and answers lookups from that map.
 */
#include "game/CParticleCfg.h"

#include "common/TableReader.h"

CParticleCfg* CParticleCfg::instance()
{
    static CParticleCfg cfg;
    return loadCfgOnce(cfg, "Particle");
}

void CParticleCfg::init(const char* group)
{
    if (!group)
        return;
    TTableGroup tables;
    tables.Load(group);
    const TTable* t = tables.GetTable("Particle");
    if (!t)
        return;
    // Cleared only once the table is found, so a null group or a missing table leaves the earlier
    // records in place.
    m_map.clear();
    for (int r = 1; r <= t->GetRowCount(); ++r) {
        ParticleCfgData d;
        QV_CFG_INT(d, *t, r, ParticleID);
        QV_CFG_STR(d, *t, r, ParticleName);
        QV_CFG_INT(d, *t, r, alignX);
        QV_CFG_INT(d, *t, r, alignY);
        m_map[d.ParticleID] = std::move(d);
    }
}

const ParticleCfgData* CParticleCfg::getParticleCfgData(int particleId) const
{
    return findRecord(m_map, particleId);
}
