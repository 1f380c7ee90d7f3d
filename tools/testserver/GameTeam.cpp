// The game server's teams, in memory for the server's run: invitations to found a
// team and to join one with their answers, leaving, removing a member, handing over
// the leadership, the team leaders on the hero's map and the automatic-answer switch
// (kept in the store per character). A member who leaves the world stays in the team,
// marked offline; entering the world again brings the team back. The control
// command "team-mate" adds a made-up member to a connection's team.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GameFeature.h"
#include "protocol/pk_player_world.h"
#include "protocol/pk_team.h"

namespace {

// Checked against members.size() before a member is added, so it counts the leader, offline
// members and made-up ones alike. It is checked both when an invitation is sent and when it is
// accepted, since the team can fill up in between.
constexpr std::size_t kMaxMembers = 5;

// Result codes of teamOPResult.
constexpr std::int32_t kNotOnline = -1;
// Tells the asker that the invited player has a team. kSelfInATeam is the counterpart for when the
// receiver of the code is the one who has a team.
constexpr std::int32_t kInATeam = -2;
constexpr std::int32_t kFull = -3;
constexpr std::int32_t kRefused = -4;
// The invitation was recorded and accepted, but the inviter's situation has changed since and it
// can no longer be honoured.
constexpr std::int32_t kExpired = -5;
constexpr std::int32_t kSelfInATeam = -6;
// Also the answer to a join invitation or a leadership request from someone without a team, and to
// a leader trying to remove himself.
constexpr std::int32_t kNotLeader = -8;
constexpr std::int32_t kNoTeam = -9;

// The leader is also one of the members, and a character is in one team at most: invite and
// answered both turn away players who already have one. teamOf relies on this when it stops at the
// first match.
struct Team {
    std::int64_t id = 0;
    std::int64_t leader = 0;
    std::vector<std::int64_t> members;  // in joining order
};

constexpr int kAutoAnswerVariant = 8;
// Bit 1 as a mask, so variant 8 is sent as 2 when the switch is on and as 0 when it is off.
constexpr std::int32_t kAutoAnswerBit = 2;

// Teams are found by searching their member lists, so a character carries no team reference that
// would need updating. An invitation is only noted in invites_; the team is created or extended
// when the answer comes, after the conditions have been checked again. Removals go through leave,
// which may erase the team, so a Team pointer or reference must not be used after that call.
class GameTeam : public GameFeature {
public:
    using GameFeature::GameFeature;

    bool openStore(Store& store, std::string& why) override
    {
        if (store.exec("CREATE TABLE IF NOT EXISTS team_settings ("
                       " character INTEGER PRIMARY KEY, auto_answer INTEGER NOT NULL)"))
            return true;
        why = store.lastError();
        return false;
    }

    // The automatic-answer switch as the client last set it: bit 1 of player variant 8,
    // which the hero's set-up reads.
    void beforeHero(Conn& c) override
    {
        Store::Statement s(server.store(), "SELECT auto_answer FROM team_settings WHERE character = ?");
        s.bind(c.characterId);
        // A character who has never set the switch has no row and counts as off.
        const bool on = s.row() && s.integer(0) != 0;
        pk::GS2U_VariantDataSet player;
        player.set = 1;
        player.variants.push_back(pk::VariantData{kAutoAnswerVariant, on ? kAutoAnswerBit : 0});
        SEND(c, GS2U_VariantDataSet, player);
    }

    void worldEntered(Conn& c) override
    {
        // The team outlives the connection, so a returning member gets the full list while the
        // others get only this member's fresh entry. memberInfo works out the online flag at the
        // time of sending.
        if (Team* team = teamOf(c.characterId)) {
            sendInfo(c, *team);
            tellOthers(*team, c.characterId, [&](Conn& to) {
                pk::addTeamMember added;
                added.member = memberInfo(c.characterId);
                SEND(to, addTeamMember, added);
            });
        }
    }

    void closed(Conn& c) override
    {
        if (c.characterId == 0)
            return;
        // Drops only the invitations this character received. Those it sent stay under the invited
        // players and are judged in answered when they reply.
        invites_.erase(c.characterId);
        if (Team* team = teamOf(c.characterId)) {
            tellOthers(*team, c.characterId, [&](Conn& to) {
                pk::teamPlayerOffline gone{};
                gone.playerId = c.characterId;
                SEND(to, teamPlayerOffline, gone);
            });
        }
    }

