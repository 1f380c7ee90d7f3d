// The skill wheel of the shortcut page.
#pragma once

class CShortcut {
public:
    // Re-initialises the wheel's slot settings.
    void updateSetting(bool);
};
