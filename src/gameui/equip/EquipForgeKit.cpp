/*
 * Small stateless helpers for the forge panels: they look up worn records and bag counts, load and
 * wire layout elements, and open effects, item tips and the purchase window. Elements are passed
 * along as pointers that may be null, so a panel can chain loadPanel, wire and overlay and test
 * just the results it depends on.
 */
#include "gameui/equip/EquipForgeKit.h"

#include "UI/UI.h"
#include "UI/UIData.h"
#include "UI/UIManager.h"
#include "UI/UIParts.h"
#include "app/SceneInstance.h"
#include "common/tables/CText.h"
#include "game/actor/CPlayer.h"
#include "game/item/CPlayerEquipment.h"
#include "game/sfx/ISFX.h"
#include "game/sfx/SFXModule.h"
#include "game/sprite/Animation.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemPage.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/mall/CBazzarItem.h"

int EquipForgeKit::bagCount(int itemId)
{
    ItemPage* page = ItemBag::instance()->getBagPage();
    return page ? page->getItemCount(itemId) : 0;
}

// The needed number comes first: need 5 with 3 in the bag gives a red "5/3", while 5 of 5 stays
// uncoloured.
std::string EquipForgeKit::countText(int need, int have)
{
    return format(have < need ? "<C=255,0,0>%d/%d</C>" : "%d/%d", need, have);
}

// Goes from slot to database id to record. Id 0 means nothing is worn there and gives null, so
// callers must test the result.
SPlayerEquipmentItem* EquipForgeKit::wornRecord(int slot)
{
    CPlayerEquipment* equipment = CPlayerEquipment::instance();
    const int dbId = equipment->getEquipedItem(slot);
    return dbId ? equipment->findPlayerEquip(dbId) : nullptr;
}

// Searches the parent by layout name first, so loading a panel again returns the element already
// there.
UI* EquipForgeKit::loadPanel(UI* parent, const char* layout)
{
    if (!parent)
        return nullptr;
    if (UI* existing = parent->findUI(layout))
        return existing;
    return parent->loadChild(layout);
}

// Returns the element so that it can be handed on, for example to overlay. With sound false the
// element's existing effect settings are left untouched.
UI* EquipForgeKit::wire(UI* root, const char* name, Callback callback, bool sound)
{
    UI* element = uiparts::part(root, name);
    if (!element)
        return nullptr;
    element->setEvent(TE_CLICK, callback, nullptr);
    if (sound) {
        element->setPlayEffect(true);
        element->setUIEffectType(UI_EFFECT_BUTTON);
    }
    return element;
}

// Creates a square picture centred on another element, or returns the one already in root under
// that name without moving it.
UI* EquipForgeKit::overlay(UI* root, UI* over, const char* name, int size)
{
    if (!root || !over)
        return nullptr;
    if (UI* existing = root->findUI(name))
        return existing;
    UIData data;
    data.m_strName = name;
    data.m_width = size;
    data.m_height = size;
    data.m_align = 4;
    data.m_strImage = "Null.png";
    UI* element = data.createUI();
    if (!element)
        return nullptr;
    // Half the size difference centres it: over at x 100 and 80 wide with size 64 gives 108.
    element->setPosition(over->getPosition().x + float(over->getWidth() - size) / 2.f,
                         over->getPosition().y + float(over->getHeight() - size) / 2.f);
    // The picture covers a clickable frame, so it must let touches through to it.
    element->setIgnoreTouch(true);
    root->addChild(element);
    return element;
}

// Both checks come before the effect is created, so none is made without a module to hand it to.
void EquipForgeKit::effect(UI* at, int anim, float scaleX, float scaleY, float down)
{
    SFXModule* module = SceneInstance::instance().getSFXModule();
    if (!at || !module)
        return;
    AnimSFX* sfx = AnimSFX::createLooping(6, anim, 1.f, eSFXLocation_SceneFrontUI, eLifeStyle_Timed);
    sfx->GetAnimation()->setScale(scaleX, scaleY);
    sfx->SetFollowCamera(true);
    const eng::Point p = at->getRealPos();
    // The position is the element's centre less the offset: y 200, height 60 and down 10 give 220.
    sfx->SetOriginPosition(eng::Point(p.x + float(at->getWidth()) / 2.f, p.y + float(at->getHeight()) / 2.f - down));
    module->AddSFX(sfx);
}

// The element's tag is the item id, with 0 for no item. If the tips window is already visible, the
// click clears the selection instead.
void EquipForgeKit::toggleItemTips(UI* element)
{
    const UI* window = UIManager::Instance()->findUI("Tips1.ui");
    const bool open = window && window->isVisible();
    if (element && !open && element->getTag() != 0) {
        const eng::Point p = element->getRealPos();
        ItemTipsUI::instance()->setSelectedCell(
            element->getTag(), eng::Rect(p.x, p.y, float(element->getWidth()), float(element->getHeight())));
    } else {
        ItemTipsUI::instance()->setSelectedCell(nullptr, false);
    }
}

// The count element, needed number and item id are handed over before Open shows the purchase
// window.
void EquipForgeKit::quickBuy(UI* count, int itemId, int need)
{
    CBazzarItem* buy = CBazzarItem::instance();
    buy->setIsUpdataUI(true);
    buy->setNumberChangeData(count, nullptr, need, itemId, true);
    buy->Open(itemId, 0);
}
