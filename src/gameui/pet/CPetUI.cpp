// The pet screen's frame (building, opening, pages, the selected row), the
// pet list, the base info page and the rename window.
#include "gameui/pet/CPetUI.h"

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/CWaitingUI.h"
#include "UI/PanelWindow.h"
#include "UI/UIEditNew.h"
#include "UI/UIMarkup.h"
#include "UI/UIParts.h"
#include "UI/UIScrollView.h"
#include "app/CoreSteps.h"
#include "app/RootScene.h"
#include "common/tables/CText.h"
#include "common/tables/base.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CPet.h"
#include "game/actor/CPlayer.h"
#include "game/item/ItemCfg.h"
#include "game/sprite/Animation.h"
#include "game/sprite/QVUIAnimation.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemPage.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/main/SkillTips.h"
#include "gameui/pet/CHeroPet.h"
#include "gameui/pet/PetCfg.h"
#include "gameui/pet/PetUIParts.h"
#include "protocol/pk_player_pets.h"

using petui::part;
using petui::shown;

// Shared by instance and unInit: while it is false, the next call of instance builds the whole
// screen.
bool CPetUI::m_bIsInit = false;

namespace {

const char* const kPageLayouts[CPetUI::kPages] = {"Pet_BaseInfo.ui", "Pet_GrowUp.ui",      "Pet_Soul.ui",
                                                  "Pet_Skill.ui",    "Pet_SkillMemroy.ui", "Pet_Merge.ui"};
const char* const kPageButtons[CPetUI::kPages] = {"PageButton1", "PageButton2", "PageButton3",
                                                  "PageButton4", "PageButton5", "PageButton7"};
// The ability list's labels, for attributes 1 to 19.
const char* const kAbilityLabels[19] = {"NumGridBase6",  "NumGridBase10", "NumGridBase7",  "NumGridBase11",
                                        "NumGridBase8",  "NumGridBase12", "NumGridBase9",  "NumGridBase13",
                                        "NumGridBase14", "NumGridBase15", "NumGridBase16", "NumGridBase17",
                                        "NumGridBase18", "NumGridBase19", "NumGridBase24", "NumGridBase20",
                                        "NumGridBase21", "NumGridBase23", "NumGridBase22"};
// The pictures of the pet screen, loaded with it.
const char* const kAtlases[][2] = {{"UI/Res/ui_pet.bui", "PetCustodian"},
                                   {"Icon/PetIcon/pet_icons.bui", "peh1"},
                                   {"Icon/ItemIcon/pet_item_icons.bui", "i3002"},
                                   {"Icon/SkillIcon/pet_skill_icons.bui", "s4"}};

// Carries a row or page number in an event's data pointer, and valueOf takes it back. Number 0
// becomes a null pointer, so a handler that receives a number must not read null as missing.
void* dataOf(int value) { return reinterpret_cast<void*>(static_cast<intptr_t>(value)); }
int valueOf(void* data) { return static_cast<int>(reinterpret_cast<intptr_t>(data)); }
}  // namespace

// ---- shared parts ------------------------------------------------------------------------------

