// The pet screen's grow-up page with its rising super-wash labels, the
// add-max-grow window and the soul page.
#include "UI/CWaitingUI.h"
#include "UI/UIManager.h"
#include "UI/UIText.h"
#include "common/tables/CText.h"
#include "common/tables/GlobalSetup.h"
#include "common/util/Log.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/item/ItemCfg.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/pet/CHeroPet.h"
#include "gameui/pet/CPetUI.h"
#include "gameui/pet/PetCfg.h"
#include "gameui/pet/PetUIParts.h"
#include "protocol/pk_player_pets.h"

using petui::part;
using petui::shown;

namespace {

// In the lists of six on this page and the soul page, entries 0 to 2 are the present values and 3
// to 5 the pending or next ones, both in the order attack, defence, life. The update methods count
// on i and i + 3 belonging to the same property.
constexpr const char* kGrowText[6] = {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6"};
constexpr const char* kGrowBar[6] = {"Pet_AbilityNow1", "Pet_AbilityNow2", "Pet_AbilityNow3",
                                     "Pet_AbilityNow4", "Pet_AbilityNow5", "Pet_AbilityNow6"};
constexpr const char* kSoulValue[6] = {"PlayerAttribut11", "PlayerAttribut12", "PlayerAttribut13",
                                       "PlayerAttribut14", "PlayerAttribut15", "PlayerAttribut16"};
// The filled soul steps 0 to 4, in this order of names.
constexpr const char* kSoulBar[5] = {"UpgradeBar5", "UpgradeBar4", "UpgradeBar3", "UpgradeBar1", "UpgradeBar2"};
// A rising label stays still this long, then drifts until it is a second old.
constexpr float kStill = 0.75f;
constexpr float kLife = 1.f;

const GlobalSetup* globals() { return GlobalSetup::instance()->geGlobalSetupData(); }
// Carries a small number in a callback's pointer argument. The result is no address and must not
// be dereferenced; the handlers turn it back through intptr_t.
void* dataOf(int value) { return reinterpret_cast<void*>(static_cast<intptr_t>(value)); }

// "%d" of money, red when the hero's money and bound money together fall short.
std::string costText(int cost)
{
    const CHero* h = game::hero();
    // The cast makes the addition run in 64 bits, so two large balances don't overflow. Without a
    // hero the balance counts as 0 and a cost above 0 shows red.
    const long long held = h ? static_cast<long long>(h->getmoney()) + h->getmoneyBinded() : 0;
    return checkedFormat(cost <= held ? "%d" : "<C=255,0,0>%d</C>", cost);
}

// "%d/%d" of items needed and held, red with the shortage mark shown while short.
void itemCount(UI* label, UI* mark, int needed, int held)
{
    // Having exactly enough is not short. With 5 needed and 3 held the label reads 5/3 in red and
    // the mark shows; with 5 held it reads 5/5 in the plain colour and the mark is hidden.
    const bool shortOf = held < needed;
    shown(mark, shortOf);
    petui::text(label, checkedFormat(shortOf ? "<C=255,0,0>%d/%d</C>" : "%d/%d", needed, held));
}

// The common path of the requests that need nothing but the selected pet. The waiting window opens
// after the pet is found, since without a request there would be no answer to wait for. A plain
// function pointer is taken, so the lambdas passed in can't capture and get the pet's id as their
// argument.
void sendForSelected(CPetUI* screen, void (*send)(long long))
{
    PlayerPetData* pet = screen->GetNonceSelectPet();
    if (!pet)
        return;
    CWaitingUI::instance()->Open();
    send(pet->petId);
}

}  // namespace

// ---- building ----------------------------------------------------------------------------------

void CPetUI::buildGrowUpPage()
{
    UI* page = m_pPages[PETUI_PAGE_RESET_GROW_UP] = m_pMainUI->loadChild("Pet_GrowUp.ui");
    if (!page)
        return;
    page->setVisible(false);
    // The page's update hook moves the rising labels: it hands the frame time to
    // UpdateSuperWashLabels. Without it they would stay where ShowSuperWashValue put them.
    page->setUpdateFunc(OnSuperAddValueUpdate);
    // Building the page brings the super-wash question back for the next click; OnSuperWashButton
    // switches it off once it has been put.
    m_bAskSuperWash = true;
    for (int i = 0; i < 6; ++i) {
        m_pGrowText[i] = part(page, kGrowText[i]);
        m_pGrowBar[i] = part(page, kGrowBar[i]);
    }
    m_pGrowNotEnough = part(page, "Pet_NotEnoughItem1");
    // The shortage mark takes no touches, so it can't keep a click from the item frame when it
    // lies over it.
    if (m_pGrowNotEnough)
        m_pGrowNotEnough->setIgnoreTouch(true);
    m_pGrowMoney = part(page, "PlayerAttribut11");
    m_pGrowItemNum = part(page, "ItemNum");
    m_pGrowAdd[0] = part(page, "AttackAdd");
    m_pGrowAdd[1] = part(page, "DefAdd");
    m_pGrowAdd[2] = part(page, "LifeAdd");
    // Cleared before the frame is looked up, so a layout without the frame doesn't leave a pointer
    // into an earlier page.
    m_pGrowItemIcon = nullptr;
    if (UI* frame = part(page, "FrameBase1")) {
        petui::onClick(frame, onPetGrowUpItemFrameUP, nullptr, UI_EFFECT_SELECT);
        m_pGrowItemIcon = petui::drawable(frame, "itemicon", 64, 64, 5, 4);
    }
    petui::onClick(part(page, "Button11"), onPetWashGrowBtnUP);
    petui::onClick(part(page, "Button12"), onReplaceGrowBtnUP);
    petui::onClick(part(page, "AddButton11"), onOpenAddGrowUPBtnUP);
    petui::onClick(part(page, "Button13"), onSuperWashGrowUPBtnUP);
}

void CPetUI::buildAddMaxGrowWindow()
{
    // Loaded through UIManager as a window of its own and not as a child of the pet window, so
    // showAddMaxGrow has to show, hide and raise it separately.
    m_pAddMaxGrowUI = UIManager::Instance()->loadUI("Pet_AbiListLimit.ui", false, 0);
    for (UI*& icon : m_pAddMaxGrowIcon)
        icon = nullptr;
    if (!m_pAddMaxGrowUI)
        return;
    m_pAddMaxGrowUI->setMonopolizeTouch(true);
    m_pAddMaxGrowUI->setVisible(false);
    const GlobalSetup* g = globals();
    // The rows run attack, defence, life. The button numbers below and the arrays in
    // updateAddMaxGrowPage use the same order, so a change in one place has to be made in the
    // others, or an item would be paired with the wrong property.
    const struct {
        const char* frame;
        int item;
    } rows[3] = {{"FrameBase2", g->petAtkMaxItem}, {"FrameBase3", g->petDefMaxItem}, {"FrameBase4", g->petHpMaxItem}};
    for (int i = 0; i < 3; ++i) {
        UI* frame = part(m_pAddMaxGrowUI, rows[i].frame);
        if (!frame)
            continue;
        UI* icon = m_pAddMaxGrowIcon[i] = petui::drawable(frame, "itemicon", 64, 64, 0, 0, false);
        // An item that the table doesn't know leaves its frame without picture and tips, while the
        // other rows are still built.
        const ItemData* item = ItemCfg::instance()->findItemDataByID(rows[i].item, "");
        if (!item)
            continue;
        icon->setImageByFullPath("Icon/ItemIcon/" + item->iconPath, false);
        icon->setPosition(4.f, 4.f);
        frame->setEvent(TE_CLICK, onAddMaxGrowUPItemCheck, dataOf(item->id));
        // The item's quality picks the overlay picture, so quality 3 uses ItemLevel3.png. Quality
        // 0 passes an empty path instead.
        icon->setSubImage(1, item->quality != 0 ? checkedFormat("UI/Res/ItemLevel%d.png", item->quality) : "");
    }
    const char* const buttons[3] = {"ButtonR1", "ButtonR2", "ButtonR3"};
    // The index becomes the option of the request: 0 attack, 1 defence, 2 life. The pet's id is
    // not set here; updateAddMaxGrowPage puts it on the buttons.
    for (int i = 0; i < 3; ++i)
        petui::onClick(part(m_pAddMaxGrowUI, buttons[i]), onAddMaxGrowUPBtnUP, dataOf(i));
    petui::onClick(part(m_pAddMaxGrowUI, "TipsClose1"), onCloseMaxGrowUPBtnUP);
}

void CPetUI::buildSoulPage()
{
    UI* page = m_pPages[PETUI_PAGE_SOUL] = m_pMainUI->loadChild("Pet_Soul.ui");
    if (!page)
        return;
    page->setVisible(false);
    for (int i = 0; i < 6; ++i)
        m_pSoulValue[i] = part(page, kSoulValue[i]);
    m_pSoulRate = part(page, "NumGridBase1");
    m_pSoulNotEnough = part(page, "Pet_NotEnoughItem1");
    if (m_pSoulNotEnough)
        m_pSoulNotEnough->setIgnoreTouch(true);
    m_pSoulMoney = part(page, "PlayerAttribut17");
    m_pSoulItemNum = part(page, "Item");
    m_pSoulItemIcon = nullptr;
    if (UI* frame = part(page, "FrameBase1")) {
        petui::onClick(frame, onPetShowIntensifyItemFrameUP, nullptr, UI_EFFECT_SELECT);
        m_pSoulItemIcon = petui::drawable(frame, "itemicon", 64, 64, 5, 4);
    }
    // Bases are numbered straight through, but the filled bars follow the order of kSoulBar. Index
    // 3, for instance, pairs UpgradeBase4 with UpgradeBar1.
    for (int i = 0; i < 5; ++i) {
        m_pSoulStepBase[i] = part(page, checkedFormat("UpgradeBase%d", i + 1));
        m_pSoulStepBar[i] = part(page, kSoulBar[i]);
    }
    m_pSoulLevel = part(page, "SoulLevel");
    m_pSoulNextLevel = part(page, "SoulLevel1");
    petui::onClick(part(page, "Button11"), onOneKeyIntensifySoulBtnUP);
    petui::onClick(part(page, "Button12"), onIntensifySoulBtnUP);
    m_pSoulBar = part(page, "InstanceNow1");
}

// ---- the grow-up page --------------------------------------------------------------------------

void CPetUI::UpdateResetGrowUpPage()
{
    PlayerPetData* pet = GetNonceSelectPet();
    if (!pet || !m_pMainUI)
        return;
    const int now[3] = {pet->atkGrowUp, pet->defGrowUp, pet->hpGrowUp};
    const int ceiling[3] = {pet->maxAtkGrowUp, pet->maxDefGrowUp, pet->maxHpGrowUp};
    // Starts as a copy of the present values, so without a pending result the second set of bars
    // and texts repeats the first.
    int pending[3] = {now[0], now[1], now[2]};
    if (pet->hasPendingGrowUp == 1) {
        pending[0] = pet->pendingAtkGrowUp;
        pending[1] = pet->pendingDefGrowUp;
        pending[2] = pet->pendingHpGrowUp;
    }
    for (int i = 0; i < 3; ++i) {
        if (UI* bar = m_pGrowBar[i])
            petui::clipBar(bar, barWidth(bar->getWidth(), now[i], ceiling[i]));
        // The change is shown in tenths of the stored number, cut toward zero: from 1234 to 1260
        // is 26 and shows +2, while a fall of 5 becomes 0 and shows +0. A flag other than 0 or 1
        // leaves the label as it was.
        if (pet->hasPendingGrowUp == 0) {
            petui::text(m_pGrowAdd[i], "");
        } else if (pet->hasPendingGrowUp == 1) {
            const int change = (pending[i] - now[i]) / 10;
            petui::text(m_pGrowAdd[i], checkedFormat(change < 0 ? "<O=8>%d</O>" : "<O=4>+%d</O>", change));
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (UI* bar = m_pGrowBar[i + 3])
            petui::clipBar(bar, barWidth(bar->getWidth(), pending[i], ceiling[i]));
        petui::text(m_pGrowText[i], growUpText(now[i], ceiling[i]), 20);
        petui::text(m_pGrowText[i + 3], growUpText(pending[i], ceiling[i]), 20);
    }
    // By now the growth bars and texts are up to date. A pet without a table row just keeps the
    // cost and item part as it last was.
    if (!PetCfg::instance()->getPetCfgData(pet->petCfgId))
        return;
    const GlobalSetup* g = globals();
    petui::text(m_pGrowMoney, costText(g->Pet_ResetGUR_Money));
    const ItemData* item = ItemCfg::instance()->findItemDataByID(g->Pet_ResetGUR_Item, "");
    if (!item)
        return;
    petui::itemIcon(m_pGrowItemIcon, *item);
    itemCount(m_pGrowItemNum, m_pGrowNotEnough, g->Pet_ResetGUR_ItemNum, petui::bagCount(g->Pet_ResetGUR_Item));
}

void CPetUI::OnPetWashGrowUpValue()
{
    sendForSelected(this, [](long long id) {
        pk::PetWashGrowUpValue request{};
        request.petId = id;
        request.Send();
    });
}

// Runs straight from the button with an empty m_ask, or after the question with the asked pet in
// it. In the second case the asked pet is used, so a new selection made while the box is open
// doesn't move the wash to another pet.
void CPetUI::OnPetSuperWashGrowUpValue()
{
    PlayerPetData* pet = m_ask.petId != 0 ? askedPet("super wash") : GetNonceSelectPet();
    // Cleared after askedPet has run and before the early return, so a question is used up even
    // when it yields no pet. A leftover id would send the next direct wash down the asked-pet
    // path.
    m_ask = Ask{};
    if (!pet)
        return;
    CWaitingUI::instance()->Open();
    pk::U2GS_SuperWashGrowUP request{};
    request.petId = pet->petId;
    request.Send();
}

void CPetUI::OnReplaceGrowUpValue()
{
    sendForSelected(this, [](long long id) {
        pk::PetReplaceGrowUpValue request{};
        request.petId = id;
        request.Send();
    });
}

void CPetUI::OnSuperWashButton()
{
    if (!m_bAskSuperWash) {
        // m_ask is shared with the one-key soul question, and a no to that question leaves its pet
        // in place. Without this reset the wash would go to that pet instead of the selected one.
        m_ask = Ask{};
        OnPetSuperWashGrowUpValue();
        return;
    }
    // Switched off before the answer is known, so the question comes once for each time the page
    // is built. Even after a no, the next click washes without asking.
    m_bAskSuperWash = false;
    const PlayerPetData* pet = GetNonceSelectPet();
    // The answer washes the pet asked about, or none when none was selected.
    m_ask = Ask{pet ? pet->petId : -1, 0};
    MessageBoxUI::UIMessageBox(text(36), text(1649), 3, onMsgBoxSuperWash, nullptr, nullptr);
}

// Adds one rising label for each of attack, defence and life beside the present value.
// UpdateSuperWashLabels later moves and removes them, so several washes in quick succession can
// have labels on screen together.
void CPetUI::ShowSuperWashValue(int atkGain, int defGain, int hpGain)
{
    if (!m_pMainUI)
        return;
    const int gains[3] = {atkGain, defGain, hpGain};
    for (int i = 0; i < 3; ++i) {
        UI* host = m_pGrowText[i];
        if (!host)
            continue;
        UIText* label =
            UIText::initUITextWithString(checkedFormat("<O=4>+%d</O>", gains[i]), 18.f, eng::Size(), 17, true);
        if (!label)
            continue;
        label->setPosition(float(host->getWidth() - 10), 0.f);
        // The label becomes a child of the growth text, and the list entry merely points at it. An
        // entry must therefore not outlive the text it hangs on.
        host->addChild(label);
        // New labels go to the front, which keeps the oldest at the end. UpdateSuperWashLabels can
        // then stop after a removal without passing over a younger label.
        m_lstSuperWash[i].push_front(SuperWashUI{0.f, label});
    }
}

void CPetUI::UpdateSuperWashLabels(float dt)
{
    for (auto& list : m_lstSuperWash) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            it->elapsed += dt;
            if (it->elapsed < kStill)
                continue;
            // Between 0.75 and 1 second the label drifts by 40 units a second in x and 50 in y,
            // about 10 and 12.5 units in total. Scaling by dt keeps the path the same at different
            // frame rates.
            if (it->elapsed < kLife) {
                if (it->label)
                    it->label->setPosition(it->label->getPositionX() + 40.f * dt,
                                           it->label->getPositionY() + 50.f * dt);
                continue;
            }
            // The label is taken from its parent before the entry is erased, because the entry
            // holds the pointer needed to reach it.
            if (it->label)
                it->label->removeFromParentAndCleanup(true);
            // Erasing makes the iterator invalid, so the loop has to be left before its increment.
            // A list therefore loses at most one label in a frame, and a second one that is due
            // goes in the next.
            list.erase(it);
            break;
        }
    }
}

