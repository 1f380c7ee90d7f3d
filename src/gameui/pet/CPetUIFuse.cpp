// The pet screen's fusion page with its candidate list, and the guardian
// window with its selection list and bonus. Both sides of the fusion and the
// guardian slots hold pet ids.
#include <algorithm>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/CWaitingUI.h"
#include "UI/PanelWindow.h"
#include "UI/UIManager.h"
#include "UI/UIMarkup.h"
#include "UI/UIParts.h"
#include "UI/UIScrollView.h"
#include "UI/UIText.h"
#include "common/tables/CText.h"
#include "common/tables/GlobalSetup.h"
#include "game/HeroAndTips.h"
#include "game/actor/PropertyKinds.h"
#include "game/sprite/QVUIAnimation.h"
#include "gameui/pet/CHeroPet.h"
#include "gameui/pet/CPetUI.h"
#include "gameui/pet/PetCfg.h"
#include "gameui/pet/PetUIParts.h"
#include "protocol/pk_player_pets.h"

using petui::part;
using petui::shown;

// One scratch record is shared by the icons of the guardian window and its list. mkIconUI resets
// it on entry, so nothing should be read from it between calls.
UIData CPetUI::IconButton::stData;

namespace {

constexpr const char* kCustodian = "Pet_Custodian.ui";
constexpr const char* kCustodianPicture = "Origin/PetCustodian2.png";
constexpr const char* kMergeList = "Pet_MergeList.ui";
PlayerPetData* findPet(long long petId)
{
    // Id 0 marks an empty side or slot and is answered without a lookup. Callers have to test the
    // result, because a pet can leave the list while a frame still holds its id.
    return petId != 0 ? CHeroPet::instance()->FindPlayerPetData(petId) : nullptr;
}

// A pet's name, or its table's when it has none.
std::string shownName(const PlayerPetData& pet)
{
    // Leaves the pet record alone, unlike OnSetFusePet, which writes the table's name into it. A
    // pet with neither a name nor a table row gives an empty string.
    if (!pet.name.empty())
        return pet.name;
    const PetData* row = PetCfg::instance()->getPetCfgData(pet.petCfgId);
    return row ? row->PetName : std::string();
}

}  // namespace

// ---- the fusion page -----------------------------------------------------------------------------

void CPetUI::buildFusePage()
{
    // The old pointers are dropped before the load, so a page or list that fails to load leaves
    // null here and the later null tests hold. m_pMainUI has to be set before this runs, as it is
    // used without a test.
    for (UI*& icon : m_pFuseIcon)
        icon = nullptr;
    for (int i = 0; i < kRows; ++i)
        m_pFuseCell[i] = m_pFuseCellIcon[i] = nullptr;
    m_pFuseButton = m_pFuseSelectUI = nullptr;
    UI* page = m_pPages[PETUI_PAGE_FUSE] = m_pMainUI->loadChild("Pet_Merge.ui");
    if (!page)
        return;
    page->setVisible(false);
    const char* const frames[3] = {"FrameBase1", "FrameBase2", "FrameBase3"};
    // Frame 0 takes the main pet, frame 1 the material, and frame 2 shows the expected result. The
    // result frame gets no click handler, because nothing is chosen there.
    for (int i = 0; i < 3; ++i) {
        UI* frame = part(page, frames[i]);
        if (i < 2)
            petui::onClick(frame, i == 0 ? onPetFuseSrcHeadDown : onPetFuseDestHeadDown, nullptr, UI_EFFECT_SELECT);
        if (frame)
            m_pFuseIcon[i] = petui::drawable(frame, "itemicon", 64, 64, 4, 4);
    }
    petui::text(part(page, "PlayerAttribut11"), "0");
    m_pFuseButton = part(page, "Button11");
    shown(m_pFuseButton, false);
    petui::onClick(m_pFuseButton, onPetFuseBtnUP);
    // This copy of the list belongs to the fusion page as its child. The guardian window uses the
    // same layout, but loads a separate copy through UIManager under index 1.
    m_pFuseSelectUI = page->loadChild(kMergeList);
    if (!m_pFuseSelectUI)
        return;
    m_pFuseSelectUI->setVisible(false);
    m_pFuseSelectUI->setEvent(TE_TOUCH_DOWN, onPetFuseSelectUIDown, nullptr);
    for (int i = 0; i < kRows; ++i) {
        UI* cell = m_pFuseCell[i] = part(m_pFuseSelectUI, checkedFormat("FrameBase%d", i));
        petui::onClick(cell, onPetFuseSelectFrameUIUP, nullptr, UI_EFFECT_SELECT);
        if (cell)
            m_pFuseCellIcon[i] = petui::drawable(cell, "itemicon", 64, 64, 5, 5);
    }
}

