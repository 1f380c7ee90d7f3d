// The cross-server arena's name panel and settlement window, and the way
// back from the arena to the home server. The panel splits the arena's
// players into the hero's side and the other side, each shown with its
// server name, green while alive and grey once fallen; the settlement lists
// the hero's side first. Their screens are not part of this client; the
// lines and rows kept here are what those screens show.
#pragma once

#include <string>
#include <vector>

#include "UI/MessageBoxUI.h"
#include "protocol/pk_player_rankings.h"

class ServiceFightAwardUI {
public:
    static constexpr float kCloseWait = 2.f;    // from closing the arena connection to the login connect
    static constexpr float kConnectWait = 1.f;  // from the login connect to the re-login

    struct Participant {
        long long playerId = 0;
        std::string name;
        std::string serverName;
        long long side = 0;
        bool alive = true;
    };
    struct SettleRow {
        pk::acrossSettleAccounts record;
        std::string outcomeText;  // text 1951 for a win, 1952 for a loss
        std::string changeText;   // "+%d" after a win, "-%d" after a loss
    };

    // The one ServiceFightAwardUI, created on first use and initialised then.
    static ServiceFightAwardUI* instance();

    bool isInit() const { return m_bInit; }
    void init();
    // Forgets the panel, the fallen and the settlement (leaving the world).
    void uninit();

    // Leaves the cross-server arena: the reminder icons show again, the
    // loading state follows, the arena connection closes; 2 seconds later the
    // login server is connected (without waiting), 1 second after that the
    // re-login goes out with the remembered account id and key. The main loop
    // runs on through both waits.
    void exitJJC();
    bool isLeaving() const;

    // The settlement: the hero's side's rows first, then the other side's,
    // each in the order received; rows on neither side are left out.
    void OnGS2U_acrossSettleAccounts(pk::GS2U_acrossSettleAccounts*);
    // The arena's players, split by the side of the entry that bears the hero's name.
    void OnGS2U_acrossMapLookInfo(pk::GS2U_acrossMapLookInfo*);
    // A fallen player: kept, greyed in the panel, and its player in view dies.
    void OnGS2U_acrossChallengePlayerDead(pk::GS2U_acrossChallengePlayerDead*);

    // The server name of the participant of that name, searched on the hero's
    // side then the other; "" for an empty name or none.
    std::string getServiceNameByPlayer(const std::string& name) const;
    // The names of the participants reported dead, in order.
    std::vector<std::string> getDeathPlayers() const { return m_deathPlayers; }

    const std::vector<Participant>& getOwnSide() const { return m_ownSide; }
    const std::vector<Participant>& getOtherSide() const { return m_otherSide; }
    // The panel's lines of a side: "<C=0,255,0>name[server]</C>" for the
    // living, "<C=192,192,192>name[server]</C>" for the fallen, the names
    // escaped into the markup.
    std::vector<std::string> getPanelLines(bool ownSide) const;
    const std::vector<SettleRow>& getSettlement() const { return m_settlement; }
    bool isSettlementShown() const { return m_settlementShown; }

    // Steps of the way back, on main-loop timers.
    static void connectLoginServer(float);
    static void loginServerConnected(bool connected, void*);
    static void sendReLogin(float);
    static void OnLoginUnreachable(enMSG result, void*, void*);

private:
    bool m_bInit = false;
    std::vector<Participant> m_ownSide;
    std::vector<Participant> m_otherSide;
    std::vector<std::string> m_deathPlayers;
    std::vector<SettleRow> m_settlement;
    bool m_settlementShown = false;
};
