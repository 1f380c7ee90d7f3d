// The acupoint tables: the acupoints by id and their jewel-level records.
#pragma once

#include <string>

struct SAcupointData {
    int id = 0;
    std::string name;
};

// One jewel level of an acupoint: two properties (type, percentage fix, value) and a text.
struct SAcupointLevelData {
    int id = 0;
    int level = 0;
    int p1_type = 0, p1_fix = 0, p1_value = 0;
    int p2_type = 0, p2_fix = 0, p2_value = 0;
    std::string skillinfo;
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

class CAcupointCfg {
public:
    static CAcupointCfg* instance();
    // The acupoint of that id, or null.
    const SAcupointData* getAcupointData(int id) const;
    // The record of that acupoint at that jewel level, or null.
    const SAcupointLevelData* getAcupointLevelDataByLevel(int id, int level) const;
};
