// The view's pages: the pet list and detail panel, the twelve equipment slots with the
// tooltip, the artifact with its skills and cards, and the acupoints with their jewels.
#include <cstdio>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "MagicSystem/CMagicCardConfig.h"
#include "MagicSystem/CMagicSystemUI.h"
#include "MagicSystem/CMagicWeaponConfig.h"
#include "UI/UIData.h"
#include "UI/UIManager.h"
#include "UI/UIMarkup.h"
#include "UI/UIScrollView.h"
#include "UI/UIText.h"
#include "common/tables/CText.h"
#include "common/tables/SkillCfg.h"
#include "common/util/CheckedFormat.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/item/CPlayerEquipment.h"
#include "game/sprite/Animation.h"
#include "game/sprite/QVUIAnimation.h"
#include "gameui/equip/CEquipmentCfg.h"
#include "gameui/equip/EquipmentTips.h"
#include "gameui/pet/PetCfg.h"
#include "gameui/playerinfo/CCheckPlayerUI.h"
#include "gameui/playerinfo/EquipSlots.h"
#include "gameui/playerinfo/PlayerInfoRules.h"
#include "gameui/playerinfo/PlayerInfoWidgets.h"
#include "protocol/pk_player_artifacts.h"
#include "protocol/pk_player_cultivation.h"
#include "protocol/pk_player_items.h"
#include "protocol/pk_player_pets.h"
#include "protocol/pk_player_playerinfo.h"

namespace {

using playerinfo::part;
using playerinfo::shown;

// Rows past the twelfth are never built, so a longer pet list is shown only in part.
constexpr int kPetRows = 12;
// The panel has places named petskill1 to petskill6. A seventh skill gets no icon, yet
// petFightPower still counts it.
constexpr int kSkillSlots = 6;
// Matches the spacing of firstAcupoint: the camps start at 1, 14, 27 and 40, thirteen ids apart.
// Changing one without the other would mix the camps' ids.
constexpr int kAcupoints = 13;
// Marks the skill picture on an artifact slot, so that initArtifact can remove the old one by tag
// before it sets another.
constexpr int kSkillIconTag = 12344321;
const eng::Color3B kYellow{255, 255, 0};

// The click handlers are free functions without an object, so they reach the view through its
// single instance.
CCheckPlayerUI* view() { return CCheckPlayerUI::instance(); }

// The row number travels inside the pointer itself, as PetList packed it; it must never be
// dereferenced.
void onBtnPetHeadClick(UI*, void* row) { view()->btnPetHead(static_cast<int>(reinterpret_cast<std::intptr_t>(row))); }

void onBtnPetSkill(UI*, void* skill)
{
    view()->openPetSkillTips(static_cast<int>(reinterpret_cast<std::intptr_t>(skill)));
}

// The slot's tag is its slot number. An open tooltip is hidden first, because a click on an empty
// slot opens no new one and would otherwise leave the last piece's text on screen.
void OnBtnPlayerEquipItem(UI* slot, void*)
{
    if (!slot)
        return;
    if (UI* tips = UIManager::Instance()->findUI("EquipTips.ui"))
        if (tips->isVisible())
            tips->setVisible(false);
    view()->BeginPlayerEquipHead(slot->getTag());
    view()->btnPlayerEquipHead(slot->getTag(), slot);
}

// initArtifact stores the skill id as the slot's tag. A slot without a skill has a tag below 1 and
// is ignored here, even when it shows the picture of the next skill.
void btnOnPassiveSkillClick(UI* ui, void*)
{
    if (!ui || ui->getTag() < 1 || !CMagicWeaponConfig::instance()->getDataByLevel(view()->getTrumplevel()))
        return;
    if (const SkillInfo* skill = SkillCfg::instance()->getSkillCfgData(ui->getTag()))
        view()->openMagicTips(skill);
}

void onBtnCardClick_slot(UI*, void* card)
{
    // With a null card, openMagicTips would skip its texts but still open the window, showing
    // whatever was written there last.
    if (card)
        view()->openMagicTips(static_cast<const CMagicCardData*>(card));
}

// The pointer holds the icon's index from 0 to 12, not the acupoint id; btnOnIconCheck reads the
// id from the icon.
void btnOnAcpointIconBack(UI*, void* icon)
{
    view()->btnOnIconCheck(static_cast<int>(reinterpret_cast<std::intptr_t>(icon)));
}

// The pet record the pet looks like: its own, or the borrowed one in model mode 1.
const PetData* lookOf(const pk::PetProperty& pet)
{
    if (pet.modelFlag == 0)
        return PetCfg::instance()->getPetCfgData(pet.petDataId);
    if (pet.modelFlag == 1)
        return PetCfg::instance()->getPetCfgData(pet.modelPetDataId);
    // Any other mode has no look, so callers must be ready for null.
    return nullptr;
}

// Makes a blank element from a bare record, with no .ui layout behind it. The callers set its
// picture and position and hand it to a parent with addChild.
UI* plain(int w, int h, int align)
{
    UIData record;
    record.m_width = w;
    record.m_height = h;
    record.m_align = align;
    return record.createUI();
}

// A rich-text label of the text at the top of a scroll view, 5 from its left.
void fillList(UIScrollView* list, const std::string& text, float width)
{
    UIText* label = UIText::initUITextWithString(text, 0.f, eng::Size(width, 0.f), 18, true);
    // The position counts upwards from the list's bottom, so the label's height is subtracted: a
    // label 100 high in a list 300 high goes to 195. One 400 high goes to -105, which keeps its
    // first line at the top and lets the rest run off below.
    label->setPosition(5.f, float(list->getHeight() - label->getHeight() - 5));
    list->addChild(label);
}

// The sign of a details line: "+" for 0 or more, nothing before a negative number.
const char* signOf(int value) { return value >= 0 ? "+" : ""; }

}  // namespace

