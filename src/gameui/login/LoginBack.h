// The login background.
#pragma once

class LoginBack {
public:
    // The one LoginBack, created on first use.
    static LoginBack* instance();

    // Shows or hides the login background window.
    void Show(bool show);
    // Removes the background layout and unloads its picture.
    void unInit();
};
