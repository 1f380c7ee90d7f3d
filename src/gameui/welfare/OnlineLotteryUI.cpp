/*
 * Runs the number lottery's windows, from picking a number through confirming it to the server's
 * reply, and counts down to the daily draw. Requests open the waiting window, and the two reply
 * handlers close it. reseveGambleInfo() fills the texts, restarts the countdown and opens the main
 * window if m_active is false, so code that wants the window opened clears m_active before calling
 * requestData(). The main window's update callback drives update(), which ticks m_leftSeconds
 * while m_active is set.
 */
#include "gameui/welfare/OnlineLotteryUI.h"

#include <cstdio>

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/CNumberInputBox.h"
#include "UI/CWaitingUI.h"
#include "UI/UI.h"
#include "UI/UIManager.h"
#include "UI/UIMarkup.h"
#include "UI/UIParts.h"
#include "app/CoreSteps.h"
#include "app/GameScene.h"
#include "common/tables/CText.h"
#include "common/tables/CodeText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "gameui/mall/ShopUI.h"
#include "gameui/welfare/CGiftShortUI.h"
#include "protocol/pk_player_welfare.h"

using uiparts::part;

namespace {
constexpr const char* kMainLayout = "MiniNum.ui";
constexpr const char* kRuleLayout = "MiniNumInfo.ui";
constexpr const char* kConfirmLayout = "MessageBoxUI.ui";
constexpr int kDaySeconds = 86400;
// Indexes into m_elements; the order must match names[] in init(), so eTime (2) is the element
// "Time".
enum { eName, eNumber, eTime, eChoose, eOwn, eFigure };

// Frame time gathered since the last countdown tick.
float s_accumulated = 0.f;

void label(UI* element, const std::string& text)
{
    if (element)
        element->setText(text, 20, 17);
}

void fixedText(UI* window, const char* name, int textId) { label(part(window, name), text(textId)); }

std::string cut(std::string text, size_t limit)
{
    if (text.size() > limit)
        text.resize(limit);
    return text;
}
}  // namespace

OnlineLotteryUI* OnlineLotteryUI::shareInstance() { return initOnce(Singleton<OnlineLotteryUI>::instance()); }

void OnlineLotteryUI::resetAccumulator() { s_accumulated = 0.f; }

bool OnlineLotteryUI::init()
{
    if (m_init)
        return true;
    UIManager* manager = UIManager::Instance();
    CMainUIOpenCloseHandle* panels = CMainUIOpenCloseHandle::instance();
    // A layout the manager already holds is only adopted here; labels, click handlers and the
    // update callback are set just after a fresh load. The same goes for the two windows below.
    if (UI* found = manager->findUI(kMainLayout)) {
        m_mainUI = found;
    } else if ((m_mainUI = manager->loadUI(kMainLayout, true, 0))) {
        UI* w = m_mainUI;
        panels->AddHandleUI(w, 2, false);
        uiparts::bind(part(w, "btnQuit"), TE_CLICK, onBtnClick_Close);
        fixedText(w, "Text1", 1061);
        fixedText(w, "rule", 1063);
        uiparts::bind(part(w, "rule"), TE_CLICK, onBtnClick_ShowRule);
        fixedText(w, "Text6", 1099);
        fixedText(w, "Text5", 1098);
        fixedText(w, "Text4", 1066);
        fixedText(w, "Text2", 1062);
        fixedText(w, "Text3", 1064);
        fixedText(w, "Button11", 1065);
        uiparts::bind(part(w, "Button11"), TE_CLICK, onBtnClick_ChoiceNum);
        w->setUpdateFunc(OnlineLotteryUpdate);
    }
    // Looked up for an adopted window too, because unInit() clears these pointers.
    const char* names[6] = {"NumGridBase3", "NumGridBase4", "Time", "Button11", "NumGridBase2", "NumGridBase1"};
    for (int i = 0; i < 6; ++i)
        m_elements[i] = part(m_mainUI, names[i]);
    if (UI* found = manager->findUI(kRuleLayout)) {
        m_ruleUI = found;
    } else if ((m_ruleUI = manager->loadUI(kRuleLayout, true, 0))) {
        UI* w = m_ruleUI;
        panels->AddHandleUI(w, 2, true);
        fixedText(w, "Text1", 1069);
        uiparts::bind(part(w, "btnQuit"), TE_CLICK, onBtnClickInfo_Close);
        fixedText(w, "PanelType12", 1070);
        fixedText(w, "PanelType13", 1071);
        fixedText(w, "PanelType14", 1072);
        fixedText(w, "PanelType15", 1097);
    }
    if (UI* found = manager->findUI(kConfirmLayout)) {
        m_confirmUI = found;
    } else if ((m_confirmUI = manager->loadUI(kConfirmLayout, true, 0))) {
        UI* w = m_confirmUI;
        panels->AddHandleUI(w, 2, true);
        // The handlers run opposite to the element names: YES goes back to the number input, while
        // NO sends the enrolment.
        fixedText(w, "YES", 1076);
        uiparts::bind(part(w, "YES"), TE_CLICK, onBtnClick_Reselet);
        fixedText(w, "NO", 1075);
        uiparts::bind(part(w, "NO"), TE_CLICK, onBtnClick_Yes);
    }
    m_fixedAmount = kFixedAmount;
    m_drawHour = kDrawHour;
    m_init = true;
    // Set before the first request, so its reply refreshes the texts and the countdown without
    // opening the main window.
    m_active = true;
    requestData();
    return true;
}