// ---- pets ----------------------------------------------------------------------------------------

void CCheckPlayerUI::setPetProperty(std::vector<pk::PetProperty> pets) { m_vecPet = std::move(pets); }

// Fills the pet list and can be called again for another player: rows are built once, then reused.
// The parameter only supplies the pictures and the count, while the clicks work on m_vecPet, so
// setPetProperty has to store the same pets in the same order beforehand.
void CCheckPlayerUI::PetList(std::vector<pk::PetProperty> pets)
{
    if (!m_pPetList)
        return;
    // Runs over the full twelve rows rather than the pets, so that rows left from a longer list
    // are emptied too.
    for (int i = 0; i < kPetRows; ++i) {
        if (i < static_cast<int>(pets.size())) {
            if (!m_pPetRows[i]) {
                UI* row = m_pPetList->loadChild("Pet_MainList.ui");
                if (!row)
                    continue;
                m_pPetRows[i] = row;
                // The handler is bound once with the row's index, which stays right because a row
                // never changes its place.
                if (UI* head = row->findUI("PetHead1"))
                    head->setEvent(TE_CLICK, onBtnPetHeadClick, reinterpret_cast<void*>(static_cast<std::intptr_t>(i)));
                shown(row->findUI("SelectSmall1"), false);
                UI* icon = plain(58, 57, 4);
                icon->setName("headicon");
                icon->setPosition(10.f, 12.f);
                icon->setVisible(false);
                // Lets a touch on the picture through to the clickable head beneath it.
                icon->setIgnoreTouch(true);
                m_pPetHeadIcons[i] = icon;
                row->addChild(icon);
                row->setPlayEffect(true);
                row->setUIEffectType(UI_EFFECT_SELECT);
            }
            UI* row = m_pPetRows[i];
            // Rows are 80 high and stack downwards from the top: in a list 400 high, row 0 sits at
            // 320 and row 1 at 240.
            row->setPosition(2.f, float(m_pPetList->getHeight() - 80 - 80 * i));
            if (const PetData* look = lookOf(pets[i])) {
                // Points into m_vecPet, not into the parameter, which is gone after this call.
                // Replacing m_vecPet leaves these pointers dangling, so PetList must run again
                // after each setPetProperty before a row is clicked.
                row->setUserData(&m_vecPet[i]);
                UI* icon = m_pPetHeadIcons[i];
                char path[64];
                std::snprintf(path, sizeof path, "Icon/PetIcon/peh%d.png", look->PetHeadIco);
                icon->setImageByFullPath(path, false);
                if (pets[i].soulLevel != 0) {
                    char soul[32];
                    std::snprintf(soul, sizeof soul, "<O=11>+%d</O>", pets[i].soulLevel);
                    icon->setText(soul, 0, eng::Size(float(icon->getWidth()), float(icon->getHeight())), 68,
                                  "Font/8.fnt", false);
                } else {
                    // A reused row may still carry the soul level of the pet it showed before.
                    icon->setText("");
                }
                icon->setVisible(true);
            }
        } else if (m_pPetRows[i]) {
            // The row itself stays in the list. Without a record, a click on it makes btnPetHead
            // hide the detail panel.
            m_pPetRows[i]->setUserData(nullptr);
            shown(m_pPetHeadIcons[i], false);
        }
    }
}

