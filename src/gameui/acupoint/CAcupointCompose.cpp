// The acupoint window's page 1: jewel compose.
#include <cstdio>

#include "UI/UI.h"
#include "UI/UIScrollView.h"
#include "app/RootScene.h"
#include "app/SceneInstance.h"
#include "common/tables/CText.h"
#include "common/tables/CodeText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/IntRange.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/item/ClientItem.h"
#include "game/item/ItemCfg.h"
#include "game/sfx/ISFX.h"
#include "game/sfx/SFXModule.h"
#include "game/sprite/Animation.h"
#include "gameui/acupoint/AcupointParts.h"
#include "gameui/acupoint/CAcupointUI.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemPage.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/mall/CBazzarItem.h"
#include "protocol/pk_player_cultivation.h"

using namespace acupoint;

// OnOneKeyCompose casts the item id to a pointer and OneKeyComposeAsk casts it back; with pointers
// narrower than 64 bits the upper half of the id would be lost on the way.
static_assert(sizeof(void*) >= sizeof(int64_t), "a box carries a 64-bit item id in its user value");

namespace {

// The rows are placed at the list height minus this offset, so a list 400 high puts them at y =
// -575.
constexpr float kListOffset = 975.f;

// Ids of 0 or below mean no item and skip the table lookup. Callers must test for null, which also
// covers an id the table does not know.
const ItemData* itemData(int id) { return id > 0 ? ItemCfg::instance()->findItemDataByID(id, "") : nullptr; }

}  // namespace

// Looks up the widgets of the page and stores them. It needs m_pPages[1] to be loaded already; a
// widget that is not found leaves its member as it was, and the update methods test these members
// before use.
void CAcupointUI::buildComposePage()
{
    UI* page = m_pPages[1];
    if (!page)
        return;
    if (auto* list = page->find<UIScrollView>("FrameList2")) {
        list->SetScrollType(4);
        if (UI* rows = list->loadChild("PointLife_LianMingList.ui")) {
            rows->setPosition(7.f, float(list->getHeight()) - kListOffset);
            m_pListSelect = rows->findUI("ItemSelect1");
            if (m_pListSelect) {
                m_pListSelect->setVisible(false);
                m_pListSelect->setIgnoreTouch(true);
            }
            // Widget names count from 1 and the arrays from 0, so "PetHead1" is cell 0. The click
            // carries the array index, not the number in the name.
            for (int n = 1; n <= kListCells; ++n) {
                char name[32];
                std::snprintf(name, sizeof name, "PetHead%d", n);
                UI* cell = rows->findUI(name);
                if (!cell)
                    continue;
                m_pListCells[n - 1] = cell;
                onClick(cell, OnAcupointComposeItemSelect, indexPointer(n - 1));
                m_pListIcons[n - 1] = addCellIcon(cell, 58, true, &m_pListLocks[n - 1]);
            }
        }
    }
    m_pMoney = page->findUI("NumGridBase1");
    m_pBoundMoney = page->findUI("NumGridBase2");
    m_pComposeName = page->findUI("InputBox1");
    m_pRate = page->findUI("rate");
    onClick(page->findUI("Button2"), OnAcupointComposeBtnUP);
    onClick(page->findUI("Button1"), OnAcupointOneKeyComposeBtnUP);
    onClick(page->findUI("Button3"), OnAcupointComposeResetBtnUP);
    for (int k = 1; k <= kSlots; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "PetHead%d", k);
        UI* slot = page->findUI(name);
        if (!slot)
            continue;
        m_pSlots[k - 1] = slot;
        onClick(slot, OnAcupointComposeHandleItemCheck, indexPointer(k - 1));
        m_pSlotIcons[k - 1] = addCellIcon(slot, 58, true, &m_pSlotLocks[k - 1]);
    }
    if ((m_pResult = page->findUI("PetHead5"))) {
        // The value 5 lets OnAcupointComposeTargetIconUP tell the result cell from the protect
        // cell, which shares the handler and passes 6.
        onClick(m_pResult, OnAcupointComposeTargetIconUP, indexPointer(5));
        m_pResultIcon = addCellIcon(m_pResult, 58, true, &m_pResultLock);
    }
}

