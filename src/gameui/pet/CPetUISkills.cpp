// The pet screen's skills page (slots, the learnable skills, learning,
// forgetting, opening slots) and skill sealing page (sealing a skill into the
// store, learning one back). Slots and cells hold skill ids; questions carry
// the pet and skill they asked about.
#include <algorithm>

#include "UI/CWaitingUI.h"
#include "UI/UIMarkup.h"
#include "UI/UIParts.h"
#include "UI/UIScrollView.h"
#include "UI/UITree.h"
#include "common/tables/CText.h"
#include "common/tables/GlobalSetup.h"
#include "common/tables/SkillCfg.h"
#include "common/util/Log.h"
#include "game/HeroAndTips.h"
#include "game/item/ItemCfg.h"
#include "gameui/main/SkillTips.h"
#include "gameui/pet/CHeroPet.h"
#include "gameui/pet/CPetUI.h"
#include "gameui/pet/PetCfg.h"
#include "gameui/pet/PetUIParts.h"
#include "protocol/pk_player_pets.h"

using petui::part;
using petui::shown;

namespace {

// Rows of the skill table with this SkillClass are the ones UpdateCanLearnSkillList offers on the
// skills page.
constexpr int kPetSkillClass = 5;
// A slot or cell index travels inside the void* user data of a callback and valueOf turns it back,
// so index 3 becomes a pointer of value 3. Such a pointer is a number in disguise and must not be
// dereferenced.
void* dataOf(int value) { return reinterpret_cast<void*>(static_cast<intptr_t>(value)); }
int valueOf(void* data) { return static_cast<int>(reinterpret_cast<intptr_t>(data)); }

// Ids come from the 64-bit element parameter as well as from the pet and the store, hence the
// narrowing here. Callers take a null row as nothing to show or to act on.
const SkillInfo* skillRow(long long id) { return SkillCfg::instance()->getSkillCfgData(static_cast<int>(id)); }

// The list of a pet can change while a question is on screen, so the forget and seal answers look
// the skill up again with this before they send.
bool hasSkill(const PlayerPetData& pet, int32_t skillId)
{
    return std::any_of(pet.skills.begin(), pet.skills.end(),
                       [&](const PetSkillData& s) { return s.skillId == skillId; });
}

void showSkillIcon(UI* icon, const SkillInfo& row)
{
    if (!icon)
        return;
    icon->setImageByFullPath(row.SkillIcon, false);
    // The icon elements are created hidden and are hidden again when their cell empties, so
    // setting a picture alone would not bring them back.
    icon->setVisible(true);
}

}  // namespace

// Gives null for an index outside the grid and for a cell that was not built, so the caller has to
// test the result.
UI* CPetUI::getSkillCell(bool sealing, int index) const
{
    const SkillLists& lists = sealing ? m_sealing : m_skill;
    return index >= 0 && index < kSkillCells ? lists.cells[index] : nullptr;
}

