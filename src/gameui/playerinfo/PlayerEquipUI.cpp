/*
 * Builds the equipment page, keeps its hero model dressed and switches between the four forge
 * panels. Load fills the slot and label pointers once the layout exists, and the other methods
 * work on those until UnIntialize drops them. A slot press stores its type in m_curSlotType and a
 * page button stores its type in m_pageType; showPlayerEquipFroge combines the two to show one
 * panel for the current slot. The model is dressed in onHeroCreated, which runs from Load or from
 * the next opening, whichever first finds a hero. The forge panels are singletons shared with
 * other screens, except the transfer panel, which this class owns and creates on demand.
 */
#include "gameui/playerinfo/PlayerEquipUI.h"

#include <cstdio>
#include <vector>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "MagicSystem/CEquipTransferAttrUI.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/PanelWindow.h"
#include "UI/UIManager.h"
#include "app/CoreSteps.h"
#include "common/util/Singleton.h"
#include "engine/Director.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/item/CPlayerEquipment.h"
#include "game/sprite/QVUIAnimation.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemPage.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/equip/CEquipmentCfg.h"
#include "gameui/equip/EquipChangePropertyUI.h"
#include "gameui/equip/EquipStrengthenUI.h"
#include "gameui/equip/EquipUpQualityUI.h"
#include "gameui/equip/EquipmentTips.h"
#include "gameui/fashion/CFashionUI.h"
#include "gameui/fashion/FashionCfg.h"
#include "gameui/guild/TerritoryUI.h"
#include "gameui/mall/CBazzar.h"
#include "gameui/playerinfo/CPlayerInfoUI.h"
#include "gameui/playerinfo/PlayerInfoWidgets.h"
#include "protocol/pk_player_artifacts.h"

namespace {

constexpr const char* kLayout = "EquipBase.ui";
constexpr const char* kTipsLayout = "EquipLevelTips.ui";
constexpr const char* kEquipTips = "EquipTips.ui";
constexpr const char* kAtlas = "Origin/PlayerE1.png";

void hideEquipTipsWindow()
{
    if (UI* tips = UIManager::Instance()->findUI(kEquipTips))
        if (tips->isVisible())
            tips->setVisible(false);
}

// The minimum-level tips window, loaded and wired on first use; null without its close.
UI* levelTips()
{
    // The lookup comes first so that the layout is loaded and its close button wired once, however
    // often the tips are shown or hidden.
    UIManager* manager = UIManager::Instance();
    UI* tips = manager->findUI(kTipsLayout);
    if (!tips) {
        tips = manager->loadUI(kTipsLayout, true, 0);
        if (!tips)
            return nullptr;
        // Only the horizontal place is set, 100 right of the middle: on a visible width of 1280
        // that is 640 + 100 = 740.
        tips->setPositionX(eng::Director::getInstance()->getVisibleSize().width / 2.f + 100.f);
        if (UI* close = tips->findUI("TipsClose1"))
            close->setEvent(TE_CLICK, OnBtnClosePlayerEquipMinLevelTips, nullptr);
    }
    // A window without its close button could not be dismissed by the player, so it is reported as
    // absent and never shown.
    return tips->findUI("TipsClose1") ? tips : nullptr;
}

// Handles the touch on a slot; the slot's tag is its equipment type. The fashion slot opens the
// fashion window instead of being selected, and the wing slot does nothing on this page.
void OnBtnEquipItem(UI* slot, void*)
{
    if (!slot)
        return;
    PlayerEquipUI* page = PlayerEquipUI::instance();
    const int t = slot->getTag();
    if (t == equipslots::kFashionSlot) {
        CFashionUI::instance()->Open();
        return;
    }
    // The tag goes on to the equipment lookup and the forge panels as a slot type, so anything
    // outside 0 to kSlotCount - 1 stops here.
    if (t == equipslots::kWingSlot || t < 0 || t >= equipslots::kSlotCount)
        return;
    hideEquipTipsWindow();
    // Stored before the panels update, because showPlayerEquipFroge reads it again when the player
    // changes to another forge page.
    page->setCurShowEquipType(t);
    page->onChangeEquipedSel(CPlayerEquipment::instance()->getEquipedItem(t), 0, slot);
    // Only the panel now in front is refreshed; the others catch up when their page is chosen.
    // With the page type still -1 no panel is touched.
    switch (page->getShowPlayerEquipType()) {
    case 0: EquipStrengthenUI::instance()->update(t); break;
    case 1: EquipUpQualityUI::instance()->update(t); break;
    case 2: EquipChangePropertyUI::instance()->update(t); break;
    case 3: page->updateAttr(); break;
    default: break;
    }
}

void OnBtnShowPlayerEquip(UI* button, void*)
{
    if (!button)
        return;
    // Load tags the buttons 0 to 3, the same numbers as the page types. The type is stored first,
    // and the -1 in the next call then means "keep it".
    PlayerEquipUI::instance()->setShowPlayerEquipType(button->getTag());
    PlayerEquipUI::instance()->showPlayerEquipFroge(-1);
}

// Closes the page together with the tips that float outside it, which would otherwise stay on the
// screen after their slot is gone.
void OnBtnPlayerEqipClose(UI*, void*)
{
    ImageCenter::instance().UnLoadResource(kAtlas);
    if (UI* root = PlayerEquipUI::instance()->getPlayerEquip())
        CMainUIOpenCloseHandle::instance()->CloseUI(root);
    hideEquipTipsWindow();
    ItemTipsUI::instance()->setSelectedCell(nullptr, false);
    OnBtnClosePlayerEquipMinLevelTips(nullptr, nullptr);
}

void onBtnGotoEquipment(UI*, void*) { CPlayerInfoUI::instance()->load(2); }

// Accepts null, so the result of a window lookup can be passed straight in.
void closeIfLoaded(UI* window)
{
    if (window)
        CMainUIOpenCloseHandle::instance()->CloseUI(window);
}

}  // namespace

