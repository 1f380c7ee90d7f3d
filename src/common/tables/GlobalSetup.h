// The global constants: the single row of table "globle" of group
// "globalSetup", one int32 field per column, in the table's column order.
#pragma once

#include <cstdint>

class GlobalSetup {
public:
    static constexpr int kFieldCount = 72;

    // The process-wide record; the first call loads it (once, whatever the
    // result).
    static GlobalSetup* instance();

    // Fills the fields from row 1 of table "globle" of the group; false for
    // a null name or a missing table (the record is then left as it was).
    bool init(const char* groupName);

    // The record itself; its fields are also an array of kFieldCount values.
    GlobalSetup* geGlobalSetupData() { return this; }
    const int32_t* values() const { return &Pet_ResetGUR_Item; }
    // Column name of field i (0-based), null outside.
    static const char* columnName(int i);

    int32_t Pet_ResetGUR_Item = 0;
    int32_t Pet_ResetGUR_ItemNum = 0;
    int32_t Pet_ResetGUR_Money = 0;
    int32_t Pet_Soul_Item = 0;
    int32_t Pet_Soul_ItemNum = 0;
    int32_t changeProperty_item = 0;
    int32_t changeProperty_itemNum = 0;
    int32_t propertyLock_Money1 = 0;
    int32_t propertyLock_Money2 = 0;
    int32_t propertyLock_Money3 = 0;
    int32_t propertyLock_Money4 = 0;
    int32_t propertyLock_itemNum1 = 0;
    int32_t propertyLock_itemNum2 = 0;
    int32_t propertyLock_itemNum3 = 0;
    int32_t propertyLock_itemNum4 = 0;
    int32_t pk_KillTime = 0;
    int32_t killPlayerPoint = 0;
    int32_t killPlayerPoint_Red = 0;
    int32_t onlineDec_KillPlayerPoint = 0;
    int32_t PULSC_Money_1 = 0;
    int32_t PULSC_Money_2 = 0;
    int32_t PULSC_Money_3 = 0;
    int32_t PULSC_SoulLevel_1 = 0;
    int32_t PULSC_SoulLevel_2 = 0;
    int32_t PULSC_SoulLevel_3 = 0;
    int32_t bagCellLockItem = 0;
    int32_t storageCellLockItem = 0;
    int32_t cellLockGoldNum = 0;
    int32_t copyMap_NotActiveRatio = 0;
    int32_t ConvoyGold = 0;
    int32_t CommonGold = 0;
    int32_t SmallCritGold = 0;
    int32_t BigCritGold = 0;
    int32_t CommonGoldScale = 0;
    int32_t SmallCritGoldScale = 0;
    int32_t BigCritGoldScale = 0;
    int32_t Token_Sky_id = 0;
    int32_t Token_Land_id = 0;
    int32_t Token_Man_id = 0;
    int32_t Trumpet_Chat_Item = 0;
    int32_t Bazzar_UpdateTime = 0;
    int32_t Bazzar_RandomPrice_Count = 0;
    int32_t pierce_tiaozhen = 0;
    int32_t Token_Max_Honor_Perday = 0;
    int32_t base_physical_power = 0;
    int32_t physical_power_per_s = 0;
    int32_t physical_power_cost_per_time = 0;
    int32_t RewardId1 = 0;
    int32_t amount1 = 0;
    int32_t RewardId2 = 0;
    int32_t amount2 = 0;
    int32_t RewardId3 = 0;
    int32_t amount3 = 0;
    int32_t RewardId4 = 0;
    int32_t amount4 = 0;
    int32_t trump_exp_per_day = 0;
    int32_t trump_add_exp = 0;
    int32_t day_upper = 0;
    int32_t petAtkMaxItem = 0;
    int32_t petDefMaxItem = 0;
    int32_t petHpMaxItem = 0;
    int32_t fabao1 = 0;
    int32_t fabao2 = 0;
    int32_t fabao3 = 0;
    int32_t fabao4 = 0;
    int32_t renameItemID = 0;
    int32_t commentGift = 0;
    int32_t petGuardRatio = 0;
    int32_t Propertytransfer = 0;
    int32_t ActiveTanBaoMaxLevel = 0;
    int32_t wing_item = 0;
    int32_t talancemoney = 0;

    bool bLoad = false;
};
