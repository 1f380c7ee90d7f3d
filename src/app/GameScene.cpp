/*
 * Builds the root scene with its map, UI root and modules, and drives the game from it frame by
 * frame. One run state at a time is attached as a child; ChangeState swaps it under the network
 * send lock, because the background heartbeat reads the state and its number. Each update runs the
 * tasks posted from other threads, then the state, the windows and the network. Touches come back
 * from the UI manager through a host object and reach the map in the in-game state. A lost
 * connection opens a countdown box whose answer leads to the disconnection state.
 */
#include "app/GameScene.h"

#include <cstdlib>

#include "BaseModule/Combat/CombatModule.h"
#include "BaseModule/Guide/GuideModule.h"
#include "BaseModule/ImageCenter/ImageCenter.h"
#include "BaseModule/Navigation/CAutoCopyMapModule.h"
#include "BaseModule/Navigation/NavigationModule.h"
#include "InputSystem/InputSystem.h"
#include "Statistics/CStatistics.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/LoadingModule.h"
#include "UI/UIBatchRenderer.h"
#include "UI/UIData.h"
#include "UI/UIManager.h"
#include "UI/UIMarkup.h"
#include "UI/UIText.h"
#include "UI/UITextEx.h"
#include "app/CGameState.h"
#include "app/CLoadingState.h"
#include "app/ClientSetup.h"
#include "app/CoreSteps.h"
#include "app/SceneInstance.h"
#include "app/Variant.h"
#include "common/AppUpdater/AppUpdater.h"
#include "common/tables/CText.h"
#include "common/tables/base.h"
#include "common/util/CCMemoryMonitor.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Log.h"
#include "engine/Director.h"
#include "engine/KeypadDispatcher.h"
#include "engine/ResourceLoader.h"
#include "engine/Time.h"
#include "game/HeroAndTips.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"
#include "game/actor/DirectionModule.h"
#include "game/login/CCharLobbyState.h"
#include "game/login/CCreatePlayerState.h"
#include "game/login/CCutSceneState.h"
#include "game/login/CDisconnectionLoginState.h"
#include "game/login/CGameServerListState.h"
#include "game/login/CLoginState.h"
#include "game/login/CZhongGaoState.h"
#include "game/map/Map.h"
#include "game/map/MapSettingCfg.h"
#include "game/sprite/AspriteManager.h"
#include "game/sprite/QVUIAnimation.h"
#include "game/task/CTaskMgr.h"
#include "platform/bridge/GameFacts.h"
#include "platform/bridge/JavaBridge.h"
#include "platform/bridge/MainThreadQueue.h"
#include "protocol/GameConnection.h"
#include "update/CUpdateState.h"
#include "update/CupdateProcess.h"
#include "update/NewUpdateState.h"
#include "update/updateGlobal.h"

// The progress of runReLoginStep: 1 asks for the switch to login, 2 is left after that switch on
// platforms 11 and 8 until m_bVORNreLogin is set, and 0 means nothing is pending.
std::atomic<int> GameScene::mChangeState{0};
bool GameScene::m_bVORNreLogin = false;

long long g_appOpenTimestamp = 0;
bool g_bQuitBoxShow = false;
bool g_lastIsAutoFight = false;
bool g_lastIsAutoCopyMap = false;

namespace {

constexpr const char* kChooseCampUI = "ChooseCamp.ui";
// The atlases of the windows that open in any state, each with a picture it
// holds: the message box's frame and buttons; the server notice's frame, the
// waiting indicator, the floating tips and the keypad.
constexpr const char* kSharedPictures[][2] = {{"UI/Res/ui_common.bui", "msgbox_frame"},
                                              {"UI/Res/ui_widgets.bui", "notice_frame"}};
constexpr const char* kC2Java = "com/velqomart/quorvel/C2Java";

// Seconds since the lost-connection box opened. There is one counter for the program, set back to
// 0 by CallBackSocketRecvError before it opens a box.
float s_socketErrorElapsed = 0.f;
// The Java part's platform id when it came before the scene ran; -1 for none.
std::atomic<int> s_pendingPlatformID{-1};
tm s_serverTime{};
// The scene built last while it lives, so that finding the running one takes no cast.
GameScene* s_newest = nullptr;

// Text 228 with the whole seconds the lost-connection box has left.
std::string socketErrorText(int secondsLeft)
{
    return checkedFormat(CText::Instance()->GetText(228).c_str(), secondsLeft);
}

}  // namespace