// Shows the minimum-level tips alone: the equipment tips are cleared with a null item and the
// bag's selected cell is released.
void OnBtnShowPlayerEquipMinLevelTips(UI*, void*)
{
    UI* tips = levelTips();
    if (!tips)
        return;
    tips->setVisible(true);
    tips->Top();
    EquipmentTips::instance()->showEquipmentTips(static_cast<const SPlayerEquipmentItem*>(nullptr), nullptr);
    ItemTipsUI::instance()->setSelectedCell(nullptr, false);
}

// Goes through levelTips as well, so even a close loads the layout when it is not there yet, and
// then hides it.
void OnBtnClosePlayerEquipMinLevelTips(UI*, void*)
{
    if (UI* tips = levelTips())
        tips->setVisible(false);
}

void onBtnUpgradeEquipClick(UI*, void*) { PlayerEquipUI::instance()->showPlayerEquipFroge(-1); }

PlayerEquipUI::PlayerEquipUI() = default;
PlayerEquipUI::~PlayerEquipUI() = default;

PlayerEquipUI* PlayerEquipUI::instance() { return &Singleton<PlayerEquipUI>::instance(); }

// Must run before the page can be opened. Wires the buttons and slots, has the three fixed forge
// panels load their own UI, and puts the model on the stage. It can run again for a new HUD, so
// each pointer is looked up afresh.
int PlayerEquipUI::Load()
{
    ImageCenter::instance().LoadResource(kAtlas);
    playerinfo::loadPictures();
    UI* root = loadPanelWindow(kLayout, {.exclusive = true});
    if (!root)
        return 0;
    equipslots::placeholdersIgnoreTouch(root);
    m_root = root;
    m_fightValue = root->findUI("ctrTextEquipLevel");
    if (!m_fightValue)
        return 0;
    // The label stays hidden until showPlayerEquipFroge has given it a value and opened the page.
    m_fightValue->setVisible(false);
    playerinfo::onClick(root->findUI("minLevelShow"), OnBtnShowPlayerEquipMinLevelTips);
    for (int n = 1; n <= 4; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "PageButton%d", n);
        if (UI* button = root->findUI(name)) {
            // The tag turns the button's number into a page type: "PageButton3" gets 2, the change
            // property page.
            button->setTag(n - 1);
            button->setEvent(TE_CLICK, OnBtnShowPlayerEquip, nullptr);
        }
    }
    equipslots::setupSlots(root, m_slots, TE_TOUCH_DOWN, OnBtnEquipItem, this, false);
    if (UI* close = root->findUI("CloseButton1")) {
        close->setEvent(TE_CLICK, OnBtnPlayerEqipClose, nullptr);
        close->setUIEffectType(UI_EFFECT_CLOSE);
    }
    if (UI* marker = root->findUI("EquipedSelUI")) {
        marker->setVisible(false);
        // The marker must not take touches, or it would block the slot it lies over.
        marker->setIgnoreTouch(true);
    }
    EquipUpQualityUI::instance()->loadUI();
    EquipStrengthenUI::instance()->loadUI();
    EquipChangePropertyUI::instance()->loadUI();
    UI* stage = root->findUI("Player");
    // A second HUD load keeps the model already on the stage; without a stage
    // there is no model.
    m_pPlayerAnimation = nullptr;
    // Cleared even when the model is reused, so that it is dressed and placed again for the
    // present hero.
    m_modelDressed = false;
    if (stage) {
        stage->setIgnoreTouch(true);
        m_pPlayerAnimation = stage->find<QVUIAnimation>("PlayerEquipmentShow");
        if (!m_pPlayerAnimation) {
            m_pPlayerAnimation = playerinfo::modelView("PlayerEquipmentShow");
            stage->addChild(m_pPlayerAnimation);
        }
    }
    // Released once the window is built; showPlayerEquipFroge loads it again at each opening.
    ImageCenter::instance().UnLoadResource(kAtlas);
    playerinfo::onClick(root->findUI("Button11"), onBtnGotoEquipment);
    // A hero that came before the page is dressed now.
    if (game::hero())
        onHeroCreated();
    return 1;
}