namespace petui {

// Makes an element in code for places the layouts leave empty. With a null parent it is returned
// unattached, and placing it in a window is left to the caller.
UI* drawable(UI* parent, const char* name, int width, int height, int x, int y, bool hidden, bool ignoreTouch)
{
    UIData record;
    record.m_strName = name ? name : "";
    record.m_width = width;
    record.m_height = height;
    record.m_type = UI_TYPE_DRAWABLE;
    UI* ui = record.createUI();
    ui->setPosition(float(x), float(y));
    ui->setVisible(!hidden);
    ui->setIgnoreTouch(ignoreTouch);
    if (parent)
        parent->addChild(ui);
    return ui;
}

void onClick(UI* ui, UIEventFun fun, void* data, int sound)
{
    // Elements a layout lacks arrive here as null, so callers pass their lookup result straight
    // in.
    if (!ui)
        return;
    ui->setEvent(TE_CLICK, fun, data);
    // A negative sound leaves the element's own sound settings as they are.
    if (sound >= 0) {
        ui->setPlayEffect(true);
        ui->setUIEffectType(UIMusicEffect_Type(sound));
    }
}

// Cuts the bar's picture instead of resizing it, so the fill keeps its scale. A width of 0 shows
// an empty bar.
void clipBar(UI* bar, float width)
{
    if (bar)
        bar->SetClip(eng::Rect(0.f, 0.f, width, float(bar->getHeight())));
}

void levelMark(UI* icon, int level, bool plus)
{
    if (!icon)
        return;
    const eng::Size box(float(icon->getWidth()), float(icon->getHeight()));
    // Level 0 gives an empty text, which is how the list wipes the mark of a row it no longer
    // uses. Level 3 shows as 3, or as +3 with plus.
    const std::string mark = level != 0 ? checkedFormat(plus ? "<O=11>+%d</O>" : "<O=11>%d</O>", level) : "";
    icon->setText(mark, 0, box, 68, "Font/8.fnt", false);
}

void itemIcon(UI* icon, const ItemData& item)
{
    if (!icon)
        return;
    icon->setImageByFullPath("Icon/ItemIcon/" + item.iconPath, false);
    // Quality 3 picks ItemLevel3.png; quality 0 has no frame picture and passes an empty path.
    icon->setSubImage(1, item.quality != 0 ? checkedFormat("UI/Res/ItemLevel%d.png", item.quality) : "");
    icon->setVisible(true);
}

eng::Rect screenRect(const UI* ui)
{
    // A missing element gives a default rectangle, so callers need no check of their own.
    return ui ? eng::Rect(ui->getRealPos(), eng::Size(float(ui->getWidth()), float(ui->getHeight()))) : eng::Rect();
}

int bagCount(int itemId)
{
    ItemPage* bag = ItemBag::instance()->getBagPage();
    return bag ? bag->getItemCount(itemId) : 0;
}

// Chooses the table row for the pet's current look: its own kind for 0, the alternative kind for
// 1. Another value has no row, and the list then treats the pet as one that cannot be selected.
const PetData* lookRow(const PlayerPetData& pet)
{
    if (pet.useAltModel == 0)
        return PetCfg::instance()->getPetCfgData(pet.petCfgId);
    if (pet.useAltModel == 1)
        return PetCfg::instance()->getPetCfgData(pet.altPetCfgId);
    return nullptr;
}

}  // namespace petui

// ---- computations ------------------------------------------------------------------------------

float CPetUI::barWidth(int width, int value, int ceiling)
{
    // Avoids a division by zero for a pet whose limit is not known. There is no upper bound: a
    // value above the ceiling gives a width beyond the bar's. With width 200, value 30 and ceiling
    // 120 the result is 50.
    if (ceiling == 0)
        return 0.f;
    return float(width) * (float(value) / float(ceiling));
}

// Growth values are held in tenths: 1234 of 2000 reads "123 / 200".
std::string CPetUI::growUpText(int value, int ceiling) { return checkedFormat("%d / %d", value / 10, ceiling / 10); }

// The given value already contains the current soul level's factor, so that is divided out before
// the next one is applied. With value 1250, current 12500 and next 15000, the base is 1000 and the
// result 1500; a fraction is cut off.
int CPetUI::soulNextValue(int value, int currentMulti, int nextMulti)
{
    // Without a current factor the base cannot be recovered, so the value is returned unchanged.
    if (currentMulti == 0)
        return value;
    float v = float(value) / (float(currentMulti) / 10000.f);
    v = v * (float(nextMulti) / 10000.f);
    return static_cast<int>(v);
}

// ---- building ----------------------------------------------------------------------------------

CPetUI* CPetUI::instance()
{
    CPetUI* screen = &Singleton<CPetUI>::instance();
    if (!m_bIsInit) {
        // Set before init runs, so a call of instance during the build gets the unfinished screen
        // instead of starting a second build.
        m_bIsInit = true;
        screen->init();
    }
    return screen;
}

void CPetUI::unInit()
{
    // The elements went with their windows: a build that stops early finds none of them.
    Singleton<CPetUI>::instance() = CPetUI();
    // Lets the next instance call build the screen again. The code above reaches the object
    // through Singleton, since instance would build a screen that was never used.
    m_bIsInit = false;
}

