/*
 * Keeps the hero's twelve shortcut slots and draws them as two pages of six cells. m_slots is the
 * centre: the server's record fills it, setShortKey() changes it and reports the change,
 * updateShortPage() redraws from it, and update() drives the cool-down masks, the page switch and
 * the falling previews. A click on a filled cell ends in useShortKey(), which the wheel and the
 * special item reach through onSelect(). The UI pointers are set by init() and dropped by
 * unInit(), so they can be null in between. A second bar with three actions for use in water is
 * handled here too.
 */
#include "gameui/shortcut/CShortPage.h"

#include <algorithm>
#include <cstdio>

#include "BaseModule/Combat/SkillAim.h"
#include "BaseModule/Guide/GuideModule.h"
#include "UI/CProgressBar.h"
#include "UI/UI.h"
#include "UI/UIManager.h"
#include "app/CoreSteps.h"
#include "app/GameScene.h"
#include "common/tables/CText.h"
#include "common/tables/SkillCfg.h"
#include "common/tables/base.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "engine/Time.h"
#include "game/HeroAndTips.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"
#include "game/item/CItemCD.h"
#include "game/item/ClientItem.h"
#include "game/item/ItemCfg.h"
#include "game/map/Map.h"
#include "game/sprite/QVUIAnimation.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemPage.h"
#include "gameui/bag/ItemUseUI.h"
#include "gameui/main/CGameMainUI.h"
#include "gameui/main/CMainUIMove.h"
#include "gameui/main/Target.h"
#include "gameui/shortcut/CShortcut.h"
#include "gameui/shortcut/CShortcutItem.h"
#include "gameui/talent/CTalentCfg.h"
#include "protocol/pk_player_hud.h"
#include "protocol/pk_player_spa.h"

