// A page of item cells for one location (bag, storage, temporary bag): it
// places items into their cells by their own location and cell, counts
// items by item id, asks the server to sort it, opens cells as the hero's
// opened-cell counts grow and uses bag items. The storage page also keeps
// the state of its password and of the forced-unlock wait. The cells draw
// onto the page's window once the window layer has built it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "UI/MessageBoxUI.h"
#include "common/util/EventManager.h"
#include "gameui/bag/CellSelection.h"
#include "gameui/bag/ItemCell.h"

class UI;
struct ColorData;
class ClientItem;
struct ItemData;

// Cell counts of the pages with cells.
constexpr int kBagCellCount = 108;
constexpr int kStorageCellCount = 90;
constexpr int kTempBagCellCount = 30;

// Definition ids that open one more bag or storage cell.
constexpr int kOpenBagCellItem = 101;
constexpr int kOpenStorageCellItem = 102;
// itemjump of a rune: shown in the rune chart, never sent.
constexpr int kRuneItemJump = 23;

// Storage password states.
enum StoragePasswordState {
    kPasswordUnsettled = 0,
    kPasswordSet = 1,
    kPasswordNone = 2,
};

class ItemPage : public OneEventObject, public CellSelection {
public:
    ItemPage() = default;
    ~ItemPage() override;
    ItemPage(const ItemPage&) = delete;
    ItemPage& operator=(const ItemPage&) = delete;

    // ---- cells --------------------------------------------------------------------
    // n cells; the first min(n, old count) keep their state and elements.
    // n <= 0 only releases.
    void setMaxCellCount(int n);
    // Frees the cells; clears the selection, the unlock timer and the password state.
    void release();
    void setLocation(int location) { m_location = location; }
    int getLocation() const { return m_location; }
    int getMaxCellCount() const { return static_cast<int>(m_cells.size()); }
    std::vector<ItemCell>& getItemCells() { return m_cells; }

    // Puts the item into the cell it names. False, changing nothing, for a
    // null item, another location, an invalid or disabled cell.
    bool setClientItem(ClientItem* item);
    // Empties the cell; false without such a cell.
    bool clearCell(int index);
    // Clears the selection when it is the item's cell, then empties that cell.
    void onDestroyItem(ClientItem* item, int reason);
    void resetAllCell();
    // Opens the cells from the first closed one up to count - 1.
    void onEnableChanged(int count);

    // Summed amounts of the cells (enabled or not) whose item has the
    // definition of that id; 0 for id 0.
    int getItemCount(int itemId);
    int getBindedItemCount(int itemId);
    int getUnBindedItemCount(int itemId);
    ClientItem* getClientItemByItemID(int itemId);
    UI* getClientItemBackUIByItemID(int itemId);

    // The hero's opened cells of the bag (0) or storage (1) page, else 0.
    int getBagEnableCells() const;
    // Enabled empty cells.
    int getBagSurplusCells() const;

    // Asks the server to sort the page: true while a request is out or when
    // it was sent; false, sending nothing, while any cell is locked.
    bool orderAllCell();
    void setWaitingForServerAckBagOrder(bool waiting) { m_waitingOrder = waiting; }
    bool isWaitingForServerAckBagOrder() const { return m_waitingOrder; }

    // ---- item use -------------------------------------------------------------------
    // Uses count of a bag item: checks its cool-down, opens cells for the
    // two opening items, shows runes, otherwise asks the server.
    void useItem(const ClientItem* item, int count, bool fromShortcutDialog);
    // The same for the first cell whose item has that definition id and an amount above 0.
    void useItem(int itemId, int count);

    // ---- storage password -------------------------------------------------------------
    void setIsUnlocking(bool unlocking) { m_unlocking = unlocking; }
    bool getIsUnlocking() const { return m_unlocking; }
    int getPassWordState() const { return m_passwordState; }
    // Settles an unsettled state from whether the hero's password is empty.
    void settlePassWordState();
    int getUnlocktimer() const { return m_unlockTimer; }
    void setUnlocktimer(int seconds) { m_unlockTimer = seconds; }
    // The result of setting (0), changing (1), removing (2) or a refused change (3).
    void setStorageBagPassWordSuccess(int result);
    // The result of entering the password: 0 accepted, 1 wrong, 2 refused.
    void onImportPassWordResult(int result);
    // The forced-unlock count-down: one tick per 60 s takes 60 s off the
    // timer; at its end the password removal is asked for once.
    void updateUnlockingTime(float seconds);
    void showImportPassWordUI();
    // The set (0), enter (1), management (2) and change (3) windows, or null.
    UI* getPasswordWindow(int which) const;
    void closePasswordWindows();
    // Hides the storage's selection frame and clears its selection.
    void CloseStorageSelected();

    // ---- window -------------------------------------------------------------------
    // Builds the page's window and cell grid once; 1 when built (or when the
    // location has no window), 0 when the window or a needed element is missing.
    int loadUI();
    void loadBagPageItemCells();
    void loadStorageBagPageItemCells();
    void loadTempBagPageItemCells();
    // The temporary bag's requests: empty it, move all into the bag, move
    // its selected item (when the selected cell holds one).
    void onTempBagClear();
    void onTempBagAllPutInBag();
    void onTempBagPutInBag();
    // Forgets the window; the cells lose their elements.
    void dropWindow();
    void show(bool visible);
    bool isVisable() const;
    void onSelectedChange(ItemCell* cell);
    void showSelUI(ItemCell* cell);
    void updateItemShortInfoUI();
    void updateMoneyUI();
    // Asks to confirm destroying the selected item (not for a locked or empty cell).
    void requestDestroySelItem();
    UI* getWindow() const { return m_window; }
    void setWindow(UI* window) { m_window = window; }

private:
    friend class ItemPageTestAccess;