void CAcupointUI::buildProtectControls()
{
    UI* page = m_pPages[1];
    if (!page)
        return;
    if ((m_pProtect = page->findUI("PetHead6"))) {
        onClick(m_pProtect, OnAcupointComposeTargetIconUP, indexPointer(6));
        m_pProtectIcon = addCellIcon(m_pProtect, 58, false, nullptr);
    }
    // The visibility of the tick is the only record of whether protection is on; toggleProtect
    // flips it and OnCompose reads it. Hidden means off, so the page starts without protection.
    if ((m_pProtectTick = page->findUI("ChooseUI12")))
        m_pProtectTick->setVisible(false);
    onClick(page->findUI("ChooseUseProtectItem"), OnAcpointUseProtectItemCheck);
}

// Refreshes the two money fields and the jewel list, but not the jewels already placed;
// UpdateComposeItemPage draws those.
void CAcupointUI::UpdateComposePage()
{
    if (CHero* hero = game::hero()) {
        char number[16];
        std::snprintf(number, sizeof number, "%d", hero->getmoney());
        if (m_pMoney)
            m_pMoney->setText(number);
        std::snprintf(number, sizeof number, "%d", hero->getmoneyBinded());
        if (m_pBoundMoney)
            m_pBoundMoney->setText(number);
    }
    // m_listBagCells links each drawn cell to the bag, and listItem goes through it, so the list
    // must be refilled after the bag changes or a click would resolve an old entry.
    fillBagCells(kListCells, m_pListIcons, m_pListLocks, m_listBagCells,
                 [](const ItemData& data) { return data.itemType == kJewelItemType; });
}

// Empties the compose slots and forgets the selected cell, so the next click on any cell counts as
// a first click. The jewel list itself is not refilled; callers that expect a changed bag call
// UpdateComposePage as well.
void CAcupointUI::ResutComposePage()
{
    if (m_pRate)
        m_pRate->setText("0%");
    if (m_pComposeName)
        m_pComposeName->setText("");
    m_lastListCell = -1;
    if (m_pListSelect)
        m_pListSelect->setVisible(false);
    m_composeList.clear();
    UpdateComposeItemPage();
}

// Gives null for a cell out of range, which lets OnOneKeyCompose pass m_lastListCell while it is
// still -1.
ClientItem* CAcupointUI::listItem(int cell) const
{
    return cell >= 0 && cell < kListCells ? bagItem(m_listBagCells[cell]) : nullptr;
}

// The first click on a cell selects it and shows its name; a further click on the same cell puts
// its stack into the slots. Moving to another cell closes the item tip instead.
void CAcupointUI::OnComposeItemSelect(int cell)
{
    if (cell < 0 || cell >= kListCells || !m_pListCells[cell])
        return;
    if (m_pListSelect) {
        const eng::Point at = m_pListCells[cell]->getPosition();
        m_pListSelect->setPosition(at.x - 4.f, at.y - 4.f);
        m_pListSelect->setVisible(true);
    }
    ClientItem* item = listItem(cell);
    if (cell == m_lastListCell && item)
        PutInItemForCompose(item->getServerItem(), item->getServerItem().amount);
    else if (cell != m_lastListCell)
        ItemTipsUI::instance()->setSelectedCell(nullptr, false);
    if (m_pComposeName)
        m_pComposeName->setText(colouredName(item));
    // Stored last, because the test above must still compare with the cell of the previous click.
    m_lastListCell = cell;
}

// succRate is in hundredths of a percent per jewel, the result in whole percent. Multiplying first
// keeps the fraction until the end: 1250 with 3 jewels is 3750 / 100 = 37, while dividing first
// would give 12 * 3 = 36. The 64-bit product cannot overflow before the clamp.
int CAcupointUI::composeRate(int succRate, int jewels) { return clampToInt(std::int64_t(succRate) * jewels / 100); }

