// The cross-server arena's history of kings, asked for when the window opens
// from the NPC dialogue; the answer is kept and opens the window. Its screen
// is not part of this client.
#pragma once

#include <string>
#include <vector>

#include "protocol/pk_player_rankings.h"

class ServiceFightRankKing {
public:
    // The one ServiceFightRankKing, created on first use and initialised then.
    static ServiceFightRankKing* instance();

    bool isInit() const { return m_bInit; }
    void init();
    void uninit();

    // Asks for the history (the window opens with the answer); false closes it.
    void show(bool open);
    bool isShown() const { return m_shown; }
    void OnGS2U_maxKingHistory(pk::GS2U_maxKingHistory*);

    const std::vector<pk::maxKingHistory>& getKings() const { return m_kings; }
    // A king's time as the local date "%04d-%02d-%02d".
    static std::string dateText(const pk::maxKingHistory& king);

private:
    bool m_bInit = false;
    bool m_shown = false;
    std::vector<pk::maxKingHistory> m_kings;
};
