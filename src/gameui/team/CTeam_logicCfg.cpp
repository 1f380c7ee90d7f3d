/*
 * Applies the team messages to one global record of team id, leader id and member list, then shows
 * the result through updateTeamUI. Full lists and joins build entries with makeMember, while later
 * updates and departures find theirs by player id and log an id that is not listed. A nonzero team
 * id means being in a team, and a hero id equal to the leader id means leading it, so leaving has
 * to zero both. Outgoing invitations are chosen from the same state.
 */
#include "gameui/team/CTeam_logicCfg.h"

#include <algorithm>
#include <utility>

#include "app/CoreSteps.h"
#include "app/RootScene.h"
#include "common/util/Log.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "gameui/map/CWorldMiniMap.h"
#include "gameui/team/CteamUI_MainPage.h"
#include "gameui/team/TeamUI.h"
#include "protocol/pk_team.h"

CTeam_logicCfg gTeamLogicCfg;

namespace {

long long heroId()
{
    CPlayer* hero = game::heroPlayer();
    return hero ? hero->getActorID() : 0;
}

bool hasHero() { return game::hero() != nullptr; }

void notMember(const char* handler, long long playerId)
{
    Log::GetInstance()->error_out("%s: player %lld is not in the team, dropped", handler, playerId);
}

}  // namespace

CTeam_logicCfg* CTeam_logicCfg::Instance() { return &gTeamLogicCfg; }

// Unlike clearTeam, this also drops the invite and request flags and does not refresh the screens.
void CTeam_logicCfg::Uninitialize()
{
    m_members.clear();
    m_teamId = 0;
    m_leaderId = 0;
    m_spareFlag = false;
    m_inviteState = false;
    m_requestState = false;
}

// Without a hero player heroId gives 0, which equals the cleared leader id; the hasHero test keeps
// that from reading as leadership.
bool CTeam_logicCfg::isHeroTeamLeader() const { return hasHero() && heroId() == m_leaderId; }

// The pointer goes into m_members, so it holds only until the list next grows, shrinks or is
// reloaded.
const TeamMemberData* CTeam_logicCfg::getMemberDataByPlayerID(long long playerId) const
{
    for (const TeamMemberData& m : m_members)
        if (m.playerId == playerId)
            return &m;
    return nullptr;
}

TeamMemberData* CTeam_logicCfg::getMemberDataByPlayerID(long long playerId)
{
    // as_const selects the const overload; without it this function would call itself forever. The
    // cast undoes only the const added here.
    return const_cast<TeamMemberData*>(std::as_const(*this).getMemberDataByPlayerID(playerId));
}

void CTeam_logicCfg::inviteCreateJoinTeam(long long playerId)
{
    // Tested before membership because a leader is also a member and would otherwise get the
    // refusal tip.
    if (isHeroTeamLeader()) {
        pk::inviteJoinTeam invite;
        invite.playerId = playerId;
        invite.Send();
    } else if (ChickMySelfInTeam()) {
        game::showTextTip(647);
    } else {
        pk::inviteCreateTeam invite;
        invite.playerId = playerId;
        invite.Send();
    }
}

TeamMemberData CTeam_logicCfg::makeMember(const pk::teamMemberInfo& info) const
{
    TeamMemberData m;
    m.playerId = info.playerId;
    m.online = info.online != 0;
    // Reads m_leaderId as it stands now; a later leader change does not rewrite the mark.
    m.builtAsLeader = info.playerId == m_leaderId;
    m.name = info.name;
    m.camp = info.camp;
    m.sex = info.sex;
    // The byte carries map ids up to 255; the member update's int32 follows.
    m.mapId = static_cast<uint8_t>(info.mapId);
    m.spareValue = 0;
    m.posX = info.x;
    m.posY = info.y;
    m.hpPercent = info.hpPercent;
    m.level = info.level;
    return m;
}

void CTeam_logicCfg::addTeamMember(const TeamMemberData& member)
{
    // Replacing in place keeps the member's position in the list, and a repeated join message does
    // not list the player twice.
    if (TeamMemberData* known = getMemberDataByPlayerID(member.playerId))
        *known = member;
    else
        m_members.push_back(member);
    updateTeamUI();
}

