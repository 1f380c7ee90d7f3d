/*
 * Loads two tables by guild level, one of level attributes and one of skills, into storage indexed
 * by level minus one. Both init methods read rows from 1 up, pass over a row whose level
 * isGuildLevel refuses, and return false when cachedTable gives no table. The lookups apply the
 * same range check, so callers pass the 1-based level and get null outside 1 to kLevelCount.
 */
#include "common/GuildLevelCfg.h"

#include "common/TableReader.h"

namespace {
bool isGuildLevel(int level)
{
    return level >= 1 && level <= GuildLevelCfg::kLevelCount;
}
}  // namespace

GuildLevelCfg* GuildLevelCfg::instance()
{
    static GuildLevelCfg cfg;
    return loadCfgOnce(cfg, "guild_level");
}

bool GuildLevelCfg::init(const char* group)
{
    static constexpr CachedTableLines kLines = {
        "GuildLevelCfg::init false pszGuildLevelCfgName=NULL",
        "GuildLevelCfg::init false GetTalbeGroup pszItemCfgName[%s]",
        "GuildLevelCfg::init false GetTable pszItemCfgName[%s]",
    };
    const TTable* t = cachedTable(group, "PlayerClass", kLines);
    if (!t)
        return false;
    for (int r = 1; r <= t->GetRowCount(); ++r) {
        const int level = t->GetField(r, "level");
        if (!isGuildLevel(level))
            continue;
        GuildLevelData& d = m_levels[level - 1];
        // The stored level is zero-based, unlike the table's: a row with level 3 fills m_levels[2]
        // and stores 2.
        d.level = level - 1;
        QV_CFG_INT(d, *t, r, maxMember);
        QV_CFG_INT(d, *t, r, buffID);
        QV_CFG_INT(d, *t, r, exp);
        QV_CFG_INT(d, *t, r, viceChairmanCount);
        QV_CFG_INT(d, *t, r, elderCount);
        QV_CFG_INT(d, *t, r, addExp_Percent);
    }
    return true;
}

const GuildLevelData* GuildLevelCfg::getGuildLevelData(int level) const
{
    // A level in range whose row is absent from the table still gives a pointer, to an entry init
    // never filled.
    return isGuildLevel(level) ? &m_levels[level - 1] : nullptr;
}

bool GuildSkillCfg::init(const char* group)
{
    static constexpr CachedTableLines kLines = {
        "GuildSkillCfg::init false pszGuildSkillCfgName=NULL",
        "GuildSkillCfg::init false GetTalbeGroup pszGuildSkillCfgName[%s]",
        "GuildSkillCfg::init false GetTable pszGuildSkillCfgName[%s]",
    };
    const TTable* t = cachedTable(group, "item", kLines);
    if (!t)
        return false;
    for (int r = 1; r <= t->GetRowCount(); ++r) {
        const int level = t->GetField(r, "level");
        if (!isGuildLevel(level))
            continue;
        // Rows that share a level are appended in table order, so one level can hold several
        // skills.
        m_skills[level - 1].push_back({level - 1, t->GetField(r, "skillGroupID"), t->GetField(r, "contribute")});
    }
    return true;
}

const std::vector<GuildSkillData>* GuildSkillCfg::getGuildSkills(int level) const
{
    // A level in range without skill rows gives an empty vector, not null.
    return isGuildLevel(level) ? &m_skills[level - 1] : nullptr;
}
