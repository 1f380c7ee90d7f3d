// The social platform's friend window.
#pragma once

// Tells the platform friend screen that the game's friend lists changed.
void on_game_friend_list_changed();

class CFriendMainPeLmoUI {
public:
    // The one CFriendMainPeLmoUI, created on first use.
    static CFriendMainPeLmoUI* instance();

    // Opens the window.
    void open();
    // Advances the window by the frame time.
    void update(float);
    // Drops the window.
    void uninit();
};
