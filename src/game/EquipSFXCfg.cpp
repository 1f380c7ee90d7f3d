/*
 * Keeps one effect id per equipment level in an array indexed by the level, filled from table
 * "equiplevel" and read through a range-checked lookup.
 */
#include "game/EquipSFXCfg.h"

#include "common/Log.h"
#include "common/TTable.h"
#include "common/TableReader.h"

EquipSFXCfg::EquipSFXCfg() : m_effects(MaxEquipLevel, 0) {}

EquipSFXCfg* EquipSFXCfg::Instance()
{
    static EquipSFXCfg cfg;
    return loadCfgOnce(cfg);
}

void EquipSFXCfg::init()
{
    TTableGroup group;
    group.Load("Equiplevel");
    const TTable* table = group.GetTable("equiplevel");
    if (!table) return;
    for (int row = 1; row <= table->GetRowCount(); ++row) {
        const int level = table->GetField(row, "EquipAllLevel");
        // The level becomes the array index, so a cell outside 0 to MaxEquipLevel - 1 is logged
        // and skipped.
        if (level < 0 || level >= MaxEquipLevel) {
            Log::GetInstance()->error_out("EquipSFXCfg::init skip row[%d] EquipAllLevel[%d]", row, level);
            continue;
        }
        m_effects[static_cast<size_t>(level)] = table->GetField(row, "EffectID");
    }
}

// A level out of range gives -1; one in range that has no row keeps the constructor's 0.
int EquipSFXCfg::getEquipSFXIdByLevel(int level) const
{
    if (level < 0 || level >= MaxEquipLevel) return -1;
    return m_effects[static_cast<size_t>(level)];
}
