// The friend-team bonus button and its tips.
#pragma once

class CFriendTeamAdditionUI {
public:
    // The one CFriendTeamAdditionUI, created on first use.
    static CFriendTeamAdditionUI* instance();

    // Drops the button and its tips.
    void unInit();
    // Binds the button of the main screen and loads its tips window.
    void init();
    // Fills the tips for the value.
    void updateUI(int);
    // Shows or hides the button.
    void showUI(bool);
};
