// The mall's gold password: its state machine (none, set and locked, set and
// unlocked), the manager window, the set, entry and change windows borrowed
// from the storage page, the unlock wait and the server's answers. The client
// learns only whether the hero has a password; what the player types goes
// to the server and is emptied from the boxes as it leaves.
#include <string>

#include "UI/CWaitingUI.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIEditNew.h"
#include "UI/UIParts.h"
#include "app/RootScene.h"
#include "common/tables/CText.h"
#include "common/tables/CodeText.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemPage.h"
#include "gameui/mall/CBazzar.h"
#include "protocol/pk_player_items.h"
#include "protocol/pk_player_shops.h"

using uiparts::bindYes;
using uiparts::boxText;
using uiparts::emptyBoxes;
using uiparts::part;

namespace {
constexpr const char* kManagerLayout = "GoldPasswordList.ui";
// Indexes into the storage page's own password windows, passed on by passwordWindow.
enum { kSetWindow = 0, kEntryWindow = 1, kChangeWindow = 3 };
// Sent as the kind in messages that also carry a storage name, so the server can tell which
// password is meant.
constexpr int kGoldKind = 1;
constexpr float kUnlockStep = 60.f;

CBazzar* mall() { return CBazzar::instance(); }

void emptyAll(UI* window) { emptyBoxes(window, {"LoginInputBox1", "LoginInputBox2", "LoginInputBox3"}); }

// Overwrites a password's bytes before the string lets its memory go.
void wipe(std::string& secret)
{
    for (char& c : secret)
        c = '\0';
    secret.clear();
}

// The mode tells the server what is wanted: 0 sets a first password, 1 changes it, 2 reports that
// the unlock wait has run out and 3 cancels the password while unlocked. Modes 2 and 3 carry two
// empty strings. The request's own strings are wiped after Send.
void sendChange(std::string oldPassword, std::string newPassword, int mode)
{
    pk::RequestChangeGoldPassWord request;
    request.oldPassword = std::move(oldPassword);
    request.newPassword = std::move(newPassword);
    request.mode = mode;
    request.Send();
    wipe(request.oldPassword);
    wipe(request.newPassword);
}

void sendKind(bool cancel)
{
    if (cancel) {
        pk::RequestCancelUnlockingStorageBagPassWord request{};
        request.kind = kGoldKind;
        request.Send();
    } else {
        pk::RequestUnlockingStorageBagPassWord request{};
        request.kind = kGoldKind;
        request.Send();
    }
}

void refuse(int textId) { shopui::okBox(textId); }
}  // namespace

// Null when there is no storage page. The windows are shared with that page, so each opening here
// binds the YES button to the gold handler again.
UI* CBazzar::passwordWindow(int which)
{
    ItemPage* storage = ItemBag::instance()->getStoragePage();
    return storage ? storage->getPasswordWindow(which) : nullptr;
}

void CBazzar::loadGoldManager()
{
    UI* manager = loadPanelWindow(kManagerLayout);
    m_goldManager = manager;
    if (!manager)
        return;
    const struct {
        const char* name;
        UIEventFun fun;
    } kButtons[] = {{"Button11", UnlockingGlodPassWord},
                    {"Button12", ShowChangeGoldPassWordUI},
                    {"Button13", CancelUnlockingGoldPassWord},
                    {"Button14", CancelGoldPassWord},
                    {"CloseButton1", CloseGoldManagePasswordUI}};
    for (const auto& b : kButtons)
        uiparts::bind(part(manager, b.name), TE_TOUCH_DOWN, b.fun);
}

void CBazzar::resolveGoldPassword()
{
    // The state is worked out once. After that the server's answers alone change it in the
    // functions below.
    if (m_isHaveGoldPassword != kGoldPasswordUnknown)
        return;
    const CHero* h = game::hero();
    // Without a hero the state stays unknown, and the next call tries again.
    if (!h)
        return;
    const bool none = h->getgoldPassWord().empty();
    m_isHaveGoldPassword = none ? kGoldPasswordNone : kGoldPasswordSet;
    // Having no password counts as unlocked, so purchases go through; an existing password starts
    // locked until it is entered.
    m_isUnlocking = none;
}

