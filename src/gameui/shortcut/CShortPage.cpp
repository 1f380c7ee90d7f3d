#include "gameui/shortcut/CShortPage.h"

#include <cstdio>

#include "BaseModule/Guide/GuideModule.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/CProgressBar.h"
#include "UI/QVUIAnimation.h"
#include "UI/UI.h"
#include "UI/UIManager.h"
#include "common/CheckedFormat.h"
#include "common/GameScene.h"
#include "common/ItemCfg.h"
#include "common/Log.h"
#include "common/SkillCfg.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"
#include "game/item/CItemCD.h"
#include "game/sprite/Animation.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemPage.h"
#include "gameui/main/CGameMainUI.h"
#include "gameui/main/CMainUIMove.h"
#include "gameui/main/HudAnimation.h"
#include "gameui/shortcut/CShortcut.h"
#include "gameui/shortcut/CShortcutItem.h"
#include "protocol/pk_player.h"

namespace {

constexpr const char* kCellNames[CShortPage::kSlots] = {
    "SkillGridNull1", "SkillGridNull2", "SkillGridNull3", "SkillGridNull4", "SkillGridNull5",  "SkillGridNull6",
    "SkillGridNull7", "SkillGridNul8",  "SkillGridNull9", "SkillGridNul10", "SkillGridNull11", "SkillGridNull12",
};

CHero* hero()
{
    ActorManager* actors = GameScene::GetScene() ? GameScene::GetActorManager() : nullptr;
    return actors ? actors->GetHero() : nullptr;
}

bool inWorld()
{
    GameScene* scene = GameScene::GetScene();
    return scene && scene->getGameState() == GAME_STATE_GAME;
}

void sendSlot(int slot, int32_t value)
{
    pk::ShortcutSet set{};
    set.slot = static_cast<int8_t>(slot + 1);
    set.entry = value;
    set.Send();
}

void OnShortPageKeyUP(UI*, void* data)
{
    if (data)
        CShortPage::instance()->onChickShortKey(*static_cast<int*>(data));
}

void OnShortSwitchBtnUP(UI*, void*) { CShortPage::instance()->switchPage(); }

} // namespace

CShortPage::CShortPage() = default;
CShortPage::~CShortPage() = default;

CShortPage* CShortPage::instance()
{
    static CShortPage object;
    if (!object.isInit())
        object.init();
    return &object;
}

void CShortPage::init()
{
    if (!inWorld())
        return;
    UIManager* ui = UIManager::Instance();
    m_window = ui->loadUI("SkillUI.ui", false, 0);
    if (!m_window)
        return;
    CMainUIMove::instance()->setUI(eMoveUI_ShortPage, m_window,
                                   eng::Point(m_window->getPositionX(), m_window->getPositionY() - 110.f));
    m_selectedArrow = m_window->findUI("SelectedArrow");
    if (m_selectedArrow)
        m_selectedArrow->setVisible(false);
    m_switchButton = m_window->findUI("refresh_001");
    if (m_switchButton)
        m_switchButton->setEvent(TE_CLICK, OnShortSwitchBtnUP, nullptr);
    m_pageMarks[0] = m_window->findUI("Num11");
    m_pageMarks[1] = m_window->findUI("Num21");
    for (UI* mark : m_pageMarks)
        if (mark)
            mark->setIgnoreTouch(true);
    if (m_pageMarks[1])
        m_pageMarks[1]->setVisible(false);
    static int kIndex[kSlots] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    for (int s = 0; s < kSlots; ++s) {
        UI* cell = m_window->findUI(kCellNames[s]);
        m_cells[s] = cell;
        m_icons[s] = nullptr;
        m_masks[s] = nullptr;
        if (!cell)
            continue;
        if (s >= 6)
            cell->setVisible(false);
        UI* icon = UI::node();
        icon->setAlign(UIAlignFlagsFromCode(4));
        icon->setSize(64, 64);
        icon->setContentSize(eng::Size(64.f, 64.f));
        icon->setPosition(4.f, 4.f);
        icon->setVisible(false);
        icon->setIgnoreTouch(true);
        cell->addChild(icon);
        m_icons[s] = icon;
        cell->setEvent(TE_CLICK, OnShortPageKeyUP, &kIndex[s]);
        cell->setPlayEffect(true);
        cell->setUIEffectType(UI_EFFECT_BUTTON);
        CProgressBar* mask = CProgressBar::initPB("Origin/NPCCover2.pvr.ccz", eng::Size(66.f, 66.f), 1, false);
        if (mask) {
            mask->setType(0);
            mask->setPercentage(0.f);
            mask->setPosition(3.f, 3.f);
            cell->addChild(mask);
            m_masks[s] = mask;
        }
    }
    m_controlPanel = ui->loadUI("Main_Control_Skill.ui", false, 0);
    if (m_controlPanel)
        m_controlPanel->setVisible(false);
    if (UI* fifth = m_cells[4]) {
        m_specialItem = CShortcutItem::create();
        m_specialItem->setVisible(false);
        m_specialItem->setPosition(fifth->getPositionX(), fifth->getPositionY() + float(fifth->getHeight()));
        m_specialItem->setSetting(&m_special, false);
        m_window->addChild(m_specialItem);
    }
    m_bInit = true;
}

