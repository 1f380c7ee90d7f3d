/*
 * Builds the equipment tree panel inside the player information window, fills its cells from the
 * configuration and the hero's activated pieces, and turns taps on cells into tooltips. loadUI has
 * to run after that window exists; it wires up to four tree layouts and parks them hidden in the
 * base panel. Showing a type moves its layout into the scroll view, then writes two id arrays
 * indexed by cell, one for configured equipment and one for owned pieces. A tap reads those arrays
 * back through the layout number and cell index stored on the cell, so the arrays must be filled
 * for the shown type before a selection is made. Layouts can be shared between types, which is why
 * cell contents are rewritten on a switch.
 */
#include "gameui/equip/EquipTreeUI.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/UI.h"
#include "UI/UIData.h"
#include "UI/UIManager.h"
#include "UI/UIParts.h"
#include "UI/UIScrollBar.h"
#include "UI/UIScrollView.h"
#include "UI/UIText.h"
#include "app/CoreSteps.h"
#include "common/util/IntRange.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/item/CPlayerEquipment.h"
#include "game/item/ItemCfg.h"
#include "gameui/equip/CEquipmentCfg.h"
#include "gameui/equip/EquipForgeKit.h"
#include "gameui/equip/EquipTreeCellInfoCfg.h"
#include "gameui/equip/EquipUpQualityUI.h"
#include "gameui/equip/EquipmentTips.h"
#include "gameui/playerinfo/PlayerInfoEquipUI.h"

namespace {

using Kit = EquipForgeKit;

constexpr const char* kInfoWindow = "Player_InfoBase.ui";
// The selection marker is 12 larger than the icon. Both are centred on the cell, so the marker
// stands out by 6 on each side.
constexpr int kSelSize = 79;
constexpr int kItemSize = 67;
// The tree parts a coat's tree leaves out.
constexpr const char* kNotForCoat[] = {"EquipGrid_50",  "EquipGrid_56", "EquipLine16x",
                                       "EquipArrow40x", "EquipLine16y", "EquipArrow40y"};

// Makes a square element from a filled UIData. The result can be null, and the callers test it
// before adding children or setting positions.
UI* plain(const char* name, int size, const char* image)
{
    UIData data;
    data.m_strName = name;
    data.m_width = size;
    data.m_height = size;
    data.m_align = 4;
    data.m_strImage = image;
    return data.createUI();
}

using uiparts::part;
UIScrollView* scrollView(UI* base) { return uiparts::find<UIScrollView>(base, "EquipTreeScrollView"); }

// The mark "equip" or "upgrade" of a cell's icon, made when missing.
UI* addMark(UI* item, const char* name, const char* image, bool topLeft)
{
    // This adds a mark without looking for an existing one. Callers test for the name or remove it
    // first, otherwise two children would share a name and removeMark would take away just one.
    UI* mark = UI::node();
    mark->setName(name);
    mark->setImageByFullPath(image, true);
    // The image is set before this point because the position depends on the mark's size. Y grows
    // upwards: on a 67 high icon a 20 high mark goes to y 47 for the top left, while the other
    // case puts a 20 wide mark at x 42, y 5.
    if (topLeft)
        mark->setPosition(0, float(item->getHeight() - mark->getHeight()));
    else
        mark->setPosition(float(item->getWidth() - mark->getWidth() - 5), 5);
    mark->setIgnoreTouch(true);
    item->addChild(mark);
    return mark;
}

void removeMark(UI* item, const char* name)
{
    if (UI* mark = part(item, name))
        mark->removeFromParent();
}

// Compares four item slots with the bag; id 0 marks an unused slot. With ids {7, 0, 0, 0} and
// counts {3, 0, 0, 0}, a bag holding two of item 7 gives false. An empty list gives true.
bool canPayItems(const int ids[4], const int counts[4], bool skipUnknown)
{
    for (int k = 0; k < 4; ++k) {
        if (ids[k] == 0 || (skipUnknown && counts[k] == 0))
            continue;
        // In this mode an item missing from the item table doesn't block the payment. With
        // skipUnknown false, as for quality costs, the bag must hold the item whether or not the
        // table knows it.
        if (skipUnknown && !ItemCfg::instance()->findItemDataByID(ids[k], ""))
            continue;
        if (Kit::bagCount(ids[k]) < counts[k])
            return false;
    }
    return true;
}

}  // namespace