void CBazzar::openGoldPassword()
{
    resolveGoldPassword();
    if (m_isHaveGoldPassword == kGoldPasswordNone) {
        UI* set = passwordWindow(kSetWindow);
        uiparts::openCentred(set);
        bindYes(set, SetGoldPassWord);
        return;
    }
    updateManagerButtons();
    uiparts::openCentred(m_goldManager);
}

void CBazzar::updateManagerButtons()
{
    // A timer other than 0 means an unlock wait is running. The buttons that start something then
    // give way to the cancel button and the time label.
    const bool waiting = m_unlocktimer != 0;
    for (const char* name : {"Button11", "Button12", "Button14"})
        uiparts::show(part(m_goldManager, name), !waiting);
    for (const char* name : {"Button13", "Time"})
        uiparts::show(part(m_goldManager, name), waiting);
}

void CBazzar::closeGoldManager() { uiparts::closePanel(m_goldManager); }

void CBazzar::setGoldPassWord()
{
    UI* set = passwordWindow(kSetWindow);
    std::string first = boxText(set, "LoginInputBox1");
    std::string second = boxText(set, "LoginInputBox2");
    // The result is 0 for an acceptable pair, otherwise the number of the text to show. A refusal
    // leaves the boxes filled so the player can correct them.
    if (const int refusal = storagePasswordRefusal(first, second)) {
        wipe(first);
        wipe(second);
        refuse(refusal);
        return;
    }
    emptyBoxes(set, {"LoginInputBox1", "LoginInputBox2"});
    wipe(first);
    // The window stays open here; goldPassWordChangeResult closes it when the server answers 0.
    sendChange(std::string(), std::move(second), 0);
}

void CBazzar::showChangeGoldPassWordUI()
{
    UI* change = passwordWindow(kChangeWindow);
    uiparts::openCentred(change);
    bindYes(change, ChangeGoldPassword);
}

void CBazzar::changeGoldPassword()
{
    closeGoldManager();
    UI* change = passwordWindow(kChangeWindow);
    std::string current = boxText(change, "LoginInputBox1");
    std::string fresh = boxText(change, "LoginInputBox2");
    std::string again = boxText(change, "LoginInputBox3");
    // Judged before anything is wiped, because the comparison needs both new entries. The boxes
    // are emptied whether or not the change is refused, and the current password is left for the
    // server to check.
    const int refusal = changedPasswordRefusal(fresh, again);
    emptyAll(change);
    wipe(again);
    if (refusal) {
        wipe(current);
        wipe(fresh);
        refuse(refusal);
        return;
    }
    sendChange(std::move(current), std::move(fresh), 1);
}

void CBazzar::askCancelGoldPassWord() { shopui::askBox(text(816), CancelGoldPassWordYES); }

void CBazzar::cancelGoldPassWord()
{
    // While locked, the player is sent to the entry window first. Entering the password only
    // unlocks; the cancel has to be chosen again afterwards.
    if (m_isUnlocking)
        sendChange(std::string(), std::string(), 3);
    else
        showImportPassWordUI();
}

void CBazzar::askUnlockGoldPassWord()
{
    // Uses the same hour form as updateUnlockingTime, where any counter from 255600 to 259199
    // seconds reads 71. The label is written before the player has answered the question.
    if (UI* time = part(m_goldManager, "Time"))
        time->setText(text(236) + "71" + text(109));
    closeGoldManager();
    shopui::askBox(text(89), MSGBoxOnUNLOCKINGGoldPASSWORD);
}

void CBazzar::askCancelUnlocking() { shopui::askBox(text(238), MSGBoxOnCancelUNLOCKINGoldGPASSWORD); }

void CBazzar::showImportPassWordUI()
{
    UI* entry = passwordWindow(kEntryWindow);
    if (!entry)
        return;
    // The borrowed window holds both titles, so the storage one is hidden and the gold one shown.
    uiparts::show(part(entry, "TitleStorage"), false);
    uiparts::show(part(entry, "TitleGold"), true);
    bindYes(entry, OnBtnSetGoldPassword);
    emptyBoxes(entry, {"LoginInputBox1"});
    uiparts::openCentred(entry);
}