void CPetUI::init()
{
    for (const auto& atlas : kAtlases)
        ImageCenter::instance().LoadResourceHolding(atlas[0], atlas[1]);
    m_nNonceSelectHead = 0;
    m_eCurPage = PETUI_PAGE_BASE_INFO;
    // Cleared first because the build may stop just below, and the page functions test these
    // pointers.
    for (UI*& page : m_pPages)
        page = nullptr;
    m_pMainUI = loadPanelWindow("Pet_Main.ui", {.exclusive = true});
    // Without the main window nothing else is built. The initialised flag stays set, so the build
    // is not tried again until unInit has run.
    if (!m_pMainUI) {
        Log::GetInstance()->error_out("CPetUI::init: Pet_Main.ui does not load");
        return;
    }
    for (int i = 0; i < kPages; ++i) {
        // The index is the page number and not the number in the button's name: page 5 is
        // PageButton7. A button that is missing leaves null, which SwitchPage skips.
        m_pPageButtons[i] = part(m_pMainUI, kPageButtons[i]);
        if (m_pPageButtons[i])
            m_pPageButtons[i]->setEvent(TE_TOUCH_DOWN, onPetPageSwitch, dataOf(i));
    }
    petui::onClick(part(m_pMainUI, "CloseButton1"), onPetPageClose, nullptr, UI_EFFECT_CLOSE);
    m_pPetList = uiparts::find<UIScrollView>(m_pMainUI, "List");
    if (m_pPetList)
        m_pPetList->SetScrollType(UIScrollView::SCROLL_VERTICAL);

    buildBaseInfoPage();
    buildGrowUpPage();
    buildSoulPage();
    // The skill page and the sealing page share one builder and differ in their layouts, the small
    // button of a cell and the handlers.
    buildSkillLists(m_skill, "Pet_Skill.ui", "Pet_SkillCell.ui", "SmallDelButton1", onPetDelSkillBtnUP,
                    onPetCanLearnSkillListCellUP);
    // These pages are kept in their list structures, so they are entered here as well for
    // SwitchPage to show and hide them.
    m_pPages[PETUI_PAGE_SKILL] = m_skill.page;
    petui::onClick(part(m_skill.page, "Button11"), onPetLearnSkillBtnUP);
    buildSkillLists(m_sealing, "Pet_SkillMemroy.ui", "Pet_SkillMemCell.ui", "SmallSaveButton1", onPetSealAhsSkill,
                    onPetStoreSkillListCellUP);
    m_pPages[PETUI_PAGE_SKILL_SEALING] = m_sealing.page;
    petui::onClick(part(m_sealing.page, "Button11"), onStoreLearnBtnUP);
    buildFusePage();
    buildAddMaxGrowWindow();
    m_fuseMainPetId = m_fuseMaterialPetId = 0;
    m_eCurPage = PETUI_PAGE_BASE_INFO;
    // The rename dialog is a window of its own and not a child of the main one, so Close has to
    // close it separately.
    buildChangeNameWindow();
}

void CPetUI::buildBaseInfoPage()
{
    UI* page = m_pPages[PETUI_PAGE_BASE_INFO] = m_pMainUI->loadChild(kPageLayouts[PETUI_PAGE_BASE_INFO]);
    // The base info page is the one the screen starts on, so its button is lit here without going
    // through SwitchPage.
    if (m_pPageButtons[0])
        m_pPageButtons[0]->setSelected(true);
    if (!page)
        return;
    page->setVisible(true);
    m_pBaseAnimation = uiparts::find<QVUIAnimation>(page, "PetAnimation");
    if (m_pBaseAnimation && m_pBaseAnimation->getAnimation())
        m_pBaseAnimation->getAnimation()->setPositionY(50.f);
    const struct {
        const char* name;
        UIEventFun fun;
    } buttons[6] = {{"Button11", onPetOutFightBtnUP},           {"Button13", onPetTakeRestBtnUP},
                    {"Button12", onPetFreeCaptiveAnimalsBtnUP}, {"Pet_Change1", onExModelBtnUP},
                    {"ChangeName", onChangeNameOpenBtnUP},      {"Button14", OnOpenHuFaPageBtnUP}};
    // UpdateBaseInfoPage uses these buttons by index: 0 calls out, 1 rests, 3 changes the look and
    // 5 depends on the hero's level. The order of the table must match.
    for (int i = 0; i < 6; ++i) {
        m_pBaseButtons[i] = part(page, buttons[i].name);
        petui::onClick(m_pBaseButtons[i], buttons[i].fun);
    }
    // UpdateBaseInfoPage does not fill these two, so they are hidden from the start.
    shown(part(page, "Exp1f1"), false);
    shown(part(page, "ExpText"), false);
    m_pAbiList = uiparts::find<UIScrollView>(page, "PetAbiList");
    // Emptied before the early returns below, so a missing list leaves labels that the page update
    // skips.
    for (UI*& label : m_pAbilityLabels)
        label = nullptr;
    if (!m_pAbiList)
        return;
    m_pAbiList->SetScrollType(UIScrollView::SCROLL_VERTICAL);
    UI* list = m_pAbiList->loadChild("Pet_AbiList.ui");
    if (!list)
        return;
    list->setPosition(9.f, -305.f);
    // Label i shows attribute i + 1; attribute 0, the life, has its own place on the page.
    for (int i = 0; i < 19; ++i)
        m_pAbilityLabels[i] = part(list, kAbilityLabels[i]);
}