// Side 1 is the main pet and side 2 the material, as in fuseSelectSide; the icon index is the side
// minus one. Other values are ignored, so OnSetFusePet can pass fuseSelectSide on without checking
// it. The result icon, the cost and the button are left to the caller.
void CPetUI::clearFuseSide(int side)
{
    if (side != 1 && side != 2)
        return;
    shown(m_pMainUI.live(m_pFuseIcon[side - 1]), false);
    (side == 1 ? m_fuseMainPetId : m_fuseMaterialPetId) = 0;
    petui::text(part(m_pMainUI.live(m_pPages[PETUI_PAGE_FUSE]), side == 1 ? "PetName1" : "PetName2"), "");
}

// Blanks just the texts of the result. Its picture, the cost and the button are reset separately
// by the callers.
void CPetUI::clearFusePreview()
{
    UI* page = m_pMainUI.live(m_pPages[PETUI_PAGE_FUSE]);
    for (const char* name : {"PetName", "Ab1", "Ab2", "Ab3"})
        petui::text(part(page, name), "");
}

void CPetUI::UpdateFusePage() { ResetFusePet(); }

void CPetUI::ResetFusePet()
{
    clearFuseSide(2);
    clearFuseSide(1);
    shown(m_pMainUI.live(m_pFuseIcon[2]), false);
    shown(m_pMainUI.live(m_pFuseButton), false);
}

void CPetUI::OnSelectSrcPet()
{
    if (!m_pFuseSelectUI)
        return;
    m_pFuseSelectUI->setPosition(-222.f, -50.f);
    m_pFuseSelectUI->setVisible(true);
    UIManager::Instance()->setOnlyMessage(m_pFuseSelectUI);
    // OnSetFusePet reads this to learn which frame the picked pet is meant for, so it has to be
    // set on each way of opening the list.
    fuseSelectSide = 1;
}

void CPetUI::OnSelectDestPet()
{
    if (!m_pFuseSelectUI)
        return;
    m_pFuseSelectUI->setPosition(110.f, -50.f);
    m_pFuseSelectUI->setVisible(true);
    UIManager::Instance()->setOnlyMessage(m_pFuseSelectUI);
    fuseSelectSide = 2;
}

void CPetUI::CloseFuseSelectUI()
{
    // OnSelectSrcPet and OnSelectDestPet hand the list to setOnlyMessage. Hiding it without the
    // reset below would leave UIManager tied to a hidden window.
    shown(m_pFuseSelectUI, false);
    UIManager::Instance()->setOnlyMessage(nullptr);
}

