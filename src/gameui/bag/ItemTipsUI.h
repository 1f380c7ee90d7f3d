// The shared item tooltip window "Tips1.ui": icon, quality frame, bind
// mark, name, bind state, level, description and price of one item.
#pragma once

#include <string>

#include "engine/Geometry.h"

class ItemCell;
class UI;
struct ItemData;

class ItemTipsUI {
public:
    // The one ItemTipsUI; loads the window while it is not loaded.
    static ItemTipsUI* instance();

    // Loads and wires "Tips1.ui"; nothing happens when it cannot be loaded.
    void init();
    // Forgets the window's references (the window stays loaded).
    void unInit();
    bool isLoaded() const { return m_loaded; }

    // Shows or hides the window; hiding removes the preview and hides "Sure"
    // and forgets the shown item.
    void show(bool visible);
    // The cell form: shows the tooltip of the cell's item beside the cell
    // and records the item; a null cell, or one without item data, hides it
    // and clears the record.
    void setSelectedCell(ItemCell* cell, bool withResolve);
    // The rune form: the item of that database id, its value graded within
    // [minimum, minimum + range], with the action button labelled by action.
    void setSelectedCell(int itemId, long long dbId, const eng::Rect& rect, int range, int minimum, int action);
    // The item-id form: the tooltip of an item definition beside the
    // rectangle; id 0 hides it. Either way the record is cleared.
    void setSelectedCell(int itemId, const eng::Rect& rect);
    // The buy-back form: an item of the shop's buy-back list; id 0 hides it.
    void showIteminfoBackBuyList(int itemId, const eng::Rect& rect);
    // Rebuilds the preview of what the item gives.
    void setupPreview(const ItemData* data);
    // The model view of a mount (use type 7), fashion (29) or pet (5) item, or null.
    static UI* previewModel(const ItemData& data);

    // The identifier of the client item the cell form shows, 0 for none.
    int getSelectedItemIdentifier() const { return m_selectedIdentifier; }
    // The bag cell holding the shown client item, or null.
    ItemCell* getSelectedCell() const;

    UI* getWindow() const { return m_window; }

private:
    // Which parts the common filling sets.
    struct Fill {
        bool bindMark = false;
        bool setLock = true;  // "ItemLock" gets the bind state
        bool emptyLock = false;
        bool setLevel = true;
        bool preview = true;
        int descKind = 0;  // 0 plain, 1 cell, 2 rune (graded)
        int param1 = 0;
        int param2 = 0;
        int range = 0;
        int minimum = 0;
    };
    void fill(const ItemData* data, const Fill& how);
    void placeBesideRect(const eng::Rect& rect);
    // Hides for id 0; else, when the item's row is there, shows and places the window and returns the row.
    const ItemData* openBesideRect(int itemId, const eng::Rect& rect);
    void placeBesideCell(ItemCell* cell);
    static void setLabel(UI* label, const std::string& text);

    bool m_loaded = false;
    int m_selectedIdentifier = 0;
    UI* m_window = nullptr;
    UI* m_icon = nullptr;
    UI* m_bindMark = nullptr;
    UI* m_quality = nullptr;
    UI* m_name = nullptr;
    UI* m_lock = nullptr;
    UI* m_level = nullptr;
    UI* m_desc = nullptr;
    UI* m_sellMoney = nullptr;
    UI* m_resolve = nullptr;
};

// The type line's text id of an item type, 0 for a type without one.
int itemTipsTypeTextId(int itemType);
// The description block of an item: kind 0 plain, 1 the cell form's, 2 the
// rune form's with the value graded within [minimum, minimum + range].
std::string itemTipsDescription(const ItemData& data, int kind, int param1, int param2, int range, int minimum);
// The colour tag grading a rune value, e.g. "<C=230,10,10>%s</C>".
const char* itemTipsGrade(int value, int minimum, int range);

// Callbacks of the window.
void onTipsColse(UI* ui, void* data);
void onTipsSure(UI* ui, void* data);