bool CTeam_logicCfg::removeTeamMember(long long playerId)
{
    const auto it = std::find_if(m_members.begin(), m_members.end(),
                                 [&](const TeamMemberData& m) { return m.playerId == playerId; });
    if (it == m_members.end())
        return false;
    m_members.erase(it);
    updateTeamUI();
    return true;
}

void CTeam_logicCfg::clearTeam()
{
    m_leaderId = 0;
    m_teamId = 0;
    m_members.clear();
    updateTeamUI();
}

void CTeam_logicCfg::OnteamInfo(const pk::teamInfo& msg)
{
    // Stored before the loop because makeMember compares each entry with the leader id.
    m_leaderId = msg.leaderId;
    m_teamId = msg.teamId;
    m_members.clear();
    for (const pk::teamMemberInfo& info : msg.members)
        m_members.push_back(makeMember(info));
    updateTeamUI();
}

void CTeam_logicCfg::OnaddTeamMember(const pk::addTeamMember& msg) { addTeamMember(makeMember(msg.member)); }

void CTeam_logicCfg::OnupdateTeamMemberInfo(const pk::updateTeamMemberInfo& msg)
{
    bool changed = false;
    for (const pk::shortTeamMemberInfo& entry : msg.members) {
        TeamMemberData* m = getMemberDataByPlayerID(entry.playerId);
        if (!m) {
            notMember("OnupdateTeamMemberInfo", entry.playerId);
            continue;
        }
        const bool online = entry.online != 0;
        const int32_t hp = entry.hpPercent;
        // Compared before the fields are overwritten, and once true it stays true, so a packet
        // with several members causes at most one refresh and an unchanged one causes none.
        changed = changed || m->level != entry.level || m->mapId != entry.mapId || m->online != online ||
                  m->hpPercent != hp || m->posX != entry.x || m->posY != entry.y;
        m->level = entry.level;
        m->mapId = entry.mapId;
        m->online = online;
        m->hpPercent = hp;
        m->posX = entry.x;
        m->posY = entry.y;
    }
    if (changed)
        updateTeamUI();
}

void CTeam_logicCfg::OnteamPlayerOffline(const pk::teamPlayerOffline& msg)
{
    TeamMemberData* m = getMemberDataByPlayerID(msg.playerId);
    if (!m) {
        notMember("OnteamPlayerOffline", msg.playerId);
        return;
    }
    m->online = false;
    updateTeamUI();
}

bool CTeam_logicCfg::playerLeaves(const char* handler, long long playerId)
{
    // The hero's own departure drops the whole team, not one entry. The false result below covers
    // both a removed teammate and an unknown id, so the kick-out tip appears for the hero alone.
    if (hasHero() && playerId == heroId()) {
        clearTeam();
        return true;
    }
    if (!removeTeamMember(playerId))
        notMember(handler, playerId);
    return false;
}

void CTeam_logicCfg::OnteamPlayerQuit(const pk::teamPlayerQuit& msg) { playerLeaves("OnteamPlayerQuit", msg.playerId); }

void CTeam_logicCfg::OnteamPlayerKickOut(const pk::teamPlayerKickOut& msg)
{
    if (playerLeaves("OnteamPlayerKickOut", msg.playerId))
        game::showTextTip(1276);
}

void CTeam_logicCfg::OnteamDisbanded(const pk::teamDisbanded&) { clearTeam(); }

void CTeam_logicCfg::OnteamChangeLeader(const pk::teamChangeLeader& msg)
{
    m_leaderId = msg.leaderId;
    updateTeamUI();
}

void CTeam_logicCfg::updateTeamUI()
{
    CteamUI_MainPage::Instance()->updateUI();
    TeamUI::Instance()->updateTeamInfoUI();
    CWorldMiniMap* map = CWorldMiniMap::instance();
    if (map && map->isShow())
        map->updateTeamMemberScenePos();
}

namespace {

// The model is a global object, so its team and flags last until this step clears them.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CTeam_logicCfg::Uninitialize",
               [] { CTeam_logicCfg::Instance()->Uninitialize(); }),
};

}  // namespace