void CPetUI::ShowGrowpUPItemTips()
{
    // The tip is placed by the frame's rectangle on screen, so without the frame no tip is opened.
    UI* frame = part(m_pMainUI.live(m_pPages[PETUI_PAGE_RESET_GROW_UP]), "FrameBase1");
    if (frame)
        ItemTipsUI::instance()->setSelectedCell(globals()->Pet_ResetGUR_Item, petui::screenRect(frame));
}

// ---- the add-max-grow window ---------------------------------------------------------------------

void CPetUI::showAddMaxGrow(bool show)
{
    if (!m_pAddMaxGrowUI)
        return;
    m_pAddMaxGrowUI->setVisible(show);
    if (show) {
        // Refilled on each opening, because the counts and the selected pet may have changed while
        // the window was hidden.
        updateAddMaxGrowPage();
        m_pAddMaxGrowUI->Top();
    } else {
        // Also closes an item tip that a click on one of the item frames may have left open.
        ItemTipsUI::instance()->setSelectedCell(nullptr, false);
    }
}

void CPetUI::updateAddMaxGrowPage()
{
    PlayerPetData* pet = GetNonceSelectPet();
    // The row is null without a pet as well as without a table entry. The one test below therefore
    // covers the pet too, which is used further down without a check.
    const PetData* row = pet ? PetCfg::instance()->getPetCfgData(pet->petCfgId) : nullptr;
    if (!row || !m_pAddMaxGrowUI)
        return;
    const GlobalSetup* g = globals();
    const int items[3] = {g->petAtkMaxItem, g->petDefMaxItem, g->petHpMaxItem};
    for (int i = 0; i < 3; ++i) {
        const int held = petui::bagCount(items[i]);
        // Holding none shows a red 0. The count is otherwise plain, as there is no needed amount
        // to compare it with here.
        if (m_pAddMaxGrowIcon[i])
            m_pAddMaxGrowIcon[i]->setText(held != 0 ? checkedFormat("%d", held) : std::string("<C=255,0,0>0</C>"), 0,
                                          eng::Size(), 68, false);
    }
    const struct {
        const char* name;
        int added, most;
    } values[3] = {{"atkValue", pet->addedMaxAtkGrowUp, row->maxAddAtkGrowUP},
                   {"defValue", pet->addedMaxDefGrowUp, row->maxAddDefGrowUP},
                   {"hpValue", pet->addedMaxHpGrowUp, row->maxAddHPGrowUP}};
    // Both numbers are stored in tenths and cut to whole ones: 125 added of at most 300 shows
    // 12/30.
    for (const auto& v : values)
        petui::text(part(m_pAddMaxGrowUI, v.name), checkedFormat("%d/%d", v.added / 10, v.most / 10));
    // The buttons keep the pet's id from this refresh, and onAddMaxGrowUPBtnUP sends that id
    // without looking at the selection. The window has to be refreshed after a change of pet, or
    // the click would still go to the earlier one.
    for (const char* button : {"ButtonR1", "ButtonR2", "ButtonR3"})
        if (UI* b = part(m_pAddMaxGrowUI, button))
            b->setParam64(pet->petId);
}

