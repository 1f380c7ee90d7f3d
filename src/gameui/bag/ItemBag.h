// The hero's item pages by location, and where the server's bag messages
// land: items are created and placed in their cells, moved, counted,
// changed and destroyed, with the gain popup, the quests and the shortcut
// bar kept in step.
#pragma once

#include "gameui/bag/ItemPage.h"

class ClientItem;
class ItemCell;

class ItemBag {
public:
    // The one ItemBag, created on first use.
    static ItemBag* instance();

    ItemBag() = default;
    ~ItemBag();
    ItemBag(const ItemBag&) = delete;
    ItemBag& operator=(const ItemBag&) = delete;

    bool isValidLocation(int location) const { return location >= 0 && location < kPageCount; }
    // The page of a valid location, null otherwise.
    ItemPage* getItemPage(int location);
    ItemPage* getBagPage() { return getItemPage(0); }
    ItemPage* getStoragePage() { return getItemPage(1); }
    ItemPage* getTempBagPage() { return getItemPage(2); }
    ItemCell* getItemCell(int location, int index);

    // What the hero carries: the bag and the temporary bag, not the storage.
    int getItemCountInBag(int itemId);

    // Gives the pages their cells and locations and builds their windows.
    bool init();
    void release();
    // The pages forget their windows, which go with the world; the items stay.
    void dropWindows();
    // Empties every cell and opens the ones the hero owns.
    void onHeroCreated();

    // An item leaves: its cell empties, the quests hear of it, it is destroyed.
    void doneDestroyItem(ClientItem* item, int reason);
    // A placed item arrived.
    void onGetedItem(ClientItem* item);
    // The item's amount changed from oldAmount to what it holds now.
    void onItemAmountChanged(ClientItem* item, int oldAmount, int reason);

private:
    static constexpr int kPageCount = 5;

    // Tells the quest manager the carried total of a quest item's id after
    // a change: the total itself, or, when it fell to 0, the change from
    // the total before.
    void tellQuestCount(int itemId, int totalBefore);

    ItemPage m_pages[kPageCount];
};
