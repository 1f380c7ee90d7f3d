// One cell of an item page (or of a screen with cells of its own): the
// client item it shows, by identifier, and its enable, lock and selection
// flags. It draws itself onto the window elements it was given; without
// them it is a plain model.
#pragma once

#include "engine/Geometry.h"

class UI;
class CProgressBar;
class ClientItem;
struct ItemData;

#include <string>

// A plain element of a cell (icon, quality frame, mark): the size, centred
// alignment code 4, the image, no text; autoreleased.
UI* createCellPart(const std::string& name, int width, int height, const std::string& image);

class ItemCell;
// The parts of a cell frame: the 64 x 64 icon centred in it (named `iconName`)
// with the quality frame and the bind mark; bound to the cell when there is one.
void buildCellParts(UI* frame, const std::string& iconName, ItemCell* cell);

// The selection frame centred on the cell's frame and shown; hidden for no cell.
void showCellSelection(UI* selected, const ItemCell* cell);

// Moves an element into another parent, kept alive across the move.
void moveInto(UI* element, UI* parent);

struct ColorData;
// An item name in a colour row's tag "<C=r,g,b>name</C>"; white without a row. The
// name is escaped (the server names items too): it shows as the characters it holds.
std::string itemColourTag(const ColorData* colour, const std::string& name);

class ItemCell {
public:
    int getIdentifier() const { return m_identifier; }
    int getCell() const { return m_cell; }
    void setCell(int cell) { m_cell = cell; }
    bool getEnable() const { return m_enable; }
    int getPage() const { return m_page; }
    int getLockID() const { return m_lockID; }
    bool isLocked() const { return m_lockID != 0; }
    bool isSelected() const { return m_selected; }

    // Stores the lock id; the lock mark shows while it is not 0.
    void setLockID(int lockID);
    void setIdentifier(int identifier, bool redraw);
    void setEnable(bool enable);
    void setSelected(bool selected) { m_selected = selected; }

    // The item shown, or null (also for an identifier whose item is gone).
    ClientItem* getClientItem() const;
    // Its definition, or null.
    const ItemData* getItemData() const;

    // Empty, unlocked and unselected, as cell `index` of page `location`;
    // the enable flag stays. Redraws.
    void reset(int location, int index);
    void updateUI();

    // The window elements of the cell; each may be null. The window owns them.
    void setUIBack(UI* back) { m_back = back; }
    UI* getUIBack() const { return m_back; }
    void setUIIcon(UI* icon) { m_icon = icon; }
    UI* getUIIcon() const { return m_icon; }
    void setUILockMark(UI* mark) { m_lockMark = mark; }
    void setUIBindMark(UI* mark) { m_bindMark = mark; }
    UI* getUIBindMark() const { return m_bindMark; }
    void setUIQuality(UI* quality) { m_quality = quality; }
    UI* getUIQuality() const { return m_quality; }
    void setCDBar(CProgressBar* bar) { m_cdBar = bar; }

    // The cool-down sweep, 0 to 100; drawn on the bar when there is one.
    void setCDPercent(float percent);
    float getCDPercent() const { return m_cdPercent; }

    // The real position of the background element, (0, 0) without one.
    eng::Point getCellPos() const;

    // A one-line description for log lines, in one shared buffer that the
    // next call overwrites.
    const char* getLogString(bool detailed) const;

private:
    int m_identifier = 0;
    int m_lockID = 0;
    int m_cell = 0;
    bool m_enable = false;
    int m_page = 0;
    UI* m_back = nullptr;
    UI* m_icon = nullptr;
    UI* m_lockMark = nullptr;
    UI* m_bindMark = nullptr;
    UI* m_quality = nullptr;
    CProgressBar* m_cdBar = nullptr;
    float m_cdPercent = 0;
    bool m_selected = false;
};