// Builds either page from its layouts; the two pages differ only in the layouts, the button name
// and the callbacks passed in. The main window must be loaded already, because the page becomes
// its child.
void CPetUI::buildSkillLists(SkillLists& lists, const char* layout, const char* cellLayout, const char* cellButton,
                             UIEventFun cellButtonFun, UIEventFun gridFun)
{
    // Everything held from an earlier build is dropped first. If the layout then fails to load,
    // the fill methods meet empty pointers, which they skip, and not elements of the old page.
    lists = SkillLists{};
    UI* page = lists.page = m_pMainUI->loadChild(layout);
    if (!page)
        return;
    page->setVisible(false);
    lists.name = part(page, "PetName");
    lists.level = part(page, "PetLevel");
    lists.slotsView = uiparts::find<UIScrollView>(page, "PetSkillListM");
    if (lists.slotsView) {
        lists.slotsView->SetScrollType(UIScrollView::SCROLL_VERTICAL);
        UITree* tree = lists.tree = UITree::node();
        tree->setPosition(5.f, -250.f);
        lists.slotsView->addChild(tree);
        for (int i = 0; i < kSkillSlots; ++i) {
            UI* item = lists.slots[i] = tree->addItemByUiFile(cellLayout, 455, 107);
            // One callback serves all slots; the slot index given as its data tells them apart.
            petui::onClick(part(item, cellButton), cellButtonFun, dataOf(i));
            // By the defaults of drawable the icon starts hidden and lets touches through, so it
            // does not take the clicks meant for the element under it.
            lists.slotIcons[i] = petui::drawable(part(item, "FrameBase7"), "skillicon", 64, 64, 4, 4);
        }
        tree->updateChild();
        tree->setSelectUI("TargetLock.png", 449, 95);
    }
    lists.gridView = uiparts::find<UIScrollView>(page, "PetSkillList");
    if (lists.gridView) {
        lists.gridView->SetScrollType(UIScrollView::SCROLL_VERTICAL);
        if (UI* grid = lists.grid = lists.gridView->loadChild("Pet_SkillBagCell.ui")) {
            grid->setPosition(10.f, -620.f);
            for (int i = 0; i < kSkillCells; ++i) {
                // Layout names count from 1 and the arrays from 0: index 0 is FrameBase1. The
                // callback receives the array index.
                UI* cell = lists.cells[i] = part(grid, checkedFormat("FrameBase%d", i + 1));
                petui::onClick(cell, gridFun, dataOf(i), UI_EFFECT_SELECT);
                lists.cellIcons[i] = petui::drawable(cell, "skillicon", 64, 64, 4, 4);
            }
            // One frame is shared by the whole grid. It stays hidden until selectGridCell moves it
            // to a cell.
            lists.selectFrame = petui::drawable(grid, "select", 82, 82, 5, 5);
            lists.selectFrame->setImage("ItemSelect.png", false);
        }
    }
    shown(part(page, "SkillInfo"), false);
    // -1 means that no cell is selected; gridSkill and the learn answers test for it.
    lists.selectIndex = -1;
}

// ---- filling -----------------------------------------------------------------------------------

void CPetUI::fillSkillSlots(SkillLists& lists, PlayerPetData& pet, bool keepLockOfUnknown)
{
    // The pet is passed by non-const reference, and a missing name is written into the record
    // itself, so the table is not asked again for this pet once a name was found.
    if (pet.name.empty())
        if (const PetData* row = PetCfg::instance()->getPetCfgData(pet.petCfgId))
            pet.name = row->PetName;
    // The name is data and not markup, so it is escaped before it goes into a text element.
    petui::text(lists.name, MarkupEscape(pet.name));
    petui::text(lists.level, checkedFormat("Lv(%d)", pet.level));
    // Slots fall into three runs: skills first, then open and empty ones, then locked ones. With 2
    // skills and openSkillCells of 4, slots 0 and 1 show skills, 2 and 3 are empty, and those from
    // 4 on are locked.
    const int count = static_cast<int>(pet.skills.size());
    for (int i = 0; i < kSkillSlots; ++i) {
        UI* item = lists.slots[i];
        if (!item)
            continue;
        UI* icon = lists.slotIcons[i];
        UI* lock = part(item, "Lock");
        UI* name = part(item, "SkillName");
        UI* info = part(item, "SkillInfo");
        if (i < count) {
            // The id is kept on the slot element, where slotSkill reads it back when one of the
            // slot's buttons is pressed. It is stored even if the table has no row for it.
            item->setParam64(pet.skills[i].skillId);
            const SkillInfo* row = skillRow(pet.skills[i].skillId);
            // For a skill without a table row the skills page still hides the lock, while the
            // sealing page leaves the lock as it was.
            if (!keepLockOfUnknown || row)
                shown(lock, false);
            if (row) {
                showSkillIcon(icon, *row);
                // The slot may have been locked at the last fill; clearing its click event keeps a
                // filled slot from asking to open another one.
                item->setEvent(TE_CLICK, nullptr, nullptr);
                petui::text(name, row->SkillName);
                if (info)
                    info->setText(row->SkillDesc, 0, 18);
            } else {
                shown(icon, false);
            }
            continue;
        }
        const bool open = i < pet.openSkillCells;
        shown(icon, false);
        shown(lock, !open);
        // Zero marks a slot without a skill and overwrites the id a forgotten or sealed skill left
        // behind.
        item->setParam64(0);
        // Only locked slots react to a click. Whichever of them is clicked, the question is the
        // same, because AskUnLockSkillCell goes by the pet's count of open slots and not by the
        // slot.
        item->setEvent(TE_CLICK, open ? nullptr : onPetUnLockBtnUP, nullptr);
        petui::text(name, "");
        petui::text(info, "");
    }
}