// Puts the picked pet on the side named by fuseSelectSide, then rebuilds the preview from both
// sides. Id 0, or an id that is no longer in the pet list, empties that side instead. After the
// first pick the other side is still empty, so the method ends at the test for main and material
// with the button hidden.
void CPetUI::OnSetFusePet(long long petId)
{
    CloseFuseSelectUI();
    if (!m_pMainUI)
        return;  // the fuse page went with it
    UI* page = m_pPages[PETUI_PAGE_FUSE];
    UI* cost = part(page, "PlayerAttribut11");
    PlayerPetData* pet = findPet(petId);
    const PetData* own = pet ? PetCfg::instance()->getPetCfgData(pet->petCfgId) : nullptr;
    if (!pet || !own) {
        if (!pet)
            shown(m_pFuseButton, false);
        shown(m_pFuseIcon[2], false);
        petui::text(cost, "0");
        clearFuseSide(fuseSelectSide);
        return;
    }
    // The side's picture prefers the look row and falls back to the pet's own table row. A missing
    // name is filled from the own row, whatever the look.
    const PetData* look = petui::lookRow(*pet);
    if (!look)
        look = own;
    if (fuseSelectSide == 1 || fuseSelectSide == 2) {
        const int side = fuseSelectSide;
        UI* icon = m_pFuseIcon[side - 1];
        if (icon) {
            icon->setImageByFullPath(checkedFormat("Icon/PetIcon/peh%d.png", look->PetHeadIco), false);
            icon->setVisible(true);
        }
        (side == 1 ? m_fuseMainPetId : m_fuseMaterialPetId) = pet->petId;
        petui::levelMark(icon, pet->soulLevel);
        // An unnamed pet gets the table's name written into its record, so later readers of the
        // name see it too. The label receives an escaped copy, because these labels read markup
        // and a name could contain some.
        if (pet->name.empty())
            pet->name = own->PetName;
        petui::text(part(page, side == 1 ? "PetName1" : "PetName2"), MarkupEscape(pet->name));
        // One pet can't stand on both sides. With pet 7 as main, picking pet 7 as material finds
        // the same id in m_fuseMainPetId and clears side 1, so the pet moves across instead of
        // being doubled.
        if ((side == 1 ? m_fuseMaterialPetId : m_fuseMainPetId) == pet->petId) {
            clearFuseSide(side == 1 ? 2 : 1);
            shown(m_pFuseIcon[2], false);
        }
    }
    // Both sides are looked up again: the step above may just have cleared one, and the pet on the
    // other side may have left the list since it was picked.
    PlayerPetData* main = findPet(m_fuseMainPetId);
    PlayerPetData* material = findPet(m_fuseMaterialPetId);
    if (!main || !material) {
        shown(m_pFuseIcon[2], false);
        shown(m_pFuseButton, false);
        petui::text(cost, "0");
        clearFusePreview();
        return;
    }
    shown(m_pFuseButton, true);
    // The preview takes the higher value field by field, so its parts may come from different
    // pets. Levels 40 and 55 with soul levels 6 and 2 show 55 and 6. The cost comes from the row
    // of the higher level, here 55.
    const int level = std::max(main->level, material->level);
    const int soul = std::max(main->soulLevel, material->soulLevel);
    if (const PetLevelPropetryData* row = PetLevelPropetryCfg::instance()->getPetLevelCfgData(level))
        petui::text(cost, checkedFormat("%d", row->FuseNeedMoney));
    petui::text(part(page, "Ab1"), checkedFormat("%s %d", text(14), level), 18);
    petui::text(part(page, "Ab2"), checkedFormat("%s %d", text(607), soul), 18);
    petui::text(part(page, "Ab3"),
                checkedFormat("%s %d", text(608), std::max(main->propertyExtra3, material->propertyExtra3)), 18);
    UI* result = m_pFuseIcon[2];
    petui::levelMark(result, soul);
    // Picture and name of the result come from the main pet, and from its own table row, not from
    // the look row used for the side icons. Without that row the preview is blanked and the cost
    // goes back to 0.
    if (const PetData* mainRow = PetCfg::instance()->getPetCfgData(main->petCfgId)) {
        if (result) {
            result->setImageByFullPath(checkedFormat("Icon/PetIcon/peh%d.png", mainRow->PetHeadIco), false);
            result->setVisible(true);
        }
        if (main->name.empty())
            main->name = mainRow->PetName;
        petui::text(part(page, "PetName"), MarkupEscape(main->name));
    } else {
        shown(result, false);
        clearFusePreview();
        petui::text(cost, "0");
    }
}

// Asks before fusing and names the material pet. Neither side is checked yet: with no material the
// question still opens, with a blank name, and OnFuse turns it down after a yes.
void CPetUI::AskFuse()
{
    const PlayerPetData* material = findPet(m_fuseMaterialPetId);
    const std::string name = material ? shownName(*material) : std::string();
    // Text 307 is itself the format string, so an edit to it has to keep the placeholder for the
    // name.
    MessageBoxUI::UIMessageBox(text(36), checkedFormat(text(307).c_str(), MarkupEscape(name)), 3, messageBoxPetFuse,
                               nullptr, nullptr);
}

