// The application updater. It is switched off: the resource updater and its
// update state are used instead.
#pragma once

namespace UpdateTool {

class AppUpdater {
public:
    static bool isEnabled() { return false; }
};

} // namespace UpdateTool
