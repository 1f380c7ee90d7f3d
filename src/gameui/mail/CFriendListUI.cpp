/*
 * Runs the mail recipient picker: a scrolling list of friends where a first touch marks a row and
 * a second touch on the same row picks that friend. Show loads the window if it is not there and,
 * when opening, rebuilds the rows through reinit and init. A touch goes from the row's onSelect,
 * which looks the friend up by id, through onSelectSelf to the window's onSelect, which keeps the
 * one selectedItem. A pick closes the window and passes id and name to CMailWriteUI.
 */
#include "gameui/mail/CFriendListUI.h"

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/PanelWindow.h"
#include "UI/UIData.h"
#include "UI/UIManager.h"
#include "UI/UIMarkup.h"
#include "UI/UIScrollView.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "gameui/friend/CFriend.h"
#include "gameui/mail/CMailWriteUI.h"
#include "gameui/mail/MailSupport.h"

using namespace mailui;

namespace {

UI* window() { return UIManager::Instance()->findUI(CFriendListUI::kLayout); }

}  // namespace

CFriendListUI::CFriendListItem* CFriendListUI::CFriendListItem::create()
{
    auto* row = new CFriendListItem();
    row->init();
    row->autorelease();
    return row;
}

void CFriendListUI::CFriendListItem::setData(const Friend_Info* info, const eng::Size& size)
{
    setContentSize(size);
    setSize(int(size.width), int(size.height));
    friendID = info ? info->id : 0;
    if (!info)
        return;
    UIData record;
    record.m_type = UI_TYPE_BUTTON;
    record.m_width = int(size.width);
    record.m_height = int(size.height);
    record.m_align = 4;
    record.m_strImage = "Npc_ChooseButton.png";
    chooseButton = record.createUI();
    if (chooseButton) {
        chooseButton->setPosition(0.f, 0.f);
        addChild(chooseButton);
        chooseButton->setEvent(TE_CLICK, onSelect, this);
    }
    UI* head = element(58, 58, UI_TYPE_NORMAL);
    // The portrait number combines camp and sex: camp 1 with sex 0 gives 1 * 2 + 0 + 1 = 3, so
    // poh3.png when online and poh3_b.png when offline.
    const int picture = info->camp * 2 + info->sex + 1;
    head->setImageByFullPath(
        checkedFormat(info->online ? "Icon/PlayerIconOld/poh%d.png" : "Icon/PlayerIconOld/poh%d_b.png", picture),
        false);
    head->setPosition(10.f, 10.f);
    head->setIgnoreTouch(true);
    addChild(head);
    UI* name = element(int(size.width) - 58, 58, UI_TYPE_TEXT);
    name->setAlign(UIAlignFlagsFromCode(17));
    name->setText(MarkupEscape(info->name));
    name->setPosition(65.f, 5.f);
    name->setIgnoreTouch(true);
    addChild(name);
}

void CFriendListUI::CFriendListItem::onSelect(UI*, void* row)
{
    if (!row)
        return;
    auto* item = static_cast<CFriendListItem*>(row);
    onSelectSelf(item, CFriend::Instance()->GetFriendInfo(item->friendID, EFriend_Friend));
}

void CFriendListUI::CFriendListItem::onSelectSelf(UI* row, void* info)
{
    auto* item = static_cast<CFriendListItem*>(row);
    if (!item->chooseButton)
        return;
    CFriendListUI::Instance()->onSelect(item, static_cast<const Friend_Info*>(info));
    // A second touch makes onSelect close the window, so the button is marked only if the window
    // is still open.
    if (CFriendListUI::Instance()->isShow())
        item->chooseButton->setSelected(true);
}

void CFriendListUI::CFriendListItem::unSelect()
{
    if (chooseButton)
        chooseButton->setSelected(false);
}

CFriendListUI* CFriendListUI::Instance() { return &Singleton<CFriendListUI>::instance(); }

void CFriendListUI::Show(bool open)
{
    UI* win = window();
    if (!win) {
        loadPictures();
        win = loadPanelWindow(kLayout, {.log = "mail"});
        if (!win)
            return;
        // A freshly loaded window has its own panel; the pointer kept from an earlier window is
        // dropped so that init looks the new one up.
        listPanel = nullptr;
    }
    if (open) {
        CMainUIOpenCloseHandle::instance()->OpenUI(win);
        reinit();
    } else {
        CMainUIOpenCloseHandle::instance()->CloseUI(win);
        selectedItem = nullptr;
    }
}

bool CFriendListUI::isShow() const { return isOpen(window()); }

void CFriendListUI::reinit()
{
    // Cleared before the rows are removed, so that it does not point at a row that is gone.
    selectedItem = nullptr;
    if (listPanel)
        listPanel->removeAllChildren();
    init();
}

// Appends rows without emptying the panel, so a refill has to go through reinit; a second call on
// its own would list the friends twice.
void CFriendListUI::init()
{
    UI* win = window();
    if (!win)
        return;
    if (!listPanel) {
        listPanel = need(win, "Mail_FriendList_Panel1", kLayout);
        if (auto* scroll = dynamic_cast<UIScrollView*>(listPanel))
            scroll->SetScrollType(UIScrollView::SCROLL_VERTICAL);
    }
    if (listPanel) {
        const eng::Size size(float(listPanel->getWidth() - 6), float(kRowHeight));
        // Rows are stacked downwards from the top edge: in a panel 400 high the first row sits at
        // y 322 and the next at 244.
        float y = float(listPanel->getHeight() - kRowHeight);
        for (const Friend_Info* info : CFriend::Instance()->GetVecData(EFriend_Friend)) {
            CFriendListItem* row = CFriendListItem::create();
            row->setData(info, size);
            row->setPosition(3.f, y);
            listPanel->addChild(row);
            y -= float(kRowHeight);
        }
    }
    if (UI* close = part(win, "CloseButton1"))
        close->setEvent(TE_CLICK, onBtnClose, nullptr);
}

void CFriendListUI::onSelect(UI* row, const Friend_Info* info)
{
    // Needs info as well: a friend no longer in the list gives null, and the touch then merely
    // selects the row again.
    if (row == selectedItem && info) {
        // Id and name are copied before Show(false), so the hand-over does not depend on the
        // friend record once the window closes.
        const int64_t id = info->id;
        const std::string name = info->name;
        Show(false);
        CMailWriteUI::Instance()->resetIDAndName(id, name);
        return;
    }
    if (selectedItem)
        selectedItem->unSelect();
    selectedItem = static_cast<CFriendListItem*>(row);
}

void CFriendListUI::uninit()
{
    // The window goes with the world's windows; the panel is found again.
    listPanel = nullptr;
    selectedItem = nullptr;
}

void CFriendListUI::onBtnClose(UI*, void*) { Instance()->Show(false); }
