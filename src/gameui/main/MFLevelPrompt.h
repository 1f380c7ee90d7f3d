// The level-up prompt.
#pragma once

class MFLevelPrompt {
public:
    // The one MFLevelPrompt, created on first use.
    static MFLevelPrompt* shareInstance();

    // Starts the prompts of the hero's new level.
    void playerLevel();
    // Shows a level prompt that was held back.
    void showLevel();
    // Advances the prompt by the frame time.
    void update(float);
    // Drops the prompt.
    void unInit();
};
