#include "common/CSignCfg.h"

#include <cstdio>

#include "common/CfgColumns.h"
#include "common/TTable.h"

CSignCfg::CSignCfg() { init(); }

CSignCfg* CSignCfg::instance()
{
    static CSignCfg cfg;
    return &cfg;
}

void CSignCfg::init()
{
    m_signs.clear();
    TTableGroup group;
    group.Load("sign");
    const TTable* table = group.GetTable("sign");
    if (!table) return;
    for (int row = 1; row <= table->GetRowCount(); ++row) {
        SignData d;
        d.day = row;
        d.Continuous_day = table->GetField(row, "Continuous_day");
        auto add = [&](const char* idFormat, const char* countFormat, int n) {
            char id[16], count[16];
            std::snprintf(id, sizeof id, idFormat, n);
            std::snprintf(count, sizeof count, countFormat, n);
            d.items.push_back({table->GetField(row, id), table->GetField(row, count)});
        };
        for (int n = 1; n <= 4; ++n) add("item_%d", "num_%d", n);
        for (int n = 1; n <= 3; ++n) add("spitem_%d", "spnum_%d", n);
        m_signs.push_back(std::move(d));
    }
}

const SignData* CSignCfg::getSign(int day) const { return cfgFindFirst(m_signs, &SignData::day, day); }