// ---- the soul page -------------------------------------------------------------------------------

void CPetUI::UpdateSoulPage()
{
    PlayerPetData* pet = GetNonceSelectPet();
    if (!pet)
        return;
    // The attributes hold life first, then attack and defence. They are reordered here so that an
    // index means the same property as in the labels and in the multipliers below.
    const int values[3] = {pet->attributes[1], pet->attributes[2], pet->attributes[0]};
    for (int i = 0; i < 3; ++i)
        petui::text(m_pSoulValue[i], checkedFormat("%d", values[i]));
    const PetSoulData* soul = PetSoulCfg::instance()->getPetSoulCfgData(pet->soulLevel);
    // No row for the next level means there is nothing further to show, and the second column then
    // repeats the present values and level. A missing row for the present level ends the update
    // with just the three values refreshed.
    const PetSoulData* next = PetSoulCfg::instance()->getPetSoulCfgData(pet->soulLevel + 1);
    if (!soul)
        return;
    if (m_pMainUI && m_pSoulBar)
        petui::clipBar(m_pSoulBar, barWidth(m_pSoulBar->getWidth(), pet->soulBenison, soul->benison_Max));
    // The rate is stored in hundredths of a percent and its fraction is cut off: 3550 shows 35%.
    petui::text(m_pSoulRate, checkedFormat("%d%%", soul->Soul_Rate / 100));
    petui::text(m_pSoulMoney, costText(soul->Soul_Money));
    // The level's row sets how many steps exist, and the pet's own count how many are filled. With
    // 4 and 2, four bases and two bars are shown.
    for (int i = 0; i < 5; ++i) {
        shown(m_pSoulStepBase[i], i < soul->Soule_Step);
        shown(m_pSoulStepBar[i], i < pet->soulStep);
    }
    int after[3] = {values[0], values[1], values[2]};
    int nextLevel = pet->soulLevel;
    if (next) {
        // Each value is paired with the present and next multiplier of its own property. The three
        // lines must follow the order of values: attack, defence, life.
        after[0] = soulNextValue(values[0], soul->SoulAtkPower_Multi, next->SoulAtkPower_Multi);
        after[1] = soulNextValue(values[1], soul->SoulDefClass_Multi, next->SoulDefClass_Multi);
        after[2] = soulNextValue(values[2], soul->SoulMaxHp_Multi, next->SoulMaxHp_Multi);
        nextLevel = next->Soul_Level;
    }
    for (int i = 0; i < 3; ++i)
        petui::text(m_pSoulValue[i + 3], checkedFormat("%d", after[i]));
    petui::text(m_pSoulLevel, checkedFormat("%d", pet->soulLevel));
    petui::text(m_pSoulNextLevel, checkedFormat("%d", nextLevel));
    const GlobalSetup* g = globals();
    const ItemData* item = ItemCfg::instance()->findItemDataByID(g->Pet_Soul_Item, "");
    if (!item)
        return;
    petui::itemIcon(m_pSoulItemIcon, *item);
    itemCount(m_pSoulItemNum, m_pSoulNotEnough, g->Pet_Soul_ItemNum, petui::bagCount(g->Pet_Soul_Item));
}

