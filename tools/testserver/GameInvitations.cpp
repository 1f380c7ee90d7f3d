// The game server's invitations: every character has an invite code (player variant 39);
// a player below level 40 may bind once to the player whose code it types (variant 40
// then holds that code). The inviter sees the players it invited and claims invite
// awards, each due when a number of them reached a level; the invited player claims
// be-invited awards at levels of its own. Bindings and claims live in the store.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GameFeature.h"
#include "GameItems.h"
#include "protocol/pk_player_welfare.h"
#include "protocol/pk_player_world.h"

namespace {

// The client is sent both of these numbers by sendVariants; the inviter variant is 0 for a
// character that is not bound.
constexpr std::int16_t kCodeVariant = 39;
constexpr std::int16_t kInviterVariant = 40;
// Codes are computed, never stored: character 7 has code 100007, and bindCode subtracts the same
// base to get 7 back. The store keeps character ids, so a changed base would leave bindings intact
// but alter every code already handed out.
constexpr std::int64_t kCodeBase = 100000;  // a character's code: this plus its id
// The limit is inclusive: a character of level 39 may still bind, one of level 40 gets
// kLevelTooHigh.
constexpr std::int32_t kMaxBindLevel = 39;  // the inviter's pages open at level 40

// The sample award tables: id, level, invited players needed (invite awards only) and
// the gifts (item id, count).
struct Award {
    // The id is what a claim is recorded under, so it must stay with its award; giving it to
    // another one would make that count as claimed for whoever took the first.
    std::int32_t id, level, number;
    std::vector<std::pair<std::int32_t, std::int32_t>> gifts;
};
// Award 2, for example, is due once three invited players are at level 20 or above.
const std::vector<Award> kInviteAwards = {
    {1, 10, 1, {{1001, 5}, {1002, 2}}},
    {2, 20, 3, {{1001, 10}, {1002, 5}}},
    {3, 40, 5, {{1002, 10}}},
};
// These ids overlap with those of the invite awards; the kind stored with each claim keeps the two
// apart. The number is 0 here because claimInvitee does not look at it.
const std::vector<Award> kInviteeAwards = {
    {1, 10, 0, {{1001, 3}}},
    {2, 30, 0, {{1001, 5}, {1002, 1}}},
};

// The result points into the table itself and stays valid because both tables are constants that
// live as long as the program. An unknown id gives null, which the claim methods must test before
// use.
const Award* findAward(const std::vector<Award>& table, std::int32_t id)
{
    for (const Award& a : table)
        if (a.id == id)
            return &a;
    return nullptr;
}

// The answers of a binding and of the two claims.
constexpr std::int32_t kDone = 1;
// The same negative number means different things in the three sets, so a value makes sense only
// in the answer it belongs to.
constexpr std::int32_t kNoSuchCode = -1, kBoundAlready = -2, kOwnCode = -3, kLevelTooHigh = -4;
constexpr std::int32_t kInviteNoSuchAward = -1, kTooFewPlayers = -2, kInviteClaimed = -3;
constexpr std::int32_t kNotBound = -1, kInviteeNoSuchAward = -2, kInviteeClaimed = -3, kLevelTooLow = -4;

// Keeps no state of its own: lists, counts and claims are read from the store for each request, so
// a new binding or claim shows at the next one.
class GameInvitations : public GameFeature {
public:
    using GameFeature::GameFeature;

    // The keys carry the rules: with the invited character as primary key there can be one inviter
    // per character, and the three-part key allows one claim of an award per character and kind.
    // The second statement runs only if the first succeeded, so the error reported is that of the
    // one that failed.
    bool openStore(Store& store, std::string& why) override
    {
        if (store.exec("CREATE TABLE IF NOT EXISTS invitations ("
                       " invited INTEGER PRIMARY KEY, inviter INTEGER NOT NULL)") &&
            store.exec("CREATE TABLE IF NOT EXISTS invitation_awards ("
                       " character INTEGER NOT NULL, kind TEXT NOT NULL, award INTEGER NOT NULL,"
                       " PRIMARY KEY (character, kind, award))"))
            return true;
        why = store.lastError();
        return false;
    }

    void worldEntered(Conn& c) override
    {
        sendVariants(c);
        pk::GS2U_SpreaderInviteList list;
        for (const Store::Character& ch : invitedBy(c.characterId))
            list.invites.push_back(entryOf(ch));
        SEND(c, GS2U_SpreaderInviteList, list);
        pk::GS2U_SpreaderInviteAwardList taken;
        taken.awardIds = claimed(c.characterId, "invite");
        SEND(c, GS2U_SpreaderInviteAwardList, taken);
        pk::GS2U_SpreaderInviteedAwardList own;
        own.awardIds = claimed(c.characterId, "invited");
        SEND(c, GS2U_SpreaderInviteedAwardList, own);
    }

