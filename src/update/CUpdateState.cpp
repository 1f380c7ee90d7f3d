/*
 * Runs the update screen and the worker thread behind it. EnterState loads the screen and starts
 * the worker, either at once or after the player agrees. The worker drives the CupdateProcess it
 * shares with the scene, while OnUpdate polls that same object to draw the progress and act on the
 * result. A finished update leads through goToLogin to the login; other results open a box or show
 * an error line. Only one update may run at a time: startWorker claims the flow, and endFlow gives
 * it back when the worker ends or fails to start.
 */
#include "update/CUpdateState.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "Statistics/CStatistics.h"
#include "Statistics/OnRoleSelected.h"
#include "UI/UI.h"
#include "UI/UIManager.h"
#include "UI/UIParts.h"
#include "app/ClientSetup.h"
#include "app/GameScene.h"
#include "common/net/Net.h"
#include "common/tables/CText.h"
#include "common/tables/base.h"
#include "common/util/Log.h"
#include "common/util/tthread.h"
#include "engine/AudioEngine.h"
#include "engine/Console.h"
#include "engine/Director.h"
#include "engine/ProgressTimer.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "gameui/login/LoginBack.h"
#include "platform/bridge/JavaBridge.h"
#include "update/CupdateProcess.h"
#include "update/UpdateScreen.h"
#include "update/updateGlobal.h"

namespace {

constexpr const char* kWindow = "Update.ui";
// Java class names in the slash form that JNI uses; both have to match the classes in the Java
// part, or the bridge calls fail.
constexpr const char* kActivity = "com/velqomart/quorvel/Quorvel";
constexpr const char* kC2Java = "com/velqomart/quorvel/C2Java";

// Set to 1 when the restart box opens. It stops actOnResult from opening the box again each frame,
// and from going to the login behind it. EnterState sets it back.
int showRestartMsgBox = 0;
// Set when the copying of files is first asked for. EnterState does not clear it, so the request
// is made once in the life of the process.
bool beginInstall = false;

// Null without a scene. The pointer is borrowed; code that needs the updater to outlive the scene
// takes a share through shareUpdateProcess, as startWorker does.
CupdateProcess* updater()
{
    GameScene* scene = GameScene::GetScene();
    return scene ? scene->getUpdateProcess() : nullptr;
}
// Accepts null, so the code below can name parts of a layout that was not loaded.
void show(UI* ui, bool visible)
{
    if (ui)
        ui->setVisible(visible);
}

}  // namespace

CUpdateState::CUpdateState() = default;

CUpdateState::~CUpdateState() { OnDestroy(); }

// The window is looked up by name on each call and no pointer to it is kept, so a window that has
// been unloaded gives null and not a stale pointer.
UI* CUpdateState::window() const { return UIManager::Instance()->findUI(kWindow); }

UI* CUpdateState::element(const char* name) const
{
    UI* win = window();
    return uiparts::part(win, name);
}

// ---- entering ------------------------------------------------------------------------

