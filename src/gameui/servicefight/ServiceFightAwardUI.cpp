/*
 * Keeps the cross-server arena's participants, deaths and settlement rows, and takes the player
 * back to the home server afterwards. The participant message fills the two sides first; deaths
 * then mark entries in them, and the settlement picks and orders its rows by looking names up in
 * them. The way back is a chain of static steps: exitJJC closes the connection, connectLoginServer
 * opens the next one, loginServerConnected branches on the outcome, and sendReLogin or
 * OnLoginUnreachable ends it. The steps share s_leaving and the global connection g_Net.
 */
#include "gameui/servicefight/ServiceFightAwardUI.h"

#include <cstdio>
#include <cstdlib>
#include <list>

#include "UI/CWaitingUI.h"
#include "UI/UIMarkup.h"
#include "app/ClientSetup.h"
#include "app/CoreSteps.h"
#include "app/GameScene.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "game/HeroAndTips.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CPlayer.h"
#include "game/actor/StateMachine.h"
#include "game/login/CDisconnectionLoginState.h"
#include "gameui/main/CIconRemindPage.h"
#include "gameui/top/AbsentScreen.h"
#include "protocol/GameConnection.h"
#include "protocol/pk_login.h"
#include "protocol/pk_player_rankings.h"

namespace {

// Both timers hang on the same scene, so each step has its own key.
constexpr const char* kConnectKey = "arenaExitConnect";
constexpr const char* kSendKey = "arenaExitSend";
constexpr int kDeathState = 4;

bool s_leaving = false;  // between exitJJC and the re-login going out (or failing)

void toLoading(int)
{
    if (GameScene* scene = GameScene::GetScene())
        scene->ChangeState(GAME_STATE_LOADING);
}

// Runs the step once after the given delay: the interval and the repeat count are both 0. The
// scene is the timer's target, so without a scene nothing is scheduled and the step is dropped.
void later(void (*step)(float), const char* key, float seconds)
{
    GameScene* scene = GameScene::GetScene();
    if (!scene)
        return;
    eng::Director::getInstance()->getScheduler()->schedule(step, scene, key, 0.f, 0, seconds, false);
}

// The first entry of that name, or null. The pointer leads into the vector itself, so it must not
// be kept across a change to that side.
const ServiceFightAwardUI::Participant* findIn(const std::vector<ServiceFightAwardUI::Participant>& side,
                                               const std::string& name)
{
    for (const auto& p : side)
        if (p.name == name)
            return &p;
    return nullptr;
}

}  // namespace

ServiceFightAwardUI* ServiceFightAwardUI::instance() { return initOnce(Singleton<ServiceFightAwardUI>::instance()); }

void ServiceFightAwardUI::init() { m_bInit = true; }

// m_bInit stays true, and s_leaving is not touched either: it belongs to the way back, whose own
// steps clear it.
void ServiceFightAwardUI::uninit()
{
    m_ownSide.clear();
    m_otherSide.clear();
    m_deathPlayers.clear();
    m_settlement.clear();
    m_settlementShown = false;
}

// ---- the way back ----------------------------------------------------------------------

void ServiceFightAwardUI::exitJJC()
{
    Log::GetInstance()->info_out("ServiceFightAwardUI::exitJJC: back to the home server");
    CIconRemindPage::instance()->hideAllIconInServiceFightMap(false);
    s_leaving = true;
    // Inside a message's handler: the state changes in the next frame.
    if (GameScene* scene = GameScene::GetScene())
        scene->addMainCallBack(toLoading, 0);
    // Lowered for the whole way back; sendReLogin raises it again once the request has been sent.
    g_requestServiceFightConnectToMainService = false;
    g_Net.closeSocket();
    // The first of two waits: 2 seconds here and 1 second after a successful connect, so the
    // re-login goes out 3 seconds after the exit at the earliest, plus the time the connect takes.
    later(connectLoginServer, kConnectKey, kCloseWait);
}

bool ServiceFightAwardUI::isLeaving() const { return s_leaving; }

void ServiceFightAwardUI::connectLoginServer(float)
{
    g_Net.connectAsync(g_ClientSetup.getLoginIP(), g_ClientSetup.getLoginPort(), loginServerConnected, nullptr);
}

// On success s_leaving stays true through the second wait and sendReLogin clears it. On failure no
// further step follows, so it is cleared here before the box appears.
void ServiceFightAwardUI::loginServerConnected(bool connected, void*)
{
    if (connected) {
        later(sendReLogin, kSendKey, kConnectWait);
        return;
    }
    s_leaving = false;
    // The box names the address last tried, or the configured login IP when the connection has
    // none recorded.
    const std::string address =
        g_Net.lastConnectAddress().empty() ? g_ClientSetup.getLoginIP() : g_Net.lastConnectAddress();
    CText* texts = CText::Instance();
    MessageBoxUI::UIMessageBox(texts->GetText(36),
                               checkedFormat(texts->GetText(124).c_str(), address, g_ClientSetup.getLoginPort()), 1,
                               OnLoginUnreachable, nullptr, nullptr);
}

void ServiceFightAwardUI::sendReLogin(float)
{
    s_leaving = false;
    pk::U2LS_Disconnection_Login request;
    request.accountId = g_lastUserID;
    request.loginKey = g_lastRandIdentity;
    request.Send();
    g_requestServiceFightConnectToMainService = true;
    g_tryReconnectTimes = 2;
}

