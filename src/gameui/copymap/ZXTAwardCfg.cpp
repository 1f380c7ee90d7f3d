/*
 * Fills a map of reward rows keyed by rank from the table and answers lookups by rank; instance()
 * loads it once, and a rank without a row gives no record.
 */
#include "gameui/copymap/ZXTAwardCfg.h"

#include "common/tables/TableReader.h"
#include "common/util/Singleton.h"

ZXTAwardCfg* ZXTAwardCfg::instance() { return loadCfgOnce(Singleton<ZXTAwardCfg>::instance(), "zhuxiantaAwart"); }

void ZXTAwardCfg::init(const char* groupName)
{
    using A = ZXTAwardData;
    // Pairs a column name of the table with the field it fills, so a new column needs an entry
    // here as well as a field.
    static const CfgColumn<A> kColumns[] = {
        {"top", &A::top},
        {"item1", &A::item1},
        {"itemCount1", &A::itemCount1},
        {"item2", &A::item2},
        {"itemCount2", &A::itemCount2},
        {"item3", &A::item3},
        {"itemCount3", &A::itemCount3},
        {"item4", &A::item4},
        {"itemCount4", &A::itemCount4},
        {"item5", &A::item5},
        {"itemCount5", &A::itemCount5},
    };
    // The award group's table bears the tower's name.
    loadRecords(m_map, groupName, "zhuxianta", OldRecords::KeepWhenMissing, kColumns, &A::top);
}

const ZXTAwardData* ZXTAwardCfg::getZXTAwardData(int rank) const { return findRecord(m_map, rank); }
