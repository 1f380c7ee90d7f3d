/*
 * Shows the hero's equipment inside the information window and steers what stands beside it, the
 * equipment tree or the wing panel. Load needs that window to exist and attaches the panel hidden;
 * Show then redraws the slots and makes sure the model is dressed. A touch on a slot runs through
 * pressSlot, which picks the neighbouring panel first, then moves the selection and updates the
 * tree. The model is made on demand and m_attached records whether it has reached the stage, so a
 * hero that arrives late is handled at the next Show. UnIntialize forgets all of these pointers.
 */
#include "gameui/playerinfo/PlayerInfoEquipUI.h"

#include <cstdio>
#include <vector>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/UIManager.h"
#include "app/CoreSteps.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "game/item/CPlayerEquipment.h"
#include "game/sprite/QVUIAnimation.h"
#include "gameui/equip/CEquipmentCfg.h"
#include "gameui/equip/EquipTreeUI.h"
#include "gameui/equip/EquipUpQualityUI.h"
#include "gameui/equip/EquipmentTips.h"
#include "gameui/fashion/CFashionUI.h"
#include "gameui/fashion/FashionCfg.h"
#include "gameui/playerinfo/CPlayerInfoUI.h"
#include "gameui/playerinfo/PlayerEquipUI.h"
#include "gameui/playerinfo/PlayerInfoWidgets.h"

namespace {

constexpr const char* kInfoWindow = "Player_InfoBase.ui";

void OnInfoBtnEquipItem(UI* slot, void*) { PlayerInfoEquipUI::instance()->pressSlot(slot); }

}  // namespace

PlayerInfoEquipUI::~PlayerInfoEquipUI() { UnIntialize(); }

PlayerInfoEquipUI* PlayerInfoEquipUI::instance() { return &Singleton<PlayerInfoEquipUI>::instance(); }

int PlayerInfoEquipUI::Load()
{
    UI* window = UIManager::Instance()->findUI(kInfoWindow);
    if (!window)
        return 0;
    m_root = window->loadChild("PlayerEquip2.ui");
    if (!m_root)
        return 0;
    // Stays hidden until Show, which also fills the slots.
    m_root->setVisible(false);
    playerinfo::onClick(m_root->findUI("minLevelShow"), OnBtnShowPlayerEquipMinLevelTips);
    equipslots::placeholdersIgnoreTouch(m_root);
    equipslots::setupSlots(m_root, m_slots, TE_TOUCH_DOWN, OnInfoBtnEquipItem, nullptr, false);
    if (UI* marker = m_root->findUI("EquipedSelUI")) {
        marker->setVisible(false);
        marker->setIgnoreTouch(true);
    }
    playerinfo::onClick(m_root->findUI("Button11"), onBtnUpgradeEquipClick);
    // Starts with slot 1 selected, so the tree has a type to show from the beginning. A missing
    // slot is null, and pressSlot ignores it.
    pressSlot(m_slots[1]);
    return 1;
}

// Hiding needs only the flag; showing also redraws, since equipment may have changed while the
// panel was hidden.
void PlayerInfoEquipUI::Show(bool show)
{
    if (!m_root)
        return;
    m_root->setVisible(show);
    if (!show)
        return;
    ImageCenter::instance().LoadResource("Origin/PlayerE1.png");
    updateEquipedUI();
    // The model is made once; a hero that came after it is dressed and put on the stage.
    if (!m_model || !m_attached)
        onHeroCreated();
}

// Makes the model even when stage or hero is missing, but attaches it only when both are there.
// Until then m_attached stays false and Show calls this again.
void PlayerInfoEquipUI::onHeroCreated()
{
    if (!m_model)
        m_model = playerinfo::modelView("PlayerShow");
    UI* stage = playerinfo::part(m_root, "Player");
    if (!stage || !game::hero())
        return;
    dressModel(true, true);
    equipslots::placeModel(m_model, stage, 0.f);
    m_attached = true;
}

