#include "gameui/bag/ItemUseUI.h"

ItemUseUI* ItemUseUI::instance()
{
    static ItemUseUI object;
    return &object;
}

int ItemUseUI::show(const ClientItem*, int, UseFun, void*, std::string, std::string)
{
    // TODO: filled in with the quantity dialog: load "DialogItem.ui", fill and open it.
    return 0;
}

void ItemUseUI::Close()
{
    // TODO: filled in with the quantity dialog: hide its window.
}