EquipTreeUI* EquipTreeUI::instance() { return &Singleton<EquipTreeUI>::instance(); }

// Forgets pointers without destroying any element, and sets the shown type back to 1. The
// constructor and loadUI both start from here.
void EquipTreeUI::init()
{
    selectedCell = nullptr;
    isShowUI = true;
    curShowEquipType = 1;
    treeBaseUI = nullptr;
    equipInfoUI = nullptr;
    for (TreeTypeInfoUI& t : treeTypeInfos)
        t = TreeTypeInfoUI{};
}

// Unlike init, this leaves isShowUI and curShowEquipType as they are; the next loadUI resets them
// through init.
void EquipTreeUI::UnInitialize()
{
    for (TreeTypeInfoUI& t : treeTypeInfos)
        t = TreeTypeInfoUI{};
    selectedCell = nullptr;
    treeBaseUI = nullptr;
    equipInfoUI = nullptr;
}

// False means the window or the base panel is missing. A missing scroll view still gives true, but
// then no layout is wired and update stops before showing a tree.
bool EquipTreeUI::loadUI()
{
    // Clearing the treeUI pointers first makes the layout loop below wire each found layout again,
    // as old pointers may belong to an earlier window.
    init();
    UI* window = UIManager::Instance()->findUI(kInfoWindow);
    if (!window)
        return false;
    // A reload of the information window finds its tree already built: only rewire it.
    const bool fresh = part(window, kLayout) == nullptr;
    treeBaseUI = Kit::loadPanel(window, kLayout);
    if (!treeBaseUI)
        return false;
    UI* back = part(treeBaseUI, "EquipTreeScrollView_Back");
    if (UI* pic = part(treeBaseUI, "TreeBackPic"); back && pic) {
        // The retain keeps the picture alive between leaving one parent and joining the next; the
        // release hands ownership to the new parent. The same four steps are used wherever a tree
        // changes parent.
        pic->retain();
        pic->removeFromParentAndCleanup(false);
        back->addChild(pic);
        pic->release();
        pic->setPosition(0, 0);
    }
    if (UI* open = part(treeBaseUI, "QuestComplete11"))
        open->setEvent(TE_TOUCH_DOWN, OnBtnOpenEquipInfo, nullptr);
    equipInfoUI = Kit::loadPanel(treeBaseUI, kInfoLayout);
    if (equipInfoUI) {
        if (fresh) {
            for (const char* name : {"Dis1", "Dis2", "Dis3", "Dis5"}) {
                if (UI* dis = part(equipInfoUI, name)) {
                    // The text is copied before the element is cleared, since it would be lost
                    // otherwise. It is then set again with the element's own size as its box. On a
                    // reload the panel already holds the text laid out this way.
                    const std::string body = dis->getText();
                    dis->setText("");
                    dis->setText(body, 20, eng::Size(float(dis->getWidth()), float(dis->getHeight())), 18, true);
                }
            }
        }
        if (UI* pic = part(equipInfoUI, "EquipDis")) {
            ImageCenter::instance().LoadResource("Origin/EquipDis.png");
            pic->setImageByFullPath("Origin/EquipDis.png", false);
        }
        if (UI* quit = part(equipInfoUI, "btnQuit"))
            quit->setEvent(TE_TOUCH_DOWN, OnBtnCloseEquipInfo, nullptr);
        equipInfoUI->setVisible(false);
    }
    UIScrollView* view = scrollView(treeBaseUI);
    if (!view)
        return true;
    view->SetScrollType(4);
    view->setEvent(TE_DRAG, onEquipTreeScrollViewMoveTouch, nullptr);
    // The result isn't used; the call makes sure the configuration object exists before the tree
    // data is read below.
    EquipTreeCellInfoCfg::instance();
    // The bar is found by name on a reload, so it isn't created twice. It starts with the height
    // of type 1, the type init selects, and update adjusts it to the tree being shown.
    if (!part(treeBaseUI, "UIScrollBar")) {
        const eng::Size all(10.f, float(g_EquipTreeData[1].height));
        const eng::Size viewSize(10.f, float(view->getHeight() - 10));
        if (UIScrollBar* bar = UIScrollBar::creat(UIScrollBar::ScrollBar_Vertical, &all, nullptr, &viewSize,
                                                  "Scroll1.png", nullptr, 0)) {
            bar->setName("UIScrollBar");
            treeBaseUI->addChild(bar);
            bar->setPosition(view->getPosition().x + float(view->getWidth() - bar->getWidth() - 10),
                             view->getPosition().y + 5.f);
        }
    }
    // Types are walked, but layouts are built: the first type that uses a layout index wires it
    // and later ones skip it. Masking with 3 keeps the index inside the four entries, so an index
    // of 5 would land in entry 1.
    for (int type = 0; type < kEquipTreeTypeCount; ++type) {
        const EquipTreeData& data = g_EquipTreeData[type];
        const int L = data.layoutIndex & 3;
        TreeTypeInfoUI& info = treeTypeInfos[L];
        if (info.treeUI)
            continue;
        // After an earlier load the tree may be parked in the base or still sit in the scroll
        // view. Both places are searched before a new copy is loaded.
        UI* tree = part(treeBaseUI, data.layoutFile);
        if (!tree)
            tree = part(view, data.layoutFile);
        if (tree) {
            // Back from the scroll view into the base, parked.
            if (tree->getParent() != treeBaseUI) {
                tree->retain();
                tree->removeFromParentAndCleanup(false);
                treeBaseUI->addChild(tree);
                tree->release();
            }
        } else {
            tree = treeBaseUI->loadChild(data.layoutFile);
        }
        // A layout that failed to load keeps a null treeUI, so a later type with the same index
        // tries again.
        if (!tree)
            continue;
        tree->setSize(data.width, data.height);
        tree->setType(0);
        tree->setPosition(0, tree->getPosition().y);
        // A tap on a shown tree arrives here first and OnBtnEquipTreeBack passes it on to the
        // touched cell.
        tree->setEvent(TE_CLICK, OnBtnEquipTreeBack, nullptr);
        if (!part(tree, "sel")) {
            if (UI* sel = plain("sel", kSelSize, "ItemSelect.png")) {
                sel->setPosition(0, 0);
                sel->setIgnoreTouch(true);
                tree->addChild(sel);
            }
        }
        if (UI* sel = part(tree, "sel"))
            sel->setVisible(false);
        // Grid names count from 1 and cell indexes from 0, so EquipGrid_1 is cell 0 and
        // EquipGrid_60 is cell 59. A layout may leave numbers out; those entries stay null, and
        // getCellUI returns null for them.
        for (int n = 1; n <= 60; ++n) {
            UI* c = part(tree, Kit::format("EquipGrid_%d", n).c_str());
            if (!c)
                continue;
            // The index goes into the user data as a number, not as an address, and the layout
            // number into the tag. onTreeCellSeled decodes both, so they must stay in step with
            // the position in cellUIs.
            c->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(n - 1)));
            c->setTag(L);
            c->setEvent(TE_CLICK, OnBtnSelectedEquipTreeCell, nullptr);
            c->setPlayEffect(true);
            c->setUIEffectType(UI_EFFECT_SELECT);
            info.cellUIs[n - 1] = c;
            // The icon survives from an earlier load. The wiring above is repeated even so,
            // because the info entry was cleared.
            if (part(c, "item"))
                continue;
            UI* item = plain("item", kItemSize, "Null.png");
            if (!item)
                continue;
            // Centres the icon: in a cell 75 wide, (75 - 67) / 2 puts it at x 4.
            item->setPosition(float(c->getWidth() - kItemSize) / 2.f, float(c->getHeight() - kItemSize) / 2.f);
            item->setIgnoreTouch(true);
            c->addChild(item);
            // The mask is a child of the icon and covers it while the equipment isn't activated.
            // It starts hidden, and updateEquipTreeUI decides its state.
            if (UI* mask = plain("mask", kItemSize, "NPCCover2.png")) {
                mask->setPosition(0, 0);
                mask->setVisible(false);
                mask->setIgnoreTouch(true);
                item->addChild(mask);
            }
        }
        // The entry is published after the cells are wired. Marking it as parked in the base is
        // what lets update move it into the scroll view.
        info.treeUI = tree;
        info.cellCount = 60;
        info.layoutIndex = L;
        info.inBase = true;
        tree->setVisible(false);
    }
    return true;
}