void CPetUI::OnIntensifySoul()
{
    sendForSelected(this, [](long long id) {
        pk::PetIntensifySoul request{};
        request.petId = id;
        request.Send();
    });
}

void CPetUI::AskOneKeyIntensifySoul()
{
    const PlayerPetData* pet = GetNonceSelectPet();
    // The pet is noted when the question is put, so the answer acts on it and not on a later
    // selection. No pet is noted as 0, which OnOneKeyIntensifySoul turns down. The super wash
    // needs -1 for that case, because there 0 means the selected pet.
    m_ask = Ask{pet ? pet->petId : 0, 0};
    MessageBoxUI::UIMessageBox(text(36), text(306), 3, messageBoxOneKeyIntensifySoul, nullptr, nullptr);
}

void CPetUI::OnOneKeyIntensifySoul()
{
    // The box opens without a pet; only a pet asked about is strengthened.
    if (m_ask.petId == 0)
        return;
    PlayerPetData* pet = askedPet("one-key soul");
    if (!pet)
        return;
    CWaitingUI::instance()->Open();
    pk::PetOneKeyIntensifySoul request{};
    request.petId = pet->petId;
    request.Send();
}

void CPetUI::ShowIntensifySoulItemTips()
{
    UI* frame = part(m_pMainUI.live(m_pPages[PETUI_PAGE_SOUL]), "FrameBase1");
    if (frame)
        ItemTipsUI::instance()->setSelectedCell(globals()->Pet_Soul_Item, petui::screenRect(frame));
}

