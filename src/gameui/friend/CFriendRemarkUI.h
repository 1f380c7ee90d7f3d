// The friend remark window.
#pragma once

class CFriendRemarkUI {
public:
    // The one CFriendRemarkUI, created on first use and initialised then.
    static CFriendRemarkUI* instance();

    bool isInit() const { return m_bInit; }
    void init();

    // Drops the window.
    void unInit();

private:
    bool m_bInit = false;
};
