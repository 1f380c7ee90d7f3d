// The particle table (group and table "Particle").
#pragma once

#include <map>
#include <string>

struct ParticleCfgData {
    int ParticleID = 0;
    std::string ParticleName;
    int alignX = 0;
    int alignY = 0;
};

class CParticleCfg {
public:
    // The reader; the first call loads group "Particle" (once).
    static CParticleCfg* instance();

    // Replaces the records by those of table "Particle" of a private group of
    // that name (a later row of an id replaces an earlier one); a null name
    // or a missing table leaves the records as they are.
    void init(const char* group);

    const ParticleCfgData* getParticleCfgData(int particleId) const;

    bool bLoad = false;

private:
    std::map<int, ParticleCfgData> m_map;
};