// ---- callbacks -----------------------------------------------------------------------------------

void onPetWashGrowBtnUP(UI*, void*) { CPetUI::instance()->OnPetWashGrowUpValue(); }
void onReplaceGrowBtnUP(UI*, void*) { CPetUI::instance()->OnReplaceGrowUpValue(); }
void onSuperWashGrowUPBtnUP(UI*, void*) { CPetUI::instance()->OnSuperWashButton(); }

void onMsgBoxSuperWash(enMSG result, void*, void*)
{
    CPetUI* screen = CPetUI::instance();
    // An id of -1 says that no pet was selected when the question opened, so even a yes ends here.
    // Passing it on would make OnPetSuperWashGrowUpValue look for an asked pet that never was.
    // m_ask is emptied on this way out too, so no old question remains.
    if (result != MSG_YES || screen->m_ask.petId == -1) {
        screen->m_ask = CPetUI::Ask{};
        return;
    }
    screen->OnPetSuperWashGrowUpValue();
}

void onPetGrowUpItemFrameUP(UI*, void*) { CPetUI::instance()->ShowGrowpUPItemTips(); }
void onOpenAddGrowUPBtnUP(UI*, void*) { CPetUI::instance()->showAddMaxGrow(true); }
void onCloseMaxGrowUPBtnUP(UI*, void*) { CPetUI::instance()->showAddMaxGrow(false); }

