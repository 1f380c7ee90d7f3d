/*
 * Shows up to eight flowers from the table and gives one of them to a chosen player. Open() stores
 * the target, a slot click stores the flower id, and the give button asks for confirmation; on
 * yes, giveFlowers() either sends the request or opens the shop window when the bag holds none.
 * The click handlers are free functions that reach this state through the singleton. Leaving runs
 * unInit(), which drops the window pointers, so the window has to be built again before the next
 * use.
 */
#include "gameui/flower/CFlowersUI.h"

#include <cstdint>

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIData.h"
#include "UI/UIManager.h"
#include "UI/UIMarkup.h"
#include "app/CoreSteps.h"
#include "common/tables/CText.h"
#include "common/tables/TableReader.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "game/item/ItemCfg.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemPage.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/mail/MailSupport.h"
#include "gameui/mall/CBazzarItem.h"
#include "protocol/pk_player_social.h"

using namespace mailui;

namespace {

// A bag page that does not exist yet counts as holding nothing, which sends giveFlowers() down its
// shop path.
int bagCount(int itemId)
{
    ItemPage* page = ItemBag::instance()->getBagPage();
    return page ? page->getItemCount(itemId) : 0;
}

// Item ids travel in the void* data of events and icons. The pointer is only a carrier and must
// never be dereferenced; asId() turns it back. Id 0 is the same as nullptr, which is what an empty
// slot carries.
void* asPointer(int id) { return reinterpret_cast<void*>(static_cast<intptr_t>(id)); }
int asId(void* p) { return static_cast<int>(reinterpret_cast<intptr_t>(p)); }

}  // namespace

CFlowersCfg* CFlowersCfg::instance()
{
    return loadOnce(Singleton<CFlowersCfg>::instance(), [](CFlowersCfg& cfg) { cfg.init("Flowers"); });
}

void CFlowersCfg::init(const char* group)
{
    using F = FlowersData;
    static const CfgColumn<F> kColumns[] = {
        {"ItemID", &F::ItemID},     {"MeiLi_Value", &F::MeiLi_Value}, {"HaoGanDU", &F::HaoGanDU},
        {"IsNotice", &F::IsNotice}, {"ParticleID", &F::ParticleID},
    };
    withPrivateTable(group, "Flowers", [&](const TTable& table) {
        // The old rows are dropped only once the table is there, so a failed read keeps them.
        flowers.clear();
        readCfgRows(table, kColumns, flowers, &F::ItemID);
    });
}

CFlowersUI* CFlowersUI::built() { return &Singleton<CFlowersUI>::instance(); }

CFlowersUI* CFlowersUI::instance() { return initOnce(*built()); }

void CFlowersUI::init()
{
    // init() runs again after unInit() or a failed build, and a slot skipped below must read as
    // null, not as an icon of an earlier window.
    for (UI*& icon : flowerIcons)
        icon = nullptr;
    loadPictures();
    // A window registered under the name is taken as it is.
    UI* found = UIManager::Instance()->findUI(kLayout);
    window = found ? preparePanelWindow(found) : loadPanelWindow(kLayout, {.log = "flowers"});
    if (!window)
        return;
    targetLock = need(window, "TargetLock1", kLayout);
    UI* close = need(window, "CloseButton1", kLayout);
    anonymousMark = need(window, "ChooseUI11", kLayout);
    UI* anonymous = need(window, "ChooseUI1", kLayout);
    playerNameLabel = need(window, "playerName", kLayout);
    UI* give = need(window, "Button1", kLayout);
    // Each of these controls is required. If one is missing, window goes back to null and
    // initialised stays false, so Open() and Close() show and close nothing.
    if (!targetLock || !close || !anonymousMark || !anonymous || !playerNameLabel || !give) {
        window = nullptr;
        return;
    }
    targetLock->setVisible(false);
    // The lock is laid over the picked slot. Ignoring touches lets a second click reach the slot
    // below, which is what opens the item tips.
    targetLock->setIgnoreTouch(true);
    close->setEvent(TE_CLICK, OnFlowersUICloseBtnUP, nullptr);
    anonymousMark->setVisible(false);
    anonymousMark->setIgnoreTouch(true);
    anonymous->setEvent(TE_CLICK, OnChangeAnonymityState, nullptr);
    give->setEvent(TE_CLICK, OnGiveFlowerBtnUP, nullptr);
    const std::map<int, FlowersData>& flowers = CFlowersCfg::instance()->getFlowersCfgTable()->getFlowers();
    // Flowers fill the slots in ascending item id, the order of the map. With more than eight
    // rows, those with the highest ids get no slot.
    auto next = flowers.begin();
    for (int i = 0; i < kSlots; ++i) {
        UI* frame = need(window, checkedFormat("FrameBase%d", i + 1), kLayout);
        // Slots are named from 1, so i = 0 looks for "FrameBase1". A missing frame is passed over
        // before next moves on, so its flower goes to the following frame.
        if (!frame)
            continue;
        frame->setUIEffectType(UI_EFFECT_BUTTON);
        // A window taken over from the manager may still hold the icons of an earlier build.
        frame->removeAllChildren();
        if (next == flowers.end()) {
            // An empty slot stays clickable and selects id 0, which clears an earlier choice.
            frame->setEvent(TE_CLICK, OnFlowersItemSelect, nullptr);
            continue;
        }
        const int itemId = next->first;
        ++next;
        UIData record;
        record.m_type = UI_TYPE_NORMAL;
        record.m_width = 64;
        record.m_height = 64;
        record.m_align = 4;
        UI* icon = record.createUI();
        if (!icon)
            continue;
        icon->setPosition(4.f, 4.f);
        icon->setIgnoreTouch(true);
        icon->setUserData(asPointer(itemId));
        frame->addChild(icon);
        frame->setEvent(TE_CLICK, OnFlowersItemSelect, asPointer(itemId));
        // Without item data the icon has no picture but stays in the slot, so UpdateUI() still
        // writes its count.
        if (const ItemData* data = ItemCfg::instance()->findItemDataByID(itemId, "")) {
            icon->setImageByFullPath(iconPath(*data), false);
            icon->setSubImage(1, qualityPath(data->quality));
        }
        flowerIcons[i] = icon;
    }
    initialised = true;
}

