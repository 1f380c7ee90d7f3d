/*
 * Fills a flat record of 72 int32 constants from one table row. A list of column names and member
 * pointers drives the reading: init passes it with row 1 to readCfgRow, which writes straight into
 * this object, and columnName takes its names from the same list. Since values() presents the
 * fields as an array, values()[i] and columnName(i) describe the same constant only as long as the
 * fields in the class and the entries of the list stand in the same order.
 */
#include "common/tables/GlobalSetup.h"

#include <cstddef>
#include <string>

#include "common/tables/TableReader.h"
#include "common/util/Singleton.h"

namespace {
// A new constant needs three matching changes: the field in the class, an entry at the same
// position here, and a higher kFieldCount. The member pointer decides where a value is stored, so
// a swapped pair of entries would still load correctly, but columnName would then give the wrong
// name for both positions.
const CfgColumn<GlobalSetup> kColumns[GlobalSetup::kFieldCount] = {
    {"Pet_ResetGUR_Item", &GlobalSetup::Pet_ResetGUR_Item},
    {"Pet_ResetGUR_ItemNum", &GlobalSetup::Pet_ResetGUR_ItemNum},
    {"Pet_ResetGUR_Money", &GlobalSetup::Pet_ResetGUR_Money},
    {"Pet_Soul_Item", &GlobalSetup::Pet_Soul_Item},
    {"Pet_Soul_ItemNum", &GlobalSetup::Pet_Soul_ItemNum},
    {"changeProperty_item", &GlobalSetup::changeProperty_item},
    {"changeProperty_itemNum", &GlobalSetup::changeProperty_itemNum},
    {"propertyLock_Money1", &GlobalSetup::propertyLock_Money1},
    {"propertyLock_Money2", &GlobalSetup::propertyLock_Money2},
    {"propertyLock_Money3", &GlobalSetup::propertyLock_Money3},
    {"propertyLock_Money4", &GlobalSetup::propertyLock_Money4},
    {"propertyLock_itemNum1", &GlobalSetup::propertyLock_itemNum1},
    {"propertyLock_itemNum2", &GlobalSetup::propertyLock_itemNum2},
    {"propertyLock_itemNum3", &GlobalSetup::propertyLock_itemNum3},
    {"propertyLock_itemNum4", &GlobalSetup::propertyLock_itemNum4},
    {"pk_KillTime", &GlobalSetup::pk_KillTime},
    {"killPlayerPoint", &GlobalSetup::killPlayerPoint},
    {"killPlayerPoint_Red", &GlobalSetup::killPlayerPoint_Red},
    {"onlineDec_KillPlayerPoint", &GlobalSetup::onlineDec_KillPlayerPoint},
    {"PULSC_Money_1", &GlobalSetup::PULSC_Money_1},
    {"PULSC_Money_2", &GlobalSetup::PULSC_Money_2},
    {"PULSC_Money_3", &GlobalSetup::PULSC_Money_3},
    {"PULSC_SoulLevel_1", &GlobalSetup::PULSC_SoulLevel_1},
    {"PULSC_SoulLevel_2", &GlobalSetup::PULSC_SoulLevel_2},
    {"PULSC_SoulLevel_3", &GlobalSetup::PULSC_SoulLevel_3},
    {"bagCellLockItem", &GlobalSetup::bagCellLockItem},
    {"storageCellLockItem", &GlobalSetup::storageCellLockItem},
    {"cellLockGoldNum", &GlobalSetup::cellLockGoldNum},
    {"copyMap_NotActiveRatio", &GlobalSetup::copyMap_NotActiveRatio},
    {"ConvoyGold", &GlobalSetup::ConvoyGold},
    {"CommonGold", &GlobalSetup::CommonGold},
    {"SmallCritGold", &GlobalSetup::SmallCritGold},
    {"BigCritGold", &GlobalSetup::BigCritGold},
    {"CommonGoldScale", &GlobalSetup::CommonGoldScale},
    {"SmallCritGoldScale", &GlobalSetup::SmallCritGoldScale},
    {"BigCritGoldScale", &GlobalSetup::BigCritGoldScale},
    {"Token_Sky_id", &GlobalSetup::Token_Sky_id},
    {"Token_Land_id", &GlobalSetup::Token_Land_id},
    {"Token_Man_id", &GlobalSetup::Token_Man_id},
    {"Trumpet_Chat_Item", &GlobalSetup::Trumpet_Chat_Item},
    {"Bazzar_UpdateTime", &GlobalSetup::Bazzar_UpdateTime},
    {"Bazzar_RandomPrice_Count", &GlobalSetup::Bazzar_RandomPrice_Count},
    {"pierce_tiaozhen", &GlobalSetup::pierce_tiaozhen},
    {"Token_Max_Honor_Perday", &GlobalSetup::Token_Max_Honor_Perday},
    {"base_physical_power", &GlobalSetup::base_physical_power},
    {"physical_power_per_s", &GlobalSetup::physical_power_per_s},
    {"physical_power_cost_per_time", &GlobalSetup::physical_power_cost_per_time},
    {"RewardId1", &GlobalSetup::RewardId1},
    {"amount1", &GlobalSetup::amount1},
    {"RewardId2", &GlobalSetup::RewardId2},
    {"amount2", &GlobalSetup::amount2},
    {"RewardId3", &GlobalSetup::RewardId3},
    {"amount3", &GlobalSetup::amount3},
    {"RewardId4", &GlobalSetup::RewardId4},
    {"amount4", &GlobalSetup::amount4},
    {"trump_exp_per_day", &GlobalSetup::trump_exp_per_day},
    {"trump_add_exp", &GlobalSetup::trump_add_exp},
    {"day_upper", &GlobalSetup::day_upper},
    {"petAtkMaxItem", &GlobalSetup::petAtkMaxItem},
    {"petDefMaxItem", &GlobalSetup::petDefMaxItem},
    {"petHpMaxItem", &GlobalSetup::petHpMaxItem},
    {"fabao1", &GlobalSetup::fabao1},
    {"fabao2", &GlobalSetup::fabao2},
    {"fabao3", &GlobalSetup::fabao3},
    {"fabao4", &GlobalSetup::fabao4},
    {"renameItemID", &GlobalSetup::renameItemID},
    {"commentGift", &GlobalSetup::commentGift},
    {"petGuardRatio", &GlobalSetup::petGuardRatio},
    {"Propertytransfer", &GlobalSetup::Propertytransfer},
    {"ActiveTanBaoMaxLevel", &GlobalSetup::ActiveTanBaoMaxLevel},
    {"wing_item", &GlobalSetup::wing_item},
    {"talancemoney", &GlobalSetup::talancemoney},
};
}  // namespace

