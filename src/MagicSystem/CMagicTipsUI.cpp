/*
 * Shows a single tips window in one of two forms, for a skill with its next level or for a card
 * with its merge progress. Both open overloads first go through openPanel, which builds the window
 * once and opens it if it is closed, and then overwrite the same elements. Opening a tip over
 * another one therefore replaces its content, and each form must hide what the other may have left
 * visible. The skill and card pointers are kept as passed, so the records must outlive the tip.
 */
#include "MagicSystem/CMagicTipsUI.h"

#include "MagicSystem/CMagicCardConfig.h"
#include "MagicSystem/CMagicSystemUI.h"
#include "MagicSystem/MagicUIParts.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/PanelWindow.h"
#include "common/tables/CText.h"
#include "common/tables/SkillCfg.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"

using magicui::part;

namespace {

// Shared by both forms, so that the skill icon and the card icon address the same sub-image.
constexpr int kIconTag = 123321;

// An element absent from the layout is skipped.
void put(UI* root, const char* name, const std::string& t, int alignment = 18)
{
    if (UI* ui = part(root, name))
        ui->setText(t, 20, alignment);
}

}  // namespace

CMagicTipsUI* CMagicTipsUI::instance() { return &Singleton<CMagicTipsUI>::instance(); }

void CMagicTipsUI::init()
{
    if (m_root)
        return;
    m_isOpen = false;
    m_root = loadPanelWindow("Artifact_Tips.ui", {.monopolize = false});
    if (!m_root)
        return;
    magicui::onClick(m_root->findUI("TipsClose1"), onClick_close);
    magicui::onClick(m_root->findUI("close"), onClick_close);
}

void CMagicTipsUI::openPanel()
{
    if (!m_root)
        init();
    // With the window already open, the second OpenUI is left out and the caller just refills it.
    if (m_root && !m_isOpen) {
        m_isOpen = true;
        CMainUIOpenCloseHandle::instance()->OpenUI(m_root);
    }
}

void CMagicTipsUI::open(const SkillInfo* skill, const SkillInfo* nextSkill)
{
    openPanel();
    m_mode = kSkill;
    m_card = nullptr;
    m_skill = skill;
    m_nextSkill = nextSkill;
    if (!skill || !m_root)
        return;
    if (UI* head = m_root->findUI("HeadUI11"))
        head->setSubImage(kIconTag, skill->SkillIcon);
    put(m_root, "ItemName", skill->SkillName);
    CHero* h = game::hero();
    // Text 1080 is appended for a learned skill; without a hero, the skill counts as not learned.
    put(m_root, "ItemDesc",
        h && h->isLearnedSkill(skill->SkillGroup) ? checkedFormat("%s%s", skill->SkillDesc, text(1080))
                                                  : skill->SkillDesc);
    std::string more;
    if (nextSkill) {
        // The artifact level that the next skill level belongs to. At level 9, n is 10 and the
        // next description is shown; at level 10, n is 11 and red text 1081 appears instead.
        const int n = CMagicSystemUI::instance()->getMagicWeaponLevel() + 1;
        more =
            n > 10 ? "<C=255,0,0>" + text(1081) + "</C>" : nextSkill->SkillDesc + checkedFormat(text(1079).c_str(), n);
    }
    put(m_root, "ItemDescEx", more);
    if (UI* next = m_root->findUI("next_level")) {
        next->setVisible(true);
        next->setText(text(69), 20, 18);
    }
    // These belong to the card form and may still be visible from an earlier card tip.
    magicui::shown(m_root->findUI("collect_progress"), false);
    magicui::shown(m_root->findUI("UseLevel"), false);
}

void CMagicTipsUI::open(const CMagicCardData* card, bool asGold)
{
    openPanel();
    m_mode = kCard;
    m_card = card;
    m_skill = nullptr;
    m_nextSkill = nullptr;
    if (!card || !m_root)
        return;
    CMagicSystemUI* window = CMagicSystemUI::instance();
    // Asking for the gold form sets the progress to the full goUp, whatever the player holds.
    // Otherwise, with goUp 5, progress 4 shows the plain card and a red 4/5, and progress 5 shows
    // the gold card and a green 5/5.
    const int progress = asGold ? card->goUp : window->getProgress(card->id);
    const bool gold = progress >= card->goUp;
    if (UI* head = m_root->findUI("HeadUI11"))
        head->setSubImage(kIconTag, checkedFormat("Icon/ItemIcon/i%d.png", card->icon));
    put(m_root, "ItemName", gold ? magicui::goldName(card->name) : card->name);
    put(m_root, "ItemDesc", gold ? card->describeGold : card->describe);
    // Red needs a received artifact state: before that the level reads as 0 and would mark nearly
    // any card as out of reach.
    const bool low = window->getMagicInfo() && window->getMagicWeaponLevel() < card->level;
    put(m_root, "ItemDescEx",
        checkedFormat(low ? "<C=255,0,0>%s %d</C>" : "<C=0,255,0>%s %d</C>", text(1077), card->level), 17);
    magicui::shown(m_root->findUI("next_level"), false);
    magicui::shown(m_root->findUI("collect_progress"), !asGold);
    if (UI* use = m_root->findUI("UseLevel")) {
        use->setVisible(!asGold);
        use->setText(checkedFormat(progress < card->goUp ? "<C=255,0,0>%d/%d</C>" : "<C=0,255,0>%d/%d</C>", progress,
                                   card->goUp),
                     20, 17);
    }
}

// Harmless when nothing is open, so the artifact window can call it on every page change. The
// window itself is kept for the next tip.
void CMagicTipsUI::close()
{
    if (!m_isOpen)
        return;
    if (m_root)
        CMainUIOpenCloseHandle::instance()->CloseUI(m_root);
    m_isOpen = false;
    m_mode = kNothing;
    m_card = nullptr;
    m_skill = nullptr;
    m_nextSkill = nullptr;
}

// Assigning a fresh object resets all fields to their defaults, including any added later.
void CMagicTipsUI::unInit() { *this = CMagicTipsUI(); }

void CMagicTipsUI::onClick_close(UI*, void*) { instance()->onBtnCloseClick(); }