// Counts jewels, not entries: two stacks placed with 3 and 1 give 4.
int CAcupointUI::_getComposeItemCount() const
{
    int n = 0;
    for (const JewelCompose& e : m_composeList)
        n += e.count;
    return n;
}

// Adds up to count jewels of one bag stack to m_composeList, limited by the free slots. The list
// keeps two rules: its entries all have the same item data id, and their counts together never
// exceed kSlots.
void CAcupointUI::PutInItemForCompose(const ServerItem& item, int count)
{
    if (!CJewelComposeCfg::instance()->getJewelComposeData(item.item_data_id)) {
        game::showTextTip(1346);
        return;
    }
    if (count < 1)  // a stack the server lists empty or below: nothing to place, nothing replaced
        return;
    // Another kind of jewel replaces what was placed. This keeps the list to one kind, which is
    // why OnCompose may take the recipe from the first entry alone.
    if (!m_composeList.empty() && m_composeList.front().itemDataId != item.item_data_id)
        m_composeList.clear();
    const int n = _getComposeItemCount();
    // Checked after the list may have been cleared, so full slots refuse more of the same kind but
    // still accept a different one.
    if (n > kSlots - 1) {
        game::showTextTip(1348);
        return;
    }
    if (count > kSlots - n)  // the stack count may reach the int limit: n + count would overflow
        count = kSlots - n;
    bool found = false;
    for (JewelCompose& e : m_composeList) {
        if (e.itemId != item.id)
            continue;
        // An entry may not hold more jewels than its stack has. With four slots and a stack of 2
        // placed in full, placing it again asks for 2 + 2 = 4, which is more than 2, so the tip is
        // shown and the list stays unchanged.
        if (item.amount < e.count + count) {
            game::showTextTip(1349);
            return;
        }
        e.count += count;
        found = true;
        break;
    }
    // A stack not yet in the list gets an entry of its own, even if another stack of the same kind
    // is there, because the server request names each stack by its id and the bound state may
    // differ.
    if (!found)
        m_composeList.push_back(JewelCompose{item.id, item.item_data_id, count, uint8_t(item.binded ? 1 : 0)});
    UpdateComposeItemPage();
}