void CPetUI::UpdateSkillPage()
{
    PlayerPetData* pet = GetNonceSelectPet();
    if (!pet)
        return;
    fillSkillSlots(m_skill, *pet, false);
    UpdateCanLearnSkillList();
}

// Offers the pet skills whose UseItemID item is in the bag at least once. Matches are packed into
// the cells in table order without gaps, and those beyond kSkillCells are not shown.
void CPetUI::UpdateCanLearnSkillList()
{
    int k = 0;
    for (const auto& [id, row] : SkillCfg::instance()->getSkillCfgTable()) {
        if (k >= kSkillCells)
            break;
        if (row.SkillClass != kPetSkillClass || petui::bagCount(row.UseItemID) < 1)
            continue;
        if (UI* icon = m_skill.cellIcons[k]) {
            showSkillIcon(icon, row);
            icon->setParam64(row.SkillID);
        }
        // The count moves on even if this cell has no icon, which keeps k the index of the next
        // cell.
        ++k;
    }
    // The cells left over must lose their old ids too, or gridSkill would still find a skill in a
    // cell that looks empty.
    for (; k < kSkillCells; ++k) {
        if (UI* icon = m_skill.cellIcons[k]) {
            icon->setVisible(false);
            icon->setParam64(0);
        }
    }
}

void CPetUI::UpdateSkillSealingPage()
{
    PlayerPetData* pet = GetNonceSelectPet();
    if (!pet)
        return;
    fillSkillSlots(m_sealing, *pet, true);
    UpdateStoreSkillList();
}

// Cell i stands for store entry i. An entry without a table row leaves an empty cell in its place
// and the later ones do not move up, unlike in the list of learnable skills.
void CPetUI::UpdateStoreSkillList()
{
    const std::vector<int32_t>& store = CHeroPet::instance()->getPetStoreInfo();
    for (int i = 0; i < kSkillCells; ++i) {
        UI* icon = m_sealing.cellIcons[i];
        if (!icon)
            continue;
        const SkillInfo* row = i < static_cast<int>(store.size()) ? skillRow(store[i]) : nullptr;
        if (row) {
            showSkillIcon(icon, *row);
            icon->setParam64(row->SkillID);
        } else {
            icon->setVisible(false);
            icon->setParam64(0);
        }
    }
}

// ---- selections ----------------------------------------------------------------------------------

void CPetUI::selectGridCell(SkillLists& lists, int index)
{
    // Without a selected pet a click selects nothing, so the frame and selectIndex stay as they
    // were.
    if (!GetNonceSelectPet() || index < 0 || index >= kSkillCells)
        return;
    UI* cell = lists.cells[index];
    if (!cell)
        return;
    const SkillInfo* row = lists.cellIcons[index] ? skillRow(lists.cellIcons[index]->getParam64()) : nullptr;
    // The first click on a cell only selects it; a second click on the same cell shows the tips of
    // its skill, or closes the tips if the cell is empty. This must run before selectIndex is
    // updated below, or the first click would count as the second.
    if (lists.selectIndex == index) {
        if (row)
            SkillTips::instance()->ShowTips(row, cell->getRealPos());
        else
            SkillTips::instance()->Close();
    }
    if (lists.selectFrame) {
        // The frame is larger than the icon and starts 5 units before the cell on both axes: a
        // cell at (100, 50) puts it at (95, 45).
        lists.selectFrame->setPosition(cell->getPositionX() - 5.f, cell->getPositionY() - 5.f);
        lists.selectFrame->setVisible(true);
    }
    lists.selectIndex = index;
}

