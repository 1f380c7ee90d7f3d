// The convoy window.
#pragma once

#include <string>

class ConvoyUI {
public:
    // The one ConvoyUI while it exists, else null.
    static ConvoyUI* Instance();

    // Drops the window.
    void unInitUI();
    // During a convoy: the death prompt with the convoy's remaining time.
    void showDeadInfo();
    // Resets the day's escort counts.
    void resetConvoyInfo();
    // Keeps the escort type the window shows.
    void setCurConvoyType(int type);
    // Redraws the escort information.
    void updateConvoyInfo();
    // Shows the escort's destination.
    void showDestPos(const std::string& npcName);
};
