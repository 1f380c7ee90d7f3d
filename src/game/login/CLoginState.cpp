/*
 * Runs the login screen from the first connect to the login server's answer. Entry resets the
 * session values and closes the socket, the next update starts an asynchronous connect, and the
 * callback of that connect reveals the start button. A press connects again if the connection is
 * gone and then opens the SDK login; the message handlers at the end take the server's replies.
 * Connect callbacks can arrive after the screen has changed, so they look the current state up
 * again before touching anything. The static counters outlive a single visit to the screen.
 */
#include "game/login/CLoginState.h"

#include <cstdlib>
#include <vector>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "PelmoFriend/CPeLmoUserAgreementUI.h"
#include "Statistics/CStatistics.h"
#include "Statistics/OnRoleSelected.h"
#include "UI/CServerNotice.h"
#include "UI/CWaitingUI.h"
#include "UI/UIManager.h"
#include "UI/UIParts.h"
#include "app/ClientSetup.h"
#include "app/GameScene.h"
#include "app/SdkCalls.h"
#include "common/HttpClient/XHttpClient.h"
#include "common/tables/CText.h"
#include "common/tables/CodeText.h"
#include "common/tables/base.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Log.h"
#include "engine/AudioEngine.h"
#include "engine/SettingsStore.h"
#include "game/login/CDisconnectionLoginState.h"
#include "game/sprite/AspriteManager.h"
#include "gameui/friend/FriendAudioTalkUI.h"
#include "gameui/login/LoginBack.h"
#include "gameui/recharge/CMoneyManager.h"
#include "platform/bridge/JavaBridge.h"
#include "protocol/GameConnection.h"
#include "protocol/pk_login.h"
#include "update/CupdateProcess.h"
#include "update/updateGlobal.h"

