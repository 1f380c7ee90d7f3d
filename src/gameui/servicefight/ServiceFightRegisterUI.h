// The cross-server arena's registration window: the hero's arena record,
// the entry (single-player or multi-player), the offer to enter the arena
// map with its countdown box, and the switch of the game connection to the
// arena server. Its screen is not part of this client; the record it keeps
// is what that screen shows.
#pragma once

#include <string>

#include "UI/MessageBoxUI.h"
#include "protocol/pk_player_rankings.h"

class UI;

class ServiceFightRegisterUI {
public:
    static constexpr int kSignNpc = 171;
    static constexpr int kEntryLevel = 49;  // the window opens above this level
    static constexpr float kEnterSeconds = 15.f;
    static constexpr int kEnterTextId = 1946;

    // The one ServiceFightRegisterUI, created on first use and initialised then.
    static ServiceFightRegisterUI* instance();

    bool isInit() const { return m_bInit; }
    void init();
    // Forgets the record, the time left and the arena's address (leaving the world).
    void uninit();

    // For the sign-up NPC (171) opens the window and answers true; false for
    // every other NPC.
    bool isServiceFightSignNPC(int npc);
    // Opens the window: above level 49 asks for the hero's record behind the
    // waiting indicator, else shows text 1954; false closes it.
    void show(bool open);
    bool isShown() const { return m_shown; }
    // The window's entry buttons (kind 0 single-player, 1 multi-player): a
    // box (title text 36, text 1934) whose yes applies.
    void askApply(int kind);
    // Writes the hero's arena score into the element (the character window's).
    void updatePlayerInfoSFScore(UI* element);

    void OnGS2U_playerAcrossChallengeData(pk::GS2U_playerAcrossChallengeData*);
    void OnGS2U_applyAcrossChallengeResult(pk::GS2U_applyAcrossChallengeResult*);
    void OnGS2U_canEnterAcrossChallenge(pk::GS2U_canEnterAcrossChallenge*);
    void OnGS2U_applyEnterAcrossMapResult(pk::GS2U_applyEnterAcrossMapResult*);
    void OnGS2U_remainTime(pk::GS2U_remainTime*);

    bool hasRecord() const { return m_hasRecord; }
    const pk::GS2U_playerAcrossChallengeData& getRecord() const { return m_record; }
    // wins / battles x 100 as "%.2f%%", and 0.00% for no battles.
    std::string getWinRateText() const;
    int getRemainTime() const { return m_remainTime; }
    const std::string& getArenaHost() const { return m_arenaHost; }
    int getArenaPort() const { return m_arenaPort; }

    // An arena address the connection may move to: a host name or a dotted
    // address, and a port from 1 to 65535.
    static bool isArenaAddress(const std::string& host, int port);

    // The boxes' answers and the countdown box's frame step.
    static void OnApplyAsk(enMSG result, void* userData, void*);
    static void OnEnterAsk(enMSG result, void*, void*);
    static bool EnterBoxUpdate(UI* box, float dt);
    // The arena connection's connect finished.
    static void OnArenaConnected(bool connected, void*);
    static void OnArenaUnreachable(enMSG result, void*, void*);

private:
    // The text of the countdown box with the whole seconds left.
    static std::string enterText(int secondsLeft);

    bool m_bInit = false;
    bool m_shown = false;
    bool m_hasRecord = false;
    pk::GS2U_playerAcrossChallengeData m_record{};
    int m_remainTime = 0;
    std::string m_arenaHost;
    int m_arenaPort = 0;
    long long m_arenaHeroId = 0;  // the hero that enters the arena
    float m_enterElapsed = 0.f;   // seconds the open countdown box has counted
    int m_enterShown = -1;        // the seconds left its text shows, -1 before its first frame
    int m_applyKind = 0;
};
