#include "gameui/trade/CPlayerTrade.h"

#include <cstdint>
#include <cstdio>

#include "UI/CNumberInputBox.h"
#include "UI/MessageTips.h"
#include "UI/UI.h"
#include "common/CText.h"
#include "common/CheckedFormat.h"
#include "common/GameScene.h"
#include "common/ItemCfg.h"
#include "common/Log.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"
#include "game/item/ItemMgr.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/bag/ItemUseUI.h"
#include "protocol/pk_player.h"

namespace {
CHero* hero()
{
    ActorManager* actors = GameScene::GetActorManager();
    return actors ? actors->GetHero() : nullptr;
}

void showTip(const std::string& text) { MessageTips::instance()->showMessageTips(text); }
void showTip(int textId) { showTip(CText::Instance()->GetText(textId)); }

bool isTradeCell(int index) { return index >= 0 && index < CPlayerTrade::kTradeCells; }

// The tooltip rectangle of a trade cell: 76 by 76 at the slot's position.
eng::Rect slotRect(const TradeItemCell& cell)
{
    const eng::Point at = cell.m_slot ? cell.m_slot->getRealPos() : eng::Point();
    return eng::Rect(at.x, at.y, 76, 76);
}
}  // namespace

// ---- trade cells ------------------------------------------------------------------

void TradeItemCell::reset()
{
    m_dbId = 0;
    m_dataId = 0;
    m_count = 0;
    if (m_icon)
        m_icon->setVisible(false);
}

void TradeItemCell::updateUI()
{
    if (!m_icon)
        return;
    const ItemData* data = ItemCfg::instance()->findItemDataByID(m_dataId, "");
    if (!data) {
        m_icon->setVisible(false);
        return;
    }
    m_icon->setImageByFullPath("Icon/ItemIcon/" + data->iconPath, false);
    char text[48] = "";
    if (data->quality != 0)
        std::snprintf(text, sizeof text, "UI/Res/ItemLevel%d.png", data->quality);
    m_icon->setSubImage(1, text);
    std::snprintf(text, sizeof text, "%d ", m_count);
    m_icon->setText(text, 24, 68);
    m_icon->setVisible(true);
}

// ---- the trade ------------------------------------------------------------------------

CPlayerTrade* CPlayerTrade::instance()
{
    static CPlayerTrade object;
    return &object;
}

void CPlayerTrade::InviteTrade(int64_t id, std::string name)
{
    if (id == 0 || name.empty())
        return;
    const CHero* h = hero();
    if (h && h->getActorID() == id) {
        showTip(158);
        return;
    }
    pk::TradeAsk ask;
    ask.playerId = id;
    ask.name = std::move(name);
    ask.Send();
}

void CPlayerTrade::buildWindow()
{
    // TODO: filled in with the trade window: load "TradeMainBag.ui" and its
    // parts, give the cells their elements and bind the buttons.
}

void CPlayerTrade::startTrade(std::string name, int64_t id)
{
    if (!m_windowBuilt) {
        buildWindow();
        m_windowBuilt = true;
    }
    setOtherPlayer(std::move(name), id);
    if (const CHero* h = hero())
        setSelfPlayer(h->GetName(), h->getActorID());
    // TODO: the trade window: move the selection frames out of sight, open
    // the window through the panel handler, show the hero's money and bring it to the top.
    showLockTrade(false);
    m_selectedBag = m_selectedSelf = m_selectedOther = -1;
    // A trade starts empty, also after one that the end of the world cut short.
    for (int i = 0; i < kTradeCells; ++i) {
        m_selfCells[i].reset();
        m_otherCells[i].reset();
    }
    setSelfLock(false);
    setOtherLock(false);
    setSelfAffirm(false);
    setOtherAffirm(false);
    setSelfMoney(0);
    setOtherMoney(0);
    updateItemList();
}