    bool onMessage(Conn& c, int id, pk::Reader& in) override
    {
        if (c.stage != PlayServer::Stage::World)
            return false;
        switch (id) {
        case pk::MSG_inviteCreateTeam:
            // The last argument is the kind of invitation, false to found a team and true to join
            // the asker's. The answer handlers pass the same flag, and answered compares it with
            // the one noted here.
            take(in, pk::ReadinviteCreateTeam, [&](const pk::inviteCreateTeam& m) { invite(c, m.playerId, false); });
            return true;
        case pk::MSG_inviteJoinTeam:
            take(in, pk::ReadinviteJoinTeam, [&](const pk::inviteJoinTeam& m) { invite(c, m.playerId, true); });
            return true;
        case pk::MSG_ackInviteCreateTeam:
            take(in, pk::ReadackInviteCreateTeam,
                 [&](const pk::ackInviteCreateTeam& m) { answered(c, m.playerId, m.answer, false); });
            return true;
        case pk::MSG_ackInviteJointTeam:
            take(in, pk::ReadackInviteJointTeam,
                 [&](const pk::ackInviteJointTeam& m) { answered(c, m.playerId, m.answer, true); });
            return true;
        case pk::MSG_ackQueryApplyJoinTeam:
            take(in, pk::ReadackQueryApplyJoinTeam, [&](const pk::ackQueryApplyJoinTeam&) {
                server.ignore(c, "ackQueryApplyJoinTeam", "no application asked");
            });
            return true;
        case pk::MSG_applyJoinTeam:
            take(in, pk::ReadapplyJoinTeam,
                 [&](const pk::applyJoinTeam&) { server.ignore(c, "applyJoinTeam", "applications are not played"); });
            return true;
        case pk::MSG_teamQuitRequest:
            take(in, pk::ReadteamQuitRequest, [&](const pk::teamQuitRequest&) { quit(c); });
            return true;
        case pk::MSG_teamKickOutPlayer:
            take(in, pk::ReadteamKickOutPlayer, [&](const pk::teamKickOutPlayer& m) { kick(c, m.playerId); });
            return true;
        case pk::MSG_teamChangeLeaderRequest:
            take(in, pk::ReadteamChangeLeaderRequest,
                 [&](const pk::teamChangeLeaderRequest& m) { changeLeader(c, m.playerId); });
            return true;
        case pk::MSG_teamQueryLeaderInfoRequest:
            take(in, pk::ReadteamQueryLeaderInfoRequest, [&](const pk::teamQueryLeaderInfoRequest&) { leaders(c); });
            return true;
        case pk::MSG_beenInviteState:
            take(in, pk::ReadbeenInviteState, [&](const pk::beenInviteState& m) { autoAnswer(c, m.on != 0); });
            return true;
        default: return false;
        }
    }