void CUpdateState::EnterState()
{
    showRestartMsgBox = 0;
    m_workerAwaited = false;
    updateGlobal* global = updateGlobal::getInstance();
    global->m_resourcesReplaced = false;
    Log::GetInstance()->info_out("CUpdateState::EnterState begin");
    // The result is put back to running, so that one left by an earlier run is not acted on in the
    // first frame.
    CupdateProcess* process = updater();
    if (process)
        process->setUpdateResult(UPDATE_RESULT_RUNNING);

    // If this Java call fails, entering stops here: no layout is loaded and no worker is started.
    if (!bridge::callStaticVoid(kActivity, "clearCoverImage", "()V"))
        return;
    global->m_usedSdcardSpace = getUsedSdcardSpace();

    ImageCenter& images = ImageCenter::instance();
    images.LoadLocalResource("ImageCenter/Loading.bui");
    images.LoadLocalResource("ImageCenter/RGBA8888.bui");
    images.LoadResource("Origin/GameName.bui");
    images.LoadResource("Origin/Button1.bui");
    eng::AudioEngine::getInstance()->playBackgroundMusic("Music/logo.spd", true);
    LoginBack::instance()->Show(true);

    // Both flags belong to one stay in this state. Left over from the last one, m_leftToLogin
    // would block goToLogin, and m_screenHidden would keep it from hiding the window.
    m_leftToLogin = false;
    m_screenHidden = false;

    // Without the layout the update still runs; the screen's parts are skipped.
    UI* win = window();
    if (!win)
        win = UIManager::Instance()->loadUI(kWindow, true, 0);
    if (win) {
        // The title picture is loaded before it is set on the element that shows it.
        images.LoadResource(updatescreen::titlePicture().c_str());
        if (UI* name = win->findUI("GameName1"))
            name->setImage(updatescreen::titlePicture(), false);
        win->setVisible(true);
    } else {
        Log::GetInstance()->error_out("CUpdateState::EnterState no %s: updating without the screen", kWindow);
    }

    m_loadingBarHolder = element("LoadingUI1");
    show(element("LoadingUI2"), false);
    if (UI* quit = element("Quit"))
        quit->setEvent(TE_CLICK, &CUpdateState::onBtnQuit, this);
    if (global->m_platformId == 340 || global->m_platformId == 1771)
        if (UI* smd = element("SmdIcon"))
            smd->setImage("SMD.png", false);
    show(element("Update"), false);
    if (UI* skip = element("skip"))
        skip->setEvent(TE_CLICK, &CUpdateState::onBtnSkip, this);
    findTextsAndBar(window());
    if (win) {
        const eng::Size screen = eng::Director::getInstance()->getWinSize();
        win->setPosition(screen.width / 2, screen.height / 2);
    }
    show(element("showimage"), false);

    // Comes before this entry's worker is started, so the first-run test looks at the files before
    // that worker can change them.
    fisrtRun();
    // The machine id and the platform are handed over now because the worker, started just below,
    // uses the same updater.
    if (process) {
        process->setMachineId(global->getimei());
        if (GameScene* scene = GameScene::GetScene())
            process->setRootPlatformId(scene->getPlatformID());
    }

    // The worker starts without the main thread waiting for it.
    if (global->isEnableWifi())
        startOwnWorker();
    else
        MessageBoxUI::UIMessageBox(text(36), text(975), 3, &CUpdateState::startThread, this, nullptr);

    if (bridge::callStaticVoid(kActivity, "clearCoverImage", "()V")) {
        for (const char* name : {"Update", "Quit", "ButtonC12", "ButtonC32", "ButtonC11", "ButtonC31"})
            show(element(name), false);
        Log::GetInstance()->info_out("CUpdateState::EnterState end");
    }
}

// Returns true only when a new thread has taken over the run. False covers three cases: no
// updater, a run already going, and a thread that did not start.
bool CUpdateState::startWorker()
{
    GameScene* scene = GameScene::GetScene();
    std::shared_ptr<CupdateProcess> process = scene ? scene->shareUpdateProcess() : nullptr;
    // tryBeginFlow claims the updater for one run. Each path after a successful claim has to reach
    // endFlow, or no later update could begin: here when the thread fails, otherwise at the end of
    // updateThreadFun.
    if (process == nullptr || !process->tryBeginFlow()) {
        Log::GetInstance()->info_out("CUpdateState: an update already runs");
        return false;
    }
    // The worker holds its own share: the updater outlives the scene while it runs.
    auto* share = new std::shared_ptr<CupdateProcess>(process);
    tthread::thread worker([](void* p) { updateThreadFun(p); }, share);
    if (!worker.started()) {  // a worker that started owns the share, even one that has ended already
        delete share;
        // The local share still holds the updater after the worker's share is deleted, so this
        // call is on a live object.
        process->endFlow();
        return false;
    }
    // Nobody joins the worker. Its end is seen through isFlowRunning, which OnUpdate polls.
    worker.detach();
    return true;
}