void OnlineLotteryUI::unInit()
{
    m_init = m_active = m_enrolled = false;
    m_fixedAmount = 0;
    m_mainUI = nullptr;
    for (UI*& element : m_elements)
        element = nullptr;
    m_confirmUI = nullptr;
}

void OnlineLotteryUI::requestData()
{
    pk::U2GS_RequestGambleInfo request{};
    request.unused = 0;
    request.Send();
    CWaitingUI::instance()->Open();
}

void OnlineLotteryUI::show(int kind)
{
    switch (kind) {
    case eLotteryUI_Main:
        // Marks the opening as pending: the window appears when the reply arrives, already filled
        // with current figures. Until then update() does nothing.
        m_active = false;
        requestData();
        break;
    case eLotteryUI_Rule: uiparts::openPanel(m_ruleUI); break;
    case eLotteryUI_Confirm: uiparts::openPanel(m_confirmUI); break;
    case eLotteryUI_NumInput: CNumberInputBox::instance()->Open(kLargestNumber, inputLotteryNum); break;
    default: break;
    }
}

void OnlineLotteryUI::hide(int kind)
{
    switch (kind) {
    case eLotteryUI_Main:
        uiparts::closePanel(m_mainUI);
        m_active = false;
        break;
    case eLotteryUI_Rule: uiparts::closePanel(m_ruleUI); break;
    case eLotteryUI_Confirm: uiparts::closePanel(m_confirmUI); break;
    default: break;
    }
}

void OnlineLotteryUI::setMinMun(const char* text) { m_ownNumber = text ? text : ""; }

// Called by the number input. It keeps the number as text for the own-number label and as the
// integer that onBtnClick_Yes() sends later; nothing goes to the server before the confirm window
// is answered.
void OnlineLotteryUI::chooseNum(int number)
{
    m_ownNumber = std::to_string(number);
    m_chosen = number;
    const std::string body = cut(checkedFormat(text(1074).c_str(), m_fixedAmount, number), 511);
    if (UI* box = part(m_confirmUI, "textBox"))
        box->setText(body);
    show(eLotteryUI_Confirm);
}

void OnlineLotteryUI::setHubAnimation(bool on) { CGiftShortUI::instance()->SetShortShowAnimation(0, 4, on); }

void OnlineLotteryUI::updateUI(bool enrolled)
{
    if (!m_init)
        init();
    // The argument can only switch the enrolled state on. updateUI(false) redraws whatever
    // m_enrolled holds, so code that ends an enrolment has to clear the member itself.
    if (enrolled)
        m_enrolled = true;
    if (m_enrolled) {
        uiparts::show(m_elements[eChoose], false);
        uiparts::show(m_elements[eOwn], true);
        label(m_elements[eOwn], m_ownNumber);
        setHubAnimation(false);
    } else {
        uiparts::show(m_elements[eOwn], false);
        uiparts::show(m_elements[eChoose], true);
        setHubAnimation(true);
    }
    // Pairs elements with texts: m_texts[0] goes to eNumber, [1] to eName and [3] to eFigure.
    // Index 2 is the countdown, which updateTime() draws. An empty text leaves the element as it
    // was.
    const int targets[3] = {eNumber, eName, eFigure};
    const int texts[3] = {0, 1, 3};
    for (int i = 0; i < 3; ++i)
        if (!m_texts[texts[i]].empty())
            label(m_elements[targets[i]], m_texts[texts[i]]);
    updateTime();
}

void OnlineLotteryUI::updateTime()
{
    if (!m_texts[2].empty())
        label(m_elements[eTime], m_texts[2]);
}

// Sets m_leftSeconds to the time until the next draw hour. At 10:30:00 the noon draw is 5400
// seconds away. At 15:00:00 today's noon lies 10800 seconds back, and adding a day gives 75600.
// Without a scene or server time the last known time is used again.
void OnlineLotteryUI::calculateTime()
{
    GameScene* scene = GameScene::GetScene();
    if (tm* server = scene ? scene->getServerTime() : nullptr)
        m_serverTime = *server;
    // mktime() may normalise the struct it is given, so it works on a copy and m_serverTime keeps
    // the server's fields for the checks below. Both conversions read the fields as local time, so
    // their common offset cancels out in the difference.
    tm copy = m_serverTime;
    const long long now = static_cast<long long>(mktime(&copy));
    tm draw = m_serverTime;
    draw.tm_hour = m_drawHour;
    draw.tm_min = 0;
    draw.tm_sec = 0;
    long long drawAt = static_cast<long long>(mktime(&draw));
    if (m_serverTime.tm_hour >= m_drawHour)
        drawAt += kDaySeconds;
    // During the first minute of the draw hour, 12:00:00 to 12:00:59, the enrolment counts as used
    // up.
    if (m_serverTime.tm_hour == m_drawHour && m_serverTime.tm_min == 0)
        m_enrolled = false;
    m_leftSeconds = static_cast<int>(drawAt - now);
}

