/*
 * Loads the guild levels and the guild skills from cached tables into arrays indexed by guild
 * level minus 1, and hands out pointers into them. Both init methods pick a table, drop rows whose
 * level is outside 1 to 12 and copy the remaining columns through a column list. The getters apply
 * the same level check, so a bad level gives null and not a stray index.
 */
#include "gameui/guild/GuildLevelCfg.h"

#include "common/tables/TableReader.h"
#include "common/util/Singleton.h"

namespace {
// GuildSkillCfg indexes its own array after this check too, so the kLevelCount of the two classes
// must stay equal.
bool isGuildLevel(int level) { return level >= 1 && level <= GuildLevelCfg::kLevelCount; }
}  // namespace

GuildLevelCfg* GuildLevelCfg::instance() { return loadCfgOnce(Singleton<GuildLevelCfg>::instance(), "guild_level"); }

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
    using G = GuildLevelData;
    static const CfgColumn<G> kColumns[] = {
        {"maxMember", &G::maxMember},
        {"buffID", &G::buffID},
        {"exp", &G::exp},
        {"viceChairmanCount", &G::viceChairmanCount},
        {"elderCount", &G::elderCount},
        {"addExp_Percent", &G::addExp_Percent},
    };
    forEachRow(*t, [this](const TTable& table, int r) {
        const int level = table.GetField(r, "level");
        if (!isGuildLevel(level))
            return;
        // Level 1 lands in slot 0 and level 12 in slot 11; the record stores that index, not the
        // number from the table.
        G& d = m_levels[level - 1];
        d.level = level - 1;
        readCfgRow(table, r, d, kColumns);
    });
    return true;
}

const GuildLevelData* GuildLevelCfg::getGuildLevelData(int level) const
{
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
    using S = GuildSkillData;
    static const CfgColumn<S> kColumns[] = {{"skillGroupID", &S::skillGroupID}, {"contribute", &S::contribute}};
    forEachRow(*t, [this](const TTable& table, int r) {
        const int level = table.GetField(r, "level");
        if (!isGuildLevel(level))
            return;
        S d;
        d.level = level - 1;
        readCfgRow(table, r, d, kColumns);
        // Several rows may share a guild level, so they are appended. References to single
        // elements may not survive another init, since the vector can move them as it grows.
        m_skills[level - 1].push_back(d);
    });
    return true;
}

const std::vector<GuildSkillData>* GuildSkillCfg::getGuildSkills(int level) const
{
    return isGuildLevel(level) ? &m_skills[level - 1] : nullptr;
}