// Redraws slots, protect item, rate and result from m_composeList alone, so every change to the
// list has to be followed by this call. It leaves by the return inside the recipe block when there
// is a product to show; otherwise it runs on into the clearing at the end.
void CAcupointUI::UpdateComposeItemPage()
{
    int filled = 0;
    int total = 0;
    bool anyBound = false;
    const ItemData* placed = nullptr;
    for (const JewelCompose& e : m_composeList) {
        if (filled >= kSlots)
            break;
        total += e.count;
        const ItemData* data = itemData(e.itemDataId);
        if (!data)
            continue;
        placed = data;
        anyBound = anyBound || e.bound;
        // One slot per jewel, in list order: entries of 3 and 1 take slots 0 to 2 and slot 3.
        // OnComposeHandleItemCheck counts in the same order to get from a slot back to its entry,
        // so the two must stay in step.
        for (int u = 0; u < e.count && filled < kSlots; ++u, ++filled) {
            m_slotItems[filled] = e.itemDataId;
            if (UI* icon = m_pSlotIcons[filled]) {
                icon->setVisible(true);
                showItemIcon(icon, data);
            }
            if (m_pSlotLocks[filled])
                m_pSlotLocks[filled]->setVisible(e.bound != 0);
        }
    }
    // Slots past the last jewel may still show an earlier drawing. The 0 in m_slotItems marks them
    // empty, and OnComposeHandleItemCheck ignores clicks on them.
    for (int i = filled; i < kSlots; ++i) {
        m_slotItems[i] = 0;
        if (m_pSlotLocks[i])
            m_pSlotLocks[i]->setVisible(false);
        if (m_pSlotIcons[i])
            m_pSlotIcons[i]->setVisible(false);
    }
    // Since the list holds one kind only, the last placed item stands for all. An empty list
    // leaves placed null and thus no recipe.
    const JewelComposeData* recipe = placed ? CJewelComposeCfg::instance()->getJewelComposeData(placed->id) : nullptr;
    if (recipe) {
        if (const ItemData* protect = itemData(recipe->perfect_item)) {
            if (m_pProtectIcon) {
                m_pProtectIcon->setVisible(true);
                showItemIcon(m_pProtectIcon, protect);
                ItemPage* bag = ItemBag::instance()->getItemPage(0);
                const int have = bag ? bag->getItemCount(recipe->perfect_item) : 0;
                // With none in the bag, the 0 is wrapped in a colour tag so that it shows red.
                const std::string count = have > 0 ? checkedFormat("%d", have) : checkedFormat("<C=255,0,0>%d</C>", 0);
                m_pProtectIcon->setText(count, 0, 68);
            }
            m_protectItem = recipe->perfect_item;
        }
        // The rate grows with each jewel: a succ_rate of 2500 shows 25% for one and 75% for three.
        if (m_pRate)
            m_pRate->setText(checkedFormat("%d%%", composeRate(recipe->succ_rate, total)));
        if (const ItemData* product = itemData(recipe->targetid)) {
            if (m_pResultIcon) {
                m_pResultIcon->setVisible(true);
                showItemIcon(m_pResultIcon, product);
            }
            // A single bound jewel among those placed is enough to show the lock on the result.
            if (m_pResultLock)
                m_pResultLock->setVisible(anyBound);
            m_resultItem = recipe->targetid;
            return;
        }
    }
    // Reached with an empty list, without a recipe, or when the product is not in the item table.
    // In the last case it also takes back the rate and protect icon drawn just above.
    m_resultItem = 0;
    if (m_pResultIcon)
        m_pResultIcon->setVisible(false);
    if (m_pRate)
        m_pRate->setText("0%");
    m_protectItem = 0;
    if (m_pProtectIcon)
        m_pProtectIcon->setVisible(false);
}

// Takes one jewel out of the clicked slot. The running sum finds the entry: with counts 3 and 1,
// slot 3 is not below 3, so the first entry is passed over, and it is below 4, so the second loses
// its jewel.
void CAcupointUI::OnComposeHandleItemCheck(int slot)
{
    if (slot < 0 || slot >= kSlots || m_slotItems[slot] == 0)
        return;
    int reached = 0;
    for (auto it = m_composeList.begin(); it != m_composeList.end(); ++it) {
        reached += it->count;
        if (slot >= reached)
            continue;
        // An entry is erased with its last jewel, so the list never holds a count of 0 and being
        // empty means that nothing is placed.
        if (it->count > 1)
            --it->count;
        else
            m_composeList.erase(it);
        // The loop has to stop here, because after the erase the iterator may no longer be used.
        break;
    }
    UpdateComposeItemPage();
}

void CAcupointUI::toggleProtect()
{
    if (!m_pProtectTick)
        return;
    // Flipped before the button is updated, since the code below reads the new state. One-key
    // compose is hidden while protection is on; its request sets only an item id and no protect
    // option.
    m_pProtectTick->setVisible(!m_pProtectTick->isVisible());
    if (m_pPages[1])
        if (UI* oneKey = m_pPages[1]->findUI("Button1"))
            oneKey->setVisible(!m_pProtectTick->isVisible());
}

