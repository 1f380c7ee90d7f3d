// The shortcut chooser's grid: the cells of the skills, items and menu tabs.
#include "gameui/main/CGameMainUI.h"

#include <set>

#include "SevenStar/CSevenStarsMainUI.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/UIScrollView.h"
#include "common/tables/SkillCfg.h"
#include "common/util/CheckedFormat.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/item/ItemCfg.h"
#include "game/item/ItemMgr.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemPage.h"
#include "gameui/main/HudElements.h"
#include "gameui/shortcut/CShortPage.h"
#include "gameui/talent/CTalentCfg.h"

namespace {

constexpr const char* kChooser = "ShortcutsUI1.ui";
constexpr int kCellSize = 77;
// Leaves a gap of 10 between cells of 77.
constexpr int kCellStep = 87;
// With six columns these give 18, 30 and 24 cells. None may exceed kShortListCells (30): cells
// past it would be drawn but not tracked, and so never filled.
constexpr int kSkillRows = 3, kItemRows = 5, kMenuRows = 4, kColumns = 6;

// A skill the chooser offers: not a seven-star one, with a row whose class is
// not 6, 8 or 9, its talent active, and the highest level of its group.
bool offeredSkill(CHero* h, const Skill& skill)
{
    if (isSevenStarSkill(skill.skillID))
        return false;
    const SkillInfo* row = SkillCfg::instance()->getSkillCfgData(skill.skillID);
    if (!row || row->SkillClass == 6 || row->SkillClass == 8 || row->SkillClass == 9)
        return false;
    if (!CTalentCfg::instance()->isActiveTalence(row->talance_need))
        return false;
    // The call yields a skill id, not a level. If a group's highest is 103, the hero's 101 from
    // that group fails the comparison and only 103 is offered.
    return h->getCurSkillMaxLvl(row->SkillGroup) == skill.skillID;
}

}  // namespace

// The order matters here and in the three tab handlers: the old cells are removed through the old
// scroll view pointer, CreateShortBag then finds the view and makes new cells, and
// GetShortListResource fills them.
void CGameMainUI::ShowShortCutList()
{
    m_chooserKind = 1;
    RemoveShortCellsBackChild();
    CreateShortBag(kSkillRows, kColumns);
    GetShortListResource(1);
    UI* chooser = hud::window(kChooser);
    if (!chooser)
        return;
    chooser->setMonopolizeTouch(true);
    // The chooser opens on skills whatever tab was used last, so the tab marks are set to match.
    const std::pair<const char*, bool> tabs[] = {
        {"ShortcutsUISTwo", true}, {"ShortcutsUISOne", false}, {"ShortcutsUISThree", false}};
    for (const auto& [name, on] : tabs)
        if (UI* tab = chooser->findUI(name))
            tab->setSelected(on);
    CMainUIOpenCloseHandle::instance()->OpenUI(chooser);
}

void CGameMainUI::OnBtnMainUIShortListProp(UI*, CGameMainUI* hud)
{
    hud->m_chooserKind = 2;
    hud->RemoveShortCellsBackChild();
    hud->CreateShortBag(kItemRows, kColumns);
    hud->GetShortListResource(2);
}

void CGameMainUI::OnBtnMainUIShortListSkills(UI*, CGameMainUI* hud)
{
    hud->m_chooserKind = 1;
    hud->RemoveShortCellsBackChild();
    hud->CreateShortBag(kSkillRows, kColumns);
    hud->GetShortListResource(1);
}

void CGameMainUI::OnBtnMainUIShortListOthers(UI*, CGameMainUI* hud)
{
    hud->m_chooserKind = 3;
    hud->RemoveShortCellsBackChild();
    hud->CreateShortBag(kMenuRows, kColumns);
    hud->GetShortListResource(3);
}

// Returns false when there is nothing to clear, as on the first opening, before CreateShortBag has
// set the scroll view. The cell pointers are dropped together with the children they point to.
bool CGameMainUI::RemoveShortCellsBackChild()
{
    if (!m_shortcutChooser || !m_shortBack)
        return false;
    m_shortBack->removeAllChildrenWithCleanup(true);
    for (UI*& cell : m_shortCells)
        cell = nullptr;
    return true;
}

// False means only that the chooser window is absent. A window without the scroll view still gives
// true, with all cell pointers null, which GetShortListResource allows for.
bool CGameMainUI::CreateShortBag(int rows, int columns)
{
    UI* chooser = hud::window(kChooser);
    if (!chooser)
        return false;
    m_shortBack = chooser->find<UIScrollView>("ShortcutsUIBack");
    for (UI*& cell : m_shortCells)
        cell = nullptr;
    if (!m_shortBack)
        return true;
    m_shortBack->SetScrollType(4);
    m_shortBack->resetStartPos();
    // Rows are laid downwards by lowering y. In a view 400 high, top is 323, so row 0 sits at y
    // 307 and row 1 at 220; column 2 sits at x 182.
    const int top = m_shortBack->getHeight() - kCellSize;
    int n = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            UI* cell = hud::element(kCellSize, kCellSize, checkedFormat("Short_Cell_%d_%d", r, c));
            cell->setImage("FrameBase.png", false);
            cell->setPosition(float(c * kCellStep + 8), float(top - (r * kCellStep + 16)));
            cell->setEvent(TE_CLICK, OnShortSelectShortKey, nullptr);
            if (n < kShortListCells)
                m_shortCells[n++] = cell;
            // The number r * 10 + c is unique while a row has at most ten cells: row 2, column 3
            // gives 23.
            m_shortBack->addChild(cell, 0, r * 10 + c);
        }
    }
    return true;
}

