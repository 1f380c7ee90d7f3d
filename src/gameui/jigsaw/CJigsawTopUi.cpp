#include "gameui/jigsaw/CJigsawTopUi.h"

CJigsawTopUi* CJigsawTopUi::instance()
{
    static CJigsawTopUi object;
    if (!object.isInit())
        object.init();
    return &object;
}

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
