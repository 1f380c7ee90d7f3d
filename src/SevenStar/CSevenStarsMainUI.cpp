#include "SevenStar/CSevenStarsMainUI.h"

#include "common/util/Singleton.h"

CSevenStarsMainUI* CSevenStarsMainUI::instance() { return &Singleton<CSevenStarsMainUI>::instance(); }

void CSevenStarsMainUI::update(float)
{
    // TODO: filled in with the seven-stars screens.
}

void CSevenStarsMainUI::unInit()
{
    // TODO: filled in with the seven-stars screens.
}

void CSevenStarsMainUI::OnGS2U_DestinySetResult(pk::GS2U_DestinySetResult*)
{
    // TODO: filled in with the seven-stars screens.
}

bool isSevenStarSkill(int)
{
    // TODO: filled in with the seven stars: the skills of the seven-stars table.
    return false;
}

void CSevenStarsMainUI::openConfirm()
{
    // TODO: filled in with the seven stars.
}
