// The application updater. It is switched off: the resource updater and its
// update state are used instead.
#pragma once

namespace UpdateTool {

class AppUpdater {
public:
    static bool isEnabled() { return false; }
    // The application version number.
    static int loadAppVersion()
    {
        // TODO: filled in with the application updater: its loaded version number.
        return 0;
    }
};

} // namespace UpdateTool