void CUpdateState::startOwnWorker()
{
    CupdateProcess* process = updater();
    // Tells a busy updater from a failed start. If an earlier worker still runs, the flow is taken
    // and this entry waits for it in OnUpdate. If the thread could not start, startWorker has
    // already given the flow back, so nothing is awaited.
    m_workerAwaited = !startWorker() && process && process->isFlowRunning();
    if (m_workerAwaited)
        Log::GetInstance()->info_out("CUpdateState: this entry's update waits for the last one to end");
}

// Runs on the worker thread and must not touch the screen; it leaves its outcome in the updater,
// the scene and updateGlobal. The unique_ptr drops the worker's share on return, after endFlow, so
// the updater exists for the whole run.
void* CUpdateState::updateThreadFun(void* argument)
{
    std::unique_ptr<std::shared_ptr<CupdateProcess>> share(static_cast<std::shared_ptr<CupdateProcess>*>(argument));
    CupdateProcess* process = share->get();
    CStatistics::instance()->begin(4, 42);
    CStatistics::instance()->begin(4, 43);
    updateGlobal* global = updateGlobal::getInstance();
    global->set_is_read_from_app(true);
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    // A repair request is written to the settings and then read back, so it survives a restart.
    // With m_repairMode false but "repair" still true from an earlier run, the read turns the mode
    // on again.
    if (global->m_repairMode) {
        store->setBoolForKey("repair", true);
        store->flush();
        eng::Console::log("--- setBoolForKey repair = true");
    }
    global->m_repairMode = store->getBoolForKey("repair", false);

    const int platform = global->m_platformId;
    int rc;
    // These three platforms take the ordinary update; the others go through repairProgress. Both
    // return 0 on success.
    if (platform == 3370 || platform == 2553 || platform == 2) {
        eng::Console::log("--- updateProgress begin");
        rc = process->updateProgress();
    } else {
        eng::Console::log("--- repairprogress begin");
        rc = process->repairProgress();
    }
    // Only a successful run sets the done flag. actOnResult waits for it before the login, so the
    // resource path is set first.
    if (rc == 0) {
        if (GameScene* scene = GameScene::GetScene()) {
            scene->setGameResRelativePath(process->getDestRelativePath());
            scene->setGameUpdateDone(true);
        }
        global->set_is_read_from_app(process->getHasCopyRes() == "no");
    }
    CStatistics::instance()->end(4, 42);
    // Comes last in the run's work: once the flow is given back, OnUpdate may start the next
    // worker on the same updater.
    process->endFlow();
    return nullptr;
}

// ---- every frame ---------------------------------------------------------------------

void CUpdateState::OnUpdate(float dt)
{
    // Stands before the early return, so the new-install report keeps moving even when this is no
    // longer the current state or there is no updater.
    m_report.update();
    GameScene* scene = GameScene::GetScene();
    CupdateProcess* process = updater();
    // The methods called below rely on this test and use the scene and the updater without testing
    // them again.
    if (scene == nullptr || scene->GetState() != this || process == nullptr)
        return;

    // The last entry's run has ended: this entry's own starts, with no result of that one's.
    if (m_workerAwaited && !process->isFlowRunning()) {
        process->setUpdateResult(UPDATE_RESULT_RUNNING);
        startOwnWorker();
    }

    showVersions(process->getFrom(), process->getTo());

    // Done once, as soon as the updater knows an address and a port of at least 1. The address
    // "no" means that no connection is made, and "no" is stored as the client's IP. Otherwise the
    // open socket is closed and a connection is made to that server.
    if (!m_clientIpProbed) {
        const std::string ip = process->getClientIpServerIp();
        const int port = process->getClientIpServerPort();
        if (!ip.empty() && port >= 1) {
            if (ip == "no") {
                scene->setClientIP("no");
                Log::GetInstance()->info_out("CUpdateState::OnUpdate isConnectedServer=true setClientIP no connect");
            } else {
                Net* net = GameScene::getNetInstance();
                net->closeSocket();
                net->connect(ip, port);
                Log::GetInstance()->info_out(
                    "CUpdateState::OnUpdate isConnectedServer=true setClientIP connect IP:%s port:%d", ip.c_str(),
                    port);
            }
            m_clientIpProbed = true;
        }
    }
    // Repeated each frame, because the scene may learn the client's IP only some time after the
    // connection above.
    process->setClientIp(scene->getClientIP());

    // Platform 4 asks the player before downloading. The flag keeps the box from opening again in
    // each frame while the answer is awaited.
    if (!process->getUserWantUpdate() && scene->getPlatformID() == 4 &&
        process->getUpdateProgress() == UPDATE_PROGRESS_DOWNLOADING && !m_consentBoxShown) {
        MessageBoxUI::UIMessageBox(text(976), text(977), 3, &CUpdateState::UpdateRes, this, nullptr);
        m_consentBoxShown = true;
    }
    showProgress();
    actOnResult();
    UpdateImageShowing(dt);
}

