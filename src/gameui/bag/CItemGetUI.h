// The gain popup: a column of rising lines near the HUD announcing what the
// hero just gained (an item with its icon, quality frame, coloured name and
// count, or money and experience). New lines rise one after another; three
// seconds after the last gain they float up and vanish.
#pragma once

#include <cstdint>
#include <list>
#include <string>

class UI;

// Where a line stands: waiting, rising to 5, resting at 5, rising to 30,
// resting at 30, rising to 55, done.
enum ItemMoveState {
    kMoveWaiting = 0,
    kMoveRising1,
    kMoveResting1,
    kMoveRising2,
    kMoveResting2,
    kMoveRising3,
    kMoveDone,
};

struct ItemMoveData {
    UI* element = nullptr;  // not owned
    ItemMoveState state = kMoveWaiting;

    // State 0 also hides the line at (5, -20); state 1 shows it.
    void ChangeState(ItemMoveState next);
    void Update(float elapsed, bool advance);
};

class CItemGetUI {
public:
    using Clock = uint32_t (*)();

    // The one CItemGetUI, created on first use and loaded whenever it is not.
    static CItemGetUI* instance();

    bool isInit() const { return m_bInit; }
    void init();
    // Marks the popup unloaded and forgets its lines.
    void unInit();
    // A money (icon 522) or experience (icon 546) line; nothing for amounts of 0 or less.
    void addExpAndMoney(int iconId, int amount, int kind);
    // An item line; nothing without the item's definition.
    void addItem(int itemId, int amount);
    // Moves the lines; the HUD calls it every frame.
    void update(float elapsed);
    void updateState();
    // Mode 0 puts the window at (140, 100), mode 1 at (160, 140).
    void ChangeHandleState(int8_t mode);

    UI* getWindow() const { return m_window; }
    const std::list<ItemMoveData>& getLines() const { return m_lines; }
    // Milliseconds of the time of day (32 bits); tests set their own.
    static void setClock(Clock clock);

private:
    // A line element loaded into the column, with its icon; null when it does not load.
    UI* newLine(UI*& icon);
    void finishLine(UI* line, const std::string& text);

    bool m_bInit = false;
    std::list<ItemMoveData> m_lines;
    UI* m_window = nullptr;
    uint32_t m_lastGain = 0;
};
