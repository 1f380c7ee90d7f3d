// The artifact window.
#pragma once

class CMagicSystemUI {
public:
    // The one CMagicSystemUI, created on first use.
    static CMagicSystemUI* instance();

    // Drops the window.
    void unInit();
    // Refreshes the artifact base page.
    void playerVariant_Trump_Exp_MaxChanged();
    // Opens the artifact window on a page.
    void open(int page);
};
