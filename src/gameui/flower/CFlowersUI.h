// The flower window.
#pragma once

class CFlowersUI {
public:
    // The one CFlowersUI, created on first use and initialised then.
    static CFlowersUI* instance();

    bool isInit() const { return m_bInit; }
    void init();

    // Drops the window.
    void unInit();
    // Redraws how many of each flower item the bag holds.
    void UpdateUI();

private:
    bool m_bInit = false;
};
