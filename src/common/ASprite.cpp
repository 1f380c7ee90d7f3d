#include "common/ASprite.h"

ASprite::ASprite() = default;

ASprite::~ASprite() = default;

bool ASprite::IsDataLoaded() const
{
    // TODO: filled in with the sprite files: whether the data file was read.
    return false;
}

int ASprite::GetAnimNumber() const
{
    // TODO: filled in with the sprite files: the animation table's size.
    return 0;
}
