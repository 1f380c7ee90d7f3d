// The experience stars' messages: the hero's star experience and the
// activation result, shown on the practice page of the information screen.
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "gameui/playerinfo/CPlayerInfoUI.h"
#include "gameui/practice/CPlayerExperienceUI.h"
#include "protocol/pk_player_cultivation.h"

namespace pk {

void OnGS2U_Experience(GS2U_Experience* msg)
{
    if (CHero* hero = game::hero())
        hero->setExperience(msg->exp);
    if (CPlayerExperienceUI* page = CPlayerInfoUI::instance()->getExperienceUI())
        page->onRecv_Experience(msg);
}

void OnGS2U_ActiveExperience(GS2U_ActiveExperience* msg)
{
    if (CPlayerExperienceUI* page = CPlayerInfoUI::instance()->getExperienceUI())
        page->onRecv_ActiveExperience(msg);
}

}  // namespace pk