void CPlayerTrade::updateItemList()
{
    for (ItemCell& cell : m_bagView) {
        cell.setLockID(0);
        cell.setIdentifier(0, true);
    }
    ItemPage* bag = ItemBag::instance()->getBagPage();
    int next = 0;
    for (int i = 0; i < bag->getMaxCellCount() && next < kBagViewCells; ++i) {
        const ClientItem* item = bag->getCell(i)->getClientItem();
        if (item && !item->getServerItem().binded) {
            m_bagView[next].setCell(next);
            m_bagView[next].setEnable(true);
            m_bagView[next++].setIdentifier(item->getIdentifier(), true);
        }
    }
}

void CPlayerTrade::setOtherPlayer(std::string name, int64_t id)
{
    m_otherName = std::move(name);
    m_otherId = id;
    // TODO: the trade window: the name, escaped, in "Player2".
}

void CPlayerTrade::setSelfPlayer(std::string name, int64_t id)
{
    m_selfName = std::move(name);
    m_selfId = id;
    // TODO: the trade window: the name in "Player1".
}

TradeItemCell* CPlayerTrade::freeCell(TradeItemCell (&cells)[kTradeCells])
{
    for (TradeItemCell& cell : cells)
        if (cell.m_dataId == 0)
            return &cell;
    return nullptr;
}

bool CPlayerTrade::isHaveItem() const
{
    for (int i = 0; i < kTradeCells; ++i)
        if (m_selfCells[i].m_dataId != 0 || m_otherCells[i].m_dataId != 0)
            return true;
    return m_selfMoney != 0 || m_otherMoney != 0;
}

void CPlayerTrade::showLockTrade(bool shown)
{
    m_lockTradeShown = shown;
    if (m_lockTrade)
        m_lockTrade->setVisible(shown);
}

// ---- putting items in ---------------------------------------------------------------------

void CPlayerTrade::putInSelected()
{
    if (m_selectedBag < 0 || m_selectedBag >= kBagViewCells)
        return;
    ItemCell& cell = m_bagView[m_selectedBag];
    const ClientItem* item = cell.getClientItem();
    if (cell.getLockID() != 0 || !item)
        return;
    const int amount = item->getServerItem().amount;
    if (amount < 2)
        onSeifInputItemToServer(item->getServerItem(), 1);
    else
        ItemUseUI::instance()->show(item, amount, itemUseUIFunc, nullptr, "", "");
}

void CPlayerTrade::onSelect(int index)
{
    if (index < 0 || index >= kBagViewCells)
        return;
    // TODO: the trade window: move "Selected" onto the cell when it is another one.
    if (index == m_selectedBag)
        putInSelected();
    m_selectedBag = index;
}

void CPlayerTrade::onInputBtnDown()
{
    if (m_inputBlocked)
        return;
    putInSelected();
}

void CPlayerTrade::onItemAboutBtnDown()
{
    if (m_selectedBag >= 0 && m_selectedBag < kBagViewCells && m_bagView[m_selectedBag].getItemData())
        ItemTipsUI::instance()->setSelectedCell(&m_bagView[m_selectedBag], false);
}

void CPlayerTrade::onSeifInputItemToServer(const ServerItem& item, int count)
{
    if (!ItemCfg::instance()->isCanTrade(item.item_data_id)) {
        showTip(690);
        return;
    }
    if (count < 1 || item.amount < count)
        return;
    // Neither path puts an item in while the own side is locked or full.
    if (m_selfLock || !freeCell(m_selfCells))
        return;
    pk::TradeInputItem_C2S request{};
    request.cell = item.cell;
    request.itemId = item.id;
    request.count = count;
    request.Send();
}

void itemUseUIFunc(const ClientItem* item, int count, void*)
{
    if (ItemMgr::instance()->holds(item))
        CPlayerTrade::instance()->onSeifInputItemToServer(item->getServerItem(), count);
}