// Showing doesn't fill the tree; that needs a call to update. The selection is dropped on show, so
// a following updateUI doesn't bring back the tooltip of a cell tapped earlier.
void EquipTreeUI::showOrHiddenUI(bool show)
{
    isShowUI = show;
    if (treeBaseUI)
        treeBaseUI->setVisible(show);
    if (show) {
        selectedCell = nullptr;
        if (treeBaseUI)
            treeBaseUI->Top();
    } else {
        EquipUpQualityUI::instance()->hideenFastUPQuality();
        // The cast picks the overload, because showEquipmentTips also takes an SEquipmentItem
        // pointer and a bare nullptr would be ambiguous.
        EquipmentTips::instance()->showEquipmentTips(static_cast<const SPlayerEquipmentItem*>(nullptr), nullptr);
    }
}

void EquipTreeUI::updateUI()
{
    if (!isShowUI)
        return;
    // The refill has to come before the selection, which reads the id arrays. A piece activated
    // since the last refresh then gets the tooltip of an owned piece instead of the plain
    // configuration one.
    update(curShowEquipType, false);
    if (selectedCell)
        onTreeCellSeled(selectedCell);
}

void EquipTreeUI::updateTreeCellSelected()
{
    if (isShowUI)
        onTreeCellSeled(selectedCell);
}

