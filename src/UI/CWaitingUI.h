// The waiting indicator.
#pragma once

class CWaitingUI {
public:
    // The one CWaitingUI, created on first use.
    static CWaitingUI* instance();

    // Shows the modal waiting overlay.
    void Open();
    // Hides the waiting overlay; harmless when it is not shown.
    void Close();
    // Drops the overlay.
    void unInit();
};