namespace {

// Looked up exactly as spelled. Entries 0 to 5 are the first page and 6 to 11 the second; a name
// the layout lacks leaves its slot without cell, icon and mask.
constexpr const char* kCellNames[CShortPage::kSlots] = {
    "SkillGridNull1", "SkillGridNull2", "SkillGridNull3", "SkillGridNull4", "SkillGridNull5",  "SkillGridNull6",
    "SkillGridNull7", "SkillGridNul8",  "SkillGridNull9", "SkillGridNul10", "SkillGridNull11", "SkillGridNull12",
};

bool inWorld()
{
    GameScene* scene = GameScene::GetScene();
    return scene && scene->getGameState() == GAME_STATE_GAME;
}

void sendSlot(int slot, int32_t value)
{
    pk::ShortcutSet set{};
    // Slots count from 1 in the message, so slot 0 goes out as 1. An entry of 0 empties the slot.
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

CShortPage::Clock s_clock = nullptr;

int32_t nowMs()
{
    // A clock given through setClock() takes the place of the system time; null brings the system
    // time back.
    if (s_clock)
        return s_clock();
    eng::TimeVal tv;
    eng::Time::getTimeOfDay(&tv);
    // Cut to 32 bits, so a single reading has no meaning of its own; updateMoveList() works with
    // differences.
    return static_cast<int32_t>(tv.tv_sec * 1000 + tv.tv_usec / 1000);
}

void OnShortPageKeyDown(UI* ui, void*)
{
    if (ui)
        gIDragStartY = static_cast<int32_t>(ui->getCurPos().y);
}

// A pressed cell dragged 100 points up the screen, within 40 points left or
// right of it, loses its shortcut.
void OnShortKeyDrag(UI* ui, void* data)
{
    if (!ui || !data)
        return;
    const int slot = *static_cast<int*>(data);
    const eng::Point cell = ui->getRealPos();
    const eng::Point touch = ui->getCurPos();
    // A cell at x 100 and 70 wide accepts touches from 60 to 210.
    if (touch.x < cell.x - 40.f || touch.x > cell.x + float(ui->getWidth()) + 40.f)
        return;
    // Screen y gets smaller upwards: a press at 600 has to reach 500 or less.
    if (float(gIDragStartY) - touch.y >= 100.f) {
        // The preview comes first because it reads the slot, which the next call empties.
        CShortPage::instance()->showShortMove(slot);
        CShortPage::instance()->setShortKey(slot, 0, 0, true);
    }
}

// The picture of one shortcut for a falling preview: image and quality frame.
UI* previewOf(const std::string& image, const std::string& frame)
{
    UI* ui = UI::node();
    ui->setSize(66, 66);
    ui->setContentSize(eng::Size(66.f, 66.f));
    ui->setAlign(UIAlignFlagsFromCode(4));
    ui->setPosition(6.f, 5.f);
    // The fading picture lies over the cell and would otherwise take its touches.
    ui->setIgnoreTouch(true);
    ui->setImageByFullPath(image, false);
    if (!frame.empty())
        ui->setSubImage(1, frame);
    return ui;
}

// A radial cool-down mask of 66 by 66 at (3, 3) in its host, at `percent`.
CProgressBar* addCoolDownMask(UI* host, float percent)
{
    CProgressBar* mask =
        CProgressBar::initPB(_fixPathByLanguage("Origin/NPCCover2.pvr.ccz"), eng::Size(66.f, 66.f), 1, false);
    // The callers store the null as it is, and the update methods skip a slot or button without a
    // mask.
    if (!mask)
        return nullptr;
    mask->setType(0);
    mask->setPercentage(percent);
    mask->setPosition(3.f, 3.f);
    host->addChild(mask);
    return mask;
}

// The actor the target frame holds, or null.
Actor* currentTarget()
{
    ActorManager* actors = GameScene::GetScene() ? GameScene::GetActorManager() : nullptr;
    return actors ? actors->FindActor(Target::instance()->getTargetID()) : nullptr;
}

// Whether the map cell under a position is water.
bool inWater(Map* map, const eng::Point& at) { return map && map->IsWater(int(at.x / 32.f), int(at.y / 32.f)); }

}  // namespace

int32_t gIDragStartY = 0;

void CShortPage::setClock(Clock clock) { s_clock = clock; }

CShortPage::CShortPage() = default;
CShortPage::~CShortPage() = default;

CShortPage* CShortPage::instance() { return initOnce(Singleton<CShortPage>::instance()); }

void CShortPage::init()
{
    // m_bInit is set only at the end of init(), so an early return leaves the page marked as not
    // built.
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
    // The marks lie in the window as mere pictures and leave touches to what is under them.
    for (UI* mark : m_pageMarks)
        if (mark)
            mark->setIgnoreTouch(true);
    if (m_pageMarks[1])
        m_pageMarks[1]->setVisible(false);
    // Static, because the events keep pointers to these numbers and read them long after init()
    // has returned.
    static int kIndex[kSlots] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    for (int s = 0; s < kSlots; ++s) {
        UI* cell = m_window->findUI(kCellNames[s]);
        m_cells[s] = cell;
        m_icons[s] = nullptr;
        m_masks[s] = nullptr;
        if (!cell)
            continue;
        // The page starts with m_curPage 0, so the second six stay hidden until switchPage() shows
        // them.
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
        cell->setEvent(TE_TOUCH_DOWN, OnShortPageKeyDown, &kIndex[s]);
        cell->setEvent(TE_CLICK, OnShortPageKeyUP, &kIndex[s]);
        cell->setEvent(TE_DRAG, OnShortKeyDrag, &kIndex[s]);
        cell->setPlayEffect(true);
        cell->setUIEffectType(UI_EFFECT_BUTTON);
        m_masks[s] = addCoolDownMask(cell, 0.f);
    }
    m_controlPanel = ui->loadUI("Main_Control_Skill.ui", false, 0);
    if (m_controlPanel) {
        m_controlPanel->setVisible(false);
        if (UI* tab = m_controlPanel->findUI("Tab1"))
            tab->setEvent(TE_CLICK, OnSelectTargetBtnUP, nullptr);
    }
    if (eng::Node* layer = GameScene::GetUI()) {
        m_wheel = CShortcut::create();
        m_wheel->setListener(this);
        // The wheel hangs in the scene's UI layer and not in m_window, which is why unInit()
        // removes it explicitly.
        layer->addChild(m_wheel);
    }
    if (UI* fifth = m_cells[4]) {
        m_specialItem = CShortcutItem::create();
        m_specialItem->setVisible(false);
        m_specialItem->setPosition(fifth->getPositionX(), fifth->getPositionY() + float(fifth->getHeight()));
        // The item is given the address of m_special, not a shortcut from m_slots;
        // updateShortPage() later writes the hero's current skill into it. The item is offset from
        // the fifth cell by that cell's height.
        m_specialItem->setSetting(&m_special, false);
        m_specialItem->setEvent(TE_CLICK, OnShortPage_SpecialSkill, &m_special);
        m_window->addChild(m_specialItem);
    }
    initSpaUI();
    m_bInit = true;
}

void CShortPage::initSpaUI()
{
    m_spaWindow = UIManager::Instance()->loadUI("SkillSpaUI.ui", false, 0);
    m_spaTime = nullptr;
    // Cleared first, so that a missing window or button leaves null masks, which updateSpaUI()
    // skips.
    for (CProgressBar*& mask : m_spaMasks)
        mask = nullptr;
    if (!m_spaWindow)
        return;
    m_spaWindow->setVisible(false);
    m_spaTime = m_spaWindow->findUI("Time");
    // The order is shared: button i sends action i + 1, and updateSpaUI() and OnSpaSkillDown()
    // list the three actions in the same order.
    static int kActions[3] = {1, 2, 3};
    static const char* const kButtons[3] = {"PointLiveBlue101", "PointLiveGreen101", "PointLiveColor91"};
    for (int i = 0; i < 3; ++i) {
        UI* button = m_spaWindow->findUI(kButtons[i]);
        if (!button)
            continue;
        button->setEvent(TE_CLICK, OnSpaSkillDown, &kActions[i]);
        m_spaMasks[i] = addCoolDownMask(button, 100.f);
    }
}

void CShortPage::unInit()
{
    // The frame, the previews and the special item are children of the cells or the window, so
    // their pointers are dropped without removing them one by one.
    m_focusAnim = nullptr;
    m_bInit = false;
    m_curPage = 0;
    m_moveList.clear();
    m_specialItem = nullptr;
    // The shortcuts and the selection are the hero's: the next hero's come with its
    // shortcut record and its redraw.
    for (ShortData& slot : m_slots)
        slot = ShortData{};
    m_focusSlot = -1;
    // Type 4 is the kind useShortKey() casts on the hero; the id stays 0 until updateShortPage()
    // asks the hero for it.
    m_special = ShortData{4, 0};
    if (m_wheel)
        m_wheel->removeFromParentAndCleanup(true);
    m_wheel = nullptr;
    // The windows go with the world.
    m_window = m_controlPanel = m_selectedArrow = m_switchButton = nullptr;
    m_pageMarks[0] = m_pageMarks[1] = nullptr;
    for (int s = 0; s < kSlots; ++s) {
        m_cells[s] = m_icons[s] = nullptr;
        m_masks[s] = nullptr;
    }
    m_spaWindow = m_spaTime = nullptr;
    for (CProgressBar*& mask : m_spaMasks)
        mask = nullptr;
}

CShortcut* CShortPage::getShortCut() { return m_wheel; }

void CShortPage::onInitShortData(const pk::PlayerAllShortcut* record)
{
    if (!record)
        return;
    // Writes the slots directly, since setShortKey() would send each one straight back to the
    // server.
    for (int s = 0; s < kSlots; ++s)
        m_slots[s] = unpackShortData(record->slot[s]);
    updateShortPage();
}

int CShortPage::getShortKey(signed char kind, int id) const
{
    // Returns the first match, or -1. Asked for kind 0 and id 0 it finds the first empty slot.
    for (int s = 0; s < kSlots; ++s)
        if (m_slots[s].type == kind && m_slots[s].id == id)
            return s;
    return -1;
}

void CShortPage::setShortKey(int slot, signed char kind, int id, bool redraw)
{
    if (slot < 0 || slot >= kSlots)
        return;
    // When the focused shortcut is set into another slot, the focus frame goes with it. This has
    // to be tested before the loop below empties the old slot.
    if (m_focusSlot >= 0 && m_focusSlot < kSlots && m_slots[m_focusSlot].type == kind && m_slots[m_focusSlot].id == id)
        FocusShortCutItem(slot);
    // Keeps a shortcut in one slot at most: moving a skill from slot 2 to slot 5 empties 2, sends
    // 0 for it and then fills 5. Run after the assignment, the loop would wipe the new entry as
    // well.
    for (int i = 0; i < kSlots; ++i) {
        if (m_slots[i].type == kind && m_slots[i].id == id) {
            m_slots[i] = ShortData{};
            sendSlot(i, 0);
        }
    }
    m_slots[slot] = ShortData{static_cast<int8_t>(kind), id};
    // Slots count from 0 here, so it is emptying the second cell that finishes this guide step.
    if (slot == 1 && kind == 0 && id == 0) {
        std::vector<TypeData> none;
        GuideModule::instance().HandleFinishEvent(GuideFinish_ShortCutGesture, none);
    }
    sendSlot(slot, packShortData(kind, id));
    // Without redraw the icons stay as they were until the next updateShortPage().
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
                // The image pointer is dropped too, so the hidden icon no longer refers to the
                // picture of the former shortcut.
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
            // A count of 0 is drawn as well: the shortcut outlives the last item, and update()
            // then covers it fully.
            const int count = bag ? bag->getItemCount(d.id) : 0;
            icon->setVisible(true);
            icon->setImageByFullPath(checkedFormat("Icon/ItemIcon/%s", item->iconPath), false);
            // Quality 3 takes "UI/Res/ItemLevel3.png"; quality 0 has no frame.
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
            // The same icon serves each kind of shortcut, so the frame and the count of an earlier
            // item must be cleared.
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
            CHero* h = game::hero();
            Skill* learnt = h ? h->getHeroSkillByGroupID(row->SkillGroup) : nullptr;
            // With no hero, or with no learnt skill of the group, the slot and its icon are left
            // as they are.
            if (!learnt)
                break;
            // The hero may know the group under a different skill id. The slot then follows the
            // learnt one, which changes m_slots locally and sends nothing.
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
            // A type that the page cannot draw is turned into an empty slot.
            d = ShortData{};
            hideIcon();
            break;
        }
    }
    if (m_wheel)
        m_wheel->updateSetting(false);
    if (CHero* h = game::hero())
        m_special.id = h->getSevenStarSkill();
    // As long as the hero has no such skill, the special item keeps its last setting.
    if (m_specialItem && m_special.id > 0)
        m_specialItem->setSetting(&m_special, false);
}

