/*
 * Loads the card rows and the single recast record into memory when the instance is created, then
 * serves them as read-only pointers owned by the configuration.
 */
#include "MagicSystem/CMagicCardConfig.h"

#include <cstdio>

#include "common/tables/TableReader.h"
#include "common/util/Singleton.h"

CMagicCardConfig* CMagicCardConfig::instance() { return &Singleton<CMagicCardConfig>::instance(); }

CMagicCardConfig::CMagicCardConfig() { init(); }

void CMagicCardConfig::init(const char* cards, const char* recast)
{
    static const CfgColumn<CMagicCardData> kColumns[] = {
        {"ID", &CMagicCardData::id},
        {"icon", &CMagicCardData::icon},
        {"trait", &CMagicCardData::trait},
        {"go_up", &CMagicCardData::goUp},
        {"level", &CMagicCardData::level},
        {"position", &CMagicCardData::position},
        {"position2", &CMagicCardData::position2},
        {"Passive_skills", &CMagicCardData::passiveSkill},
        {"Passive_skills_gold", &CMagicCardData::passiveSkillGold},
        {"level_up", &CMagicCardData::levelUp},
        {"exp_up", &CMagicCardData::expUp},
        {"name", &CMagicCardData::name},
        {"describe", &CMagicCardData::describe},
        {"describe_gold", &CMagicCardData::describeGold},
    };
    // A second init replaces all cards, so pointers handed out earlier by getDataByID become
    // invalid.
    m_datas.clear();
    forEachPrivateRow(cards, "Sheet1", [&](const TTable& table, int row) {
        auto rec = std::make_unique<CMagicCardData>();
        readCfgRow(table, row, *rec, kColumns);
        // Each record has its own allocation, so its address holds while the vector grows.
        m_datas.push_back(std::move(rec));
    });
    // The zeroed record is made before the table is read, so getRecastConfig() is not null even if
    // the read callback never runs.
    m_recast = std::make_unique<SMagicRecastConfig>();
    withPrivateTable(recast, "Sheet1", [&](const TTable& table) {
        SMagicRecastConfig& c = *m_recast;
        c.addBlessValue = table.GetField(1, "addBlessValue");
        c.costItem = table.GetField(1, "costItem");
        c.costItemCnt = table.GetField(1, "costItemCnt");
        c.costGold = table.GetField(1, "costGold");
        for (int i = 0; i < 10; ++i) {
            char column[24];
            // Columns count from 1 and the arrays from 0: i = 0 reads "blessing1" and "drop_out1",
            // i = 9 "blessing10" and "drop_out10".
            std::snprintf(column, sizeof column, "blessing%d", i + 1);
            c.blessing[i] = table.GetField(1, column);
            std::snprintf(column, sizeof column, "drop_out%d", i + 1);
            c.dropOut[i] = table.GetField(1, column);
        }
    });
}

const CMagicCardData* CMagicCardConfig::getDataByID(int id) const
{
    // The scan is linear in table order, so with duplicate ids the earlier row wins.
    for (const auto& rec : m_datas)
        if (rec->id == id)
            return rec.get();
    return nullptr;
}
