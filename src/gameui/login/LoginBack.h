// The login background.
#pragma once

class LoginBack {
public:
    // The one LoginBack, created on first use.
    static LoginBack* instance();

    // Removes the background layout and unloads its picture.
    void unInit();
};