// Gives the covered share in percent: 0 when ready or without a hero, and -1 when the hero lacks
// the skill or its row is missing, which tells update() to leave the mask alone.
float CShortPage::skillPercent(int id) const
{
    CHero* h = game::hero();
    if (!h)
        return 0.f;
    Skill* skill = h->getHeroSkill(id);
    if (!skill)
        return -1.f;
    if (skill->cdRemaining <= 0.f)
        return 0.f;
    // A shared cool-down is measured against the attack speed, the skill's own against its table
    // row.
    if (skill->publicCD)
        return hudFraction(skill->cdRemaining * 1000.0, h->getAttackSpeed()) * 100.f;
    // A bound branch brings its own cool-down. The remaining time is multiplied by 1000 to match
    // the table's unit, so 1.5 is set against a SkillCoolDown of 6000 as 1500.
    const SkillInfo* row =
        SkillCfg::instance()->getSkillCfgData(skill->boundBranch ? skill->boundBranch : skill->skillID);
    if (!row)
        return -1.f;
    return hudFraction(skill->cdRemaining * 1000.0, row->SkillCoolDown) * 100.f;
}

void CShortPage::update(float dt)
{
    if (m_wheel)
        m_wheel->update(dt);
    updateMoveList(dt);
    if (m_inMoving || m_outMoving)
        updatePageSwitch(dt);
    for (int s = 0; s < kSlots; ++s) {
        CProgressBar* mask = m_masks[s];
        if (!mask)
            continue;
        const ShortData& d = m_slots[s];
        // Stays 0 for empty slots and menu entries, which have no cool-down.
        float p = 0.f;
        if (d.type == 2) {
            const ItemData* item = ItemCfg::instance()->findItemDataByID(d.id, "");
            ItemPage* bag = ItemBag::instance()->getBagPage();
            if (item && bag && bag->getItemCount(d.id) > 0) {
                const ItemCDData* cd = CItemCD::instance()->getItemCDData(item->cdTypeID);
                p = cd ? hudFraction(cd->timeLeft, cd->totalTime) * 100.f : 0.f;
            } else {
                // An item that is no longer carried, or is unknown, is covered completely.
                p = 100.f;
            }
        } else if (d.type == 1) {
            p = skillPercent(d.id);
            if (p < 0.f)
                continue;  // no such skill: the mask stays
        }
        mask->setPercentage(p);
    }
    updateSpaUI();
    if (m_specialItem)
        m_specialItem->update(dt);
}