// Gathers the inputs for playerinfo::petPower from three tables: the pet's own record, its level
// and its soul level. The borrowed look of model mode 1 plays no part.
int CCheckPlayerUI::petFightPower(const pk::PetProperty& pet)
{
    const PetData* own = PetCfg::instance()->getPetCfgData(pet.petDataId);
    const PetLevelPropetryData* level = PetLevelPropetryCfg::instance()->getPetLevelCfgData(pet.level);
    const PetSoulData* soul = PetSoulCfg::instance()->getPetSoulCfgData(pet.soulLevel);
    int skillPoints = 0;
    for (const pk::PetSkill& s : pet.skills) {
        // Only the low 32 bits of the wide skill id are the table's key; btnPetHead cuts it the
        // same way. A skill the table doesn't know adds no points.
        if (const SkillInfo* skill =
                SkillCfg::instance()->getSkillCfgData(static_cast<int32_t>(s.skillId & 0xffffffff)))
            skillPoints += skill->Base_point;
    }
    // The first argument tells petPower whether all three records were found. The zeros only keep
    // the other arguments from reading through a null record.
    return playerinfo::petPower(own && level && soul, level ? level->Base_Point : 0, own ? own->point_factor : 0,
                                soul ? soul->point_factor : 0, pet.growth1, pet.growth2, pet.growth3, skillPoints);
}

