// The root scene: the one scene the engine runs for the life of the process.
//
// It owns the world's long-lived modules (map, actor registry, hero
// navigation, automatic dungeon module, UI root node) and the current run
// state; its per-frame update is the main loop. It keeps the identity of the
// current login, the server clock and the local version strings, receives the
// touches no window took, the back key and the direction keys, and opens the
// quit box, the recharge screen and the lost-connection box.
#pragma once

#include <atomic>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "UI/MessageBoxUI.h"
#include "app/CRunState.h"
#include "app/RootScene.h"
#include "engine/KeypadDelegate.h"
#include "engine/Scene.h"

namespace eng {
class Event;
class Touch;
}  // namespace eng
class ActorManager;
class CAutoCopyMapModule;
class CCamera;
class CupdateProcess;
class Map;
class NavigationModule;
class Net;
class UI;

// One deferred main-loop callback.
struct MainCallBackData {
    void (*callback)(int) = nullptr;
    int argument = 0;
};

// Process-wide values of the root scene.
extern long long g_appOpenTimestamp;  // device seconds when the scene was built
extern bool g_bQuitBoxShow;           // the quit box is open
extern bool g_lastIsAutoFight;        // for the reconnect state: the hero was hanging up
extern bool g_lastIsAutoCopyMap;      // for the reconnect state: an automatic dungeon run was on

class GameScene : public eng::Scene, public eng::KeypadDelegate, public RootScene {
public:
    // Re-login request of the Java part: 0 none, 1 asked, 2 account switch pending.
    // Written by the Java part on its own thread, read by the main loop.
    static std::atomic<int> mChangeState;
    // Set whenever the login server's server info arrives; cleared only by the re-login step.
    static bool m_bVORNreLogin;

    // Seconds the lost-connection box counts down before it confirms itself.
    static constexpr float kSocketErrorSeconds = 10.f;

    // Builds the scene and makes the director run it.
    static GameScene* create();

    // Fills the registration points of the layers below with the game's
    // parts: the quests' localised set, the windows' scene and UI root, the
    // HUD's touch takers, the markup's game data, the chat emoticons and the
    // animation element. The constructor calls it first; tests that run
    // windows or the language choice without a root scene call it themselves.
    static void registerGameParts();

    // The accessors of the running scene (GetScene, GetActorManager, GetMap,
    // GetCamera, GetHeroNavigation, GetUI, getAutoCopyMapModule,
    // getNetInstance) are RootScene's.

    Map* GetCurMap() const { return m_pMap; }
    CRunState* GetState() const { return m_pCurState; }
    GAME_STATE getGameState() const { return m_eGameState; }
    // The resource updater the scene keeps for its whole life (null while the
    // application updater is in use).
    CupdateProcess* getUpdateProcess() const { return m_pUpdateProcess.get(); }
    // A share of it for a worker that may outlive the scene.
    std::shared_ptr<CupdateProcess> shareUpdateProcess() const { return m_pUpdateProcess; }

    // Switches the run state; a switch to the current one does nothing. A
    // state that switches from its own EnterState or OnUpdate may be
    // destroyed inside this call.
    void ChangeState(GAME_STATE next);

    // Queues a callback for the main loop, run right after the next state update.
    void addMainCallBack(void (*callback)(int), int argument);
    void onMainLoopCallBack();

    // Server clock: seconds since 1970-01-01 UTC, advanced by every frame.
    void setServerTimeStamp(int seconds);
    double getServerTimeStamp() const { return m_serverTime; }
    // Local broken-down time of the clock; one record, overwritten by the next call.
    tm* getServerTime();
    // Seconds since local midnight of the server clock.
    int getServerTodaySeconds();