void CShortPage::unInit()
{
    m_focusAnim = nullptr;
    m_bInit = false;
    m_curPage = 0;
    m_specialItem = nullptr;
    m_wheel = nullptr;
    // The windows go with the world.
    m_window = m_controlPanel = m_selectedArrow = m_switchButton = nullptr;
    m_pageMarks[0] = m_pageMarks[1] = nullptr;
    for (int s = 0; s < kSlots; ++s) {
        m_cells[s] = m_icons[s] = nullptr;
        m_masks[s] = nullptr;
    }
}

CShortcut* CShortPage::getShortCut() { return m_wheel; }

void CShortPage::onInitShortData(const pk::PlayerAllShortcut* record)
{
    if (!record)
        return;
    for (int s = 0; s < kSlots; ++s)
        m_slots[s] = unpackShortData(record->slot[s]);
    updateShortPage();
}

int CShortPage::getShortKey(signed char kind, int id) const
{
    for (int s = 0; s < kSlots; ++s)
        if (m_slots[s].type == kind && m_slots[s].id == id)
            return s;
    return -1;
}

void CShortPage::setShortKey(int slot, signed char kind, int id, bool redraw)
{
    if (slot < 0 || slot >= kSlots)
        return;
    if (m_focusSlot >= 0 && m_focusSlot < kSlots && m_slots[m_focusSlot].type == kind && m_slots[m_focusSlot].id == id)
        FocusShortCutItem(slot);
    for (int i = 0; i < kSlots; ++i) {
        if (m_slots[i].type == kind && m_slots[i].id == id) {
            m_slots[i] = ShortData{};
            sendSlot(i, 0);
        }
    }
    m_slots[slot] = ShortData{static_cast<int8_t>(kind), id};
    if (slot == 1 && kind == 0 && id == 0) {
        std::vector<TypeData> none;
        GuideModule::instance().HandleFinishEvent(GuideFinish_ShortCutGesture, none);
    }
    sendSlot(slot, packShortData(kind, id));
    if (redraw)
        updateShortPage();
}

void CShortPage::updateShortPage()
{
    for (int s = 0; s < kSlots; ++s) {
        UI* icon = m_icons[s];
        ShortData& d = m_slots[s];
        auto hideIcon = [&] {
            if (icon) {
                icon->setVisible(false);
                icon->getImage().m_pNormal = nullptr;
            }
        };
        switch (d.type) {
        case 2: {
            const ItemData* item = ItemCfg::instance()->findItemDataByID(d.id, "");
            if (!item) {
                hideIcon();
                break;
            }
            if (!icon)
                break;
            ItemPage* bag = ItemBag::instance()->getBagPage();
            const int count = bag ? bag->getItemCount(d.id) : 0;
            icon->setVisible(true);
            icon->setImageByFullPath(checkedFormat("Icon/ItemIcon/%s", item->iconPath), false);
            icon->setSubImage(1, item->quality ? checkedFormat("UI/Res/ItemLevel%d.png", item->quality) : "");
            icon->setText(checkedFormat("%d", count), 20, 68);
            break;
        }
        case 3: {
            const MenuData* menu = CGameMainUI::instance()->getMenuData(d.id);
            if (!menu) {
                hideIcon();
                break;
            }
            if (!icon)
                break;
            icon->setImageByFullPath("UI/Menu/" + menu->iconPath, false);
            icon->setSubImage(1, "");
            icon->setVisible(true);
            icon->setText("");
            break;
        }
        case 1: {
            const SkillInfo* row = SkillCfg::instance()->getSkillCfgData(d.id);
            if (!row) {
                hideIcon();
                break;
            }
            CHero* h = hero();
            Skill* learnt = h ? h->getHeroSkillByGroupID(row->SkillGroup) : nullptr;
            if (!learnt)
                break;
            if (learnt->skillID != d.id) {
                d.id = learnt->skillID;
                row = SkillCfg::instance()->getSkillCfgData(d.id);
                if (!row)
                    break;
            }
            if (!icon)
                break;
            icon->setVisible(true);
            icon->setText("");
            icon->setImageByFullPath(row->SkillIcon, false);
            icon->setSubImage(1, "");
            break;
        }
        default:
            d = ShortData{};
            hideIcon();
            break;
        }
    }
    if (CHero* h = hero())
        m_special.id = h->getSevenStarSkill();
    if (m_specialItem && m_special.id > 0)
        m_specialItem->setSetting(&m_special, false);
}

