// Handlers of the cultivation messages: the peak level, the experience stars and the spirit.
#include "app/RootScene.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "gameui/peak/CPeakLevel.h"
#include "gameui/playerinfo/CPlayerInfoUI.h"
#include "gameui/practice/CPlayerExperienceUI.h"
#include "gameui/spirit/CSpiritMainUI.h"
#include "protocol/pk_player_cultivation.h"

namespace pk {

void OnGS2U_peakLevelInfo(GS2U_peakLevelInfo* msg) { CPeakLevel::instance()->UpdataPeakLevelProperty(msg); }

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

void OnGS2U_PlayerSpiritInfo(GS2U_PlayerSpiritInfo* msg) { CSpiritMainUI::instance()->onRecv_PlayerSpiritInfo(msg); }

void OnGS2U_upPlayerSpiritLevelResult(GS2U_upPlayerSpiritLevelResult* msg)
{
    CSpiritMainUI::instance()->onRecv_upPlayerSpiritLevelResult(msg);
}

void OnGS2U_soulGet(GS2U_soulGet* msg) { CSpiritMainUI::instance()->onRecv_soulGet(msg); }

}  // namespace pk