// values() walks from the first field to the last as if they were one array, which works only
// without gaps or fields of another size between them. With 72 fields the last must start 71 * 4 =
// 284 bytes after the first; a field inserted before it without raising kFieldCount stops the
// build. The order of the fields is not checked here.
static_assert(offsetof(GlobalSetup, talancemoney) - offsetof(GlobalSetup, Pet_ResetGUR_Item) ==
                  sizeof(int32_t) * (GlobalSetup::kFieldCount - 1),
              "the fields form one array");

// Callers share this one object, so running init on it again changes the constants for everyone
// who holds the pointer.
GlobalSetup* GlobalSetup::instance() { return loadCfgOnce(Singleton<GlobalSetup>::instance(), "globalSetup"); }

// Rows count from 1, and TTable::GetField answers 0 for a row or column that does not exist. The
// values are copied into the fields, so the record does not depend on the table afterwards.
bool GlobalSetup::init(const char* groupName)
{
    // The constants are the first row.
    return withPrivateTable(groupName, "globle", [this](const TTable& t) { readCfgRow(t, 1, *this, kColumns); });
}

// Index 0 gives "Pet_ResetGUR_Item" and 71 gives "talancemoney"; -1 and 72 give null, so a caller
// can loop until null comes back.
const char* GlobalSetup::columnName(int i) { return i >= 0 && i < kFieldCount ? kColumns[i].name : nullptr; }