void CPetUI::buildChangeNameWindow()
{
    m_pChangeNameUI = loadPanelWindow("Pet_Changename.ui", {.monopolize = false});
    m_pNameInput = nullptr;
    if (!m_pChangeNameUI)
        return;
    m_pNameInput = part(m_pChangeNameUI, "LoginInputBox1");
    // The two buttons share a handler and differ in their data: non-null means the name is to be
    // sent, null means cancel.
    petui::onClick(part(m_pChangeNameUI, "YES"), onPetChangeNameBtnUP, dataOf(1));
    petui::onClick(part(m_pChangeNameUI, "NO"), onPetChangeNameBtnUP, nullptr);
}

// ---- opening, pages, selection ---------------------------------------------------------------

void CPetUI::Open()
{
    if (!m_pMainUI)
        return;
    CMainUIOpenCloseHandle::instance()->OpenUI(m_pMainUI);
    // Opening does not redraw the page. The answer to this request reaches CHeroPet, which stores
    // the fighting pet's attributes and then updates the base info page.
    pk::U2GS_RequestOutFightPetPropetry ask{};
    ask.Send();
}

void CPetUI::Close()
{
    ItemTipsUI::instance()->setSelectedCell(nullptr, false);
    SkillTips::instance()->Close();
    if (m_pMainUI)
        CMainUIOpenCloseHandle::instance()->CloseUI(m_pMainUI);
    // The rename dialog would otherwise stay open after the pet screen is gone.
    if (m_pChangeNameUI)
        CMainUIOpenCloseHandle::instance()->CloseUI(m_pChangeNameUI);
    // Both fusion sides are emptied, so the next opening does not start with pets chosen earlier.
    clearFuseSide(1);
    clearFuseSide(2);
    shown(m_pFuseIcon[2], false);
}

// Lights the page's button, shows the page and refreshes it. UpdatePetList calls it too with the
// current page, so its resets also happen after a list update from the server.
void CPetUI::SwitchPage(PETUI_PAGE_TYPE page)
{
    for (int i = 0; i < kPages; ++i)
        if (m_pMainUI && m_pPageButtons[i])
            m_pPageButtons[i]->setSelected(i == page);
    // These five pages describe the selected pet; the fusion page below has its own choice of
    // pets.
    if (page >= PETUI_PAGE_BASE_INFO && page <= PETUI_PAGE_SKILL_SEALING) {
        m_eCurPage = page;
        SkillLists* lists = page == PETUI_PAGE_SKILL           ? &m_skill
                            : page == PETUI_PAGE_SKILL_SEALING ? &m_sealing
                                                               : nullptr;
        if (lists) {
            // Scrolls the page's lists back to their start, since the previous position may belong
            // to another pet.
            if (lists->slotsView)
                lists->slotsView->resetStartPos();
            if (lists->gridView)
                lists->gridView->resetStartPos();
        }
        // With no pet selected all pages stay hidden, though the page is remembered and its button
        // lit, so it appears once a pet can be selected.
        const bool hasPet = GetNonceSelectPet() != nullptr;
        for (int i = 0; i < kPages; ++i)
            shown(m_pPages[i], hasPet && i == page);
    } else if (page == PETUI_PAGE_FUSE) {
        m_eCurPage = page;
        for (int i = 0; i < kPages; ++i)
            shown(m_pPages[i], i == page);
        // Entering the page drops both chosen pets and the preview. As a list update passes
        // through here as well, it clears a choice the player has begun.
        clearFuseSide(1);
        clearFuseSide(2);
        shown(m_pFuseIcon[2], false);
        clearFusePreview();
    }
    UpdatePage();
}

