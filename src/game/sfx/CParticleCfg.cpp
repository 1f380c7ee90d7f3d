/*
 * Loads the particle records into a map keyed by ParticleID and looks them up there; the first
 * instance() call triggers the load.
 */
#include "game/sfx/CParticleCfg.h"

#include "common/tables/TableReader.h"
#include "common/util/Singleton.h"

CParticleCfg* CParticleCfg::instance() { return loadCfgOnce(Singleton<CParticleCfg>::instance(), "Particle"); }

void CParticleCfg::init(const char* group)
{
    using P = ParticleCfgData;
    // Ties each table column to the field it fills; a field without an entry here keeps its
    // default.
    static const CfgColumn<P> kColumns[] = {{"ParticleID", &P::ParticleID},
                                            {"ParticleName", &P::ParticleName},
                                            {"alignX", &P::alignX},
                                            {"alignY", &P::alignY}};
    loadRecords(m_map, group, "Particle", OldRecords::KeepWhenMissing, kColumns, &P::ParticleID);
}

const ParticleCfgData* CParticleCfg::getParticleCfgData(int particleId) const { return findRecord(m_map, particleId); }