void EquipTreeUI::hideSelection()
{
    for (TreeTypeInfoUI& t : treeTypeInfos)
        if (UI* sel = part(t.treeUI, "sel"))
            sel->setVisible(false);
}

// Switches the scroll view to the type's layout and then fills it. The type is validated before it
// indexes the tree data. The steps after that may stop early, for example without a hero or
// records, and then leave the scroll view without a tree.
void EquipTreeUI::update(int type, bool resetScroll)
{
    if (!treeBaseUI)
        return;
    hideSelection();
    if (!EquipTreeCellInfoCfg::instance()->isValidEquipType(type))
        return;
    for (int i = 0; i <= 9; ++i)
        if (UI* e = part(treeBaseUI, Kit::format("Equip_type_%d", i).c_str()))
            e->setVisible(i == type);
    if (UI* pic = part(part(treeBaseUI, "EquipTreeScrollView_Back"), "TreeBackPic"))
        pic->setImage(Kit::format("Equip_weaponP%d.png", type), false);
    UIScrollView* view = scrollView(treeBaseUI);
    if (!view)
        return;
    curShowEquipType = type;
    const EquipTreeData& data = g_EquipTreeData[type];
    TreeTypeInfoUI& info = treeTypeInfos[data.layoutIndex & 3];
    if (!info.treeUI)
        return;
    // Whatever is shown goes back to the base, including the wanted tree itself. That makes inBase
    // true below even when the same type is refreshed, so its position is worked out again.
    for (TreeTypeInfoUI& t : treeTypeInfos) {
        if (!t.treeUI || !t.inScrollView)
            continue;
        t.treeUI->retain();
        t.treeUI->removeFromParentAndCleanup(false);
        treeBaseUI->addChild(t.treeUI);
        t.treeUI->release();
        t.treeUI->setVisible(false);
        t.inBase = true;
        t.inScrollView = false;
    }
    CHero* hero = game::hero();
    const auto* equips = hero ? CEquipmentCfg::GetInstance()->getEquipsByClassType(hero->getCamp(), type) : nullptr;
    if (!equips || equips->empty())
        return;
    if (info.inBase) {
        info.treeUI->retain();
        info.treeUI->removeFromParentAndCleanup(false);
        // The scroll offset is reset on request only; updateUI passes false, so a refresh keeps
        // the place the player scrolled to.
        if (resetScroll)
            view->resetStartPos();
        view->addChild(info.treeUI);
        info.treeUI->release();
        // A tree higher than the usable area is lowered until its top edge is the margin below the
        // view's top. With a view of 500, a margin of 18 and a tree of 800, y is 500 - 18 - 800 =
        // -318 and the top lies at 482. A tree of 482 or less stays at 0.
        const int margin = info.layoutIndex == 1 ? 100 : 18;
        const int H = view->getHeight();
        const int T = data.height;
        info.treeUI->setPosition(0, T > H - margin ? float(H - margin - T) : 0.f);
        info.treeUI->setVisible(true);
        info.inBase = false;
        info.inScrollView = true;
        if (auto* bar = uiparts::find<UIScrollBar>(treeBaseUI, "UIScrollBar"))
            bar->adjustAllArea(float(T));
    }
    // Visibility is set in both directions, since another type using the same layout must get
    // these parts back after type 6 hid them.
    for (const char* name : kNotForCoat)
        if (UI* e = part(info.treeUI, name))
            e->setVisible(type != 6);
    updateEquipTreeUI(type);
}