namespace {

constexpr const char* kC2Java = "com/velqomart/quorvel/C2Java";
constexpr const char* kOstrem = "com/velqomart/quorvel/ostrem/Quorvel_Ostrem";
// Settings-store key of the address the Pelmo logon report goes to.
constexpr const char* kPelmoReportKey = "PelmoLogonReportURL";
constexpr const char* kPelmoReportDefault = "https://stat.pelmo-platform.com/";

// Starts as true, so lastLoginSucceeded() reports success until a first result outside reconnect
// mode has arrived.
bool s_lastLoginSucceeded = true;
// Counts the entries that ran EnterState to its end. Automatic login needs it to be 0, so coming
// back to this screen does not log the player in again by itself.
int s_startScreenPasses = 0;
// Goes from 0 to 1 when platform 23 opens its SDK login by itself and is not reset, so later
// connects show the start button instead.
int s_sdkOpened23 = 0;
int s_buttonCount23 = 0;

int platformId() { return updateGlobal::getInstance()->m_platformId; }

UI* startScreen() { return UIManager::Instance()->findUI(CLoginState::kLayout); }

// Ignores a missing window or element, so callers need not test for either.
void show(UI* window, const char* name, bool visible)
{
    if (window)
        if (UI* element = window->findUI(name))
            element->setVisible(visible);
}

// EnterState loads this picture and OnDestroy unloads it, so the platform id has to stay the same
// in between for the two to match.
const char* titlePicture() { return platformId() == 1651 ? "Origin/GameNamePelmo.png" : "Origin/GameName.png"; }

// Null without a scene or when another state is current; the cast is how a late connect callback
// notices that the login screen is gone.
CLoginState* currentLoginState()
{
    GameScene* scene = GameScene::GetScene();
    return scene ? dynamic_cast<CLoginState*>(scene->GetState()) : nullptr;
}

// Text 891 with the address the login server's host resolved to (the host
// text when it did not) and the port.
void showUnreachable()
{
    const std::string host = g_ClientSetup.getLoginIP();
    const std::string& dotted = g_Net.lastConnectAddress();
    CText* texts = CText::Instance();
    MessageBoxUI::UIMessageBox(
        texts->GetText(36),
        checkedFormat(texts->GetText(891).c_str(), dotted.empty() ? host : dotted, g_ClientSetup.getLoginPort()), 1);
}

// The first update's connect ended: the start button shows either way.
void firstConnectDone(bool connected, void*)
{
    // The connect can finish after the scene has moved on; without this test the callback would
    // load the login layout over another screen.
    if (!currentLoginState())
        return;
    if (!connected)
        showUnreachable();
    UI* window = startScreen();
    if (!window)
        window = UIManager::Instance()->loadUI(CLoginState::kLayout, true, 0);
    show(window, "LoginWait", false);
    show(window, "ToStart1", true);
    // Platform 23 goes on because EnterState gives its button no click handler. Its first connect
    // hides the button and opens the SDK login directly; later ones show the button and wire it
    // up.
    if (platformId() != 23 || !window)
        return;
    UI* start = window->findUI("ToStart1");
    if (s_sdkOpened23 == 0) {
        ++s_sdkOpened23;
        if (start) {
            start->setEnable(false);
            start->setVisible(false);
        }
        CMoneyManager::GetInstance()->OpenLoginUI();
    } else if (start) {
        ++s_buttonCount23;
        start->setEnable(true);
        start->setVisible(true);
        start->setEvent(TE_CLICK, onAndroid_LoginBtnUP, nullptr);
    }
}

// The start button's steps after the connection: statistics, then the SDK login.
void openSdkLogin(bool makerPlatform)
{
    platform_sdk_call();
    // This branch returns before the waiting window opens. Of the two click handlers only
    // onAndroid_LoginBtnUP passes true, so the other one cannot get here.
    if (makerPlatform && platformId() == 2111) {
        pwe_login_use_Zyq();
        return;
    }
    CMoneyManager::GetInstance()->OpenLoginUI();
    CWaitingUI::instance()->Open();
}

// The pointer carries a flag, not an address: startLogin passes 1 or null, so it may be compared
// with null but never dereferenced.
void buttonConnectDone(bool connected, void* makerPlatform)
{
    if (!currentLoginState())
        return;
    if (!connected) {
        showUnreachable();
        return;
    }
    openSdkLogin(makerPlatform != nullptr);
}

// Steps 1 and 2 of the start button; the rest runs once connected.
void startLogin(bool makerPlatform)
{
    // Runs before the connection tests, so a press that is dropped or fails to connect still
    // restarts the timing.
    sync_enter_button_click_statistics();
    if (g_Net.isConnecting())
        return;  // the press before this one is still connecting
    // The SDK login needs a live connection. If the socket is down, the flag travels with the
    // connect and buttonConnectDone resumes at openSdkLogin.
    if (!g_Net.IsConnected()) {
        g_Net.connectAsync(g_ClientSetup.getLoginIP(), g_ClientSetup.getLoginPort(), buttonConnectDone,
                           makerPlatform ? reinterpret_cast<void*>(1) : nullptr);
        return;
    }
    openSdkLogin(makerPlatform);
}

void changeToLogin(int)
{
    if (GameScene* scene = GameScene::GetScene())
        scene->ChangeState(GAME_STATE_LOGIN);
}

}  // namespace

net::HttpClient& pelmo_client = *new net::HttpClient();  // lives until exit, as its worker may

// The flag alone is enough, even without a scene. OnLS2U_LoginResult asks this first, as it
// decides whether a failure goes to the re-login or into a message box.
bool IsReconnectMode()
{
    GameScene* scene = GameScene::GetScene();
    return (scene && scene->getGameState() == GAME_STATE_DISCONNECTION) || g_requestServiceFightConnectToMainService;
}

CLoginState::CLoginState() { CStatistics::instance()->begin(5, 51); }

// Inside a destructor this call runs the class's own OnDestroy, so the cleanup happens even if
// nobody called it earlier.
CLoginState::~CLoginState() { OnDestroy(); }

