/*
 * Runs the gate challenge's windows, from the talk with the npc to the step to the next gate.
 * showDialog asks the server for the current state, the reply fills and opens the entry window,
 * and a confirmed entry sends the request for the map. A challenge's outcome then opens the result
 * window and starts a countdown, which onUpdate runs down frame by frame until it closes the
 * window and asks for the next gate. The screen is built on first use through getInstance, and the
 * server messages and the frame step share m_countdown and m_idle through it.
 */
#include "gameui/teamfight/TeamFightPoints.h"

#include <algorithm>
#include <cstdint>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/CWaitingUI.h"
#include "UI/MessageBoxUI.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIData.h"
#include "UI/UIParts.h"
#include "app/CoreSteps.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/item/ItemCfg.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/teamfight/TeamFightRank.h"
#include "protocol/pk_player_rankings.h"

namespace {

constexpr const char* kEnterWindow = "Entergate.ui";
constexpr const char* kInfoWindow = "Entergate_Info.ui";
constexpr const char* kResultWindow = "Entergate_PassTime.ui";
constexpr const char* kSheet = "Origin/Entergate.png";
constexpr const char* kFailed = "Origin/fail.png";
constexpr const char* kPassed = "Origin/successful.png";

// A part that the layout lacks is skipped, so a changed layout loses a button but does not crash
// here.
void on(UI* window, const char* name, UIEventFun fun)
{
    if (UI* e = uiparts::part(window, name))
        e->setEvent(TEventType(1), fun, nullptr);
}

// Entry happens only on an explicit yes; other answers leave the entry window open.
void onMessageBoxYesUp(enMSG answer, void*, void*)
{
    if (answer == MSG_YES)
        TeamFightPoints::getInstance()->enter();
}

}  // namespace

// Builds the screen on the first call, so callers need no separate set-up. The frame step calls
// this too, so the layouts load on the first frame at the latest.
TeamFightPoints* TeamFightPoints::getInstance()
{
    TeamFightPoints& screen = Singleton<TeamFightPoints>::instance();
    if (!screen.m_built)
        screen.init();
    return &screen;
}

void TeamFightPoints::init()
{
    // The table is read before the windows are made, because initAwardItemUI needs m_cfg's award
    // items.
    TeamFightPointsCfg* cfg = TeamFightPointsCfg::getInstance();
    cfg->init();
    m_cfg = cfg->getCfgData();
    ImageCenter::instance().LoadResource(kSheet);
    // Set whether or not the layouts load. A failed layout is therefore not tried again on each
    // getInstance call, and the methods test their window pointers instead.
    m_built = true;

    if ((m_enterWindow = loadPanelWindow(kEnterWindow))) {
        if (UI* back = m_enterWindow->findUI("BackGround")) {
            back->setIgnoreTouch(true);
            back->setImageByFullPath(kSheet, false);
        }
        on(m_enterWindow, "Go", onBtnEnterUp);
        on(m_enterWindow, "btnQuit", onBtnCloseUp);
        on(m_enterWindow, "EntergateInfo", onBtnRuleUp);
        on(m_enterWindow, "QuestComplete11", onQestionUp);
        if (UI* level = m_enterWindow->findUI("Level"))
            level->setText("65");
    }
    if ((m_infoWindow = loadPanelWindow(kInfoWindow))) {
        on(m_infoWindow, "btnQuit", onInfoUICloseBtnUp);
        for (int i = 1; i <= 7; ++i) {
            if (UI* dis = m_infoWindow->findUI(checkedFormat("Dis%d", i))) {
                // The text is copied first because the next line clears the label. It is then set
                // again with the label's own width and height as its box.
                const std::string text = dis->getText();
                dis->setText("");
                dis->setText(text, 20, eng::Size(float(dis->getWidth()), float(dis->getHeight())), 18, true);
            }
        }
    }
    // Has to follow the loading of the entry window, whose frames it fills.
    initAwardItemUI();
    if ((m_resultWindow = loadPanelWindow(kResultWindow, {.exclusive = true}))) {
        m_status = m_resultWindow->findUI("Staus");
        m_number = m_resultWindow->findUI("number");
    }
}

// Starts over by assigning a newly constructed object, so widget pointers, table data and
// countdown are dropped together and a new field needs no line of its own here.
void TeamFightPoints::destory()
{
    if (m_built)
        ImageCenter::instance().UnLoadResource(kSheet);
    *this = TeamFightPoints();
}