void CShortPage::updateSpaUI()
{
    CHero* h = game::hero();
    // While the bar is hidden its masks and time keep their last state; the first update after
    // showing it corrects them.
    if (!m_spaWindow || !m_spaWindow->isVisible() || !h)
        return;
    const float cd[3] = {h->getflyKissCDTime(), h->getSpoofCDTime(), h->getTeaseCDTime()};
    const float left[3] = {h->getflyKissRemainTime(), h->getSpoofRemainTime(), h->getTeaseRemainTime()};
    for (int i = 0; i < 3; ++i) {
        if (!m_spaMasks[i])
            continue;
        // A total of 0 would divide by zero and counts as ready. With 5 left of 20 the mask covers
        // 25 percent.
        const float p = cd[i] > 0.f ? std::clamp(left[i] / cd[i] * 100.f, 0.f, 100.f) : 0.f;
        m_spaMasks[i]->setPercentage(p);
    }
    if (!m_spaTime)
        return;
    const int seconds = h->getSpaRemainTime();
    // Whole minutes, rounded down: 150 seconds show 2, and 59 show 0.
    if (seconds > 0)
        m_spaTime->setText(checkedFormat(CText::Instance()->GetText(1748).c_str(), seconds / 60));
    else
        m_spaTime->setText(CText::Instance()->GetText(1749));
}

