#include "gameui/main/MFLevelPrompt.h"

MFLevelPrompt* MFLevelPrompt::shareInstance()
{
    static MFLevelPrompt object;
    return &object;
}

void MFLevelPrompt::playerLevel()
{
    // TODO: filled in with the level-up prompts.
}

void MFLevelPrompt::showLevel()
{
    // TODO: filled in with the main screen.
}

void MFLevelPrompt::update(float)
{
    // TODO: filled in with the main screen.
}

void MFLevelPrompt::unInit()
{
    // TODO: filled in with the main screen.
}
