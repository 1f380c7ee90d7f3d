/*
 * Reads two tables into maps keyed by their id and level columns, then answers exact-key lookups
 * from them. instance() loads both on first use and guards that with bLoad. A lookup for a key
 * without a row gives null, so callers check the result.
 */
#include "gameui/fashion/FashionCfg.h"

#include "common/tables/TableReader.h"
#include "common/util/Singleton.h"

FashionCfg* FashionCfg::instance()
{
    FashionCfg& cfg = Singleton<FashionCfg>::instance();
    if (!cfg.bLoad) {
        cfg.init("fashion");
        cfg.InitFashionAttribute("fashionbonus");
        cfg.bLoad = true;
        // A reset assigns a fresh object, which empties both maps and puts bLoad back to false, so
        // the next instance() reads the tables again.
        loadedCfgResets().push_back([&cfg] { cfg = FashionCfg(); });
    }
    return &cfg;
}

void FashionCfg::init(const char* group)
{
    static const CfgColumn<FashionData> kColumns[] = {
        {"id", &FashionData::id},           {"mo_id", &FashionData::mo_id},
        {"icon_id", &FashionData::icon_id}, {"equip_icon_id", &FashionData::equip_icon_id},
        {"sy", &FashionData::sy},           {"name", &FashionData::name},
        {"desc", &FashionData::desc},
    };
    withPrivateTable(group, "fashion",
                     [&](const TTable& table) { readCfgRows(table, kColumns, m_rows, &FashionData::id); });
}

void FashionCfg::InitFashionAttribute(const char* group)
{
    static const CfgColumn<FashionAttributeData> kColumns[] = {{"Level", &FashionAttributeData::Level},
                                                               {"p1_value", &FashionAttributeData::p1_value}};
    withPrivateTable(group, "fashionbonus", [&](const TTable& table) {
        // Cleared inside the callback, so the old bonuses go only when there is a table to replace
        // them.
        m_bonus.clear();
        readCfgRows(table, kColumns, m_bonus, &FashionAttributeData::Level);
    });
}

const FashionData* FashionCfg::getFashionData(int fashionId) const { return findRecord(m_rows, fashionId); }

const FashionAttributeData* FashionCfg::FindFashionAttr(int level) const
{
    return level < 0 ? nullptr : findRecord(m_bonus, level);
}
