// The wing panel of the information window: grade and stars, the wing experience, the
// upgrade item with the count in the bag, the wing's skill and bonuses, the two upgrade
// buttons and the star burst of a new level.
#include <cstdio>

#include "UI/CWaitingUI.h"
#include "UI/MessageBoxUI.h"
#include "UI/UIData.h"
#include "UI/UIManager.h"
#include "UI/UIScrollView.h"
#include "UI/UIText.h"
#include "app/SceneInstance.h"
#include "common/tables/CText.h"
#include "common/tables/SkillCfg.h"
#include "common/tables/WingCfg.h"
#include "common/util/CheckedFormat.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/item/ItemCfg.h"
#include "game/sfx/ISFX.h"
#include "game/sfx/SFXModule.h"
#include "game/sprite/Animation.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemPage.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/playerinfo/CPlayerInfoUI.h"
#include "gameui/playerinfo/PlayerInfoRules.h"
#include "gameui/playerinfo/PlayerInfoWidgets.h"
#include "protocol/pk_player_playerinfo.h"

namespace {

const eng::Color3B kYellow{255, 255, 0};
const eng::Color3B kWhite{255, 255, 255};

// Sends the single upgrade at once, with no question, no waiting indicator and no check on this
// side.
void OnWingUPBtnUP(UI*, void*)
{
    pk::U2GS_UpgradeWing upgrade{};
    upgrade.Send();
}

// Answer to the question of OnWingOneKeyUPBtn. The waiting indicator opens only after a yes, so
// any other answer leaves the screen free.
void OneKeyUPWingAsk(enMSG answer, void*, void*)
{
    if (answer != MSG_YES)
        return;
    CWaitingUI::instance()->Open();
    pk::U2GS_AKeyUpgradeWing upgrade{};
    upgrade.Send();
}

void OnWingOneKeyUPBtn(UI*, void*)
{
    CHero* h = game::hero();
    // The question names the upgrade item of the current level, so without a hero or a record for
    // that level nothing is asked.
    const WingData* wing = h ? WingCfg::instance()->getWingCfgData(h->getWingLevel()) : nullptr;
    if (!wing)
        return;
    char text[256];
    checkedFormatTo(text, sizeof text, ::text(1520).c_str(), wing->useitemid);
    MessageBoxUI::UIMessageBox(::text(36), text, 3, OneKeyUPWingAsk, nullptr, nullptr);
}

void OnWingItemFrameUp(UI* frame, void* itemId)
{
    // The item id travels inside the pointer value itself, as updateWingUI stores it, so there is
    // no memory to free and the pointer must not be dereferenced.
    if (frame)
        ItemTipsUI::instance()->setSelectedCell(static_cast<int>(reinterpret_cast<std::intptr_t>(itemId)),
                                                playerinfo::screenRect(frame));
}

// A 64 x 64 icon element made inside the holder at (5, 5).
UI* iconIn(UI* holder)
{
    if (!holder)
        return nullptr;
    UIData record;
    record.m_width = 64;
    record.m_height = 64;
    record.m_align = 4;
    UI* icon = record.createUI();
    icon->setPosition(5.f, 5.f);
    // The icon covers part of its holder, and the item's click event sits on the holder, so the
    // icon must let touches pass.
    icon->setIgnoreTouch(true);
    holder->addChild(icon);
    return icon;
}

}  // namespace

// Loads the panel into the window and remembers the elements that updateWingUI refreshes. If the
// layout fails, m_wingPanel stays null and the next showWingUI tries again. Missing children stay
// null too, which is why later uses test them.
void CPlayerInfoUI::buildWingPanel()
{
    UI* window = getWindow();
    if (!window)
        return;
    m_wingPanel = window->loadChild("EquipWing.ui");
    if (!m_wingPanel)
        return;
    // Names count from 1 and the array from 0: "Star1" goes to index 0 and "Star10" to index 9.
    for (int k = 1; k <= 10; ++k) {
        char name[16];
        std::snprintf(name, sizeof name, "Star%d", k);
        m_wingStars[k - 1] = m_wingPanel->findUI(name);
    }
    playerinfo::onClick(m_wingPanel->findUI("Button12"), OnWingUPBtnUP);
    playerinfo::onClick(m_wingPanel->findUI("Button13"), OnWingOneKeyUPBtn);
    m_wingBar = m_wingPanel->findUI("ExpNow1");
    // The full width is kept once as the base for clipping, so each refresh scales from the same
    // number.
    m_wingBarWidth = m_wingBar ? m_wingBar->getWidth() : 0;
    m_wingExp = m_wingPanel->findUI("Exp");
    m_wingLevel = m_wingPanel->findUI("Level");
    m_wingSkillDis = m_wingPanel->findUI("SkillDis");
    m_wingSkillIcon = iconIn(m_wingPanel->findUI("SkillGridNull1"));
    m_wingItemFrame = m_wingPanel->findUI("ItemWing");
    m_wingItemIcon = iconIn(m_wingItemFrame);
}

