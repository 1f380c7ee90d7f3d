// The VIP window.
#pragma once

class CVIPUI {
public:
    // The one CVIPUI, created on first use and initialised then.
    static CVIPUI* instance();

    bool isInit() const { return m_bInit; }
    void init();

    // Drops the window.
    void unInit();

private:
    bool m_bInit = false;
};