// The answer is ignored: however the box is closed, the login state follows.
void ServiceFightAwardUI::OnLoginUnreachable(enMSG, void*, void*)
{
    if (GameScene* scene = GameScene::GetScene())
        scene->ChangeState(GAME_STATE_LOGIN);
}

// ---- name panel and settlement ---------------------------------------------------------

void ServiceFightAwardUI::OnGS2U_acrossMapLookInfo(pk::GS2U_acrossMapLookInfo* msg)
{
    if (!msg)
        return;
    const CPlayer* hero = game::heroPlayer();
    bool haveSide = false;
    long long heroSide = 0;
    // The hero's entry may stand anywhere in the list, so its side has to be known before the
    // entries are sorted. With the hero on side 2, entries of sides 1, 2, 2 give two on the own
    // side and one on the other. If no entry bears the hero's name, everyone lands on the other
    // side.
    for (const pk::acrossMapLookInfo& entry : msg->players) {
        if (hero && entry.name == hero->GetName()) {
            heroSide = entry.side;
            haveSide = true;
            break;
        }
    }
    // Each message replaces both sides completely, but m_deathPlayers is kept.
    m_ownSide.clear();
    m_otherSide.clear();
    for (const pk::acrossMapLookInfo& entry : msg->players) {
        Participant p{entry.playerId, entry.name, entry.serverName, entry.side, entry.alive != 0};
        (haveSide && entry.side == heroSide ? m_ownSide : m_otherSide).push_back(std::move(p));
    }
}

std::vector<std::string> ServiceFightAwardUI::getPanelLines(bool ownSide) const
{
    std::vector<std::string> lines;
    for (const Participant& p : ownSide ? m_ownSide : m_otherSide) {
        // Either source is enough to grey a name: the entry's own flag or a reported death. A
        // later participant list that calls a player alive therefore does not turn the name green
        // again while it is still in m_deathPlayers.
        bool fallen = !p.alive;
        for (const std::string& dead : m_deathPlayers)
            fallen = fallen || dead == p.name;
        const char* colour = fallen ? "<C=192,192,192>" : "<C=0,255,0>";
        lines.push_back(colour + MarkupEscape(p.name) + "[" + MarkupEscape(p.serverName) + "]</C>");
    }
    return lines;
}

void ServiceFightAwardUI::OnGS2U_acrossChallengePlayerDead(pk::GS2U_acrossChallengePlayerDead* msg)
{
    if (!msg)
        return;
    // Recorded before any lookup, so a death counts even if its participant list arrives later. A
    // name reported twice is stored twice.
    m_deathPlayers.push_back(msg->name);
    for (auto* side : {&m_ownSide, &m_otherSide}) {
        for (Participant& p : *side)
            if (p.name == msg->name)
                p.alive = false;
    }
    // The panel data is already up to date here; without an actor manager only the fall in the
    // world is left out.
    ActorManager* actors = GameScene::GetActorManager();
    if (!actors)
        return;
    // The hero (kind 4) falls when it bears the name; other players in view fall by their own messages.
    std::list<Actor*> found;
    actors->getActors(ACTORTYPE_HERO, found);
    for (Actor* actor : found) {
        auto* player = dynamic_cast<CPlayer*>(actor);
        if (player && player->GetName() == msg->name && player->GetStateMachine())
            player->GetStateMachine()->setStateForce(kDeathState, player->getDir(), 0.f, 0, 0, 0.f);
    }
}

void ServiceFightAwardUI::OnGS2U_acrossSettleAccounts(pk::GS2U_acrossSettleAccounts* msg)
{
    // Closed before the null check, so the waiting indicator goes away even when there is no
    // message to show.
    CWaitingUI::instance()->Close();
    if (!msg)
        return;
    CText* texts = CText::Instance();
    auto row = [&](const pk::acrossSettleAccounts& r) {
        const bool won = r.won == 1;
        char change[24];
        // The sign comes from the outcome and the digits from the absolute value: a loss with -15
        // reads "-15" rather than "--15", and a win with 12 reads "+12".
        std::snprintf(change, sizeof change, won ? "+%d" : "-%d", std::abs(r.scoreChange));
        return SettleRow{r, texts->GetText(won ? 1951 : 1952), change};
    };
    m_settlement.clear();
    for (const pk::acrossSettleAccounts& r : msg->players)
        if (findIn(m_ownSide, r.name))
            m_settlement.push_back(row(r));
    // The own side is checked again so that a name found on both sides gets no second row here.
    for (const pk::acrossSettleAccounts& r : msg->players)
        if (!findIn(m_ownSide, r.name) && findIn(m_otherSide, r.name))
            m_settlement.push_back(row(r));
    // Set even when no row matched, for example when no participant list came before the
    // settlement.
    m_settlementShown = true;
    logAbsentScreen("ServiceFightAwardUI");
}

std::string ServiceFightAwardUI::getServiceNameByPlayer(const std::string& name) const
{
    if (name.empty())
        return std::string();
    if (const Participant* p = findIn(m_ownSide, name))
        return p->serverName;
    if (const Participant* p = findIn(m_otherSide, name))
        return p->serverName;
    return std::string();
}

namespace {

// Ties exitJJC to the ArenaLeft phase. The singleton is fetched inside the lambda, so building
// this table does not create it.
const core::Steps coreSteps{
    core::step(core::Phase::ArenaLeft, "ServiceFightAwardUI::exitJJC",
               [] { ServiceFightAwardUI::instance()->exitJJC(); }),
};

}  // namespace
