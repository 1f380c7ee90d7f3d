// The card upgrade window: merges card items of the card's upgrade group
// into it, towards the gold card.
#pragma once

#include <cstdint>
#include <vector>

#include "UI/UIHandle.h"
#include "common/util/Singleton.h"

// Forward declarations are enough because this header names these types only through pointers; a
// source file that uses their members has to include the full definitions.
class ItemCell;
class UI;
struct CMagicCardData;

namespace pk {
struct GSU2_RequestGoldCard;
}

class CMagicCardUpgradeUI {
public:
    static constexpr int kMinCells = 5;

    static CMagicCardUpgradeUI* instance();

    void init();
    void open(int cardId);
    void update();
    void close();
    void unInit();
    void reset_card(int cardId);
    void on_card_item_Click(UI* element, void* cell);
    void on_merge_Click(UI* ui, void* data);
    void on_merge_stack_Click(UI* ui, void* data);
    // The merges a card still needs to reach its gold form.
    static int cardsNeeded(int goUp, int progress);
    void on_recv_result(pk::GSU2_RequestGoldCard* msg);

    // The member is a UIHandle, and returning it here converts it to a plain pointer.
    UI* getRoot() const { return m_root; }
    bool isOpen() const { return m_open; }
    int getCardId() const { return m_cardId; }
    int getCount() const { return m_count; }
    const ItemCell* getSelectedCell() const { return m_selectedCell; }
    // Hands out the live list by reference, so a caller must not hold iterators across a call that
    // may change the cells.
    const std::vector<UI*>& getCells() const { return m_cells; }
    int getBarWidth() const { return m_barWidth; }

private:
    // The constructor is private, so the singleton template needs friendship to build the one
    // instance.
    friend class Singleton<CMagicCardUpgradeUI>;
    CMagicCardUpgradeUI() = default;

    UIHandle m_root = nullptr;
    const CMagicCardData* m_card = nullptr;
    ItemCell* m_previousCell = nullptr;
    ItemCell* m_selectedCell = nullptr;
    // Kept in 64 bits, unlike the int card id; storing it in an int could cut it off.
    int64_t m_selectedDbId = 0;
    int m_count = 0;
    int m_cardId = 0;
    int m_barWidth = 0;
    bool m_open = false;
    std::vector<UI*> m_cells;
};

// Free functions with the same parameters as the member handlers, since a member function cannot
// be passed as a plain function pointer.
void onBtn_merge_stack_Click(UI* ui, void* data);
void onBtn_merge_Click(UI* ui, void* data);
void onBtn_close_Click(UI* ui, void* data);
void onBtn_CardItem_Click(UI* ui, void* data);
void onBtn_Card_Click(UI* ui, void* data);
