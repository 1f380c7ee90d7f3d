// The game server's friends: each character's friend and black lists in the store (a
// friendship is mutual, a black-list entry one-sided), friend requests to a player in
// the world and their answers, blessings, remarks, and the players' online states as
// they enter and leave the world. The temporary list is always empty here. The control
// command "friend-bonus" sends the friend-team bonus.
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
#include "protocol/pk_friend.h"
#include "protocol/pk_player_world.h"

namespace {

// Turns friend messages and the befriend command into changes of one store table, and tells each
// side that is in the world what changed. A handler that changes the table reads the pair's row
// first, refuses or ignores what does not fit it, writes through put or drop, then sends the new
// entry or a notice. A friendship is two rows, one for each direction, so making or ending one
// touches both. Requests and blessings live only in memory, keyed by character and not by
// connection. World entry sends the lists and marks the connection; closing acts only on a marked
// one.
constexpr std::int8_t kFriends = 1;
constexpr std::int8_t kBlack = 3;
constexpr std::size_t kMaxFriends = 50;
constexpr std::int32_t kBlessings = 5;  // a character's blessings per server run
constexpr std::int32_t kBlessValue = 10;
constexpr std::size_t kMaxRemark = 32;

// One object serves the server's whole run, so its maps outlast a connection: a character who
// leaves and comes back finds its spent blessings still spent, and its requests to players who
// stayed still open.
class GameFriends : public GameFeature {
public:
    using GameFeature::GameFeature;

    bool openStore(Store& store, std::string& why) override
    {
        // The key allows one row for an owner and another character, so somebody is either a
        // friend or black-listed, never both: writing one kind replaces the other. The row holds
        // the owner's own view, and the remark in it is seen by the owner alone.
        if (store.exec("CREATE TABLE IF NOT EXISTS friends ("
                       " owner INTEGER NOT NULL, other INTEGER NOT NULL, list INTEGER NOT NULL,"
                       " friendship INTEGER NOT NULL DEFAULT 0, remark TEXT NOT NULL DEFAULT '',"
                       " PRIMARY KEY (owner, other))"))
            return true;
        why = store.lastError();
        return false;
    }

    void worldEntered(Conn& c) override
    {
        // Sending the lists also marks the connection in entered_, which closed needs later to
        // tell the friends that the character left.
        sendLists(c, true, true);
        sendBlessings(c);
        tellFriendsOf(c.characterId, true);
    }

    void closed(Conn& c) override
    {
        // The erase both tests and clears the mark, so a connection that never got its lists
        // announces nothing, and one that did announces its leaving once.
        if (c.characterId == 0 || !entered_.erase(c.id))
            return;
        tellFriendsOf(c.characterId, false);
        // Drops the requests waiting for this character's answer. Those it made itself stay under
        // the characters it asked, who can still accept them.
        requests_.erase(c.characterId);
    }

    bool onMessage(Conn& c, int id, pk::Reader& in) override
    {
        // Outside the world the message is left to others. The handlers below count on this: they
        // use the connection's character as the owner of the rows they read and write.
        if (c.stage != PlayServer::Stage::World)
            return false;
        switch (id) {
        case pk::MSG_U2GS_QueryFriend: sendLists(c, true, false); return true;
        case pk::MSG_U2GS_QueryBlack: sendLists(c, false, true); return true;
        case pk::MSG_U2GS_QueryTemp: SEND(c, GS2U_LoadTemp, pk::GS2U_LoadTemp{}); return true;
        case pk::MSG_U2GS_AddFriend:
            take(in, pk::ReadU2GS_AddFriend, [&](const pk::U2GS_AddFriend& m) { add(c, m); });
            return true;
        case pk::MSG_U2GS_AcceptFriend:
            take(in, pk::ReadU2GS_AcceptFriend, [&](const pk::U2GS_AcceptFriend& m) { accept(c, m); });
            return true;
        case pk::MSG_U2GS_DeleteFriend:
            take(in, pk::ReadU2GS_DeleteFriend, [&](const pk::U2GS_DeleteFriend& m) { remove(c, m.playerId, m.list); });
            return true;
        case pk::MSG_U2GS_FriendBlessQuest: sendBlessings(c); return true;
        case pk::MSG_U2GS_StartFriendBless:
            take(in, pk::ReadU2GS_StartFriendBless, [&](const pk::U2GS_StartFriendBless& m) { bless(c, m.playerId); });
            return true;
        case pk::MSG_U2GS_AddFriendRemarks:
            take(in, pk::ReadU2GS_AddFriendRemarks, [&](const pk::U2GS_AddFriendRemarks& m) { remark(c, m); });
            return true;
        case pk::MSG_GS2U_Net_Message: return true;  // nothing to answer
        default: return false;
        }
    }

