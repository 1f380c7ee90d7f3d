// The carrier's recharge amount chooser.
#pragma once

class CRechargEditBraskoUI {
public:
    // The one CRechargEditBraskoUI, created on first use and initialised then.
    static CRechargEditBraskoUI* instance();

    bool isInit() const { return m_bInit; }
    void init();

    // Opens the chooser.
    void Open();
    // Drops the chooser.
    void unInit();

private:
    bool m_bInit = false;
};