bool CLoginState::lastLoginSucceeded() { return s_lastLoginSucceeded; }

void CLoginState::EnterState()
{
    ImageCenter& images = ImageCenter::instance();
    // Both atlases are dropped before the language is set again and loaded after it; a step placed
    // in between must not build a window that needs their pictures.
    images.UnLocalLoadResource("ImageCenter/RGBA8888.bui");
    images.UnLocalLoadResource("ImageCenter/Loading.bui");
    FriendAudioTalkUI::removeAllSavedAudio();  // builds no window: the atlases are not loaded yet
    ChangeLanguage(GetCurrentLanguage(), true);
    const int platform = platformId();
    if (platform == 11 || platform == 24 || platform == 18)
        bridge::callStaticVoid(kC2Java, "hideSprite", "()V");
    MessageBoxUI::deleteAllBox();
    images.LoadLocalResource("ImageCenter/Loading.bui");
    images.LoadLocalResource("ImageCenter/RGBA8888.bui");
    GameScene* scene = GameScene::GetScene();
    if (scene) {
        scene->setLocalAppVersion("");
        scene->setLocalResVersion("");
    }

    // Clears what the last session left behind. With m_bStarted false and the socket closed, the
    // next OnUpdate starts a fresh connect.
    g_lastUserID = 0;
    g_lastPlayerID = 0;
    g_lastRandIdentity.clear();
    g_lastServerID.clear();
    m_bStarted = false;
    g_bFirstConnectLSToSendedMachineInfo = false;
    g_Net.closeSocket();

    AspriteManager::instance().initilize();
    images.LoadResource("Origin/GameName.bui");
    LoginBack::instance()->Show(true);
    CWaitingUI::instance()->Close();
    eng::AudioEngine* audio = eng::AudioEngine::getInstance();
    if (!audio->isBackgroundMusicPlaying())
        audio->playBackgroundMusic("Music/logo.spd", true);

    UI* window = UIManager::Instance()->loadUI(kLayout, true, 0);
    if (!window) {
        Log::GetInstance()->error_out("CLoginState::EnterState no %s", kLayout);
        return;
    }
    UI* start = window->findUI("ToStart1");
    // Platform 23 gets its handler in firstConnectDone, and platform 1651 replaces this one below.
    if (start && platform != 23)
        start->setEvent(TE_CLICK, onAndroid_LoginBtnUP, nullptr);
    if (platform == 340 || platform == 1771) {
        if (UI* smd = window->findUI("SmdIcon"))
            smd->setImage("SMD.png", false);
    } else if (platform == 1651 && start) {
        start->setEvent(TE_CLICK, onPelmo_android_Login, nullptr);
        start->setImage("PeLmoLogin.png", true);
        // Read after the picture is set, so that a width changed by it counts: a button 300 wide
        // goes to x -150.
        start->setPositionX(-start->getWidth() / 2.f);
        if (!CPeLmoUserAgreementUI::instance()->isUserAgreedAgreement())
            CPeLmoUserAgreementUI::instance()->open(nullptr);
    }
    window->setVisible(true);
    // The button stays hidden until firstConnectDone, which shows it even after a failed connect
    // so that the player can retry.
    show(window, "LoginWait", true);
    show(window, "ToStart1", false);

    if (UI* version = window->findUI("Version")) {
        const std::string app = scene ? scene->getLocalAppVersion() : std::string();
        char number[32];
        // The version is a whole number of tenths: "25" is shown as 2.5. Text that does not start
        // with a number gives 0.0, as atoi returns 0.
        std::snprintf(number, sizeof number, "%.1f", std::atoi(app.c_str()) / 10.0);
        version->setText(checkedFormat(CText::Instance()->GetText(893).c_str(), number,
                                       scene ? scene->getLocalResVersion() : std::string()));
    }
    show(window, "NewChoose21", false);
    if (UI* tick = window->findUI("NewChoose11")) {
        tick->setIgnoreTouch(true);
        tick->setVisible(false);
    }
    show(window, "null1", false);
    show(window, "null2", false);

    std::vector<std::string> notices = scene ? scene->getNoticeList() : std::vector<std::string>();
    // The list points into notices, so that vector must not grow or go away while the list is in
    // use.
    std::list<std::string*> lines;
    for (std::string& line : notices)
        lines.push_back(&line);
    CServerNotice::instance()->init(lines);

    images.LoadResource(titlePicture());
    if (UI* name = window->findUI("GameName1"))
        name->setImage(titlePicture(), false);

    if (platform == 1651) {
        int automatic = 0;
        const bool found = bridge::callStaticInt(kC2Java, "canAutoLogin", "()I", automatic);
        // Four conditions must hold: the Java method answered, this is the first pass, the answer
        // is not 0 and the agreement was accepted. The counter is raised only after this test;
        // raised earlier, it would rule out the first pass too.
        if (found && s_startScreenPasses == 0 && automatic != 0 &&
            CPeLmoUserAgreementUI::instance()->isUserAgreedAgreement()) {
            show(window, "ToStart1", false);
            CWaitingUI::instance()->Open();
            CMoneyManager::GetInstance()->OpenLoginUI();
        }
    }
    ++s_startScreenPasses;
}