    std::optional<Answer> command(const std::string& verb, const std::string& args) override
    {
        // An empty optional marks a command that is not this feature's, as opposed to an Answer
        // with false, which reports a failed one.
        if (verb != "team-mate")
            return std::nullopt;
        // team-mate game|CONN NAME [level=N hp=N online=0|1]: a made-up member joins the
        // connection's team (founded with it as leader when it has none).
        std::istringstream words(args);
        std::string who, name, option;
        words >> who >> name;
        Conn* c = server.findConn(who);
        if (!c || c->stage != PlayServer::Stage::World || name.empty())
            return Answer{false,
                          "usage: team-mate game|CONN NAME [level=N hp=N online=0|1] (a connection in the world)"};
        pk::teamMemberInfo mate{};
        mate.playerId = nextFigureId_++;
        mate.name = name;
        mate.level = 20;
        mate.hpPercent = 100;
        mate.online = 1;
        while (words >> option) {
            // An option without "=" keeps its whole text as the key and gets the value 0. For
            // example, "hp=250" gives the key "hp" and 250, which is clamped to 100, while a bare
            // "online" marks the mate offline.
            const std::size_t eq = option.find('=');
            const int value = eq == std::string::npos ? 0 : std::atoi(option.c_str() + eq + 1);
            const std::string key = option.substr(0, eq);
            if (key == "level")
                mate.level = static_cast<std::int16_t>(value);
            else if (key == "hp")
                mate.hpPercent = static_cast<std::int8_t>(std::clamp(value, 0, 100));
            else if (key == "online")
                mate.online = value != 0 ? 1 : 0;
            else
                return Answer{false, "unknown option " + option};
        }
        const PlayServer::Place place = server.entryPlace();
        mate.x = static_cast<std::int16_t>(place.x);
        mate.y = static_cast<std::int16_t>(place.y);
        mate.mapId = static_cast<std::int8_t>(place.mapDataId);
        // Stored under its id because memberInfo looks here first; the store holds no character to
        // describe a made-up member.
        figures_[mate.playerId] = mate;
        Team* team = teamOf(c->characterId);
        if (!team) {
            Team fresh;
            fresh.id = nextTeamId_++;
            fresh.leader = c->characterId;
            fresh.members = {c->characterId};
            // The pointer must refer to the copy inside teams_, not to the local one, because the
            // mate is added through it below. The team has a single member only until then.
            team = &(teams_[fresh.id] = fresh);
        }
        if (team->members.size() >= kMaxMembers)
            return Answer{false, "the team is full"};
        team->members.push_back(mate.playerId);
        // Everyone gets the whole team rather than one added member, because the connection's
        // player may have had no team a moment ago.
        tellAll(*team, [&](Conn& to) { sendInfo(to, *team); });
        // The new member's id is the reply, so later requests such as a removal can name it.
        return Answer{true, std::to_string(mate.playerId)};
    }

private:
    // Returns null for a character without a team. The pointer leads into teams_, whose elements
    // stay in place while others are added or erased, so it holds until leave erases that very
    // team.
    Team* teamOf(std::int64_t character)
    {
        for (auto& [id, team] : teams_)
            if (std::find(team.members.begin(), team.members.end(), character) != team.members.end())
                return &team;
        return nullptr;
    }

    void result(Conn& c, std::int32_t code)
    {
        pk::teamOPResult r{};
        r.result = code;
        SEND(c, teamOPResult, r);
    }

    pk::teamMemberInfo memberInfo(std::int64_t character)
    {
        // Made-up members are returned as the command described them. For real characters the
        // position is the entry place and the health is 100, while name, level, camp and sex come
        // from the store.
        if (const auto figure = figures_.find(character); figure != figures_.end())
            return figure->second;
        pk::teamMemberInfo m{};
        m.playerId = character;
        const PlayServer::Place place = server.entryPlace();
        m.x = static_cast<std::int16_t>(place.x);
        m.y = static_cast<std::int16_t>(place.y);
        m.mapId = static_cast<std::int8_t>(place.mapDataId);
        m.hpPercent = 100;
        m.online = server.worldConn(character) ? 1 : 0;
        if (const std::optional<Store::Character> ch = server.store().character(character)) {
            m.name = ch->name;
            m.level = static_cast<std::int16_t>(ch->level);
            m.camp = ch->camp;
            m.sex = ch->sex;
        }
        return m;
    }

    void sendInfo(Conn& to, const Team& team)
    {
        pk::teamInfo info;
        info.teamId = team.id;
        info.leaderId = team.leader;
        for (std::int64_t member : team.members)
            info.members.push_back(memberInfo(member));
        SEND(to, teamInfo, info);
    }

    template <class Tell>
    void tellAll(const Team& team, Tell tell)
    {
        // Members without a connection in the world are skipped. The callback must not add or
        // remove members, as the loop is still walking the list.
        for (std::int64_t member : team.members)
            if (Conn* to = server.worldConn(member))
                tell(*to);
    }

    template <class Tell>
    void tellOthers(const Team& team, std::int64_t except, Tell tell)
    {
        for (std::int64_t member : team.members) {
            if (member != except)
                if (Conn* to = server.worldConn(member))
                    tell(*to);
        }
    }

