/*
 * Loads the sign-in table when the singleton is constructed and finds a day's record by its row
 * number.
 */
#include "gameui/welfare/CSignCfg.h"

#include <cstdio>

#include "common/tables/TableReader.h"
#include "common/util/Singleton.h"

CSignCfg::CSignCfg() { init(); }

CSignCfg* CSignCfg::instance() { return &Singleton<CSignCfg>::instance(); }

void CSignCfg::init()
{
    static const CfgColumn<SignData> kColumns[] = {{"Continuous_day", &SignData::Continuous_day}};
    forEachPrivateRow("sign", "sign", m_signs, OldRecords::Drop, [this](const TTable& t, int row) {
        SignData d = readCfgRecord(t, row, kColumns);
        // The day comes from the row number and not from a column, so moving rows in the table
        // changes which day they belong to.
        d.day = row;
        auto add = [&](const char* idFormat, const char* countFormat, int n) {
            char id[16], count[16];
            std::snprintf(id, sizeof id, idFormat, n);
            std::snprintf(count, sizeof count, countFormat, n);
            d.items.push_back({t.GetField(row, id), t.GetField(row, count)});
        };
        // The order of the two loops fixes the positions: indices 0 to 3 are the ordinary items
        // and 4 to 6 the special ones. Index 4 comes from "spitem_1" and "spnum_1".
        for (int n = 1; n <= 4; ++n)
            add("item_%d", "num_%d", n);
        for (int n = 1; n <= 3; ++n)
            add("spitem_%d", "spnum_%d", n);
        m_signs.push_back(std::move(d));
    });
}

const SignData* CSignCfg::getSign(int day) const { return cfgFindFirst(m_signs, &SignData::day, day); }