float CShortPage::skillPercent(int id) const
{
    CHero* h = hero();
    if (!h)
        return 0.f;
    Skill* skill = h->getHeroSkill(id);
    if (!skill)
        return -1.f;
    if (skill->cdRemaining <= 0.f)
        return 0.f;
    if (skill->publicCD)
        return hudFraction(skill->cdRemaining * 1000.0, h->getAttackSpeed()) * 100.f;
    const SkillInfo* row =
        SkillCfg::instance()->getSkillCfgData(skill->boundBranch ? skill->boundBranch : skill->skillID);
    if (!row)
        return -1.f;
    return hudFraction(skill->cdRemaining * 1000.0, row->SkillCoolDown) * 100.f;
}

void CShortPage::update(float dt)
{
    for (int s = 0; s < kSlots; ++s) {
        CProgressBar* mask = m_masks[s];
        if (!mask)
            continue;
        const ShortData& d = m_slots[s];
        float p = 0.f;
        if (d.type == 2) {
            const ItemData* item = ItemCfg::instance()->findItemDataByID(d.id, "");
            ItemPage* bag = ItemBag::instance()->getBagPage();
            if (item && bag && bag->getItemCount(d.id) > 0) {
                const ItemCDData* cd = CItemCD::instance()->getItemCDData(item->cdTypeID);
                p = cd ? hudFraction(cd->timeLeft, cd->totalTime) * 100.f : 0.f;
            } else {
                p = 100.f;
            }
        } else if (d.type == 1) {
            p = skillPercent(d.id);
            if (p < 0.f)
                continue;  // no such skill: the mask stays
        }
        mask->setPercentage(p);
    }
    if (m_specialItem)
        m_specialItem->update(dt);
}

float CShortPage::getMaskPercent(int slot) const
{
    CProgressBar* mask = getMask(slot);
    return mask ? mask->getPercentage() : -1.f;
}

void CShortPage::switchPage()
{
    const int from = m_curPage;
    m_curPage = 1 - m_curPage;
    if (m_pageMarks[0])
        m_pageMarks[0]->setVisible(m_curPage == 0);
    if (m_pageMarks[1])
        m_pageMarks[1]->setVisible(m_curPage == 1);
    // TODO: the slide-and-fade between the pages; the pages swap at once.
    for (int p = 0; p < 6; ++p) {
        if (UI* in = m_cells[m_curPage * 6 + p])
            in->setVisible(true);
        if (UI* out = m_cells[from * 6 + p])
            out->setVisible(false);
    }
}

void CShortPage::FocusShortCutItem(int slot)
{
    if (slot == m_focusSlot)
        return;
    m_focusSlot = slot;
    if (m_focusAnim) {
        m_focusAnim->removeFromParentAndCleanup(true);
        m_focusAnim = nullptr;
    }
    if (slot < 0 || slot >= kSlots)
        return;
    UI* cell = m_cells[slot];
    if (!cell)
        return;
    auto* anim = new QVUIAnimation();
    anim->init();
    anim->autorelease();
    anim->setType(UI_TYPE_ANIMATION);
    anim->setName("SkillAnimation");
    anim->setAnimationInfo(0, 6, 8, 1.f, -1, 0, 1);
    if (fitHudAnimation(anim, 8, cell)) {
        anim->setVisible(true);
        cell->addChild(anim);
        UIBringToFront(anim);
        m_focusAnim = anim;
    }
}

void CShortPage::ChangeHandleState(signed char mode)
{
    if (mode != 0 && mode != 1)
        return;
    if (m_window)
        m_window->setVisible(mode == 0);
    if (m_controlPanel)
        m_controlPanel->setVisible(mode == 1);
}

void CShortPage::udpateSevenStartSeting()
{
    if (!m_specialItem)
        return;
    m_specialItem->setSetting(&m_special, true);
    m_specialItem->setMask(true);
}

void CShortPage::hideSelectedArrow()
{
    if (m_selectedArrow)
        m_selectedArrow->setVisible(false);
}

void CShortPage::onChickShortKey(int slot)
{
    if (slot < 0 || slot >= kSlots)
        return;
    const ShortData& d = m_slots[slot];
    if (d.type < 1 || d.type > 3 || d.id == 0) {
        UI* chooser = CGameMainUI::instance()->getShortcutChooser();
        if (!chooser)
            return;
        static int kIndex[kSlots] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        CGameMainUI::instance()->ShowShortCutList();
        chooser->setUserData(&kIndex[slot]);
        if (m_selectedArrow && m_cells[slot]) {
            m_selectedArrow->setPosition(m_cells[slot]->getPositionX(), m_cells[slot]->getPositionY());
            m_selectedArrow->setVisible(true);
        }
        return;
    }
    onSelect(&m_slots[slot]);
}

void CShortPage::onSelect(ShortData* data)
{
    if (!data)
        return;
    // TODO: using a shortcut (skills through the combat module, items, menu
    // buttons) comes with the shortcut activation.
    if (data->type == 3)
        CGameMainUI::instance()->OnBtnMenuButton(data->id);
}

void CShortPage::ShowSpaUI(bool show)
{
    // TODO: the hot-spring page in place of the bar.
    m_spaShown = show;
}

void pk::OnPlayerAllShortcut(pk::PlayerAllShortcut* msg) { CShortPage::instance()->onInitShortData(msg); }
