/*
 * Runs the quantity dialog from opening to answer: show stores the request and fills the window,
 * the scroll picks a count, and the Yes button passes that count to the stored callback. The
 * window is looked up by name on each access instead of being held, so the code copes with it not
 * being loaded. The scroll counts from 0 and the dialog from 1; chosenCount converts back. One
 * request is held at a time, and a second show replaces it.
 */
#include "gameui/bag/ItemUseUI.h"

#include <cstdio>

#include "UI/UI.h"
#include "UI/UIManager.h"
#include "UI/UIParts.h"
#include "UI/UIScroll.h"
#include "common/tables/CText.h"
#include "common/tables/ColorCfg.h"
#include "common/util/Singleton.h"
#include "engine/Director.h"
#include "game/item/ClientItem.h"
#include "game/item/ItemCfg.h"
#include "game/item/ItemMgr.h"
#include "gameui/bag/ItemCell.h"

namespace {
const char* const kWindow = "DialogItem.ui";
UI* part(const char* name)
{
    UI* window = ItemUseUI::window();
    return uiparts::part(window, name);
}

// The cast gives null both for a missing part and for one that is not a scroll, so callers test a
// single condition.
UIScroll* scroll() { return dynamic_cast<UIScroll*>(part("DialogBox31")); }

void setCountLabel(int count)
{
    if (UI* label = part("shuliang")) {
        char number[16];
        std::snprintf(number, sizeof number, " %d", count);
        label->setText(text(38) + number, 18, 17);
    }
}

// Reached from show only when window() finds nothing, so the fixed title and the button events are
// set once per loaded window. What differs between items is left to show.
UI* load()
{
    UI* window = UIManager::Instance()->loadUI(kWindow, true, 0);
    if (!window)
        return nullptr;
    window->setMonopolizeTouch(true);
    const eng::Size screen = eng::Director::getInstance()->getWinSize();
    window->setPosition(screen.width / 2, screen.height / 2);
    if (UI* close = window->findUI("CloseButton1")) {
        close->setEvent(TEventType(1), OnItemUseUIClose, nullptr);
        close->setPlayEffect(true);
        close->setUIEffectType(UI_EFFECT_CLOSE);
    }
    if (UI* yes = window->findUI("Button12"))
        yes->setEvent(TEventType(1), OnItemUseUIYes, nullptr);
    if (UI* no = window->findUI("Button11"))
        no->setEvent(TEventType(1), OnItemUseUINo, nullptr);
    if (UI* title = window->findUI("Title"))
        title->setText(text(36));
    return window;
}

// The icon is created at the first item and reused afterwards; later calls change only its
// pictures.
void placeIcon(UI* frame, const ItemData& data)
{
    if (!frame)
        return;
    UI* icon = frame->findUI("tips_icon");
    if (!icon) {
        icon = createCellPart("tips_icon", 64, 64, "Item.png");
        icon->setIgnoreTouch(true);
        frame->addChild(icon);
    }
    icon->setPosition(4, 4);
    icon->setImageByFullPath("Icon/ItemIcon/" + data.iconPath, false);
    if (data.quality != 0) {
        char path[48];
        std::snprintf(path, sizeof path, "UI/Res/ItemLevel%d.png", data.quality);
        icon->setSubImage(1, path);
    } else {
        // The icon is reused, so without this an item of quality 0 would keep the quality picture
        // of the item before it.
        icon->rermoveImag(1);
    }
}
}  // namespace

ItemUseUI* ItemUseUI::instance() { return &Singleton<ItemUseUI>::instance(); }

UI* ItemUseUI::window() { return UIManager::Instance()->findUI(kWindow); }

int ItemUseUI::chosenCount()
{
    UIScroll* s = scroll();
    return s ? s->getCurrentNum() + 1 : 1;
}

// The window is reused between items, so captions, name, icon and count are all written again at
// each call. The user pointer is stored as given and handed back by onUseItemFun, so it has to
// stay valid until the dialog is answered.
int ItemUseUI::show(const ClientItem* item, int maximum, UseFun fun, void* user, std::string okCaption,
                    std::string cancelCaption)
{
    if (!item)
        return 0;
    m_fun = fun;
    m_item = item->getIdentifier();
    m_maxCount = maximum;
    m_user = user;
    UI* dialog = window();
    if (!dialog)
        dialog = load();
    if (!dialog)
        return 0;
    if (UI* yes = dialog->findUI("Button12"))
        yes->setText(okCaption.empty() ? text(659) : okCaption);
    if (UI* no = dialog->findUI("Button11"))
        no->setText(cancelCaption.empty() ? text(660) : cancelCaption);
    if (const ItemData* data = item->getItemData()) {
        if (UI* name = dialog->findUI("ItemName"))
            name->setText(itemColourTag(ColorCfg::instance()->getQualityColorCfgData(data->quality), data->name), 18,
                          17);
        placeIcon(dialog->findUI("FrameBase1"), *data);
    } else if (UI* name = dialog->findUI("ItemName")) {
        // No table data yet: no name rather than the previous item's.
        name->setText("", 18, 17);
    }
    setCountLabel(1);
    // The scroll's number starts at 0: a maximum of 5 sets its limit to 4, and chosenCount turns 0
    // to 4 into 1 to 5.
    if (UIScroll* s = scroll()) {
        // A maximum below 1 still offers 1.
        s->setMaxNum(maximum > 1 ? maximum - 1 : 0);
        s->setCurrentNum(0);
        s->setShowAddAndReduce(true);
        if (UI* bar = s->getBar())
            bar->setUpdateFunc(OnItemUseScrollDrag);
    }
    dialog->setVisible(true);
    dialog->Top();
    return 0;
}

void ItemUseUI::Close()
{
    if (UI* dialog = window())
        dialog->setVisible(false);
}

void ItemUseUI::onUseItemFun(int count)
{
    if (!m_fun)
        return;
    const ClientItem* item = ItemMgr::instance()->findClientItem(m_item);
    if (!item)
        return;
    m_fun(item, count, m_user);
}

void OnItemUseUIClose(UI*, void*) { ItemUseUI::instance()->Close(); }

// The count is read and handed over before the dialog is hidden. Close only hides the window; the
// stored request stays until the next show.
void OnItemUseUIYes(UI*, void*)
{
    ItemUseUI::instance()->onUseItemFun(ItemUseUI::chosenCount());
    ItemUseUI::instance()->Close();
}

void OnItemUseUINo(UI*, void*) { ItemUseUI::instance()->Close(); }

// Ignores its arguments and asks chosenCount, so the label and the count handed over by Yes come
// from the same source.
bool OnItemUseScrollDrag(UI*, float)
{
    setCountLabel(ItemUseUI::chosenCount());
    return false;
}
