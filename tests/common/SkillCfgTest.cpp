/*
 * Tests the skill reader, which combines a skill table with an effect table and answers by skill
 * id, by group and level, by parent skill and by effect type. The fixture loads both tables before
 * each test, so the tests start from a filled reader. They check that columns reach their fields,
 * that the derived groups, special skills and branches agree with the main table, and what remains
 * after a load that fails wholly or in part.
 */
#include <gtest/gtest.h>

#include <climits>
#include <list>
#include <vector>

#include "CfgTestSupport.h"
#include "common/tables/SkillCfg.h"

namespace {

class SkillTable : public cfgtest::CfgTest {
protected:
    void SetUp() override
    {
        CfgTest::SetUp();
        cfgtest::UseFixtures("common_cfg");
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs against an
        // empty reader.
        ASSERT_TRUE(cfg.init("skill", "skill_effect"));
    }
    SkillCfg cfg;
};

// Reduces skills to their ids and keeps their order, so a group can be compared with a plain list.
std::vector<int> ids(const std::vector<SkillInfo>& skills)
{
    std::vector<int> out;
    for (const SkillInfo& s : skills)
        out.push_back(s.SkillID);
    return out;
}

}  // namespace

TEST_F(SkillTable, EveryColumnLandsInItsField)
{
    // Skill 102 holds 1, 2, 3 ... in its numeric columns from "SkillAct" on.
    const SkillInfo* s = cfg.getSkillCfgData(102);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->SkillName, "Slash II");
    // The ten values all differ, so two swapped columns cannot go unnoticed.
    const std::vector<int> head = {s->SkillClass,  s->Studylevel,      s->CastMoney,  s->credit,      s->UseItemID,
                                   s->SealAhsItem, s->SealAhsIten_Num, s->SkillGroup, s->ExtendLevel, s->branchof};
    EXPECT_EQ(head, (std::vector<int>{1, 20, 500, 6, 7, 8, 9, 10, 5, 0}));
    // Listed in column order, so position i must hold i + 1: SkillAct 1, EffectGroup 2, up to
    // talance_need 35. A column read into the wrong field shows up as a number out of sequence. A
    // further column needs an entry here and a higher bound in the loop below.
    const std::vector<int> body = {s->SkillAct,
                                   s->EffectGroup,
                                   s->EffectID,
                                   s->FlyType,
                                   s->Ranger,
                                   s->SkillRange,
                                   s->SkillCoolDown,
                                   s->SkillCoolDownGroup,
                                   s->Skill_GlobeCoolDown,
                                   s->SkillTriggerType,
                                   s->DamageType,
                                   s->DamagePercent,
                                   s->DamageFixValue,
                                   s->AOEEffectTarget,
                                   s->AOEBind,
                                   s->EffectTimes,
                                   s->AOEDelay,
                                   s->SkillUseTargetType,
                                   s->Skill_Hate,
                                   s->Hit_Spec,
                                   s->Use_Spec,
                                   s->Skill_school,
                                   s->SkillAttackType,
                                   s->MaxEffectCount,
                                   s->ShakeType,
                                   s->ShakeRate,
                                   s->CreateAOE,
                                   s->Base_point,
                                   s->Attack_Start,
                                   s->Attack_Succeed,
                                   s->Hit_Sound,
                                   s->attackType,
                                   s->max_count,
                                   s->aggressiveTime,
                                   s->talance_need};
    std::vector<int> expected;
    for (int i = 1; i <= 35; ++i)
        expected.push_back(i);
    EXPECT_EQ(body, expected);
    EXPECT_EQ(s->SkillDesc, "Hits harder");
    EXPECT_EQ(s->useMap, "-1");
    EXPECT_EQ(s->SkillIcon, "Icon/SkillIcon/s0.png");
    EXPECT_EQ(cfg.getSkillCfgData(101)->SkillIcon, "Icon/SkillIcon/s17.png");
    EXPECT_EQ(cfg.getSkillCfgData(301)->SkillName, "New");  // the later row of an id
    // An id that lies between used ones but has no row gives null.
    EXPECT_EQ(cfg.getSkillCfgData(103), nullptr);
}

TEST_F(SkillTable, EffectsInTableOrderFirstOfAType)
{
    const SkillInfo* s = cfg.getSkillCfgData(101);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->effects.size(), 3u);  // the last effect row is read too
    EXPECT_EQ(s->effects[2].effect_typea, 6);
    EXPECT_EQ(s->effects[2].param4, 33);
    struct Case {
        int skill, type, param1;  // -1: none
    };
    // There are three ways to find nothing: skill 101 has effects but none of type 5, skill 102
    // exists without any of type 4, and skill 999 does not exist. All of them answer null, so a
    // caller cannot tell them apart by the result.
    for (Case c :
         std::vector<Case>{{101, 4, 10}, {101, 6, 30}, {101, 5, -1}, {300, 7, 1}, {999, 4, -1}, {102, 4, -1}}) {
        const EffectData* e = cfg.getSkillEffectDtatByType(c.skill, c.type);
        if (c.param1 < 0) {
            EXPECT_EQ(e, nullptr) << c.skill << "/" << c.type;
        } else {
            ASSERT_NE(e, nullptr) << c.skill << "/" << c.type;
            EXPECT_EQ(e->param1, c.param1);
        }
    }
    const EffectData* first = cfg.getSkillEffectDtatByType(101, 4);
    // The parameters run from 10 to 13, so a shifted column would be visible in any of them.
    EXPECT_EQ(first->effect_target_type, 1);
    EXPECT_EQ(first->param2, 11);
    EXPECT_EQ(first->param3, 12);
    EXPECT_EQ(first->param4, 13);
}