void CFlowersUI::Open(long long playerId, std::string playerName)
{
    // Flowers cannot be given to oneself: the hero's own id ends in a tip, and the previous target
    // stays as it was.
    CPlayer* h = game::heroPlayer();
    if (h && h->getActorID() == playerId) {
        game::showTextTip(1275);
        return;
    }
    targetName = std::move(playerName);
    targetID = playerId;
    // Each opening starts with nothing chosen, so a flower picked for the last player is not
    // carried over to this one.
    selectedFlowerID = 0;
    if (!initialised || !window)
        return;
    anonymousMark->setVisible(false);
    targetLock->setVisible(false);
    // The label reads markup, such as the colour tag used in UpdateUI(), so a player's name is
    // escaped to show as plain text.
    playerNameLabel->setText(MarkupEscape(targetName));
    UpdateUI();
    CMainUIOpenCloseHandle::instance()->OpenUI(window);
}

void CFlowersUI::Close()
{
    if (window)
        CMainUIOpenCloseHandle::instance()->CloseUI(window);
}

void CFlowersUI::UpdateUI()
{
    for (UI* icon : flowerIcons) {
        if (!icon)
            continue;
        const int count = bagCount(asId(icon->getUserData()));
        // A count of 3 shows as "3"; a count of 0 shows as a red 0 through the colour tag.
        icon->setText(count > 0 ? checkedFormat("%d", count) : std::string("<C=255,0,0>0</C>"), 0, 68);
    }
}

void CFlowersUI::giveFlowers()
{
    if (bagCount(selectedFlowerID) > 0) {
        pk::U2GS_SendFlower request{};
        request.itemDataId = selectedFlowerID;
        request.playerId = targetID;
        // Whether the mark is visible is the anonymous setting itself; there is no separate flag.
        // OnChangeAnonymityState() flips it and Open() hides it again.
        request.option = anonymousMark && anonymousMark->isVisible() ? 1 : 0;
        request.Send();
        return;
    }
    CBazzarItem::instance()->Open(selectedFlowerID, 0);
    game::showTip(checkedFormat(text(1270).c_str(), selectedFlowerID));
}

void CFlowersUI::unInit()
{
    initialised = false;
    window = nullptr;
    targetLock = anonymousMark = playerNameLabel = nullptr;
    for (UI*& icon : flowerIcons)
        icon = nullptr;
}

void OnFlowersUICloseBtnUP(UI*, void*) { CFlowersUI::instance()->Close(); }

void OnChangeAnonymityState(UI*, void*)
{
    if (UI* mark = CFlowersUI::instance()->getAnonymousMark())
        mark->setVisible(!mark->isVisible());
}

void OnFlowersItemSelect(UI* slot, void* itemId)
{
    CFlowersUI* ui = CFlowersUI::instance();
    const int id = asId(itemId);
    if (UI* lock = ui->getTargetLock(); lock && slot) {
        lock->setVisible(true);
        lock->setPosition(slot->getPositionX() - 8.f, slot->getPositionY() - 8.f);
    }
    // Compared before the new id is stored, so the first click on a flower only selects it and a
    // second click on the same one shows its tips. Moving the store above this test would open the
    // tips on every click.
    if (slot && id == ui->getSelectedFlowerID()) {
        const eng::Point at = slot->getRealPos();
        ItemTipsUI::instance()->setSelectedCell(
            id, eng::Rect(at.x, at.y, float(slot->getWidth()), float(slot->getHeight())));
    }
    ui->setSelectedFlowerID(id);
}

void OnGiveFlowerBtnUP(UI*, void*)
{
    CFlowersUI* ui = CFlowersUI::instance();
    // This also covers the case of nothing chosen, where the selected id is 0, as long as the item
    // table has no item 0.
    if (!ItemCfg::instance()->findItemDataByID(ui->getSelectedFlowerID(), "")) {
        game::showTextTip(1269);
        return;
    }
    // The box is given no data of its own, so after a yes giveFlowers() uses the flower, target
    // and anonymous mark as they stand at that moment.
    MessageBoxUI::UIMessageBox(
        text(36), checkedFormat(text(1268).c_str(), ui->getSelectedFlowerID(), MarkupEscape(ui->getPlayerName())), 3,
        onMsgBoxGiveFlowers, nullptr, nullptr);
}

void onMsgBoxGiveFlowers(enMSG result, void*, void*)
{
    if (result == MSG_YES)
        CFlowersUI::instance()->giveFlowers();
}

namespace {

// Uses built() and not instance(), which would first build a window just to tear it down.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CFlowersUI::unInit", [] { CFlowersUI::built()->unInit(); }),
};

}  // namespace
