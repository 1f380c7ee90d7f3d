#include "EliminateGame/CEliminateRank.h"

CEliminateRank* CEliminateRank::instance()
{
    static CEliminateRank object;
    if (!object.isInit())
        object.init();
    return &object;
}

void CEliminateRank::init()
{
    // TODO: filled in with the elimination game: build the window.
    m_bInit = true;
}

void CEliminateRank::unInit()
{
    // TODO: filled in with the elimination game.
}

void CEliminateRank::OnGS2U_LoadTopPlayerXiaoxiaole(pk::GS2U_LoadTopPlayerXiaoxiaole*)
{
    // TODO: filled in with the elimination game.
}
