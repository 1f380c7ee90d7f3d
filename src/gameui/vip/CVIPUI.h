// The VIP window.
#pragma once

class CVIPUI {
public:
    // The one CVIPUI, created on first use and initialised then.
    static CVIPUI* instance();

    bool isInit() const { return m_bInit; }
    void init();

    // Opens the VIP screen.
    void Open();
    bool isOpenAsked() const { return m_openAsked; }

    // Drops the window.
    void unInit();

private:
    bool m_bInit = false;
    bool m_openAsked = false;
};
