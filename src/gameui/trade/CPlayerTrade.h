// Player-to-player trade: the player's requests and the mirror of what the
// server reports about both sides (up to six items and an amount of money
// each, the lock and affirm states). Items never move here: the bag changes
// only through the bag messages. The trade window draws this state once the
// window layer has built it.
#pragma once

#include <cstdint>
#include <string>

#include "UI/UI.h"
#include "gameui/bag/ItemCell.h"

class UI;
class ClientItem;
struct ServerItem;
namespace pk {
struct TradeInputItemResult_S2C;
struct TradeInputItem_S2C;
}  // namespace pk

// One offered item of a side.
struct TradeItemCell {
    int64_t m_dbId = 0;
    int32_t m_dataId = 0;  // 0: the cell is empty
    int32_t m_count = 0;
    UI* m_slot = nullptr;
    UI* m_icon = nullptr;
    UI* m_quality = nullptr;

    // Empties the cell and hides its icon.
    void reset();
    // Draws the cell from its data id.
    void updateUI();
};

class CPlayerTrade {
public:
    static constexpr int kBagViewCells = 108;
    static constexpr int kTradeCells = 6;

    static CPlayerTrade* instance();
    virtual ~CPlayerTrade() = default;

    // Asks the player of that id and name to trade; nothing for an id of 0
    // or an empty name, a tip for the hero's own id.
    static void InviteTrade(int64_t id, std::string name);

    // Opens the trade (the server's CreateTrade): both sides unlocked,
    // unaffirmed, without money and without items.
    void startTrade(std::string name, int64_t id);
    // Ends the trade (the server's CancelTrade_S2C) with the tip of its code.
    void endTrade(int reason, int code);
    void cancelTrade(int value);
    // The stay in the world ended: the trade it cut short is gone, and the
    // next trade builds the window again unless it is still registered.
    void unInit();

    void setOtherPlayer(std::string name, int64_t id);
    void setSelfPlayer(std::string name, int64_t id);

    // Taps on a bag-view cell, an own and an other trade cell.
    void onSelect(int index);
    void onSelfSelect(int index);
    void onOtherSelect(int index);
    // The put-in button.
    void onInputBtnDown();
    // The item-info button: the tooltip of the selected bag-view cell's item.
    void onItemAboutBtnDown();

    // Sends a put-in request for count of the item; refused while the own
    // side is locked or its six cells are full.
    void onSeifInputItemToServer(const ServerItem& item, int count);
    void onSeifInputItemToServerResult(pk::TradeInputItemResult_S2C* msg);
    void selfInputItem(int cell, int64_t id, int dataId, int count);
    void onOtherInputItem(pk::TradeInputItem_S2C* msg);
    void onSelfTakeOutItem(int, int64_t id, int success);
    void onOtherTakeOutItem(int64_t id);

    // The money keypad and its answer.
    void onSelfMoneyUIDown();
    void onMoneyInput(int amount);
    void setSelfMoney(int amount);
    void setOtherMoney(int amount);

    void onLockTradeBtnDown();
    void onAffirmTradeBtnDown();
    void onLockTrade(int side, int locked);
    void onAffrimTrade(int side, int affirmed);
    void setSelfLock(bool locked);
    void setOtherLock(bool locked);
    void setSelfAffirm(bool affirmed);
    void setOtherAffirm(bool affirmed);
    bool getSelfLock() const { return m_selfLock; }
    bool getSelfAffirm() const { return m_selfAffirm; }
    bool getOtherLock() const { return m_otherLock; }
    bool getOtherAffirm() const { return m_otherAffirm; }
    int getSelfMoney() const { return m_selfMoney; }
    int getOtherMoney() const { return m_otherMoney; }
    const std::string& getOtherName() const { return m_otherName; }
    int64_t getOtherId() const { return m_otherId; }

    // Asks the server to unlock the own side when it is locked.
    void unlocktrade();
    // Lists the unbound items of the bag in the bag view, without gaps.
    void updateItemList();
    // Any item in the twelve trade cells, or money on either side.
    bool isHaveItem() const;