    std::optional<Answer> command(const std::string& verb, const std::string& args) override
    {
        if (verb == "befriend")
            return befriend(args);
        if (verb != "friend-bonus")
            return std::nullopt;
        // friend-bonus [game|CONN] ACTIVE VALUE: the friend-team bonus of that connection.
        std::istringstream words(args);
        std::string who;
        int active = -1, value = 0;
        words >> who >> active >> value;
        Conn* c = server.findConn(who);
        // A missing or non-numeric word leaves the stream failed, so one test of it covers all
        // three arguments.
        if (!c || !words || c->stage != PlayServer::Stage::World)
            return Answer{false, "usage: friend-bonus game|CONN ACTIVE VALUE (a connection in the world)"};
        pk::GS2U_PlayerFriendBuff bonus{};
        bonus.show = static_cast<std::int8_t>(active);
        bonus.level = static_cast<std::int8_t>(value);
        SEND(*c, GS2U_PlayerFriendBuff, bonus);
        return Answer{true, std::to_string(c->id)};
    }

private:
    // befriend game|CONN|CHARACTER CHARACTER: the two characters become friends, as an
    // accepted request would make them; each one in the world hears of it.
    Answer befriend(const std::string& args)
    {
        std::istringstream words(args);
        std::string first, second;
        words >> first >> second;
        std::optional<std::int64_t> a;
        // The first word is tried as a connection in the world, then as a character's name. The
        // second is only ever a name, so befriending works with characters that are offline.
        if (Conn* c = server.findConn(first); c && c->stage == PlayServer::Stage::World)
            a = c->characterId;
        else
            a = characterNamed(first);
        const std::optional<std::int64_t> b = characterNamed(second);
        if (!a || !b || *a == *b)
            return Answer{false, "usage: befriend game|CONN|CHARACTER CHARACTER (two characters)"};
        // Writes both directions. An existing friendship keeps its points; a black-list entry
        // becomes a friend entry starting at 0. The remark is kept in either case.
        for (const auto& [owner, other] : {std::pair{*a, *b}, std::pair{*b, *a}}) {
            const std::optional<Row> known = row(owner, other);
            put(owner, other, kFriends, known && known->list == kFriends ? known->friendship : 0,
                known ? known->remark : std::string());
            if (Conn* to = server.worldConn(owner))
                sendEntry(*to, *row(owner, other));
        }
        return Answer{true, std::to_string(*a) + " " + std::to_string(*b)};
    }

    struct Row {
        std::int64_t other;
        std::int8_t list;
        std::int32_t friendship;
        std::string remark;
    };

    std::vector<Row> rows(std::int64_t owner)
    {
        // The order is that of writing, not of first meeting: put replaces a row, which gives it a
        // new rowid, so a friend just blessed or given a new remark moves to the end of the list.
        Store::Statement s(server.store(), "SELECT other, list, friendship, remark FROM friends WHERE owner = ? "
                                           "ORDER BY rowid");
        s.bind(owner);
        std::vector<Row> out;
        while (s.row())
            out.push_back({s.integer(0), static_cast<std::int8_t>(s.integer(1)),
                           static_cast<std::int32_t>(s.integer(2)), s.text(3)});
        return out;
    }

    // Reads the owner's whole list and searches it. Nullopt means the owner has the other on
    // neither list.
    std::optional<Row> row(std::int64_t owner, std::int64_t other)
    {
        for (const Row& r : rows(owner))
            if (r.other == other)
                return r;
        return std::nullopt;
    }