void CPlayerTrade::onSeifInputItemToServerResult(pk::TradeInputItemResult_S2C* msg)
{
    if (!msg)
        return;
    static constexpr int kRefusals[4] = {153, 154, 155, 156};
    if (msg->result >= 0 && msg->result <= 3) {
        showTip(kRefusals[msg->result]);
    } else if (msg->result == 4) {
        showTip(157);
        selfInputItem(msg->cell, msg->itemId, msg->itemDataId, msg->count);
    }
}

void CPlayerTrade::selfInputItem(int cell, int64_t id, int dataId, int count)
{
    for (ItemCell& view : m_bagView) {
        const ClientItem* item = view.getClientItem();
        if (item && item->getServerItem().cell == cell && item->getServerItem().id == id) {
            view.setLockID(1);
            break;
        }
    }
    if (TradeItemCell* free = freeCell(m_selfCells)) {
        free->m_dbId = id;
        free->m_dataId = dataId;
        free->m_count = count;
        free->updateUI();
    }
    refreshLockTrade();
}

void CPlayerTrade::onOtherInputItem(pk::TradeInputItem_S2C* msg)
{
    TradeItemCell* free = msg ? freeCell(m_otherCells) : nullptr;
    if (!free)
        return;
    unlocktrade();
    free->m_dbId = msg->itemId;
    free->m_dataId = msg->itemDataId;
    free->m_count = msg->count;
    free->updateUI();
    refreshLockTrade();
}

// ---- taking items out ---------------------------------------------------------------------

void CPlayerTrade::onSelfSelect(int index)
{
    if (!isTradeCell(index))
        return;
    const TradeItemCell& cell = m_selfCells[index];
    if (index != m_selectedSelf || m_inputBlocked) {
        // TODO: the trade window: move the own "ItemSelect1" onto the slot.
        ItemTipsUI::instance()->setSelectedCell(cell.m_dataId, slotRect(cell));
    } else if (cell.m_dbId != 0) {
        pk::TradeTakeOutItem_C2S request{};
        request.itemId = cell.m_dbId;
        request.Send();
    }
    m_selectedOther = -1;
    m_selectedSelf = index;
}

void CPlayerTrade::onOtherSelect(int index)
{
    if (!isTradeCell(index))
        return;
    if (index != m_selectedOther)
        ItemTipsUI::instance()->setSelectedCell(m_otherCells[index].m_dataId, slotRect(m_otherCells[index]));
    m_selectedSelf = -1;
    m_selectedOther = index;
}

void CPlayerTrade::onSelfTakeOutItem(int, int64_t id, int success)
{
    if (success == 0) {
        showTip(std::string("take out item failed!"));
        return;
    }
    for (ItemCell& view : m_bagView) {
        const ClientItem* item = view.getClientItem();
        if (item && item->getServerItem().id == id) {
            view.setLockID(0);
            break;
        }
    }
    for (TradeItemCell& cell : m_selfCells) {
        if (cell.m_dbId == id) {
            cell.reset();
            cell.updateUI();
            break;
        }
    }
    refreshLockTrade();
}

void CPlayerTrade::onOtherTakeOutItem(int64_t id)
{
    for (TradeItemCell& cell : m_otherCells) {
        if (cell.m_dbId == id) {
            unlocktrade();
            cell.reset();
            cell.updateUI();
            refreshLockTrade();
            return;
        }
    }
}

// ---- money ----------------------------------------------------------------------------

void CPlayerTrade::onSelfMoneyUIDown()
{
    if (const CHero* h = hero())
        CNumberInputBox::instance()->Open(h->getmoney(), ::onMoneyInput);
}

void CPlayerTrade::onMoneyInput(int amount)
{
    const CHero* h = hero();
    if (!h || amount < 0 || h->getmoney() < amount)
        return;
    pk::TradeChangeMoney_C2S request{};
    request.money = amount;
    request.Send();
}

void onMoneyInput(UI*, int amount) { CPlayerTrade::instance()->onMoneyInput(amount); }