// Drops the pointers without deleting anything. With m_model null and m_attached false, the next
// Show makes and dresses a new model.
void PlayerInfoEquipUI::UnIntialize()
{
    m_root = nullptr;
    m_selectedSlot = nullptr;
    m_model = nullptr;
    m_attached = false;
    for (UI*& slot : m_slots)
        slot = nullptr;
}

void PlayerInfoEquipUI::dressModel(bool body, bool wing)
{
    equipslots::dressHero(m_root.live(m_model), game::hero(), body, wing);
}

// Handles a slot by its tag. Fashion opens its own window and leaves the selection alone; the wing
// slot and the ordinary slots select themselves and swap the panel beside them.
void PlayerInfoEquipUI::pressSlot(UI* slot)
{
    if (!slot)
        return;
    const int t = slot->getTag();
    if (t == equipslots::kFashionSlot) {
        CFashionUI::instance()->Open();
        return;
    }
    if (t < 0 || t >= equipslots::kSlotCount)
        return;
    EquipTreeUI* tree = EquipTreeUI::instance();
    if (t == equipslots::kWingSlot) {
        CPlayer* hero = game::heroPlayer();
        // Below level 40 the press ends here, before anything changes, so the earlier slot and its
        // panel stay in place.
        if (!hero || hero->getLevel() < 40)
            return;
        CPlayerInfoUI::instance()->showWingUI(true);
        tree->showOrHiddenUI(false);
    } else {
        // The wing panel and the tree share the place beside the slots, so one is hidden whenever
        // the other is shown.
        CPlayerInfoUI::instance()->showWingUI(false);
        tree->showOrHiddenUI(true);
        if (UI* tips = UIManager::Instance()->findUI("EquipTips.ui"))
            if (tips->isVisible())
                tips->setVisible(false);
        EquipUpQualityUI::instance()->hideenFastUPQuality();
    }
    onChangeEquipedSel(CPlayerEquipment::instance()->getEquipedItem(t), 0, slot);
    // Runs for the wing slot too, although its tree is hidden at that moment.
    tree->update(t, true);
}

// Like the equipment page's selection, but with a callback that puts away the fast up-quality
// panel.
int PlayerInfoEquipUI::onChangeEquipedSel(int itemId, int equipmentId, UI* slot)
{
    return equipslots::select(m_root, m_selectedSlot, slot, itemId, equipmentId, 79, 3,
                              [] { EquipUpQualityUI::instance()->hideenFastUPQuality(); });
}

void PlayerInfoEquipUI::updateEquipedUI()
{
    // The tree is refreshed before the root is tested, so it follows equipment changes even when
    // this panel was not loaded.
    EquipTreeUI::instance()->updateUI();
    EquipTreeUI::instance()->updateTreeCellSelected();
    if (!m_root)
        return;
    if (UI* value = m_root->findUI("NumGridBase1"))
        value->setText(CPlayerEquipment::instance()->calculateHeroEquipFight());
    equipslots::SlotLook look;
    // Here the slots are drawn with an enhance font size of 0 and without the glow, where the
    // equipment page uses 10 and turns it on.
    look.enhanceFontSize = 0;
    look.setGlowOnEnhance = false;
    equipslots::redraw(m_root, m_slots, game::hero(), look, 65);
}

void PlayerInfoEquipUI::ChangeEquipment(int type, int equipmentId)
{
    equipslots::changeLayer(m_root.live(m_model), game::hero(), type, equipmentId);
}

// The model does not exist before the first Show or hero; nothing is lost by returning, as
// onHeroCreated dresses body and wing in full.
void PlayerInfoEquipUI::ChangeFashion()
{
    if (m_root && m_model)
        dressModel(true, false);
}

void PlayerInfoEquipUI::ChangeWing()
{
    if (!m_root || !m_model)
        return;
    // The slots are redrawn first, so the wing slot and the model change together.
    updateEquipedUI();
    dressModel(false, true);
}

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "PlayerInfoEquipUI::UnIntialize",
               [] { PlayerInfoEquipUI::instance()->UnIntialize(); }),
};

}  // namespace