TEST_F(SkillTable, GroupsSpecialsAndBranches)
{
    const SkillGroup* g = cfg.getSkillGroup(10);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->groupID, 10);
    EXPECT_EQ(g->count, 2);
    EXPECT_EQ(ids(g->skills), (std::vector<int>{101, 102}));
    EXPECT_EQ(cfg.getSkillGroup(11), nullptr);

    struct Case {
        int group, level, skill;  // 0: none
    };
    // Skill 102 belongs to group 10 and has ExtendLevel 5, yet level 5 finds nothing there,
    // because the group has only two members. Level 2 is within that count and still finds
    // nothing, so the level is not simply a position in the group, where 102 comes second.
    for (Case c : std::vector<Case>{{10, 1, 101},
                                    {10, 5, 0},  // two members only
                                    {10, 2, 0},
                                    {20, 1, 201},  // two of level 1: the lower id
                                    {99, 1, 0},
                                    {10, INT_MIN, 0},
                                    {10, INT_MAX, 0}}) {
        const SkillInfo* s = cfg.getSkillCfgDataByGroupAndLevel(c.group, c.level);
        // Null is turned into 0, so one comparison serves both the hits and the misses.
        EXPECT_EQ(s ? s->SkillID : 0, c.skill) << c.group << "/" << c.level;
    }

    // Copies in the groups and the special map carry no effects.
    EXPECT_TRUE(cfg.getSkillCfgDataByGroupAndLevel(10, 1)->effects.empty());
    // The main table's entry for skill 300 has its effect while the copy in the special map has
    // none. Code that needs effects therefore has to go through the id and not through a group or
    // the special map.
    EXPECT_EQ(cfg.getSkillCfgData(300)->effects.size(), 1u);
    ASSERT_EQ(cfg.getSpecialSkillCfgTable().size(), 1u);
    EXPECT_EQ(cfg.getSpecialSkillCfgTable().begin()->first, 300);
    EXPECT_TRUE(cfg.getSpecialSkillCfgTable().begin()->second.effects.empty());

    std::vector<int> all;
    for (const auto& [id, s] : cfg.getSkillCfgTable())
        all.push_back(id);
    // The table is walked in ascending id order, and 301 appears once although it has more than
    // one row.
    EXPECT_EQ(all, (std::vector<int>{101, 102, 201, 202, 203, 300, 301}));

    // The 42 shows whether the list is replaced or extended: it has to be gone afterwards, even
    // when the parent has no branches.
    std::list<int> out = {42};
    cfg.getBranchSkills(101, out);
    EXPECT_EQ(out, (std::list<int>{201, 202}));
    // Skill 102 has 0 in branchof, yet asking for the branches of 0 returns nothing, so 0 means no
    // parent and not a parent with that id.
    for (int parent : {102, 203, -3, 0}) {
        out = {42};
        cfg.getBranchSkills(parent, out);
        EXPECT_TRUE(out.empty()) << parent;
    }
}

TEST_F(SkillTable, FailedLoads)
{
    EXPECT_FALSE(cfg.init(nullptr, "skill_effect"));
    EXPECT_FALSE(cfg.init("skill", nullptr));
    ASSERT_NE(cfg.getSkillCfgData(101), nullptr);  // null names change nothing
    // A missing skill table empties the reader.
    EXPECT_FALSE(cfg.init("skill_none", "skill_effect"));
    // The skills, groups, special skills and branches are all emptied together, so no derived list
    // still names a skill that is gone.
    EXPECT_EQ(cfg.getSkillCfgData(101), nullptr);
    EXPECT_EQ(cfg.getSkillGroup(10), nullptr);
    EXPECT_TRUE(cfg.getSpecialSkillCfgTable().empty());
    std::list<int> out;
    cfg.getBranchSkills(101, out);
    EXPECT_TRUE(out.empty());
    // A missing effect table leaves the skills without effects.
    EXPECT_TRUE(cfg.init("skill_only", "skill_effect_none"));
    // Only the skill table decides the result of init. Skill 5 is complete apart from its effects
    // and can also be found through its group.
    ASSERT_NE(cfg.getSkillCfgData(5), nullptr);
    EXPECT_TRUE(cfg.getSkillCfgData(5)->effects.empty());
    EXPECT_EQ(cfg.getSkillCfgDataByGroupAndLevel(1, 1)->SkillID, 5);
}

TEST_F(SkillTable, InstanceLoadsOnce)
{
    // The probe asks for an effect and not just a skill, so it passes only if both tables were
    // loaded. Its cfg parameter hides the fixture's member of the same name, which keeps the
    // reader filled in SetUp out of the check.
    cfgtest::ExpectLoadedOnce(
        "common_cfg", [] { return SkillCfg::instance(); },
        [](SkillCfg* cfg) { return cfg->getSkillEffectDtatByType(101, 6) != nullptr; });
}
