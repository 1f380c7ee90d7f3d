// The bar of reminder icons.
#pragma once

class CIconRemindPage {
public:
    // The one CIconRemindPage, created on first use.
    static CIconRemindPage* instance();

    // Drops the icons.
    void unInit();
    // Adds the duel-invitation icon unless it is shown.
    void addQieCuo();
};
