// The shape of the equipment upgrade tree (group and table "equip_tree"):
// for each of its 60 cells the cell before it, the same for every camp and
// equipment type; the per-type tree layouts; the checks of camp, type and
// cell numbers.
#pragma once

#include <string>

#include "engine/Geometry.h"

// One cell of the tree.
struct EquipTreeCellInfo {
    int cellIndex = 0;  // 0 to 59
    int preCell = -1;   // the cell before it, negative for none
};

// The layout of one equipment type's tree.
struct EquipTreeData {
    int type = 0;
    int firstCell = 0;  // a predecessor below it does not count: the cell is a root
    int cellCount = 0;
    char layoutFile[64] = {};  // "Equip_tree%d.ui" with layoutIndex + 1
    int layoutIndex = 0;       // 0 to 3
    int width = 0;
    int height = 0;
};

constexpr int kEquipTreeTypeCount = 12;
constexpr int kEquipTreeCellCount = 60;
constexpr int kEquipTreeLayoutCount = 4;

// Filled when the tree-cell object is built (the first instance()).
extern EquipTreeData g_EquipTreeData[kEquipTreeTypeCount];
extern eng::Size g_EquipTreeTypeSize[kEquipTreeLayoutCount];

class EquipTreeCellInfoCfg {
public:
    // The one object; the first call builds it and loads group "equip_tree"
    // (once, whatever the result).
    static EquipTreeCellInfoCfg* instance();

    // A fresh object: every cell without predecessor, the layouts set.
    EquipTreeCellInfoCfg();

    bool isValidClassType(int camp) const { return camp >= 0 && camp <= 3; }
    bool isValidEquipType(int type) const { return type >= 0 && type < kEquipTreeTypeCount; }
    bool isValidEquipTreeCell(int cell) const { return cell >= 0 && cell < kEquipTreeCellCount; }

    // Null for a cell outside 0 to 59.
    const EquipTreeCellInfo* getEquipTreeCellInfo(int cell) const;

    // Reads the predecessors of table "equip_tree" of the cached group: cell
    // "id" - 1 gets "activePreCellID" - 1. Stops (false, logged) at a missing
    // group or table, at an id outside 1 to 60 or a predecessor above 60;
    // rows before it stay.
    bool loadEquipTreeCell(const std::string& group);
    bool init(const std::string& group) { return loadEquipTreeCell(group); }

    // Set once the first instance() has loaded the group.
    bool bLoad = false;

private:
    EquipTreeCellInfo m_cells[kEquipTreeCellCount];
};
