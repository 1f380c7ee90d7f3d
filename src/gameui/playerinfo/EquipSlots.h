// The twelve equipment slots the equipment page, its twin in the information window and
// the view of another player share: the slot elements by equipment type, the children
// each slot gets ("item" with the icon, quality frame and enhance label, and the glow
// "EquipAnmation"), the selection marker and the hero model's dress.
#pragma once

#include "UI/UI.h"

class CHero;
class QVUIAnimation;
struct SEquipmentItem;
struct SPlayerEquipmentItem;

namespace equipslots {

inline constexpr int kSlotCount = 12;
inline constexpr int kWingSlot = 10;
inline constexpr int kFashionSlot = 11;

// The slot element of each equipment type 0 to 11.
const char* slotName(int type);

// Finds the slots in the root and sets each up: the user data, tag = type, the pressed or
// clicked callback, touch sound kind 2, the "item" and "EquipAnmation" children.
// removeChildren first empties a slot (the view does).
void setupSlots(UI* root, UI* (&slots)[kSlotCount], TEventType event, UIEventFun fun, void* data, bool removeChildren);
// The placeholder picture of a slot ("E_equipbaseicon%d"), or null.
UI* placeholder(UI* root, int type);
// Makes the twelve placeholders ignore touches (or shows them all).
void placeholdersIgnoreTouch(UI* root);
void showPlaceholders(UI* root);

// How one twin writes a worn piece.
struct SlotLook {
    int enhanceFontSize = 10;
    bool setGlowOnEnhance = true;  // the page sets kind 19's animation again above +20
};
// Shows a worn record in its slot's "item": icon, quality frame, enhance label and glow.
void showPiece(UI* root, UI* slot, const SPlayerEquipmentItem& piece, const SlotLook& look);
// Empties a slot's "item" and glow (a slot whose piece went off).
void clearSlot(UI* slot);
// The fashion and wing slots from the wardrobe and the wing table.
void showFashionAndWing(UI* root, UI* (&slots)[kSlotCount], CHero* hero);

// The selection marker "EquipedSelUI" moved onto the slot: size x size at the slot's
// position minus the offset.
void moveMarker(UI* root, UI* slot, int size, int offset);

// The dress of the hero model: body and weapon by fashion or by the clothes and weapon
// worn, the wing from hero level 40.
void dressHero(QVUIAnimation* model, CHero* hero, bool body, bool wing);
// Loads the weapon (type 1) or clothes (type 6) of an equipment id on the model; nothing
// for another type or while the hero wears a fashion the fashion table knows.
void changeLayer(QVUIAnimation* model, CHero* hero, int type, int equipmentId);
// The slot press's selection: the tooltip on a second press of a slot with a worn piece
// (or a table entry), the selected slot, and the marker moved onto the slot. `before`
// runs before a tooltip opens (the twin closes the fast quality-up dialog). 0 when the
// piece has no table entry or the root has no marker.
int select(UI* root, UI*& selected, UI* slot, int itemId, int equipmentId, int markerSize, int offset,
           void (*before)());
// The slots redrawn from the hero's worn equipment, the wardrobe and the wing table, with
// the minimum enhance level in "minLevelShow" (its alignment code given).
void redraw(UI* root, UI* (&slots)[kSlotCount], CHero* hero, const SlotLook& look, int minLevelAlignment);

// Starts the dressed model's idle animation at scale 1.5, placed on the stage "Player".
void placeModel(QVUIAnimation* model, UI* stage, float y);

}  // namespace equipslots
