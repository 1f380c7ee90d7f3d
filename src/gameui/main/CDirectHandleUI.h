// The on-screen direction pad.
#pragma once

class CDirectHandleUI {
public:
    // The one CDirectHandleUI, created on first use and initialised then.
    static CDirectHandleUI* instance();

    bool isInit() const { return m_bInit; }
    void init();

    // Drops the pad.
    void unInit();

private:
    bool m_bInit = false;
};