float CShortPage::getMaskPercent(int slot) const
{
    CProgressBar* mask = getMask(slot);
    return mask ? mask->getPercentage() : -1.f;
}

void CShortPage::switchPage()
{
    // Flips between 0 and 1; from here on m_curPage is the page coming in.
    m_curPage = 1 - m_curPage;
    if (m_pageMarks[0])
        m_pageMarks[0]->setVisible(m_curPage == 0);
    if (m_pageMarks[1])
        m_pageMarks[1]->setVisible(m_curPage == 1);
    // Only sets the starting values; updatePageSwitch() moves the cells. A switch during a running
    // one starts again from the end positions.
    m_inMoving = m_outMoving = true;
    m_speed = 300.f;
    m_inY = -61.f;
    m_outY = 30.f;
    m_inAlpha = 0;
    m_outAlpha = 255;
    const int other = 1 - m_curPage;
    for (int p = 0; p < 6; ++p) {
        if (UI* in = m_cells[m_curPage * 6 + p]) {
            in->Top();
            in->setVisible(true);
            in->setScale(1.f);
        }
        if (UI* out = m_cells[other * 6 + p]) {
            // Both pages stay visible during the move, the leaving one drawn smaller.
            out->setVisible(true);
            out->setScale(0.8f);
        }
    }
}

void CShortPage::updatePageSwitch(float dt)
{
    // The way from -61 to 30 is 91 long. At a starting speed of 300 that drops by 300 a second, it
    // takes about 0.37 seconds; the speed would reach zero only after 150, so the cells do arrive.
    m_inY += m_speed * dt;
    if (m_inY > 30.f) {
        m_inY = 30.f;
        m_inMoving = false;
        m_inAlpha = 255;
    }
    // Rises by 1000 a second, full after about a quarter of a second. The limit matters because
    // the value is cut to 8 bits below and would wrap past 255.
    m_inAlpha = std::min(255, m_inAlpha + static_cast<int>(dt * 1000.f));
    m_outY -= m_speed * dt;
    if (m_outY < -61.f) {
        m_outY = -61.f;
        m_outMoving = false;
        m_outAlpha = 0;
    }
    m_outAlpha = std::max(0, m_outAlpha - static_cast<int>(dt * 1000.f));
    const int other = 1 - m_curPage;
    for (int p = 0; p < 6; ++p) {
        if (UI* in = m_cells[m_curPage * 6 + p]) {
            in->setPositionY(m_inY);
            in->setColor(eng::Color4B{255, 255, 255, static_cast<uint8_t>(m_inAlpha)});
        }
        if (UI* out = m_cells[other * 6 + p]) {
            out->setPositionY(m_outY);
            out->setColor(eng::Color4B{255, 255, 255, static_cast<uint8_t>(m_outAlpha)});
            // Hidden only once the way out is complete, otherwise the fade would not be seen.
            if (!m_outMoving)
                out->setVisible(false);
        }
    }
    m_speed += -300.f * dt;
}

