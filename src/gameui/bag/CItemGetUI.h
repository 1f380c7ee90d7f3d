// The rising gain lines for money and experience.
#pragma once

class CItemGetUI {
public:
    // The one CItemGetUI, created on first use and initialised then.
    static CItemGetUI* instance();

    bool isInit() const { return m_bInit; }
    void init();

    // Drops the gain lines.
    void unInit();
    // Shows a gain line of an icon number, an amount and a kind; nothing for amounts of 0 or less.
    void addExpAndMoney(int, int, int);

    // Shows a gain line of an item id and an amount.
    void addItem(int itemId, int amount);

private:
    bool m_bInit = false;
};