    // Replaces the whole row, so a caller that means to keep the friendship points or the remark
    // has to read them first and pass them back in.
    void put(std::int64_t owner, std::int64_t other, std::int8_t list, std::int32_t friendship,
             const std::string& remark)
    {
        Store::Statement s(server.store(), "INSERT OR REPLACE INTO friends (owner, other, list, friendship, remark) "
                                           "VALUES (?, ?, ?, ?, ?)");
        s.bind(owner).bind(other).bind(std::int64_t(list)).bind(std::int64_t(friendship)).bind(remark).done();
    }

    void drop(std::int64_t owner, std::int64_t other)
    {
        Store::Statement s(server.store(), "DELETE FROM friends WHERE owner = ? AND other = ?");
        s.bind(owner).bind(other).done();
    }

    // Joins a row with the other character's present data from the store. Nullopt when the store
    // has no such character; the senders then leave that entry out without a word.
    std::optional<pk::FriendInfo> entryOf(const Row& r)
    {
        const std::optional<Store::Character> ch = server.store().character(r.other);
        if (!ch)
            return std::nullopt;
        pk::FriendInfo e;
        e.list = r.list;
        e.playerId = ch->id;
        e.name = ch->name;
        e.sex = ch->sex;
        e.camp = ch->camp;
        e.level = static_cast<std::int16_t>(ch->level);
        e.friendship = r.friendship;
        e.online = server.worldConn(ch->id) ? 1 : 0;
        e.remark = r.remark;
        return e;
    }

    void sendEntry(Conn& to, const Row& r)
    {
        if (const std::optional<pk::FriendInfo> e = entryOf(r)) {
            pk::GS2U_FriendInfo info;
            info.entry = *e;
            SEND(to, GS2U_FriendInfo, info);
        }
    }

    // Reads the rows once and sorts them into both lists; the flags only choose which are sent.
    // Both flags together mean world entry, which also gets the empty temporary list.
    void sendLists(Conn& c, bool friends, bool black)
    {
        entered_.insert(c.id);
        pk::GS2U_LoadFriend friendList;
        pk::GS2U_LoadBlack blackList;
        for (const Row& r : rows(c.characterId))
            if (const std::optional<pk::FriendInfo> e = entryOf(r))
                (r.list == kFriends ? friendList.entries : blackList.entries).push_back(*e);
        if (friends)
            SEND(c, GS2U_LoadFriend, friendList);
        if (black)
            SEND(c, GS2U_LoadBlack, blackList);
        if (friends && black)
            SEND(c, GS2U_LoadTemp, pk::GS2U_LoadTemp{});
    }

    void sendBlessings(Conn& c)
    {
        pk::U2GS_FriendBlessCnt count{};
        count.count = blessingsLeft(c.characterId);
        SEND(c, U2GS_FriendBlessCnt, count);
    }

    // A character missing from the map has its full 5; an entry appears with the first blessing
    // given.
    std::int32_t blessingsLeft(std::int64_t id)
    {
        const auto it = blessings_.find(id);
        return it == blessings_.end() ? kBlessings : it->second;
    }

    // Everyone in the world who has the character as a friend hears it came or went.
    void tellFriendsOf(std::int64_t id, bool online)
    {
        // Searches by the other column, since what matters is who holds this character as a
        // friend, not whom it holds. The 1 in the query is kFriends.
        Store::Statement s(server.store(),
                           "SELECT owner, friendship, remark FROM friends WHERE other = ? AND list = 1");
        s.bind(id);
        while (s.row()) {
            Conn* owner = server.worldConn(s.integer(0));
            if (!owner)
                continue;
            // The row is the friend's view of this character, with the friend's own points and
            // remark, so the entry fits the list that friend already has.
            Row r{id, kFriends, static_cast<std::int32_t>(s.integer(1)), s.text(2)};
            if (std::optional<pk::FriendInfo> e = entryOf(r)) {
                // Replaces the state entryOf worked out, so the news of a leaving does not depend
                // on whether worldConn still finds the closing connection.
                e->online = online ? 1 : 0;
                pk::GS2U_FriendInfo info;
                info.entry = *e;
                SEND(*owner, GS2U_FriendInfo, info);
            }
        }
    }

    void tips(Conn& c, std::int8_t list, std::int8_t code)
    {
        pk::GS2U_FriendTips t{};
        t.list = list;
        t.result = code;
        SEND(c, GS2U_FriendTips, t);
    }

