// The practice hub window.
#pragma once

class PracticeUI {
public:
    // The one PracticeUI, created on first use and initialised then.
    static PracticeUI* getInstance();

    bool isInit() const { return m_bInit; }
    void init();

    // Drops the window.
    void unInit();

private:
    bool m_bInit = false;
};
