// The guild levels 1 to 12 (table "PlayerClass" of group "guild_level") and
// the guild skills by guild level (table "item").
#pragma once

#include <vector>

struct GuildLevelData {
    int level = 0;  // the level minus 1
    int maxMember = 0;
    int buffID = 0;
    int exp = 0;
    int viceChairmanCount = 0;
    int elderCount = 0;
    int addExp_Percent = 0;
};

class GuildLevelCfg {
public:
    static constexpr int kLevelCount = 12;

    // The reader; the first call loads group "guild_level" (once, whatever
    // the result).
    static GuildLevelCfg* instance();

    // Fills the levels from table "PlayerClass" of the cached group of that
    // name: a row of level 1 to 12 sets that level (a later row of a level
    // wins), other rows are ignored. False (logged) for a null name, a
    // missing group or a missing table.
    bool init(const char* group);

    // The record of guild level 1 to 12 (zeros when the table had no row of
    // it), null for any other level.
    const GuildLevelData* getGuildLevelData(int level) const;

    bool bLoad = false;

private:
    GuildLevelData m_levels[kLevelCount];
};

struct GuildSkillData {
    int level = 0;  // the guild level minus 1
    int skillGroupID = 0;
    int contribute = 0;
};

class GuildSkillCfg {
public:
    static constexpr int kLevelCount = 12;

    // Appends the rows of table "item" of the cached group of that name to
    // the list of their guild level 1 to 12 (other rows are ignored); a
    // second init appends again. False (logged) for a null name, a missing
    // group or a missing table.
    bool init(const char* group);

    // The skills of guild level 1 to 12 in table order, null for any other
    // level.
    const std::vector<GuildSkillData>* getGuildSkills(int level) const;

private:
    std::vector<GuildSkillData> m_skills[kLevelCount];
};
