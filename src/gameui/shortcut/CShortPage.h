// The skill shortcut page.
#pragma once

#include <vector>

class CShortcut;

namespace pk {
struct PlayerAllShortcut;
}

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

    // true: the spa panel in place of the normal panel; false hides the spa panel.
    void ShowSpaUI(bool show);
    bool isSpaShown() const { return m_spaShown; }
    // Redraws the twelve slots and the wheel's and special item's settings.
    void updateShortPage();

    void onInitShortData(pk::PlayerAllShortcut*);
private:
    bool m_spaShown = false;
    bool m_bInit = false;
};
