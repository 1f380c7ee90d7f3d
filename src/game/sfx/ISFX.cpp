#include "game/sfx/ISFX.h"

ISFX::ISFX() = default;
ISFX::~ISFX() = default;

void ISFX::Initialize()
{
    // TODO: filled in with the effects: load the effect's animation or particles.
}

void ISFX::SetPosition(const eng::Point& position)
{
    SetPosition(static_cast<int>(position.x), static_cast<int>(position.y));
}

void ISFX::SetPosition(int x, int y)
{
    setPosition(static_cast<float>(x), static_cast<float>(y));
}