// The pets the two frames hold when the answer comes: a change of the pet list
// since the question has emptied them.
void CPetUI::OnFuse()
{
    const PlayerPetData* main = findPet(m_fuseMainPetId);
    if (!main) {
        game::showTextTip(308);
        return;
    }
    const PlayerPetData* material = findPet(m_fuseMaterialPetId);
    if (!material) {
        game::showTextTip(309);
        return;
    }
    // A pet that is out to fight can't take part on either side. The test runs on the answer, so
    // it also catches a pet sent out after it was put into a frame.
    const long long out = CHeroPet::instance()->getOutFightPetId();
    if (main->petId == out || material->petId == out) {
        game::showTextTip(603);
        return;
    }
    CWaitingUI::instance()->Open();
    pk::PetFuse request{};
    // The main pet goes first and the material second, in line with the preview, where the main
    // pet gives the picture and the name.
    request.firstPetId = main->petId;
    request.secondPetId = material->petId;
    request.Send();
}

// ---- the guardian window -------------------------------------------------------------------------

UI* CPetUI::IconButton::mkIconUI(int height, int width)
{
    // Starts from an empty record, as stData would otherwise carry fields over from the previous
    // icon. Height comes before width in the parameters: the guardian heads pass 58, 57 and become
    // 57 wide and 58 high.
    stData = UIData{};
    stData.m_strName = "headicon";
    stData.m_width = width;
    stData.m_height = height;
    stData.m_type = UI_TYPE_DRAWABLE;
    stData.m_align = 0;
    UI* icon = stData.createUI();
    icon->setPosition(0.f, 0.f);
    return icon;
}

// Ties an icon to a frame of the layout. The icon ignores touches so that the click is left to the
// frame. The frame keeps this object's address as callback data, so an IconButton must not be
// moved or copied elsewhere while its frame lives.
void CPetUI::IconButton::setup(UI* f, UIEventFun callback, int height, int width, int x, int y)
{
    icon = mkIconUI(height, width);
    icon->setPosition(float(x), float(y));
    icon->setVisible(false);
    icon->setIgnoreTouch(true);
    frame = f;
    petId = 0;
    if (!frame)
        return;
    frame->addChild(icon);
    petui::onClick(frame, callback, this, UI_EFFECT_SELECT);
}

// Sets the picture and the level mark but not the petId of an IconButton. Callers have to change
// both together, or a click would act on a pet other than the one shown.
void setPetHeadIcon(PlayerPetData* pet, UI* icon)
{
    if (!pet || !icon)
        return;
    if (const PetData* look = petui::lookRow(*pet)) {
        icon->setImageByFullPath(checkedFormat("Icon/PetIcon/peh%d.png", look->PetHeadIco), false);
        icon->setVisible(true);
    }
    petui::levelMark(icon, pet->soulLevel, false);
}