// Shows the pet of a list row in the detail panel. The pet comes from the row's user data, so
// PetList must have filled the row; a row without a pet hides the panel instead.
void CCheckPlayerUI::btnPetHead(int row)
{
    // Stored before the range check, so a number outside 0 to 11 is still remembered as the choice
    // while the marks and the panel stay as they are.
    m_nSelectedPet = row;
    if (row < 0 || row >= kPetRows)
        return;
    for (int j = 0; j < kPetRows; ++j)
        if (m_pPetRows[j])
            shown(m_pPetRows[j]->findUI("SelectSmall1"), j == row);
    UI* holder = m_pPetRows[row];
    const auto* pet = holder ? static_cast<const pk::PetProperty*>(holder->getUserData()) : nullptr;
    if (!pet || !m_pPetPanel) {
        shown(m_pPetPanel, false);
        return;
    }
    m_pPetPanel->setVisible(true);
    m_pPetPanel->Top();
    auto* model = m_pPetPanel->find<QVUIAnimation>("PetAnimation");
    if (model && model->getAnimation())
        model->getAnimation()->setPositionY(50.f);
    // The pet's own record supplies the model in mode 0 and the fallback name in either mode; a
    // borrowed look changes the model alone.
    const PetData* own = PetCfg::instance()->getPetCfgData(pet->petDataId);
    if (!own)
        return;
    if (model) {
        if (pet->modelFlag == 0)
            model->setAnimationInfo(own->PetModelID, 3, 6, 1.f, -1, 0, 1);
        else if (pet->modelFlag == 1)
            if (const PetData* borrowed = PetCfg::instance()->getPetCfgData(pet->modelPetDataId))
                model->setAnimationInfo(borrowed->PetModelID, 3, 6, 1.f, -1, 0, 1);
    }
    // The name is typed by a player and the label reads markup, so it is escaped to be shown as
    // plain characters. An empty name falls back to the species name from the table.
    if (UI* name = m_pPetPanel->findUI("PetName"))
        name->setText(MarkupEscape(pet->name.empty() ? own->PetName : pet->name));
    // Takes the last pet's icons out of the slots it used. Without this, icons would pile up, and
    // a pet with fewer skills would still show the old ones.
    for (UI*& slot : m_pPetSkillSlots) {
        if (slot) {
            slot->removeAllChildren();
            slot = nullptr;
        }
    }
    int k = 0;
    for (const pk::PetSkill& s : pet->skills) {
        // Counts before the checks, so a skill keeps its place even if one before it is unknown:
        // with the second of three unknown, petskill1 and petskill3 are filled and petskill2 stays
        // empty.
        ++k;
        const int id = static_cast<int32_t>(s.skillId & 0xffffffff);
        const SkillInfo* skill = SkillCfg::instance()->getSkillCfgData(id);
        if (!skill || k > kSkillSlots)
            continue;
        char name[24];
        std::snprintf(name, sizeof name, "petskill%d", k);
        UI* slot = m_pPetPanel->findUI(name);
        // Remembered so that the next choice knows which slots to empty.
        m_pPetSkillSlots[k - 1] = slot;
        if (!slot)
            continue;
        slot->setEvent(TE_CLICK, onBtnPetSkill, reinterpret_cast<void*>(static_cast<std::intptr_t>(id)));
        UI* icon = plain(64, 64, 4);
        icon->setName("skillicon");
        icon->setPosition(4.f, 4.f);
        icon->setIgnoreTouch(true);
        icon->setImageByFullPath(skill->SkillIcon, false);
        slot->addChild(icon);
    }
    playerinfo::setSubNumber(m_pPetPanel, "NumGridBase14", petFightPower(*pet));
    if (UI* level = m_pPetPanel->findUI("PetLevel")) {
        char text[64];
        checkedFormatTo(text, sizeof text, "%s%d", ::text(14), pet->level);
        level->setText(text, 20, 20);
    }
    // shareRate is in ten-thousandths: an attack of 300000 at a rate of 8000 gives 240000. The
    // product, 2400000000, no longer fits in an int, hence the long long.
    const auto share = [&](int value) {
        return static_cast<int>(static_cast<long long>(value) * pet->shareRate / 10000);
    };
    playerinfo::setSubNumber(m_pPetPanel, "NumGridBase1", share(pet->attack));
    playerinfo::setSubNumber(m_pPetPanel, "NumGridBase2", share(pet->defence));
    playerinfo::setSubNumber(m_pPetPanel, "NumGridBase3", share(pet->maxLife));
    char text[64];
    // The same rate as a whole percentage: 8000 becomes 80%, and 8050 does too, since the division
    // drops the rest.
    std::snprintf(text, sizeof text, "%d%%", pet->shareRate / 100);
    playerinfo::setSub(m_pPetPanel, "NumGridBase4", text);
    if (auto* list = m_pPetPanel->find<UIScrollView>("PetAbiList")) {
        list->SetScrollType(4);
        // One value list at a time: a new choice replaces the last.
        list->removeAllChildren();
        if (UI* values = list->loadChild("Pet_AbiList.ui")) {
            values->setPosition(5.f, -300.f);
            playerinfo::setSubNumber(values, "NumGridBase6", pet->attack);
            playerinfo::setSubNumber(values, "NumGridBase10", pet->defence);
            // Entry r names the label for pet->combat[r]. The order follows the combat array, not
            // the label numbers: combat[1] goes to NumGridBase11 and combat[12] to NumGridBase24.
            // Sorting the names would put values under the wrong captions.
            static const char* const kRates[17] = {
                "NumGridBase7",  "NumGridBase11", "NumGridBase8",  "NumGridBase12", "NumGridBase9",  "NumGridBase13",
                "NumGridBase14", "NumGridBase15", "NumGridBase16", "NumGridBase17", "NumGridBase18", "NumGridBase19",
                "NumGridBase24", "NumGridBase20", "NumGridBase21", "NumGridBase23", "NumGridBase22"};
            for (int r = 0; r < 17; ++r) {
                // The combat rates are in hundredths of a percent, so 1250 reads 12%.
                std::snprintf(text, sizeof text, "%d%%", pet->combat[r] / 100);
                playerinfo::setSub(values, kRates[r], text);
            }
            values->setVisible(true);
        }
    }
    // Both numbers are the maximum, so the life line always reads as full, for example 5000/5000.
    std::snprintf(text, sizeof text, "%d/%d", pet->maxLife, pet->maxLife);
    playerinfo::setSub(m_pPetPanel, "HPText", text);
    const struct {
        const char* bar;
        const char* label;
        int growth;
        int maximum;
    } bars[] = {{"Pet_AbilityNow1", "AtkText", pet->growth1, pet->growthLimit1},
                {"Pet_AbilityNow2", "DefText", pet->growth2, pet->growthLimit2},
                {"Pet_AbilityNow3", "LifeText", pet->growth3, pet->growthLimit3}};
    for (const auto& b : bars) {
        // The bar is cropped from its left edge rather than resized: a bar 200 wide with a ratio
        // of 0.5 shows its first 100.
        if (UI* bar = m_pPetPanel->findUI(b.bar))
            bar->SetClip(eng::Rect(0.f, 0.f, float(bar->getWidth()) * playerinfo::growthRatio(b.growth, b.maximum),
                                   float(bar->getHeight())));
        // Growth and its limit are held in tenths and shown without the remainder: 456 of 800
        // reads 45/80. The bar above uses the undivided values.
        std::snprintf(text, sizeof text, "%d/%d", b.growth / 10, b.maximum / 10);
        playerinfo::setSub(m_pPetPanel, b.label, text);
    }
}

// Fills the tips window that the artifact's skills and cards also use. An unknown skill returns
// before anything is written or opened.
void CCheckPlayerUI::openPetSkillTips(int skillId)
{
    UI* tips = tipsWindow();
    const SkillInfo* skill = SkillCfg::instance()->getSkillCfgData(skillId);
    if (!tips || !skill)
        return;
    if (UI* head = tips->findUI("HeadUI11"))
        head->setImageByFullPath(skill->SkillIcon, false);
    if (UI* name = tips->findUI("ItemName"))
        name->setText(skill->SkillName);
    if (UI* desc = tips->findUI("ItemDesc"))
        desc->setText(skill->SkillDesc, 20);
    openTips(tips);
}

// ---- equipment ------------------------------------------------------------------------------------

void CCheckPlayerUI::setEquipProperty(std::vector<pk::PlayerEquipNetData> equips) { m_vecEquip = std::move(equips); }