// Fills the cells in three passes: configuration records give ids and icons, owned pieces give
// database ids and quality frames, and the last pass sets masks and marks from both. The type is
// checked again because this can be called without update.
void EquipTreeUI::updateEquipTreeUI(int type)
{
    CHero* hero = game::hero();
    if (!hero || type < 0 || type >= kEquipTreeTypeCount)
        return;
    const auto* equips = CEquipmentCfg::GetInstance()->getEquipsByClassType(hero->getCamp(), type);
    if (!equips)
        return;
    updateEquipStatistics();
    TreeTypeInfoUI& info = treeTypeInfos[g_EquipTreeData[type].layoutIndex & 3];
    // Ids left by another type on a shared layout would otherwise make an unused cell selectable.
    std::fill(std::begin(info.activedItemIds), std::end(info.activedItemIds), 0);
    std::fill(std::begin(info.cellEquipIds), std::end(info.cellEquipIds), 0);
    bool activated[60] = {};
    for (const auto& [cellIndex, record] : *equips) {
        if (cellIndex < 0 || cellIndex >= 60 || !record)
            continue;
        info.cellEquipIds[cellIndex] = record->id;
        if (UI* c = info.getCellUI(cellIndex)) {
            if (UI* item = part(c, "item")) {
                item->setImageByFullPath("Icon/EquipmentIcon/" + record->icon, false);
                // Clears the quality frame of the previous fill; the owned pass sets it again
                // where a piece exists.
                c->setSubImage(1, "");
            }
        }
    }
    CPlayerEquipment* equipment = CPlayerEquipment::instance();
    // While the tree is hidden this pass is skipped, so the owned ids stay 0.
    if (isShowUI) {
        std::vector<const SPlayerEquipmentItem*> owned;
        equipment->getActived(type, owned);
        for (const SPlayerEquipmentItem* piece : owned) {
            // A piece without its configuration record gets index -1 and is left out by the range
            // test.
            const int cellIndex = piece->pEquip ? piece->pEquip->cellInTree : -1;
            if (cellIndex < 0 || cellIndex >= 60)
                continue;
            info.activedItemIds[cellIndex] = piece->dbID;
            UI* c = info.getCellUI(cellIndex);
            if (!c)
                continue;
            if (UI* mask = part(part(c, "item"), "mask"))
                mask->setVisible(false);
            activated[cellIndex] = true;
            // Qualities 1 to 5 have a frame, so quality 3 shows ItemLevel3.png; other values clear
            // it.
            c->setSubImage(1, piece->Quality >= 1 && piece->Quality <= 5
                                  ? Kit::format("UI/Res/ItemLevel%d.png", piece->Quality)
                                  : "");
        }
    }
    for (int cellIndex = 0; cellIndex < 60; ++cellIndex) {
        UI* c = info.getCellUI(cellIndex);
        UI* item = part(c, "item");
        if (!c || !item)
            continue;
        if (activated[cellIndex]) {
            // The name "upgrade" serves two pictures, the arrow for a possible quality rise and
            // the icon for a possible activation. Removing the old one first keeps an activated
            // cell from showing the activation icon.
            removeMark(item, "upgrade");
            SPlayerEquipmentItem* record = equipment->findPlayerEquip(info.activedItemIds[cellIndex]);
            if (record && record->isEquiped) {
                if (UI* mark = part(item, "equip"))
                    mark->setVisible(true);
                else
                    addMark(item, "equip", "UI/Res/Equip_now.png", true);
            } else {
                removeMark(item, "equip");
            }
            if (record && isCanUpQuality(record))
                addMark(item, "upgrade", "UI/Res/Pet_ArrowsUp.png", false);
            continue;
        }
        removeMark(item, "equip");
        if (UI* mask = part(item, "mask"))
            mask->setVisible(true);
        const int equipId = info.cellEquipIds[cellIndex];
        // The mark of an earlier fill goes before the test below, so a cell loses it once the hero
        // no longer meets the conditions.
        if (part(item, "upgrade") && !equipment->isActivedByItemId(equipId))
            removeMark(item, "upgrade");
        // A cell without a configured record passes id 0 here. isCanUpgrade accepts a null record
        // and answers false.
        if (isCanUpgrade(CEquipmentCfg::GetInstance()->GetById(equipId))) {
            if (UI* mark = part(item, "upgrade"))
                mark->setVisible(true);
            else
                addMark(item, "upgrade", "UI/Res/LevelUpIcon.png", false);
        }
    }
    if (UI* open = part(treeBaseUI, "QuestComplete11"))
        open->setZOrder(100);
}

