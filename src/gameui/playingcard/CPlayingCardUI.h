// The card turning game.
#pragma once

class CPlayingCardUI {
public:
    // The one CPlayingCardUI, created on first use.
    static CPlayingCardUI* instance();

    // Asks the server for the game's state.
    void request_state();
    // Advances the game by the frame time.
    void update(float);
    // Drops the game.
    void unInit();
};