// Draws the equipment from m_vecEquip, so setEquipProperty must come first. setupSlots has to run
// before the loop, which finds its elements in m_pEquipSlots.
void CCheckPlayerUI::setupEquipSlots()
{
    equipslots::setupSlots(m_pAbilityPage, m_pEquipSlots, TE_CLICK, OnBtnPlayerEquipItem, this, true);
    for (const pk::PlayerEquipNetData& e : m_vecEquip) {
        // enhanceType is the slot number and comes from the network, so it is checked before it
        // indexes the slot array.
        if (e.enhanceType < 0 || e.enhanceType >= equipslots::kSlotCount)
            continue;
        UI* slot = m_pEquipSlots[e.enhanceType];
        if (!slot)
            continue;
        const SEquipmentItem* entry = CEquipmentCfg::GetInstance()->GetById(e.equipDataId);
        UI* item = slot->findUI("item");
        if (entry && item) {
            item->setImageByFullPath("Icon/EquipmentIcon/" + entry->icon, false);
            item->setVisible(true);
            // The slot's placeholder picture would otherwise show together with the piece.
            shown(equipslots::placeholder(m_pAbilityPage, e.enhanceType), false);
            char frame[48] = "";
            // The quality number picks the frame picture: 3 gives ItemLevel3.png. Quality 0 has
            // none.
            if (e.quality != 0)
                std::snprintf(frame, sizeof frame, "UI/Res/ItemLevel%d.png", e.quality);
            item->setSubImage(1, frame);
        }
        // The level is written even when the table has no entry for the piece, since it depends on
        // the record alone.
        if (e.enhanceLevel != 0) {
            char label[32];
            std::snprintf(label, sizeof label, "<O=11>+%d</O>", e.enhanceLevel);
            slot->setText(label, 0, eng::Size(float(slot->getWidth()), float(slot->getHeight())), 68, "Font/8.fnt",
                          false);
            // The glow starts at 21; a piece at exactly 20 has none.
            if (e.enhanceLevel > 20)
                shown(slot->findUI("EquipAnmation"), true);
        } else {
            slot->setText("");
        }
    }
}

// Clears the selection on every slot, whichever number is passed. OnBtnPlayerEquipItem calls it
// before btnPlayerEquipHead looks at the new slot.
void CCheckPlayerUI::BeginPlayerEquipHead(int)
{
    for (UI* slot : m_pEquipSlots)
        if (slot)
            slot->setSelected(false);
}

// Opens the tooltip for the piece in a slot and puts the selection frame around it. Should two
// records name the same slot, the first one counts.
void CCheckPlayerUI::btnPlayerEquipHead(int slot, UI* element)
{
    const pk::PlayerEquipNetData* record = nullptr;
    for (const pk::PlayerEquipNetData& e : m_vecEquip) {
        if (e.enhanceType == slot) {
            record = &e;
            break;
        }
    }
    // Nothing is worn here, so the frame must not stay around the slot clicked before.
    if (!record) {
        CloseEquipedSelUI();
        return;
    }
    UI* frame = part(m_pAbilityPage, "EquipedSelUI");
    if (!frame)
        return;
    // The viewed player's piece, converted without touching the hero's own equipment.
    SPlayerEquipmentItem piece;
    piece.fillFromNetData(record);
    EquipmentTips::instance()->showEquipmentTips(&piece, element);
    frame->setSize(82, 82);
    // The frame starts 5 left of and 5 below the slot's corner so that it surrounds it. Without an
    // element it keeps its last position.
    if (element)
        frame->setPosition(element->getPositionX() - 5.f, element->getPositionY() - 5.f);
    // The frame lies over the slot and would otherwise catch the next click meant for it.
    frame->setIgnoreTouch(true);
    frame->setVisible(true);
}

void CCheckPlayerUI::CloseEquipedSelUI() { shown(part(m_pAbilityPage, "EquipedSelUI"), false); }

// ---- artifact ---------------------------------------------------------------------------------------

