/*
 * Draws one of three player lists at a time as rows in a scroll view, and turns taps on tabs, rows
 * and buttons into changes of that view or calls to CFriend. The first instance() loads the
 * windows and opens a first tab; after that UpdateBtnClick() switches tabs and UpdateData()
 * redraws the open one, both through UpdateListData() and ResetList(). Rows hold only an id, which
 * selectedEntry() looks up under the open tab, so currentType, the list pointer and the rows have
 * to change together. Uninitialize() forgets the windows, and the next instance() loads them
 * again.
 */
#include "gameui/friend/CFriendUI.h"

#include <cstdio>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/PanelWindow.h"
#include "UI/UIData.h"
#include "UI/UIEditNew.h"
#include "UI/UIManager.h"
#include "UI/UIMarkup.h"
#include "UI/UIParts.h"
#include "UI/UIScrollView.h"
#include "UI/UITree.h"
#include "app/CoreSteps.h"
#include "app/RootScene.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "gameui/friend/CFriendRemarkUI.h"
#include "gameui/friend/FriendCfg.h"
#include "gameui/playermenu/CPlayerMenu.h"
#include "protocol/pk_friend.h"

namespace {

using uiparts::part;
void setShown(UI* element, bool shown)
{
    if (element)
        element->setVisible(shown);
}

void askBlessings()
{
    pk::U2GS_FriendBlessQuest quest;
    quest.Send();
}

std::string numbered(const char* format, int n)
{
    char name[48];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

bool validTab(int type) { return type >= EFriend_Friend && type <= EFriend_Black; }

// share of the threshold in whole percents; 0 for a threshold of 0.
int percentOf(int value, int threshold)
{
    if (threshold == 0)
        return 0;
    return int(double(float(value) / float(threshold)) * 100.0);
}

}  // namespace

CFriendUI* CFriendUI::instance()
{
    CFriendUI& ui = Singleton<CFriendUI>::instance();
    // loaded turns true only after load() returns, so code that load() runs must call the members
    // directly; going through instance() there would start load() again without end.
    if (!ui.loaded) {
        ui.load();
        ui.loaded = true;
    }
    return &ui;
}

CFriendUI* CFriendUI::built() { return &Singleton<CFriendUI>::instance(); }

void CFriendUI::load()
{
    ImageCenter::instance().LoadResourceHolding("UI/Res/ui_social.bui", "social_frame");
    mainWindow = loadPanelWindow(kLayout, {.direction = UI_HANDLE_LEFT, .monopolize = false});
    if (mainWindow) {
        UI* close = part(mainWindow, "CloseButton2");
        UI* add = part(mainWindow, "ADDFriend");
        UI* friends = part(mainWindow, "Friend");
        UI* temp = part(mainWindow, "FriendTemp");
        UI* black = part(mainWindow, "Enemy");
        if (close && add && friends && temp && black) {
            close->setEvent(TE_CLICK, OnBtnCloseMainPanel, nullptr);
            close->setUIEffectType(UI_EFFECT_CLOSE);
            add->setEvent(TE_CLICK, OnBtnAddFreind, nullptr);
            friends->setEvent(TE_CLICK, OnBtnFriendClick, nullptr);
            temp->setEvent(TE_CLICK, OnBtnTempClick, nullptr);
            black->setEvent(TE_CLICK, OnBtnBlackClick, nullptr);
        }
    }
    // init() looks for the main layout in the UI manager, so it has to follow the load above.
    // UpdateBtnClick() sets only the images of the old and the new tab, which is why the two
    // remaining tabs are put in their closed state by hand.
    init();
    UpdateBtnClick(EFriend_Friend);
    UpdateTypeImgBtn(EFriend_Temp, false, true);
    UpdateTypeImgBtn(EFriend_Black, false, true);
    askBlessings();
}

void CFriendUI::init()
{
    if (!UIManager::Instance()->findUI(kLayout))
        return;
    if (!addBox) {
        addBox = loadPanelWindow(
            kAddBox, {.close = {.name = "CloseButton1", .fun = OnBtnAddBoxClose, .sound = UI_EFFECT_CLOSE}});
        if (addBox) {
            for (const char* name : {"Button11", "Button12"})
                if (UI* button = part(addBox, name))
                    button->setEvent(TE_CLICK, OnBtnAddBoxClose, nullptr);
        }
    }
    InitListTree();
}

void CFriendUI::InitListTree()
{
    listView = uiparts::find<UIScrollView>(mainWindow, "FriendList");
    if (!listView)
        return;
    listView->SetScrollType(UIScrollView::SCROLL_VERTICAL);
    if (!listTree) {
        listTree = UITree::node();
        listTree->setPositionX(10.f);
        listView->addChild(listTree);
    }
    listTree->setAllSpread(true);
}

void CFriendUI::show(bool open)
{
    if (mainWindow) {
        if (open) {
            askBlessings();
            CMainUIOpenCloseHandle::instance()->OpenUI(mainWindow);
        } else {
            CMainUIOpenCloseHandle::instance()->CloseUI(mainWindow);
        }
    }
    ClearMenuUI();
}

bool CFriendUI::isShow() const { return mainWindow && mainWindow->isVisible(); }

void CFriendUI::Uninitialize()
{
    // The pointers are dropped and nothing is destroyed here. addBox and listTree have to become
    // null, because init() and InitListTree() build them only then, and loaded has to be false for
    // instance() to call load().
    mainWindow = nullptr;
    addBox = nullptr;
    listTree = nullptr;
    listView = nullptr;
    currentType = EFriend_None;
    lastTappedId = 0;
    loaded = false;
}

void CFriendUI::ClearMenuUI()
{
    // Forgetting the id makes the next tap on a row count as a first tap, which does not open the
    // menu.
    lastTappedId = 0;
    CPlayerMenu::instance()->Close();
}

void CFriendUI::UpdateBtnClick(EFriend_Type type)
{
    if (!validTab(type))
        return;
    // The old tab is closed before the new one is opened, so tapping the open tab leaves it open.
    // currentType must be set before the calls below: the button positions, the choice of list and
    // the rows all depend on it.
    UpdateTypeImgBtn(currentType, false, true);
    UpdateTypeImgBtn(type, true, false);
    currentType = type;
    MoveTypeBtnAll();
    UpdateListData();
    ResetList();
    ClearMenuUI();
}

void CFriendUI::UpdateTypeImgBtn(EFriend_Type type, bool open, bool closed)
{
    if (!validTab(type))
        return;
    UI* closedImage = part(mainWindow, numbered("Ah_CloseList%d", type));
    UI* openImage = part(mainWindow, numbered("Ah_OpenList%d", type));
    if (!closedImage || !openImage)
        return;
    closedImage->setVisible(closed);
    openImage->setVisible(open);
}

void CFriendUI::MoveTypeImg(EFriend_Type type, float y, bool open)
{
    if (!validTab(type))
        return;
    UI* closedImage = part(mainWindow, numbered("Ah_CloseList%d", type));
    UI* openImage = part(mainWindow, numbered("Ah_OpenList%d", type));
    if (!closedImage || !openImage)
        return;
    (open ? openImage : closedImage)->setPositionY(y);
}

void CFriendUI::MoveTypeBtnAll()
{
    UI* friends = part(mainWindow, "Friend");
    UI* temp = part(mainWindow, "FriendTemp");
    UI* black = part(mainWindow, "Enemy");
    UI* list = part(mainWindow, "FriendList");
    if (!friends || !temp || !black)
        return;
    const float f = friends->getPositionY();
    const float h = list ? float(list->getHeight()) : 0.f;
    float listY = 0.f;
    // Positions count upward, so subtracting moves down, and the open tab's list takes the room
    // below its button. With the first button at 500 and a list 240 high, opening the second tab
    // puts its button at 430, the third at 113 and the list at 430 - 240 - 3 = 187.
    switch (currentType) {
    case EFriend_Friend:
        temp->setPositionY(f - 317.f);
        MoveTypeImg(EFriend_Temp, f - 314.f, false);
        black->setPositionY(f - 387.f);
        MoveTypeImg(EFriend_Black, f - 374.f, false);
        listY = f - h - 3.f;
        break;
    case EFriend_Temp:
        temp->setPositionY(f - 70.f);
        MoveTypeImg(EFriend_Temp, f - 67.f, true);
        black->setPositionY(f - 387.f);
        MoveTypeImg(EFriend_Black, f - 374.f, false);
        listY = temp->getPositionY() - h - 3.f;
        break;
    case EFriend_Black:
        temp->setPositionY(f - 70.f);
        MoveTypeImg(EFriend_Temp, f - 67.f, false);
        black->setPositionY(f - 140.f);
        MoveTypeImg(EFriend_Black, f - 137.f, true);
        listY = black->getPositionY() - h - 3.f;
        break;
    default: return;
    }
    if (list)
        list->setPositionY(listY);
}

// Keeps a pointer to the list inside CFriend, not a copy, so ResetList() reads whatever that list
// holds at the time of the call.
void CFriendUI::UpdateListData() { currentList = &CFriend::Instance()->GetVecData(currentType); }

void CFriendUI::UpdateData(EFriend_Type type)
{
    // A change in a closed tab needs no work here, since UpdateBtnClick() fetches the list afresh
    // when that tab is opened.
    if (type != currentType)
        return;
    UpdateListData();
    ResetList();
}

void CFriendUI::ResetList()
{
    if (!listTree || !listView || !currentList)
        return;
    listTree->clearChildItem();
    // Two passes put the online players first and keep the list's order within each group: A
    // offline, B online, C offline is drawn as B, A, C.
    for (const bool online : {true, false}) {
        for (Friend_Info* entry : *currentList) {
            if (entry->online != online)
                continue;
            UI* row = listTree->addItemByUiFile(kRow, 243, 85);
            if (!row)
                continue;
            row->setParam64(entry->id);
            row->setEvent(TE_CLICK, OnListBtnUp, nullptr);
            updateFriendIcon(entry->friendValue, row);
            if (UI* name = part(row, "PlayerName"))
                name->setText(MarkupEscape(entry->remark.empty() ? entry->name : entry->remark));
            UI* level = part(row, "TeamLevelMate1");
            if (level)
                level->setText(std::to_string(entry->level), 24, 17);
            if (UI* head = part(row, "PetHead1")) {
                UIData record;
                record.m_type = UI_TYPE_DRAWABLE;
                record.m_width = 58;
                record.m_height = 58;
                UI* picture = record.createUI();
                // The picture number comes from camp and sex: camp 1 with sex 0 gives 3, so
                // poh3.png is shown when online and poh3_b.png when offline.
                const int number = entry->camp * 2 + entry->sex + 1;
                picture->setImageByFullPath(
                    numbered(online ? "Icon/PlayerIconOld/poh%d.png" : "Icon/PlayerIconOld/poh%d_b.png", number),
                    false);
                picture->setPosition(5.f, 5.f);
                head->addChild(picture);
            }
            setShown(part(row, "Friend_VIP1"), entry->vipLevel > 0);
            if (UI* offline = part(row, "TeamOffline1")) {
                offline->setVisible(!online);
                if (!online && level)
                    level->setText("", 24, 17);
            }
            // Runs after updateFriendIcon(), which may have shown one of these hearts. A value of
            // 1500 gives n = 3, so Friend_SizeOFFLine1 and 2 are hidden; exactly 1000 gives 2 and
            // hides the first only.
            const int v = entry->friendValue;
            const int n = v > 50000 ? 5 : v > 10000 ? 4 : v > 1000 ? 3 : v > 100 ? 2 : 1;
            for (int i = 1; i < n; ++i)
                setShown(part(row, numbered("Friend_SizeOFFLine%d", i)), false);
        }
    }
    listTree->setSelectUI("TargetLock.png", 220, 85);
    // Puts the tree's top 5 below the top of the view: a view of 300 and a tree of 170 give 125. A
    // tree taller than the view gets a negative position and reaches below it.
    listTree->setPositionY(float(listView->getHeight()) - float(listTree->getHeight()) - 5.f);
    listTree->updateChild();
}

void CFriendUI::heartsOf(int value, int& stars, int& percent)
{
    const FriendCfg* cfg = FriendCfg::Instance();
    // Each threshold is the sum of the configured steps so far, and the percent counts from 0, not
    // from the last heart reached. With steps of 100 and 900, a value of 500 has 1 star and stands
    // at 500 of 1000, thus 50 percent. A value equal to a threshold already has that star.
    const int c1 = cfg->getFriendValueMax1();
    const int c2 = c1 + cfg->getFriendValueMax2();
    const int c3 = c2 + cfg->getFriendValueMax3();
    const int c4 = c3 + cfg->getFriendValueMax4();
    if (value < c1) {
        stars = 0;
        percent = percentOf(value, c1);
    } else if (value < c2) {
        stars = 1;
        percent = percentOf(value, c2);
    } else if (value < c3) {
        stars = 2;
        percent = percentOf(value, c3);
    } else if (value < c4) {
        stars = 3;
        percent = percentOf(value, c4);
    } else {
        stars = 4;
        percent = 1;
    }
}

void CFriendUI::updateFriendIcon(int value, UI* row)
{
    if (!row)
        return;
    int stars = 0, percent = 0;
    heartsOf(value, stars, percent);
    createBlessIcon(row, stars, percent);
}

void CFriendUI::createBlessIcon(UI* row, int stars, int percent)
{
    if (!row)
        return;
    // All eight hearts are hidden first, so nothing is left from an earlier call. For 2 stars and
    // 40 percent, Friend_SizeNow1 and 2 are shown, then Friend_SizeOFFLine3 with the label placed
    // 23 to the right of its position and reading 40%.
    for (int i = 1; i <= 4; ++i) {
        setShown(part(row, numbered("Friend_SizeNow%d", i)), false);
        setShown(part(row, numbered("Friend_SizeOFFLine%d", i)), false);
    }
    if (stars == 4) {
        for (int i = 1; i <= 4; ++i)
            setShown(part(row, numbered("Friend_SizeNow%d", i)), true);
        setShown(part(row, "percent"), false);
        return;
    }
    if (stars < 0 || stars > 3)
        return;
    for (int i = 1; i <= stars; ++i)
        setShown(part(row, numbered("Friend_SizeNow%d", i)), true);
    const int k = stars + 1;
    UI* heart = part(row, numbered(percent == 1 ? "Friend_SizeNow%d" : "Friend_SizeOFFLine%d", k));
    if (!heart)
        return;
    heart->setVisible(true);
    UI* label = part(row, "percent");
    if (!label)
        return;
    if (stars <= 2)
        label->setPositionX(heart->getPositionX() + 23.f);
    label->setText(numbered("%d%%", percent));
}

const Friend_Info* CFriendUI::selectedEntry() const
{
    const UITreeItem* row = listTree ? listTree->getSelect() : nullptr;
    return row ? CFriend::Instance()->GetFriendInfo(row->getParam64(), currentType) : nullptr;
}

void CFriendUI::OnListBtnClick()
{
    const Friend_Info* entry = selectedEntry();
    if (!entry)
        return;
    CFriendRemarkUI* remark = CFriendRemarkUI::instance();
    remark->SetFid(entry->id);
    remark->SetFriendName(entry->name);
    remark->SetReMarkName(entry->remark);
    // A first tap stores the id, and a second tap on the same row finds it and opens the menu. The
    // id is stored after this branch because storing it before would make the test true at once,
    // and because ClearMenuUI() zeroes it.
    if (entry->id == lastTappedId)
        CPlayerMenu::instance()->Open(entry->id, entry->name, currentType == EFriend_Black ? 1280 : 3071);
    else
        ClearMenuUI();
    lastTappedId = entry->id;
}

void CFriendUI::DealDeleteFriend()
{
    if (const Friend_Info* entry = selectedEntry())
        CFriend::Instance()->DelFriend(entry->id, currentType);
}

void CFriendUI::OnAddBtnClick()
{
    if (addBox) {
        if (addBox->isVisible()) {
            CMainUIOpenCloseHandle::instance()->CloseUI(addBox);
        } else {
            CMainUIOpenCloseHandle::instance()->OpenUI(addBox);
            if (UI* input = part(addBox, "InputBox1"))
                input->setText("");
        }
    }
    ClearMenuUI();
    if (listTree)
        listTree->setSelect(nullptr);
}

// ---- callbacks -------------------------------------------------------------------------------

void OnBtnCloseMainPanel(UI*, void*) { CFriendUI::instance()->show(false); }

void OnBtnAddFreind(UI*, void*) { CFriendUI::instance()->OnAddBtnClick(); }

void OnBtnFriendClick(UI*, void*) { CFriendUI::instance()->UpdateBtnClick(EFriend_Friend); }

void OnBtnTempClick(UI*, void*) { CFriendUI::instance()->UpdateBtnClick(EFriend_Temp); }

void OnBtnBlackClick(UI*, void*) { CFriendUI::instance()->UpdateBtnClick(EFriend_Black); }

void OnListBtnUp(UI*, void*) { CFriendUI::instance()->OnListBtnClick(); }

void OnBtnAddBoxFriend()
{
    UI* box = CFriendUI::instance()->getAddBox();
    auto* input = uiparts::find<UIEditNew>(box, "InputBox1");
    if (!box || !input)
        return;
    const std::string name = input->getText();
    if (name.empty())
        return;
    const CPlayer* hero = game::heroPlayer();
    if (hero && hero->GetName() == name) {
        game::showTextTip(411);
        return;
    }
    CFriend::Instance()->AddFriend(0, name, EFriend_Friend);
}

void OnBtnAddBoxClose(UI* ui, void*)
{
    if (!ui)
        return;
    // Button11 confirms the name and then goes on to the close like the other buttons, so the box
    // closes even when the name was empty or the hero's own.
    if (ui->getName() == "Button11")
        OnBtnAddBoxFriend();
    if (UI* window = dynamic_cast<UI*>(ui->getParent()))
        CMainUIOpenCloseHandle::instance()->CloseUI(window);
}

void onDeleteFriend(enMSG result, void*, void*)
{
    if (result == MSG_YES)
        CFriendUI::instance()->DealDeleteFriend();
}

void onFriendtoBlack(enMSG result, void*, void* second)
{
    auto* target = static_cast<FriendTarget*>(second);
    if (result == MSG_YES && target)
        CFriend::Instance()->AddFriend(target->id, target->name, EFriend_Black);
    // Freed for each answer, not just for yes, since the callback owns it. This must come after
    // AddFriend(), which is given its name.
    delete target;
}

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CFriendUI::Uninitialize", [] { CFriendUI::built()->Uninitialize(); }),
};

}  // namespace
