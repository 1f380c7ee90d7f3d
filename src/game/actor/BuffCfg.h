// The buff table (group and table "buff"): one record per buff kind.
#pragma once

#include <map>
#include <string>

struct BuffData {
    static constexpr int kPropertyCount = 5;
    static constexpr int kMinPropertyType = -1;
    static constexpr int kMaxPropertyType = 56;

    int Buff_id = 0;
    std::string BuffName;
    int BuffGroup = 0;
    int ExtendLevel = 0;
    int BUFF_Type = 0;
    int BUFF_Scale = 0;
    int BUFF_Front_Group = 0;
    int BUFF_Show_Front = 0;
    int BUFF_Show_Front_Pos = 0;
    int BUFF_Back_Group = 0;
    int BUFF_Show_Back = 0;
    int BUFF_Show_Back_Pos = 0;
    int canBeenVisable = 0;
    int BUFF_ICON = 0;
    int BUFF_Rate = 0;
    int BUFF_AllTime = 0;
    int BUFF_SingleTime = 0;
    int BUFF_Effect_Type = 0;
    int BUFF_HowManyTimes = 0;
    int TriggerType = 0;
    int TriggerParam = 0;
    int DamageType = 0;
    int DamagePercent = 0;
    int DamageFixValue = 0;
    std::string Buffdescribe;
    int Effect_Type_Param1 = 0;
    int Effect_Type_Param2 = 0;
    // Property change n + 1 from columns "PropertyType%d", "PropertyValue%d"
    // and "PropertyFixOrPercent%d". A type outside -1..56 is logged and kept.
    int PropertyType[kPropertyCount] = {};
    int PropertyValue[kPropertyCount] = {};
    int PropertyFixOrPercent[kPropertyCount] = {};
};

class BuffCfg {
public:
    // The reader; the first call loads group "buff" (once, whatever the result).
    static BuffCfg* instance();

    // Replaces the records by those of table "buff" of a private group of that
    // name (a later row of an id replaces an earlier one). False for a null
    // name or a missing table.
    bool init(const char* group);

    const BuffData* getBuffCfgData(int buffId) const;

    // Effect index of a buff's front or back effect group: 19 for group 1,
    // 6 for any other.
    static int getSFXIndex(int group);

    bool bLoad = false;

private:
    std::map<int, BuffData> m_map;
};
