// The team module's messages: the team's state goes to the team model, refused
// operations show their tips, and invitations and applications are answered at
// once (the settings' team switch off or a black-listed asker: no; the
// automatic answer on: yes) or through a reminder icon. The teams on the hero's map go to the team screen.
#include "game/HeroAndTips.h"
#include "gameui/friend/CFriend.h"
#include "gameui/main/CIconRemindPage.h"
#include "gameui/setting/CSystemSetUI.h"
#include "gameui/team/CTeam_logicCfg.h"
#include "gameui/team/TeamUI.h"
#include "protocol/pk_team.h"

namespace {

// Works for ack types that have playerId, answer and Send(), so one body serves the three
// different reply messages.
template <class Ack>
void answer(long long playerId, int8_t yes)
{
    Ack ack;
    ack.playerId = playerId;
    ack.answer = yes;
    ack.Send();
}

// Shared path for invitations and applications: Ack fixes the type of the reply, while flag is the
// automatic-answer setting that the caller read for its kind of request.
template <class Ack>
void invited(long long playerId, const std::string& name, bool flag, Icon_Type icon)
{
    const bool on = CSystemSetUI::instance()->isSet(eFunction_TeamInvite);
    // Refuse and Accept reply at once with 0 or 1. Ask sends nothing here, so the asker has no
    // answer until the player deals with the icon.
    switch (CTeam_logicCfg::decideInvitation(on, CFriend::Instance()->IsBlack(playerId), flag)) {
    case TeamInviteAnswer::Refuse: answer<Ack>(playerId, 0); break;
    case TeamInviteAnswer::Accept: answer<Ack>(playerId, 1); break;
    case TeamInviteAnswer::Ask:
        // The record carries the name and id that a later answer needs, because msg belongs to the
        // handler's caller. Nothing here deletes it after the hand-over.
        CIconRemindPage::instance()->addIcon(icon, new IconInviteCreateTeam{name, playerId});
        break;
    }
}

}  // namespace

namespace pk {

void OnteamOPResult(teamOPResult* msg)
{
    // Codes -1 to -9 run in step with texts 640 to 648, but -10 goes to 665 and -12 to 1093, so
    // the pairs are listed instead of computed.
    game::showCodeTip("OnteamOPResult",
                      {{-1, 640},
                       {-2, 641},
                       {-3, 642},
                       {-4, 643},
                       {-5, 644},
                       {-6, 645},
                       {-7, 646},
                       {-8, 647},
                       {-9, 648},
                       {-10, 665},
                       {-12, 1093},
                       {-13, 1094},
                       {-14, 1251},
                       {-15, 1252},
                       {-16, 1367},
                       {-17, 1368}},
                      msg->result);
}

void OnbeenInviteCreateTeam(beenInviteCreateTeam* msg)
{
    invited<ackInviteCreateTeam>(msg->playerId, msg->name, CTeam_logicCfg::Instance()->GetInivtState(),
                                 Icon_TeamInviteCreate);
}

void OnbeenInviteJoinTeam(beenInviteJoinTeam* msg)
{
    invited<ackInviteJointTeam>(msg->playerId, msg->name, CTeam_logicCfg::Instance()->GetInivtState(),
                                Icon_TeamInviteJoin);
}

// Here the hero is the one being asked to let somebody in, so the automatic answer comes from
// GetRqustState, not from the invitation flag. The settings' team switch is the same one.
void OnqueryApplyJoinTeam(queryApplyJoinTeam* msg)
{
    invited<ackQueryApplyJoinTeam>(msg->playerId, msg->name, CTeam_logicCfg::Instance()->GetRqustState(),
                                   Icon_TeamJoinYour);
}

// The model handlers dereference msg, so it must not be null.
void OnteamInfo(teamInfo* msg) { CTeam_logicCfg::Instance()->OnteamInfo(*msg); }
void OnteamPlayerOffline(teamPlayerOffline* msg) { CTeam_logicCfg::Instance()->OnteamPlayerOffline(*msg); }
void OnteamPlayerQuit(teamPlayerQuit* msg) { CTeam_logicCfg::Instance()->OnteamPlayerQuit(*msg); }
void OnteamPlayerKickOut(teamPlayerKickOut* msg) { CTeam_logicCfg::Instance()->OnteamPlayerKickOut(*msg); }
void OnaddTeamMember(addTeamMember* msg) { CTeam_logicCfg::Instance()->OnaddTeamMember(*msg); }
void OnupdateTeamMemberInfo(updateTeamMemberInfo* msg) { CTeam_logicCfg::Instance()->OnupdateTeamMemberInfo(*msg); }
void OnteamDisbanded(teamDisbanded* msg) { CTeam_logicCfg::Instance()->OnteamDisbanded(*msg); }
void OnteamChangeLeader(teamChangeLeader* msg) { CTeam_logicCfg::Instance()->OnteamChangeLeader(*msg); }
// This reply goes to the screen and not to the model. It gets the pointer as it is, since
// show_TeamInfo_Unit tests for null itself.
void OnteamQueryLeaderInfoOnMyMap(teamQueryLeaderInfoOnMyMap* msg) { TeamUI::Instance()->show_TeamInfo_Unit(msg); }

}  // namespace pk