// Formats without zero padding: 3725 seconds become "1:2:5".
void OnlineLotteryUI::calculateLeftTime()
{
    const int s = m_leftSeconds;
    const int hours = s / 3600;
    char text[100];
    std::snprintf(text, sizeof text, "%d:%d:%d", hours, s / 60 - hours * 60, s % 60);
    m_texts[2] = text;
    updateTime();
}

void OnlineLotteryUI::update(float dt)
{
    if (!m_active)
        return;
    // A countdown that has run out is set up again from the server clock instead of ticking on; at
    // exactly 12:00:00 that gives 86400.
    if (m_leftSeconds <= 0) {
        CWaitingUI::instance()->Open();
        calculateTime();
        return;
    }
    // The sum is tested before dt is added. With frames of 0.1 it reaches about 1.0 after ten
    // calls, and the eleventh takes off a second and starts again from zero. The countdown is
    // therefore approximate until calculateTime() next sets it.
    if (s_accumulated > 0.95f) {
        s_accumulated = 0.f;
        m_leftSeconds = m_leftSeconds > 0 ? m_leftSeconds - 1 : 0;
        // For the last 60 seconds the state is forced to enrolled, whether or not a number was
        // entered, which hides the choose button so close to the draw.
        if (m_leftSeconds >= 1 && m_leftSeconds <= 60) {
            m_enrolled = true;
            updateUI(true);
        }
        calculateLeftTime();
        return;
    }
    s_accumulated += dt;
}

void OnlineLotteryUI::reseveGambleInfo(pk::GS2U_GambleInfoResult* msg)
{
    // Closed ahead of the null check, so an empty message cannot leave the waiting window up.
    CWaitingUI::instance()->Close();
    if (!msg)
        return;
    m_texts[0] = cut(msg->value4 == -1 ? text(1117) : std::to_string(msg->value4), 99);
    // Cutting comes before escaping, so the limit cannot split an escape sequence; the escaped
    // text may end up longer than 99 bytes.
    m_texts[1] = msg->name.empty() ? cut(text(1116), 99) : MarkupEscape(cut(msg->name, 99));
    m_texts[3] = std::to_string(msg->value2);
    // Must precede the check of msg->number: calculateTime() can clear m_enrolled, and the
    // server's number has the last word. A number of -1 means that none is enrolled.
    calculateTime();
    calculateLeftTime();
    if (msg->number == -1) {
        m_enrolled = false;
        m_ownNumber.clear();
    } else {
        m_ownNumber = std::to_string(msg->number);
        m_enrolled = true;
    }
    setHubAnimation(!m_enrolled);
    updateUI(m_enrolled);
    if (!m_active) {
        uiparts::openPanel(m_mainUI);
        m_active = true;
    }
}

void OnlineLotteryUI::reseveEnrollGambleResult(pk::GS2U_EnrollGambleResult* msg)
{
    if (msg) {
        if (const int textId = textOfCode({{1, 1082}, {-1, 1083}, {-2, 1084}, {-3, 1085}}, msg->result))
            game::showTextTip(textId);
        // Only success closes the confirm window. Clearing m_active before the new request makes
        // its reply open the main window with the enrolled number; after other results the confirm
        // window stays for another try.
        if (msg->result == 1) {
            hide(eLotteryUI_Confirm);
            m_enrolled = true;
            m_active = false;
            requestData();
            setHubAnimation(false);
        }
    }
    CWaitingUI::instance()->Close();
}

bool OnlineLotteryUpdate(UI*, float dt)
{
    OnlineLotteryUI::shareInstance()->update(dt);
    return false;
}

void inputLotteryNum(UI*, int number) { OnlineLotteryUI::shareInstance()->chooseNum(number); }

void onBtnClick_Yes(UI*, void*)
{
    pk::U2GS_RequestEnrollGamble request{};
    request.number = OnlineLotteryUI::shareInstance()->getLotterNum();
    request.Send();
    CWaitingUI::instance()->Open();
}

void onBtnClick_Reselet(UI*, void*)
{
    OnlineLotteryUI* lottery = OnlineLotteryUI::shareInstance();
    lottery->hide(eLotteryUI_Confirm);
    lottery->show(eLotteryUI_NumInput);
}

void onBtnClick_Close(UI*, void*) { OnlineLotteryUI::shareInstance()->hide(eLotteryUI_Main); }
void onBtnClick_ShowRule(UI*, void*) { OnlineLotteryUI::shareInstance()->show(eLotteryUI_Rule); }
void onBtnClick_ChoiceNum(UI*, void*) { OnlineLotteryUI::shareInstance()->show(eLotteryUI_NumInput); }
void onBtnClickInfo_Close(UI*, void*) { OnlineLotteryUI::shareInstance()->hide(eLotteryUI_Rule); }

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "OnlineLotteryUI::unInit", [] { OnlineLotteryUI::shareInstance()->unInit(); }),
};

}  // namespace
