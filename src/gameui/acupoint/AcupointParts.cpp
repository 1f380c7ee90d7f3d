/*
 * Provides the building blocks for windows that list bag items in cells. addCellIcon creates
 * hidden pictures, and fillBagCells later fills and shows them from bag page 0, using showItemIcon
 * for the artwork. It records where each item came from as bag cell index + 1, which bagItem turns
 * back into the item. That number is a position, not a hold on the item, so after the bag changes
 * the list must be filled again.
 */
#include "gameui/acupoint/AcupointParts.h"

#include <cstdio>
#include <vector>

#include "UI/UI.h"
#include "UI/UIParts.h"
#include "common/tables/ColorCfg.h"
#include "engine/MessageBox.h"
#include "game/item/ClientItem.h"
#include "game/item/ItemCfg.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemCell.h"
#include "gameui/bag/ItemPage.h"

namespace acupoint {

void assertBox(const char* file, const char* function, int line)
{
    // A longer message is cut to 511 characters plus the terminator.
    char message[512];
    std::snprintf(message, sizeof message, "%s function:%s line:%d", file, function, line);
    eng::MessageBox::show(message, "Assert error");
}

// The box does not stop the caller: null is still returned, so the result needs a check before
// use. onClick accepts null and can take it directly.
UI* required(UI* parent, const std::string& name, const char* file, const char* function, int line)
{
    UI* ui = uiparts::part(parent, name);
    if (!ui)
        assertBox(file, function, line);
    return ui;
}

void onClick(UI* ui, void (*fun)(UI*, void*), void* data)
{
    if (ui)
        ui->setEvent(TE_CLICK, fun, data);
}

UI* plainElement(int width, int height)
{
    UI* ui = UI::node();
    ui->setWidth(width);
    ui->setHeight(height);
    ui->setAlign(UIAlignFlagsFromCode(4));
    ui->setIgnoreTouch(true);
    return ui;
}

// The lock is a child of the icon, so hiding the icon hides it too. `*lock` is written only when
// withLock is true and `lock` is not null; otherwise the caller's pointer keeps its old value.
UI* addCellIcon(UI* cell, int size, bool withLock, UI** lock)
{
    UI* icon = plainElement(size, size);
    icon->setPosition(5.f, 5.f);
    icon->setVisible(false);
    cell->addChild(icon);
    if (withLock) {
        UI* mark = plainElement(24, 24);
        mark->setAlign(0);
        mark->setName("ItemBindLockIcon");
        mark->setPosition(4.f, 4.f);
        mark->setImageByFullPath("UI/Res/PlayerTrade_Lock.png", false);
        mark->setVisible(false);
        icon->addChild(mark);
        if (lock)
            *lock = mark;
    }
    return icon;
}

// Leaves visibility alone; the caller shows the icon. Quality 3 gives "UI/Res/ItemLevel3.png",
// while quality 0 names no frame.
void showItemIcon(UI* icon, const ItemData* data)
{
    if (!icon || !data)
        return;
    icon->setImageByFullPath("Icon/ItemIcon/" + data->iconPath, false);
    char quality[40];
    std::snprintf(quality, sizeof quality, "UI/Res/ItemLevel%d.png", data->quality);
    icon->setSubImage(1, data->quality != 0 ? quality : "");
}

ClientItem* bagItem(int bagCellPlusOne)
{
    ItemPage* bag = ItemBag::instance()->getItemPage(0);
    if (!bag || bagCellPlusOne < 1)
        return nullptr;
    std::vector<ItemCell>& cells = bag->getItemCells();
    // Cell number 1 means index 0. A number past the end of the bag yields null, as a list filled
    // earlier may hold one.
    const size_t index = size_t(bagCellPlusOne - 1);
    return index < cells.size() ? cells[index].getClientItem() : nullptr;
}

// All three arrays need at least `count` entries; single icons or locks may be null. Accepted
// items are packed to the front: if only bag cells 2 and 7 match and count is 4, bagCells becomes
// 3, 8, 0, 0.
void fillBagCells(int count, UI* const* icons, UI* const* locks, int* bagCells,
                  const std::function<bool(const ItemData&)>& accept)
{
    int shown = 0;
    if (ItemPage* bag = ItemBag::instance()->getItemPage(0)) {
        std::vector<ItemCell>& cells = bag->getItemCells();
        for (int c = 0; c < kBagCells && c < int(cells.size()) && shown < count; ++c) {
            ClientItem* item = cells[size_t(c)].getClientItem();
            const ItemData* data = item ? item->getItemData() : nullptr;
            if (!data || !accept(*data))
                continue;
            bagCells[shown] = c + 1;
            if (UI* icon = icons[shown]) {
                icon->setVisible(true);
                char number[16];
                std::snprintf(number, sizeof number, "%d", item->getServerItem().amount);
                icon->setText(number, 0, 68);
                showItemIcon(icon, data);
            }
            if (locks[shown])
                locks[shown]->setVisible(item->getServerItem().binded);
            // Advances even when the icon is null, keeping bagCells, icons and locks on the same
            // index.
            ++shown;
        }
    }
    // Clears what an earlier, longer fill left behind. Without a bag page `shown` is still 0, so
    // the whole list is emptied.
    for (int i = shown; i < count; ++i) {
        bagCells[i] = 0;
        if (icons[i])
            icons[i]->setVisible(false);
        if (locks[i])
            locks[i]->setVisible(false);
    }
}

std::string colouredName(const ClientItem* item)
{
    const ItemData* data = item ? item->getItemData() : nullptr;
    if (!data)
        return "";
    return itemColourTag(ColorCfg::instance()->getQualityColorCfgData(data->quality), data->name);
}

}  // namespace acupoint