void CPetUI::UpdatePage()
{
    switch (m_eCurPage) {
    case PETUI_PAGE_BASE_INFO: UpdateBaseInfoPage(); break;
    case PETUI_PAGE_RESET_GROW_UP: UpdateResetGrowUpPage(); break;
    case PETUI_PAGE_SOUL: UpdateSoulPage(); break;
    case PETUI_PAGE_SKILL: UpdateSkillPage(); break;
    case PETUI_PAGE_SKILL_SEALING: UpdateSkillSealingPage(); break;
    case PETUI_PAGE_FUSE: UpdateFusePage(); break;
    }
    // Each refresh takes down the item selection and the skill tip, as their content may have
    // changed. A server answer can therefore close a tip that the player has open.
    ItemTipsUI::instance()->setSelectedCell(nullptr, false);
    SkillTips::instance()->Close();
}

// Marks one row as selected and unmarks the others. A row that was not built yet has no mark, so
// asking for it leaves the old selection index in place and does not switch the page.
void CPetUI::SetNonceSelectHead(int row)
{
    if (row > kRows - 1)
        return;
    for (int k = 0; k < kRows; ++k) {
        UI* mark = part(m_pMainUI.live(m_pPetHead[k]), "SelectSmall1");
        if (!mark)
            continue;
        if (k == row) {
            // Set before SwitchPage, which finds the pet to show through this index.
            m_nNonceSelectHead = row;
            mark->setVisible(true);
            SwitchPage(m_eCurPage);
        } else {
            mark->setVisible(false);
        }
    }
}

// Relies on UpdatePetList putting pet i in row i. An id that is not in the list leaves the
// selection alone.
void CPetUI::SetNonceSelectPet(long long petId)
{
    const std::vector<PlayerPetData>& pets = CHeroPet::instance()->getPetList();
    for (size_t i = 0; i < pets.size(); ++i) {
        if (pets[i].petId == petId) {
            SetNonceSelectHead(static_cast<int>(i));
            return;
        }
    }
}

// The selection is a row number, the row holds the pet's id, and the record is looked up anew at
// each call. That keeps the result valid after the list was rebuilt, as long as callers do not
// store the pointer.
PlayerPetData* CPetUI::GetNonceSelectPet() const
{
    if (m_nNonceSelectHead < 0 || m_nNonceSelectHead >= kRows)
        return nullptr;
    const UI* row = m_pMainUI.live(m_pPetHead[m_nNonceSelectHead]);
    // Id 0 marks an empty row, or one whose pet has no usable look.
    if (!row || row->getParam64() == 0)
        return nullptr;
    return CHeroPet::instance()->FindPlayerPetData(row->getParam64());
}

// Finds the pet a confirmation was about. The id was noted when the question opened, and the pet
// may have left the list before the answer, so nothing is sent for one that is gone.
PlayerPetData* CPetUI::askedPet(const char* what) const
{
    PlayerPetData* pet = m_ask.petId != 0 ? CHeroPet::instance()->FindPlayerPetData(m_ask.petId) : nullptr;
    if (!pet)
        Log::GetInstance()->info_out("CPetUI %s: pet[%lld] is gone, nothing sent", what, m_ask.petId);
    return pet;
}

// ---- the pet list ------------------------------------------------------------------------------