void CBazzar::sendImportGoldPassWord()
{
    UI* entry = passwordWindow(kEntryWindow);
    pk::PlayerImportPassWord request;
    request.password = boxText(entry, "LoginInputBox1");
    request.kind = kGoldKind;
    // The box is emptied before the request leaves. The window itself waits for
    // goldPassWordImportResult, which closes it on 0.
    emptyBoxes(entry, {"LoginInputBox1"});
    request.Send();
    wipe(request.password);
}

// The counter is in seconds, as the server sends it: each step of a minute
// of play takes a minute off, and the label reads it in hours or minutes.
void CBazzar::updateUnlockingTime(float dt)
{
    // Zero means that no wait is running.
    if (m_unlocktimer == 0)
        return;
    m_unlockTick -= dt;
    if (m_unlockTick <= 0.f) {
        m_unlockTick = kUnlockStep;
        m_unlocktimer -= int(kUnlockStep);
    }
    if (m_unlocktimer < 1) {
        // Set to exactly 0 before sending, so the check at the top stops the next frame from
        // sending mode 2 again. With 45 seconds left, a step gives -15 and ends up here.
        m_unlocktimer = 0;
        sendChange(std::string(), std::string(), 2);
        closeGoldManager();
        return;
    }
    UI* time = part(m_goldManager, "Time");
    if (!time)
        return;
    // Whole units, rounded down: 7300 reads as 2 with text 109, and 3599 as 59 with text 110.
    // Below 60 seconds text 237 stands in for the number.
    const int t = m_unlocktimer;
    std::string left = text(236);
    if (t >= 3600)
        left += std::to_string(t / 3600) + text(109);
    else if (t < 60)
        left += text(237) + text(110);
    else
        left += std::to_string(t / 60) + text(110);
    time->setText(left);
}

void CBazzar::goldPassWordChangeResult(int result)
{
    UI* set = passwordWindow(kSetWindow);
    UI* change = passwordWindow(kChangeWindow);
    UI* entry = passwordWindow(kEntryWindow);
    // Results 0 and 1 leave a password set and unlocked. Results 2 and 4 leave none, which again
    // counts as unlocked, and end any wait. Results 3 and 5 lock. The client's state follows these
    // answers rather than the requests it sent.
    switch (result) {
    case 0:
        uiparts::closePanel(set);
        emptyBoxes(set, {"LoginInputBox1", "LoginInputBox2"});
        m_isUnlocking = true;
        m_isHaveGoldPassword = kGoldPasswordSet;
        break;
    case 1:
        m_isUnlocking = true;
        m_isHaveGoldPassword = kGoldPasswordSet;
        uiparts::closePanel(change);
        emptyAll(change);
        break;
    case 2:
        m_unlocktimer = 0;
        m_isUnlocking = true;
        m_isHaveGoldPassword = kGoldPasswordNone;
        closeGoldManager();
        break;
    case 3:
        m_isUnlocking = false;
        emptyAll(change);
        break;
    case 4:
        m_unlocktimer = 0;
        uiparts::closePanel(entry);
        closeGoldManager();
        m_isUnlocking = true;
        m_isHaveGoldPassword = kGoldPasswordNone;
        break;
    case 5:
        m_isUnlocking = false;
        m_isHaveGoldPassword = kGoldPasswordSet;
        emptyBoxes(entry, {"LoginInputBox1"});
        break;
    default: break;
    }
    if (const int textId = textOfCode({{0, 811}, {1, 812}, {2, 813}, {3, 782}, {4, 810}, {5, 809}}, result))
        game::showTextTip(textId);
}