// Entry n and cell n belong together, and the cell's user data points straight into
// m_shortEntries. That array is a member and never moves, so the pointers hold, but its contents
// are overwritten by each call. Cells past the last entry get no user data.
void CGameMainUI::GetShortListResource(int kind)
{
    for (ShortListEntry& entry : m_shortEntries)
        entry = ShortListEntry{};
    int n = 0;
    if (kind == 2) {
        ItemPage* bag = ItemBag::instance()->getBagPage();
        // The list is keyed by database id, so one item id can turn up several times. The first
        // takes the cell, with the bag's count for that item id; the rest are skipped.
        std::set<int> listed;
        for (const auto& [dbId, item] : ItemMgr::instance()->getClientItemListByDBID()) {
            if (n >= kShortListCells)
                break;
            const ItemData* data = item ? item->getItemData() : nullptr;
            const int itemId = item ? item->getServerItem().item_data_id : 0;
            if (!data || data->useType == 0 || listed.count(itemId))
                continue;
            // Items the bag page does not count are left out, and so is everything when there is
            // no bag page.
            const int count = bag ? bag->getItemCount(itemId) : 0;
            if (count == 0)
                continue;
            listed.insert(itemId);
            m_shortEntries[n] = {2, itemId, count};
            if (UI* cell = m_shortCells[n]) {
                cell->setSubImage(1, "Icon/ItemIcon/" + data->iconPath);
                UI* quality = cell->findUI("qualityIcon");
                if (!quality) {
                    quality = hud::element(64, 64, "qualityIcon");
                    quality->setPosition(6.5f, 6.5f);
                    quality->setIgnoreTouch(true);
                    cell->addChild(quality);
                }
                // Quality 0 gets no frame image, but the element is still needed as it carries the
                // lock and the count text.
                if (data->quality != 0) {
                    quality->setVisible(true);
                    quality->setImageByFullPath(checkedFormat("UI/Res/ItemLevel%d.png", data->quality), false);
                }
                UI* lock = quality->findUI("ItemBindLockIcon");
                if (!lock) {
                    lock = hud::element(24, 24, "ItemBindLockIcon");
                    lock->setPosition(4.f, 4.f);
                    lock->setIgnoreTouch(true);
                    quality->addChild(lock);
                }
                // A new lock, empty unless the item is bound.
                if (item->getServerItem().binded)
                    lock->setImageByFullPath("UI/Res/PlayerTrade_Lock.png", false);
                cell->setUserData(&m_shortEntries[n]);
                quality->setText(checkedFormat("%d", count), 24, 68);
            }
            // Advances even without a cell, so the entry is recorded and the numbering stays in
            // step.
            ++n;
        }
    } else if (kind == 1) {
        CHero* h = game::hero();
        // The entries were already wiped above, so without a hero the grid stays empty.
        if (!h)
            return;
        for (Skill* skill : h->getHeroSkillContainer()) {
            if (n >= kShortListCells)
                break;
            if (!skill || !offeredSkill(h, *skill))
                continue;
            m_shortEntries[n] = {1, skill->skillID, 0};
            if (UI* cell = m_shortCells[n]) {
                // The row is used without a null test because offeredSkill has already refused
                // skills that have none.
                cell->setSubImage(1, SkillCfg::instance()->getSkillCfgData(skill->skillID)->SkillIcon);
                cell->setUserData(&m_shortEntries[n]);
            }
            ++n;
        }
    } else if (kind == 3) {
        for (const MenuData& menu : m_activeMenus) {
            if (n >= kShortListCells)
                break;
            if (menu.activeId == 0)
                continue;
            // Keeps buttonID as the id; activeId serves only to leave out locked entries.
            m_shortEntries[n] = {3, menu.buttonID, 0};
            if (UI* cell = m_shortCells[n]) {
                cell->setSubImage(1, "Menu/" + menu.iconPath);
                cell->setUserData(&m_shortEntries[n]);
            }
            ++n;
        }
    }
}

// The clicked cell says what to assign, through its entry, and the chooser's user data says where,
// as a pointer to the slot number. A cell without an entry does nothing and leaves the chooser
// open; with an entry but no slot, the chooser closes and no key is set.
void OnShortSelectShortKey(UI* ui, void*)
{
    auto* entry = ui ? static_cast<CGameMainUI::ShortListEntry*>(ui->getUserData()) : nullptr;
    UI* chooser = CGameMainUI::instance()->getShortcutChooser();
    const int* slot = chooser ? static_cast<const int*>(chooser->getUserData()) : nullptr;
    if (!entry)
        return;
    // The range test also ensures that the kind fits the signed char it is cast to.
    if (slot && entry->kind >= 1 && entry->kind <= 3)
        CShortPage::instance()->setShortKey(*slot, static_cast<signed char>(entry->kind), entry->id, true);
    if (chooser)
        CMainUIOpenCloseHandle::instance()->CloseUI(chooser);
    CShortPage::instance()->hideSelectedArrow();
}