void CCheckPlayerUI::initArtifact(pk::RequestLookPlayer_Result* msg)
{
    if (!m_pArtifactPage || !msg)
        return;
    m_nTrumpLevel = msg->artifactLevel;
    const CMagicWeaponData* record = CMagicWeaponConfig::instance()->getDataByLevel(m_nTrumpLevel);
    if (!record)
        return;
    char text[256];
    checkedFormatTo(text, sizeof text, "%d%s", record->level, ::text(241));
    playerinfo::setSub(m_pArtifactPage, "ArtifactLevel", text);
    const struct {
        const char* element;
        int value;
    } values[] = {{"AttackNumerical", record->atk}, {"DefenseNumerical", record->def}, {"LifeNumerical", record->hp}};
    for (const auto& v : values) {
        std::snprintf(text, sizeof text, "+ %d", v.value);
        playerinfo::setSub(m_pArtifactPage, v.element, text);
    }
    // Only the first empty slot previews the coming skill. With skills {501, 0, 0}, slot 1 shows
    // 501, slot 2 the next skill's picture, and slot 3 nothing.
    bool nextShown = false;
    for (int n = 1; n <= 3; ++n) {
        std::snprintf(text, sizeof text, "ArtifactSkill%d", n);
        UI* slot = m_pArtifactPage->findUI(text);
        if (!slot)
            continue;
        // Removed before the cases below, because a slot that ends up empty sets no new picture to
        // replace the old one.
        slot->removeChildByTag(kSkillIconTag);
        slot->setEvent(TE_CLICK, btnOnPassiveSkillClick, nullptr);
        const int id = record->passiveSkills[n - 1];
        slot->setTag(id);
        if (id > 0) {
            if (const SkillInfo* skill = SkillCfg::instance()->getSkillCfgData(id))
                slot->setSubImage(kSkillIconTag, skill->SkillIcon);
        } else if (!nextShown) {
            nextShown = true;
            // Despite its name, nextLevel is used as a skill id here. The slot's tag stays below
            // 1, so the preview has a picture but opens no tips.
            if (const SkillInfo* next = SkillCfg::instance()->getSkillCfgData(record->nextLevel))
                slot->setSubImage(kSkillIconTag, next->SkillIcon);
        }
    }
    // Counts the cards seen per position; index 0 is unused because positions run from 1 to 6.
    int placed[7] = {};
    for (const pk::cardDetail& c : msg->cards) {
        const CMagicCardData* card = CMagicCardConfig::instance()->getDataByID(c.cardId);
        if (!card || c.placed == 0 || card->position2 < 1 || card->position2 > 6)
            continue;
        const int p = card->position2;
        // Two frames belong to each position: the first card at position 2 goes to FrameBase2 and
        // the next one to FrameBase8. A third would land on FrameBase8 again, over the second.
        const int frameNumber = placed[p]++ == 0 ? p : p + 6;
        std::snprintf(text, sizeof text, "FrameBase%d", frameNumber);
        UI* frame = m_pArtifactPage->findUI(text);
        if (!frame)
            continue;
        // A card turns gold once its progress reaches goUp. openMagicTips makes the same test, and
        // the two must agree or frame and tooltip would differ.
        if (CMagicSystemUI::instance()->getProgress(card->id) >= card->goUp)
            frame->setSubImage(1234, "UI/Res/gold_card.png");
        std::snprintf(text, sizeof text, "Icon/ItemIcon/i%d.png", card->icon);
        frame->setSubImage(123, text);
        // Events carry a plain void pointer, so const is cast away for the trip;
        // onBtnCardClick_slot puts it back and the table's record is never written.
        frame->setEvent(TE_CLICK, onBtnCardClick_slot, const_cast<CMagicCardData*>(card));
    }
}

void CCheckPlayerUI::openMagicTips(const SkillInfo* skill)
{
    UI* tips = tipsWindow();
    if (!tips)
        return;
    if (skill) {
        if (UI* head = tips->findUI("HeadUI11"))
            head->setImageByFullPath(skill->SkillIcon, false);
        if (UI* name = tips->findUI("ItemName"))
            name->setText(skill->SkillName, 20, 18);
        std::string desc = skill->SkillDesc;
        // The added note depends on the user's own hero, not on the viewed player, and compares
        // the skill's group, so having learned another skill of that group is enough.
        CHero* h = game::hero();
        if (h && h->isLearnedSkill(skill->SkillGroup))
            desc = checkedFormat("%s%s", desc, text(1080));
        if (UI* about = tips->findUI("ItemDesc"))
            about->setText(desc, 20, 18);
    }
    openTips(tips);
}

void CCheckPlayerUI::openMagicTips(const CMagicCardData* card)
{
    UI* tips = tipsWindow();
    if (!tips)
        return;
    if (card) {
        const bool gold = CMagicSystemUI::instance()->getProgress(card->id) >= card->goUp;
        char icon[48];
        std::snprintf(icon, sizeof icon, "Icon/ItemIcon/i%d.png", card->icon);
        if (UI* head = tips->findUI("HeadUI11"))
            head->setImageByFullPath(icon, false);
        // A gold card's name is wrapped in a colour tag with a bracketed word after it; a plain
        // card's name goes in unchanged.
        const std::string name = gold ? "<C=255,140,20>" + card->name + "(" + text(1250) + ")</C>" : card->name;
        if (UI* title = tips->findUI("ItemName"))
            title->setText(name, 20, 18);
        if (UI* about = tips->findUI("ItemDesc"))
            about->setText(gold ? card->describeGold : card->describe, 20, 18);
    }
    openTips(tips);
}