void CBazzar::goldPassWordImportResult(int result)
{
    // An answer about an entered password means that one exists, so this is set for every result,
    // including codes the switch doesn't know.
    m_isHaveGoldPassword = kGoldPasswordSet;
    switch (result) {
    case 0:
        m_isUnlocking = true;
        uiparts::closePanel(passwordWindow(kEntryWindow));
        break;
    case 1:
        m_isUnlocking = false;
        showImportPassWordUI();
        break;
    // Asks again without touching the lock state, unlike result 1, which locks first.
    case 2: showImportPassWordUI(); break;
    default: break;
    }
    if (const int textId = textOfCode({{0, 814}, {1, 784}, {2, 815}}, result))
        game::showTextTip(textId);
}

// ---- callbacks -------------------------------------------------------------------------------

void PlayerGoldPassWordManage(UI*, void*) { mall()->openGoldPassword(); }
void SetGoldPassWord(UI*, void*) { mall()->setGoldPassWord(); }
void ShowChangeGoldPassWordUI(UI*, void*) { mall()->showChangeGoldPassWordUI(); }
void ChangeGoldPassword(UI*, void*) { mall()->changeGoldPassword(); }
void CancelGoldPassWord(UI*, void*) { mall()->askCancelGoldPassWord(); }

void CancelGoldPassWordYES(enMSG result, void*, void*)
{
    if (result == MSG_YES)
        mall()->cancelGoldPassWord();
}

void UnlockingGlodPassWord(UI*, void*) { mall()->askUnlockGoldPassWord(); }

void MSGBoxOnUNLOCKINGGoldPASSWORD(enMSG result, void*, void*)
{
    // Any answer but yes sends nothing. The manager was already closed before the question was
    // asked.
    if (result == MSG_YES)
        sendKind(false);
}

void CancelUnlockingGoldPassWord(UI*, void*) { mall()->askCancelUnlocking(); }

void MSGBoxOnCancelUNLOCKINGoldGPASSWORD(enMSG result, void*, void*)
{
    if (result != MSG_YES)
        return;
    // Here the manager closes only after a yes, so declining leaves it open with its time label.
    mall()->closeGoldManager();
    sendKind(true);
}

void CloseGoldManagePasswordUI(UI*, void*) { mall()->closeGoldManager(); }
void OnBtnSetGoldPassword(UI*, void*) { mall()->sendImportGoldPassWord(); }

// ---- the gift codes ---------------------------------------------------------------------------

void CBazzar::loadActiveCode()
{
    UI* window = loadPanelWindow("Activation_code.ui", {.monopolize = false});
    m_activeCodeWindow = window;
    if (!window)
        return;
    if (UIEditNew* input = uiparts::editBox(window, "InputBox")) {
        input->setMaxCharCount(20);
        input->setNotChiniese(true);
    }
    uiparts::bind(part(window, "YES"), TE_CLICK, onActiveConvertBtnUP);
    for (const char* name : {"NO", "CloseButton1"})
        uiparts::bind(part(window, name), TE_CLICK, onCloseActiveCodeUI);
}

void CBazzar::ShowActiveCodeUI(bool open)
{
    if (!m_activeCodeWindow)
        return;
    if (!open) {
        uiparts::closePanel(m_activeCodeWindow);
        return;
    }
    // Each opening starts with an empty box, so an earlier code is not shown again.
    emptyBoxes(m_activeCodeWindow, {"InputBox"});
    uiparts::openPanel(m_activeCodeWindow);
}

void CBazzar::onConvertActiveCode()
{
    UIEditNew* input = uiparts::editBox(m_activeCodeWindow, "InputBox");
    if (!input)
        return;
    pk::ActiveCodeRequest request;
    request.code = input->getText();
    // The code leaves the box once it has been copied into the request, and the request's copy is
    // wiped after Send. The window closes without waiting for the answer.
    input->setText("");
    CWaitingUI::instance()->Open();
    request.Send();
    wipe(request.code);
    ShowActiveCodeUI(false);
}

void onOpenActiveCodeBtnUP(UI*, void*) { mall()->ShowActiveCodeUI(true); }
void onActiveConvertBtnUP(UI*, void*) { mall()->onConvertActiveCode(); }
void onCloseActiveCodeUI(UI*, void*) { mall()->ShowActiveCodeUI(false); }
