<<<<<<< HEAD
// The cross-server arena's rank list.
#pragma once

namespace pk {
struct GS2U_AcrossChallengeTop;
}

class ServiceFightRank {
public:
    // The one ServiceFightRank, created on first use and initialised then.
    static ServiceFightRank* instance();

    bool isInit() const { return m_bInit; }
    void init();
    void OnGS2U_AcrossChallengeTop(pk::GS2U_AcrossChallengeTop*);

private:
    bool m_bInit = false;
=======
// The window of the cross-server ranking.
#pragma once

class ServiceFightRank {
public:
    // The one ServiceFightRank, created on first use.
    static ServiceFightRank* instance();

    // Opens or closes the window.
    void show(bool open);
>>>>>>> main
};
