#include "gameui/playingcard/CPlayingCardUI.h"

CPlayingCardUI* CPlayingCardUI::instance()
{
    static CPlayingCardUI object;
    return &object;
}

void CPlayingCardUI::request_state()
{
    // TODO: filled in with the card game.
}

void CPlayingCardUI::update(float)
{
    // TODO: filled in with the card game.
}

void CPlayingCardUI::unInit()
{
    // TODO: filled in with the card game.
}
