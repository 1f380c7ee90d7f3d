#include "update/NewUpdateState.h"

#include <cstdio>
#include <cstdlib>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/UI.h"
#include "UI/UIManager.h"
#include "UI/UIParts.h"
#include "app/ClientSetup.h"
#include "app/GameScene.h"
#include "common/AppUpdater/SystemSupport.h"
#include "common/tables/CText.h"
#include "common/tables/base.h"
#include "common/util/Log.h"
#include "common/util/Misc.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "gameui/login/LoginBack.h"
#include "platform/bridge/JavaBridge.h"
#include "update/UpdateScreen.h"
#include "update/updateGlobal.h"

using namespace UpdateTool;

namespace {

using Guard = tthread::lock_guard<tthread::mutex>;

constexpr const char* kWindow = "Update.ui";

float g_lastRawSpeed = 0.f;
// The status text of a progress id; 0 for ids that leave it.
int statusOf(int progressId)
{
    switch (progressId) {
    case 1: return 978;
    case 3:
    case 5:
    case 7: return 558;
    case 9:
    case 11:
    case 13:
    case 15:
    case 17:
    case 19:
    case 23: return 559;
    case 21:
    case 25: return 560;
    default: return 0;
    }
}

AppUpdater* updaterOf(void* user) { return static_cast<AppUpdater*>(user); }

}  // namespace

int NewUpdateState::CurUserPurpose = 0;

NewUpdateState::NewUpdateState()
{
    if (CurUserPurpose != 0) {
        m_updater.setUserPurpose(static_cast<UserPurpose>(CurUserPurpose));
        CurUserPurpose = 0;
    }
}

NewUpdateState::~NewUpdateState() { OnDestroy(); }

UI* NewUpdateState::element(const char* name) const
{
    UI* win = UIManager::Instance()->findUI(kWindow);
    return uiparts::part(win, name);
}

void NewUpdateState::callClearCoverImage()
{
    bridge::callStaticVoid("com/velqomart/quorvel/Quorvel", "clearCoverImage", "()V");
}

void NewUpdateState::callExitGame()
{
    Log::GetInstance()->flushLog();
    bridge::callStaticVoid("com/velqomart/quorvel/C2Java", "exitGame", "()V");
}

void NewUpdateState::EnterState()
{
    callClearCoverImage();
    Log::GetInstance()->info_out("NewUpdateState::EnterState begin");
    ImageCenter& images = ImageCenter::instance();
    images.LoadResource("Origin/GameName.bui");
    images.LoadResource("Origin/Button1.bui");
    eng::AudioEngine::getInstance()->playBackgroundMusic("Music/logo.spd", true);
    LoginBack::instance()->Show(true);

    UIManager* ui = UIManager::Instance();
    UI* win = ui->findUI(kWindow);
    if (!win)
        win = ui->loadUI(kWindow, true, 0);
    if (!win)
        return;  // without the screen nothing starts
    images.LoadResource(updatescreen::titlePicture().c_str());
    if (UI* name = win->findUI("GameName1"))
        name->setImage(updatescreen::titlePicture(), false);
    win->setVisible(true);
    m_loadingBarHolder = element("LoadingUI1");
    if (UI* quit = element("Quit"))
        quit->setEvent(TE_CLICK, &NewUpdateState::onBtnQuitClick, this);
    if (UI* skip = element("skip"))
        skip->setEvent(TE_CLICK, &NewUpdateState::onBtnSkipClick, this);
    if (UI* update = element("Update"))
        update->setVisible(false);
    findTextsAndBar(win);
    if (m_loadingBarHolder)
        m_loadingBarHolder->setVisible(false);  // the bar's percentage is still kept up to date
    const eng::Size screen = eng::Director::getInstance()->getWinSize();
    win->setPosition(screen.width / 2, screen.height / 2);
    CText::Instance()->Init();
    for (int i = 1; i <= 6; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "Origin/updateImage%d.wen", i);
        images.LoadResource(name);
    }
    ChangeImageShowState(0);
    reportFirstRun();
    Log::GetInstance()->info_out("NewUpdateState::EnterState end");
    {
        Guard guard(m_lock);
        m_pendingQuestion = CONFIRM_NONE;
    }
    m_lastProgressId = 0;
    m_updater.setNeedConfirmCallback(
        fastdelegate::FastDelegate1<ConfirmType, void>(this, &NewUpdateState::ConfirmCallback));
    setReadFileFromAppFlag(true);
    if (!SystemSupport::instance()->wifiEnabled()) {
        if (GameScene* scene = GameScene::GetScene())
            scene->setGameUpdateDone(false);
        MessageBoxUI::UIMessageBox(text(36), text(975), 3, &NewUpdateState::onWifiAnswer, &m_updater, this);
    } else {
        m_updater.start();
    }
    callClearCoverImage();
}