// Sums the bonuses and counts the pieces per quality over the activated equipment of the player,
// not just the shown type. A piece at quality 0 adds nothing to either.
void EquipTreeUI::updateEquipStatistics()
{
    int counts[6] = {};
    // The sums are kept in 64 bits and clamped when shown, so many large bonuses can't wrap around
    // an int.
    std::int64_t power = 0, defence = 0, hp = 0, res = 0;
    for (const auto& [dbId, piece] : *CPlayerEquipment::instance()->getAllActivedEquipments()) {
        const int q = piece.Quality;
        if (q < 1 || q > 5)
            continue;
        ++counts[q];
        if (const SEquailtyUPAddedPropertyArray* row =
                CEquipmentCfg::GetInstance()->getAddedPropertyArrayById(piece.equip)) {
            power += row->value(q, 0);
            defence += row->value(q, 1);
            hp += row->value(q, 2);
            res += row->value(q, 3);
        }
    }
    if (!treeBaseUI)
        return;
    for (int q = 1; q <= 5; ++q)
        if (UI* e = part(treeBaseUI, Kit::format("quality_%d", q).c_str()))
            e->setText(counts[q]);
    if (UI* e = part(treeBaseUI, "AddedPower"))
        e->setText(clampToInt(power));
    if (UI* e = part(treeBaseUI, "AddedMaxHP"))
        e->setText(clampToInt(hp));
    // One label shows either value: defence is written first and replaced when res isn't 0. The
    // two captions below are switched by the same test, so number and caption agree.
    UI* both = part(treeBaseUI, "ALLResOrClass");
    if (both)
        both->setText(clampToInt(defence));
    UI* resLabel = part(treeBaseUI, "addedALLRes");
    UI* classLabel = part(treeBaseUI, "addedClass");
    if (res != 0 && both)
        both->setText(clampToInt(res));
    if (resLabel)
        resLabel->setVisible(res != 0);
    if (classLabel)
        classLabel->setVisible(res == 0);
}