// Sends the placed jewels to the server. The list is not cleared here; OnGS2U_DiamondCompose
// decides from the result whether the slots are kept or emptied.
void CAcupointUI::OnCompose()
{
    if (m_composeList.empty()) {
        game::showTextTip(1352);
        return;
    }
    const bool protect = m_pProtectTick && m_pProtectTick->isVisible();
    // Protection is accepted only with all slots filled; with four slots, three jewels bring the
    // tip and nothing is sent.
    if (protect && _getComposeItemCount() <= kSlots - 1) {
        game::showTextTip(1372);
        return;
    }
    if (protect) {
        const JewelComposeData* recipe =
            CJewelComposeCfg::instance()->getJewelComposeData(m_composeList.front().itemDataId);
        // Without the protect item in the bag, the bazaar opens for it and the request is dropped;
        // the player has to press compose again.
        if (recipe && ItemBag::instance()->getItemCountInBag(recipe->perfect_item) <= 0) {
            CBazzarItem::instance()->Open(recipe->perfect_item, 0);
            return;
        }
    }
    pk::U2GS_DiamondCompose request{};
    // The narrowing to int8_t loses nothing, because PutInItemForCompose keeps the sum of all
    // counts within kSlots.
    for (const JewelCompose& e : m_composeList)
        request.gems.push_back(pk::itemUse{e.itemId, int8_t(e.count)});
    request.option = protect ? 1 : 0;
    request.unused3 = 0;
    request.Send();
}

// Works on the stack selected in the list, not on the jewels in the slots. Nothing is sent until
// the box is answered with yes.
void CAcupointUI::OnOneKeyCompose()
{
    ClientItem* item = listItem(m_lastListCell);
    if (!item) {
        game::showTextTip(1353);
        return;
    }
    const ServerItem& s = item->getServerItem();
    const JewelComposeData* recipe = CJewelComposeCfg::instance()->getJewelComposeData(s.item_data_id);
    if (!recipe) {
        game::showTip(checkedFormat(text(1354).c_str(), s.item_data_id));
        return;
    }
    if (!itemData(recipe->targetid))
        return;
    // Four jewels go into one compose and the rest stays out: a stack of 11 gives 2 composes with
    // 3 left over, and at a costmoney of 500 the question names 1000.
    const int composes = s.amount / 4;
    const int cost = composes * recipe->costmoney;
    const std::string question =
        checkedFormat(text(1355).c_str(), s.item_data_id, s.amount, recipe->targetid, composes, cost);
    // The item id travels with the box, so the answer applies to the stack asked about even if
    // another cell is selected meanwhile.
    MessageBoxUI::UIMessageBox(text(36), question, 3, OneKeyComposeAsk, nullptr,
                               reinterpret_cast<void*>(static_cast<intptr_t>(s.id)));
}

// Plays one animation at the result cell, shifted by dx and dy; without that cell there is no
// position to play it at.
void CAcupointUI::playComposeEffect(int anim, float dx, float dy)
{
    if (!m_pResult)
        return;
    AnimSFX* effect = AnimSFX::create();
    effect->Initialize();
    if (Animation* animation = effect->GetAnimation()) {
        animation->LoadASprite(0, 19, 0, 1, false, false);
        animation->setAnim(anim, 0, -1, 0);
        animation->setScale(1.f);
        // The lifetime is the length of the animation itself, and the timed life style set below
        // works from it.
        effect->SetLifeTime(animation->getAnimTime(anim));
    }
    effect->SetSFXLocation(eSFXLocation_SceneFrontUI);
    effect->SetLifeStyle(eLifeStyle_Timed);
    effect->SetFollowCamera(true);
    effect->SetOriginPosition(m_pResult->getRealPos() + eng::Point(dx, dy));
    // The effect is handed to the module if there is one; otherwise it has to be released here, as
    // nothing else holds it.
    if (SFXModule* effects = SceneInstance::instance().getSFXModule())
        effects->AddSFX(effect);
    else
        effect->release();
}

// Runs two countdowns in a chain: the end of m_composeTimer plays the second effect and starts
// m_resetTimer, whose end empties the slots. Values of 0 or below mean stopped. The new timer
// already loses dt in the same call, so a dt of 0.1 leaves 0.4 of the 0.5 seconds.
void CAcupointUI::OnUpdate(float dt)
{
    if (m_composeTimer > 0.f) {
        m_composeTimer -= dt;
        if (m_composeTimer <= 0.f) {
            m_resetTimer = 0.5f;
            m_composeTimer = -1.f;
            playComposeEffect(8, 33.f, -13.f);
        }
    }
    if (m_resetTimer > 0.f) {
        m_resetTimer -= dt;
        if (m_resetTimer <= 0.f) {
            ResutComposePage();
            m_resetTimer = -1.f;
        }
    }
}

