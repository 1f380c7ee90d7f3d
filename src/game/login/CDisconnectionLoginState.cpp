/*
 * Runs the re-login as a timed sub-state machine. Entry resets the counters and starts a
 * countdown; when it expires, OnUpdate opens a login-server connection, whose callback sends the
 * remembered account id and key. Later steps arrive from the message handlers through report() or
 * ChangeState, which restart the step timer, and a step that runs out of time falls back to the
 * countdown. Callbacks find the state again through current(), because it may be gone when they
 * run. The globals outlive the state and are shared with the server list's code.
 */
#include "game/login/CDisconnectionLoginState.h"

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/UIManager.h"
#include "UI/UIScrollView.h"
#include "app/ClientSetup.h"
#include "app/GameScene.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Log.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "gameui/login/LoginBack.h"
#include "protocol/GameConnection.h"
#include "protocol/pk_login.h"
#include "update/updateGlobal.h"

long long g_lastUserID = 0;
std::string g_lastRandIdentity;
std::string g_lastServerID;
long long g_lastPlayerID = 0;
std::string g_ServerName;
bool g_requestServiceFightConnectToMainService = false;
int g_tryReconnectTimes = 2;

namespace {

// Frame time summed for the once-a-second countdown line; kept between attempts.
float s_countdownAccumulator = 0.f;

// EnterState loads and OnDestroy unloads the picture this returns, so the platform id must stay
// the same in between for the two to match.
const char* titlePicture()
{
    return updateGlobal::getInstance()->m_platformId == 1651 ? "Origin/GameNamePelmo.png" : "Origin/GameName.png";
}

void changeScene(GAME_STATE state)
{
    if (GameScene* scene = GameScene::GetScene())
        scene->ChangeState(state);
}

void sendReLogin()
{
    pk::U2LS_Disconnection_Login request;
    request.accountId = g_lastUserID;
    request.loginKey = g_lastRandIdentity;
    request.Send();
}

// The login server of an attempt answered the connect.
void attemptConnected(bool connected, void*)
{
    // The connect may end after the player has left or the step has timed out; such an answer is
    // dropped.
    CDisconnectionLoginState* state = CDisconnectionLoginState::current();
    if (!state || state->getSubState() != Dis_Login_LoginServer)
        return;
    if (!connected) {
        state->AddText(CText::Instance()->GetText(900).c_str());
        state->ChangeState(Dis_Login_Countdown);
        return;
    }
    sendReLogin();
    state->ChangeState(Dis_Login_LoginServer);  // the step's timer starts over
}

// The arena return's retry, a second after the refusal.
void arenaRetryConnected(bool connected, void*)
{
    if (connected) {
        sendReLogin();
        // Raised again because the result handler lowered it before scheduling the retry; a
        // further refusal then reaches the arena branch once more.
        g_requestServiceFightConnectToMainService = true;
        return;
    }
    // A failed connect ends the quick retries early: their budget is restored and the full
    // re-login takes over.
    g_tryReconnectTimes = 2;
    g_requestServiceFightConnectToMainService = false;
    changeScene(GAME_STATE_DISCONNECTION);
}

void arenaRetry(float)
{
    g_Net.connectAsync(g_ClientSetup.getLoginIP(), g_ClientSetup.getLoginPort(), arenaRetryConnected, nullptr);
}

}  // namespace

CDisconnectionLoginState::CDisconnectionLoginState() = default;

CDisconnectionLoginState::~CDisconnectionLoginState() { OnDestroy(); }

CDisconnectionLoginState* CDisconnectionLoginState::current()
{
    GameScene* scene = GameScene::GetScene();
    return scene ? dynamic_cast<CDisconnectionLoginState*>(scene->GetState()) : nullptr;
}

bool CDisconnectionLoginState::report(int textId, eDis_Login_State next)
{
    CDisconnectionLoginState* state = current();
    if (!state)
        return false;
    state->AddText(CText::Instance()->GetText(textId).c_str());
    state->ChangeState(next);
    return true;
}

void CDisconnectionLoginState::Reset()
{
    m_nAttempts = 0;
    m_eState = Dis_Login_Countdown;
    m_fTimer = 0.f;
    m_strLog.clear();
}

void CDisconnectionLoginState::EnterState()
{
    // Comes before ChangeState below, which counts attempts up from the 0 set here.
    Reset();
    g_Net.closeSocket();
    LoginBack::instance()->Show(true);
    m_pWindow = UIManager::Instance()->loadUI(kLayout, true, 0);
    if (m_pWindow)
        if (UI* back = m_pWindow->findUI("Button11"))
            back->setEvent(TE_CLICK, onReturnLoginStateBtnUP, nullptr);
    ChangeState(Dis_Login_Countdown);
    if (this != current())
        return;  // gave up at once
    ImageCenter::instance().LoadResource(titlePicture());
    if (UI* win = window())
        if (UI* title = win->findUI("GameName1"))
            title->setImage(titlePicture(), false);
}

