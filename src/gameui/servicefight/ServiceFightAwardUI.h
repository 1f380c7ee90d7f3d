// The cross-server arena's award window.
#pragma once

namespace pk {
struct GS2U_acrossChallengePlayerDead;
struct GS2U_acrossMapLookInfo;
struct GS2U_acrossSettleAccounts;
}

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

private:
    bool m_bInit = false;
};
