// The item quantity dialog: how many pieces of a stack an action takes.
// The caller hands over the item, the largest count, a callback with a user
// pointer and optionally the two captions; confirming calls the callback
// with the chosen count (1 to the largest). The dialog neither checks nor
// changes the item.
#pragma once

#include <string>

class ClientItem;
class UI;
class UIScroll;

class ItemUseUI {
public:
    using UseFun = void (*)(const ClientItem* item, int count, void* user);

    // The one ItemUseUI, created on first use.
    static ItemUseUI* instance();

    // Fills and opens the dialog for the item with a quantity from 1 to
    // maximum, starting at 1; a null item does nothing. Returns 0.
    int show(const ClientItem* item, int maximum, UseFun fun, void* user, std::string okCaption,
             std::string cancelCaption);
    // Hides the dialog when it is loaded.
    void Close();
    // Calls the callback with the stored item, the count and the user
    // pointer; nothing without a callback, nor when the item is gone.
    void onUseItemFun(int count);

    // The loaded window "DialogItem.ui", or null.
    static UI* window();
    // The count the dialog offers now: the scroll's number + 1 (1 without a scroll).
    static int chosenCount();
    int getMaxCount() const { return m_maxCount; }

private:
    UseFun m_fun = nullptr;
    // The item by its local identifier: one destroyed while the dialog is open is not handed on.
    int m_item = 0;
    int m_maxCount = 0;
    void* m_user = nullptr;
};

// The dialog's callbacks.
void OnItemUseUIClose(UI* ui, void* data);
void OnItemUseUIYes(UI* ui, void* data);
void OnItemUseUINo(UI* ui, void* data);
bool OnItemUseScrollDrag(UI* ui, float elapsed);