void CShortPage::updateMoveList(float dt)
{
    if (m_moveList.empty())
        return;
    const int32_t now = nowMs();
    for (auto it = m_moveList.begin(); it != m_moveList.end(); ++it) {
        UI* ui = it->ui;
        // Starting at 800 and losing 2500 a second, y grows by about 128 in 0.32 seconds and then
        // falls back.
        ui->setPositionY(ui->getPositionY() + it->speed * dt);
        it->speed += -2500.f * dt;
        // The 32-bit clock wraps: the difference is taken modulo 2^32.
        const int32_t elapsed = static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(it->time));
        // Falls from 255 to 205 after 200 ms and to 130 after 499 ms; an older preview is removed
        // in this same pass.
        const int alpha = static_cast<int>(255.f - float(elapsed) / 1000.f * 250.f);
        ui->setColor(eng::Color4B{255, 255, 255, static_cast<uint8_t>(alpha)});
        if (elapsed > 499) {
            ui->removeFromParentAndCleanup(true);
            m_moveList.erase(it);
            // Erasing makes the iterator invalid, so the loop ends here and the remaining previews
            // move on with the next update.
            break;
        }
    }
}

void CShortPage::showShortMove(int slot)
{
    // Must run while the slot still holds its shortcut. An empty slot, or an id missing from its
    // table, gives no preview and leaves the focus alone.
    if (slot < 0 || slot >= kSlots || !m_cells[slot])
        return;
    const ShortData& d = m_slots[slot];
    UI* preview = nullptr;
    switch (d.type) {
    case 2:
        if (const ItemData* item = ItemCfg::instance()->findItemDataByID(d.id, ""))
            preview = previewOf(checkedFormat("Icon/ItemIcon/%s", item->iconPath),
                                item->quality ? checkedFormat("UI/Res/ItemLevel%d.png", item->quality) : "");
        break;
    case 3:
        if (const MenuData* menu = CGameMainUI::instance()->getMenuData(d.id))
            preview = previewOf("UI/Menu/" + menu->iconPath, "");
        break;
    case 1:
        if (const SkillInfo* row = SkillCfg::instance()->getSkillCfgData(d.id))
            preview = previewOf(row->SkillIcon, "");
        break;
    default: break;
    }
    if (!preview)
        return;
    // As a child of the cell the preview moves relative to it; m_moveList only keeps the pointer
    // for the animation.
    m_cells[slot]->addChild(preview);
    m_moveList.push_back(ShortMoveData{preview, nowMs(), 800.f});
    // The focus frame marks a skill in use, so it goes when that skill is thrown off the page.
    if (d.type == 1 && slot == m_focusSlot)
        FocusShortCutItem(-1);
}

void CShortPage::refreshSkillsWhileTalenceReset()
{
    bool cleared = false;
    for (int s = 0; s < kSlots; ++s) {
        if (m_slots[s].type != 1)
            continue;
        const SkillInfo* row = SkillCfg::instance()->getSkillCfgData(m_slots[s].id);
        // A skill without a table row is kept, as its talent cannot be checked.
        if (!row || CTalentCfg::instance()->isActiveTalence(row->talance_need))
            continue;
        m_slots[s] = ShortData{};
        sendSlot(s, 0);
        cleared = true;
    }
    // Each emptied slot is sent at once, but the page is redrawn a single time after the loop.
    if (cleared)
        updateShortPage();
}

