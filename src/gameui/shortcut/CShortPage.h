// The skill shortcut page.
#pragma once

class CShortcut;

class CShortPage {
public:
    // The one CShortPage, created on first use and initialised then.
    static CShortPage* instance();

    bool isInit() const { return m_bInit; }
    void init();

    // The skill wheel, or null.
    CShortcut* getShortCut();
    // Applies the special-skill setting to the special slot.
    void udpateSevenStartSeting();
    // Drops the page.
    void unInit();

    // Redraws the twelve slots and the wheel's and special item's settings.
    void updateShortPage();

private:
    bool m_bInit = false;
};