// ---- creation -------------------------------------------------------------------

GameScene* GameScene::create()
{
    // Until the director runs the new scene, GetScene and the accessors built on it do not find
    // it, so code called from the constructor or init cannot reach it through them.
    GameScene* scene = new GameScene();
    srand48(static_cast<long>(eng::Time::currentSeconds()));
    eng::Director* director = eng::Director::getInstance();
    if (!scene->init()) {
        // Deleted directly, which is right only before autorelease: afterwards the pool would be
        // left with a dead pointer.
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    director->runWithScene(scene);
    director->setProjection(eng::Projection::ThreeD);
    DirectionModule::initDirectionVec();
    return scene;
}

namespace {

// The windows' scene as the toolkit sees it: the running root scene.
class SceneForUI final : public UIManager::Host {
public:
    // The host is a static object that outlives a scene, so it looks the running scene up at each
    // call instead of keeping a pointer.
    eng::Node* uiRoot() override { return GameScene::GetUI(); }
    void touchBegan(eng::Touch* touch, eng::Event* event) override
    {
        if (GameScene* scene = GameScene::GetScene())
            scene->ccTouchBegan(touch, event);
    }
    void touchMoved(eng::Touch* touch, eng::Event* event) override
    {
        if (GameScene* scene = GameScene::GetScene())
            scene->ccTouchMoved(touch, event);
    }
    void touchEnded(eng::Touch* touch, eng::Event* event) override
    {
        if (GameScene* scene = GameScene::GetScene())
            scene->ccTouchEnd(touch, event);
    }
    void touchesEnded() override
    {
        if (Map* map = GameScene::GetMap())
            map->restHoldTime();
    }
    bool inGuide() override { return GuideModule::instance().IsInGuide(); }
};

// The features that fill the lower layers' registration points as the scene is
// made, and what each frame of the scene drives besides the running state.
const core::Listed kSceneMade[] = {
    {"UIManager::setTouchTakers"},
    {"SetMarkupGameData"},
    {"UITextEx::setEmoticons"},
};
const core::Listed kSceneFrame[] = {{"CTimerUI::update"}};
// An order keeps a view of its array, so both arrays need static storage.
const core::Order orders[] = {{core::Phase::SceneMade, kSceneMade}, {core::Phase::SceneFrame, kSceneFrame}};

}  // namespace

// Runs in the constructor of every scene, so the steps of SceneMade must bear being run again when
// a second scene is built.
void GameScene::registerGameParts()
{
    RegisterLocaledSet({_IsLanguageEnable_LocaledTask, _ReloadLocaledTask});
    static SceneForUI sceneForUI;
    UIManager::setHost(&sceneForUI);
    core::run(core::Phase::SceneMade);
    // Lets the UI data code build animation elements without knowing the game's class for them.
    UIData::setElementMaker(UI_TYPE_ANIMATION, []() -> UI* { return new QVUIAnimation(); });
}

GameScene::GameScene()
{
    s_newest = this;
    registerGameParts();
    SetupLanguage(static_cast<Language>(-1));
    CStatistics::instance()->init();

    if (s_pendingPlatformID >= 0)
        m_platformID = s_pendingPlatformID;

    // The device's clock stands in for the server's until setServerTimeStamp brings the real one.
    g_appOpenTimestamp = static_cast<long long>(eng::Time::currentSeconds());
    m_serverTime = static_cast<double>(g_appOpenTimestamp);

    eng::Director* director = eng::Director::getInstance();
    director->getKeypadDispatcher()->addDelegate(this);

    m_pActorManager = new ActorManager();
    m_pHeroNavigation = new NavigationModule();
    m_pAutoCopyMapModule = new CAutoCopyMapModule();

    // The child list keeps the map alive once the pool has let go, and m_pMap is a plain pointer
    // to it. The actor manager, in contrast, belongs to the scene. The two point at each other,
    // which the destructor has to undo.
    m_pMap = new Map();
    m_pMap->init();
    m_pMap->autorelease();
    m_pMap->setActorManager(m_pActorManager);
    addChild(m_pMap, 0);
    m_pActorManager->setMap(m_pMap);

    // The callbacks capture no scene and ask the static accessors instead, so they may stay set
    // after this scene is gone.
    director->setMemoryWarningCallback([] {
        CCMemoryMonitor::sharedMemoryMonitor()->receivedMemoryWarning();
        if (ActorManager* actors = GameScene::GetActorManager())
            actors->doReleaseMemory();
    });
    director->setIsLoadingQuery([] { return LoadingModule::instance().IsInLoading(); });
    director->setLabelDrawCallback([] { UIBatchRenderer::instance()->flush(); });

    m_pUIRoot = new eng::Node();
    m_pUIRoot->init();
    addChild(m_pUIRoot, 1);
    // Gives up the reference from new; the child list's own one keeps the node from here on.
    m_pUIRoot->release();

    UIBatchRenderer::instance()->initilize();
    // The shared frames and buttons: a message box or the login screen's notice
    // opens long before a screen of the world would load them (the quit box and
    // the restart box of the update, the notice at the first start).
    for (const auto& atlas : kSharedPictures)
        ImageCenter::instance().LoadResourceHolding(atlas[0], atlas[1]);
    // Every touch goes first through the UI manager, the engine's touch delegate.
    UIManager::Instance();

    // The application updater is switched off, so the resource updater runs.
    if (!UpdateTool::AppUpdater::isEnabled())
        m_pUpdateProcess = std::make_shared<CupdateProcess>();

    scheduleUpdateWithPriority(0);

    // Must come before the run states start, since ChangeState reads the skip-intro choice from
    // these settings.
    ClientSetup::loadAtStart();
}

GameScene::~GameScene()
{
    delete m_pHeroNavigation;
    m_pHeroNavigation = nullptr;
    delete m_pActorManager;
    m_pActorManager = nullptr;
    delete m_pAutoCopyMapModule;
    m_pAutoCopyMapModule = nullptr;
    // The map is still a child here and outlives this body, so it must forget the manager that was
    // just deleted.
    if (m_pMap)
        m_pMap->setActorManager(nullptr);
    // The windows are torn down before the batch renderer and the picture stores they draw with.
    MessageBoxUI::deleteAllBox();
    UIManager::Instance()->clear();
    UIBatchRenderer::instance()->unintilize();
    ImageCenter::instance().UnInitialize();
    AspriteManager::instance().uninitilize();
    CCMemoryMonitor::sharedMemoryMonitor()->uninitilize();
    // At program exit the director and the loader may be gone already; asking for them this way
    // does not make new ones.
    if (eng::Director* director = eng::Director::getInstanceIfCreated())
        director->getKeypadDispatcher()->removeDelegate(this);
    if (eng::ResourceLoader* loader = eng::ResourceLoader::getInstanceIfCreated())
        loader->stop();
    // Gives back the scene's own reference to the update state, which ChangeState keeps between
    // visits.
    if (m_pUpdateState) {
        m_pUpdateState->release();
        m_pUpdateState = nullptr;
    }
    m_pUpdateProcess.reset();
    bridge::clearGameFacts();
    // A newer scene may have taken the pointer before this one died; then it must stay.
    if (s_newest == this)
        s_newest = nullptr;
}

// ---- accessors --------------------------------------------------------------------

GameScene* RootScene::GetScene()
{
    eng::Director* director = eng::Director::getInstanceIfCreated();
    eng::Scene* running = director ? director->getRunningScene() : nullptr;
    if (running && s_newest && running == s_newest)
        return s_newest;
    // Reached when no scene runs, when one of another class does, or when an older GameScene still
    // runs after a newer one was built. The cast yields null for the first two.
    return dynamic_cast<GameScene*>(running);
}

ActorManager* RootScene::GetActorManager()
{
    GameScene* scene = GetScene();
    return scene ? scene->m_pActorManager : nullptr;
}

Map* RootScene::GetMap()
{
    GameScene* scene = GetScene();
    return scene ? scene->m_pMap : nullptr;
}

CCamera* RootScene::GetCamera()
{
    Map* map = GetMap();
    return map ? map->GetCamera() : nullptr;
}

NavigationModule* RootScene::GetHeroNavigation()
{
    GameScene* scene = GetScene();
    return scene ? scene->m_pHeroNavigation : nullptr;
}

eng::Node* RootScene::GetUI()
{
    GameScene* scene = GetScene();
    return scene ? scene->m_pUIRoot : nullptr;
}

CAutoCopyMapModule* RootScene::getAutoCopyMapModule()
{
    GameScene* scene = GetScene();
    return scene ? scene->m_pAutoCopyMapModule : nullptr;
}

Net* RootScene::getNetInstance() { return &g_Net; }

void GameScene::setPlatformIDFromJava(int id)
{
    // Any thread: a scene built from now on takes the id, and the running one
    // takes it on the main thread.
    s_pendingPlatformID = id;
    // The task looks the scene up when it runs, in a later update, because the scene of the
    // posting moment may be gone by then.
    bridge::postToMainThread([id] {
        if (GameScene* scene = GetScene())
            scene->setPlatformID(id);
    });
}

// ---- run states -------------------------------------------------------------------

void GameScene::removeCurrentState()
{
    // The background heartbeat step reads the current state under this lock.
    Net::SendGuard guard(g_Net);
    if (!m_pCurState)
        return;
    CRunState* old = m_pCurState;
    // Cleared before the removal, so code that runs while the old state is taken down finds no
    // current state instead of a dying one. The state may be destroyed inside removeChild.
    m_pCurState = nullptr;
    removeChild(old, true);
}

// Swaps the run state at once, not at the end of the frame. The old state may be destroyed before
// this returns, so a state that calls it from its own method must not touch its members
// afterwards. Asking for the state already current does nothing, so a state cannot be restarted
// this way.
void GameScene::ChangeState(GAME_STATE next)
{
    if (next == m_eGameState)
        return;
    // With the skip-intro choice at 1, a request for the cutscene goes straight to the update
    // state.
    if (next == GAME_STATE_CUTSCENE && g_ClientSetup.getSkipCG() == 1)
        next = GAME_STATE_UPDATE;
    Log::GetInstance()->info_out("ChangeState m_eGameState:%d eState:%d", m_eGameState, next);
    // The heartbeat step of the background thread reads the state number and
    // the state under the send lock: both change, and the old state goes, under it.
    CRunState* state = nullptr;
    {
        Net::SendGuard guard(g_Net);
        m_eGameState = next;

        // Takes the send lock a second time on the same thread, so that lock has to be re-entrant.
        removeCurrentState();

        UI* chooseCamp = UIManager::Instance()->findUI(kChooseCampUI);
        if (chooseCamp && chooseCamp->isVisible())
            chooseCamp->setVisible(false);

        switch (next) {
        case GAME_STATE_UPDATE:
            if (UpdateTool::AppUpdater::isEnabled()) {
                state = new NewUpdateState();
                break;
            }
            // The update state is made once and reused. Its count is 1 from new, the scene's own;
            // retain makes it 2, and the autorelease below gives that one back, while the child
            // list holds another as long as the state is attached. Without the retain, the
            // autorelease would use up the scene's reference.
            if (!m_pUpdateState)
                m_pUpdateState = new CUpdateState();
            m_pUpdateState->retain();
            state = m_pUpdateState;
            break;
        case GAME_STATE_ZHONGGAO: state = new CZhongGaoState(); break;
        case GAME_STATE_CUTSCENE: state = new CCutSceneState(); break;
        case GAME_STATE_LOGIN: state = new CLoginState(); break;
        case GAME_STATE_SERVERLIST: state = new CGameServerListState(); break;
        case GAME_STATE_CHARLOBBY: state = new CCharLobbyState(); break;
        case GAME_STATE_CREATEPLAYER:
            state = new CCreatePlayerState();
            // A visible window was hidden just above, so for this state it is shown again, as is
            // one that was hidden before.
            if (chooseCamp && !chooseCamp->isVisible())
                chooseCamp->setVisible(true);
            break;
        case GAME_STATE_GAME: state = new CGameState(); break;
        case GAME_STATE_LOADING: state = new CLoadingState(); break;
        case GAME_STATE_DISCONNECTION:
            if (g_lastUserID == 0 || g_lastRandIdentity.empty() || g_lastServerID.empty() || g_lastPlayerID == 0) {
                // Nothing to reconnect with: log in afresh.
                state = new CLoginState();
                // The number stored above was that of the disconnection state. It must name the
                // state really made, or a later request for login would replace the login state
                // with a new one.
                m_eGameState = GAME_STATE_LOGIN;
            } else {
                state = new CDisconnectionLoginState();
            }
            break;
        default:
            // No state for this number: nothing is updated or drawn until the next switch.
            return;
        }

        state->autorelease();
        m_pCurState = state;
        addChild(state);
    }
    // Called after the block has given up the send lock, so a long entry does not hold up the
    // heartbeat, and with the state already current, so what it calls sees the new number.
    state->EnterState();
}

// ---- main-loop callbacks ----------------------------------------------------------

void GameScene::addMainCallBack(void (*callback)(int), int argument)
{
    // Takes no lock, unlike bridge::postToMainThread, so it may be called from the main thread
    // only.
    m_mainCallBacks.push_back(MainCallBackData{callback, argument});
}

void GameScene::onMainLoopCallBack()
{
    if (m_mainCallBacks.empty())
        return;
    std::vector<MainCallBackData> due;
    // The list is emptied before the callbacks run: one that adds another does not disturb the
    // loop, and the addition runs in the next frame.
    due.swap(m_mainCallBacks);
    for (const MainCallBackData& entry : due)
        if (entry.callback)
            entry.callback(entry.argument);
}

// ---- main loop ----------------------------------------------------------------------

void GameScene::update(float dt)
{
    m_serverTime += dt;
    core::run(core::Phase::SceneFrame, dt);
    // A step above may have replaced the scene, or another one may be running; the rest of the
    // frame belongs to the running scene alone.
    if (eng::Director::getInstance()->getRunningScene() != this)
        return;

    bridge::runMainThreadTasks();
    publishJavaFacts();
    InputSystem::instance().Update();
    if (m_pCurState)
        m_pCurState->OnUpdate(dt);  // may switch states: m_pCurState is read again below
    onMainLoopCallBack();
    AspriteManager::instance().tick(dt);
    UIManager::Instance()->update(dt);
    CMainUIOpenCloseHandle::instance()->Update(dt);
    g_Net.update();
    SceneInstance::instance().Update(dt);

    // Only these platforms go through the re-login step. While it waits for a Java call to
    // succeed, the statistics and the auto-copy module are not updated.
    const int platform = updateGlobal::getInstance()->m_platformId;
    if ((platform == 30 || platform == 11 || platform == 8) && !runReLoginStep())
        return;

    CStatistics::instance()->update();
    if (m_pAutoCopyMapModule)
        m_pAutoCopyMapModule->update(dt);
}

void GameScene::publishJavaFacts()
{
    // Without a hero the default facts are published all the same, so the last hero's level and
    // name do not linger.
    bridge::HeroFacts hero;
    if (CHero* h = m_pActorManager ? m_pActorManager->GetHero() : nullptr) {
        hero.present = true;
        hero.level = h->getLevel();
        hero.name = h->GetName();
    }
    bridge::publishHero(hero);
    bridge::publishGameServer(true, m_gameServerID);
}

// Carries out a login request in steps and returns false when a Java call failed and must be tried
// again. On platform 30 the number goes from 1 to 0 once the window is closed. On the others it
// goes from 1 to 2, and the second part may follow in the same frame or in a later one, when
// m_bVORNreLogin is set.
bool GameScene::runReLoginStep()
{
    const int platform = updateGlobal::getInstance()->m_platformId;
    if (mChangeState == 1) {
        if (platform == 30) {
            // Without the Java method the request stays, to be tried again next frame.
            if (!bridge::callStaticVoid(kC2Java, "CloseFloatWindow", "()V"))
                return false;
            mChangeState = 0;
        } else {
            mChangeState = 2;
        }
        // The number is moved on before the switch, so a request raised by code that the switch
        // runs is not overwritten.
        ChangeState(GAME_STATE_LOGIN);
    }
    if (m_bVORNreLogin && mChangeState == 2) {
        // On failure both flags keep their values, so the next frame comes here again without
        // switching the state a second time.
        if (!bridge::callStaticVoid(kC2Java, "changeCount", "()V"))
            return false;
        m_bVORNreLogin = false;
        mChangeState = 0;
    }
    return true;
}

// ---- drawing --------------------------------------------------------------------------

void GameScene::draw()
{
    if (m_pCurState)
        m_pCurState->OnDraw();
}

void GameScene::visit()
{
    UIText::NotUsedCheck();
    UITextEx::NotUsedCheck();
    eng::Scene::visit();
    UIText::NotUsedRelease();
    UITextEx::NotUsedRelease();
    // Draws what the visit left in the batch, so that the front UI comes out on top of it.
    UIBatchRenderer::instance()->flush();
    SceneInstance::instance().RenderFrontUI();
}

void GameScene::onEnter()
{
    eng::Scene::onEnter();
    // Read once more because an id may have come from Java after the constructor, while GetScene
    // could not yet find this scene.
    if (s_pendingPlatformID >= 0)
        m_platformID = s_pendingPlatformID;
    ChangeState(GAME_STATE_ZHONGGAO);
}

void GameScene::onExit()
{
    // The state goes while the scene is still entered, before the base class handles the exit.
    removeCurrentState();
    eng::Scene::onExit();
}

// ---- input ------------------------------------------------------------------------------

bool GameScene::ccTouchBegan(eng::Touch* touch, eng::Event* event)
{
    // The map exists from the constructor on, under the login screens too, so the state decides
    // whether it gets the touch.
    if (m_eGameState != GAME_STATE_GAME || !m_pMap)
        return false;
    return m_pMap->ccTouchBegan(touch, event);
}

bool GameScene::ccTouchMoved(eng::Touch* touch, eng::Event* event)
{
    if (m_eGameState != GAME_STATE_GAME || !m_pMap)
        return false;
    return m_pMap->ccTouchMoved(touch, event);
}

bool GameScene::ccTouchEnd(eng::Touch* touch, eng::Event* event)
{
    if (m_eGameState != GAME_STATE_GAME || !m_pMap)
        return false;
    // A press held half a second or more was a hold, not a tap: swallow it.
    if (m_pMap->getHoldTime() >= 0.5f) {
        m_pMap->restHoldTime();
        return true;
    }
    // Cleared on both ways out, or this press would count towards the next one. A press of 0.4
    // seconds gets here and reaches the map; one of exactly 0.5 does not.
    m_pMap->restHoldTime();
    return m_pMap->ccTouchEnd(touch, event, true);
}

void GameScene::keyBackClicked()
{
    // One quit box at a time: the flag stays set until QuitGame clears it, which any answer but
    // yes does at once.
    if (g_bQuitBoxShow)
        return;
    CText* text = CText::Instance();
    MessageBoxUI::UIMessageBox(text->GetText(36), text->GetText(598), 3, QuitGame, nullptr, nullptr);
    g_bQuitBoxShow = true;
}

void QuitGame(enMSG result, void*, void*)
{
    if (result != MSG_YES) {
        g_bQuitBoxShow = false;
        return;
    }
    // Closed before the Java call, which is meant to end the program.
    Log::GetInstance()->closeLogFile();
    if (!bridge::callStaticVoid(kC2Java, "exitGame", "()V"))
        return;
    g_bQuitBoxShow = false;
}

void GameScene::keyDirectionClicked(eng::eDirection direction) { InputSystem::instance().OnDirectionActive(direction); }

void GameScene::keyDirectionReleased(eng::eDirection direction)
{
    InputSystem::instance().OnDirectionDisactive(direction);
}

// ---- server clock -----------------------------------------------------------------------

void GameScene::setServerTimeStamp(int seconds)
{
    // The new base of the clock; update() goes on from it by adding the frame time until the next
    // stamp.
    m_serverTime = seconds;
    Log::GetInstance()->debug_out("setServerTimeStamp:%f", m_serverTime);
}

// The result is one static buffer that the next call overwrites, getServerTodaySeconds included,
// so copy it to keep it and use it on one thread. Fractions of a second are cut off, and the hours
// are those of the device's time zone.
tm* GameScene::getServerTime()
{
    const time_t whole = static_cast<time_t>(m_serverTime);
    localtime_r(&whole, &s_serverTime);
    return &s_serverTime;
}

// Seconds since midnight: 13:05:09 gives 46800 + 300 + 9 = 47109.
int GameScene::getServerTodaySeconds()
{
    const tm* t = getServerTime();
    return t->tm_hour * 3600 + t->tm_min * 60 + t->tm_sec;
}

// ---- lost connection --------------------------------------------------------------------

void GameScene::CallBackSocketRecvError()
{
    Log::GetInstance()->info_out("CallBackSocketRecvError");
    // The socket is closed whatever the state, and even without a scene; the box below depends on
    // both.
    g_Net.closeSocket();
    GameScene* scene = GetScene();
    // In the world, and while loading into it: a loading screen that lost its
    // connection would wait for the map change for ever.
    if (!scene || (scene->m_eGameState != GAME_STATE_GAME && scene->m_eGameState != GAME_STATE_LOADING))
        return;
    s_socketErrorElapsed = 0.f;
    UI* box = MessageBoxUI::UIMessageBox(CText::Instance()->GetText(36),
                                         socketErrorText(static_cast<int>(kSocketErrorSeconds)), 1,
                                         onMsgBoxSocketRecvError, nullptr, nullptr);
    // From here SocketErrorUpdate counts the box down and answers it when the time is up.
    if (box)
        box->setUpdateFunc(SocketErrorUpdate);
}

bool GameScene::SocketErrorUpdate(UI* box, float dt)
{
    // Taken before dt is added, so the click below is sent in the one frame in which the sum
    // crosses the limit, not in those after it.
    const bool wasDone = s_socketErrorElapsed >= kSocketErrorSeconds;
    s_socketErrorElapsed += dt;
    MessageBoxUI* owner = box ? static_cast<MessageBoxUI*>(box->getUserData()) : nullptr;
    // The cast cuts towards zero: 4.9 seconds left show as 4, and a frame that passes the limit by
    // less than a second still shows 0.
    if (owner && owner->getTextLabel())
        owner->getTextLabel()->setText(socketErrorText(static_cast<int>(kSocketErrorSeconds - s_socketErrorElapsed)));
    // Confirm once: the click queued here closes the box in the next UI update.
    if (!wasDone && s_socketErrorElapsed >= kSocketErrorSeconds && box) {
        // The timeout presses the box's own button, so it ends in onMsgBoxSocketRecvError just as
        // a player's click does.
        if (UI* yes = box->findUI("YES"))
            yes->OnEvent(TE_CLICK, nullptr);
    }
    return false;
}

void GameScene::onMsgBoxSocketRecvError(enMSG, void*, void*)
{
    // The answer itself is ignored: whatever it is, the game goes on to the disconnection state.
    // What the hero was doing must be noted first, because the switch below takes the in-game
    // state down.
    CHero* hero = game::hero();
    if (hero && hero->IsHangUp())
        g_lastIsAutoFight = true;
    CAutoCopyMapModule* autoCopy = getAutoCopyMapModule();
    Map* map = GetMap();
    const MapSettingData* setting = map ? map->getMapSettingData() : nullptr;
    // Noted only when the module is running and the map's settings allow the loop; without a scene
    // or map settings the flag stays as it was.
    if (autoCopy && autoCopy->isAutoCopyMap() && setting && setting->type == 2 && setting->canAutoLoopCopyMap)
        g_lastIsAutoCopyMap = true;
    // ChangeState turns this into a plain login when the ids needed for reconnecting are missing.
    if (GameScene* scene = GetScene())
        scene->ChangeState(GAME_STATE_DISCONNECTION);
}

// ---- local versions ----------------------------------------------------------------------

std::string GameScene::getGameResRelativePath() const
{
    // Returns a copy made under the lock, so the caller holds no reference to a string another
    // thread may be setting.
    std::lock_guard<std::mutex> guard(m_resPathLock);
    return m_gameResRelativePath;
}

void GameScene::setGameResRelativePath(const std::string& path)
{
    std::lock_guard<std::mutex> guard(m_resPathLock);
    m_gameResRelativePath = path;
}

std::string GameScene::getGameNoticeTitle() const
{
    // The update process exists only while the application updater is off. Without it this and the
    // next two getters return empty values.
    return m_pUpdateProcess ? m_pUpdateProcess->getGameNoticeTitle() : std::string();
}

std::string GameScene::getGameNoticeMessage() const
{
    return m_pUpdateProcess ? m_pUpdateProcess->getGameNoticeMessage() : std::string();
}

std::vector<std::string> GameScene::getNoticeList() const
{
    return m_pUpdateProcess ? m_pUpdateProcess->getNoticeList() : std::vector<std::string>();
}

void GameScene::setLocalResVersion(std::string)
{
    // The argument is not used: the version is read from the update process, and without one the
    // former value stays. setLocalAppVersion works the same way.
    if (m_pUpdateProcess)
        m_localResVersion = m_pUpdateProcess->get_local_res_version();
}

void GameScene::setLocalAppVersion(std::string)
{
    if (m_pUpdateProcess)
        m_localAppVersion = m_pUpdateProcess->get_local_app_version();
}