void CLoginState::OnUpdate(float)
{
    // Stands before the early return so that the HTTP client is served on every update, not just
    // the first.
    pelmo_client.update();
    if (m_bStarted)
        return;
    // Set before connecting, so one entry starts one connect here; another attempt comes from the
    // start button.
    m_bStarted = true;
    g_Net.setSocketRecvError(GameScene::CallBackSocketRecvError);
    g_Net.connectAsync(g_ClientSetup.getLoginIP(), g_ClientSetup.getLoginPort(), firstConnectDone, nullptr);
}

void CLoginState::OnDraw() {}

void CLoginState::OnDestroy()
{
    // The cleanup can run when the scene or the UI manager is already gone; the layout is then
    // left alone.
    if (GameScene::GetScene() && UIManager::Instance())
        UIManager::Instance()->removeUI(kLayout);
    CServerNotice::instance()->unInit();
    if (platformId() == 1651) {
        CPeLmoUserAgreementUI::instance()->close();
        CPeLmoUserAgreementUI::instance()->uninit();
    }
    ImageCenter::instance().UnLoadResource(titlePicture());
}

void CLoginState::setCheckBox(int ticked)
{
    UI* window = startScreen();
    if (!window)
        return;
    UI* box = window->findUI("NewChoose11");
    UI* empty = window->findUI("null2");
    // Both elements are required; a layout with only one of them is left unchanged.
    if (!box || !empty)
        return;
    box->setVisible(ticked != 0);
    if (ticked != 0)
        empty->setVisible(false);
}

// ---- buttons ------------------------------------------------------------------------------

void onAndroid_LoginBtnUP(UI*, void*) { startLogin(true); }

void onUserBtnClick(UI*, void*)
{
    UI* window = startScreen();
    UI* box = uiparts::part(window, "NewChoose11");
    if (!box)
        return;
    // The mark's visibility is the state itself: visible gives 0, hidden gives 1.
    const int ticked = box->isVisible() ? 0 : 1;
    CLoginState::setCheckBox(ticked);
    bridge::callStaticVoid(kOstrem, "setProtocolCheckFalse", "(I)V", {ticked});
}

