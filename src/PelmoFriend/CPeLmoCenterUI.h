// The social platform's centre window.
#pragma once

class CPeLmoCenterUI {
public:
    // The one CPeLmoCenterUI, created on first use.
    static CPeLmoCenterUI* instance();

    // Opens the window.
    void open();
};
