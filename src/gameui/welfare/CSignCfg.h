// The sign-in table (group and table "sign"): per sign-in day, in row order,
// its consecutive-day count, four ordinary and three special reward items.
#pragma once

#include <cstdint>
#include <vector>

struct SignData {
    struct SItemInfo {
        int32_t id = 0;
        int32_t count = 0;
    };

    int32_t day = 0;  // the row number, from 1
    int32_t Continuous_day = 0;
    // item_1..item_4 with num_1..num_4, then spitem_1..spitem_3 with
    // spnum_1..spnum_3: always seven entries.
    std::vector<SItemInfo> items;
};

class CSignCfg {
public:
    // Loads the table.
    CSignCfg();

    // The table, loaded by the first call.
    static CSignCfg* instance();

    // Replaces the days by the table's rows (none when it is missing).
    void init();
    const std::vector<SignData>& getSigns() const { return m_signs; }
    // The first record of that day, or null.
    const SignData* getSign(int day) const;

private:
    std::vector<SignData> m_signs;
};
