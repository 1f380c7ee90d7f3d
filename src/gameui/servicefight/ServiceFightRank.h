// The cross-server arena's rank list, asked for when the window opens from
// the NPC dialogue and kept in the order received. Its screen is not part of
// this client.
#pragma once

#include <vector>

#include "protocol/pk_player_rankings.h"

class ServiceFightRank {
public:
    // The one ServiceFightRank, created on first use and initialised then.
    static ServiceFightRank* instance();

    bool isInit() const { return m_bInit; }
    void init();
    void uninit();

    // Opens the window and asks for the list; false closes it.
    void show(bool open);
    bool isShown() const { return m_shown; }
    void OnGS2U_AcrossChallengeTop(pk::GS2U_AcrossChallengeTop*);

    const std::vector<pk::acrossChallengeTopInfo>& getRows() const { return m_rows; }

private:
    bool m_bInit = false;
    bool m_shown = false;
    std::vector<pk::acrossChallengeTopInfo> m_rows;
};