void CPetUI::OpenHuFaPage()
{
    // CloseHuFaPage releases this picture again, so the two calls belong together.
    ImageCenter::instance().LoadResource(kCustodianPicture);
    huFaPageUI = UIManager::Instance()->findUI(kCustodian);
    // A window that UIManager still knows is used again with its handlers and heads. Building it a
    // second time would add another icon to each head frame.
    if (!huFaPageUI) {
        huFaPageUI = loadPanelWindow(kCustodian);
        if (!huFaPageUI)
            return;
        petui::onClick(part(huFaPageUI, "Button11"), OnPetHuFaSaveBtnUP);
        huFaAnimation = uiparts::find<QVUIAnimation>(huFaPageUI, "PetAnimation");
        if (huFaAnimation)
            huFaAnimation->setPositionY(-150.f);
        for (int i = 0; i < 3; ++i)
            huFaHeads[i].setup(part(huFaPageUI, checkedFormat("PetHead%d", i + 1)), OnPetHuFaHeadCheck, 58, 57, 5, 6);
        petui::onClick(part(huFaPageUI, "CloseButton1"), OnPetHuFaPageClose, nullptr, UI_EFFECT_CLOSE);
    }
    UI* name = part(huFaPageUI, "PetName");
    shown(huFaAnimation, false);
    shown(name, false);
    CHeroPet* pets = CHeroPet::instance();
    // The animation and the name stay hidden unless a pet is out and its table row exists. The
    // model follows the look row, while the name is the pet's own or its table's.
    if (PlayerPetData* out = pets->FindPlayerPetData(pets->getOutFightPetId())) {
        if (PetCfg::instance()->getPetCfgData(out->petCfgId)) {
            shown(huFaAnimation, true);
            if (const PetData* look = petui::lookRow(*out); look && huFaAnimation)
                huFaAnimation->setAnimationInfo(look->PetModelID, 3, 0, 1.f, -1, 0, 1);
            shown(name, true);
            petui::text(name, MarkupEscape(shownName(*out)));
        }
    }
    // The slots are refilled from the pets' isGuardian flags, so a choice that was not saved is
    // gone after reopening. Guardians are packed in list order: a single one comes back in the
    // first slot, even if it was picked for the third.
    for (IconButton& slot : huFaHeads) {
        slot.petId = 0;
        shown(slot.icon, false);
    }
    int next = 0;
    for (PlayerPetData& pet : pets->getPetList()) {
        if (next >= 3)
            break;
        if (pet.isGuardian == 0 || !petui::lookRow(pet))
            continue;
        IconButton& slot = huFaHeads[next++];
        slot.petId = pet.petId;
        setPetHeadIcon(&pet, slot.icon);
    }
    updateHuFaPropertyUI();
    CMainUIOpenCloseHandle::instance()->OpenUI(huFaPageUI);
}

void CPetUI::CloseHuFaPage()
{
    ImageCenter::instance().UnLoadResource(kCustodianPicture);
    if (huFaPageUI)
        CMainUIOpenCloseHandle::instance()->CloseUI(huFaPageUI);
}

void CPetUI::OpenHuFaSelectPage(IconButton* slot)
{
    if (!slot || !slot->icon)
        return;
    huFaSelectUI = UIManager::Instance()->findUI(kMergeList, 1);
    if (!huFaSelectUI) {
        huFaSelectUI = UIManager::Instance()->loadUIWithIndex(kMergeList, 1, true, 0);
        if (!huFaSelectUI)
            return;
        huFaSelectUI->setVisible(false);
        huFaSelectUI->setEvent(TE_CLICK, OnPetHuFaSelectUIClose, nullptr);
        for (int i = 0; i < kRows; ++i)
            huFaSelectHeads[i].setup(part(huFaSelectUI, checkedFormat("FrameBase%d", i)), OnPetHuFaSelectPageHeadCheck,
                                     64, 64, 5, 5);
    }
    CHeroPet* pets = CHeroPet::instance();
    const long long out = pets->getOutFightPetId();
    // Leaves out the pet that is out and the pets in the three slots, so one pet can't guard
    // twice. The slot being filled counts as well, so its present pet is not offered again.
    auto taken = [&](long long id) {
        return id == out || std::any_of(std::begin(huFaHeads), std::end(huFaHeads),
                                        [&](const IconButton& b) { return b.petId == id; });
    };
    int cell = 0;
    for (PlayerPetData& pet : pets->getPetList()) {
        if (cell >= kRows)
            break;
        if (taken(pet.petId))
            continue;
        IconButton& c = huFaSelectHeads[cell++];
        setPetHeadIcon(&pet, c.icon);
        c.petId = pet.petId;
    }
    // The list window is reused, so cells beyond the last pet have to be emptied or they would
    // keep pets from the previous opening. A click on such a cell passes petId 0, which SetHuFaPet
    // takes as emptying the slot.
    for (; cell < kRows; ++cell) {
        IconButton& c = huFaSelectHeads[cell];
        shown(c.icon, false);
        c.petId = 0;
        petui::levelMark(c.icon, 0, false);
    }
    // A click in the list brings the cell but not the slot it is for, so the slot is remembered
    // here for SetHuFaPet.
    huFaSelectSlot = slot;
    const eng::Point at = slot->icon->getRealPos();
    // The list is placed from the clicked icon, shifted by half the icon's width. For the third
    // slot the y offset is 160 instead of 80.
    const bool third = slot == &huFaHeads[2];
    huFaSelectUI->setPosition(at.x + float(slot->icon->getWidth() / 2), at.y + (third ? 160.f : 80.f));
    huFaSelectUI->setVisible(true);
    huFaSelectUI->Top();
    UIManager::Instance()->setOnlyMessage(huFaSelectUI);
}

