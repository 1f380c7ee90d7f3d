// The activity experience table (group and table "party_exp"): per
// character level the experience that three activities grant.
#pragma once

#include <cstdint>
#include <map>

struct CPartyExp {
    int32_t level = 0;
    int32_t bossinvade_35 = 0;
    int32_t active_exp = 0;
    int32_t zhuxianta_exp = 0;  // the tower's, scaled by a pass's ratio
};

class CPartExpManager {
public:
    // Loads the table.
    CPartExpManager();

    // The table, loaded by the first call.
    static CPartExpManager* instance();

    // Adds the rows; a later row of a level replaces the earlier one. A
    // missing table is logged.
    void init();
    const CPartyExp* get_item(int level) const;

private:
    std::map<int, CPartyExp> m_map;
};