// Works in two passes: first each frame gets its click handler and an empty icon, then the table's
// items are put into the frames. Frames without an item still have the icon part but no picture.
void TeamFightPoints::initAwardItemUI()
{
    if (!m_enterWindow)
        return;
    UI* frames[kAwardFrames] = {};
    for (int n = 1; n <= kAwardFrames; ++n) {
        UI* frame = m_enterWindow->findUI(checkedFormat("item%d", n));
        if (!frame)
            continue;
        frame->setEvent(TEventType(1), OnTGAwardItemChick, nullptr);
        UIData data;
        data.m_width = 64;
        data.m_height = 64;
        if (UI* icon = data.createUI()) {
            icon->setName("icon");
            icon->setPosition(4.f, 4.f);
            // Clicks must reach the frame, which holds the handler and the item id, and not the
            // icon on top of it.
            icon->setIgnoreTouch(true);
            frame->addChild(icon);
        }
        // Frame names count from 1 and the array from 0, so item1 lands in frames[0]. A missing
        // frame stays null and is skipped below.
        frames[n - 1] = frame;
    }
    // Limits the loop to both the table and the window: items beyond kAwardFrames are not shown,
    // and a shorter list leaves the last frames empty.
    const int shown = std::min<int>(static_cast<int>(m_cfg.awardItems.size()), kAwardFrames);
    for (int i = 0; i < shown; ++i) {
        const int itemId = m_cfg.awardItems[i];
        // An id of 0 or one not in the item table leaves its frame empty. Later items keep their
        // own frames and do not move up.
        const ItemData* item = itemId ? ItemCfg::instance()->findItemDataByID(itemId, "") : nullptr;
        UI* frame = frames[i];
        if (!item || !frame)
            continue;
        if (UI* icon = frame->findUI("icon"))
            icon->setImageByFullPath(checkedFormat("Icon/ItemIcon/%s", item->iconPath.c_str()), false);
        frame->setSubImage(1, item->quality != 0 ? checkedFormat("UI/Res/ItemLevel%d.png", item->quality) : "");
        // The id is stored in the pointer's own bits, not as an address, and OnTGAwardItemChick
        // casts it back the same way.
        frame->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(itemId)));
    }
}

// Returns true only for this screen's npc, so the caller can tell whether the talk was taken. The
// window does not open yet: the waiting sign stays until onGS2U_Result has the data.
bool TeamFightPoints::showDialog(int npcDataId)
{
    if (npcDataId != kNpc)
        return false;
    CWaitingUI::instance()->Open();
    pk::U2GS_getTianGuanNumber request{};
    request.Send();
    return true;
}

void TeamFightPoints::onGS2U_Result(pk::GS2U_tianguanNum_Result* msg)
{
    if (!msg)
        return;
    m_count = msg->count;
    if (m_enterWindow) {
        if (UI* num = m_enterWindow->findUI("Num"))
            num->setText(checkedFormat("%d", m_count));
        if (UI* name = m_enterWindow->findUI("Name")) {
            const int gate = msg->gate;
            const bool known = gate >= 1 && gate <= static_cast<int>(m_cfg.names.size());
            name->setText(known ? m_cfg.names[gate - 1] : "??");
        }
    }
    // Opened after the texts are set, so the window does not appear with the last visit's numbers.
    show(true);
    CWaitingUI::instance()->Close();
}

void TeamFightPoints::show(bool shown)
{
    if (shown) {
        // Loaded before the window opens, because its background is drawn from this sheet.
        ImageCenter::instance().LoadResource(kSheet);
        if (m_enterWindow)
            CMainUIOpenCloseHandle::instance()->OpenUI(m_enterWindow);
    } else {
        ImageCenter::instance().UnLoadResource(kSheet);
        if (m_enterWindow)
            CMainUIOpenCloseHandle::instance()->CloseUI(m_enterWindow);
    }
}

void TeamFightPoints::openInfoUI()
{
    if (m_infoWindow)
        CMainUIOpenCloseHandle::instance()->OpenUI(m_infoWindow);
}

void TeamFightPoints::closeInfoUI()
{
    if (m_infoWindow)
        CMainUIOpenCloseHandle::instance()->CloseUI(m_infoWindow);
}

// Reached only through the confirmation box. The entry window closes without waiting for the
// server's answer.
void TeamFightPoints::enter()
{
    CWaitingUI::instance()->Open();
    pk::U2GS_enterTianGuanMap request{};
    request.Send();
    if (m_enterWindow)
        CMainUIOpenCloseHandle::instance()->CloseUI(m_enterWindow);
}

