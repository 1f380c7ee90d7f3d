// The window of the cross-server king ranking.
#pragma once

namespace pk {
struct GS2U_maxKingHistory;
}

class ServiceFightRankKing {
public:
    // The one ServiceFightRankKing, created on first use.
    static ServiceFightRankKing* instance();

    // Opens or closes the window.
    void show(bool open);
    void OnGS2U_maxKingHistory(pk::GS2U_maxKingHistory*);
};
