// The tile elimination game.
#pragma once

class CEliminateGame {
public:
    // The one CEliminateGame, created on first use.
    static CEliminateGame* instance();

    // Advances the game by the frame time.
    void update(float);
    // Drops the game.
    void unInit();
    // Stores the best score.
    void setTopScore(int);
    // Opens the tile elimination game.
    void Open();
};