void CPetUI::OnSelectCanLearnSkill(int index) { selectGridCell(m_skill, index); }
void CPetUI::OnSelectStoreSkill(int index) { selectGridCell(m_sealing, index); }

// A row from here implies that a pet is selected. AskLearnSkill and AskLearnStoreSkill rely on
// this when they use GetNonceSelectPet() without a test, so the pet check has to stay.
const SkillInfo* CPetUI::gridSkill(const SkillLists& lists) const
{
    if (lists.selectIndex < 0 || lists.selectIndex >= kSkillCells || !GetNonceSelectPet())
        return nullptr;
    const UI* icon = lists.cellIcons[lists.selectIndex];
    return icon ? skillRow(icon->getParam64()) : nullptr;
}

// Unlike gridSkill this does not look at the selected pet, so its callers have to test the pet
// themselves.
const SkillInfo* CPetUI::slotSkill(const SkillLists& lists, int slot) const
{
    if (slot < 0 || slot >= kSkillSlots || !lists.slots[slot])
        return nullptr;
    return skillRow(lists.slots[slot]->getParam64());
}

const SkillInfo* CPetUI::GetSkillPageSelectSkill() const { return gridSkill(m_skill); }
const SkillInfo* CPetUI::GetSkillPageSkill(int slot) const { return slotSkill(m_skill, slot); }
const SkillInfo* CPetUI::GetSkillSealingPageSelectSkill() const { return gridSkill(m_sealing); }
const SkillInfo* CPetUI::GetSkillSealingPageSkill(int slot) const { return slotSkill(m_sealing, slot); }

// ---- learning, forgetting, opening ----------------------------------------------------------------

void CPetUI::AskLearnSkill()
{
    const SkillInfo* row = GetSkillPageSelectSkill();
    if (!row)
        return;
    // The pet and the skill are fixed when the question is asked. The answer works from m_ask, so
    // selecting another cell in the meantime does not change what is learned.
    m_ask = Ask{GetNonceSelectPet()->petId, row->SkillID};
    MessageBoxUI::UIMessageBox(text(36), checkedFormat(text(370).c_str(), row->SkillName), 3, messageLearnSkill,
                               nullptr, nullptr);
}

void CPetUI::OnLearnSkill()
{
    // A selection is still required at the time of the answer, but the skill that is sent comes
    // from m_ask and not from the selected cell.
    if (m_skill.selectIndex == -1 || m_ask.skillId == 0) {
        game::showTextTip(551);
        return;
    }
    PlayerPetData* pet = askedPet("learn skill");
    if (!pet)
        return;
    // The waiting window opens only after the checks have passed, since a return after this point
    // would leave it open with no request on its way.
    CWaitingUI::instance()->Open();
    pk::PetLearnSkill request{};
    request.petId = pet->petId;
    request.skillId = m_ask.skillId;
    request.Send();
}

void CPetUI::AskDelPetSkill(int slot)
{
    const SkillInfo* row = GetSkillPageSkill(slot);
    if (!row)
        return;
    const PlayerPetData* pet = GetNonceSelectPet();
    // Pet id 0 stands for no selected pet, and OnDelPetSkill refuses it.
    m_ask = Ask{pet ? pet->petId : 0, row->SkillID};
    MessageBoxUI::UIMessageBox(text(36), checkedFormat(text(371).c_str(), row->SkillName), 3, messageBosPetDelSkill,
                               nullptr, dataOf(slot));
}

