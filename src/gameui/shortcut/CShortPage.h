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
    // Redraws the twelve slots and the wheel's and special item's settings.
    void updateShortPage();

    // The twelve slots: kind (1 skill, 2 item, 3 menu entry) and id.
    void setShortKey(int slot, signed char kind, int id, bool send);
    // The slot (0 to 11) holding that kind and id, or -1.
    int getShortKey(signed char kind, int id) const;
    // The slot the focus frame is on, or -1.
    int GetSelectedSkillShutCut() const { return m_focused; }
    // Moves the focus frame to a slot; any other value removes it.
    void FocusShortCutItem(int slot);

private:
    struct Slot {
        signed char kind = 0;
        int id = 0;
    };
    static constexpr int kSlots = 12;
    Slot m_slots[kSlots];
    int m_focused = -1;
    bool m_spaShown = false;
    bool m_bInit = false;
};
