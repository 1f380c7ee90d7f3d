// The elimination game's ranking.
#pragma once

namespace pk {
struct GS2U_LoadTopPlayerXiaoxiaole;
}

class CEliminateRank {
public:
    // The one CEliminateRank, created on first use and initialised then.
    static CEliminateRank* instance();

    bool isInit() const { return m_bInit; }
    void init();

    // Drops the window.
    void unInit();
    // Fills the ranking.
    void OnGS2U_LoadTopPlayerXiaoxiaole(pk::GS2U_LoadTopPlayerXiaoxiaole*);

private:
    bool m_bInit = false;
};