void TeamFightPoints::showResult(pk::GS2U_tianguanChallenge_Result* msg)
{
    // Comes before the null test, so the waiting sign goes away whatever the message holds.
    CWaitingUI::instance()->Close();
    if (!msg)
        return;
    // Outcome 1 is only a tip: no result window opens and the countdown does not start. Of the
    // rest, -1 shows the failure picture and other values the success picture.
    if (msg->outcome == 1) {
        game::showTextTip(1123);
        return;
    }
    const char* picture = msg->outcome == -1 ? kFailed : kPassed;
    ImageCenter::instance().LoadResource(picture);
    if (m_status)
        m_status->setImageByFullPath(picture, true);
    if (m_resultWindow)
        CMainUIOpenCloseHandle::instance()->OpenUI(m_resultWindow);
    // Starts the countdown in onUpdate. It is the last step, after the window and its picture are
    // in place.
    m_idle = false;
}

// Called on each frame, so it returns at once unless a result is on show.
void TeamFightPoints::onUpdate(float dt)
{
    if (m_idle || m_countdown <= 0.f)
        return;
    if (m_number)
        m_number->setVisible(true);
    // A frame longer than the time left stops at 0: the request still goes out, once.
    m_countdown = std::max(m_countdown - dt, 0.f);
    // The fraction is cut, so the countdown ends as soon as less than one second is left: from 10,
    // a frame of 0.05 leaves 9.95 and shows 9, and 0.98 already counts as 0.
    const int whole = static_cast<int>(m_countdown);
    const std::string shown = checkedFormat("%d", whole);
    // The label is set only when the whole second changes, not on each frame.
    if (m_number && m_number->getText() != shown)
        m_number->setText(shown, 0, eng::Size(float(m_number->getWidth()), float(m_number->getHeight())), 17,
                          "Font/1.fnt", false);
    if (whole != 0)
        return;
    if (m_number)
        m_number->setVisible(false);
    // Prepared for the next result, since showResult only clears m_idle and does not set the time.
    m_countdown = 10.f;
    // Keeps the next frame from running the countdown again, so the request below goes out once
    // per result.
    m_idle = true;
    if (m_resultWindow)
        CMainUIOpenCloseHandle::instance()->CloseUI(m_resultWindow);
    ImageCenter::instance().UnLoadResource(kPassed);
    ImageCenter::instance().UnLoadResource(kFailed);
    pk::U2GS_gotoNextTianGuan request{};
    request.Send();
}

// The map ids come from the table, so the answer is false for any map until init has read it.
bool TeamFightPoints::isTFPMap(int mapDataId) const
{
    return std::find(m_cfg.copyMapIds.begin(), m_cfg.copyMapIds.end(), mapDataId) != m_cfg.copyMapIds.end();
}

void onBtnEnterUp(UI*, void*)
{
    MessageBoxUI::UIMessageBox(CText::Instance()->GetText(36), CText::Instance()->GetText(1747), 3, onMessageBoxYesUp,
                               nullptr, nullptr);
}
void onBtnCloseUp(UI*, void*) { TeamFightPoints::getInstance()->show(false); }
// The button named EntergateInfo opens the team ranking; the explanation window belongs to
// QuestComplete11 and onQestionUp.
void onBtnRuleUp(UI*, void*) { TeamFightRank::getInstance()->show(); }
void onQestionUp(UI*, void*) { TeamFightPoints::getInstance()->openInfoUI(); }
void onInfoUICloseBtnUp(UI*, void*) { TeamFightPoints::getInstance()->closeInfoUI(); }

void OnTGAwardItemChick(UI* frame, void*)
{
    if (!frame)
        return;
    const int itemId = static_cast<int>(reinterpret_cast<intptr_t>(frame->getUserData()));
    // 0 means the frame holds no item, so the selection is cleared and no tip is asked for.
    if (itemId == 0) {
        ItemTipsUI::instance()->setSelectedCell(nullptr, false);
        return;
    }
    // The frame's real position and size are passed on as the rectangle that belongs to the tip.
    const eng::Point at = frame->getRealPos();
    ItemTipsUI::instance()->setSelectedCell(
        itemId, eng::Rect(at.x, at.y, static_cast<float>(frame->getWidth()), static_cast<float>(frame->getHeight())));
}

namespace {

// Ties the screen to the program's steps: the countdown advances with each frame's time, and
// leaving resets the object.
const core::Steps coreSteps{
    core::step(core::Phase::Frame, "TeamFightPoints::onUpdate",
               [](float dt) { TeamFightPoints::getInstance()->onUpdate(dt); }),
    core::step(core::Phase::Leaving, "TeamFightPoints::destory", [] { TeamFightPoints::getInstance()->destory(); }),
};

}  // namespace