void CUpdateState::showProgress()
{
    CupdateProcess* process = updater();
    updateGlobal* global = updateGlobal::getInstance();
    char line[64];
    // Writes the same number as text and on the bar: 37 gives "37 %" and a bar at 37. It shares
    // the 64-byte line with the download case.
    auto percent = [&](int value) {
        std::snprintf(line, sizeof line, "%d %%", value);
        // One form of setText for this line (a text element keeps another label for the other).
        if (m_text1)
            m_text1->setText(line, 24);
        if (m_progressBar)
            m_progressBar->setPercentage(static_cast<float>(value));
        show(element("LoadingUI2"), true);
    };
    switch (process->getUpdateProgress()) {
    case UPDATE_PROGRESS_CHECK:
    case UPDATE_PROGRESS_DOWNLOADED:
        if (m_text2)
            m_text2->setText(text(558));
        break;
    // Making the picture visible is what starts the carousel, since UpdateImageShowing does
    // nothing while it is hidden.
    case UPDATE_PROGRESS_VERSION_READY: show(element("showimage"), true); break;
    case UPDATE_PROGRESS_DOWNLOADING:
        if (m_loadingBarHolder && !m_loadingBarHolder->isVisible()) {
            show(element("LoadingUI2"), true);
            m_loadingBarHolder->setVisible(true);
        }
        if (m_text2)
            m_text2->setText(text(559));
        // Integer division cuts to whole kilobytes: 1536000 of 3072000 bytes reads 1500kB/3000kB,
        // and 1000 bytes read 0kB.
        std::snprintf(line, sizeof line, "%dkB/%dkB", process->gethaveDownload() / 1024,
                      process->getAllDownload() / 1024);
        if (m_text1)
            m_text1->setText(line, 20);
        if (m_progressBar)
            m_progressBar->setPercentage(static_cast<float>(process->getDownLoadPercentage()));
        show(element("LoadingUI2"), true);
        break;
    case UPDATE_PROGRESS_INSTALLING:
        // This case runs in every frame of the installation; the flag limits the Java call for the
        // used space to one.
        if (!global->m_spaceQueried) {
            global->m_usedSdcardSpace = getUsedSdcardSpace();
            global->m_spaceQueried = true;
        }
        if (!beginInstall && process->getHasCopyRes() == "no") {
            // Set before the call and not after it, so a call that fails is logged once and not
            // repeated each frame.
            beginInstall = true;
            if (!bridge::callStaticVoid(kActivity, "startCopyFiles", "()V"))
                Log::GetInstance()->error_out("%s %d: error to get methodInfo", "jni/../../../../L/game/UpdateState",
                                              851);
        }
        if (m_text2)
            m_text2->setText(text(560));
        percent(process->getInstallPercentage());
        break;
    case UPDATE_PROGRESS_COPYING:
        if (m_text2)
            m_text2->setText(text(978));
        percent(process->get_copy_file_percent());
        break;
    // The repair of the map shows the text of the checking stage with the percentage of the
    // installation.
    case UPDATE_PROGRESS_MAP_REPAIR:
        if (m_text2)
            m_text2->setText(text(558));
        percent(process->getInstallPercentage());
        break;
    default: break;
    }
}