void CPetUI::UpdatePetList(std::vector<PlayerPetData>& pets)
{
    // Shows the pets in their list order and mirrors them in the fusion selection's cells. Rows
    // are built when first needed and then reused; pets beyond kRows are not shown.
    if (!m_pMainUI)
        return;  // the rows went with it
    const int listHeight = m_pPetList ? m_pPetList->getHeight() : 0;
    for (int i = 0; i < kRows; ++i) {
        UI* cell = m_pFuseSelectUI.live(m_pFuseCell[i]);
        UI* cellIcon = m_pFuseSelectUI.live(m_pFuseCellIcon[i]);
        if (i < static_cast<int>(pets.size())) {
            PlayerPetData& pet = pets[i];
            if (!m_pPetHead[i] && m_pPetList) {
                UI* row = m_pPetList->loadChild("Pet_MainList.ui");
                if (row) {
                    row->setPlayEffect(true);
                    row->setUIEffectType(UI_EFFECT_SELECT);
                    // The row's number is bound once when it is built. This holds because a row
                    // keeps its position and only the pet it shows changes.
                    petui::onClick(part(row, "PetHead1"), onPetHeadClick, dataOf(i));
                    if (UI* mark = part(row, "SelectSmall1")) {
                        mark->setVisible(false);
                        // The mark lies over the row and would otherwise take the touches meant
                        // for it.
                        mark->setIgnoreTouch(true);
                    }
                    m_pPetHeadIcon[i] = petui::drawable(row, "headicon", 58, 57, 11, 12);
                    // A child of the head icon, so it disappears together with the icon.
                    m_pPetHeadMark[i] = petui::drawable(m_pPetHeadIcon[i], "", 24, 24, 0, 32);
                    m_pPetHeadMark[i]->setImageByFullPath("UI/Res/PetCustodian.png", false);
                }
                // If the layout did not load this stays null, and the next update tries again.
                m_pPetHead[i] = row;
            }
            UI* row = m_pPetHead[i];
            if (!row)
                continue;
            // Positions count from the bottom, so the first row gets the highest value: in a list
            // 400 high, row 0 is at 320 and row 1 at 240.
            row->setPosition(4.f, float(listHeight - 80 - 80 * i));
            row->setVisible(true);
            shown(m_pPetHeadMark[i], pet.isGuardian != 0);
            const PetData* look = petui::lookRow(pet);
            // Rows and cells hold the pet's id: a row without a usable look holds none.
            row->setParam64(look ? pet.petId : 0);
            if (cell)
                cell->setParam64(look ? pet.petId : 0);
            if (!look)
                continue;
            const std::string head = checkedFormat("Icon/PetIcon/peh%d.png", look->PetHeadIco);
            UI* icon = m_pPetHeadIcon[i];
            if (icon)
                icon->setImageByFullPath(head, false);
            if (cellIcon) {
                cellIcon->setImageByFullPath(head, false);
                cellIcon->setVisible(true);
            }
            petui::levelMark(icon, pet.soulLevel);
            petui::levelMark(cell, pet.soulLevel);
            shown(icon, true);
        } else {
            // Rows left over from a longer list are emptied and hidden, not destroyed. Their id
            // must go to 0, or the selection would still search for the old pet.
            if (UI* icon = m_pPetHeadIcon[i]) {
                icon->setVisible(false);
                petui::levelMark(icon, 0);
            }
            if (UI* row = m_pPetHead[i]) {
                row->setParam64(0);
                row->setVisible(false);
            }
            if (cell) {
                cell->setParam64(0);
                petui::levelMark(cell, 0);
            }
            shown(cellIcon, false);
        }
    }
    // Needed besides the next call: when the selected row was never built, as with an empty first
    // list, SetNonceSelectHead does not reach SwitchPage, and this call hides the pages.
    SwitchPage(m_eCurPage);
    // Puts the mark on the remembered row; a newly built row starts with its mark hidden.
    SetNonceSelectHead(m_nNonceSelectHead);
}

// ---- the base info page ------------------------------------------------------------------------