void CShortPage::FocusShortCutItem(int slot)
{
    if (slot == m_focusSlot)
        return;
    // Recorded before the cell and the animation are tried, so setShortKey() can follow the focus
    // even when no frame could be drawn. A slot of -1 just removes the frame.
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
    // Hands the creating reference to the pool, so the early return below needs no clean-up;
    // otherwise the cell keeps the animation as its child.
    anim->autorelease();
    anim->setType(UI_TYPE_ANIMATION);
    anim->setName("SkillAnimation");
    anim->setAnimationInfo(0, 6, 8, 1.f, -1, 0, 1);
    // Added while the sprite's data is loading too: the frame fits itself once it has
    // come. A sprite without the animation leaves the cell bare.
    if (!anim->fitToHost(cell, 8) && !anim->fitPending())
        return;
    anim->setVisible(true);
    cell->addChild(anim);
    UIBringToFront(anim);
    m_focusAnim = anim;
}

void CShortPage::ChangeHandleState(signed char mode)
{
    // Mode 0 shows the cells, mode 1 the wheel with its panel; another value changes nothing.
    if (mode != 0 && mode != 1)
        return;
    if (m_window)
        m_window->setVisible(mode == 0);
    if (m_controlPanel)
        m_controlPanel->setVisible(mode == 1);
    if (m_wheel)
        m_wheel->setVisible(mode == 1);
}

void CShortPage::udpateSevenStartSeting()
{
    if (!m_specialItem)
        return;
    // Runs in the Restored phase and passes true, where init() and updateShortPage() pass false.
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
    ShortData& d = m_slots[slot];
    if (d.type == 0 || d.id == 0) {
        UI* chooser = CGameMainUI::instance()->getShortcutChooser();
        if (!chooser)
            return;
        // Static for the same reason as in init(): the chooser keeps the pointer after this call
        // and carries the slot with it.
        static int kIndex[kSlots] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        CGameMainUI::instance()->ShowShortCutList();
        chooser->setUserData(&kIndex[slot]);
        if (m_selectedArrow && m_cells[slot]) {
            m_selectedArrow->setPosition(m_cells[slot]->getPositionX(), m_cells[slot]->getPositionY());
            m_selectedArrow->setVisible(true);
        }
        return;
    }
    useShortKey(&d, slot);
}

// These shortcuts have no cell, and -1 makes the focus callback clear the frame instead of moving
// it.
void CShortPage::onSelect(ShortData* data) { useShortKey(data, -1); }

void CShortPage::useShortKey(ShortData* data, int slot)
{
    if (!data)
        return;
    CHero* h = game::hero();
    switch (data->type) {
    case 1: {
        if (!h)
            return;
        const int branch = h->getCurBindedBranch(data->id);
        // A branch bound to the skill is cast in its place; 0 means that none is bound.
        const int skill = branch != 0 ? branch : data->id;
        const SkillInfo* row = SkillCfg::instance()->getSkillCfgData(skill);
        if (!row)
            return;
        UseSkillToTarget(slot, skill, combat::skillTarget(h, row->SkillUseTargetType));
        return;
    }
    case 2: {
        ItemPage* bag = ItemBag::instance()->getBagPage();
        ClientItem* item = bag ? bag->getClientItemByItemID(data->id) : nullptr;
        const ItemData* itemData = item ? item->getItemData() : nullptr;
        if (!itemData)
            return;
        // The amount offered is limited by both the stock and the item: 5 carried with a
        // useMaxCount of 3 gives 3. A single unit is used at once, more opens the amount window.
        const int count = std::min(ItemBag::instance()->getItemCountInBag(itemData->id), itemData->useMaxCount);
        if (count == 1 || itemData->useMaxCount == 1)
            bag->useItem(item, 1, false);
        else if (count > 1)
            ItemUseUI::instance()->show(item, count, UseItem, reinterpret_cast<void*>(1), "", "");
        return;
    }
    case 3: CGameMainUI::instance()->OnBtnMenuButton(data->id); return;
    case 4:
        if (h)
            combat::castOnHero(h, data->id);
        return;
    case 5:
        // Only reached in the world, where the hero exists.
        if (h)
            UseSkillToTarget(slot, h->getCommonAttack(), combat::hostileTarget(h));
        return;
    default: return;
    }
}

