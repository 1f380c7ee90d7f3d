/*
 * Keeps one effect number per equipment level in a fixed-size vector, filled from the table on
 * first use and read by level.
 */
#include "game/sfx/EquipSFXCfg.h"

#include "common/tables/TableReader.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"

// Starts every level at 0, so a level without a row reads as no effect.
EquipSFXCfg::EquipSFXCfg() : m_effects(MaxEquipLevel, 0) {}

EquipSFXCfg* EquipSFXCfg::Instance() { return loadCfgOnce(Singleton<EquipSFXCfg>::instance()); }

void EquipSFXCfg::init()
{
    forEachPrivateRow("Equiplevel", "equiplevel", [this](const TTable& t, int row) {
        const int level = t.GetField(row, "EquipAllLevel");
        // Checked before the cast to size_t, which would turn -1 into a huge index.
        if (level < 0 || level >= MaxEquipLevel) {
            Log::GetInstance()->error_out("EquipSFXCfg::init skip row[%d] EquipAllLevel[%d]", row, level);
            return;
        }
        m_effects[static_cast<size_t>(level)] = t.GetField(row, "EffectID");
    });
}

int EquipSFXCfg::getEquipSFXIdByLevel(int level) const
{
    if (level < 0 || level >= MaxEquipLevel)
        return -1;
    return m_effects[static_cast<size_t>(level)];
}
