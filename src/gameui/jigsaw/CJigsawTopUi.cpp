#include "gameui/jigsaw/CJigsawTopUi.h"

#include "common/util/Singleton.h"

CJigsawTopUi* CJigsawTopUi::instance() { return initOnce(Singleton<CJigsawTopUi>::instance()); }

void CJigsawTopUi::init()
{
    // TODO: filled in with the jigsaw game: build the window.
    m_bInit = true;
}

void CJigsawTopUi::uninit()
{
    // TODO: filled in with the jigsaw game.
}

void CJigsawTopUi::OnGS2U_LoadTopPlayerJigsaw(pk::GS2U_LoadTopPlayerJigsaw*)
{
    // TODO: filled in with the jigsaw game.
}
