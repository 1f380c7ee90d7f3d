// The skill table (group "skill", table "skill"): one record per level of a
// skill line, with the effects of the skill-effect table (group
// "skill_effect", table "skill_effect"), the special skills (class 9), the
// skill lines and the branch skills of each parent skill.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

struct EffectData {
    int32_t effect_typea = 0;
    int32_t effect_target_type = 0;
    int32_t param1 = 0;
    int32_t param2 = 0;
    int32_t param3 = 0;
    int32_t param4 = 0;
};

// One skill level; each number is the cell of the column of its name.
struct SkillInfo {
    int32_t SkillID = 0;
    std::string SkillName;
    int32_t SkillClass = 0;  // 9: a special skill
    int32_t Studylevel = 0;
    int32_t CastMoney = 0;
    int32_t credit = 0;
    int32_t UseItemID = 0;
    int32_t SealAhsItem = 0;
    int32_t SealAhsIten_Num = 0;
    int32_t SkillGroup = 0;   // the skill line
    int32_t ExtendLevel = 0;  // the level within the line
    int32_t branchof = 0;     // parent skill of a branch skill; 0 or less for none
    std::string SkillIcon;    // "Icon/SkillIcon/s%d.png" of the icon number
    int32_t SkillAct = 0;
    int32_t EffectGroup = 0;
    int32_t EffectID = 0;
    int32_t FlyType = 0;
    int32_t Ranger = 0;
    int32_t SkillRange = 0;
    int32_t SkillCoolDown = 0;
    int32_t SkillCoolDownGroup = 0;
    int32_t Skill_GlobeCoolDown = 0;
    int32_t SkillTriggerType = 0;
    int32_t DamageType = 0;
    int32_t DamagePercent = 0;
    int32_t DamageFixValue = 0;
    int32_t AOEEffectTarget = 0;
    int32_t AOEBind = 0;
    int32_t EffectTimes = 0;
    int32_t AOEDelay = 0;
    int32_t SkillUseTargetType = 0;
    int32_t Skill_Hate = 0;
    int32_t Hit_Spec = 0;
    int32_t Use_Spec = 0;
    int32_t Skill_school = 0;
    int32_t SkillAttackType = 0;
    int32_t MaxEffectCount = 0;
    int32_t ShakeType = 0;
    int32_t ShakeRate = 0;
    std::string SkillDesc;  // column "SkillInfo": the description
    int32_t CreateAOE = 0;
    int32_t Base_point = 0;
    int32_t Attack_Start = 0;
    int32_t Attack_Succeed = 0;
    int32_t Hit_Sound = 0;
    int32_t attackType = 0;
    std::string useMap;
    int32_t max_count = 0;
    int32_t aggressiveTime = 0;
    int32_t talance_need = 0;
    std::vector<EffectData> effects;  // in the effect table's row order
};

// The levels of one skill line, in ascending skill id. Its copies carry no
// effects.
struct SkillGroup {
    int32_t groupID = 0;
    int32_t count = 0;  // the number of levels
    std::vector<SkillInfo> skills;
};

class SkillCfg {
public:
    using SkillMap = std::map<int, SkillInfo>;

    // The table; the first call loads groups "skill" and "skill_effect"
    // (once, whatever the result).
    static SkillCfg* instance();

    bool init(const char* skillGroup, const char* effectGroup);

    const SkillInfo* getSkillCfgData(int skillId) const;
    // The first effect of the skill of that type, or null.
    const EffectData* getSkillEffectDtatByType(int skillId, int type) const;
    const SkillMap& getSkillCfgTable() const { return m_skills; }
    // The special skills; their copies carry no effects.
    const SkillMap& getSpecialSkillCfgTable() const { return m_specialSkills; }
    const SkillGroup* getSkillGroup(int groupId) const;
    // The first level of the line (ascending id) whose ExtendLevel is
    // `level`; null when the line has fewer than `level` levels.
    const SkillInfo* getSkillCfgDataByGroupAndLevel(int groupId, int level) const;
    // The branch skills of a parent skill, in table order.
    void getBranchSkills(int skillId, std::list<int>& out) const;

    bool bLoad = false;

private:
    SkillMap m_skills;
    SkillMap m_specialSkills;
    std::map<int, SkillGroup> m_groups;
    std::map<int, std::list<int>> m_branches;
};