void NewUpdateState::ConfirmCallback(ConfirmType type)
{
    Guard guard(m_lock);
    m_pendingQuestion = type;
}

void NewUpdateState::OnUpdate(float dt)
{
    m_report.update();
    m_updater.tick();
    const int progressId = m_updater.getCurProgressId();
    const int progress = m_updater.getCurProgress();

    char line[96];
    int recent = 0;
    const float raw = m_updater.getDownloadSpeed(&recent);
    if ((progressId == 15 || progressId == 19 || progressId == 23) && raw > 0.f && recent > 0) {
        const float shown = 0.9f * g_lastRawSpeed + 0.1f * raw;
        g_lastRawSpeed = raw;
        std::snprintf(line, sizeof line, "%d %% - %.2fKB/sec", progress, shown);
    } else {
        std::snprintf(line, sizeof line, "%d %%", progress);
    }
    if (m_text1)
        m_text1->setText(line, 20);
    if (m_progressBar)
        m_progressBar->setPercentage(static_cast<float>(progress));

    std::string errorText;
    const ErrorId error = m_updater.getErrorCode(&errorText);
    if (progressId != m_lastProgressId || error != ERROR_NONE) {
        m_lastProgressId = progressId;
        if (error != ERROR_NONE) {
            if (m_text2)
                m_text2->setText(error == ERROR_NO_SPACE ? text(980) : error == ERROR_DOWNLOAD ? text(564) : errorText);
        } else {
            VersionPatch patch;
            const VersionPatchType type = m_updater.getCurUpdatingPatch(&patch);
            if (((progressId == 19 || progressId == 21) && type == PATCH_BASE) ||
                ((progressId == 23 || progressId == 25) && type == PATCH_PATCH))
                UpdateVersionInfo(patch.m_fromVersion, patch.m_toVersion);
            if (const int id = statusOf(progressId))
                if (m_text2)
                    m_text2->setText(text(id));
            if (progressId == PROGRESS_FINISHED) {
                OnUpdatingEnd();
                return;
            }
        }
    }

    ConfirmType question;
    {
        Guard guard(m_lock);
        question = m_pendingQuestion;
        m_pendingQuestion = CONFIRM_NONE;
    }
    switch (question) {
    case CONFIRM_START_UPDATE: {
        GameScene* scene = GameScene::GetScene();
        if (scene && scene->getPlatformID() == 4)
            MessageBoxUI::UIMessageBox(text(976), text(977), 3, &NewUpdateState::onStartUpdateAnswer, &m_updater, this);
        else
            m_updater.setConfirmResult(CONFIRM_ACCEPT);
        break;
    }
    case CONFIRM_RETRY:
        MessageBoxUI::UIMessageBox(text(976), errorText, 3, &NewUpdateState::onRetryAnswer, &m_updater, this);
        break;
    case CONFIRM_INSTALL_APP:
        MessageBoxUI::UIMessageBox(text(36), text(565), 3, &NewUpdateState::onInstallAnswer, &m_updater, this);
        break;
    default: break;
    }
    UpdateImageShowing(dt);
    if (m_exitRequested) {
        m_exitRequested = false;
        TerminateUpdating();
        callExitGame();
    }
}

void NewUpdateState::OnDraw() {}

void NewUpdateState::UpdateVersionInfo(const std::string& from, const std::string& to) { showVersions(from, to); }

void NewUpdateState::OnUpdatingEnd()
{
    retain();  // the switch below leaves this state; the rest runs on it
    g_ClientSetup.setLoginIP(m_updater.getLoginIp());
    g_ClientSetup.setLoginPort(m_updater.getLoginPort());
    g_ClientSetup.saveToFile("ClientSetup.xml");
    if (GameScene* scene = GameScene::GetScene())
        scene->ChangeState(GAME_STATE_LOGIN);
    if (UI* win = UIManager::Instance()->findUI(kWindow))
        win->setVisible(false);
    const LocalResVersionInfo info = AppUpdater::loadLocalResVersionInfo();
    updateGlobal::getInstance()->set_is_read_from_app(!info.m_hasCopyRes);
    setReadFileFromAppFlag(false);
    release();
}

