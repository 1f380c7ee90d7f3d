// The item quantity dialog: how many pieces of a stack an action takes.
#pragma once

#include <string>

class ClientItem;

class ItemUseUI {
public:
    using UseFun = void (*)(const ClientItem* item, int count, void* user);

    // The one ItemUseUI, created on first use.
    static ItemUseUI* instance();

    // Opens the dialog for the item with a quantity from 1 to maximum; the
    // callback gets the chosen count. Returns 0.
    int show(const ClientItem* item, int maximum, UseFun fun, void* user, std::string okCaption,
             std::string cancelCaption);
    // Hides the dialog when it is loaded.
    void Close();
};