// Forgets the borrowed pointers without deleting what they point to. The page type and slot type
// are kept, so the next opening returns to the same forge page, and the transfer panel object
// survives for reuse after its uninit.
void PlayerEquipUI::UnIntialize()
{
    m_pPlayerAnimation = nullptr;
    m_modelDressed = false;
    m_root = nullptr;
    m_selectedSlot = nullptr;
    m_fightValue = nullptr;
    for (UI*& slot : m_slots)
        slot = nullptr;
    EquipUpQualityUI::instance()->unInit();
    if (m_transfer)
        m_transfer->uninit();
}

void PlayerEquipUI::dressModel(bool body, bool wing)
{
    equipslots::dressHero(m_root.live(m_pPlayerAnimation), game::hero(), body, wing);
}

// Dresses and places the model once stage, hero and model are all there. If one is missing,
// m_modelDressed stays false and the next opening tries again.
void PlayerEquipUI::onHeroCreated()
{
    UI* stage = playerinfo::part(m_root, "Player");
    if (!stage || !game::hero() || !m_pPlayerAnimation)
        return;
    dressModel(true, true);
    equipslots::placeModel(m_pPlayerAnimation, stage, 0.f);
    m_modelDressed = true;
}

// Opens or refreshes the page. The order matters: slots are redrawn and the model dressed before
// the window opens, leftover tips are closed next, and the forge panel is updated last.
void PlayerEquipUI::showPlayerEquipFroge(int pageType)
{
    if (pageType >= 0)
        m_pageType = pageType;
    ImageCenter::instance().LoadResource(kAtlas);
    updateEquipedUI();
    if (!m_root)
        return;
    if (!m_modelDressed)
        onHeroCreated();
    CMainUIOpenCloseHandle::instance()->OpenUI(m_root);
    // No page was chosen yet, so the first opening lands on strengthen.
    if (m_pageType == -1)
        m_pageType = 0;
    PlayerEquipCloseAllTips();
    for (int n = 1; n <= 4; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "PageButton%d", n);
        // Exactly one button is marked: with page type 2, only n = 3 compares equal.
        if (UI* button = m_root->findUI(name))
            button->setSelected(m_pageType == n - 1);
    }
    EquipStrengthenUI* strengthen = EquipStrengthenUI::instance();
    EquipUpQualityUI* quality = EquipUpQualityUI::instance();
    EquipChangePropertyUI* change = EquipChangePropertyUI::instance();
    switch (m_pageType) {
    case 0:
    case 1:
    case 2:
        // All three panels are told their state on each call, so changing page also hides the one
        // shown before.
        strengthen->showOrHiddenUI(m_pageType == 0);
        quality->showOrHiddenUI(m_pageType == 1);
        change->showOrHiddenUI(m_pageType == 2);
        // The transfer panel exists only after page 3 was chosen once; before that there is
        // nothing to hide.
        if (m_transfer)
            m_transfer->show(false);
        if (m_pageType == 0)
            strengthen->update(m_curSlotType);
        else if (m_pageType == 1)
            quality->update(m_curSlotType);
        else
            change->update(m_curSlotType);
        break;
    case 3:
        strengthen->showOrHiddenUI(false);
        quality->showOrHiddenUI(false);
        change->showOrHiddenUI(false);
        // Must come before the show below, since updateAttr creates m_transfer on first use.
        updateAttr();
        m_transfer->show(true);
        break;
    default: break;
    }
    if (m_fightValue)
        m_fightValue->setVisible(true);
}

