// The grow-up goals window.
#pragma once

class CGrowUpUI {
public:
    // The one CGrowUpUI, created on first use and initialised then.
    static CGrowUpUI* instance();

    bool isInit() const { return m_bInit; }
    void init();

    // Drops the window.
    void unInit();

private:
    bool m_bInit = false;
};
