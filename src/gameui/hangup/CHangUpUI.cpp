#include "gameui/hangup/CHangUpUI.h"

CHangUpUI* CHangUpUI::instance()
{
    static CHangUpUI object;
    return &object;
}

void CHangUpUI::unInit()
{
    // TODO: filled in with the auto-play settings.
}

void CHangUpUI::OnGS2U_DestinySetResult(pk::GS2U_DestinySetResult*)
{
    // TODO: filled in with the auto-play settings.
}

int CHangUpUI::getHangUpDefaultSkill() const
{
    // TODO: filled in with the auto-play panel: the chosen skill, else the hero's common attack.
    return 0;
}
