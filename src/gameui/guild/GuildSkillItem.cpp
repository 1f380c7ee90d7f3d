/*
 * Builds and refreshes one clickable row for a guild skill group. The constructor loads the layout
 * and finds its parts, setData names the group, and updateUI then works out the hero's level in
 * it, the row of the next level, the costs and whether learning is possible. updateUI ends with
 * addStudyState, which draws the level and the learnable mark on the icon. A click goes to the
 * guild window with the row itself as its argument.
 */
#include "gameui/guild/GuildSkillItem.h"

#include "UI/UI.h"
#include "UI/UIData.h"
#include "UI/UIParts.h"
#include "UI/UIText.h"
#include "common/tables/SkillCfg.h"
#include "common/util/CheckedFormat.h"
#include "engine/MessageBox.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "gameui/guild/CGuildUI.h"
#include "gameui/guild/Guild.h"

namespace {

// A cost the hero cannot pay is wrapped in red colour markup, so 500 becomes "<C=255,0,0>500</C>";
// otherwise it is the bare number.
std::string costText(int cost, bool short_)
{
    return short_ ? checkedFormat("<C=255,0,0>%d</C>", cost) : checkedFormat("%d", cost);
}

}  // namespace

CGuildSkillItem::CGuildSkillItem() { initUI(); }

void CGuildSkillItem::setData(int group)
{
    if (!rootUI)
        eng::MessageBox::show(checkedFormat("%s function:%s line:%d", "gameui/GuildSkillItem", "setData", 41).c_str(),
                              "Assert error");
    // The group is stored even after the error box, and nothing is redrawn here: updateUI has to
    // follow.
    groupID = group;
}

UI* CGuildSkillItem::getUI(const char* layout)
{
    if (!layout)
        return nullptr;
    UIDataGroup group;
    if (!group.Load(layout))
        return nullptr;
    return group.createUIBase();
}

void CGuildSkillItem::initUI()
{
    // A second call keeps the tree already built, while a call after a failed load tries again.
    if (rootUI)
        return;
    rootUI = getUI("Guild_SingleSkill.ui");
    if (!rootUI)
        return;
    baseButton = rootUI->findUI("GuildSingleSkillBase");
    if (baseButton) {
        rootUI->setSize(baseButton->getWidth(), baseButton->getHeight() + 6);
        // The button keeps this row's address as its click argument, so the row must stay alive
        // and in place while the button can be clicked; this is also why copying is ruled out.
        baseButton->setEvent(TE_CLICK, onBtn_Click, this);
    }
    iconUI = rootUI->findUI("GuildSkillIcon");
    nameUI = rootUI->findUI("GuildSkillName");
    infoUI = rootUI->findUI("SkillInfo");
    levelUI = rootUI->findUI("GuildSkillLevel");
    creditUI = rootUI->findUI("CastCredit");
    moneyUI = rootUI->findUI("CastMoney");
    selectUI = rootUI->findUI("TargetLock1");
    // The parts lie over the base button, so they let touches pass and the whole row reacts as one
    // button.
    for (UI* e : {iconUI, nameUI, infoUI, levelUI, creditUI, moneyUI, selectUI})
        if (e)
            e->setIgnoreTouch(true);
    for (const char* label : {"Text1", "Text2", "Text3"})
        if (UI* e = rootUI->findUI(label))
            e->setIgnoreTouch(true);
    if (selectUI)
        selectUI->setVisible(false);
}