void CPlayerInfoUI::showWingUI(bool show)
{
    // The panel is built on first use, even when the call is to hide it. It is refreshed before it
    // becomes visible, so old values don't appear.
    if (!m_wingPanel)
        buildWingPanel();
    if (!m_wingPanel)
        return;
    if (show)
        updateWingUI();
    m_wingPanel->setVisible(show);
}

bool CPlayerInfoUI::isWingUIShow() { return m_wingPanel && m_wingPanel->isVisible(); }

// Fills the whole panel from the hero's level and the matching table record. The upper part always
// uses the current level's record; the skill and bonuses may use that of level 1 instead, so the
// order of the sections matters.
void CPlayerInfoUI::updateWingUI()
{
    CHero* h = game::hero();
    const WingCfg* table = WingCfg::instance();
    const WingData* record = h ? table->getWingCfgData(h->getWingLevel()) : nullptr;
    if (!record || !m_wingPanel)
        return;
    const int level = h->getWingLevel();
    const int experience = h->getWingExp();
    // The top level is the one with no record after it; the table sets the limit, not a constant.
    const bool top = !table->getWingCfgData(level + 1);
    for (int k = 1; k <= 10; ++k)
        playerinfo::shown(m_wingStars[k - 1], playerinfo::wingStarShown(k, level, top));
    char text[256];
    if (m_wingExp) {
        std::snprintf(text, sizeof text, "%d/%d", experience, record->exp);
        m_wingExp->setText(text);
    }
    if (m_wingBar) {
        // A record that needs 0 experience counts as full, which also avoids dividing by zero.
        // With a bar 200 wide, 50 of 100 clips it to 100, and 150 of 100 is held at 200.
        const float ratio = record->exp != 0 ? float(experience) / float(record->exp) : 1.f;
        m_wingBar->SetClip(
            eng::Rect(0.f, 0.f, float(m_wingBarWidth) * (ratio > 1.f ? 1.f : ratio), float(m_wingBar->getHeight())));
    }
    if (m_wingLevel) {
        checkedFormatTo(text, sizeof text, ::text(1499).c_str(), playerinfo::wingGrade(level, top));
        m_wingLevel->setText(text);
    }
    // An item missing from the table leaves the frame's event and the icon's picture as they were,
    // while the count below is still refreshed.
    if (const ItemData* item = ItemCfg::instance()->findItemDataByID(record->useitemid, "")) {
        if (m_wingItemFrame)
            m_wingItemFrame->setEvent(TE_CLICK, OnWingItemFrameUp,
                                      reinterpret_cast<void*>(static_cast<std::intptr_t>(item->id)));
        if (m_wingItemIcon) {
            m_wingItemIcon->setImageByFullPath("Icon/ItemIcon/" + item->iconPath, false);
            // Quality 0 leaves the path empty; quality 3 gives "UI/Res/ItemLevel3.png".
            char frame[48] = "";
            if (item->quality != 0)
                std::snprintf(frame, sizeof frame, "UI/Res/ItemLevel%d.png", item->quality);
            m_wingItemIcon->setSubImage(1, frame);
        }
    }
    if (m_wingItemIcon) {
        ItemPage* bag = ItemBag::instance()->getBagPage();
        const int held = bag ? bag->getItemCount(record->useitemid) : 0;
        // The need of 1 comes first, then the number held: 5 in the bag reads "1/5", and none
        // reads "1/0" in red. Both formats must take the same two integers.
        std::snprintf(text, sizeof text, held >= 1 ? "%d/%d" : "<C=255,0,0>%d/%d</C>", 1, held);
        m_wingItemIcon->setText(text, 0, 68);
    }
    UI* cover = m_wingPanel->findUI("GuideCover11");
    UI* tips = m_wingPanel->findUI("8888tips1");
    if (level > 0) {
        playerinfo::shown(cover, false);
        playerinfo::shown(tips, false);
    } else {
        // At level 0 the record is switched to level 1, so the skill and bonuses below preview the
        // first wing. Stars, experience and item above have already been filled from the level 0
        // record.
        record = table->getWingCfgData(1);
        if (!record)
            return;
        playerinfo::shown(cover, true);
        playerinfo::shown(tips, true);
    }
    if (const SkillInfo* skill = SkillCfg::instance()->getSkillCfgData(record->skill_1)) {
        if (m_wingSkillIcon) {
            m_wingSkillIcon->setImageByFullPath(skill->SkillIcon, false);
            m_wingSkillIcon->setVisible(true);
        }
        std::string about;
        UIText::addStrItemToString(about, skill->SkillName, kYellow, false);
        UIText::addStrItemToString(about, skill->SkillDesc, kWhite, true);
        if (m_wingSkillDis)
            m_wingSkillDis->setText(about, 0, 18);
    } else {
        // Icon and text are both cleared, or the skill of an earlier refresh would remain.
        playerinfo::shown(m_wingSkillIcon, false);
        if (m_wingSkillDis)
            m_wingSkillDis->setText("");
    }
    // Each row is type, fix, value, in that order; the loop below reads them by index, so a
    // reordering must be made in both places.
    const int bonus[6][3] = {
        {record->p1_type, record->p1_fix, record->p1_value}, {record->p2_type, record->p2_fix, record->p2_value},
        {record->p3_type, record->p3_fix, record->p3_value}, {record->p4_type, record->p4_fix, record->p4_value},
        {record->p5_type, record->p5_fix, record->p5_value}, {record->p6_type, record->p6_fix, record->p6_value},
    };
    std::string bonuses;
    for (const auto& b : bonus) {
        // The two tests are independent: a row with both numbers gives two lines, value first, and
        // a row of zeros gives none.
        if (b[2] != 0)
            UIText::addStrItemToString(bonuses, playerinfo::bonusLine(b[0], b[2]), kYellow, true);
        if (b[1] != 0)
            UIText::addStrItemToString(bonuses, playerinfo::fixLine(b[0], b[1]), kYellow, true);
    }
    if (auto* list = m_wingPanel->find<UIScrollView>("New")) {
        list->SetScrollType(4);
        // Each refresh makes a new label, so the old one must go first or the texts would pile up.
        list->removeAllChildren();
        UIText* label = UIText::initUITextWithString(bonuses, 0.f, eng::Size(float(list->getWidth()), 0.f), 18, true);
        // The y depends on the label's finished height, so it is set after the text: a list 200
        // high with a label 60 high gives 135.
        label->setPosition(5.f, float(list->getHeight() - label->getHeight() - 5));
        list->addChild(label);
    }
}