void CPetUI::UpdateBaseInfoPage()
{
    PlayerPetData* pet = GetNonceSelectPet();
    UI* page = m_pPages[PETUI_PAGE_BASE_INFO];
    if (!pet || !page)
        return;
    if (m_pMainUI && m_pAbiList)
        m_pAbiList->resetStartPos();
    // The call-out and rest buttons exclude each other, depending on whether this pet is the
    // fighting one.
    const bool out = pet->petId == CHeroPet::instance()->getOutFightPetId();
    shown(m_pBaseButtons[0], !out);
    shown(m_pBaseButtons[1], out);
    shown(m_pBaseButtons[3], pet->altPetCfgId != 0);
    const struct {
        const char* bar;
        int value, ceiling;
    } bars[3] = {{"Pet_AbilityNow1", pet->atkGrowUp, pet->maxAtkGrowUp},
                 {"Pet_AbilityNow2", pet->defGrowUp, pet->maxDefGrowUp},
                 {"Pet_AbilityNow3", pet->hpGrowUp, pet->maxHpGrowUp}};
    for (const auto& b : bars)
        if (UI* bar = part(page, b.bar))
            petui::clipBar(bar, barWidth(bar->getWidth(), b.value, b.ceiling));
    if (const PetData* own = PetCfg::instance()->getPetCfgData(pet->petCfgId)) {
        // A pet that was never named takes its kind's name. It is written into the record, so
        // other users of the record see it too until the next pet update.
        if (pet->name.empty())
            pet->name = own->PetName;
        const PetData* model = pet->useAltModel == 0   ? own
                               : pet->useAltModel == 1 ? PetCfg::instance()->getPetCfgData(pet->altPetCfgId)
                                                       : nullptr;
        // Without a usable look the animation keeps what it showed before.
        if (model && m_pBaseAnimation)
            m_pBaseAnimation->setAnimationInfo(model->PetModelID, 3, 6, 1.f, -1, 0, 1);
    }
    // The name is typed by a player and the labels understand markup, so it is escaped to appear
    // as written.
    petui::text(part(page, "PetName"), MarkupEscape(pet->name));
    petui::text(part(page, "AtkText"), growUpText(pet->atkGrowUp, pet->maxAtkGrowUp), 20);
    petui::text(part(page, "DefText"), growUpText(pet->defGrowUp, pet->maxDefGrowUp), 20);
    petui::text(part(page, "LifeText"), growUpText(pet->hpGrowUp, pet->maxHpGrowUp), 20);
    for (int i = 0; i < 19; ++i) {
        const int value = pet->attributes[i + 1];
        // Attributes 1 and 2, attack and defence, are plain numbers. The others are in hundredths
        // of a percent, so 1250 shows as 12%.
        if (m_pMainUI && m_pAbilityLabels[i])
            m_pAbilityLabels[i]->setText(i < 2 ? checkedFormat("%d", value) : checkedFormat("%d%%", value / 100));
    }
    petui::text(part(page, "NumGridBase4"), checkedFormat("%d%%", pet->shareRate / 100));
    // The share is in ten-thousandths: at 2500 the page shows 25%, and an attack of 1000 gives
    // 250. The three labels show attack, defence and life in that order.
    const float share = float(pet->shareRate) / 10000.f;
    petui::text(part(page, "NumGridBase1"), checkedFormat("%d", int(float(pet->attributes[1]) * share)));
    petui::text(part(page, "NumGridBase2"), checkedFormat("%d", int(float(pet->attributes[2]) * share)));
    petui::text(part(page, "NumGridBase3"), checkedFormat("%d", int(float(pet->attributes[0]) * share)));
    if (UI* level = part(page, "PetLevel"))
        level->setText(checkedFormat("%s%d", text(14), pet->level), 20, 20);
    petui::text(part(page, "NumGridBase14"), checkedFormat("%d", pet->fightingPower));
    UI* hpBar = part(page, "PlayerHp1");
    ActorManager* actors = RootScene::GetScene() ? RootScene::GetActorManager() : nullptr;
    // The current life is known only from the pet's actor in the scene. The cast gives null for an
    // actor that is not a pet, which then counts as absent.
    auto* actor = actors ? dynamic_cast<CPet*>(actors->FindActor(pet->petId)) : nullptr;
    if (actor) {
        if (hpBar)
            petui::clipBar(hpBar, float(hpBar->getWidth()) * actor->getperlife());
        petui::text(part(page, "HPText"),
                    checkedFormat("%d/%d", int(actor->getperlife() * float(actor->getLifeMax())), actor->getLifeMax()));
    } else {
        // A pet without an actor is shown at full life, with the maximum on both sides of the
        // text.
        if (hpBar)
            petui::clipBar(hpBar, float(hpBar->getWidth()));
        petui::text(part(page, "HPText"), checkedFormat("%d/%d", pet->attributes[0], pet->attributes[0]));
    }
    // The button appears from level 41 on. Without a hero it keeps its present state.
    if (CPlayer* h = game::heroPlayer())
        shown(m_pBaseButtons[5], h->getLevel() > 40);
}

// Sends the request and changes nothing locally; CHeroPet::onPetOutFight_Result stores the new
// fighting pet and refreshes the page.
void CPetUI::OnOutFight()
{
    if (PlayerPetData* pet = GetNonceSelectPet()) {
        pk::PetOutFight request{};
        request.petId = pet->petId;
        request.Send();
    }
}

void CPetUI::OnTakeRest()
{
    PlayerPetData* pet = GetNonceSelectPet();
    CHeroPet* pets = CHeroPet::instance();
    if (!pet || pet->petId != pets->getOutFightPetId())
        return;
    // Must be set before the answer arrives: CHeroPet::onPetTakeRest_Result passes it on to the
    // hero and then clears it.
    pets->setRestFromPetScreen(true);
    pk::PetTakeRest request{};
    request.petId = pet->petId;
    request.Send();
}