// Doesn't test whether the equipment is already activated; updateEquipTreeUI asks this for cells
// that aren't. No message is shown on failure.
bool EquipTreeUI::isCanUpgrade(const SEquipmentItem* record)
{
    CHero* hero = game::hero();
    if (!record || !hero)
        return false;
    if (hero->getLevel() < record->activeLevel || !hero->canUseBindedMoney(record->activeMoney) ||
        hero->getcredit() < record->activeCredit || hero->gethonor() < record->activeHonour)
        return false;
    if (!canPayItems(record->activeItemID, record->activeItemNum, true))
        return false;
    // A predecessor id of 0 or less means there is none to activate first.
    return record->activePreEquipID <= 0 || CPlayerEquipment::instance()->isActivedByItemId(record->activePreEquipID);
}

bool EquipTreeUI::isCanUpQuality(SPlayerEquipmentItem* record)
{
    CHero* hero = game::hero();
    if (!record || !hero)
        return false;
    // Quality 4 gives target 5 and may pass; quality 5 gives 6 and fails, since 5 is the highest
    // grade.
    const int t = record->Quality + 1;
    if (t < 1 || t > 5)
        return false;
    const CEquipmentCfg* cfg = CEquipmentCfg::GetInstance();
    // costs skips a part whose row is missing. Without this test such a piece could look cheaper
    // than it is and get the arrow.
    if (!cfg->getQualityNeedMoney(record->equip) || !cfg->getQualityUPInfobyQualityLevel(t) ||
        !cfg->getQualityNeedItemInfobyID(record->equip))
        return false;
    const EquipQualityCost cost = EquipUpQualityUI::costs(*record, t);
    if (!hero->canUseBindedMoney(cost.money) || hero->gethonor() < cost.honour || hero->getcredit() < cost.credit)
        return false;
    return canPayItems(cost.itemId, cost.itemNum, false);
}

// Remembers the cell for later refreshes, then turns it into the two ids. Null clears the
// selection by passing ids of 0.
void EquipTreeUI::onTreeCellSeled(UI* cell)
{
    selectedCell = cell;
    if (!cell) {
        onChangeTreeSel(0, 0, nullptr);
        return;
    }
    const int L = cell->getTag();
    const auto index = static_cast<int>(reinterpret_cast<intptr_t>(cell->getUserData()));
    if (L < 0 || L > 3 || index < 0 || index > 59)
        return;
    onChangeTreeSel(treeTypeInfos[L].activedItemIds[index], treeTypeInfos[L].cellEquipIds[index], cell);
}

