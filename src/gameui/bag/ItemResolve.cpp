/*
 * Carries an item from a button press to a server request: the press opens a quantity dialog given
 * the item's amount, and the dialog's callback sends the item's cell with the chosen count.
 */
#include "gameui/bag/ItemResolve.h"

#include "UI/UI.h"
#include "common/tables/CText.h"
#include "game/item/ClientItem.h"
#include "gameui/bag/ItemCell.h"
#include "gameui/bag/ItemUseUI.h"
#include "protocol/pk_player_items.h"

void onResolveBtnUP(UI* button, void*)
{
    ItemCell* cell = button ? static_cast<ItemCell*>(button->getUserData()) : nullptr;
    const ClientItem* item = cell ? cell->getClientItem() : nullptr;
    if (!item)
        return;
    ItemUseUI::instance()->show(item, item->getServerItem().amount, ResolveItem, nullptr,
                                CText::Instance()->GetText(1652), "");
}

void ResolveItem(const ClientItem* item, int count, void*)
{
    // A missing item or a count below one sends nothing.
    if (!item || count <= 0)
        return;
    pk::U2GS_RequestResvole request{};
    request.cell = item->getServerItem().cell;
    request.count = count;
    request.Send();
}