void CShortPage::UseSkillToTarget(int slot, int skill, Actor* target)
{
    // The focus change is handed over as a callback, so useSkillAt() decides whether it takes
    // place. The slot is captured by value and stays valid after this method returns.
    combat::useSkillAt(skill, target, {[this, slot] { FocusShortCutItem(slot); }, true});
}

void CShortPage::ShowSpaUI(bool show)
{
    // Without the page there is nothing to swap: the bar stays.
    if (!m_spaWindow)
        return;
    m_spaWindow->setVisible(false);
    CGameMainUI::instance()->ChangeHandleMode(0);
    if (show) {
        // Hidden after the mode call, because mode 0 is the one in which ChangeHandleState() shows
        // this window.
        if (m_window)
            m_window->setVisible(false);
        m_spaWindow->setVisible(true);
    }
    if (UI* mount = UIManager::Instance()->findUI("Main_mountUI.ui"))
        mount->setVisible(!show);
}

bool CShortPage::isShowSpaUI() const { return m_spaWindow && m_spaWindow->isVisible(); }

void OnShortPage_SpecialSkill(UI*, void* data)
{
    static_cast<CShortcutListener*>(CShortPage::instance())->onSelect(static_cast<ShortData*>(data));
}

void OnSelectTargetBtnUP(UI*, void*)
{
    ActorManager* actors = GameScene::GetScene() ? GameScene::GetActorManager() : nullptr;
    Actor* next = actors ? actors->SelectTarget() : nullptr;
    // With no one to select, the present target is kept.
    if (!next)
        return;
    Target::instance()->SetCurTargetID(next->getActorID());
    Target::instance()->update();
}

void OnSpaSkillDown(UI*, void* data)
{
    if (!data)
        return;
    const int action = *static_cast<int*>(data);
    Actor* target = currentTarget();
    // The checks come before any cool-down starts, so a refused click costs nothing. They ask for
    // a target, a hero, and water under both.
    if (!target) {
        game::showTextTip(1750);
        return;
    }
    CHero* h = game::hero();
    if (!h)
        return;
    Map* map = GameScene::GetMap();
    // Positions are divided by 32 to get the map cell, so (100, 70) is looked up as cell (3, 2).
    // Without a map the answer is no water, and the tip appears.
    if (!inWater(map, h->getPosition())) {
        game::showTextTip(1805);
        return;
    }
    if (!inWater(map, target->getPosition())) {
        game::showTextTip(1806);
        return;
    }
    // Reached when the hero has targeted himself; it ends without a tip.
    if (target == h)
        return;
    switch (action) {
    case 1:
        if (h->isFlyKissCDIng())
            return;
        // The cool-down starts here without waiting for an answer. Setting the remaining time to
        // the full time makes updateSpaUI() cover the button completely.
        h->setflyKissRemainTime(h->getflyKissCDTime());
        break;
    case 2:
        if (h->isSpoofCDIng())
            return;
        h->setSpoofRemainTime(h->getSpoofCDTime());
        break;
    case 3:
        if (h->isTeaseCDIng())
            return;
        h->setTeaseRemainTime(h->getTeaseCDTime());
        break;
    default: break;
    }
    pk::U2GS_useHotspringEffect use{};
    // The message uses the same numbers 1 to 3 as the buttons.
    use.effect = action;
    use.targetId = target->getActorID();
    use.Send();
}

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Entering, "CShortPage::instance", [] { CShortPage::instance(); }),
    core::step(core::Phase::Leaving, "CShortPage::unInit", [] { CShortPage::instance()->unInit(); }),
};

}  // namespace

namespace {

// After the renderer's context was lost and made anew.
const core::Steps restoredSteps{
    core::step(core::Phase::Restored, "CShortcut::updateSetting",
               [] {
                   // The wheel is null when init() has not built it or unInit() has dropped it.
                   if (CShortcut* shortcut = CShortPage::instance()->getShortCut())
                       shortcut->updateSetting(true);
               }),
    core::step(core::Phase::Restored, "CShortPage::udpateSevenStartSeting",
               [] { CShortPage::instance()->udpateSevenStartSeting(); }),
};

}  // namespace
