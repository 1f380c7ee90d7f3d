// The daily activities window.
#pragma once

namespace pk {
struct GS2U_ActiveCount;
}

class CDailyUI {
public:
    // Shows the join notice of the activity the last daily reminder named.
    void openJoinDailyConfirm();
    // The one CDailyUI, created on first use.
    static CDailyUI* instance();

    // Shows the reminders of activities that open.
    void check_notify();
    // Drops the window.
    void unInit();
    // Stores the activity points and counts.
    void updateAcitve(pk::GS2U_ActiveCount*);
    // Opens or closes the daily activity window on a panel.
    void show(bool show, int panel);
};