// Expects a scene and an updater, which OnUpdate has tested. The login address is stored, saved
// and announced before the state changes, so the login state starts with the new one.
void CUpdateState::goToLogin()
{
    GameScene* scene = GameScene::GetScene();
    CupdateProcess* process = updater();
    g_ClientSetup.setLoginIP(process->get_login_ip());
    g_ClientSetup.setLoginPort(process->get_login_port());
    g_ClientSetup.saveToFile("ClientSetup.xml");
    OnConfigUpdated(g_ClientSetup.getLoginIP().c_str(), g_ClientSetup.getLoginPort());
    retain();  // the switch leaves this state; the scene keeps it, this call finishes on it
    scene->ChangeState(GAME_STATE_LOGIN);
    // onExit hides the window and sets the flag. If the state change has already run it, there is
    // nothing left to hide.
    if (!m_screenHidden) {
        show(window(), false);
        m_screenHidden = true;
    }
    // Members are written before release, since giving up the reference may be the end of this
    // object.
    m_leftToLogin = true;
    release();
}

// Called each frame with the same result until something changes it, so each case that opens a box
// or leaves the state needs a flag to act once.
void CUpdateState::actOnResult()
{
    GameScene* scene = GameScene::GetScene();
    CupdateProcess* process = updater();
    updateGlobal* global = updateGlobal::getInstance();
    switch (process->getUpdateResult()) {
    case UPDATE_RESULT_NO_UPDATE:
        // The result can arrive before the worker has set the done flag; until then this case just
        // waits for a later frame.
        if (scene->isGameUpdateDone() && !m_leftToLogin) {
            process->setUpdateResult(UPDATE_RESULT_RUNNING);
            goToLogin();
        }
        break;
    case UPDATE_RESULT_APP_UPDATE:
        if (!m_appUpdateBoxShown) {
            m_appUpdateBoxShown = true;
            // With the done flag cleared, the game does not go on to the login while a new
            // application package is waiting.
            scene->setGameUpdateDone(false);
            MessageBoxUI::UIMessageBox(text(36), text(565), 3, &CUpdateState::callAndroidAppUpdate, this, nullptr);
        }
        break;
    case UPDATE_RESULT_FAILED: {
        std::string line;
        // Several causes share one line: download errors, bad data and an unreachable host all
        // show 1110. An error not listed shows text 1645 on platform 4 and the updater's status
        // text elsewhere.
        switch (process->getScreenError()) {
        case UPDATE_ERROR_DOWNLOAD:
        case UPDATE_ERROR_BAD_DATA:
        case UPDATE_ERROR_HOST_UNREACHABLE: line = text(1110); break;
        case UPDATE_ERROR_NO_SDCARD: line = text(979); break;
        case UPDATE_ERROR_LOCAL_FILE: line = text(980); break;
        case UPDATE_ERROR_LOCAL_VERSION: line = text(981); break;
        default: line = ANSI2UTF8(global->m_platformId == 4 ? text(1645) : global->getStatusText()); break;
        }
        if (m_text2)
            m_text2->setText(line);
        break;
    }
    case UPDATE_RESULT_UPDATED:
        OnConfigUpdated(process->get_login_ip().c_str(), process->get_login_port());
        // Replaced resources call for a restart, so the box opens in place of the login. Once it
        // has opened, showRestartMsgBox is 1 and neither branch runs again. Without replaced
        // resources, the login follows when the done flag is set.
        if (showRestartMsgBox == 0 && global->m_resourcesReplaced) {
            showRestartMsgBox = 1;
            MessageBoxUI::UIMessageBox(ANSI2UTF8(text(1646)), ANSI2UTF8(text(1647)), 1, &CUpdateState::restartGame,
                                       this, nullptr);
        } else if (scene->isGameUpdateDone() && !m_leftToLogin && showRestartMsgBox == 0) {
            goToLogin();
        }
        break;
    default: break;
    }
}

