#include "gameui/compound/CompoundUI.h"

CompoundUI* CompoundUI::instance()
{
    static CompoundUI object;
    return &object;
}

void CompoundUI::initCompoundUI()
{
    // TODO: filled in with the compound screen: build its window and recipe list.
}

void CompoundUI::Open(bool)
{
    // TODO: filled in with the compound screen: open or close it.
}

bool CompoundUI::isVisible() const
{
    // TODO: filled in with the compound screen: whether its window is shown.
    return false;
}

void CompoundUI::updateCompoundLevelAndExpInfo()
{
    // TODO: filled in with the compound screen: the level, experience and progress bar.
}

void CompoundUI::updateItemByLockStatus(int)
{
    // TODO: filled in with the compound screen: show the recipe again.
}

void CompoundUI::playEffect()
{
    // TODO: filled in with the compound screen: the success effect in the scene's effect module.
}
