/*
 * Holds the artifact levels in memory and answers lookups by level or by row number. Constructing
 * the object already reads the default table, so lookups need no separate load. Both walk the
 * records in row order and return pointers that the config keeps owning.
 */
#include "MagicSystem/CMagicWeaponConfig.h"

#include <cstdio>

#include "common/tables/TableReader.h"
#include "common/util/Singleton.h"

CMagicWeaponConfig* CMagicWeaponConfig::instance() { return &Singleton<CMagicWeaponConfig>::instance(); }

CMagicWeaponConfig::CMagicWeaponConfig() { init(); }

void CMagicWeaponConfig::init(const char* group)
{
    static const CfgColumn<CMagicWeaponData> kColumns[] = {
        {"level", &CMagicWeaponData::level},
        {"icon", &CMagicWeaponData::icon},
        {"exp", &CMagicWeaponData::exp},
        {"atk", &CMagicWeaponData::atk},
        {"def", &CMagicWeaponData::def},
        {"hp", &CMagicWeaponData::hp},
        {"attribute4", &CMagicWeaponData::attribute4},
        {"attack", &CMagicWeaponData::attack},
        {"probability", &CMagicWeaponData::probability},
        {"quantity", &CMagicWeaponData::quantity},
        {"hide", &CMagicWeaponData::hide},
        {"next_level", &CMagicWeaponData::nextLevel},
        {"name", &CMagicWeaponData::name},
    };
    // A repeated init replaces everything: the old records are destroyed here, so a pointer from
    // an earlier lookup must not be kept across it.
    m_datas.clear();
    m_maxLevel = 0;
    forEachPrivateRow(group, "Sheet1", [&](const TTable& table, int row) {
        auto rec = std::make_unique<CMagicWeaponData>();
        readCfgRow(table, row, *rec, kColumns);
        rec->id = row;
        // Columns count from 1 and slots from 0: slot 0 reads "Passive_skills1" and slot 7
        // "Passive_skills8".
        for (int i = 0; i < 8; ++i) {
            char column[24];
            std::snprintf(column, sizeof column, "Passive_skills%d", i + 1);
            rec->passiveSkills[i] = table.GetField(row, column);
        }
        // Compared on each row, so the table need not be sorted by level.
        if (rec->level > m_maxLevel)
            m_maxLevel = rec->level;
        m_datas.push_back(std::move(rec));
    });
}

const CMagicWeaponData* CMagicWeaponConfig::getDataByLevel(int level) const
{
    for (const auto& rec : m_datas)
        if (rec->level == level)
            return rec.get();
    return nullptr;
}

const CMagicWeaponData* CMagicWeaponConfig::getDataByID(int id) const
{
    for (const auto& rec : m_datas)
        if (rec->id == id)
            return rec.get();
    return nullptr;
}