    // An invitation to found a team with the other player, or (join) into the asker's team.
    void invite(Conn& c, std::int64_t other, bool join)
    {
        Team* mine = teamOf(c.characterId);
        // Only a leader may invite into a team, and only a player without one may found one. Past
        // this check a join invitation has a non-null team, which the size check below depends on.
        if (join && (!mine || mine->leader != c.characterId))
            return result(c, kNotLeader);
        if (!join && mine)
            return result(c, kSelfInATeam);
        if (join && mine->members.size() >= kMaxMembers)
            return result(c, kFull);
        // Inviting oneself is treated as inviting someone who is not there, so no invitation from
        // a player to himself is ever noted.
        Conn* to = other == c.characterId ? nullptr : server.worldConn(other);
        if (!to)
            return result(c, kNotOnline);
        if (teamOf(other))
            return result(c, kInATeam);
        const std::optional<Store::Character> me = server.worldCharacter(c);
        // One entry per pair of players: a newer invitation replaces the older one, even of the
        // other kind. After a founding invitation followed by a join invitation, only the join
        // answer is accepted.
        invites_[other][c.characterId] = join;
        if (join) {
            pk::beenInviteJoinTeam ask;
            ask.playerId = c.characterId;
            ask.name = me ? me->name : std::string();
            SEND(*to, beenInviteJoinTeam, ask);
        } else {
            pk::beenInviteCreateTeam ask;
            ask.playerId = c.characterId;
            ask.name = me ? me->name : std::string();
            SEND(*to, beenInviteCreateTeam, ask);
        }
    }

    void answered(Conn& c, std::int64_t inviter, std::int8_t answer, bool join)
    {
        auto asked = invites_.find(c.characterId);
        // The count test comes before the [] lookup, which would otherwise insert an entry for an
        // inviter who never asked.
        if (asked == invites_.end() || !asked->second.count(inviter) || asked->second[inviter] != join) {
            server.ignore(c, join ? "ackInviteJointTeam" : "ackInviteCreateTeam", "no invitation of that player");
            return;
        }
        // Used up before the outcome is known, so an invitation can be answered once, whether it
        // is refused, expired or accepted. A repeated answer is ignored above.
        asked->second.erase(inviter);
        Conn* from = server.worldConn(inviter);
        // Any value other than 1 is a refusal, and the inviter hears of it only if still in the
        // world.
        if (answer != 1) {
            if (from)
                result(*from, kRefused);
            return;
        }
        // The player may have entered another team since being invited; joining a second one would
        // break the rule of one team each.
        if (teamOf(c.characterId))
            return result(c, kSelfInATeam);
        Team* team = teamOf(inviter);
        if (join) {
            // The inviter may have left the team or handed it over since asking. He need not be
            // online, as an offline leader keeps the post.
            if (!team || team->leader != inviter)
                return result(c, kExpired);
            if (team->members.size() >= kMaxMembers)
                return result(c, kFull);
            // Sent before the newcomer is in the list, so only the existing members get it. The
            // newcomer then receives the full team, which must already include him.
            tellAll(*team, [&](Conn& to) {
                pk::addTeamMember added;
                added.member = memberInfo(c.characterId);
                SEND(to, addTeamMember, added);
            });
            team->members.push_back(c.characterId);
            sendInfo(c, *team);
            return;
        }
        // Founding needs an inviter who is in the world and still has no team. If he invited two
        // players and both accept, the first founds the team and the second gets kExpired.
        if (team || !from)
            return result(c, kExpired);
        Team fresh;
        fresh.id = nextTeamId_++;
        fresh.leader = inviter;
        fresh.members = {inviter, c.characterId};
        const Team& made = teams_[fresh.id] = fresh;
        server.say("team " + std::to_string(made.id) + " founded by " + std::to_string(inviter) + " with " +
                   std::to_string(c.characterId));
        tellAll(made, [&](Conn& to) { sendInfo(to, made); });
    }

    // Removes a member; a team of one is disbanded, a leaderless one gets the next member.
    void leave(Team& team, std::int64_t character)
    {
        // Expects the caller to have announced the departure already, since the leaver gets none
        // of the messages sent from here on.
        team.members.erase(std::remove(team.members.begin(), team.members.end(), character), team.members.end());
        if (team.members.size() < 2) {
            tellAll(team, [&](Conn& to) { SEND(to, teamDisbanded, pk::teamDisbanded{}); });
            // The reference passed in is dead after this, hence the immediate return; the last
            // member has to be told before it.
            teams_.erase(team.id);
            return;
        }
        if (team.leader == character) {
            // The list is in joining order, so the longest-standing member takes over: with
            // members 7, 9 and 12 led by 7, the departure of 7 makes 9 the leader.
            team.leader = team.members.front();
            tellAll(team, [&](Conn& to) {
                pk::teamChangeLeader change{};
                change.leaderId = team.leader;
                SEND(to, teamChangeLeader, change);
            });
        }
    }