    std::optional<std::int64_t> characterNamed(const std::string& name)
    {
        Store::Statement s(server.store(), "SELECT id FROM characters WHERE name = ?");
        if (!s.bind(name).row())
            return std::nullopt;
        return s.integer(0);
    }

    // Answers each refusal with a tip: -1 for a target unknown or not in the world, -2 for one
    // already a friend, -4 for oneself or one already black-listed, -5 for a full friend list.
    // Black-listing takes effect at once, even on an offline character; a friend request only
    // asks, and the rows are written in accept.
    void add(Conn& c, const pk::U2GS_AddFriend& m)
    {
        const std::int8_t list = m.list == kBlack ? kBlack : kFriends;
        std::optional<std::int64_t> target;
        // A positive id must exist and never falls back to the name; the name is looked up only
        // when the id is zero or less.
        if (m.playerId > 0 && server.store().character(m.playerId))
            target = m.playerId;
        else if (m.playerId <= 0)
            target = characterNamed(m.name);
        if (!target) {
            tips(c, list, -1);
            return;
        }
        if (*target == c.characterId) {
            tips(c, list, -4);
            return;
        }
        const std::optional<Row> known = row(c.characterId, *target);
        if (list == kBlack) {
            if (known && known->list == kBlack) {
                tips(c, kBlack, -4);
                return;
            }
            // The friendship has to end before the black-list row is written. put would replace
            // only this side's row, and the other would keep a friend who has black-listed them.
            if (known && known->list == kFriends)
                remove(c, *target, kFriends);
            put(c.characterId, *target, kBlack, 0, "");
            sendEntry(c, {*target, kBlack, 0, ""});
            return;
        }
        if (known && known->list == kFriends) {
            tips(c, kFriends, -2);
            return;
        }
        size_t friends = 0;
        for (const Row& r : rows(c.characterId))
            friends += r.list == kFriends ? 1 : 0;
        // Counts friend entries only, not black-listed ones. With 49 friends the request goes out,
        // with 50 it is answered -5.
        if (friends >= kMaxFriends) {
            tips(c, kFriends, -5);
            return;
        }
        Conn* other = server.worldConn(*target);
        if (!other) {
            tips(c, kFriends, -1);  // only a player in the world can answer
            return;
        }
        const std::optional<Store::Character> me = server.worldCharacter(c);
        // A set, so asking twice leaves one open request, though the other player is asked again.
        requests_[*target].insert(c.characterId);
        pk::GS2U_AddAcceptResult ask;
        ask.playerId = c.characterId;
        ask.name = me ? me->name : std::string();
        SEND(*other, GS2U_AddAcceptResult, ask);
    }

    void accept(Conn& c, const pk::U2GS_AcceptFriend& m)
    {
        auto asked = requests_.find(c.characterId);
        // The request is used up before the answer is looked at, so a refusal closes it too, and a
        // second answer to the same request is ignored.
        if (asked == requests_.end() || !asked->second.erase(m.playerId)) {
            server.ignore(c, "U2GS_AcceptFriend", "no request of that player");
            return;
        }
        // Any answer but 1 is a refusal; the asker is not told of it.
        if (m.answer != 1)
            return;
        for (const auto& [owner, other] :
             {std::pair{c.characterId, m.playerId}, std::pair{m.playerId, c.characterId}}) {
            const std::optional<Row> known = row(owner, other);
            // Points survive when the two are friends already. If both had asked each other,
            // accepting the second request after a blessing keeps the 10 points instead of setting
            // them back to 0.
            put(owner, other, kFriends, known && known->list == kFriends ? known->friendship : 0,
                known ? known->remark : std::string());
            // The asker may have left since; its row is written all the same and shows in its
            // lists at the next world entry.
            if (Conn* to = server.worldConn(owner))
                sendEntry(*to, *row(owner, other));
        }
    }