// The slot is only checked for its range. What is forgotten is the skill remembered in m_ask, so a
// list that shifted under the question cannot redirect the request to another skill.
void CPetUI::OnDelPetSkill(int slot)
{
    if (slot < 0 || slot >= kSkillSlots || m_ask.skillId == 0 || m_ask.petId == 0)
        return;
    PlayerPetData* pet = askedPet("forget skill");
    if (!pet)
        return;
    if (!hasSkill(*pet, m_ask.skillId)) {
        Log::GetInstance()->info_out("CPetUI forget skill: pet[%lld] no longer has skill[%d], nothing sent", pet->petId,
                                     m_ask.skillId);
        return;
    }
    CWaitingUI::instance()->Open();
    pk::PetDelSkill request{};
    request.petId = pet->petId;
    request.skillId = m_ask.skillId;
    request.Send();
}

void CPetUI::AskUnLockSkillCell()
{
    const PlayerPetData* pet = GetNonceSelectPet();
    if (!pet)
        return;
    const GlobalSetup* g = GlobalSetup::instance()->geGlobalSetupData();
    int price = 0;
    // The price depends on how many slots are open now: a pet with 4 open slots is asked for
    // PULSC_Money_2. Counts below 3 or above 5 have no price, so no question appears.
    switch (pet->openSkillCells) {
    case 3: price = g->PULSC_Money_1; break;
    case 4: price = g->PULSC_Money_2; break;
    case 5: price = g->PULSC_Money_3; break;
    default:
        Log::GetInstance()->info_out("CPetUI open slot: pet[%lld] has %d open slots, no price, nothing asked",
                                     pet->petId, pet->openSkillCells);
        return;
    }
    // No skill is involved, and skill id 0 also makes the learn, forget and seal answers refuse
    // this question's data.
    m_ask = Ask{pet->petId, 0};
    MessageBoxUI::UIMessageBox(text(36), checkedFormat(text(373).c_str(), price), 3, messageUnLockSkillCell, nullptr,
                               nullptr);
}

// Only the pet id is sent; the price shown in the question is not part of the request.
void CPetUI::OnUnLockSkillCell()
{
    PlayerPetData* pet = askedPet("open slot");
    if (!pet)
        return;
    CWaitingUI::instance()->Open();
    pk::PetUnLockSkillCell request{};
    request.petId = pet->petId;
    request.Send();
}

// ---- sealing and learning from the store ---------------------------------------------------------

void CPetUI::AskSealAhsSkill(int slot)
{
    const SkillInfo* row = GetSkillSealingPageSkill(slot);
    if (!row)
        return;
    // The question names the item and the amount that sealing takes, so without an item row the
    // player gets a tip and no question.
    const ItemData* item = ItemCfg::instance()->findItemDataByID(row->SealAhsItem, "");
    if (!item) {
        game::showTextTip(776);
        return;
    }
    const PlayerPetData* pet = GetNonceSelectPet();
    m_ask = Ask{pet ? pet->petId : 0, row->SkillID};
    MessageBoxUI::UIMessageBox(
        text(36), checkedFormat(text(372).c_str(), row->SkillName, MarkupEscape(item->name), row->SealAhsIten_Num), 3,
        messageSealAhsSkill, nullptr, dataOf(slot));
}

// Follows the same path as OnDelPetSkill: range and ids first, then the asked pet, then whether it
// still has the skill, and only then the request.
void CPetUI::OnSealAhsSkill(int slot)
{
    if (slot < 0 || slot >= kSkillSlots || m_ask.skillId == 0 || m_ask.petId == 0)
        return;
    PlayerPetData* pet = askedPet("seal skill");
    if (!pet)
        return;
    if (!hasSkill(*pet, m_ask.skillId)) {
        Log::GetInstance()->info_out("CPetUI seal skill: pet[%lld] no longer has skill[%d], nothing sent", pet->petId,
                                     m_ask.skillId);
        return;
    }
    CWaitingUI::instance()->Open();
    pk::PetSkillSealAhs request{};
    request.petId = pet->petId;
    request.skillId = m_ask.skillId;
    request.Send();
}

