/*
 * Builds the elements of a cell frame and draws the cell's item onto them. buildCellParts hands
 * icon, quality frame and bind mark to the cell; from then on changes to the model end in
 * updateUI, which chooses between three looks: closed, empty, or showing an item. The cell stores
 * an identifier and looks the item up at each use, so a destroyed item draws as an empty cell and
 * no stale pointer is kept.
 */
#include "gameui/bag/ItemCell.h"

#include <cstdio>
#include <string>

#include "UI/CProgressBar.h"
#include "UI/UI.h"
#include "UI/UIData.h"
#include "UI/UIMarkup.h"
#include "common/tables/ColorCfg.h"
#include "game/item/ClientItem.h"
#include "game/item/ItemCfg.h"
#include "game/item/ItemMgr.h"

namespace {
void showAmount(UI* element, int amount)
{
    // Sixteen bytes are enough for any int: -2147483648 takes 11 characters, then the space and
    // the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d ", amount);
    element->setText(text, 20, 68);
}
}  // namespace

UI* createCellPart(const std::string& name, int width, int height, const std::string& image)
{
    UIData record;
    record.m_strName = name;
    record.m_width = width;
    record.m_height = height;
    record.m_align = 4;
    record.m_strImage = image;
    UI* part = record.createUI();
    part->setPosition(0, 0);
    return part;
}

void buildCellParts(UI* frame, const std::string& iconName, ItemCell* cell)
{
    UI* icon = createCellPart(iconName, 64, 64, "Null.png");
    icon->setIgnoreTouch(true);
    frame->addChild(icon);
    // Halved in whole numbers before the cast: a frame 80 wide puts the icon at 8, and so does one
    // 81 wide.
    icon->setPosition(float((frame->getWidth() - 64) / 2), float((frame->getHeight() - 64) / 2));
    icon->setAlign(2);
    UI* quality = createCellPart("ItemQualityIcon", 64, 64, "Null.png");
    quality->setIgnoreTouch(true);
    // Quality frame and bind mark are children of the icon, so they are placed relative to it and
    // go with it when it moves or is hidden.
    icon->addChild(quality);
    UI* bind = createCellPart("ItemBindLockIcon", 24, 24, "");
    bind->setImageByFullPath("UI/Res/PlayerTrade_Lock.png", false);
    bind->setPosition(4, 4);
    bind->setIgnoreTouch(true);
    icon->addChild(bind);
    // Frames without a cell behind them still get their parts, but nothing will redraw them.
    if (!cell)
        return;
    cell->setUIBack(frame);
    cell->setUIIcon(icon);
    cell->setUIQuality(quality);
    cell->setUIBindMark(bind);
}

void showCellSelection(UI* selected, const ItemCell* cell)
{
    if (!cell) {
        selected->setVisible(false);
    } else if (UI* frame = cell->getUIBack()) {
        // Half the difference in size is taken off the position: a selection 80 wide over a frame
        // 68 wide starts 6 to the left of it. A cell without a frame leaves the selection as it
        // was.
        selected->setPosition(frame->getPositionX() - float(selected->getWidth() - frame->getWidth()) / 2,
                              frame->getPositionY() - float(selected->getHeight() - frame->getHeight()) / 2);
        selected->setVisible(true);
    }
}

void moveInto(UI* element, UI* parent)
{
    if (!element || !parent)
        return;
    // The old parent may hold the last reference, so one is held here until the new parent has its
    // own. Passing false keeps the element's running actions.
    element->retain();
    element->removeFromParentAndCleanup(false);
    parent->addChild(element);
    element->release();
}

std::string itemColourTag(const ColorData* colour, const std::string& name)
{
    // Fits exactly at worst: 3 characters of opening, three numbers of up to 11, two commas and
    // the bracket make 39, plus the terminator. The name is appended outside this buffer, so its
    // length does not matter here.
    char head[40];
    std::snprintf(head, sizeof head, "<C=%d,%d,%d>", colour ? colour->red : 255, colour ? colour->green : 255,
                  colour ? colour->blue : 255);
    return head + MarkupEscape(name) + "</C>";
}

void ItemCell::setLockID(int lockID)
{
    m_lockID = lockID;
    if (m_lockMark)
        m_lockMark->setVisible(lockID != 0);
}

