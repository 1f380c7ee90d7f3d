/*
 * Fills and redraws the slots for worn equipment, and dresses the hero model that stands beside
 * them. setupSlots has to run first: it fills the caller's slots array, tags each slot with its
 * equipment type and adds the hidden icon and glow children that the drawing functions look up by
 * name. redraw then brings back the placeholders, draws fashion and wing, clears the ordinary
 * slots and hands each worn record to showPiece. Selection state stays with the caller, who passes
 * it to select by reference, while dressHero, changeLayer and placeModel work only on the model.
 */
#include "gameui/playerinfo/EquipSlots.h"

#include <cstdio>
#include <vector>

#include "UI/UIData.h"
#include "UI/UIParts.h"
#include "common/tables/WingCfg.h"
#include "game/actor/CHero.h"
#include "game/item/CPlayerEquipment.h"
#include "game/sprite/Animation.h"
#include "game/sprite/QVUIAnimation.h"
#include "gameui/equip/CEquipmentCfg.h"
#include "gameui/equip/EquipmentTips.h"
#include "gameui/fashion/CFashionUI.h"
#include "gameui/fashion/FashionCfg.h"
#include "gameui/playerinfo/PlayerInfoWidgets.h"

namespace equipslots {

namespace {

// The index is the equipment type, so the order is fixed: 1 is the weapon and 6 the clothes, as
// dressHero and changeLayer expect, and 10 and 11 have to agree with kWingSlot and kFashionSlot.
const char* const kSlotNames[kSlotCount] = {
    "ctrBtnRing",    "ctrBtnWeapon", "ctrBtnCap",  "ctrBtnShoulder",    "btnPants", "ctrBtnArm",
    "ctrBtnClothes", "ctrBtnBelt",   "ctrBtnShoe", "ctrBtnAccessories", "btnWing",  "ctrBtnFashion",
};

// The equipment ids whose worn pieces glow with the second effect.
bool glowsSpecially(int equipmentId)
{
    return equipmentId == 10 || equipmentId == 32 || equipmentId == 54 || equipmentId == 76;
}

QVUIAnimation* glowOf(UI* slot) { return uiparts::find<QVUIAnimation>(slot, "EquipAnmation"); }

void iconImage(UI* item, int iconNumber)
{
    char path[64];
    std::snprintf(path, sizeof path, "Icon/EquipmentIcon/eq%d.png", iconNumber);
    item->setImageByFullPath(path, false);
}

}  // namespace

// A type outside 0 to 11 gives an empty string, not null, so the result can always be read as a C
// string.
const char* slotName(int type) { return type >= 0 && type < kSlotCount ? kSlotNames[type] : ""; }

UI* placeholder(UI* root, int type)
{
    char name[32];
    std::snprintf(name, sizeof name, "E_equipbaseicon%d", type);
    return playerinfo::part(root, name);
}

void placeholdersIgnoreTouch(UI* root)
{
    for (int i = 0; i < kSlotCount; ++i)
        if (UI* p = placeholder(root, i))
            p->setIgnoreTouch(true);
}

void showPlaceholders(UI* root)
{
    for (int i = 0; i < kSlotCount; ++i)
        playerinfo::shown(placeholder(root, i), true);
}

void setupSlots(UI* root, UI* (&slots)[kSlotCount], TEventType event, UIEventFun fun, void* data, bool removeChildren)
{
    for (int i = 0; i < kSlotCount; ++i) {
        UI* slot = playerinfo::part(root, kSlotNames[i]);
        // Stored even when null, so an entry left from an earlier root cannot survive; code that
        // uses the array has to expect null entries.
        slots[i] = slot;
        if (!slot)
            continue;
        slot->setUserData(data);
        // showPiece reads this tag back to know which placeholder to hide, so it must stay the
        // equipment type.
        slot->setTag(i);
        slot->setEvent(event, fun, data);
        slot->setPlayEffect(true);
        slot->setUIEffectType(UI_EFFECT_SELECT);
        // This has to come before the new children are added, or it would remove them as well.
        if (removeChildren)
            slot->removeAllChildren();
        UIData itemRecord;
        itemRecord.m_strName = "item";
        itemRecord.m_strImage = "Null.png";
        // The 13 taken off is twice the 6.5 offset used below: a slot 80 wide gets an item 67
        // wide, with 6.5 left over on either side.
        itemRecord.m_width = slot->getWidth() - 13;
        itemRecord.m_height = slot->getHeight() - 13;
        itemRecord.m_align = 4;
        UI* item = itemRecord.createUI();
        if (!item)
            continue;
        item->setPosition(6.5f, 6.5f);
        item->setVisible(false);
        item->setIgnoreTouch(true);
        slot->addChild(item);
        UIData glowRecord;
        glowRecord.m_strName = "EquipAnmation";
        glowRecord.m_type = UI_TYPE_ANIMATION;
        // The cast gives null when the created element is not an animation; the slot then keeps
        // its item and simply has no glow, which showPiece allows for.
        auto* glow = dynamic_cast<QVUIAnimation*>(glowRecord.createUI());
        if (!glow)
            continue;
        glow->setAnimationInfo(0, 19, 30, 1.f, -1, 0, 1);
        glow->setVisible(false);
        const float w = float(slot->getWidth()), h = float(slot->getHeight());
        glow->fitToSize(slot, 30, eng::Size(w, h), eng::Point(w / 2.f - 2.f, h / 2.f + 2.f));
        slot->addChild(glow);
    }
}

// Draws over whatever the slot held and never hides an old glow, so redraw calls clearSlot
// beforehand. A record without a table entry leaves the slot untouched.
void showPiece(UI* root, UI* slot, const SPlayerEquipmentItem& piece, const SlotLook& look)
{
    UI* item = playerinfo::part(slot, "item");
    if (!slot || !item || !piece.pEquip)
        return;
    item->setImageByFullPath("Icon/EquipmentIcon/" + piece.pEquip->icon, false);
    item->setVisible(true);
    char frame[64] = "";
    if (piece.Quality != 0)
        std::snprintf(frame, sizeof frame, "UI/Res/ItemLevel%d.png", piece.Quality);
    item->setSubImage(1, frame);
    QVUIAnimation* glow = glowOf(slot);
    // Level 20 gives only the label "+20", and level 21 adds the glow. At level 0 there is
    // neither, even for the special equipment ids.
    if (piece.Level > 0) {
        char label[32];
        std::snprintf(label, sizeof label, "<O=11>+%d</O>", piece.Level);
        item->setText(label, look.enhanceFontSize, eng::Size(float(item->getWidth()), float(item->getHeight())), 68,
                      "Font/8.fnt", false);
        if (piece.Level > 20 && glow) {
            // The special branch below may have left its own animation on this same element, so
            // the ordinary one is set again.
            if (look.setGlowOnEnhance)
                glow->setAnimationInfo(0, 19, 30, 1.f, -1, 0, 1);
            glow->setVisible(true);
        }
        // Runs after the level check so that the special animation wins when both apply, and it
        // needs no level above 20.
        if (glow && piece.isEquiped && glowsSpecially(piece.equip)) {
            glow->setAnimationInfo(0, 21, 13, 1.f, -1, 0, 1);
            glow->setVisible(true);
        }
    } else {
        item->setText("");
    }
    playerinfo::shown(placeholder(root, slot->getTag()), false);
}

// Does not bring the placeholder back; redraw has already shown them all by the time it calls
// this.
void clearSlot(UI* slot)
{
    if (UI* item = playerinfo::part(slot, "item")) {
        item->setVisible(false);
        item->setText("");
    }
    playerinfo::shown(glowOf(slot), false);
}

// An empty slot only has its item hidden here, so the placeholders must be shown before this call,
// as redraw does.
void showFashionAndWing(UI* root, UI* (&slots)[kSlotCount], CHero* hero)
{
    if (UI* item = playerinfo::part(slots[kFashionSlot], "item")) {
        const PlayerFashionData* worn = CFashionUI::instance()->GetEquipFashion();
        const FashionData* fashion = worn ? FashionCfg::instance()->getFashionData(worn->fashionId) : nullptr;
        if (fashion) {
            iconImage(item, fashion->equip_icon_id);
            item->setVisible(true);
            playerinfo::shown(placeholder(root, kFashionSlot), false);
        } else {
            item->setVisible(false);
        }
    }
    if (UI* item = playerinfo::part(slots[kWingSlot], "item")) {
        const WingData* wing = hero ? WingCfg::instance()->getWingCfgData(hero->getWingLevel()) : nullptr;
        // A wing entry is looked up only when there is a hero, so a non-null wing makes the hero
        // safe to use here. The limit is the same level 40 as in dressHero.
        if (wing && hero->getLevel() > 39) {
            iconImage(item, wing->equip_icon_id);
            item->setVisible(true);
            playerinfo::shown(placeholder(root, kWingSlot), false);
        } else {
            item->setVisible(false);
        }
    }
}

void moveMarker(UI* root, UI* slot, int size, int offset)
{
    UI* marker = playerinfo::part(root, "EquipedSelUI");
    if (!marker || !slot)
        return;
    marker->setSize(size, size);
    // With offset 5, a slot at (100, 200) puts the marker at (95, 195), so a marker larger than
    // the slot by twice the offset surrounds it evenly.
    marker->setPosition(slot->getPositionX() - float(offset), slot->getPositionY() - float(offset));
    marker->setVisible(true);
}

void dressHero(QVUIAnimation* model, CHero* hero, bool body, bool wing)
{
    Animation* animation = model ? model->getAnimation() : nullptr;
    if (!animation || !hero)
        return;
    if (body) {
        playerinfo::Dress d;
        d.camp = hero->getCamp();
        d.sex = hero->getSex();
        // A fashion found in the table replaces both clothes and weapon: only fashionBody is
        // filled in, and the worn equipment is not consulted.
        if (const FashionData* fashion = FashionCfg::instance()->getFashionData(hero->getFashionID())) {
            d.fashionBody = fashion->mo_id;
        } else {
            CEquipmentCfg* table = CEquipmentCfg::GetInstance();
            CPlayerEquipment* worn = CPlayerEquipment::instance();
            const SEquipmentItem* clothes = table->GetById(worn->getEquipedDataID(6));
            const SEquipmentItem* weapon = table->GetById(worn->getEquipedDataID(1));
            // Sprite 1 stands in when nothing is worn or the table lacks the id.
            d.body = clothes ? clothes->UseSpriteID : 1;
            d.weapon = weapon ? weapon->UseSpriteID : 1;
        }
        playerinfo::dressBody(animation, d, true);
    }
    if (wing) {
        // Stays 0 below level 40 or without a wing entry, and dressWing is still called with that
        // 0. This local hides the parameter of the same name.
        int model = 0;
        if (hero->getLevel() >= 40)
            if (const WingData* w = WingCfg::instance()->getWingCfgData(hero->getWingLevel()))
                model = w->model_id;
        playerinfo::dressWing(animation, model, hero->getSex());
    }
}

void changeLayer(QVUIAnimation* model, CHero* hero, int type, int equipmentId)
{
    Animation* animation = model ? model->getAnimation() : nullptr;
    if (!hero || !animation || (type != 1 && type != 6))
        return;
    // While such a fashion is worn, dressHero takes no sprite from clothes or weapon, so a changed
    // piece must not alter the model either.
    if (FashionCfg::instance()->getFashionData(hero->getFashionID()))
        return;
    const SEquipmentItem* entry = CEquipmentCfg::GetInstance()->GetById(equipmentId);
    animation->LoadASprite(hero->getCamp(), type == 1 ? 12 : 1, hero->getSex(), entry ? entry->UseSpriteID : 1, true,
                           false);
}

// The first press on a slot only stores it in selected and moves the marker; pressing the same
// slot again runs before and opens the tooltip. A worn record found by itemId takes precedence,
// and equipmentId is looked up only when there is none.
int select(UI* root, UI*& selected, UI* slot, int itemId, int equipmentId, int markerSize, int offset, void (*before)())
{
    const SPlayerEquipmentItem* piece = CPlayerEquipment::instance()->findPlayerEquip(itemId);
    if (piece && !piece->pEquip) {
        selected = nullptr;
        return 0;
    }
    const SEquipmentItem* entry = piece ? nullptr : CEquipmentCfg::GetInstance()->GetById(equipmentId);
    // Checked before selected or the tooltip changes, so a root without the marker leaves the
    // selection as it was.
    if (!playerinfo::part(root, "EquipedSelUI"))
        return 0;
    EquipmentTips* tips = EquipmentTips::instance();
    if (piece || entry) {
        if (slot && slot == selected) {
            if (before)
                before();
            if (piece)
                tips->showEquipmentTips(piece, slot);
            else
                tips->showEquipmentTips(entry, slot);
        }
        selected = slot;
    } else {
        // The cast picks one of the two pointer overloads, since a bare nullptr would be
        // ambiguous. The marker still moves to the slot and the result is 1, although nothing
        // stays selected.
        tips->showEquipmentTips(static_cast<const SPlayerEquipmentItem*>(nullptr), nullptr);
        selected = nullptr;
    }
    moveMarker(root, slot, markerSize, offset);
    return 1;
}

void redraw(UI* root, UI* (&slots)[kSlotCount], CHero* hero, const SlotLook& look, int minLevelAlignment)
{
    if (UI* minLevel = playerinfo::part(root, "minLevelShow")) {
        char label[32];
        std::snprintf(label, sizeof label, "<O=11>+%d</O>", hero ? hero->getMinEquipLevel() : 0);
        minLevel->setText(label, 0, eng::Size(float(minLevel->getWidth()), float(minLevel->getHeight())),
                          minLevelAlignment, "Font/8.fnt", false);
    }
    // Order matters: all placeholders come back first, then each filled slot hides its own. The
    // clearing loop stops before kWingSlot because the wing and fashion slots have just been
    // drawn.
    showPlaceholders(root);
    showFashionAndWing(root, slots, hero);
    // Ordinary slots whose piece went off lose their icon and glow.
    for (int t = 0; t < kWingSlot; ++t)
        clearSlot(slots[t]);
    std::vector<const SPlayerEquipmentItem*> worn;
    CPlayerEquipment::instance()->getEquiped(worn, true);
    // The type comes from table data and indexes the slots array, so it is checked against both
    // ends first.
    for (const SPlayerEquipmentItem* piece : worn)
        if (piece && piece->pEquip && piece->pEquip->type >= 0 && piece->pEquip->type < kSlotCount)
            showPiece(root, slots[piece->pEquip->type], *piece, look);
}

void placeModel(QVUIAnimation* model, UI* stage, float y)
{
    if (!model || !stage)
        return;
    if (Animation* animation = model->getAnimation()) {
        animation->setAnim(9, 0, -1, 0);
        animation->setScale(1.5f);
    }
    model->setPosition(float(stage->getWidth()) / 2.f, y);
    stage->setIgnoreTouch(true);
    // Calling again with the same stage sets animation, scale and position anew without adding the
    // model a second time.
    if (model->getParent() != stage)
        stage->addChild(model);
}

}  // namespace equipslots
