// The equipment catalogue (group "equipment", table "equipment") and the
// seven forge tables it owns: activation and quality-up money and items,
// enhance levels, qualities, property-line factors and ranges, activation
// bonuses. Loaded once on first use and read-only afterwards.
#pragma once

#include <cstdint>
#include <map>
#include <string>

// Property lines: kind 0 to 53 and a fixed (0) or percent (1) flag; the
// line tables keep one cell per pair at kind * 2 + flag.
constexpr int kEquipPropertyKinds = 54;
constexpr int kEquipPropertyCells = kEquipPropertyKinds * 2;
// The cell of a line, or -1 for a kind outside 0 to 53 or a flag other than 0 or 1.
int equipPropertyCell(int kind, int fixOrPercent);

// Equipment types 0 to 11 are the worn slots; 12 is the territory
// campaign's official equipment.
constexpr int kEquipSlotCount = 12;
constexpr int kOfficialEquipType = 12;
constexpr int kEquipCampCount = 4;
// Qualities 0 white to 5 red.
constexpr int kEquipQualityCount = 6;
constexpr int kEquipBasePropertyCount = 21;

// One equipment.
struct SEquipmentItem {
    int32_t id = 0;
    int32_t type = 0;
    int32_t camp = 0;
    std::string name;
    std::string icon;  // "eq%d.png" of column "iconid"
    int32_t Atk_Delay = 0;
    int32_t BaseAtk_Power = 0;
    int32_t BaseDef_Class = 0;
    int32_t BaseMax_HP = 0;
    int32_t BaseALL_Res = 0;
    int32_t BasePhysic_Res = 0;
    int32_t BaseFire_Res = 0;
    int32_t BaseIce_Res = 0;
    int32_t BaseLighting_Res = 0;
    int32_t BasePoison_Res = 0;
    int32_t BaseHit_Value = 0;
    int32_t BaseDodge_Value = 0;
    int32_t BaseBlock_Value = 0;
    int32_t BaseCritical_Value = 0;
    int32_t BasePenetrate_Value = 0;
    int32_t BaseHaste_Value = 0;
    int32_t BaseTough_Value = 0;
    int32_t BaseUNRes_Value = 0;
    int32_t BaseStunRes_Value = 0;
    int32_t BaseFastenRes_Value = 0;
    int32_t BaseForbidRes_Value = 0;
    int32_t BaseSlowRes_Value = 0;
    int32_t cellInTree = 0;  // zero-based: column "cellInTree" - 1
    int32_t activeLevel = 0;
    int32_t activePreEquipID = 0;  // set from the tree when the table loads
    int32_t activeCredit = 0;
    int32_t activeHonour = 0;
    int32_t UseSpriteID = 0;
    int32_t Base_point = 0;
    int32_t propertyTransferId = 0;
    int32_t activeMoney = 0;  // "Upgrade_white" of the money table
    int32_t activeItemID[4] = {};
    int32_t activeItemNum[4] = {};

    // The 21 base properties in table order.
    static int32_t SEquipmentItem::*const kBaseProperties[kEquipBasePropertyCount];

    // Camp 0-3, type 0-11, tree cell 0-59 and the weapon (1 to 256) and
    // coat (1001 to 1256) id ranges; logs and fails at the first miss.
    bool verify() const;
};

// Money per quality of one equipment.
struct SEquipwashupmoney {
    int32_t id = 0;
    int32_t Wash_green = 0;
    int32_t Wash_blue = 0;
    int32_t Wash_pur = 0;
    int32_t Wash_orange = 0;
    int32_t Wash_red = 0;
    int32_t Upgrade_white = 0;
    int32_t Upgrade_green = 0;
    int32_t Upgrade_blue = 0;
    int32_t Upgrade_pur = 0;
    int32_t Upgrade_orange = 0;
    int32_t Upgrade_red = 0;
};

// One (item id, count) pair; an id or count of 0 asks for nothing.
struct SEquipmentItemNeed {
    int32_t itemID = 0;
    int32_t itemNum = 0;
};

// Items per quality of one equipment: four pairs for each quality 0 to 5.
struct SEquipmentActiveItemNeed {
    int32_t ID = 0;
    SEquipmentItemNeed needs[kEquipQualityCount][4] = {};
};

// One enhance level.
struct SEquipmentEnhance {
    int32_t Level = 0;
    int32_t EnhanceCost = 0;
    int32_t itemid = 0;
    int32_t itemnumber = 0;
    int32_t EnhanceRate = 0;  // hundredths of a percent
    int32_t times = 0;
    int32_t extra_times = 0;
    int32_t factors[kEquipBasePropertyCount] = {};  // "AtkPower_Factor" to "SlowResValue_Factor"
    int32_t Point_factor = 0;
};

// One quality.
struct SEquipmentquality {
    int32_t QualityLevel = 0;
    int32_t Credit_Factor = 0;
    int32_t Honor_Factor = 0;
    int32_t factors[kEquipBasePropertyCount] = {};
    int32_t Point_factor = 0;
};

