// The equipment effect table (group "Equiplevel", table "equiplevel"): the
// effect animation shown around a player whose whole equipment reached a
// level.
#pragma once

#include <cstdint>
#include <vector>

constexpr int MaxEquipLevel = 25;

class EquipSFXCfg {
public:
    EquipSFXCfg();

    // The table; the first call loads it (once, whatever the result).
    static EquipSFXCfg* Instance();

    // Reads "EffectID" under "EquipAllLevel"; a later row of a level replaces
    // the earlier one, rows of a level outside 0 to 24 are skipped.
    void init();
    // -1 for a level outside 0 to 24; otherwise the effect number, 0 for none.
    int getEquipSFXIdByLevel(int level) const;

    bool bLoad = false;

private:
    std::vector<int32_t> m_effects;  // by level
};