// Moves the cell's pet into the remembered slot. Nothing is sent yet: the choice lives in
// huFaHeads until OnSaveHuFaPage, but the bonus text is recomputed at once, so its effect can be
// seen before saving.
void CPetUI::SetHuFaPet(IconButton* cell)
{
    IconButton* slot = huFaSelectSlot;
    if (!cell || !slot)
        return;
    slot->petId = cell->petId;
    shown(cell->icon, false);
    if (PlayerPetData* pet = findPet(slot->petId))
        setPetHeadIcon(pet, slot->icon);
    else
        shown(slot->icon, false);
    CloseHuFaSelectPage();
    updateHuFaPropertyUI();
}

void CPetUI::CloseHuFaSelectPage()
{
    UIManager::Instance()->setOnlyMessage(nullptr);
    shown(huFaSelectUI, false);
}

void CPetUI::OnSaveHuFaPage()
{
    // The slots go out in their order on the page, with 0 for an empty one.
    pk::U2GS_setPetAsGuard request{};
    request.petId1 = huFaHeads[0].petId;
    request.petId2 = huFaHeads[1].petId;
    request.petId3 = huFaHeads[2].petId;
    request.Send();
}

// Merges lines of one type, so a property keeps a single entry. If life, type 7, is listed with
// value 300, a line of type 7 with fix 500 turns it into value 300, fix 500. A line with neither
// part above zero is dropped. New types go to the end, so the order of the calls is the order on
// screen.
void CPetUI::AddProToList(std::list<HuFaProperty>& list, const HuFaProperty& line)
{
    if (line.fix <= 0 && line.value <= 0)
        return;
    for (HuFaProperty& known : list) {
        if (known.type == line.type) {
            known.value += line.value;
            known.fix += line.fix;
            return;
        }
    }
    list.push_back(line);
}

void CPetUI::calculateHuFaPropetry(const std::vector<long long>& petIds, std::list<HuFaProperty>& out)
{
    out.clear();
    // petGuardRatio counts in ten-thousandths: 2500 gives 0.25, a quarter of a guardian's
    // attributes.
    const float ratio = float(GlobalSetup::instance()->geGlobalSetupData()->petGuardRatio) / 10000.f;
    // Types 0, 1 and 7 have to match the type numbers in the bonus rows, because AddProToList
    // merges by type and huFaPropertyText derives the name from it.
    HuFaProperty attack(0, 0, 0), defence(1, 0, 0), life(7, 0, 0);
    int soulSum = -1;
    for (long long id : petIds) {
        // A guardian that has left the hero adds nothing; its slot keeps the id.
        const PlayerPetData* pet = findPet(id);
        if (!pet)
            continue;
        // The running sum is cut to a whole number after each guardian. At a ratio of 0.25, two
        // guardians with attack 103 give 25 and then 50, while one cut at the end would give 51.
        attack.value = static_cast<int>(float(attack.value) + float(pet->attributes[1]) * ratio);
        defence.value = static_cast<int>(float(defence.value) + float(pet->attributes[2]) * ratio);
        life.value = static_cast<int>(float(life.value) + float(pet->attributes[0]) * ratio);
        soulSum += pet->soulLevel;
    }
    AddProToList(out, life);
    AddProToList(out, attack);
    AddProToList(out, defence);
    // The sum starts at -1, so guardians of soul levels 2, 3 and 4 look up row 8. Without a row
    // for the sum, the shares of life, attack and defence added above still stand.
    const PetHuFaData* row = PetHuFaCfg::instance()->getPetHuFaCfgData(soulSum);
    if (!row)
        return;
    const int triples[6][3] = {{row->p1_type, row->p1_fix, row->p1_value}, {row->p2_type, row->p2_fix, row->p2_value},
                               {row->p3_type, row->p3_fix, row->p3_value}, {row->p4_type, row->p4_fix, row->p4_value},
                               {row->p5_type, row->p5_fix, row->p5_value}, {row->p6_type, row->p6_fix, row->p6_value}};
    for (const auto& t : triples)
        AddProToList(out, HuFaProperty(t[0], t[1], t[2]));
}