void CPlayerInfoUI::showWingStarAni(int level)
{
    // The burst is placed by a star's position on the screen, so it is skipped while the panel is
    // hidden or not built.
    if (!isWingUIShow())
        return;
    const bool top = !WingCfg::instance()->getWingCfgData(level + 1);
    const int star = playerinfo::wingBurstStar(level, top);
    // A negative index means no star bursts for this level; otherwise it is an index from 0 into
    // m_wingStars, whose entry may be null.
    if (star < 0 || !m_wingStars[star])
        return;
    const eng::Point at = m_wingStars[star]->getRealPos() + eng::Point(12.f, 12.f);
    AnimSFX* effect = AnimSFX::create();
    effect->Initialize();
    if (Animation* animation = effect->GetAnimation()) {
        animation->LoadASprite(0, 6, 0, 1, false, false);
        animation->setAnim(37, 0, -1, 0);
        animation->setScale(1.f);
        // The life time is the length of animation 37, the one just started, so the timed effect
        // ends when one run of it is over.
        effect->SetLifeTime(animation->getAnimTime(37));
    }
    effect->SetSFXLocation(eSFXLocation_SceneFrontUI);
    effect->SetLifeStyle(eLifeStyle_Timed);
    effect->SetOriginPosition(at);
    // The scene's module takes the effect over; without a module nobody else holds it, so it is
    // released here.
    if (SFXModule* effects = SceneInstance::instance().getSFXModule())
        effects->AddSFX(effect);
    else
        effect->release();
}