void onAddMaxGrowUPItemCheck(UI* ui, void* itemId)
{
    // Reverses dataOf to get the item's id. Id 0 or a missing frame closes the open tip instead of
    // showing one.
    const int id = static_cast<int>(reinterpret_cast<intptr_t>(itemId));
    if (id != 0 && ui)
        ItemTipsUI::instance()->setSelectedCell(id, petui::screenRect(ui));
    else
        ItemTipsUI::instance()->setSelectedCell(nullptr, false);
}

void onAddMaxGrowUPBtnUP(UI* ui, void* kind)
{
    if (!ui)
        return;
    pk::U2GS_AddPetMaxGrowUP request{};
    // The id was put on the button by the last updateAddMaxGrowPage, and the option is the number
    // given to the button when the window was built. This request goes out without opening the
    // waiting window.
    request.petId = ui->getParam64();
    request.option = static_cast<int8_t>(reinterpret_cast<intptr_t>(kind));
    request.unused3 = 1;
    request.Send();
}

bool OnSuperAddValueUpdate(UI*, float dt)
{
    // Runs from the grow-up page's update hook, so the labels age by the time passed to that page.
    CPetUI::instance()->UpdateSuperWashLabels(dt);
    return false;
}

void onIntensifySoulBtnUP(UI*, void*) { CPetUI::instance()->OnIntensifySoul(); }
void onOneKeyIntensifySoulBtnUP(UI*, void*) { CPetUI::instance()->AskOneKeyIntensifySoul(); }

void messageBoxOneKeyIntensifySoul(enMSG result, void*, void*)
{
    if (result == MSG_YES)
        CPetUI::instance()->OnOneKeyIntensifySoul();
}

void onPetShowIntensifyItemFrameUP(UI*, void*) { CPetUI::instance()->ShowIntensifySoulItemTips(); }
