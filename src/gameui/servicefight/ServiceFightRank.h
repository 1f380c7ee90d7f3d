// The window of the cross-server ranking.
#pragma once

namespace pk {
struct GS2U_AcrossChallengeTop;
}

class ServiceFightRank {
public:
    // The one ServiceFightRank, created on first use.
    static ServiceFightRank* instance();

    // Opens or closes the window.
    void show(bool open);
    void OnGS2U_AcrossChallengeTop(pk::GS2U_AcrossChallengeTop*);
};
