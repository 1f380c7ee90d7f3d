#include "game/sprite/AspriteManager.h"

void AspriteManager::tick(float)
{
    // TODO: filled in with the sprites: swap in textures that finished loading.
}

void AspriteManager::uninitilize()
{
    // TODO: filled in with the sprites: release the cache.
}
