// The sweep window.
#pragma once

struct MapSettingData;

class CWipeoutUI {
public:
    // The one CWipeoutUI, created on first use.
    static CWipeoutUI* instance();

    // Drops the window.
    void unInit();
    // false closes the sweep window.
    void showWipeOutUI(bool show);
    bool isWipeOutUIShown() const { return m_shown; }
    // The sweep mode.
    int getWipeOutType();
    // One allowed sweep used.
    void wipeOutActiveDecOne();
    // Sweeps still allowed.
    int getRemainWipeOutActiveCount();
    // Recomputes the remaining sweeps.
    void setRemainWipeOutCount();
    // Fills the sweep window for a dungeon.
    void update(const MapSettingData*);

private:
    bool m_shown = false;
};
