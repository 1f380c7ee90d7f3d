#include "EliminateGame/CEliminateRank.h"

#include "common/util/Singleton.h"

CEliminateRank* CEliminateRank::instance() { return initOnce(Singleton<CEliminateRank>::instance()); }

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