    // What the window shows: the lock and the affirm buttons.
    bool isLockTradeShown() const { return m_lockTradeShown; }
    bool isAffirmTradeShown() const { return m_affirmTradeShown; }
    ItemCell& bagViewCell(int index) { return m_bagView[index]; }
    const TradeItemCell& selfCell(int index) const { return m_selfCells[index]; }
    const TradeItemCell& otherCell(int index) const { return m_otherCells[index]; }
    int getSelectedBagCell() const { return m_selectedBag; }
    int getSelectedSelfCell() const { return m_selectedSelf; }
    int getSelectedOtherCell() const { return m_selectedOther; }
    UI* getWindow() const { return m_window; }

private:
    // The first own trade cell that is free, or null.
    TradeItemCell* freeCell(TradeItemCell (&cells)[kTradeCells]);
    // Puts the selected bag-view cell's item in: at once for a stack below
    // 2, else through the quantity dialog.
    void putInSelected();
    void showLockTrade(bool shown);
    // Both sides unlocked, unaffirmed, without money and without items; no cell selected.
    void clearOffers();
    void refreshLockTrade() { showLockTrade(isHaveItem()); }
    void buildWindow();
    void forgetWindow();
    void buildTradeCells(UI* panel, const char* layout, UIEventFun fun, TradeItemCell (&cells)[kTradeCells],
                         UI*& layoutRoot, UI*& select);
    // Moves a selection frame onto a cell's element, or out of sight for null.
    static void placeSelection(UI* frame, const UI* cell);

    bool m_inputBlocked = false;
    bool m_windowBuilt = false;
    int m_selectedBag = -1;
    int m_selectedSelf = -1;
    int m_selectedOther = -1;
    bool m_selfLock = false;
    bool m_otherLock = false;
    int32_t m_selfMoney = 0;
    int32_t m_otherMoney = 0;
    std::string m_otherName;
    int64_t m_otherId = 0;
    std::string m_selfName;
    int64_t m_selfId = 0;
    bool m_selfAffirm = false;
    bool m_otherAffirm = false;
    bool m_lockTradeShown = false;
    bool m_affirmTradeShown = false;
    // Window elements, null until the window is built.
    UI* m_window = nullptr;
    UI* m_selected = nullptr;
    UI* m_moneyUnlock = nullptr;
    UI* m_moneyLock = nullptr;
    UI* m_selfLayout = nullptr;
    UI* m_otherLayout = nullptr;
    UI* m_selfSelect = nullptr;
    UI* m_otherSelect = nullptr;
    UI* m_lock1 = nullptr;
    UI* m_lock2 = nullptr;
    UI* m_selfOverlay = nullptr;   // "TradeLock2"
    UI* m_otherOverlay = nullptr;  // "TradeLock1"
    UI* m_unlock1 = nullptr;
    UI* m_unlock2 = nullptr;
    UI* m_selfMoneyUI = nullptr;
    UI* m_otherMoneyUI = nullptr;
    UI* m_player1 = nullptr;
    UI* m_player2 = nullptr;
    UI* m_lockTrade = nullptr;
    UI* m_affirmTrade = nullptr;
    UI* m_itemAbout = nullptr;
    UI* m_putIn = nullptr;
    ItemCell m_bagView[kBagViewCells];
    TradeItemCell m_selfCells[kTradeCells];
    TradeItemCell m_otherCells[kTradeCells];
};

// The tip when a trade ends: the text of the code with the other side's
// name where the text takes it (reason 0: text 138 as the name, reason 1:
// the other player's name, escaped); empty for a code outside 0-7.
std::string tradeEndText(int reason, int code, const std::string& otherName);

// Touch callbacks of the trade window: the cell callbacks carry the cell
// index as their user value.
void onCellDown(UI* ui, void* index);
void onSelfCellDown(UI* ui, void* index);
void onOtherCellDown(UI* ui, void* index);
void onInputBtnDown(UI* ui, void* data);
void onItemAboutBtnDown(UI* ui, void* data);
void onSelfMoneyUIDown(UI* ui, void* data);
void onLockTradeBtnDown(UI* ui, void* data);
void onAffirmTradeBtnDown(UI* ui, void* data);
// The close button: asks the server to cancel; the window stays until it answers.
void onTradeCloseBtnDown(UI* ui, void* data);
// The quantity dialog's callback of a put-in.
void itemUseUIFunc(const ClientItem* item, int count, void* user);
// The money keypad's callback.
void onMoneyInput(UI* ui, int amount);