// An owned piece wins over the configured equipment. If the database id is 0 or no longer found,
// the configuration record for equipId is used, so the tooltip falls back to the plain one.
void EquipTreeUI::onChangeTreeSel(int dbID, int equipId, UI* cell)
{
    if (!isShowUI)
        return;
    SPlayerEquipmentItem* owned = dbID ? CPlayerEquipment::instance()->findPlayerEquip(dbID) : nullptr;
    const SEquipmentItem* record = nullptr;
    if (owned) {
        record = owned->pEquip;
        if (!record)
            return;
    } else {
        record = CEquipmentCfg::GetInstance()->GetById(equipId);
    }
    if (!record) {
        hideSelection();
        EquipmentTips::instance()->showEquipmentTips(static_cast<const SPlayerEquipmentItem*>(nullptr), nullptr);
        return;
    }
    if (cell && cell->getTag() >= 0 && cell->getTag() <= 3) {
        if (UI* sel = part(treeTypeInfos[cell->getTag()].treeUI, "sel")) {
            sel->setSize(kSelSize, kSelSize);
            // Centres the marker on the cell: for a cell 75 wide at x 100, 100 - (79 - 75) / 2
            // gives x 98.
            sel->setPosition(cell->getPosition().x - float(kSelSize - cell->getWidth()) / 2.f,
                             cell->getPosition().y - float(kSelSize - cell->getHeight()) / 2.f);
            sel->setVisible(true);
        }
    }
    if (owned)
        EquipmentTips::instance()->showEquipmentTipsFromTree(owned, cell);
    else
        EquipmentTips::instance()->showEquipmentTips(record, cell);
}

void EquipTreeUI::showEquipTree(int equipId)
{
    const SEquipmentItem* record = CEquipmentCfg::GetInstance()->GetById(equipId);
    if (!record)
        return;
    UI* slot = PlayerInfoEquipUI::instance()->GetEquipedUI(record->type);
    if (!slot)
        return;
    // The slot is pressed before the cell is looked up and selected. The selection reads whatever
    // type was last written to the layout's id arrays, so the order decides which equipment it
    // finds.
    PlayerInfoEquipUI::instance()->pressSlot(slot);
    if (record->type < 0 || record->type >= kEquipTreeTypeCount)
        return;
    const TreeTypeInfoUI& info = treeTypeInfos[g_EquipTreeData[record->type].layoutIndex & 3];
    if (UI* c = info.getCellUI(record->cellInTree))
        OnBtnSelectedEquipTreeCell(c, nullptr);
}

void OnBtnOpenEquipInfo(UI*, void*)
{
    if (UI* info = EquipTreeUI::instance()->getEquipInfoUI()) {
        info->setVisible(true);
        info->Top();
    }
}

void OnBtnCloseEquipInfo(UI*, void*)
{
    if (UI* info = EquipTreeUI::instance()->getEquipInfoUI())
        info->setVisible(false);
}

// Keeps the bar in step with a drag. The bar is looked for under the view's parent because loadUI
// adds it beside the view, not inside it.
void onEquipTreeScrollViewMoveTouch(UI* ui, void*)
{
    auto* view = dynamic_cast<UIScrollView*>(ui);
    UI* parent = view ? dynamic_cast<UI*>(view->getParent()) : nullptr;
    if (auto* bar = uiparts::find<UIScrollBar>(parent, "UIScrollBar"))
        bar->onScrollPos(view->getStartPos().y);
}

// Finds the child under the touch with the scroll offset taken into account and sends it the
// click. A tree parked in the base has no scroll view as parent and is ignored.
void OnBtnEquipTreeBack(UI* ui, void*)
{
    eng::Touch* touch = UIManager::Instance()->getCurTouch();
    auto* view = ui ? dynamic_cast<UIScrollView*>(ui->getParent()) : nullptr;
    if (!touch || !view)
        return;
    const eng::Point start = view->getStartPos();
    if (UI* target = ui->getTouchUI(static_cast<int>(start.x), static_cast<int>(start.y), touch))
        target->OnEvent(TE_CLICK, touch);
}

void OnBtnSelectedEquipTreeCell(UI* ui, void*)
{
    if (!ui)
        return;
    // Closing the quick window also clears the tooltip, so it has to come before the selection
    // opens a new one.
    EquipUpQualityUI::instance()->hideenFastUPQuality();
    EquipTreeUI::instance()->onTreeCellSeled(ui);
}

namespace {

// Ties the cleanup to the Leaving phase. The singleton is looked up when the step runs, not when
// this object is constructed.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "EquipTreeUI::UnInitialize", [] { EquipTreeUI::instance()->UnInitialize(); }),
};

}  // namespace
