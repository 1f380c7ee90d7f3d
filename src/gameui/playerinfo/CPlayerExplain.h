// The property explanation window.
#pragma once

class CPlayerExplain {
public:
    // The one CPlayerExplain, created on first use and initialised then.
    static CPlayerExplain* instance();

    bool isInit() const { return m_bInit; }
    void init();

    // Drops the window.
    void unInit();

private:
    bool m_bInit = false;
};