void CUpdateState::OnDraw() {}

void CUpdateState::onExit()
{
    CRunState::onExit();
    // The interface manager can already be gone when the program closes, so it is tested before
    // the window is looked up.
    if (UIManager::Instance())
        show(window(), false);
    m_screenHidden = true;
}

// Also called by the destructor, possibly after the scene or the interface manager has gone, hence
// the tests. releasePictures is told whether the window still existed.
void CUpdateState::OnDestroy()
{
    Log::GetInstance()->info_out("CUpdateState::OnDestroy");
    bool windowLoaded = false;
    if (GameScene::GetScene() && UIManager::Instance()) {
        if (UI* win = window()) {
            win->setVisible(false);
            windowLoaded = true;
        }
        if (CupdateProcess* process = updater())
            process->setUpdateResult(UPDATE_RESULT_RUNNING);
    }
    updatescreen::releasePictures(windowLoaded);
}

void CUpdateState::onChangeState(float)
{
    if (GameScene* scene = GameScene::GetScene())
        scene->ChangeState(GAME_STATE_LOGIN);
    // Unschedules itself after the first call, so a timer set on it fires once.
    unschedule(static_cast<eng::SEL_SCHEDULE>(&CUpdateState::onChangeState));
}

// ---- answers and buttons --------------------------------------------------------------

void CUpdateState::startThread(enMSG answer, void* state, void*)
{
    // state is the object given to the message box, this state itself; a static callback has no
    // other way to reach it.
    if (answer == MSG_YES) {
        if (auto* self = static_cast<CUpdateState*>(state))
            self->startOwnWorker();
        return;
    }
    // Without consent to use the present connection, the Wi-Fi settings open and the program ends.
    // The update can go on only after a new start.
    updateGlobal::getInstance()->openWiFiSettingActivity();
    eng::Director::getInstance()->end();
    std::exit(0);
}

// Any answer but yes changes nothing, and the box does not come back during this stay in the
// state.
void CUpdateState::restartGame(enMSG answer, void*, void*)
{
    if (answer == MSG_YES)
        bridge::callStaticVoid(kC2Java, "restartGame", "()V");
}

void CUpdateState::quitGame(enMSG answer, void*, void*)
{
    CupdateProcess* process = updater();
    // The answer is counted only during the installation, as 31 for yes and 32 for anything else,
    // and before the early return so that a refusal is counted too.
    if (process && process->getUpdateProgress() == UPDATE_PROGRESS_INSTALLING)
        CStatistics::instance()->end(3, answer == MSG_YES ? 31 : 32);
    if (answer != MSG_YES)
        return;
    Log::GetInstance()->info_out("quitGame yes");
    // The log is flushed before the Java call, which ends the game and could lose lines not yet
    // written.
    Log::GetInstance()->flushLog();
    bridge::callStaticVoid(kC2Java, "exitGame", "()V");
}

void CUpdateState::callAndroidAppUpdate(enMSG answer, void*, void*)
{
    CupdateProcess* process = updater();
    if (answer != MSG_YES || process == nullptr)
        return;
    const std::string path = process->getAppPackagePath();
    Log::GetInstance()->info_out("callAndroidAppUpdate %s", path.c_str());
    updateGlobal::getInstance()->callSetupAPK(path);
}

void CUpdateState::UpdateRes(enMSG answer, void*, void*)
{
    // Yes lets the updater go on with the download; any other answer leaves the game.
    if (answer == MSG_YES) {
        if (CupdateProcess* process = updater())
            process->setUserWantUpdate(true);
        return;
    }
    bridge::callStaticVoid(kC2Java, "exitGame", "()V");
}

void CUpdateState::callIosAppUpdate(enMSG, void*, void*) {}

void CUpdateState::callWin8AppUpdate(enMSG, void*, void*) {}

