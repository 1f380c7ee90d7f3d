// The default recharge amount keypad.
#pragma once

class CRechargeEditUI {
public:
    // The one CRechargeEditUI, created on first use and initialised then.
    static CRechargeEditUI* instance();

    bool isInit() const { return m_bInit; }
    void init();

    // Opens the keypad.
    void Open();
    // Closes the keypad.
    void Close();
    // Drops the keypad.
    void unInit();

private:
    bool m_bInit = false;
};
