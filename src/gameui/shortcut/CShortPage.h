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

    // true: the spa panel in place of the normal panel; false hides the spa panel.
    void ShowSpaUI(bool show);
    bool isSpaShown() const { return m_spaShown; }
    // The slot (0 to 11) holding that kind (1 skill) and id, or -1.
    int getShortKey(signed char kind, int id);
    // The selected skill slot.
    int GetSelectedSkillShutCut() const;
    // Moves the focus frame to a slot; any other value removes it.
    void FocusShortCutItem(int slot);
    int getFocusedShortCutItem() const { return m_focus; }
    // Redraws the twelve slots and the wheel's and special item's settings.
    void updateShortPage();

private:
    int m_focus = -1;
    bool m_spaShown = false;
    bool m_bInit = false;
};