    bool onMessage(Conn& c, int id, pk::Reader& in) override
    {
        if (c.stage != PlayServer::Stage::World)
            return false;
        switch (id) {
        case pk::MSG_U2GS_Spreader:
            take(in, pk::ReadU2GS_Spreader, [&](const pk::U2GS_Spreader& m) { bind(c, m.code); });
            return true;
        // State is 1 while the invited character has a connection in the world, otherwise 0.
        case pk::MSG_U2GS_SpreaderOpenInviteList: {
            pk::GS2U_SpreaderOpenInviteList list;
            for (const Store::Character& ch : invitedBy(c.characterId)) {
                pk::spreaderOpenInvite e{};
                e.state = server.worldConn(ch.id) ? 1 : 0;
                e.playerId = ch.id;
                e.name = ch.name;
                list.invites.push_back(e);
            }
            SEND(c, GS2U_SpreaderOpenInviteList, list);
            return true;
        }
        // Every invite award is reported with its count, claimed or not. With invited players at
        // levels 12, 25 and 41 the counts are 3, 2 and 1 for the levels 10, 20 and 40.
        case pk::MSG_U2GS_SpreaderInviteGetAwardCondition: {
            pk::GS2U_SpreaderInviteGetAwardCondition conditions;
            for (const Award& a : kInviteAwards)
                conditions.conditions.push_back(pk::SpreaderInviteCondition{a.id, reached(c.characterId, a.level)});
            SEND(c, GS2U_SpreaderInviteGetAwardCondition, conditions);
            return true;
        }
        case pk::MSG_U2GS_SpreaderInviteGetAward:
            take(in, pk::ReadU2GS_SpreaderInviteGetAward,
                 [&](const pk::U2GS_SpreaderInviteGetAward& m) { claimInvite(c, m.awardId); });
            return true;
        case pk::MSG_U2GS_SpreaderInviteedGetAward:
            take(in, pk::ReadU2GS_SpreaderInviteedGetAward,
                 [&](const pk::U2GS_SpreaderInviteedGetAward& m) { claimInvitee(c, m.awardId); });
            return true;
        default: return false;
        }
    }

private:
    static std::int64_t codeOf(std::int64_t characterId) { return kCodeBase + characterId; }

    // Both variants go out together, on entering the world and again after a binding. They are
    // 32-bit fields, so a code has to fit in that range.
    void sendVariants(Conn& c)
    {
        pk::GS2U_VariantDataSet v;
        v.set = 1;
        v.variants.push_back(pk::VariantData{kCodeVariant, static_cast<std::int32_t>(codeOf(c.characterId))});
        const std::optional<std::int64_t> inviter = inviterOf(c.characterId);
        v.variants.push_back(
            pk::VariantData{kInviterVariant, static_cast<std::int32_t>(inviter ? codeOf(*inviter) : 0)});
        SEND(c, GS2U_VariantDataSet, v);
    }

    // An empty result means the character is not bound; bindCode and claimInvitee use it as that
    // test.
    std::optional<std::int64_t> inviterOf(std::int64_t characterId)
    {
        Store::Statement s(server.store(), "SELECT inviter FROM invitations WHERE invited = ?");
        s.bind(characterId);
        if (!s.row())
            return std::nullopt;
        return s.integer(0);
    }

    // The ids are collected first and the characters loaded afterwards; an id with no character in
    // the store is left out, and so does not count towards awards either. Since invited is an
    // integer primary key, rowid is the same value, and the order is by character id, not by time
    // of binding.
    std::vector<Store::Character> invitedBy(std::int64_t inviter)
    {
        std::vector<std::int64_t> ids;
        Store::Statement s(server.store(), "SELECT invited FROM invitations WHERE inviter = ? ORDER BY rowid");
        s.bind(inviter);
        while (s.row())
            ids.push_back(s.integer(0));
        std::vector<Store::Character> out;
        for (std::int64_t id : ids)
            if (std::optional<Store::Character> ch = server.store().character(id))
                out.push_back(*ch);
        return out;
    }

    pk::inviteList entryOf(const Store::Character& ch)
    {
        pk::inviteList e{};
        e.level = ch.level;
        e.job = ch.classId;
        // A level 25 character shows 2500.
        e.value3 = 100 * ch.level;  // the fight score, as the rank lists count it
        e.state = server.worldConn(ch.id) ? 1 : 0;
        e.playerId = ch.id;
        e.name = ch.name;
        return e;
    }

    // Counts the invited players at the level or above it, by their present level and not by the
    // level they had when they bound.
    std::int32_t reached(std::int64_t inviter, std::int32_t level)
    {
        std::int32_t n = 0;
        for (const Store::Character& ch : invitedBy(inviter))
            if (ch.level >= level)
                ++n;
        return n;
    }

    // The kind is "invite" for awards claimed as an inviter and "invited" for those claimed as an
    // invited player; the spelling must match what grant stores.
    std::vector<std::int32_t> claimed(std::int64_t characterId, const std::string& kind)
    {
        std::vector<std::int32_t> ids;
        Store::Statement s(server.store(),
                           "SELECT award FROM invitation_awards WHERE character = ? AND kind = ? ORDER BY award");
        s.bind(characterId).bind(kind);
        while (s.row())
            ids.push_back(static_cast<std::int32_t>(s.integer(0)));
        return ids;
    }