void CDisconnectionLoginState::ChangeState(eDis_Login_State state)
{
    m_eState = state;
    CText* texts = CText::Instance();
    switch (state) {
    case Dis_Login_Countdown:
        // An attempt is counted when its countdown starts: the first three entries raise the
        // counter to 1, 2 and 3, and the fourth finds 3 and gives up. No member may be touched
        // after the scene change.
        if (m_nAttempts >= kAttempts) {
            g_lastIsAutoFight = false;
            changeScene(GAME_STATE_LOGIN);  // this state goes
            return;
        }
        ++m_nAttempts;
        m_strLog.clear();
        AddText(checkedFormat(texts->GetText(898).c_str(), static_cast<int>(kCountdownSeconds), m_nAttempts).c_str());
        m_fTimer = 0.f;
        break;
    case Dis_Login_LoginServer:
        m_fTimer = 0.f;
        // An attempt comes here twice: from OnUpdate, just after the socket was closed, to
        // connect, and from attemptConnected, which only wants a fresh timer. Without this test
        // the second entry would connect again.
        if (g_Net.IsConnected())
            break;  // the re-login went out on this connection
        AddText(texts->GetText(899).c_str());
        g_Net.connectAsync(g_ClientSetup.getLoginIP(), g_ClientSetup.getLoginPort(), attemptConnected, nullptr);
        break;
    default: m_fTimer = 0.f; break;
    }
}

void CDisconnectionLoginState::OnUpdate(float dt)
{
    m_fTimer += dt;
    if (m_eState == Dis_Login_Countdown) {
        if (m_fTimer >= kCountdownSeconds) {
            // Each attempt starts at the login server: a connection the last attempt
            // left open (to the game server, or a login server that said "later")
            // would otherwise be taken for this attempt's and waited on.
            g_Net.closeSocket();
            ChangeState(Dis_Login_LoginServer);
            return;
        }
        // In a first countdown with frames of 0.25 s, the fourth frame brings the sum to 1 and
        // writes 5 - 1 = 4; the cast drops any fraction.
        s_countdownAccumulator += dt;
        if (s_countdownAccumulator >= 1.f) {
            AddText(checkedFormat(CText::Instance()->GetText(898).c_str(),
                                  static_cast<int>(kCountdownSeconds - m_fTimer), m_nAttempts)
                        .c_str());
            s_countdownAccumulator = 0.f;
        }
        return;
    }
    if (m_fTimer >= kStepSeconds) {
        AddText(CText::Instance()->GetText(908).c_str());
        g_Net.closeSocket();  // a late answer of this attempt finds no connection
        ChangeState(Dis_Login_Countdown);
    }
}

void CDisconnectionLoginState::OnDraw() {}

void CDisconnectionLoginState::OnDestroy()
{
    if (!m_pWindow)
        return;
    // Emptied before the window is removed, so a second call, such as the destructor's, returns
    // above.
    m_pWindow = nullptr;
    if (UIManager* ui = UIManager::Instance())
        ui->removeUI(kLayout);
    ImageCenter::instance().UnLoadResource(titlePicture());
}

UI* CDisconnectionLoginState::window() const { return m_pWindow; }

// The whole log is set again on each call, inside one markup tag. Without a text view the text is
// not kept in the log either; a null text adds just the line break.
void CDisconnectionLoginState::AddText(const char* text)
{
    UI* win = window();
    UIScrollView* view = win ? win->find<UIScrollView>("text") : nullptr;
    if (!view)
        return;
    m_strLog += "\n";
    m_strLog += text ? text : "";
    char buffer[8192];
    std::snprintf(buffer, sizeof buffer, "<O=4>%s</O>", m_strLog.c_str());
    view->setText(buffer, 0, 65);
    view->resetEndPos();
}

void onReturnLoginStateBtnUP(UI*, void*) { changeScene(GAME_STATE_LOGIN); }

void pk::OnU2LS_Disconnection_Login_Result(pk::U2LS_Disconnection_Login_Result* msg)
{
    if (!msg)
        return;
    const int result = msg->result;
    Log::GetInstance()->info_out("OnU2LS_Disconnection_Login_Result result:%d", result);
    // -1 gives up for the login state, 0 leads to another try, and other values need nothing here.
    if (result == -1) {
        g_requestServiceFightConnectToMainService = false;
        changeScene(GAME_STATE_LOGIN);
        return;
    }
    if (result != 0)
        return;  // the login result follows
    if (g_requestServiceFightConnectToMainService) {
        // From a budget of 2, the first refusal leaves 1 and the second 0, each with a retry; the
        // third restores the 2 and moves to the re-login state.
        if (g_tryReconnectTimes > 0) {
            --g_tryReconnectTimes;
            g_requestServiceFightConnectToMainService = false;
            g_Net.closeSocket();
            // The scene is the timer's target; without one no retry can be scheduled and control
            // falls through to giving up.
            if (GameScene* scene = GameScene::GetScene()) {
                eng::Director::getInstance()->getScheduler()->schedule(arenaRetry, scene, "arenaReconnect", 0.f, 0, 1.f,
                                                                       false);
                return;
            }
        }
        g_tryReconnectTimes = 2;
        g_requestServiceFightConnectToMainService = false;
        changeScene(GAME_STATE_DISCONNECTION);
        return;
    }
    if (!CDisconnectionLoginState::report(900, Dis_Login_Countdown))
        changeScene(GAME_STATE_LOGIN);
}