void CUpdateState::onBtnQuit(UI*, void*)
{
    CupdateProcess* process = updater();
    if (process) {
        // Closes the statistics entry of the stage the player was in when pressing the button,
        // before the question is answered.
        const tag_UPDATE_PROGRESS progress = process->getUpdateProgress();
        if (progress == UPDATE_PROGRESS_DOWNLOADING)
            CStatistics::instance()->end(4, 43);
        else if (progress == UPDATE_PROGRESS_INSTALLING)
            CStatistics::instance()->end(2, 23);
    }
    // actOnResult needs this flag to reach the login, so clearing it holds back a change of state
    // that was about to happen behind the box.
    if (GameScene* scene = GameScene::GetScene())
        scene->setGameUpdateDone(false);
    // No state object is passed, since quitGame looks only at the answer and finds the updater
    // itself.
    MessageBoxUI::UIMessageBox(text(36), text(598), 3, &CUpdateState::quitGame, nullptr, nullptr);
}

// Goes straight to the login state without saving a login address, which goToLogin does.
void CUpdateState::onBtnSkip(UI*, void*)
{
    if (GameScene* scene = GameScene::GetScene())
        scene->ChangeState(GAME_STATE_LOGIN);
}

// ---- the picture carousel ----------------------------------------------------------------

void CUpdateState::UpdateImageShowing(float dt)
{
    UI* image = element("showimage");
    // A hidden picture stops the carousel, so its time does not run before the version is ready.
    if (image == nullptr || !image->isVisible())
        return;
    const int language = static_cast<int>(GetCurrentLanguage());
    if (language >= 1 && language <= 6) {
        image->setVisible(false);  // the carousel runs for the default language only
        return;
    }
    m_carousel.step(image, dt);
}

void CUpdateState::ChangeImageShowState(char state) { m_carousel.change(element("showimage"), state); }

// ---- Java part and the new-install report ----------------------------------------------------

int CUpdateState::getUsedSdcardSpace()
{
    int space = 0;
    // A failed Java call counts as 0 used space.
    if (!bridge::callStaticInt(kC2Java, "getUsedSdcardSpace", "()I", space))
        return 0;
    return space;
}

// Platform 2 asks the Java part, and a failed call gives an empty string. Other platforms take the
// id from the table by the scene's platform, or by 0 without a scene.
std::string CUpdateState::getZyqChannelID()
{
    if (updateGlobal::getInstance()->m_platformId == 2) {
        std::string id;
        if (!bridge::callStaticString(kC2Java, "getChannelID", "()Ljava/lang/String;", id))
            return std::string();
        return id;
    }
    GameScene* scene = GameScene::GetScene();
    return channelIdOfPlatform(scene ? scene->getPlatformID() : 0);
}

void CUpdateState::activeOrCreateRole(std::string, std::string, std::string) {}

void CUpdateState::createRoleActive(std::string, std::string, std::string, std::string) {}

void CUpdateState::onPlayerLevelChanged(std::string, std::string, std::string, std::string, int) {}

void CUpdateState::fisrtRun()
{
    updateGlobal* global = updateGlobal::getInstance();
    const std::string documents = global->get_sdCardPath_android() + "/" + "quorvel" + global->m_channelSuffix + "/";
    // Being able to open localVersion.xml for reading is the whole test. If it opens, this is not
    // a first run and no report is sent.
    if (FILE* f = std::fopen((documents + "localVersion.xml").c_str(), "r")) {
        std::fclose(f);
        return;  // not the first run
    }
    GameScene* scene = GameScene::GetScene();
    const std::string table = channelIdOfPlatform(scene ? scene->getPlatformID() : 0);
    const std::string zyq = getZyqChannelID();
    // The table's id stands in when getZyqChannelID gives nothing, as after a failed Java call on
    // platform 2.
    const std::string fid = zyq.empty() ? table : zyq;
    // The device is named by its MAC address, or by the value of getimei when that address is
    // empty.
    const std::string sn = global->m_macAddress.empty() ? global->getimei() : global->m_macAddress;
    // Only hands the report over; m_report.update in OnUpdate carries it on from frame to frame.
    m_report.send(sn, fid);
    activeOrCreateRole(fid, sn, "4");
}
