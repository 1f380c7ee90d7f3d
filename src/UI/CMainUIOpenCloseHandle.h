// The panel open/close registry.
#pragma once

class CMainUIOpenCloseHandle {
public:
    // The one CMainUIOpenCloseHandle, created on first use.
    static CMainUIOpenCloseHandle* instance();

    // Advances every panel's open or close animation.
    void Update(float);
    // Drops the registry.
    void UnInit();
};