void CPetUI::AskLearnStoreSkill()
{
    const SkillInfo* row = GetSkillSealingPageSelectSkill();
    if (!row)
        return;
    m_ask = Ask{GetNonceSelectPet()->petId, row->SkillID};
    // The wording is that of AskLearnSkill; the callback alone decides that the answer leads to
    // the store request.
    MessageBoxUI::UIMessageBox(text(36), checkedFormat(text(370).c_str(), row->SkillName), 3, messageLearnStoreSkill,
                               nullptr, nullptr);
}

void CPetUI::OnLearnStoreSkill()
{
    if (m_sealing.selectIndex == -1 || m_ask.skillId == 0) {
        game::showTextTip(551);
        return;
    }
    PlayerPetData* pet = askedPet("learn stored skill");
    if (!pet)
        return;
    // The store can change while the question is open, so the skill is searched again by id. Its
    // cell index would not do, as entries may have moved.
    const std::vector<int32_t>& store = CHeroPet::instance()->getPetStoreInfo();
    if (std::find(store.begin(), store.end(), m_ask.skillId) == store.end()) {
        Log::GetInstance()->info_out("CPetUI learn stored skill: skill[%d] left the store, nothing sent",
                                     m_ask.skillId);
        return;
    }
    CWaitingUI::instance()->Open();
    pk::PetlearnSealAhsSkill request{};
    request.petId = pet->petId;
    request.skillId = m_ask.skillId;
    request.Send();
}

// ---- callbacks -----------------------------------------------------------------------------------

void onPetCanLearnSkillListCellUP(UI*, void* index) { CPetUI::instance()->OnSelectCanLearnSkill(valueOf(index)); }
void onPetLearnSkillBtnUP(UI*, void*) { CPetUI::instance()->AskLearnSkill(); }

// Any answer but MSG_YES is dropped here, and m_ask then keeps its values until the next question
// overwrites them.
void messageLearnSkill(enMSG result, void*, void*)
{
    if (result == MSG_YES)
        CPetUI::instance()->OnLearnSkill();
}

void onPetDelSkillBtnUP(UI*, void* slot) { CPetUI::instance()->AskDelPetSkill(valueOf(slot)); }

// The slot is the value AskDelPetSkill packed with dataOf when it opened the question.
void messageBosPetDelSkill(enMSG result, void*, void* slot)
{
    if (result == MSG_YES)
        CPetUI::instance()->OnDelPetSkill(valueOf(slot));
}

void onPetUnLockBtnUP(UI*, void*) { CPetUI::instance()->AskUnLockSkillCell(); }

void messageUnLockSkillCell(enMSG result, void*, void*)
{
    if (result == MSG_YES)
        CPetUI::instance()->OnUnLockSkillCell();
}

void onPetStoreSkillListCellUP(UI*, void* index) { CPetUI::instance()->OnSelectStoreSkill(valueOf(index)); }
void onPetSealAhsSkill(UI*, void* slot) { CPetUI::instance()->AskSealAhsSkill(valueOf(slot)); }

void messageSealAhsSkill(enMSG result, void*, void* slot)
{
    if (result == MSG_YES)
        CPetUI::instance()->OnSealAhsSkill(valueOf(slot));
}

void onStoreLearnBtnUP(UI*, void*) { CPetUI::instance()->AskLearnStoreSkill(); }

void messageLearnStoreSkill(enMSG result, void*, void*)
{
    if (result == MSG_YES)
        CPetUI::instance()->OnLearnStoreSkill();
}
