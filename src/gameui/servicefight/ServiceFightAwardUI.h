// The cross-server arena's award window.
#pragma once

#include <string>
#include <vector>

namespace pk {
struct GS2U_acrossChallengePlayerDead;
struct GS2U_acrossMapLookInfo;
struct GS2U_acrossSettleAccounts;
}  // namespace pk

class ServiceFightAwardUI {
public:
    // The one ServiceFightAwardUI, created on first use and initialised then.
    static ServiceFightAwardUI* instance();

    bool isInit() const { return m_bInit; }
    void init();

    // Leaves the cross-server arena.
    void exitJJC();
    // The arena's settlement.
    void OnGS2U_acrossSettleAccounts(pk::GS2U_acrossSettleAccounts*);
    // The arena map's players.
    void OnGS2U_acrossMapLookInfo(pk::GS2U_acrossMapLookInfo*);
    // A player died in the arena.
    void OnGS2U_acrossChallengePlayerDead(pk::GS2U_acrossChallengePlayerDead*);
    // The server name of the participant of that name ("" when none).
    std::string getServiceNameByPlayer(const std::string& name) const;
    // The names of the participants reported dead, in order.
    std::vector<std::string> getDeathPlayers() const { return m_deathPlayers; }

private:
    bool m_bInit = false;
    std::vector<std::string> m_deathPlayers;
};