// ---- acupoints ------------------------------------------------------------------------------------

namespace {

// The first acupoint id of a camp.
int firstAcupoint(int camp)
{
    // Gives the ranges 1 to 13 for any camp not listed, 14 to 26 for camp 1, 27 to 39 for camp 2
    // and 40 to 52 for camp 3.
    switch (camp) {
    case 1: return 14;
    case 2: return 27;
    case 3: return 40;
    default: return 1;
    }
}

// Returns a format whose %d the caller fills with the jewel's level. The colour depends on the
// icon's index, not on the jewel: 0 to 8 cycle through red, blue and green, and 9 to 12 are the
// mixed colour. Icon 4 at level 3 gives PointLiveBlue3.png.
const char* jewelPicture(int icon)
{
    if (icon <= 8) {
        switch (icon % 3) {
        case 0: return "PointLiveRed%d.png";
        case 1: return "PointLiveBlue%d.png";
        default: return "PointLiveGreen%d.png";
        }
    }
    return "PointLiveColor%d.png";
}

// Groups the icons exactly as jewelPicture does, so icon 4, a blue one, gets animation 11. A
// change to one grouping belongs in both.
int idleAnimation(int icon)
{
    if (icon <= 8) {
        switch (icon % 3) {
        case 0: return 14;
        case 1: return 11;
        default: return 12;
        }
    }
    return 13;
}

}  // namespace

// Replaces the jewels and recomputes the totals at once. It must run before initAcupoint, which
// only reads the map and the totals. If a slot comes twice, the later entry wins.
void CCheckPlayerUI::setdiamondSlot(std::vector<pk::diamondSlot> slots)
{
    m_mapDiamondSlot.clear();
    for (const pk::diamondSlot& s : slots)
        m_mapDiamondSlot[s.slot] = PlayerAcupointData{s.slot, s.gem};
    calculatePropetry();
}

void CCheckPlayerUI::calculatePropetry()
{
    // Both totals start from nothing, so a repeated call doesn't count the same jewels twice.
    m_mapPointProperty.clear();
    m_nTotalJewelLevel = 0;
    for (const auto& [id, jewel] : m_mapDiamondSlot) {
        // The record depends on both the acupoint and the jewel's level. A pair without a record
        // adds neither its level nor its bonuses.
        const AcupointLevelData* level = CAcupointCfg::instance()->getAcupointLevelDataByLevel(id, jewel.level);
        if (!level)
            continue;
        m_nTotalJewelLevel += jewel.level;
        const int parts[2][3] = {{level->p1_type, level->p1_fix, level->p1_value},
                                 {level->p2_type, level->p2_fix, level->p2_value}};
        // Bonuses of one type are summed across the jewels, fix and value apart: type 3 with fix
        // 100 and value 50, met again with 200 and 30, ends as 300 and 80.
        for (const auto& p : parts) {
            auto it = m_mapPointProperty.find(p[0]);
            if (it != m_mapPointProperty.end()) {
                it->second.fix += p[1];
                it->second.value += p[2];
            } else {
                m_mapPointProperty[p[0]] = PlayerAcpointPropetry{p[0], p[1], p[2]};
            }
        }
    }
}

