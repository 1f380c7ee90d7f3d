/*
 * Builds the static layout data of the twelve equipment types and loads each cell's predecessor
 * from a table. The constructor fills the two global arrays and resets all cells, so instance()
 * must have run before the globals are read. Loading then overwrites predecessors row by row,
 * turning the table's one-based numbers into zero-based indices.
 */
#include "gameui/equip/EquipTreeCellInfoCfg.h"

#include <cstdio>

#include "common/tables/TableReader.h"
#include "common/util/Singleton.h"

EquipTreeData g_EquipTreeData[kEquipTreeTypeCount];
eng::Size g_EquipTreeTypeSize[kEquipTreeLayoutCount];

namespace {
// First cell and layout index of each equipment type.
constexpr int kFirstCell[kEquipTreeTypeCount] = {18, 0, 6, 12, 6, 12, 0, 12, 6, 18, 0, 0};
// Parallel to kFirstCell: layouts 0, 1, 2 and 3 go with first cells 0, 6, 12 and 18, so change
// both together.
constexpr int kLayoutIndex[kEquipTreeTypeCount] = {3, 0, 1, 2, 1, 2, 0, 2, 1, 3, 0, 0};
constexpr float kLayoutHeight[kEquipTreeLayoutCount] = {1066, 712, 694, 567};
constexpr float kLayoutWidth = 454;
// The weapon and the coat trees are taller than their layout.
constexpr int kTallerTypesExtra = 100;
}  // namespace

EquipTreeCellInfoCfg* EquipTreeCellInfoCfg::instance()
{
    return loadCfgOnce(Singleton<EquipTreeCellInfoCfg>::instance(), "equip_tree");
}

EquipTreeCellInfoCfg::EquipTreeCellInfoCfg()
{
    // The sizes must be set first, as the loop over the types reads them.
    for (int i = 0; i < kEquipTreeLayoutCount; ++i)
        g_EquipTreeTypeSize[i] = eng::Size(kLayoutWidth, kLayoutHeight[i]);
    for (int type = 0; type < kEquipTreeTypeCount; ++type) {
        EquipTreeData& d = g_EquipTreeData[type];
        d = EquipTreeData{};
        d.type = type;
        d.firstCell = kFirstCell[type];
        d.cellCount = kEquipTreeCellCount;
        d.layoutIndex = kLayoutIndex[type];
        // Files are numbered from 1: type 0 has layout index 3 and gets "Equip_tree4.ui".
        std::snprintf(d.layoutFile, sizeof d.layoutFile, "Equip_tree%d.ui", d.layoutIndex + 1);
        const eng::Size& size = g_EquipTreeTypeSize[d.layoutIndex];
        d.width = static_cast<int>(size.width);
        d.height = static_cast<int>(size.height);
        // Only the type's own height grows, from 1066 to 1166; the shared size of layout 0 stays,
        // because types 10 and 11 use it too.
        if (type == 1 || type == 6)
            d.height += kTallerTypesExtra;
    }
    for (int cell = 0; cell < kEquipTreeCellCount; ++cell)
        m_cells[cell] = EquipTreeCellInfo{cell, -1};
}

const EquipTreeCellInfo* EquipTreeCellInfoCfg::getEquipTreeCellInfo(int cell) const
{
    return isValidEquipTreeCell(cell) ? &m_cells[cell] : nullptr;
}

bool EquipTreeCellInfoCfg::loadEquipTreeCell(const std::string& group)
{
    static constexpr CachedTableLines kLines = {
        "EquipTreeCellInfoCfg::loadEquipTreeCell false pszItemCfgName=NULL",
        "EquipTreeCellInfoCfg::loadEquipTreeCell false GetTalbeGroup pszItemCfgName[%s]",
        "EquipTreeCellInfoCfg::loadEquipTreeCell false GetTable pszItemCfgName[%s]",
    };
    const TTable* table = cachedTable(group.c_str(), "equip_tree", kLines);
    if (!table)
        return false;
    Log* log = Log::GetInstance();
    // Table rows count from 1, so the last one equals the row count.
    for (int row = 1; row <= table->GetRowCount(); ++row) {
        // Zero-based, in 64 bits so that no cell value overflows.
        const long long cell = table->GetField(row, "id") - 1LL;
        if (cell < 0 || cell >= kEquipTreeCellCount) {
            log->error_out("EquipTreeCellInfoCfg::loadEquipTreeCell error id[%lld]", cell);
            return false;
        }
        const long long pre = table->GetField(row, "activePreCellID") - 1LL;
        // Only the upper bound is an error. A table value of 0 becomes -1 and means no
        // predecessor, 5 becomes cell 4, and 61 becomes 60 and is refused.
        if (pre >= kEquipTreeCellCount) {
            log->error_out("EquipTreeCellInfoCfg::loadEquipTreeCell activePreCellID id[%lld]", pre);
            return false;
        }
        m_cells[cell].preCell = pre < 0 ? -1 : static_cast<int>(pre);
    }
    return true;
}
