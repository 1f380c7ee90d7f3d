#include "gameui/playingcard/CPlayingCardUI.h"

#include "common/util/Singleton.h"

CPlayingCardUI* CPlayingCardUI::instance() { return &Singleton<CPlayingCardUI>::instance(); }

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

void CPlayingCardUI::open()
{
    // TODO: filled in with the card game.
}