std::string CPetUI::huFaPropertyText(const std::list<HuFaProperty>& list)
{
    std::string all;
    const eng::Color3B yellow{255, 255, 0};
    for (const HuFaProperty& p : list) {
        // Names lie in the text table in the order of the types from 447 on: attack, type 0, is
        // text 447 and life, type 7, is text 454.
        const std::string name = text(447 + p.type);
        if (p.value != 0) {
            // Rate values are in hundredths of a percent, so 250 prints as +2.50%, while other
            // values print as whole numbers. The fix part is a percentage for whatever type, so
            // one property can give two entries.
            const std::string line = isPropertyShowRate(p.type)
                                         ? checkedFormat("%s +%0.2f%%", name, float(p.value) / 100.f)
                                         : checkedFormat("%s +%d", name, p.value);
            UIText::addStrItemToString(all, line, yellow, true);
        }
        if (p.fix != 0)
            UIText::addStrItemToString(all, checkedFormat("%s +%0.2f%%", name, float(p.fix) / 100.f), yellow, true);
    }
    return all;
}

void CPetUI::updateHuFaPropertyUI()
{
    std::vector<long long> ids;
    for (const IconButton& slot : huFaHeads)
        if (slot.petId != 0)
            ids.push_back(slot.petId);
    std::list<HuFaProperty> lines;
    calculateHuFaPropetry(ids, lines);
    auto* view = uiparts::find<UIScrollView>(huFaPageUI, "PetAbProperty");
    if (!view)
        return;
    view->SetScrollType(UIScrollView::SCROLL_VERTICAL);
    // The label is built anew on each update, so the old one has to go first or both texts would
    // overlap.
    view->removeAllChildrenWithCleanup(true);
    UIText* label = UIText::initUITextWithString(huFaPropertyText(lines), 0.f, eng::Size(), 18, true);
    if (!label)
        return;
    view->addChild(label);
    // The y position depends on the finished label's height, so it is set after the text is built.
    // A view 200 high and a label 60 high give 200 - 60 - 5 = 135.
    label->setPosition(5.f, float(view->getHeight() - label->getHeight() - 5));
}

// ---- callbacks -----------------------------------------------------------------------------------

void onPetFuseSrcHeadDown(UI*, void*) { CPetUI::instance()->OnSelectSrcPet(); }
void onPetFuseDestHeadDown(UI*, void*) { CPetUI::instance()->OnSelectDestPet(); }
void onPetFuseSelectUIDown(UI*, void*) { CPetUI::instance()->CloseFuseSelectUI(); }
// The pet's id travels in the cell's 64-bit parameter. A null cell is passed on as id 0, which
// empties the side being filled.
void onPetFuseSelectFrameUIUP(UI* cell, void*) { CPetUI::instance()->OnSetFusePet(cell ? cell->getParam64() : 0); }
void onPetFuseBtnUP(UI*, void*) { CPetUI::instance()->AskFuse(); }

void messageBoxPetFuse(enMSG result, void*, void*)
{
    if (result == MSG_YES)
        CPetUI::instance()->OnFuse();
}

void OnOpenHuFaPageBtnUP(UI*, void*) { CPetUI::instance()->OpenHuFaPage(); }
void OnPetHuFaPageClose(UI*, void*) { CPetUI::instance()->CloseHuFaPage(); }
// The data pointer is the IconButton that setup registered for the frame, so this cast and the one
// for the list cells have to stay in step with setup.
void OnPetHuFaHeadCheck(UI*, void* slot)
{
    CPetUI::instance()->OpenHuFaSelectPage(static_cast<CPetUI::IconButton*>(slot));
}
void OnPetHuFaSelectPageHeadCheck(UI*, void* cell)
{
    CPetUI::instance()->SetHuFaPet(static_cast<CPetUI::IconButton*>(cell));
}
void OnPetHuFaSelectUIClose(UI*, void*) { CPetUI::instance()->CloseHuFaSelectPage(); }
void OnPetHuFaSaveBtnUP(UI*, void*) { CPetUI::instance()->OnSaveHuFaPage(); }