    // Login identity.
    unsigned short getLoginServerID() const { return m_loginServerID; }
    void setLoginServerID(unsigned short id) { m_loginServerID = id; }
    unsigned short getGameServerID() const { return m_gameServerID; }
    void setGameServerID(unsigned short id) { m_gameServerID = id; }
    long long getUserID() const { return m_userID; }
    void setUserID(long long id) { m_userID = id; }
    std::string getUserName() const { return m_userName; }
    void setUserName(const std::string& name) { m_userName = name; }
    std::string getAccountName() const { return m_accountName; }
    void setAccountName(const std::string& name) { m_accountName = name; }
    std::string getClientIP() const { return m_clientIP; }
    void setClientIP(const std::string& ip) { m_clientIP = ip; }
    std::string getGameServerName() const { return m_gameServerName; }
    void setGameServerName(const std::string& name) { m_gameServerName = name; }
    int getOperationPlatform() const { return m_operationPlatform; }
    void setOperationPlatform(int platform) { m_operationPlatform = platform; }
    std::string getAccountID() const { return m_accountID; }
    void setAccountID(const std::string& id) { m_accountID = id; }
    std::string getAccessToken() const { return m_accessToken; }
    void setAccessToken(const std::string& token) { m_accessToken = token; }
    std::string getRefreshToken() const { return m_refreshToken; }
    void setRefreshToken(const std::string& token) { m_refreshToken = token; }
    int getPlatformID() const { return m_platformID; }
    void setPlatformID(int id) { m_platformID = id; }
    // The Java part's platform id (any thread): kept for the scene that is
    // still to be built, and set on the running one at its next frame.
    static void setPlatformIDFromJava(int id);
    std::string getKeltoMoUID() const { return m_keltoMoUID; }
    void setKeltoMoUID(const std::string& uid) { m_keltoMoUID = uid; }

    // Touches that no window took; passed to the map only in the world.
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event);
    bool ccTouchMoved(eng::Touch* touch, eng::Event* event);
    bool ccTouchEnd(eng::Touch* touch, eng::Event* event);

    void keyBackClicked() override;
    void keyDirectionClicked(eng::eDirection direction) override;
    void keyDirectionReleased(eng::eDirection direction) override;

    void recharge();
    void closeRechargeUI();

    // The arguments are ignored: the cached values are refreshed from the
    // resource updater.
    void setLocalResVersion(std::string);
    std::string getLocalResVersion() const { return m_localResVersion; }
    void setLocalAppVersion(std::string);
    std::string getLocalAppVersion() const { return m_localAppVersion; }

    // Set by the update worker after a flow that ended normally; cleared by
    // the update screens' quit and application-update answers.
    bool isGameUpdateDone() const { return m_gameUpdateDone.load(); }
    void setGameUpdateDone(bool done) { m_gameUpdateDone.store(done); }
    // The updater's resource folder below the documents folder, set by the
    // update worker (empty until then).
    std::string getGameResRelativePath() const;
    void setGameResRelativePath(const std::string& path);
    // The game notice of the remote version file (title, message and the
    // notice list), as the resource updater read it last.
    std::string getGameNoticeTitle() const;
    std::string getGameNoticeMessage() const;
    std::vector<std::string> getNoticeList() const;

    // The main loop.
    void update(float dt) override;
    void draw() override;
    void visit() override;
    void onEnter() override;
    void onExit() override;

    // The game connection's receive-error callback.
    static void CallBackSocketRecvError();
    static bool SocketErrorUpdate(UI* box, float dt);
    static void onMsgBoxSocketRecvError(enMSG result, void* userData, void* extra);

protected:
    GameScene();
    ~GameScene() override;

private:
    friend class GameSceneTestAccess;
    friend class RootScene;

    // False when this frame's update has to end here.
    bool runReLoginStep();
    // Copies the values that the Java part's getters read.
    void publishJavaFacts();
    void removeCurrentState();

    Map* m_pMap = nullptr;
    ActorManager* m_pActorManager = nullptr;
    NavigationModule* m_pHeroNavigation = nullptr;
    GAME_STATE m_eGameState = GAME_STATE_NONE;
    eng::Node* m_pUIRoot = nullptr;
    // Shared with the update worker, which may still run when the scene goes.
    std::shared_ptr<CupdateProcess> m_pUpdateProcess;
    CRunState* m_pUpdateState = nullptr;  // the kept update state
    std::atomic<bool> m_gameUpdateDone{false};
    mutable std::mutex m_resPathLock;
    std::string m_gameResRelativePath;
    CRunState* m_pCurState = nullptr;
    double m_serverTime = 0;
    std::vector<MainCallBackData> m_mainCallBacks;
    unsigned short m_loginServerID = 0;
    unsigned short m_gameServerID = 0;
    long long m_userID = 0;
    std::string m_userName;
    std::string m_accountName;
    std::string m_clientIP;
    std::string m_gameServerName;
    int m_operationPlatform = 0;
    std::string m_accountID;
    std::string m_accessToken;
    std::string m_refreshToken;
    int m_platformID = 0;
    std::string m_keltoMoUID;
    std::string m_localResVersion;
    std::string m_localAppVersion;
    CAutoCopyMapModule* m_pAutoCopyMapModule = nullptr;
};

// Result callback of the quit box.
void QuitGame(enMSG result, void* userData, void* extra);