    void writeStorageCounts();
    int loadStorageWindow();
    int loadTempBagWindow();
    int loadPasswordWindows();
    // The windows' side of a password result (0, 1, 3 of a change; 10 entered; 11 the wait ended).
    void passwordResultShown(int result);
    void writeUnlockTime();
    void loadItemCells();
    void takeOutOfStorage(ItemCell* cell);
    // A second touch on a disabled cell: offers to open the cells up to it.
    void offerCellOpening(ItemCell* cell);

    UI* m_window = nullptr;
    UI* m_passwordWindows[4] = {};
    UI* m_cellScroll = nullptr;
    bool m_unlocking = false;
    int m_passwordState = kPasswordUnsettled;
    int m_unlockTimer = 0;
    float m_minuteLeft = 0;
    int m_location = 0;
    bool m_waitingOrder = false;
};

// The quantity dialog's callback: uses the chosen count from the bag page
// (user data 1: from the shortcut bar).
void UseItem(const ClientItem* item, int count, void* userData);
// The bag window's Use button.
void OnBtnPlayerBagUseItem(UI* ui, void* data);
// The storage password windows' callbacks.
void StorageBagPasswordManage(UI* ui, void* data);
void SetStorageBagPassWord(UI* ui, void* data);
void ModificationPassword(UI* ui, void* data);
void OnBtnDefinePassword(UI* ui, void* data);
void ShowModificationPassWord_ui(UI* ui, void* data);
void UnlockingPassWord(UI* ui, void* data);
void CancelUnlockingPassWord(UI* ui, void* data);
void CloseStorageBagPasswordUIs(UI* ui, void* data);
void MSGBoxOnUNLOCKINGPASSWORD(enMSG result, void* data, void* extra);
void MSGBoxOnCancelUNLOCKINGPASSWORD(enMSG result, void* data, void* extra);
// The form check of a new password (set window: the boxes twice; change
// window: the new one twice): 0 to send, else the refusal's text id.
int storagePasswordRefusal(const std::string& first, const std::string& second);
int changedPasswordRefusal(const std::string& fresh, const std::string& again);
// The other callbacks of the page windows; a cell element carries its
// location in the upper 16 bits of its user value and its index below.
void OnBtnPlayerBagClose(UI* ui, void* data);
void OnBtnPlayerBagOrder(UI* ui, void* location);
void OnBtnPlayerBagDestroyItem(UI* ui, void* location);
void OnBtnPlayerBagDetail(UI* ui, void* data);
void OnBtnPlayerOpenTempBag(UI* ui, void* data);
void OnBtnPlayerTempBagClear(UI* ui, void* data);
void OnBtnPlayerTempBagAllPutInBag(UI* ui, void* data);
void OnBtnPlayerTempBagPutInBag(UI* ui, void* data);
// Yes empties the temporary bag; the second pointer is the page's location.
void onMsgBoxTempBagClear(enMSG result, void* data, void* location);
void OnBtnPlayerOpenpVIPStore(UI* ui, void* data);
void OnBtnPlayerOpenVIPStorage(UI* ui, void* data);
struct VIPInfo;
// VIP storage from anywhere: VIP level above 1 and the status ending after `now` (server seconds).
bool vipStorageAllowed(const VIPInfo& vip, long long now);
// Yes opens the VIP screen.
void OnBtnVIPLevelNotEnoughBuyVIPYES(enMSG result, void* data, void* extra);
void onItemCellsBackDown(UI* ui, void* data);
void onPlayerBagItemCellClick(UI* ui, void* data);
// Message-box answers: destroy the item of that identifier; open bag or storage cells.
void MSGBoxOnDestroySelItem(enMSG result, void* identifier, void* extra);
void MSGBoxOnExpandBag(enMSG result, void* data, void* extra);
void MSGStorageBagOnExpandBag(enMSG result, void* data, void* extra);
// The text of the cell-opening offer: needed cells, opening items held, the
// opener's colour (white without one), its name and the gold per missing item.
std::string cellOpeningText(int needed, int held, const ColorData* colour, const std::string& itemName, int goldEach);

// What using an item with a screen code opens instead of using it.
enum ItemJumpScreen {
    kJumpNone = 0,
    kJumpHeroInfo,      // hero information, tab 1
    kJumpPetPage,       // pet window, page itemjump - 1
    kJumpPetGrowLimit,  // pet window, page 1 and the growth-limit panel
    kJumpMount,         // mount window, page 1
    kJumpEquipForge,    // forge panel itemjump - 8
    kJumpGuild,
    kJumpArtifact,  // artifact window, page 0, 2 or 3
    kJumpAcupoint,
    kJumpMiniMap,
    kJumpTrumpetChat,  // the chat window on the trumpet channel; the bag closes
    kJumpDaily,
    kJumpRename,
    kJumpFriend,
    kJumpWardrobe,
    kJumpWing,
};

// What the jump conditions ask of the hero.
struct ItemJumpHero {
    int camp = 0;
    int level = 0;
    bool hasPet = false;
    bool hasMount = false;
    long long guildId = 0;
};

// The screen a definition jumps to for that hero, or kJumpNone: no
// definition, a use type, no screen code, a camp the item is not made for,
// an unmet condition or an unknown code.
ItemJumpScreen itemJumpScreen(const ItemData* data, const ItemJumpHero& hero);
// Opens the jump's screen for the hero when there is one; true when it
// did (the item is then not used). False without a hero.
bool OnItemUseSkip(const ItemData* data);

// The floating-tip text of a use result (778), of a cell-opening result
// (978); 0 for none.
int useItemResultText(int result);
int cellOpenResultText(int result);
// The tip of a sort's result (776), 0 for a refusal (a message box says it).
int bagOrderResultText(int result);