    void quit(Conn& c)
    {
        Team* team = teamOf(c.characterId);
        if (!team)
            return result(c, kNoTeam);
        // Announced while the quitter is still listed, so he receives the message too. Calling
        // leave first could also erase the team this loop needs.
        tellAll(*team, [&](Conn& to) {
            pk::teamPlayerQuit gone{};
            gone.playerId = c.characterId;
            SEND(to, teamPlayerQuit, gone);
        });
        leave(*team, c.characterId);
    }

    void kick(Conn& c, std::int64_t other)
    {
        Team* team = teamOf(c.characterId);
        // A leader cannot remove himself this way but has to quit, so a removal never leaves the
        // team leaderless.
        if (!team || team->leader != c.characterId || other == c.characterId)
            return result(c, kNotLeader);
        if (std::find(team->members.begin(), team->members.end(), other) == team->members.end()) {
            server.ignore(c, "teamKickOutPlayer", "not a member");
            return;
        }
        // As in quit, the message goes out before the removal so that the removed player also
        // learns of it.
        tellAll(*team, [&](Conn& to) {
            pk::teamPlayerKickOut gone{};
            gone.playerId = other;
            SEND(to, teamPlayerKickOut, gone);
        });
        leave(*team, other);
    }

    void changeLeader(Conn& c, std::int64_t other)
    {
        Team* team = teamOf(c.characterId);
        if (!team || team->leader != c.characterId)
            return result(c, kNotLeader);
        if (std::find(team->members.begin(), team->members.end(), other) == team->members.end()) {
            server.ignore(c, "teamChangeLeaderRequest", "not a member");
            return;
        }
        // Only the post changes; the joining order, which decides a later succession, stays as it
        // was.
        team->leader = other;
        tellAll(*team, [&](Conn& to) {
            pk::teamChangeLeader change{};
            change.leaderId = other;
            SEND(to, teamChangeLeader, change);
        });
    }

    // Every team but the asker's whose leader is in the world (one map here).
    void leaders(Conn& c)
    {
        pk::teamQueryLeaderInfoOnMyMap list;
        const Team* mine = teamOf(c.characterId);
        for (const auto& [id, team] : teams_) {
            // Comparing addresses works because teamOf returns the element of teams_ itself. For
            // an asker without a team the pointer is null and excludes nothing.
            if (&team == mine || !server.worldConn(team.leader))
                continue;
            pk::teamQueryLeaderInfo leader;
            leader.playerId = team.leader;
            if (const std::optional<Store::Character> ch = server.store().character(team.leader)) {
                leader.name = ch->name;
                leader.level = static_cast<std::int16_t>(ch->level);
            }
            list.leaders.push_back(leader);
        }
        SEND(c, teamQueryLeaderInfoOnMyMap, list);
    }

    void autoAnswer(Conn& c, bool on)
    {
        // The character is the primary key, so a new setting replaces the old row. The switch is
        // only kept here and sent back by beforeHero; invite does not consult it.
        Store::Statement s(server.store(),
                           "INSERT OR REPLACE INTO team_settings (character, auto_answer) VALUES (?, ?)");
        s.bind(c.characterId).bind(std::int64_t(on ? 1 : 0)).done();
    }

    std::map<std::int64_t, Team> teams_;
    // Counts up only, so the id of a disbanded team is not given out again during the run.
    std::int64_t nextTeamId_ = 1;
    std::map<std::int64_t, pk::teamMemberInfo> figures_;  // made-up members of team-mate
    // Larger than a signed 32-bit integer can hold, so these ids have to stay in 64-bit variables.
    std::int64_t nextFigureId_ = 3000000001;
    // invited character -> inviter -> whether into the inviter's team (else to found one)
    std::map<std::int64_t, std::map<std::int64_t, bool>> invites_;
};

}  // namespace

QV_GAME_FEATURE(GameTeam)
