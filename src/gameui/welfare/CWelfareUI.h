// The welfare hub.
#pragma once

class CWelfareUI {
public:
    // The one CWelfareUI, created on first use.
    static CWelfareUI* instance();

    // Drops the window.
    void unInit();
};