void CCheckPlayerUI::initAcupoint(pk::RequestLookPlayer_Result* msg)
{
    if (!m_pAcupointPage || !msg)
        return;
    // The buttons stay hidden in this view; the selection mark returns when btnOnIconCheck places
    // it on a clicked point.
    for (const char* name : {"Button1", "Button2", "ItemSelect1"})
        shown(m_pAcupointPage->findUI(name), false);
    const int first = firstAcupoint(msg->base.camp);
    for (int i = 0; i < kAcupoints; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "pointBack%d", i + 1);
        auto* icon = m_pAcupointPage->find<QVUIAnimation>(name);
        // Stored even when null, so btnOnIconCheck can tell that this point doesn't exist in the
        // layout.
        m_pPointIcons[i] = icon;
        m_pJewelImages[i] = nullptr;
        if (!icon)
            continue;
        // The icon carries its acupoint id while the event carries its index. For camp 2, icon 3
        // has id 27 + 3 = 30.
        icon->setParam64(first + i);
        icon->setEvent(TE_CLICK, btnOnAcpointIconBack, reinterpret_cast<void*>(static_cast<std::intptr_t>(i)));
        icon->setAnimationInfo(0, 19, idleAnimation(i), 1.f, -1, 0, 1);
        // Icon i shows the jewel of its own acupoint, as the totals count it.
        const auto jewel = m_mapDiamondSlot.find(first + i);
        const int level = jewel != m_mapDiamondSlot.end() ? jewel->second.level : 0;
        UI* image = plain(64, 64, 4);
        image->setPosition(0.f, 0.f);
        image->setIgnoreTouch(true);
        icon->addChild(image);
        m_pJewelImages[i] = image;
        // Without a jewel the level is 0; the image stays attached but hidden, and no picture is
        // loaded.
        if (level < 1) {
            image->setVisible(false);
            continue;
        }
        char picture[48];
        std::snprintf(picture, sizeof picture, jewelPicture(i), level);
        ImageCenter::instance().LoadResource(("Origin/" + std::string(picture)).c_str());
        image->setImage(picture, true);
        // Centres the jewel on the icon, then lifts it by 5: an icon of 100 by 100 with an image
        // of 40 by 40 gives the position 30, 35.
        image->setPosition(float(icon->getWidth() / 2 - image->getWidth() / 2),
                           float(icon->getHeight() / 2 - image->getHeight() / 2 + 5));
    }
    auto* list = m_pAcupointPage->find<UIScrollView>("FrameList3");
    if (!list)
        return;
    list->SetScrollType(4);
    list->removeAllChildren();
    list->resetStartPos();
    playerinfo::setSubNumber(m_pAcupointPage, "allLevel", m_nTotalJewelLevel);
    std::string text;
    // A type can give two lines, one for its value and one for its fix; a sum of zero gives none.
    for (const auto& [type, total] : m_mapPointProperty) {
        if (total.value != 0)
            UIText::addStrItemToString(text, playerinfo::bonusLine(type, total.value), kYellow, true);
        if (total.fix != 0)
            UIText::addStrItemToString(text, playerinfo::fixLine(type, total.fix), kYellow, true);
    }
    fillList(list, text, 0.f);
}

// Marks the clicked acupoint and lists its name, level and bonuses. It relies on initAcupoint for
// the icon and its id, and on setdiamondSlot for the jewel.
void CCheckPlayerUI::btnOnIconCheck(int icon)
{
    if (icon < 0 || icon >= kAcupoints || !m_pAcupointPage || !m_pPointIcons[icon])
        return;
    UI* point = m_pPointIcons[icon];
    const int id = static_cast<int>(point->getParam64());
    const auto jewel = m_mapDiamondSlot.find(id);
    const int level = jewel != m_mapDiamondSlot.end() ? jewel->second.level : 0;
    if (UI* mark = m_pAcupointPage->findUI("ItemSelect1")) {
        mark->setPosition(point->getPositionX() - 7.f, point->getPositionY() - 5.f);
        mark->setVisible(true);
    }
    auto* list = m_pAcupointPage->find<UIScrollView>("FrameList2");
    if (!list)
        return;
    list->SetScrollType(4);
    list->removeAllChildren();
    std::string text;
    if (const AcupointData* data = CAcupointCfg::instance()->getAcupointData(id))
        UIText::addStrItemToString(text, data->name, kYellow, false);
    // A point without a jewel is looked up at level 0. If the table has no such record, the list
    // shows just the name.
    if (const AcupointLevelData* record = CAcupointCfg::instance()->getAcupointLevelDataByLevel(id, level)) {
        char line[256];
        // Text 1362 is itself the format string and must take one number, the level.
        checkedFormatTo(line, sizeof line, ::text(1362).c_str(), level);
        UIText::addStrItemToString(text, line, kYellow, true);
        const int parts[2][3] = {{record->p1_type, record->p1_fix, record->p1_value},
                                 {record->p2_type, record->p2_fix, record->p2_value}};
        for (const auto& p : parts) {
            // The bonus names lie in the text table in order of their type, from 447 on: type 3 is
            // text 450.
            const std::string name = ::text(447 + p[0]);
            if (p[2] != 0) {
                // Rate types are held in hundredths of a percent, so 250 reads +2%; other types
                // are shown as they are, 250 as +250.
                if (playerinfo::isRateType(p[0]))
                    checkedFormatTo(line, sizeof line, "%s %s%d%%", name, signOf(p[2]), p[2] / 100);
                else
                    checkedFormatTo(line, sizeof line, "%s %s%d", name, signOf(p[2]), p[2]);
                UIText::addStrItemToString(text, line, kYellow, true);
            }
            // The fix part is a percentage for every type, so it is divided by 100 without asking
            // isRateType: 1500 reads +15%.
            if (p[1] != 0) {
                checkedFormatTo(line, sizeof line, "%s %s%d%%", name, signOf(p[1]), p[1] / 100);
                UIText::addStrItemToString(text, line, kYellow, true);
            }
        }
        if (!record->skillinfo.empty())
            UIText::addStrItemToString(text, record->skillinfo, kYellow, true);
    }
    // The text gets the list's width less 10, which leaves 5 free on either side of a label that
    // starts at 5.
    fillList(list, text, float(list->getWidth() - 10));
}