void NewUpdateState::OnDestroy()
{
    setReadFileFromAppFlag(false);
    m_updater.kill();
    Log::GetInstance()->info_out("NewUpdateState::OnDestroy");
    bool windowLoaded = false;
    if (GameScene::GetScene() && UIManager::Instance()) {
        if (UI* win = UIManager::Instance()->findUI(kWindow)) {
            win->setVisible(false);
            windowLoaded = true;
        }
    }
    updatescreen::releasePictures(windowLoaded);
}

void NewUpdateState::TerminateUpdating()
{
    if (m_updater.getCurProgressId() != PROGRESS_FINISHED)
        Misc::trace("user terminate updating!");
    m_updater.kill();
}

void NewUpdateState::postExitCommand()
{
    if (m_exitRequested)
        return;
    Log::GetInstance()->info_out("NewUpdateState::postExitCommand");
    m_exitRequested = true;
}

// ---- the picture carousel ----------------------------------------------------------------

void NewUpdateState::ChangeImageShowState(int state) { m_carousel.change(element("showimage"), state); }

void NewUpdateState::UpdateImageShowing(float dt) { m_carousel.step(element("showimage"), dt); }

// ---- answers ---------------------------------------------------------------------------------

void NewUpdateState::onBtnQuitClick(UI*, void* state)
{
    MessageBoxUI::UIMessageBox(text(36), text(598), 3, &NewUpdateState::onQuitAnswer, nullptr, state);
}

void NewUpdateState::onBtnSkipClick(UI*, void*)
{
    if (GameScene* scene = GameScene::GetScene())
        scene->ChangeState(GAME_STATE_LOGIN);
}

void NewUpdateState::onQuitAnswer(enMSG answer, void*, void* state)
{
    if (answer != MSG_YES || state == nullptr)
        return;
    static_cast<NewUpdateState*>(state)->TerminateUpdating();
    Log::GetInstance()->info_out("quitGame yes");
    callExitGame();
}

void NewUpdateState::onWifiAnswer(enMSG answer, void* updater, void*)
{
    if (answer == MSG_YES && updater) {
        updaterOf(updater)->start();
        return;
    }
    updateGlobal::getInstance()->openWiFiSettingActivity();
    eng::Director::getInstance()->end();
    std::exit(0);
}

void NewUpdateState::onStartUpdateAnswer(enMSG answer, void* updater, void* state)
{
    if (updater == nullptr || (answer != MSG_YES && answer != MSG_NO))
        return;
    if (answer == MSG_YES) {
        updaterOf(updater)->setConfirmResult(CONFIRM_ACCEPT);
        return;
    }
    if (state)
        static_cast<NewUpdateState*>(state)->postExitCommand();
    updaterOf(updater)->setConfirmResult(CONFIRM_REFUSE);
}

void NewUpdateState::onInstallAnswer(enMSG answer, void* updater, void*)
{
    if (updater == nullptr || (answer != MSG_YES && answer != MSG_NO))
        return;
    updaterOf(updater)->setConfirmResult(answer == MSG_YES ? CONFIRM_ACCEPT : CONFIRM_REFUSE);
}

void NewUpdateState::onRetryAnswer(enMSG answer, void* updater, void* state)
{
    if (updater == nullptr || (answer != MSG_YES && answer != MSG_NO))
        return;
    if (answer == MSG_YES) {
        updaterOf(updater)->setConfirmResult(CONFIRM_RETRY_STEP);
        return;
    }
    if (state)
        static_cast<NewUpdateState*>(state)->postExitCommand();
    updaterOf(updater)->setConfirmResult(CONFIRM_REFUSE);
}

// ---- the new-install report ----------------------------------------------------------------

void NewUpdateState::reportFirstRun()
{
    SystemSupport* support = SystemSupport::instance();
    const std::string platform = support->getPlatformGUID();
    if (!AppUpdater::isNewInstallApp() || platform.empty())
        return;
    // Sent on the HTTP client's worker; the frames deliver the answer.
    m_report.send(support->getMachineGUID(), platform);
}