void PlayerEquipUI::updateAttr()
{
    if (!m_transfer)
        m_transfer = std::make_unique<CEquipTransferAttrUI>();
    m_transfer->updateUI();
}

int PlayerEquipUI::onChangeEquipedSel(int itemId, int equipmentId, UI* slot)
{
    return equipslots::select(m_root, m_selectedSlot, slot, itemId, equipmentId, 82, 5, nullptr);
}

// Redraws the fight value and the slots from the hero's current equipment. Without a hero the
// level-bound button is hidden and the null is handed on to redraw.
void PlayerEquipUI::updateEquipedUI()
{
    if (!m_root)
        return;
    CHero* hero = game::hero();
    if (m_fightValue)
        m_fightValue->setText(CPlayerEquipment::instance()->calculateHeroEquipFight());
    // The button appears from level 40: 39 > 39 fails, 40 > 39 holds.
    playerinfo::shown(m_root->findUI("PageButton5"), hero && hero->getLevel() > 39);
    equipslots::SlotLook look;
    look.enhanceFontSize = 10;
    look.setGlowOnEnhance = true;
    equipslots::redraw(m_root, m_slots, hero, look, 68);
    TerritoryUI::ShareInstance()->UpdateBandsEquip();
}

// Changes one layer of the model instead of dressing it whole. The window's visibility is not
// asked, so a closed page stays up to date.
void PlayerEquipUI::ChangeEquipment(int type, int equipmentId)
{
    equipslots::changeLayer(m_root.live(m_pPlayerAnimation), game::hero(), type, equipmentId);
}

// Fashion alters the body only, so the wing is left as it is.
void PlayerEquipUI::ChangeFashion() { dressModel(true, false); }

void PlayerEquipUI::ChangeWing()
{
    updateEquipedUI();
    dressModel(false, true);
}

// Hands out the page's window with its frame, page buttons and close button shown or hidden.
// Hiding also hides the three fixed forge panels, but showing does not bring them back; that takes
// showPlayerEquipFroge.
UI* PlayerEquipUI::getPlayerEquipBackUI(bool show)
{
    if (!m_root)
        return nullptr;
    for (const char* name :
         {"PanelType21", "PageButton1", "PageButton2", "PageButton3", "PageButton4", "CloseButton1", "PanelType11"})
        playerinfo::shown(m_root->findUI(name), show);
    if (!show) {
        EquipUpQualityUI::instance()->showOrHiddenUI(false);
        EquipStrengthenUI::instance()->showOrHiddenUI(false);
        EquipChangePropertyUI::instance()->showOrHiddenUI(false);
    }
    return m_root;
}

// Clears what may lie over the page when it opens: tips, the fast up-quality panel, and the shop,
// password and mail windows. Windows that were never loaded are skipped.
void PlayerEquipUI::PlayerEquipCloseAllTips()
{
    OnBtnClosePlayerEquipMinLevelTips(nullptr, nullptr);
    EquipmentTips::instance()->showEquipmentTips(static_cast<const SPlayerEquipmentItem*>(nullptr), nullptr);
    ItemTipsUI::instance()->setSelectedCell(nullptr, false);
    EquipUpQualityUI::instance()->hideenFastUPQuality();
    UIManager* manager = UIManager::Instance();
    for (const char* name : {"ShopBuy.ui", "MassageChongZhi.ui"})
        closeIfLoaded(manager->findUI(name));
    if (ItemPage* page = ItemBag::instance()->getItemPage(1))
        for (int i = 0; i < 4; ++i)
            closeIfLoaded(page->getPasswordWindow(i));
    closeIfLoaded(CBazzar::instance()->getGoldPassWordManageUI());
    for (const char* name : {"Mail_Item.ui", "Mail_FriendList.ui"})
        closeIfLoaded(manager->findUI(name));
}

// An answer that arrives before the transfer panel was created has nothing to update and is
// dropped.
void PlayerEquipUI::OnGS2U_TransferEquipmentProperty(pk::GS2U_TransferEquipmentProperty* msg)
{
    if (m_transfer)
        m_transfer->OnGS2U_TransferEquipmentProperty(msg);
}

void PlayerEquipUI::OnGetTransferNewPropertyByType(pk::GetTransferNewPropertyByType* msg)
{
    if (m_transfer)
        m_transfer->OnGetTransferNewPropertyByType(msg);
}

namespace {

// Registers the cleanup at start-up. The instance is fetched inside the lambda, so it is looked up
// when the step runs.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "PlayerEquipUI::UnIntialize", [] { PlayerEquipUI::instance()->UnIntialize(); }),
};

}  // namespace
