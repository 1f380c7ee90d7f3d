// The game server's side of the Pelmo platform friends: the game roles of
// platform users, gifts between roles (one per giver and role), fly-to
// checks, invitations reported by the client with their count, the gift
// setting of each character, and the deletion of the game account. A
// player's own platform user id is the last account of a roles request,
// which binds it to the requesting character. Friends' roles come from the
// `pelmo_role` control command. Everything is kept in the store.
#include <cstdint>
#include <sstream>
#include <string>

#include "GameFeature.h"
#include "protocol/pk_player_pelmo.h"

// Handles the platform friends' messages of a connection that is in the world, and answers each of
// them from four store tables. A role becomes known either through the control command or when its
// player asks for the roles of his friends, and only a known role can be given a gift or flown to.
// Gifts and settings are keyed by character, invitations by platform user, so the two kinds of id
// must not be mixed. Gift, fly-to, invitation and deletion results are also announced as event
// lines through the server's say.
class GamePelmo : public GameFeature {
public:
    using GameFeature::GameFeature;

    bool openStore(Store& store, std::string& why) override
    {
        // The primary keys carry the rules: one row per role, one gift per giver and role, one
        // invitation per pair of users and one setting per character. IF NOT EXISTS keeps the rows
        // of an earlier run.
        const char* tables =
            "CREATE TABLE IF NOT EXISTS pelmo_roles (role INTEGER PRIMARY KEY, user INTEGER, name TEXT,"
            " level INTEGER, job INTEGER, fight INTEGER);"
            "CREATE TABLE IF NOT EXISTS pelmo_gifts (giver INTEGER, role INTEGER, PRIMARY KEY (giver, role));"
            "CREATE TABLE IF NOT EXISTS pelmo_invites (user INTEGER, invited INTEGER, PRIMARY KEY (user, invited));"
            "CREATE TABLE IF NOT EXISTS pelmo_settings (character INTEGER PRIMARY KEY, setting INTEGER);";
        if (!store.exec(tables)) {
            why = store.lastError();
            return false;
        }
        return true;
    }

    bool onMessage(Conn& c, int id, pk::Reader& in) override
    {
        // The handlers use the connection's character, so outside the world the message is
        // reported as not handled here.
        if (c.stage != PlayServer::Stage::World)
            return false;
        switch (id) {
        case pk::MSG_U2GS_PelmoReqGamesRolesInfo:
            take(in, pk::ReadU2GS_PelmoReqGamesRolesInfo, [&](const auto& m) { roles(c, m); });
            return true;
        case pk::MSG_U2GS_getSendGiftList:
            take(in, pk::ReadU2GS_getSendGiftList, [&](const auto&) { sentGifts(c); });
            return true;
        case pk::MSG_U2GS_PelmoFriendGiveGift:
            take(in, pk::ReadU2GS_PelmoFriendGiveGift, [&](const auto& m) { gift(c, m.playerId); });
            return true;
        case pk::MSG_U2GS_PelmoFriendFlyTo:
            take(in, pk::ReadU2GS_PelmoFriendFlyTo, [&](const auto& m) { flyTo(c, m.playerId); });
            return true;
        case pk::MSG_U2GS_PelmoFriendInviteGame:
            take(in, pk::ReadU2GS_PelmoFriendInviteGame, [&](const auto& m) { invite(c, m.userId, m.friendUserId); });
            return true;
        case pk::MSG_U2GS_PelmoFriendRequestInvitedInfo:
            take(in, pk::ReadU2GS_PelmoFriendRequestInvitedInfo, [&](const auto& m) { invited(c, m.userId); });
            return true;
        // The setting message has the same id in both directions: the client sends the GS2U
        // message and gets it back as the echo.
        case pk::MSG_GS2U_PelmoSetting:
            take(in, pk::ReadGS2U_PelmoSetting, [&](const auto& m) { setting(c, m.setting); });
            return true;
        case pk::MSG_U2GS_ClearUser: take(in, pk::ReadU2GS_ClearUser, [&](const auto&) { clearUser(c); }); return true;
        default: return false;
        }
    }