void CGuildSkillItem::updateUI()
{
    CHero* h = game::hero();
    const int guildLevel = Guild::instance()->getGuildBaseInfo().level;
    int cur = 0;
    if (h) {
        if (Skill* learned = h->getHeroSkillByGroupID(groupID))
            if (const SkillInfo* row = SkillCfg::instance()->getSkillCfgData(learned->skillID))
                cur = row->ExtendLevel;
    }
    full = cur >= kMaxLevel;
    // At level 20 there is no next level, so the current one is looked up again; the costs found
    // that way are hidden below and nextSkill becomes null.
    const int nextLevel = full ? cur : cur + 1;
    const SkillInfo* next = nullptr;
    if (const SkillGroup* group = SkillCfg::instance()->getSkillGroup(groupID)) {
        for (const SkillInfo& s : group->skills) {
            if (s.ExtendLevel == cur)
                curSkill = &s;
            if (s.ExtendLevel == nextLevel && !next)
                next = &s;
        }
    }
    // A hero who has not learned the skill is at level 0; if the group has no row of that level,
    // the next level's picture and texts are shown.
    const SkillInfo* shown = curSkill ? curSkill : next;
    if (shown) {
        if (iconUI) {
            // Takes off the level label and the mark of the last refresh, which addStudyState then
            // adds anew.
            iconUI->removeAllChildren();
            iconUI->setSubImage(1, shown->SkillIcon);
        }
        if (nameUI)
            nameUI->setText(shown->SkillName, 20, 18);
        if (infoUI)
            infoUI->setText(shown->SkillDesc, 20, 18);
    }
    if (levelUI) {
        // The guild level caps the skill at twice its value: in a guild of level 3 a skill level
        // of 6 is still plain, and 7 turns red.
        levelUI->setText(cur > 2 * guildLevel ? checkedFormat("<C=255,0,0>%d</C>/%d", cur, kMaxLevel)
                                              : checkedFormat("%d/%d", cur, kMaxLevel),
                         20, 18);
    }
    const int credit = h ? h->getcredit() : 0;
    // Bound and unbound money count together, and the sum is widened first so that two large
    // amounts cannot overflow an int.
    const long long money = h ? static_cast<long long>(h->getmoney()) + h->getmoneyBinded() : 0;
    if (next) {
        if (creditUI) {
            creditUI->setText(costText(next->credit, credit < next->credit), 20, 18);
            creditUI->setVisible(!full);
        }
        if (moneyUI) {
            moneyUI->setText(costText(next->CastMoney, money < next->CastMoney), 20, 18);
            moneyUI->setVisible(!full);
        }
    }
    for (const char* label : {"Text2", "Text3"})
        if (UI* e = uiparts::part(rootUI, label))
            e->setVisible(!full);
    nextSkill = full ? nullptr : next;
    // The tests for next and h stand before the members read through them. The cap is strict: with
    // guild level 3 the step from 5 to 6 is allowed, the step from 6 to 7 is not.
    canLearn = !full && next && cur < 2 * guildLevel && credit >= next->credit && money >= next->CastMoney && h &&
               h->getLevel() >= next->Studylevel;
    addStudyState();
}

void CGuildSkillItem::addStudyState()
{
    if (!iconUI)
        return;
    UIText* level = UIText::initUITextWithString(checkedFormat("%d", curSkill ? curSkill->ExtendLevel : 0), 16);
    if (level) {
        level->setPosition(float(iconUI->getWidth() - level->getWidth()), 0.f);
        iconUI->addChild(level, 1);
    }
    // The mark is found by its tag and removed first, so a repeated call neither stacks marks nor
    // leaves one behind once canLearn is false.
    iconUI->removeChildByTag(kLearnableTag);
    if (canLearn) {
        UI* mark = UI::node();
        mark->setImage("LevelUpIcon.png", false);
        mark->setSize(iconUI->getWidth(), iconUI->getHeight());
        mark->setPosition(0, 0);
        mark->setIgnoreTouch(true);
        iconUI->addChild(mark, 3, kLearnableTag);
    }
}

void CGuildSkillItem::setSelect(bool selected)
{
    if (selectUI)
        selectUI->setVisible(selected);
}

void CGuildSkillItem::onBtn_Click(UI*, void* item)
{
    CGuildUI::instance()->onSelectSkill(static_cast<CGuildSkillItem*>(item));
}