void CPlayerTrade::setSelfMoney(int amount)
{
    m_selfMoney = amount;
    // TODO: the trade window: the amount in "SelfMoney".
    refreshLockTrade();
}

void CPlayerTrade::setOtherMoney(int amount)
{
    m_otherMoney = amount;
    // TODO: the trade window: the amount in "OtherMoney".
    refreshLockTrade();
}

void CPlayerTrade::onOtherMoneyChanged(int amount)
{
    if (amount != m_otherMoney)
        unlocktrade();
    setOtherMoney(amount);
}

// ---- locking and affirming ---------------------------------------------------------------

void CPlayerTrade::onLockTradeBtnDown()
{
    pk::TradeLock_C2S request{};
    request.lock = m_selfLock ? 0 : 1;
    request.Send();
}

void CPlayerTrade::onAffirmTradeBtnDown()
{
    pk::TradeAffirm_C2S request{};
    request.confirm = m_selfAffirm ? 0 : 1;
    request.Send();
}

void CPlayerTrade::unlocktrade()
{
    if (!m_selfLock)
        return;
    pk::TradeLock_C2S request{};
    request.lock = 0;
    request.Send();
}

void CPlayerTrade::onLockTrade(int side, int locked)
{
    if (side == 0)
        setSelfLock(locked != 0);
    else if (side == 1)
        setOtherLock(locked != 0);
}

void CPlayerTrade::onAffrimTrade(int side, int affirmed)
{
    if (side == 0)
        setSelfAffirm(affirmed != 0);
    else if (side == 1)
        setOtherAffirm(affirmed != 0);
}

void CPlayerTrade::setSelfLock(bool locked)
{
    m_selfLock = locked;
    m_inputBlocked = locked;
    // TODO: the trade window: the own markers, the "TradeLock2" overlay and the lock caption (text 140 or 139).
    m_affirmTradeShown = m_selfLock && m_otherLock;
    if (m_affirmTrade)
        m_affirmTrade->setVisible(m_affirmTradeShown);
}

void CPlayerTrade::setOtherLock(bool locked)
{
    m_otherLock = locked;
    // TODO: the trade window: the other side's markers and the "TradeLock1" overlay.
    m_affirmTradeShown = m_selfLock && m_otherLock;
    if (m_affirmTrade)
        m_affirmTrade->setVisible(m_affirmTradeShown);
}

void CPlayerTrade::setSelfAffirm(bool affirmed)
{
    m_selfAffirm = affirmed;
    // TODO: the trade window: the "TradeLock2" text and the affirm caption (text 142 or 141).
    if (affirmed)
        showLockTrade(false);
    else
        refreshLockTrade();
}

void CPlayerTrade::setOtherAffirm(bool affirmed)
{
    m_otherAffirm = affirmed;
    // TODO: the trade window: the "TradeLock1" text.
    showLockTrade(!affirmed);
}

// ---- ending -------------------------------------------------------------------------------

std::string tradeEndText(int reason, int code, const std::string& otherName)
{
    struct Message {
        int text;
        bool named;
    };
    static constexpr Message kMessages[8] = {{146, true},  {147, false}, {148, true}, {149, true},
                                             {150, true},  {151, true},  {152, true}, {145, true}};
    if (code < 0 || code > 7)
        return {};
    CText* texts = CText::Instance();
    const std::string text = texts->GetText(kMessages[code].text);
    if (!kMessages[code].named)
        return text;
    const std::string name = reason == 0 ? texts->GetText(138) : reason == 1 ? otherName : std::string();
    return checkedFormat(text.c_str(), name);
}

void CPlayerTrade::cancelTrade(int value)
{
    pk::CancelTrade_C2S request{};
    request.reason = static_cast<int8_t>(value);
    request.Send();
}