    // Serves the delete message for both lists, and add when a friend is black-listed. The list
    // named must match the stored one, so a late request to delete a friend cannot lift a
    // black-list entry.
    void remove(Conn& c, std::int64_t other, std::int8_t list)
    {
        const std::optional<Row> known = row(c.characterId, other);
        if (!known || known->list != list) {
            server.ignore(c, "U2GS_DeleteFriend", "not on that list");
            return;
        }
        drop(c.characterId, other);
        pk::GS2U_DeteFriendBack gone{};
        gone.list = list;
        gone.playerId = other;
        SEND(c, GS2U_DeteFriendBack, gone);
        if (list != kFriends)
            return;
        // A friendship ends on both sides.
        const std::optional<Row> theirs = row(other, c.characterId);
        // Only a friend entry is dropped on the other side; a black-list entry there belongs to
        // the other player and stays.
        if (!theirs || theirs->list != kFriends)
            return;
        drop(other, c.characterId);
        if (Conn* to = server.worldConn(other)) {
            // The notice is reused with the ids turned round: each side is told of the other's id.
            gone.playerId = c.characterId;
            SEND(*to, GS2U_DeteFriendBack, gone);
        }
    }

    // All refusals come before the first change, so a refused blessing costs nothing. Codes in the
    // order tested: 1 none left, 2 not a friend, 3 already blessed this run, 4 not in the world. A
    // first blessing between new friends takes the giver from 5 to 4 left and both rows from 0 to
    // 10 points.
    void bless(Conn& c, std::int64_t other)
    {
        auto refuse = [&](std::int32_t code) {
            pk::U2GS_StartFriendBlessError error{};
            error.result = code;
            SEND(c, U2GS_StartFriendBlessError, error);
        };
        const std::int32_t left = blessingsLeft(c.characterId);
        const std::optional<Row> known = row(c.characterId, other);
        if (left <= 0)
            return refuse(1);
        if (!known || known->list != kFriends)
            return refuse(2);
        // Counted by direction: the blessed friend can still bless back, which brings both rows to
        // 20.
        if (blessed_[c.characterId].count(other))
            return refuse(3);
        if (!server.worldConn(other))
            return refuse(4);
        blessings_[c.characterId] = left - 1;
        blessed_[c.characterId].insert(other);
        put(c.characterId, other, kFriends, known->friendship + kBlessValue, known->remark);
        // The points grow on both sides, each from its own row and with its own remark kept. The
        // friend learns of it through the new entry.
        if (const std::optional<Row> theirs = row(other, c.characterId); theirs && theirs->list == kFriends) {
            put(other, c.characterId, kFriends, theirs->friendship + kBlessValue, theirs->remark);
            if (Conn* to = server.worldConn(other))
                sendEntry(*to, *row(other, c.characterId));
        }
        pk::U2GS_StartFriendBlessSucc done{};
        done.playerId = other;
        done.value = kBlessValue;
        SEND(c, U2GS_StartFriendBlessSucc, done);
        // Read again after put, so the giver's entry shows the raised points; the local copy still
        // holds the old ones.
        sendEntry(c, *row(c.characterId, other));
        sendBlessings(c);
    }

    void remark(Conn& c, const pk::U2GS_AddFriendRemarks& m)
    {
        const std::optional<Row> known = row(c.characterId, m.playerId);
        // The limit is on size(), so 32 passes and 33 is ignored; text with multi-byte characters
        // reaches it with fewer letters. An empty remark is accepted and clears the old one.
        if (!known || known->list != kFriends || m.remark.size() > kMaxRemark) {
            server.ignore(c, "U2GS_AddFriendRemarks", "no friend of that id, or a remark too long");
            return;
        }
        // Only the owner's row changes, and the friend is not told.
        put(c.characterId, m.playerId, kFriends, known->friendship, m.remark);
        pk::GS2U_UpdateFriendRemarks update;
        update.playerId = m.playerId;
        update.remark = m.remark;
        SEND(c, GS2U_UpdateFriendRemarks, update);
    }

    std::set<int> entered_;                                    // connections that got their lists
    std::map<std::int64_t, std::set<std::int64_t>> requests_;  // asked character -> who asks, memory only
    std::map<std::int64_t, std::int32_t> blessings_;           // blessings left, memory only
    std::map<std::int64_t, std::set<std::int64_t>> blessed_;   // who blessed whom this run
};

}  // namespace

// The class name given here also sets the feature's turn among the others, and a message that an
// earlier feature takes does not reach this one.
QV_GAME_FEATURE(GameFriends)