// Property-line factors of one quality, per line cell.
struct SEquipmentQualityUPPropertyUP {
    int32_t Quality_Level = 0;
    int32_t RelativeValue[kEquipPropertyCells] = {};
    int32_t AbsoluteValue[kEquipPropertyCells] = {};
    int32_t Point_factor[kEquipPropertyCells] = {};
};

// Property-line ranges and fight points of one level bracket (activeLevel / 10).
struct SEquipmentPropertyValueSize {
    int32_t equipLevel = 0;
    int32_t minValue[kEquipPropertyCells] = {};
    int32_t maxVale[kEquipPropertyCells] = {};
    int32_t Base_point[kEquipPropertyCells] = {};
};

// What an activated equipment adds at quality 1 to 5: attack power,
// defence class, maximum HP, all resistances and fight points.
struct SEquailtyUPAddedPropertyArray {
    int32_t id = 0;
    int32_t values[5][5] = {};

    // Position k (0 to 4) of quality 1 to 5; 0 for any other quality or position.
    int32_t value(int quality, int k) const;
    // The fight points ("_point") of a quality 1 to 5; 0 otherwise.
    int32_t point(int quality) const { return value(quality, 4); }
};

class CEquipmentCfg {
public:
    // The catalogue; the first call loads it (once, whatever the result).
    static CEquipmentCfg* GetInstance();

    CEquipmentCfg() = default;
    CEquipmentCfg(const CEquipmentCfg&) = delete;
    CEquipmentCfg& operator=(const CEquipmentCfg&) = delete;
    // The tree's pointers stay good: the records move with their maps' nodes.
    CEquipmentCfg& operator=(CEquipmentCfg&&) = default;

    // The load GetInstance runs: LoadCfg of the group.
    bool init(const std::string& group) { return LoadCfg(group); }
    bool bLoad = false;

    // The seven forge tables of their fixed groups, then table "equipment"
    // of the group. False (logged) for a missing main table, a record that
    // fails its check or a predecessor cell without equipment; what was
    // stored before stays.
    bool LoadCfg(const std::string& group);

    // The forge-table loaders, each from table "Sheet1" (the activation
    // bonus from "equipmentactivebonus") of the cached group of that name.
    bool LoadActiveMoneyCfg(const char* group);
    bool LoadActiveItemCfg(const char* group);
    bool LoadEquipmentEnhance(const char* group);
    bool LoadEquipmentQuality(const char* group);
    bool LoadEquipmentQualityUPPropertyUP(const char* group);
    bool LoadEquipmentPropertyValueSize(const char* group);
    bool LoadEquailtyUPAddedPropertyArray(const char* group);

    // Types 0 to 11 first, then the official equipment; null for an unknown id.
    const SEquipmentItem* GetById(int id) const;
    // The tree of a camp 0-3 and a type 0-11 (cell to record), or null.
    const std::map<int, const SEquipmentItem*>* getEquipsByClassType(int camp, int type) const;
    const SEquipmentItem* getEquipByClassTypeCell(int camp, int type, int cell) const;
    // The first equipment (by id, official ones not searched) whose
    // property lines move to `id`, or null.
    const SEquipmentItem* getPropertyTransferFrom(int id) const;

    const SEquipwashupmoney* getQualityNeedMoney(int id) const;
    const SEquipmentActiveItemNeed* getQualityNeedItemInfobyID(int id) const;
    const SEquipmentEnhance* getEnhanceInfobyLevel(int level) const;
    const SEquipmentquality* getQualityUPInfobyQualityLevel(int quality) const;
    const SEquipmentQualityUPPropertyUP* getPropertyUPByQualityLevel(int quality) const;
    const SEquipmentPropertyValueSize* getPropertyValueSizeByActiveLevel(int level) const;
    const SEquailtyUPAddedPropertyArray* getAddedPropertyArrayById(int id) const;

    const std::map<int, SEquipmentItem>& getEquipments() const { return m_equipments; }
    const std::map<int, SEquipmentItem>& getOfficialEquipments() const { return m_officialEquipments; }

private:
    static CEquipmentCfg m_Instance;

    // Points the tree at the record, dropping the cell an earlier record of
    // the same id held.
    void placeInTree(const SEquipmentItem& record, const SEquipmentItem* earlier);
    bool resolvePredecessors();

    std::map<int, SEquipmentItem> m_equipments;
    std::map<int, SEquipmentItem> m_officialEquipments;
    std::map<int, const SEquipmentItem*> m_tree[kEquipCampCount][kEquipSlotCount];
    std::map<int, SEquipmentActiveItemNeed> m_activeItemNeeds;
    std::map<int, SEquipwashupmoney> m_money;
    std::map<int, SEquipmentEnhance> m_enhance;
    std::map<int, SEquipmentquality> m_quality;
    std::map<int, SEquipmentQualityUPPropertyUP> m_qualityFactors;
    std::map<int, SEquipmentPropertyValueSize> m_valueSizes;
    std::map<int, SEquailtyUPAddedPropertyArray> m_activeBonus;
};