void onPelmo_android_Login(UI*, void*)
{
    // The agreement comes before the report and the connect. Until it is accepted a click only
    // opens the window, whose callback runs this handler again.
    if (!CPeLmoUserAgreementUI::instance()->isUserAgreedAgreement()) {
        CPeLmoUserAgreementUI::instance()->open(onAgreementCallback_android);
        return;
    }
    if (platformId() == 1651) {
        const std::string time = getRandomSerial(10), sn = getRandomSerial(16), sign = getRandomSerial(18),
                          fid = getRandomSerial(6), sid = getRandomSerial(16), v = getRandomSerial(6),
                          serverid = getRandomSerial(6);
        char url[512] = {};
        const std::string base =
            eng::SettingsStore::getInstance()->getStringForKey(kPelmoReportKey, kPelmoReportDefault);
        // Writes at most 511 characters and the terminator; a longer base address costs the last
        // parameters, not memory past the buffer.
        std::snprintf(url, sizeof url, "%s?ac=logon&time=%s&sn=%s&sign=%s&fid=%s&sid=%s&v=%s&serverid=%s", base.c_str(),
                      time.c_str(), sn.c_str(), sign.c_str(), fid.c_str(), sid.c_str(), v.c_str(), serverid.c_str());
        auto* request = new net::HttpRequest();
        request->setUrl(url);
        request->setRequestType(net::HttpRequest::kHttpPost);
        request->responseEvent += net::HttpResponseCallback(&http_pelmo_response);
        pelmo_client.send(request);
    }
    // The login does not wait for the report, whose answer is only logged.
    startLogin(false);
}

// Ignores the result and tests the stored agreement afresh, so without acceptance the window opens
// again.
void onAgreementCallback_android(int) { onPelmo_android_Login(nullptr, nullptr); }

void http_pelmo_response(net::HttpClient*, net::HttpResponse* response)
{
    if (!response) {
        Log::GetInstance()->info_out("curl response nothing");
        return;
    }
    Log::GetInstance()->info_out("RESPONSE:%s", response->getHttpRequest()->getUrl());
    std::vector<char>* data = response->getResponseData();
    if (!data || data->empty()) {
        Log::GetInstance()->info_out("curl response nothing");
        return;
    }
    // The body is a byte vector without a terminator, so it is copied into a string before %s
    // reads it.
    Log::GetInstance()->info_out("curl response:%s", std::string(data->begin(), data->end()).c_str());
}

std::string getRandomSerial(int length)
{
    static const char kChars[] = "123456789ABCDEF";
    // Without this test a length of 0 would become -1 and then a huge size_t in reserve.
    if (length <= 1)
        return std::string();
    std::string text;
    text.reserve(static_cast<size_t>(length - 1));
    // lrand48 gives 0 to 2147483647, so the scaled value is 0 to 13 and the index 1 to 14, which
    // leaves out the '1' at index 0. A length of 6 yields 5 characters.
    for (int i = 0; i < length - 1; ++i)
        text += kChars[static_cast<int>(lrand48() * 14.0 / 2147483648.0) + 1];
    return text;
}

void sync_enter_button_click_statistics()
{
    // Ends the measurement begun by the constructor or the press before and starts the next one at
    // once.
    CStatistics::instance()->end(5, 51);
    CStatistics::instance()->begin(5, 51);
}

void platform_sdk_call()
{
    CStatistics::instance()->begin(6, 61);
    CStatistics::instance()->begin(7, 71);
}

void OnLS2U_LoginResult_FailCallBack(enMSG, void*, void*)
{
    if (GameScene* scene = GameScene::GetScene())
        scene->ChangeState(GAME_STATE_LOGIN);
}

// ---- login-server messages -----------------------------------------------------------------

int loginResultTextId(int result)
{
    // Codes without an entry, such as -3 or -11, show no box, and the handler then just closes the
    // socket. Code -5 gives text 129, which the handler fills with the address and port.
    return textOfCode({{-15, 1095},
                       {-14, 937},
                       {-13, 683},
                       {-12, 597},
                       {-10, 595},
                       {-9, 594},
                       {-8, 593},
                       {-7, 592},
                       {-6, 130},
                       {-5, 129},
                       {-4, 128},
                       {-2, 115},
                       {-1, 114}},
                      result);
}