void CAcupointUI::OnGS2U_DiamondCompose(pk::GS2U_DiamondCompose* msg)
{
    if (!msg)
        return;
    switch (msg->result) {
    // Money and list are refreshed at once, but the slots are left alone, so the jewels used stay
    // in view until the page is reset.
    case 1:
        playComposeEffect(10, 33.f, 68.f);
        game::showTextTip(1330);
        SetPlayComposeAfterTime(1.f);
        UpdateComposePage();
        break;
    case -3:
        game::showTextTip(1356);
        // With protection on, the placed jewels are kept and only redrawn, which also rereads the
        // number of protect items. Without it the slots are emptied and the list is refilled.
        if (m_pProtectTick && m_pProtectTick->isVisible()) {
            UpdateComposeItemPage();
        } else {
            ResutComposePage();
            UpdateComposePage();
        }
        break;
    default:
        // A code that is not in the table gives 0 and shows no tip.
        if (const int textId = textOfCode({{-1, 1331}, {-2, 1332}, {-4, 1357}}, msg->result))
            game::showTextTip(textId);
    }
}

void CAcupointUI::OnGS2U_FastDiamondComposeAck(pk::GS2U_FastDiamondComposeAck* msg)
{
    if (!msg)
        return;
    // These codes differ from those of the normal compose: text 1357 belongs to -3 here and to -4
    // there, so the two tables cannot be shared.
    if (const int textId = textOfCode({{1, 1330}, {-1, 1331}, {-2, 1332}, {-3, 1357}}, msg->result))
        game::showTextTip(textId);
    if (msg->result == 1) {
        ResutComposePage();
        UpdateComposePage();
    }
}

void OnAcupointComposeItemSelect(UI*, void* index)
{
    const int cell = pointerIndex(index);
    // Only the upper end is checked here; OnComposeItemSelect rejects negative values and cells
    // without a widget.
    if (cell < CAcupointUI::kListCells)
        CAcupointUI::instance()->OnComposeItemSelect(cell);
}

void OnAcupointComposeHandleItemCheck(UI*, void* index)
{
    const int slot = pointerIndex(index);
    if (slot <= 3)
        CAcupointUI::instance()->OnComposeHandleItemCheck(slot);
}

void OnAcupointComposeTargetIconUP(UI* ui, void* which)
{
    if (!ui)
        return;
    CAcupointUI* w = CAcupointUI::instance();
    const int id = pointerIndex(which) == 5 ? w->getResultItem() : w->getProtectItem();
    // The tip is placed by the rectangle of the clicked cell. The id is 0 while no result or
    // protect item is set.
    ItemTipsUI::instance()->setSelectedCell(
        id, eng::Rect(ui->getRealPos(), eng::Size(float(ui->getWidth()), float(ui->getHeight()))));
}

void OnAcupointComposeBtnUP(UI*, void*) { CAcupointUI::instance()->OnCompose(); }
void OnAcupointOneKeyComposeBtnUP(UI*, void*) { CAcupointUI::instance()->OnOneKeyCompose(); }
void OnAcupointComposeResetBtnUP(UI*, void*) { CAcupointUI::instance()->ResutComposePage(); }
void OnAcpointUseProtectItemCheck(UI*, void*) { CAcupointUI::instance()->toggleProtect(); }

void OneKeyComposeAsk(enMSG answer, void*, void* itemId)
{
    // Any answer but yes drops the request; no state was changed before the question, so there is
    // nothing to undo.
    if (answer != MSG_YES)
        return;
    pk::U2GS_DiamondFastCompose request{};
    request.itemId = static_cast<int64_t>(reinterpret_cast<intptr_t>(itemId));
    request.Send();
}