    std::optional<Answer> command(const std::string& verb, const std::string& args) override
    {
        if (verb == "pelmo_role")
            return addRole(args);
        if (verb == "pelmo_refuse_clear") {
            // Acts once and for whichever connection deletes its account next; clearUser resets
            // it.
            refuseClear_ = true;
            return Answer{true, "the next account deletion fails"};
        }
        return std::nullopt;
    }

private:
    // pelmo_role USER ROLE NAME LEVEL JOB FIGHT: a friend's game role.
    Answer addRole(const std::string& args)
    {
        std::istringstream in(args);
        std::int64_t user = 0, role = 0;
        std::string name;
        int level = 0, job = 0, fight = 0;
        // NAME is read as a single word, so a name with a space shifts the fields and ends in the
        // usage answer. Role ids start at 1.
        if (!(in >> user >> role >> name >> level >> job >> fight) || role <= 0)
            return Answer{false, "usage: pelmo_role USER ROLE NAME LEVEL JOB FIGHT"};
        // Repeating the command with the same ROLE overwrites the row, so a role can be given a
        // new level or another user.
        Store::Statement q(server.store(), "INSERT OR REPLACE INTO pelmo_roles (role, user, name, level, job, fight)"
                                           " VALUES (?, ?, ?, ?, ?, ?)");
        q.bind(role).bind(user).bind(name).bind(level).bind(job).bind(fight);
        if (!q.done())
            return Answer{false, server.store().lastError()};
        return Answer{true, std::to_string(role)};
    }

    // True once this giver has a gift row for the role; only clearUser of the giver removes it.
    bool gifted(std::int64_t giver, std::int64_t role)
    {
        Store::Statement q(server.store(), "SELECT 1 FROM pelmo_gifts WHERE giver = ? AND role = ?");
        return q.bind(giver).bind(role).row();
    }

    // A character that never sent a setting has no row and counts as 0, the value that lets gifts
    // through.
    std::int32_t settingOf(std::int64_t character)
    {
        Store::Statement q(server.store(), "SELECT setting FROM pelmo_settings WHERE character = ?");
        return q.bind(character).row() ? std::int32_t(q.integer(0)) : 0;
    }

    bool roleKnown(std::int64_t role)
    {
        Store::Statement q(server.store(), "SELECT 1 FROM pelmo_roles WHERE role = ?");
        return q.bind(role).row();
    }

    // Registers the requester's own role first and then lists the roles of the requested accounts,
    // so his own role is already in the same answer. A user with several roles gives several
    // entries, in role order, and an account without roles gives none.
    void roles(Conn& c, const pk::U2GS_PelmoReqGamesRolesInfo& m)
    {
        // An empty list has no last account, so back() must not be reached and nothing is bound.
        if (!m.accounts.empty()) {
            if (auto own = server.worldCharacter(c)) {
                Store::Statement q(server.store(), "INSERT OR REPLACE INTO pelmo_roles (role, user, name, level, job,"
                                                   " fight) VALUES (?, ?, ?, ?, ?, ?)");
                // The role id is the character id, so a later request with another last account
                // moves the role to that user.
                q.bind(own->id).bind(m.accounts.back().userId).bind(own->name).bind(own->level).bind(own->classId);
                // Characters have no stored fighting value here; it is derived from the level, so
                // level 12 is listed with 1200.
                q.bind(own->level * 100);
                q.done();
            }
        }
        pk::GS2U_PelmoRspGamesRolesInfo answer;
        for (const pk::U2GS_PelmoAccount& account : m.accounts) {
            Store::Statement q(server.store(),
                               "SELECT role, name, level, job, fight FROM pelmo_roles WHERE user = ? ORDER BY role");
            q.bind(account.userId);
            while (q.row()) {
                pk::PelmoGameRoleInfo role{};
                role.playerId = q.integer(0);
                role.name = q.text(1);
                role.level = std::int8_t(q.integer(2));
                role.job = std::int8_t(q.integer(3));
                role.fightingCapacity = std::int32_t(q.integer(4));
                role.userId = account.userId;
                role.giftState = role.playerId == c.characterId ? settingOf(c.characterId) : settingOf(role.playerId);
                answer.roles.push_back(role);
            }
        }
        SEND(c, GS2U_PelmoRspGamesRolesInfo, answer);
    }

    // Lists the roles this character has already given to, which are the ones gift would answer
    // with -2.
    void sentGifts(Conn& c)
    {
        pk::GS2U_tSendGiftList answer;
        Store::Statement q(server.store(), "SELECT role FROM pelmo_gifts WHERE giver = ? ORDER BY role");
        q.bind(c.characterId);
        while (q.row())
            answer.playerIds.push_back(q.integer(0));
        SEND(c, GS2U_tSendGiftList, answer);
    }

