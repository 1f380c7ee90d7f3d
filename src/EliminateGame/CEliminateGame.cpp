#include "EliminateGame/CEliminateGame.h"

#include "common/util/Singleton.h"

CEliminateGame* CEliminateGame::instance() { return &Singleton<CEliminateGame>::instance(); }

void CEliminateGame::update(float)
{
    // TODO: filled in with the elimination game.
}

void CEliminateGame::unInit()
{
    // TODO: filled in with the elimination game.
}

void CEliminateGame::setTopScore(int)
{
    // TODO: filled in with the elimination game.
}

void CEliminateGame::Open()
{
    // TODO: filled in with that screen: the tile elimination game opens.
}
