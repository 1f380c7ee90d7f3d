/*
 * Builds several views of the skill table in one load: the skills by id, copies of the special
 * ones, the skill lines, and the branch ids of each parent. The order in init matters: skill rows
 * come first, the lines are then copied from the finished skill map, and effects are attached
 * last, to the records in that map only. The getters return pointers into these maps, so running
 * init again invalidates pointers obtained earlier.
 */
#include "common/tables/SkillCfg.h"

#include <cstdio>

#include "common/tables/TableReader.h"
#include "common/util/Singleton.h"

namespace {

using S = SkillInfo;
// The column "SkillInfo" goes to SkillDesc. "SkillIcon" has no entry because the table holds a
// number and the record a path, which init builds itself.
const CfgColumn<S> kSkillColumns[] = {
    {"SkillID", &S::SkillID},
    {"SkillName", &S::SkillName},
    {"SkillClass", &S::SkillClass},
    {"Studylevel", &S::Studylevel},
    {"CastMoney", &S::CastMoney},
    {"credit", &S::credit},
    {"UseItemID", &S::UseItemID},
    {"SealAhsItem", &S::SealAhsItem},
    {"SealAhsIten_Num", &S::SealAhsIten_Num},
    {"SkillGroup", &S::SkillGroup},
    {"ExtendLevel", &S::ExtendLevel},
    {"branchof", &S::branchof},
    {"SkillAct", &S::SkillAct},
    {"EffectGroup", &S::EffectGroup},
    {"EffectID", &S::EffectID},
    {"FlyType", &S::FlyType},
    {"Ranger", &S::Ranger},
    {"SkillRange", &S::SkillRange},
    {"SkillCoolDown", &S::SkillCoolDown},
    {"SkillCoolDownGroup", &S::SkillCoolDownGroup},
    {"Skill_GlobeCoolDown", &S::Skill_GlobeCoolDown},
    {"SkillTriggerType", &S::SkillTriggerType},
    {"DamageType", &S::DamageType},
    {"DamagePercent", &S::DamagePercent},
    {"DamageFixValue", &S::DamageFixValue},
    {"AOEEffectTarget", &S::AOEEffectTarget},
    {"AOEBind", &S::AOEBind},
    {"EffectTimes", &S::EffectTimes},
    {"AOEDelay", &S::AOEDelay},
    {"SkillUseTargetType", &S::SkillUseTargetType},
    {"Skill_Hate", &S::Skill_Hate},
    {"Hit_Spec", &S::Hit_Spec},
    {"Use_Spec", &S::Use_Spec},
    {"Skill_school", &S::Skill_school},
    {"SkillAttackType", &S::SkillAttackType},
    {"MaxEffectCount", &S::MaxEffectCount},
    {"ShakeType", &S::ShakeType},
    {"ShakeRate", &S::ShakeRate},
    {"SkillInfo", &S::SkillDesc},
    {"CreateAOE", &S::CreateAOE},
    {"Base_point", &S::Base_point},
    {"Attack_Start", &S::Attack_Start},
    {"Attack_Succeed", &S::Attack_Succeed},
    {"Hit_Sound", &S::Hit_Sound},
    {"attackType", &S::attackType},
    {"useMap", &S::useMap},
    {"max_count", &S::max_count},
    {"aggressiveTime", &S::aggressiveTime},
    {"talance_need", &S::talance_need},
};

using E = EffectData;
const CfgColumn<E> kEffectColumns[] = {
    {"effect_typea", &E::effect_typea},
    {"effect_target_type", &E::effect_target_type},
    {"param1", &E::param1},
    {"param2", &E::param2},
    {"param3", &E::param3},
    {"param4", &E::param4},
};

}  // namespace

SkillCfg* SkillCfg::instance() { return loadCfgOnce(Singleton<SkillCfg>::instance(), "skill", "skill_effect"); }

bool SkillCfg::init(const char* skillGroup, const char* effectGroup)
{
    // Testing both names before clearing keeps the loaded skills when either is null.
    if (!skillGroup || !effectGroup)
        return false;
    // These three are derived from the skill rows and must be emptied by hand, since only m_skills
    // is handed to the row reader below. Otherwise a reload would append branch ids and line
    // members a second time.
    m_specialSkills.clear();
    m_groups.clear();
    m_branches.clear();
    const bool found =
        forEachPrivateRow(skillGroup, "skill", m_skills, OldRecords::Drop, [this](const TTable& t, int row) {
            SkillInfo s;
            readCfgRow(t, row, s, kSkillColumns);
            char icon[64];
            // The longest result is 16 characters, an 11-character number, ".png" and the end
            // mark, 32 bytes in all, so the buffer cannot cut it off.
            std::snprintf(icon, sizeof icon, "Icon/SkillIcon/s%d.png", t.GetField(row, "SkillIcon"));
            s.SkillIcon = icon;
            if (s.SkillClass == 9)
                m_specialSkills[s.SkillID] = s;
            if (s.branchof > 0)
                m_branches[s.branchof].push_back(s.SkillID);
            // Moving comes last because the special copy and the branch list above still read s. A
            // repeated SkillID overwrites the earlier row here.
            m_skills[s.SkillID] = std::move(s);
        });
    if (!found)
        return false;
    // Working from the finished map rather than from the rows gives ascending ids and takes a
    // repeated SkillID once, in its final form.
    for (const auto& [id, s] : m_skills) {
        SkillGroup& g = m_groups[s.SkillGroup];
        g.groupID = s.SkillGroup;
        g.skills.push_back(s);
        g.count = static_cast<int32_t>(g.skills.size());
    }
    // Effects go to the skills of map 1 only; the copies above stay without.
    forEachPrivateRow(effectGroup, "skill_effect", [this](const TTable& t, int row) {
        // An effect row whose skill_id is unknown is skipped. Using find instead of operator[]
        // avoids creating an empty skill for it.
        auto it = m_skills.find(t.GetField(row, "skill_id"));
        if (it == m_skills.end())
            return;
        EffectData e;
        readCfgRow(t, row, e, kEffectColumns);
        it->second.effects.push_back(e);
    });
    // The result depends on the skill table alone; without an effect table the skills simply have
    // no effects.
    return true;
}

const SkillInfo* SkillCfg::getSkillCfgData(int skillId) const { return findRecord(m_skills, skillId); }

const EffectData* SkillCfg::getSkillEffectDtatByType(int skillId, int type) const
{
    const SkillInfo* s = getSkillCfgData(skillId);
    if (!s)
        return nullptr;
    for (const EffectData& e : s->effects)
        if (e.effect_typea == type)
            return &e;
    return nullptr;
}

const SkillGroup* SkillCfg::getSkillGroup(int groupId) const { return findRecord(m_groups, groupId); }

const SkillInfo* SkillCfg::getSkillCfgDataByGroupAndLevel(int groupId, int level) const
{
    const SkillGroup* g = getSkillGroup(groupId);
    // This compares the number of skills in the line, not their highest level. In a line with
    // ExtendLevel 1, 2 and 5, asking for 5 gives null because 3 < 5, and asking for 3 passes here
    // but matches nothing below.
    if (!g || g->count < level)
        return nullptr;
    for (const SkillInfo& s : g->skills)
        if (s.ExtendLevel == level)
            return &s;
    return nullptr;
}

void SkillCfg::getBranchSkills(int skillId, std::list<int>& out) const
{
    // Clearing first means a skill without branches yields an empty list, not the caller's old
    // contents.
    out.clear();
    if (const std::list<int>* branches = findRecord(m_branches, skillId))
        out = *branches;
}
