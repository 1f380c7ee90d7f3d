// The masters ranking.
#pragma once

namespace pk {
struct GS2U_MasterTop;
}

class CGaoShouTopUi {
public:
    // The one CGaoShouTopUi, created on first use and initialised then.
    static CGaoShouTopUi* instance();

    bool isInit() const { return m_bInit; }
    void init();

    // Drops the window.
    void uninit();
    // Fills the ranking.
    void OnGS2U_LoadTopGAOSHOUPlayer(pk::GS2U_MasterTop*);

    // Asks the server for the masters rank list.
    void asktheRankList();

private:
    bool m_bInit = false;
};