void pk::OnLS2U_LoginResult(pk::LS2U_LoginResult* msg)
{
    // Done ahead of every return, so even a null message ends the waiting window that openSdkLogin
    // opened.
    CWaitingUI::instance()->Close();
    if (!msg)
        return;
    const int result = msg->result;
    Log::GetInstance()->info_out("OnLS2U_LoginResult result:%d", result);
    // A re-login shows no message box here and leaves s_lastLoginSucceeded alone. If report()
    // returns false for a failure, the login state takes over.
    if (IsReconnectMode()) {
        if (result != 0) {
            if (!CDisconnectionLoginState::report(900, Dis_Login_Countdown))
                changeToLogin(0);
            return;
        }
        CDisconnectionLoginState::report(901, Dis_Login_ServerList);
        pk::U2LS_RequestGameServerList request{};
        request.Send();
        return;
    }
    s_lastLoginSucceeded = result == 0;
    if (result == 0) {
        // On platform 35 the server list is requested only if the Java call went through.
        if (platformId() == 35 && !bridge::callStaticVoid(kC2Java, "initKgToolBar", "()V"))
            return;
        pk::U2LS_RequestGameServerList request{};
        request.Send();
        return;
    }
    if (const int text = loginResultTextId(result)) {
        CText* texts = CText::Instance();
        const std::string body = text == 129 ? checkedFormat(texts->GetText(129).c_str(), g_ClientSetup.getLoginIP(),
                                                             g_ClientSetup.getLoginPort())
                                             : texts->GetText(text);
        // Closing the box re-enters the login state, whose next update connects again; the socket
        // is closed below without waiting for that.
        MessageBoxUI::UIMessageBox(texts->GetText(36), body, 1, OnLS2U_LoginResult_FailCallBack, nullptr, nullptr);
    }
    g_Net.closeSocket();
}

void pk::OnLS2U_ServerInfo(pk::LS2U_ServerInfo* msg)
{
    // Set before the null test, so an empty message counts as well.
    GameScene::m_bVORNreLogin = true;
    if (!msg)
        return;
    if (GameScene* scene = GameScene::GetScene()) {
        scene->setLoginServerID(msg->loginServerId);
        scene->setClientIP(msg->clientIp);
    }
    Log::GetInstance()->info_out("LoginServerID:%d ClientIP%s", msg->loginServerId, msg->clientIp.c_str());
    GameScene* scene = GameScene::GetScene();
    if (CupdateProcess* process = scene ? scene->getUpdateProcess() : nullptr)
        OnConfigUpdated(process->get_login_ip().c_str(), process->get_login_port());
}

void pk::OnLS2U_Login_Orvik(pk::LS2U_Login_Orvik* msg)
{
    GameScene* scene = GameScene::GetScene();
    if (!msg || !scene)
        return;
    scene->setAccountName(msg->accountName);
    scene->setAccessToken(msg->accessToken);
    scene->setRefreshToken(msg->refreshToken);
}

void pk::OnLS2U_Login_Fenlo(pk::LS2U_Login_Fenlo* msg)
{
    if (GameScene* scene = GameScene::GetScene(); msg && scene)
        scene->setAccountName(msg->accountName);
}

void pk::OnLS2U_Login_Tesma(pk::LS2U_Login_Tesma* msg)
{
    if (GameScene* scene = GameScene::GetScene(); msg && scene)
        scene->setAccountName(msg->accountName);
}

void pk::OnLS2U_Login_Pondrel(pk::LS2U_Login_Pondrel* msg)
{
    if (!msg || platformId() != 33)
        return;
    // The account name is stored only after the Java call succeeded; otherwise the old name stays.
    if (!bridge::callStaticVoid(kC2Java, "getUid", "(Ljava/lang/String;)V", {msg->userId}))
        return;
    if (GameScene* scene = GameScene::GetScene())
        scene->setAccountName(msg->userId);
}

void pk::OnLS2U_Login_Trisba(pk::LS2U_Login_Trisba*) {}

void pk::OnLS2U_Login_HalvurenClientNeed(pk::LS2U_Login_HalvurenClientNeed*) {}
