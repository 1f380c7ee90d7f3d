// The three panes: each kept line owns one label per pane; laying a pane out
// places the labels its channel filter lets through, bottom-up from the
// newest, and hides the others. And the insert window's item page.
#include <cstdio>

#include "UI/UIData.h"
#include "UI/UIScrollView.h"
#include "game/item/ClientItem.h"
#include "game/item/ItemCfg.h"
#include "game/item/ItemMgr.h"
#include "gameui/chat/CChat.h"
#include "gameui/chat/ChatSupport.h"

namespace {

// What a pane does with a line's label: hides it, places and shows it, or
// places it as it is (lines of channel 6 and above in the small and the
// middle pane).
enum class Pass { Hidden, Shown, Kept };

}  // namespace

// Page -1 is the filter of the small and the middle pane; 0 to 5 the large
// window's pages.
void CChat::layoutPane(UITextEx* ChatText::*label, float startY, int page)
{
    float y = startY;
    for (ChatText& line : m_chatTexts) {
        UITextEx* l = line.*label;
        if (!l)
            continue;
        Pass pass = Pass::Hidden;
        if (page < 0 || page == 0) {
            if (line.m_type >= 0 && line.m_type <= 5)
                pass = m_showChannel[line.m_type] ? Pass::Shown : Pass::Hidden;
            else
                pass = page == 0 ? Pass::Shown : Pass::Kept;  // the large labels start hidden
        } else {
            pass = (line.m_type == page || line.m_type == CHAT_CHANNEL_NOTICE) ? Pass::Shown : Pass::Hidden;
        }
        if (pass == Pass::Hidden) {
            l->setVisible(false);
            continue;
        }
        l->setPosition(5.f, y);
        y += float(l->getHeight());
        if (pass == Pass::Shown)
            l->setVisible(true);
    }
}

void CChat::UpdateLittleChatUI()
{
    if (!m_pSmallScroll)
        return;
    layoutPane(&ChatText::m_pSmallText, 5.f, -1);
}

namespace {

float startOfTall(const std::list<ChatText>& lines, UITextEx* ChatText::*label, const UIScrollView* scroll)
{
    float total = 5.f;
    for (const ChatText& line : lines)
        if (line.*label)
            total += float((line.*label)->getHeight());
    const float height = float(scroll->getHeight());
    return height < total ? height - total : 5.f;
}

}  // namespace

void CChat::UpdateMiddleChatUI()
{
    if (!m_pMiddleScroll)
        return;
    layoutPane(&ChatText::m_pMiddleText, startOfTall(m_chatTexts, &ChatText::m_pMiddleText, m_pMiddleScroll), -1);
    m_pMiddleScroll->resetEndPos();
}

void CChat::UpdateLargeChatUI()
{
    if (!m_pLargeScroll)
        return;
    layoutPane(&ChatText::m_pLargeText, startOfTall(m_chatTexts, &ChatText::m_pLargeText, m_pLargeScroll),
               m_curChannelPage);
    m_pLargeScroll->resetEndPos();
}

void CChat::UpdateInsertItemUI()
{
    m_selectedItemCell = -1;
    chat::show(m_pItemSelectFrame, false);
    const auto& items = ItemMgr::instance()->getClientItemListByDBID();
    auto it = items.begin();
    for (int cell = 0; cell < kItemCells;) {
        UI* slot = m_pItemCells[cell];
        const ClientItem* item = it != items.end() ? it->second : nullptr;
        const ItemData* data = item ? item->getItemData() : nullptr;
        if (data && item->getServerItem().location != 0) {
            ++it;  // not in the bag: the same cell takes the next item
            continue;
        }
        if (item && !data) {
            ++it;  // its definition has not come yet: the same cell takes the next item
            continue;
        }
        if (!data) {
            if (slot && slot->getUserData()) {
                slot->removeAllChildrenWithCleanup(true);
                slot->setUserData(nullptr);
            }
            ++cell;
            continue;
        }
        if (slot && slot->getUserData() != data) {
            if (slot->getUserData())
                slot->removeAllChildrenWithCleanup(true);
            slot->setSubImage(1, "Icon/ItemIcon/" + data->iconPath);
            UIData record;
            record.m_strName = "qualityIcon";
            record.m_type = UI_TYPE_DRAWABLE;
            record.m_x = 4;
            record.m_y = 4;
            record.m_width = 64;
            record.m_height = 64;
            UI* quality = record.createUI();
            quality->setPosition(4.f, 4.f);
            if (data->quality == 0) {
                quality->setVisible(false);
            } else {
                char image[48];
                std::snprintf(image, sizeof image, "UI/Res/ItemLevel%d.png", data->quality);
                quality->setImageByFullPath(image, false);
            }
            quality->setIgnoreTouch(true);
            slot->addChild(quality);
            UIData lockRecord;
            lockRecord.m_type = UI_TYPE_DRAWABLE;
            lockRecord.m_width = 24;
            lockRecord.m_height = 24;
            UI* lock = lockRecord.createUI();
            lock->setPosition(4.f, 4.f);
            lock->setIgnoreTouch(true);
            lock->setImageByFullPath(item->getServerItem().binded ? "UI/Res/PlayerTrade_Lock.png" : "", false);
            quality->addChild(lock);
        }
        if (slot)
            slot->setUserData(const_cast<ItemData*>(data));
        ++it;
        ++cell;
    }
}

void CChat::onInsertItemCellSelect(int index)
{
    if (index < 0 || index >= kItemCells)
        return;
    UI* cell = m_pItemCells[index];
    if (m_pItemSelectFrame && cell) {
        m_pItemSelectFrame->setVisible(true);
        m_pItemSelectFrame->setPosition(cell->getPositionX() - 4.f, cell->getPositionY() - 4.f);
        m_pItemSelectFrame->Top();
    }
    if (index == m_selectedItemCell && cell && cell->getUserData()) {
        insertItem(static_cast<const ItemData*>(cell->getUserData()));
        return;
    }
    m_selectedItemCell = index;
}