    // Checks in order: -1 for an unknown role or the giver's own, -2 for a second gift, -3 when
    // the receiver's setting is not 0. Only then is the row written, with -4 if the store refuses
    // it.
    void gift(Conn& c, std::int64_t role)
    {
        pk::GS2U_PelmoFriendGiveGiftRet answer{};
        if (!roleKnown(role) || role == c.characterId) {
            answer.result = -1;
        } else if (gifted(c.characterId, role)) {
            answer.result = -2;
        } else if (settingOf(role) != 0) {
            answer.result = -3;
        } else {
            Store::Statement q(server.store(), "INSERT INTO pelmo_gifts (giver, role) VALUES (?, ?)");
            q.bind(c.characterId).bind(role);
            answer.result = q.done() ? 0 : -4;
        }
        server.say("event pelmo gift " + std::to_string(role) + " " + std::to_string(answer.result));
        SEND(c, GS2U_PelmoFriendGiveGiftRet, answer);
    }

    // Only answers whether the flight is allowed; nobody is moved here. An unknown role gives -1,
    // the player's own -2, any other known role 0.
    void flyTo(Conn& c, std::int64_t role)
    {
        pk::GS2U_PelmoFriendFlyToRet answer{};
        answer.result = !roleKnown(role) ? -1 : role == c.characterId ? -2 : 0;
        server.say("event pelmo flyto " + std::to_string(role) + " " + std::to_string(answer.result));
        SEND(c, GS2U_PelmoFriendFlyToRet, answer);
    }

    // Records a pair of platform users once. The pair has a direction: 5 inviting 9 and 9 inviting
    // 5 are two rows.
    void invite(Conn& c, std::int64_t user, std::int64_t invitedUser)
    {
        pk::GS2U_PelmoFriendInviteGameRet answer{};
        Store::Statement seen(server.store(), "SELECT 1 FROM pelmo_invites WHERE user = ? AND invited = ?");
        // Looking first lets a repeated invitation answer -1, apart from -2 for a failed insert.
        if (seen.bind(user).bind(invitedUser).row()) {
            answer.result = -1;
        } else {
            Store::Statement q(server.store(), "INSERT INTO pelmo_invites (user, invited) VALUES (?, ?)");
            answer.result = q.bind(user).bind(invitedUser).done() ? 0 : -2;
        }
        server.say("event pelmo invite " + std::to_string(invitedUser) + " " + std::to_string(answer.result));
        SEND(c, GS2U_PelmoFriendInviteGameRet, answer);
    }

    // Rebuilds the invited list from the rows that invite wrote, in order of the invited user id.
    void invited(Conn& c, std::int64_t user)
    {
        pk::GS2U_MyPelmoFriendInvitedInfo answer{};
        Store::Statement q(server.store(), "SELECT invited FROM pelmo_invites WHERE user = ? ORDER BY invited");
        q.bind(user);
        while (q.row())
            answer.invited.push_back(pk::U2GS_PLInvitedInfo{q.integer(0), 0});
        // The field carries the number of entries in spite of its name, so it has to be set after
        // the list is filled.
        answer.unused1 = std::int32_t(answer.invited.size());
        SEND(c, GS2U_MyPelmoFriendInvitedInfo, answer);
    }

    // Keeps the value as it came, without a range check, and echoes it. Every value but 0 makes
    // gift answer -3 to those who want to give to this character.
    void setting(Conn& c, std::int32_t value)
    {
        Store::Statement q(server.store(), "INSERT OR REPLACE INTO pelmo_settings (character, setting) VALUES (?, ?)");
        q.bind(c.characterId).bind(value);
        q.done();
        pk::GS2U_PelmoSetting answer{};
        answer.setting = value;
        SEND(c, GS2U_PelmoSetting, answer);
    }

    // Removes the rows that belong to the character: its role, the gifts it gave and its setting.
    // Afterwards the role is unknown to gift and flyTo until it is registered again.
    void clearUser(Conn& c)
    {
        pk::GS2U_ClearUser answer{};
        // A refusal answers 1 and deletes nothing, and the flag is dropped so that the next try
        // goes through.
        if (refuseClear_) {
            refuseClear_ = false;
            answer.result = 1;
        } else {
            // Each statement has exactly one placeholder, the character id, which is what lets the
            // loop bind them alike.
            for (const char* sql : {"DELETE FROM pelmo_roles WHERE role = ?", "DELETE FROM pelmo_gifts WHERE giver = ?",
                                    "DELETE FROM pelmo_settings WHERE character = ?"}) {
                Store::Statement q(server.store(), sql);
                q.bind(c.characterId).done();
            }
            answer.result = 0;
        }
        server.say("event pelmo clear " + std::to_string(answer.result));
        SEND(c, GS2U_ClearUser, answer);
    }

    // Set by pelmo_refuse_clear and kept in memory only.
    bool refuseClear_ = false;
};

QV_GAME_FEATURE(GamePelmo)
