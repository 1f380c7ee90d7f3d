// The acupoint tables: the acupoints ("PointLevel") with their level records
// ("PointValue"), and the jewel compose recipes ("PointCompose"). Both readers
// load once, on first use; a missing table is not retried.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class TTable;

// One level of an acupoint: two properties (type, percentage part, value),
// the jewel that gives the level, and a tip line.
struct AcupointLevelData {
    int32_t pointID = 0;
    int32_t level = 0;
    int32_t p1_type = 0, p1_fix = 0, p1_value = 0;
    int32_t p2_type = 0, p2_fix = 0, p2_value = 0;
    int32_t point_item = 0;
    std::vector<int32_t> affectSkill;
    int32_t effectType = 0;
    int32_t fix_percent = 0;
    int32_t fix_value = 0;
    std::string skillinfo;
};

struct AcupointData {
    int32_t point = 0;
    int32_t camp = 0;
    std::string name;
    int32_t level = 0;  // the total acupoint level the tip compares with; 0: none
    std::map<int32_t, AcupointLevelData> levels;
};

// An inlaid jewel: the acupoint and the jewel level.
struct PlayerAcupointData {
    int pointId = 0;
    int level = 0;
};

// The totals of one property type over inlaid jewels.
struct PlayerAcpointPropetry {
    int type = 0;
    int fix = 0;
    int value = 0;
};

struct JewelComposeData {
    int32_t itemid = 0;
    int32_t targetid = 0;
    int32_t costmoney = 0;
    int32_t succ_rate = 0;  // per jewel put in, in hundredths of a percent
    int32_t perfect_item = 0;
};

// The decimal numbers of a "#"-separated cell, in order; an empty or
// non-numeric piece gives 0, so "" gives {0} and "3#5#" gives {3, 5, 0}.
std::vector<int32_t> splitNumberList(const std::string& cell);

class CAcupointCfg {
public:
    static CAcupointCfg* instance();

    void init(const char* acupointGroup, const char* levelGroup);
    // The same from tables at hand: nothing changes without "PointLevel"; the levels need it.
    void read(const TTable* pointLevel, const TTable* pointValue);
    const AcupointData* getAcupointData(int point) const;
    const AcupointLevelData* getAcupointLevelDataByLevel(int point, int level) const;
    // The lowest level of the acupoint that the jewel gives, or null.
    const AcupointLevelData* getAcupointLevelDataByItem(int point, int itemId) const;
    const std::map<int32_t, AcupointData>& acupoints() const { return m_points; }

    bool bLoad = false;

private:
    std::map<int32_t, AcupointData> m_points;
};

class CJewelComposeCfg {
public:
    static CJewelComposeCfg* instance();

    void init(const char* group);
    // The same from a table at hand; none changes nothing.
    void read(const TTable* pointCompose);
    const JewelComposeData* getJewelComposeData(int itemId) const;

    bool bLoad = false;

private:
    std::map<int32_t, JewelComposeData> m_recipes;
};