    bool isClaimed(std::int64_t characterId, const std::string& kind, std::int32_t award)
    {
        for (std::int32_t id : claimed(characterId, kind))
            if (id == award)
                return true;
        return false;
    }

    // Gives the award's gifts and records the claim; false, with nothing given, when
    // the bag has no room.
    bool grant(Conn& c, const std::string& kind, const Award& a)
    {
        GameItems* items = server.feature<GameItems>();
        if (!items)
            return false;
        for (const auto& [item, count] : a.gifts)
            if (!items->give(c, item, count))
                return false;
        // This row is what isClaimed finds on a later request, and it is written only after give
        // has accepted each gift.
        Store::Statement s(server.store(), "INSERT INTO invitation_awards (character, kind, award) VALUES (?, ?, ?)");
        s.bind(c.characterId).bind(kind).bind(std::int64_t(a.id)).done();
        return true;
    }

    // The answer is sent after bindCode returns, so on success the new variants reach the client
    // ahead of it.
    void bind(Conn& c, const std::string& code)
    {
        pk::GS2U_Spreader answer{};
        answer.result = bindCode(c, code);
        SEND(c, GS2U_Spreader, answer);
    }

    // The order of the checks decides the answer: a player already bound who types its own code
    // gets kBoundAlready, not kOwnCode. Nothing is written until all of them have passed.
    std::int32_t bindCode(Conn& c, const std::string& code)
    {
        std::int64_t value = 0;
        try {
            std::size_t used = 0;
            value = std::stoll(code, &used);
            // stoll stops at the first character that is not a digit, so "100007x" would pass as
            // 100007; comparing the six characters used with the length of seven refuses it.
            if (used != code.size())
                return kNoSuchCode;
        } catch (...) {
            // stoll throws on text without a number, the empty string included, and on a number
            // too large for 64 bits.
            return kNoSuchCode;
        }
        const std::optional<Store::Character> inviter = server.store().character(value - kCodeBase);
        const std::optional<Store::Character> self = server.worldCharacter(c);
        if (!inviter || !self)
            return kNoSuchCode;
        if (inviterOf(c.characterId))
            return kBoundAlready;
        if (inviter->id == c.characterId)
            return kOwnCode;
        if (self->level > kMaxBindLevel)
            return kLevelTooHigh;
        Store::Statement s(server.store(), "INSERT INTO invitations (invited, inviter) VALUES (?, ?)");
        s.bind(c.characterId).bind(inviter->id).done();
        server.say("invitation " + std::to_string(c.characterId) + " invited by " + std::to_string(inviter->id));
        // The client reads its inviter's code from variant 40 on the answer.
        sendVariants(c);
        // An inviter who is not in the world is told nothing now; worldEntered sends it the full
        // list when it comes in.
        if (Conn* other = server.worldConn(inviter->id)) {
            pk::GS2U_SpreaderInsertInvite added;
            added.invite = entryOf(*self);
            SEND(*other, GS2U_SpreaderInsertInvite, added);
        }
        return kDone;
    }

    // An unknown award is refused first, then a claimed one, then too few players: two invited
    // players at level 20 are short of the three award 2 needs. A grant that fails is answered
    // with kTooFewPlayers as well.
    void claimInvite(Conn& c, std::int32_t id)
    {
        pk::GS2U_SpreaderInviteGetAward answer{};
        answer.awardId = id;
        const Award* a = findAward(kInviteAwards, id);
        if (!a)
            answer.result = kInviteNoSuchAward;
        else if (isClaimed(c.characterId, "invite", id))
            answer.result = kInviteClaimed;
        else if (reached(c.characterId, a->level) < a->number)
            answer.result = kTooFewPlayers;
        else
            answer.result = grant(c, "invite", *a) ? kDone : kTooFewPlayers;
        SEND(c, GS2U_SpreaderInviteGetAward, answer);
    }

    // The binding is checked first, so an unbound player gets kNotBound even for an award id that
    // does not exist. The level compared is the claimant's own and is inclusive: award 2 is
    // refused at 29 and due at 30.
    void claimInvitee(Conn& c, std::int32_t id)
    {
        pk::GS2U_SpreaderInviteedGetAward answer{};
        answer.awardId = id;
        const Award* a = findAward(kInviteeAwards, id);
        const std::optional<Store::Character> self = server.worldCharacter(c);
        if (!inviterOf(c.characterId))
            answer.result = kNotBound;
        else if (!a || !self)
            answer.result = kInviteeNoSuchAward;
        else if (isClaimed(c.characterId, "invited", id))
            answer.result = kInviteeClaimed;
        else if (self->level < a->level)
            answer.result = kLevelTooLow;
        else
            answer.result = grant(c, "invited", *a) ? kDone : kLevelTooLow;
        SEND(c, GS2U_SpreaderInviteedGetAward, answer);
    }
};

}  // namespace

// The class sits in an unnamed namespace and cannot be named from another source file, so this
// line has to stay in this one.
QV_GAME_FEATURE(GameInvitations)
