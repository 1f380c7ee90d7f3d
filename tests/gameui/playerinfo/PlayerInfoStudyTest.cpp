// The information window's skill study states and branch slots for the hero, over the
// sample skill table: Slash (101, 102: study levels 5 and 15, 100 and 400 money) with its
// branches Bleed (1011, 1012) and Chill (1021, 1022), Guard (121, one level: 8, 150) and
// Quake (131: 20, 500); besides them Strike (1), Fire (111), Whirl (151, 152) and Seven
// Stars (601, level 30).
#include "gameui/HudTestSupport.h"

#include <functional>
#include <string>

#include "UI/MarkupMarker.h"
#include "UI/MessageBoxUI.h"
#include "UI/MessageTips.h"
#include "UI/ShownText.h"
#include "gameui/ItemTestSupport.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/playerinfo/CPlayerInfoUI.h"
#include "protocol/pk_player_guild.h"
#include "protocol/pk_player_items.h"

namespace {

using PlayerInfoStudy = hudtest::HudTest;

TEST_F(PlayerInfoStudy, StudyStatesFollowLevelMoneyAndWhatIsLearned)
{
    CHero* hero = enterWorld(10);
    ASSERT_NE(nullptr, hero);
    // 0 cannot study yet, 1 can study, 2 learned and the next level not yet, 3 the next
    // level can be studied, -1 nothing to study (or no such skill).
    struct Case {
        const char* what;
        int level, money, bound, learned, skill, state;
    } cases[] = {
        {"unlearned, level and money enough", 10, 100, 0, 0, 101, 1},
        {"unlearned, bound money counts", 10, 0, 100, 0, 101, 1},
        {"unlearned, money short", 10, 99, 0, 0, 101, 0},
        {"unlearned, level short", 10, 5000, 0, 0, 131, 0},
        {"learned, next level's level short", 10, 5000, 0, 101, 101, 2},
        {"learned, next level's money short", 15, 399, 0, 101, 101, 2},
        {"learned, next level open", 15, 400, 0, 101, 101, 3},
        {"learned at its last level", 30, 5000, 0, 121, 121, -1},
        {"unlearned one-level skill", 8, 150, 0, 0, 121, 1},
        {"no such skill", 30, 5000, 0, 0, 999, -1},
    };
    for (const Case& c : cases) {
        hero->setLevel(c.level);
        hero->setmoney(c.money);
        hero->setmoneyBinded(c.bound);
        hero->removeLowerSkill(101);
        hero->removeLowerSkill(121);
        if (c.learned)
            hero->addHeroSkill(c.learned, 0, 0, 0, 0, 0);
        EXPECT_EQ(c.state, CPlayerInfoUI::instance()->getStudyState(c.skill)) << c.what;
    }
}

TEST_F(PlayerInfoStudy, BranchesOfALevelAndTheirSlots)
{
    ASSERT_NE(nullptr, enterWorld(10));
    CPlayerInfoUI* info = CPlayerInfoUI::instance();
    struct Case {
        int skill;
        std::vector<int> branches;
    } lists[] = {{101, {1011, 1021}}, {102, {1012, 1022}}, {121, {}}, {999, {}}};
    for (const Case& c : lists) {
        std::vector<int> out = {-5};
        info->getSkillBranchList(c.skill, &out);
        EXPECT_EQ(c.branches, out) << c.skill;
    }
    struct Slot {
        int skill, branch, slot;
    } slots[] = {{101, 1011, 1}, {101, 1021, 2}, {102, 1022, 2}, {101, 1012, 0}, {101, 999, 0}, {999, 1011, 0}};
    for (const Slot& s : slots)
        EXPECT_EQ(s.slot, info->getWhichBranch(s.skill, s.branch)) << s.skill << " " << s.branch;
}

TEST_F(PlayerInfoStudy, AStudyResultAtTheLevelTheHeroHasChangesNothingAndShowsNoTip)
{
    CHero* hero = enterWorld(20);
    ASSERT_NE(nullptr, hero);
    CText::Instance()->Uninit();
    CText::Instance()->InitFromMemory(hudtest::hudTexts({{324, "Learned"}}));
    CPlayerInfoUI* info = CPlayerInfoUI::instance();
    auto tips = [] {
        MessageTips* t = MessageTips::instance();
        return t->getPendingTips().size() + t->getShownTips().size();
    };
    // Slash learned with its first branch, as the login's skill list gives it.
    hero->addHeroSkill(101, 0, 1011, 0, 0, 0);
    const size_t before = tips();
    info->onStudySkillResult(102, 0);
    ASSERT_EQ(102, hero->getCurSkillMaxLvl(10)) << "the study raises Slash";
    EXPECT_EQ(1012, hero->getSkillBranch1(102)) << "its branch one level up";
    EXPECT_EQ(before + 1, tips());
    struct Case {
        const char* what;
        int skill;
    } cases[] = {{"the same level again", 102}, {"a lower level", 101}};
    for (const Case& c : cases) {
        info->onStudySkillResult(c.skill, 0);
        EXPECT_EQ(102, hero->getCurSkillMaxLvl(10)) << c.what;
        EXPECT_NE(nullptr, hero->getHeroSkill(102)) << c.what;
        EXPECT_EQ(1012, hero->getSkillBranch1(102)) << c.what << ": the branch stays";
        EXPECT_EQ(before + 1, tips()) << c.what << ": no second tip";
    }
}

TEST_F(PlayerInfoStudy, ALearnAllRunGoesOnPastAnAnswerForALevelTheHeroHas)
{
    CHero* hero = enterWorld(20);
    ASSERT_NE(nullptr, hero);
    hero->setmoney(5000);
    connect();
    CPlayerInfoUI* info = CPlayerInfoUI::instance();
    auto studied = [this] {
        std::vector<int> out;
        for (const worldtest::Sent& s : sent())
            if (s.id == pk::MSG_U2GS_StudySkill)
                out.push_back(s.field<int32_t>(0));
        return out;
    };
    // The run asks for Slash 102; Slash 102 reaches the hero another way (the login's
    // skill list) before the answer, which then names a level the hero has.
    struct Case {
        const char* what;
        int answer;
    } cases[] = {{"the same level", 102}, {"a lower level", 101}};
    for (const Case& c : cases) {
        // Everything of the hero's class learned but Slash II, Quake and the level-30
        // Seven Stars.
        for (int id : {1, 101, 102, 111, 121, 131, 151, 152, 601})
            hero->removeLowerSkill(id);
        for (int id : {1, 101, 111, 121, 152})
            hero->addHeroSkill(id, 0, 0, 0, 0, 0);
        info->setIsLearningAll(false);
        sent();
        info->learnAllSkills();
        ASSERT_EQ(std::vector<int>{102}, studied()) << c.what;
        hero->removeLowerSkill(101);
        hero->addHeroSkill(102, 0, 0, 0, 0, 0);
        info->onStudySkillResult(c.answer, 0);
        EXPECT_EQ(std::vector<int>{131}, studied()) << c.what << ": the run asks for the next skill";
        EXPECT_TRUE(info->getIsLearningAll()) << c.what;
        info->onStudySkillResult(131, 0);
        EXPECT_TRUE(studied().empty()) << c.what << ": nothing is left to learn";
        EXPECT_FALSE(info->getIsLearningAll()) << c.what << ": the run ends";
    }
}

// The item that opens a branch may be one the server named: the question and the tip of a
// missing item show the name as the characters it holds.
TEST_F(PlayerInfoStudy, TheBranchQuestionAndTipShowAServerItemNameAsItsCharacters)
{
    CHero* hero = enterWorld(10);
    ASSERT_NE(nullptr, hero);
    CText::Instance()->Uninit();
    CText::Instance()->InitFromMemory(hudtest::hudTexts({{582, "You need %s"}, {583, "Open %s with one %s?"}}));
    hero->addHeroSkill(101, 0, 0, 0, 0, 0);
    hero->setmaxEnabledBagCells(40);
    ItemBag::instance()->onHeroCreated();
    CPlayerInfoUI* info = CPlayerInfoUI::instance();
    info->setSelectedSkillID(101);
    // Bleed opens with item 1001.
    const std::string name = uitest::markedName(15);
    itemtest::ServerItems items;
    items.define(1001, name);
    const struct {
        const char* what;
        int held;
        std::function<std::string()> shown;
        std::string expected;
    } cases[] = {
        {"none in the bag", 0, uitest::shownTip, "You need " + name},
        {"one in the bag", 1, uitest::shownBoxText, "Open Slash: Bleed with one " + name + "?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pk::PlayerBagInit bag;
        if (c.held > 0)
            bag.items = {itemtest::itemInfo(1, 1001, 0, 0, c.held)};
        pk::OnPlayerBagInit(&bag);
        ASSERT_EQ(c.held, ItemBag::instance()->getItemCountInBag(1001));
        uitest::MarkerWatch watch;
        info->askActiveBranch(1011);
        EXPECT_EQ(c.expected, c.shown());
        uitest::expectNoneParsed(watch);
    }
    MessageBoxUI::deleteAllBox();
}

}  // namespace
