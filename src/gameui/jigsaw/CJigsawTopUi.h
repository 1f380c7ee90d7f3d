// The jigsaw game's ranking.
#pragma once

namespace pk {
struct GS2U_LoadTopPlayerJigsaw;
}

class CJigsawTopUi {
public:
    // The one CJigsawTopUi, created on first use and initialised then.
    static CJigsawTopUi* instance();

    bool isInit() const { return m_bInit; }
    void init();

    // Drops the window.
    void uninit();
    // Fills the ranking.
    void OnGS2U_LoadTopPlayerJigsaw(pk::GS2U_LoadTopPlayerJigsaw*);

private:
    bool m_bInit = false;
};
