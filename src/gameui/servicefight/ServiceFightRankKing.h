<<<<<<< HEAD
// The cross-server arena's champion history.
#pragma once

namespace pk {
struct GS2U_maxKingHistory;
}

class ServiceFightRankKing {
public:
    // The one ServiceFightRankKing, created on first use and initialised then.
    static ServiceFightRankKing* instance();

    bool isInit() const { return m_bInit; }
    void init();
    void OnGS2U_maxKingHistory(pk::GS2U_maxKingHistory*);

private:
    bool m_bInit = false;
=======
// The window of the cross-server king ranking.
#pragma once

class ServiceFightRankKing {
public:
    // The one ServiceFightRankKing, created on first use.
    static ServiceFightRankKing* instance();

    // Opens or closes the window.
    void show(bool open);
>>>>>>> main
};
