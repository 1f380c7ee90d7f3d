// The card turning game.
#pragma once

class CPlayingCardUI {
public:
    // The one CPlayingCardUI, created on first use.
    static CPlayingCardUI* instance();
    // Opens the game, building it on first use, and asks for the turns left.
    void open();

    // Asks the server for the game's state.
    void request_state();
    // Advances the game by the frame time.
    void update(float);
    // Drops the game.
    void unInit();
};