void CPlayerTrade::endTrade(int reason, int code)
{
    const std::string text = tradeEndText(reason, code, m_otherName);
    if (!text.empty())
        showTip(text);
    for (int i = 0; i < kTradeCells; ++i) {
        m_selfCells[i].reset();
        m_otherCells[i].reset();
    }
    for (ItemCell& cell : m_bagView) {
        cell.setIdentifier(0, true);
        cell.setLockID(0);
    }
    ItemTipsUI::instance()->setSelectedCell(nullptr, false);
    CNumberInputBox::instance()->Close();
    ItemUseUI::instance()->Close();
    // TODO: the trade window: close it through the panel handler.
}

// ---- touch callbacks ------------------------------------------------------------------------

namespace {
int indexOf(void* value) { return static_cast<int>(reinterpret_cast<intptr_t>(value)); }
}  // namespace

void onCellDown(UI*, void* index) { CPlayerTrade::instance()->onSelect(indexOf(index)); }
void onSelfCellDown(UI*, void* index) { CPlayerTrade::instance()->onSelfSelect(indexOf(index)); }
void onOtherCellDown(UI*, void* index) { CPlayerTrade::instance()->onOtherSelect(indexOf(index)); }
void onInputBtnDown(UI*, void*) { CPlayerTrade::instance()->onInputBtnDown(); }
void onItemAboutBtnDown(UI*, void*) { CPlayerTrade::instance()->onItemAboutBtnDown(); }
void onSelfMoneyUIDown(UI*, void*) { CPlayerTrade::instance()->onSelfMoneyUIDown(); }
void onLockTradeBtnDown(UI*, void*) { CPlayerTrade::instance()->onLockTradeBtnDown(); }
void onAffirmTradeBtnDown(UI*, void*) { CPlayerTrade::instance()->onAffirmTradeBtnDown(); }
void onTradeCloseBtnDown(UI*, void*) { CPlayerTrade::instance()->cancelTrade(0); }

// ---- message handlers ---------------------------------------------------------------------

namespace pk {
void OnCreateTrade(CreateTrade* msg)
{
    if (msg && msg->result == 1)
        CPlayerTrade::instance()->startTrade(msg->name, msg->playerId);
}

void OnTradeInputItemResult_S2C(TradeInputItemResult_S2C* msg)
{
    CPlayerTrade::instance()->onSeifInputItemToServerResult(msg);
}

void OnTradeInputItem_S2C(TradeInputItem_S2C* msg) { CPlayerTrade::instance()->onOtherInputItem(msg); }

void OnTradeTakeOutItemResult_S2C(TradeTakeOutItemResult_S2C* msg)
{
    if (msg)
        CPlayerTrade::instance()->onSelfTakeOutItem(msg->unused1, msg->itemId, msg->success);
}

void OnTradeTakeOutItem_S2C(TradeTakeOutItem_S2C* msg)
{
    if (msg)
        CPlayerTrade::instance()->onOtherTakeOutItem(msg->itemId);
}

void OnTradeChangeMoneyResult_S2C(TradeChangeMoneyResult_S2C* msg)
{
    if (msg && msg->accepted != 0)
        CPlayerTrade::instance()->setSelfMoney(msg->money);
}

void OnTradeChangeMoney_S2C(TradeChangeMoney_S2C* msg)
{
    if (msg)
        CPlayerTrade::instance()->onOtherMoneyChanged(msg->money);
}

void OnTradeLock_S2C(TradeLock_S2C* msg)
{
    if (msg)
        CPlayerTrade::instance()->onLockTrade(msg->side, msg->lock);
}

void OnCancelTrade_S2C(CancelTrade_S2C* msg)
{
    if (msg)
        CPlayerTrade::instance()->endTrade(msg->side, msg->reason);
}

void OnTradeAffirm_S2C(TradeAffirm_S2C* msg)
{
    if (msg)
        CPlayerTrade::instance()->onAffrimTrade(msg->side, msg->confirm);
}
}  // namespace pk