void CPetUI::AskFreeCaptiveAnimals()
{
    PlayerPetData* pet = GetNonceSelectPet();
    if (!pet)
        return;
    // The id is noted now, because the player may select another row while the question is open.
    m_ask = Ask{pet->petId, 0};
    MessageBoxUI::UIMessageBox(text(36), text(305), 3, messageBoxDiscardPet, nullptr, nullptr);
}

void CPetUI::OnFreeCaptiveAnimals()
{
    // Releases the pet the question was about, not the one selected at this moment.
    if (PlayerPetData* pet = askedPet("release")) {
        pk::PetFreeCaptiveAnimals request{};
        request.petId = pet->petId;
        request.Send();
    }
}

void CPetUI::OnCompoundModel()
{
    PlayerPetData* pet = GetNonceSelectPet();
    if (!pet)
        return;
    // Stays open until CHeroPet::onPetCompoundModel_Result closes it, whatever the result.
    CWaitingUI::instance()->Open();
    pk::PetCompoundModel request{};
    request.petId = pet->petId;
    request.Send();
}

void CPetUI::OpenChangeName()
{
    if (!m_pChangeNameUI)
        return;
    CMainUIOpenCloseHandle::instance()->OpenUI(m_pChangeNameUI);
    // Removes what was typed the last time.
    if (m_pNameInput)
        m_pNameInput->setText("");
}

void CPetUI::CloseChangeName()
{
    if (m_pChangeNameUI)
        CMainUIOpenCloseHandle::instance()->CloseUI(m_pChangeNameUI);
}

void CPetUI::OnChangeName()
{
    PlayerPetData* pet = GetNonceSelectPet();
    // The cast gives null for a missing box or one that is not an edit field, and then nothing is
    // sent.
    auto* input = dynamic_cast<UIEditNew*>(m_pChangeNameUI.live(m_pNameInput));
    if (!pet || !input)
        return;
    const std::string name = input->getText();
    if (input->isHaveUnKnowChar()) {
        game::showTextTip(126);
        return;
    }
    // A refused name yields the number of the tip that explains it; 0 means the name may be sent.
    if (const int refusal = nameRefusalText(CheckName(name.c_str()))) {
        game::showTextTip(refusal);
        return;
    }
    // The record keeps its old name until the server confirms the new one in
    // CHeroPet::onPetChangeName_Result.
    pk::PetChangeName request;
    request.petId = pet->petId;
    request.name = name;
    request.Send();
}

// ---- callbacks -----------------------------------------------------------------------------------

void onPetPageSwitch(UI*, void* page)
{
    // Null data is page 0 here, not an error.
    const int p = valueOf(page);
    if (p >= 0 && p < CPetUI::kPages)
        CPetUI::instance()->SwitchPage(static_cast<PETUI_PAGE_TYPE>(p));
}

void onPetPageClose(UI*, void*) { CPetUI::instance()->Close(); }

void onPetHeadClick(UI*, void* row)
{
    CPetUI* screen = CPetUI::instance();
    const int r = valueOf(row);
    // A tap on the row already selected does nothing, so the page keeps its scroll position.
    if (r == screen->GetNonceSelectHead())
        return;
    screen->SetNonceSelectHead(r);
    screen->UpdatePage();
}

void onPetOutFightBtnUP(UI*, void*) { CPetUI::instance()->OnOutFight(); }
void onPetTakeRestBtnUP(UI*, void*) { CPetUI::instance()->OnTakeRest(); }
void onPetFreeCaptiveAnimalsBtnUP(UI*, void*) { CPetUI::instance()->AskFreeCaptiveAnimals(); }

void messageBoxDiscardPet(enMSG result, void*, void*)
{
    // Another answer leaves the noted pet unused; the next question overwrites it.
    if (result == MSG_YES)
        CPetUI::instance()->OnFreeCaptiveAnimals();
}

void onExModelBtnUP(UI*, void*) { CPetUI::instance()->OnCompoundModel(); }
void onChangeNameOpenBtnUP(UI*, void*) { CPetUI::instance()->OpenChangeName(); }

void onPetChangeNameBtnUP(UI*, void* yes)
{
    CPetUI* screen = CPetUI::instance();
    // The name is read while the dialog is still open. The dialog closes afterwards in either
    // case, even when the name was refused.
    if (yes)
        screen->OnChangeName();
    screen->CloseChangeName();
}

namespace {

// Drops the screen in the Leaving phase. The next use of instance builds a new one.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CPetUI::unInit", [] { CPetUI::unInit(); }),
};

}  // namespace
