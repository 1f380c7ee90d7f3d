// The hero's buff list.
#pragma once

class BuffListUI {
public:
    // The one BuffListUI, created on first use and initialised then.
    static BuffListUI* instance();

    bool isInit() const { return m_bInit; }
    void init();

    // Drops the list.
    void unInit();

private:
    bool m_bInit = false;
};