void ItemCell::setIdentifier(int identifier, bool redraw)
{
    m_identifier = identifier;
    // Without redraw the old picture stays until someone calls updateUI.
    if (redraw)
        updateUI();
}

void ItemCell::setEnable(bool enable)
{
    m_enable = enable;
    updateUI();
}

ClientItem* ItemCell::getClientItem() const
{
    return m_identifier == 0 ? nullptr : ItemMgr::instance()->findClientItem(m_identifier);
}

const ItemData* ItemCell::getItemData() const
{
    const ClientItem* item = getClientItem();
    return item ? item->getItemData() : nullptr;
}

void ItemCell::reset(int location, int index)
{
    m_identifier = 0;
    m_lockID = 0;
    m_selected = false;
    m_page = location;
    m_cell = index;
    if (m_lockMark)
        m_lockMark->setVisible(false);
    // On a closed cell updateUI brings the icon back, because the enable flag is not reset.
    if (m_icon)
        m_icon->setVisible(false);
    updateUI();
}

void ItemCell::updateUI()
{
    if (!m_icon)
        return;
    if (!m_enable) {
        m_icon->setImage("Bagclock1.png", false);
        m_icon->setVisible(true);
        // The icon stays visible here to show the closed picture, so the bind mark on it must be
        // hidden separately.
        if (m_bindMark)
            m_bindMark->setVisible(false);
        return;
    }
    const ClientItem* item = getClientItem();
    const ItemData* data = item ? item->getItemData() : nullptr;
    // Also reached when the identifier is set but its item or definition is not found.
    if (!data) {
        m_icon->setVisible(false);
        if (m_bindMark)
            m_bindMark->setVisible(false);
        return;
    }
    m_icon->setImageByFullPath("Icon/ItemIcon/" + data->iconPath, false);
    if (m_quality) {
        // Quality 0 has no frame; quality 3, for instance, loads UI/Res/ItemLevel3.png.
        if (data->quality != 0) {
            char frame[48];
            std::snprintf(frame, sizeof frame, "UI/Res/ItemLevel%d.png", data->quality);
            m_quality->setImageByFullPath(frame, false);
            m_quality->setVisible(true);
        } else {
            m_quality->setVisible(false);
        }
    }
    if (m_bindMark)
        m_bindMark->setVisible(item->getServerItem().binded);
    showAmount(m_icon, item->getServerItem().amount);
    m_icon->setVisible(true);
}

void ItemCell::setCDPercent(float percent)
{
    m_cdPercent = percent;
    if (m_cdBar)
        m_cdBar->setPercentage(percent);
}

eng::Point ItemCell::getCellPos() const { return m_back ? m_back->getRealPos() : eng::Point(); }

const char* ItemCell::getLogString(bool detailed) const
{
    // Shared by all cells: two calls within one log statement would print the same text twice, so
    // log one cell at a time or copy the result.
    static std::string buffer;
    const ClientItem* item = getClientItem();
    const ItemData* data = item ? item->getItemData() : nullptr;
    char line[512];
    if (!detailed) {
        std::snprintf(line, sizeof line, "{ Item[%s %d] m_identifier[%d] id[%lld] location[%d] cell[%d] }",
                      data ? data->name.c_str() : "NULL", item ? item->getServerItem().item_data_id : 0, m_identifier,
                      item ? static_cast<long long>(item->getServerItem().id) : 0LL, m_page, m_cell);
    } else {
        // Location and cell printed here come from the item's record, whereas the short form
        // prints the cell's own, so the two forms can differ.
        const ServerItem s = item ? item->getServerItem() : ServerItem{};
        std::snprintf(line, sizeof line,
                      "{ m_identifier[%d] m_lockID[%d] m_enable[%d] id[%lld] owner_type[%d] owner_id[%lld] "
                      "location[%d] cell[%d] amount[%d] item_data_id[%d] param1[%d] param2[%d] binded[%d] "
                      "remain_time[%d] }",
                      m_identifier, m_lockID, m_enable ? 1 : 0, static_cast<long long>(s.id), s.owner_type,
                      static_cast<long long>(s.owner_id), s.location, s.cell, s.amount, s.item_data_id, s.param1,
                      s.param2, s.binded ? 1 : 0, s.remain_time);
    }
    buffer = line;
    return buffer.c_str();
}
