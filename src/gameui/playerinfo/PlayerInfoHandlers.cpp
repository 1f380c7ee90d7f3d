// The character information screens' messages: the hero's attributes, skill
// study and branches and the fight capacity. Names from other players reach
// markup escaped.
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "gameui/playerinfo/CCheckPlayerUI.h"
#include "gameui/playerinfo/CPlayerInfoUI.h"
#include "protocol/pk_player_playerinfo.h"

namespace {

CPlayerInfoUI* info() { return CPlayerInfoUI::instance(); }

}  // namespace

namespace pk {

// ---- attributes, study, branches ---------------------------------------------------------------

void OnGS2U_HeroPropertyResult(GS2U_HeroPropertyResult* msg)
{
    info()->setPropertyValue(msg);
    info()->updatePlayerAbilityPanelUI();
    CCheckPlayerUI::instance()->SetOwnPlayerInfoValue(msg);
    if (CPlayer* hero = game::heroPlayer()) {
        U2GS_lookSpecialData ask{};
        ask.playerId = hero->getActorID();
        ask.what = 1;
        ask.Send();
    }
}

void OnGS2U_StudySkillResult(GS2U_StudySkillResult* msg) { info()->onStudySkillResult(msg->skillId, msg->result); }

void OnactiveBranchIDResult(activeBranchIDResult* msg)
{
    info()->onActiveBranchResult(msg->result, msg->skillId, msg->branchId);
}

void OnGS2U_AddSkillBranchAck(GS2U_AddSkillBranchAck* msg)
{
    info()->onAddBranchResult(msg->result, msg->skillId, msg->branchId);
}

void OnGS2U_RemoveSkillBranch(GS2U_RemoveSkillBranch* msg) { info()->onRemoveBranchResult(msg->result, msg->skillId); }

void OnU2GS_RequestPlayerFightingCapacity_Ret(U2GS_RequestPlayerFightingCapacity_Ret*) {}

}  // namespace pk
