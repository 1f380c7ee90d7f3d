// The game server: the login with the login server's key, the login queue, the character
// lobby (list, create, delete, rename, select) and the world entry.
#include <algorithm>
#include <ctime>

#include "GameFeature.h"
#include "Names.h"
#include "PlayServer.h"
#include "protocol/pk_player_combat.h"
#include "protocol/pk_player_login.h"
#include "protocol/pk_player_world.h"

namespace {

// GS2U_LoginResult: the account id and key are not the ones the login server issued.
constexpr std::int32_t kBadLoginKey = -1;
// GS2U_CreatePlayerResult, and GS2U_ChangePlayerNameResult with the same numbers.
constexpr std::int32_t kNameTaken = -1;
constexpr std::int32_t kNameForbidden = -2;
// Stands for both a name too short and one too long; the client is not told which.
constexpr std::int32_t kNameLength = -3;
// Also the answer when the store itself fails.
constexpr std::int32_t kNotAllowed = -4;  // limit reached, a bad choice, not renamable
// GS2U_DeletePlayerResult and GS2U_SelPlayerResult: not a character of this account.
constexpr std::int32_t kDeleteRefused = -2;
constexpr std::int32_t kEnterRefused = -1;
// U2GS_ChangeFactionResult.
constexpr std::int32_t kFactionChanged = 0;
// Given when the character is not found under this account, or when the store does not take the
// change.
constexpr std::int32_t kFactionRefused = 1;
// The answer then also carries the seconds still to wait.
constexpr std::int32_t kFactionCooldown = 2;
// BoundPhoneRequestCodeResult and BoundPhoneBoundCodeResult.
constexpr std::int32_t kPhoneOk = 0;
// Anything but exactly 11 digits.
constexpr std::int32_t kPhoneBadNumber = 1;
constexpr std::int32_t kPhoneBoundAlready = 3;
// No code was requested by this account, or it was requested for another number.
constexpr std::int32_t kPhoneNoCode = 4;
constexpr std::int32_t kPhoneWrongCode = 5;

// Ids of the actors put in view on entering the world, apart from the character ids.
constexpr std::int64_t kActorBase = 1'000'000'000;

// The answer code of the name rules: 0 when the name may be used.
std::int32_t nameCode(const std::string& name, const std::vector<std::string>& forbiddenWords)
{
    // A check result without a case of its own would fall through to 0 and let the name pass, so a
    // new NameCheck value needs a case here.
    switch (checkName(name, forbiddenWords)) {
    case NameCheck::TooShort:
    case NameCheck::TooLong: return kNameLength;
    case NameCheck::Forbidden: return kNameForbidden;
    case NameCheck::Ok: break;
    }
    return 0;
}

}  // namespace

// Shared by create and rename, whose answers use the same numbers. A store failure is logged with
// its reason, while the client sees only kNotAllowed.
std::int32_t PlayServer::namedChangeCode(Store::Added outcome)
{
    switch (outcome) {
    case Store::Added::Exists: return kNameTaken;
    case Store::Added::Failed: say("error store: " + store_.lastError()); return kNotAllowed;
    case Store::Added::Ok: break;
    }
    return 0;
}

// Login, lobby and a few world messages are handled here by stage. Other ids go to the features in
// their order, and what none of them takes goes to onWorldMessage.
void PlayServer::onGameMessage(Conn& c, int id, pk::Reader& in)
{
    const bool lobby = c.stage == Stage::Lobby;
    const bool world = c.stage == Stage::World;
    // Reports a message that comes at the wrong stage and returns false so that its handler is
    // skipped. A connection still waiting in the queue counts as not logged in.
    auto needs = [&](bool ok, const char* name) {
        if (!ok)
            ignore(c, name, lobby || world ? "not in this step of the login" : "not logged in");
        return ok;
    };
    switch (id) {
    // Has no stage test here because gameLogin does its own, with its own wording.
    case pk::MSG_U2GS_RequestLogin:
        take(in, pk::ReadU2GS_RequestLogin, [&](const auto& m) { gameLogin(c, m.accountId, m.loginKey); });
        break;
    case pk::MSG_U2GS_HeartBeat:
        // Gets no answer before the lobby, so a queued client's heartbeats are reported as
        // ignored.
        if (needs(lobby || world, "U2GS_HeartBeat")) {
            pk::GS2U_HeartBeatAck ack{};
            SEND(c, GS2U_HeartBeatAck, ack);
        }
        break;
    case pk::MSG_U2GS_RequestCreatePlayer:
        if (needs(lobby, "U2GS_RequestCreatePlayer"))
            take(in, pk::ReadU2GS_RequestCreatePlayer,
                 [&](const auto& m) { createCharacter(c, m.name, m.camp, m.job, m.sex); });
        break;
    case pk::MSG_U2GS_RequestDeletePlayer:
        if (needs(lobby, "U2GS_RequestDeletePlayer"))
            take(in, pk::ReadU2GS_RequestDeletePlayer, [&](const auto& m) { deleteCharacter(c, m.playerId); });
        break;
    case pk::MSG_U2GS_ChangePlayerName:
        if (needs(lobby, "U2GS_ChangePlayerName"))
            take(in, pk::ReadU2GS_ChangePlayerName, [&](const auto& m) { renameCharacter(c, m.playerId, m.name); });
        break;
    case pk::MSG_U2GS_SelPlayerEnterGame:
        if (needs(lobby, "U2GS_SelPlayerEnterGame"))
            take(in, pk::ReadU2GS_SelPlayerEnterGame, [&](const auto& m) { enterWorld(c, m.playerId); });
        break;
    case pk::MSG_U2GS_ChangeFaction:
        if (needs(world, "U2GS_ChangeFaction"))
            changeFaction(c);
        break;
    case pk::MSG_BoundPhoneRequestCodeRequest:
        if (needs(world, "BoundPhoneRequestCodeRequest"))
            take(in, pk::ReadBoundPhoneRequestCodeRequest, [&](const auto& m) { requestPhoneCode(c, m.phone); });
        break;
    case pk::MSG_BoundPhoneBoundCodeRequest:
        if (needs(world, "BoundPhoneBoundCodeRequest"))
            take(in, pk::ReadBoundPhoneBoundCodeRequest, [&](const auto& m) { bindPhone(c, m.phone, m.code); });
        break;
    case pk::MSG_U2GS_UseSkillRequest:
        if (needs(world, "U2GS_UseSkillRequest"))
            take(in, pk::ReadU2GS_UseSkillRequest, [&](const auto& m) { useSkill(c, m); });
        break;
    default:
        // Gives features a chance at connections that never log in as players. If none takes the
        // message, the world test below ends it.
        if (c.stage == Stage::New) {
            for (const auto& f : features_)
                if (f->onNewMessage(c, id, in))
                    return;
        }
        if (!world)
            break;  // reported, not played
        // The first feature to return true ends the search, so when two know the same id the
        // earlier one in features_ gets it.
        for (const auto& f : features_)
            if (f->onMessage(c, id, in))
                return;
        onWorldMessage(c, id, in);  // the world's play (GameWorld.cpp), which reports the rest
        break;
    }
}

void PlayServer::gameLogin(Conn& c, std::int64_t accountId, const std::string& key)
{
    if (c.stage != Stage::New) {
        ignore(c, "U2GS_RequestLogin", "this connection is logged in already");
        return;
    }
    pk::GS2U_LoginResult refusal{};
    // A prepared answer for exactly one login. A nonzero value refuses before the key is looked
    // at; 0 is used up as well, but the normal checks go on.
    if (nextGameLogin_) {
        refusal.result = *nextGameLogin_;
        nextGameLogin_.reset();
        if (refusal.result != 0) {
            SEND(c, GS2U_LoginResult, refusal);
            return;
        }
    }
    // The stage stays New after a refusal, so the client may try again on the same connection.
    if (!keyMatches(accountId, key)) {
        refusal.result = kBadLoginKey;
        SEND(c, GS2U_LoginResult, refusal);
        return;
    }
    // A new login of the account replaces the one still open (a client that lost its
    // connection logs in again before the server has noticed).
    for (auto& [id, other] : conns_)
        if (&other != &c && other.side == Side::Game && !other.closed && other.accountId == accountId)
            close(other, "replaced by a new login of account " + std::to_string(accountId));
    c.accountId = accountId;
    // A free place alone is not enough: while others wait, a newcomer joins the end of the queue,
    // so nobody is overtaken.
    if (waiting_.empty() && online() < gameCapacity_) {
        admit(c);
        return;
    }
    // The stage and the queue entry must both be set before the call, which sends the new
    // connection its place along with any others that moved.
    c.stage = Stage::Queued;
    waiting_.push_back(c.id);
    announcePlaces();
}

// Used straight from gameLogin or from the queue. The client gets the end of the queue if it was
// in one, then the successful login, then its characters.
void PlayServer::admit(Conn& c)
{
    // Must come before the stage is overwritten. The empty result carries place 0, which no
    // waiting connection is given, as places start at 1.
    if (c.stage == Stage::Queued) {
        pk::GS2U_LoginQueueResult done{};
        SEND(c, GS2U_LoginQueueResult, done);
    }
    c.stage = Stage::Lobby;
    c.place = 0;
    pk::GS2U_LoginResult ok{};
    SEND(c, GS2U_LoginResult, ok);
    sendCharacters(c);
}

// Fills free places from the front of the queue. online() is asked anew each round because every
// admission raises it: with a capacity of 5 and 4 online, one entry gets in.
void PlayServer::admitWaiting()
{
    while (!waiting_.empty() && online() < gameCapacity_) {
        const int id = waiting_.front();
        waiting_.pop_front();
        // An id of 0 is a phantom: it has no connection and is only counted, yet it takes up a
        // place like a player.
        if (id == 0) {
            ++phantomsOnline_;
            continue;
        }
        // An entry whose connection is gone is dropped without using up a place.
        auto it = conns_.find(id);
        if (it != conns_.end() && !it->second.closed)
            admit(it->second);
    }
    // Everyone behind the removed entries has moved up.
    announcePlaces();
}

// Numbers the queue from 1 and writes only to connections whose place changed. Phantoms take a
// number too: in the queue 0, 7, 9 connection 7 is told 2 and connection 9 is told 3.
void PlayServer::announcePlaces()
{
    int place = 0;
    for (int id : waiting_) {
        ++place;
        auto it = id ? conns_.find(id) : conns_.end();
        if (it == conns_.end() || it->second.closed || it->second.place == place)
            continue;
        it->second.place = place;
        pk::GS2U_LoginQueueResult queued{};
        queued.place = place;
        SEND(it->second, GS2U_LoginQueueResult, queued);
    }
}

// Counts phantoms plus open game connections in the lobby or the world. New and queued ones hold
// no place, so they are left out.
int PlayServer::online() const
{
    int n = phantomsOnline_;
    for (const auto& [id, c] : conns_)
        n += c.side == Side::Game && !c.closed && (c.stage == Stage::Lobby || c.stage == Stage::World);
    return n;
}

// Both those holding a place and those still in the queue.
int PlayServer::phantoms() const
{
    return phantomsOnline_ + static_cast<int>(std::count(waiting_.begin(), waiting_.end(), 0));
}

// Removes phantoms with a place first, then waiting ones from the front. Asked for 3 with one
// online and one waiting, it removes both and stops.
void PlayServer::phantomsLeave(int count)
{
    for (; count > 0; --count) {
        if (phantomsOnline_ > 0) {
            --phantomsOnline_;
        } else {
            auto it = std::find(waiting_.begin(), waiting_.end(), 0);
            if (it == waiting_.end())
                break;
            waiting_.erase(it);
        }
    }
    // Called even when nothing was removed; it fills freed places and corrects the places of those
    // who moved up.
    admitWaiting();
}

void PlayServer::onGameClosed(Conn& c)
{
    plays_.erase(c.id);
    // Features hear of the end only for connections in the world, the ones they got worldEntered
    // for.
    if (c.stage == Stage::World)
        for (const auto& f : features_)
            f->closed(c);
    // A queued connection held no place, so nobody can be admitted for it; only the numbers behind
    // it change.
    if (c.stage == Stage::Queued) {
        waiting_.erase(std::remove(waiting_.begin(), waiting_.end(), c.id), waiting_.end());
        announcePlaces();
    } else if (c.stage == Stage::Lobby || c.stage == Stage::World) {
        // Relies on online() no longer counting this connection, or its place would not be seen as
        // free.
        admitWaiting();
    }
}

// Sends the whole list each time: after the login and after every successful create, delete or
// rename.
void PlayServer::sendCharacters(Conn& c)
{
    pk::GS2U_UserPlayerList list;
    for (const Store::Character& ch : store_.characters(c.accountId)) {
        pk::UserPlayerData p;
        p.playerId = ch.id;
        p.name = ch.name;
        p.level = ch.level;
        p.job = ch.classId;
        p.sex = ch.sex;
        p.camp = ch.faction;  // the lobby shows the faction by its name
        p.rename = ch.renameFlag;
        list.players.push_back(p);
    }
    SEND(c, GS2U_UserPlayerList, list);
}

void PlayServer::createCharacter(Conn& c, const std::string& name, int camp, int classId, int sex)
{
    Store::Character ch;
    ch.accountId = c.accountId;
    ch.name = name;
    ch.classId = static_cast<std::int8_t>(classId);
    ch.sex = static_cast<std::int8_t>(sex);
    ch.camp = static_cast<std::int8_t>(camp);
    // The first rule that fails decides the answer. The choices are tested as the original ints,
    // not the narrowed copies in ch: a class of 256 would narrow to 0, but is refused here.
    const std::int32_t result = [&] {
        if (classId < 0 || classId > 3 || sex < 0 || sex > 1 || camp < 0 || camp > 1)
            return kNotAllowed;
        if (store_.characters(c.accountId).size() >= static_cast<std::size_t>(maxCharacters_))
            return kNotAllowed;
        // The name rules come before the store, so a forbidden name is answered with -2 even if it
        // is also taken.
        const std::int32_t check = nameCode(name, forbiddenWords_);
        return check != 0 ? check : namedChangeCode(store_.addCharacter(ch));
    }();
    pk::GS2U_CreatePlayerResult answer{};
    answer.result = result;
    // ch.id is meaningful only after addCharacter has succeeded, hence the 0 for every refusal.
    answer.playerId = result == 0 ? ch.id : 0;
    SEND(c, GS2U_CreatePlayerResult, answer);
    if (result == 0)
        sendCharacters(c);
}

void PlayServer::deleteCharacter(Conn& c, std::int64_t id)
{
    pk::GS2U_DeletePlayerResult answer{};
    answer.playerId = id;
    // Ownership is tested first, so the store is never asked to delete another account's
    // character. Both failures give the same answer.
    answer.result = ownCharacter(c, id) && store_.deleteCharacter(id) ? 0 : kDeleteRefused;
    SEND(c, GS2U_DeletePlayerResult, answer);
    if (answer.result == 0)
        sendCharacters(c);
}

void PlayServer::renameCharacter(Conn& c, std::int64_t id, const std::string& name)
{
    const std::optional<Store::Character> ch = ownCharacter(c, id);
    const std::int32_t result = [&] {
        // A positive flag is the permission to rename; using a rename card in the world sets it to
        // 1.
        if (!ch || ch->renameFlag <= 0)
            return kNotAllowed;
        const std::int32_t check = nameCode(name, forbiddenWords_);
        return check != 0 ? check : namedChangeCode(store_.rename(id, name));
    }();
    pk::GS2U_ChangePlayerNameResult answer{};
    answer.result = result;
    SEND(c, GS2U_ChangePlayerNameResult, answer);
    if (result == 0)
        sendCharacters(c);
}

void PlayServer::enterWorld(Conn& c, std::int64_t id)
{
    pk::GS2U_SelPlayerResult answer{};
    const std::optional<Store::Character> ch = ownCharacter(c, id);
    answer.result = ch ? 0 : kEnterRefused;
    // A prepared answer for one entry, replacing even the refusal of a character that is not the
    // account's own.
    if (nextEnter_) {
        answer.result = *nextEnter_;
        nextEnter_.reset();
    }
    SEND(c, GS2U_SelPlayerResult, answer);
    // Both tests are needed: a prepared 0 can meet a missing character, and *ch would then read an
    // empty optional.
    if (answer.result != 0 || !ch)
        return;
    admitToWorld(c, *ch);
}

void PlayServer::levelChanged(Conn& c, int level)
{
    // The store is updated before the features are told, so one that looks the level up there
    // finds the new value.
    Store::Statement s(store_, "UPDATE characters SET level = ? WHERE id = ?");
    s.bind(std::int64_t(level)).bind(c.characterId).done();
    for (const auto& f : features_)
        f->levelChanged(c, level);
}

std::optional<std::int32_t> PlayServer::itemUsed(Conn& c, std::int64_t itemId, std::int32_t dataId, std::int32_t count)
{
    // The first feature with an answer ends the search. The optional is tested, not the number, so
    // a result of 0 counts as an answer too; nullopt means that no feature knows the item.
    for (const auto& f : features_)
        if (std::optional<std::int32_t> result = f->itemUsed(c, itemId, dataId, count))
            return result;
    return std::nullopt;
}

// Entry spots lie in a row along x, so characters entering together do not stand on top of each
// other.
PlayServer::Place PlayServer::entrySpot(const Conn& c) const
{
    Place at = entryPlace();
    at.x = static_cast<std::int16_t>(at.x + c.spot * kEntrySpotStep);
    return at;
}

// Picks a spot, fixes the connection's state, then sends in order: the hero, the actors in view,
// the map with the position, the skills, and whatever the features add.
void PlayServer::admitToWorld(Conn& c, const Store::Character& ch)
{
    // The first spot no other character in the world took; with all taken, they are
    // shared in turn.
    std::set<int> taken;
    for (const auto& [id, other] : conns_)
        if (id != c.id && !other.closed && other.stage == Stage::World)
            taken.insert(other.spot);
    c.spot = static_cast<int>(taken.size()) % kEntrySpots;
    for (int spot = 0; spot < kEntrySpots; ++spot) {
        if (!taken.count(spot)) {
            c.spot = spot;
            break;
        }
    }
    // Stage and ids are set before the feature hooks below, which read them from the connection:
    // the rename feature looks its character up by characterId.
    c.stage = Stage::World;
    c.characterId = ch.id;
    c.accountId = ch.accountId;

    pk::PlayerBaseInfo hero;
    hero.playerId = ch.id;
    hero.name = ch.name;
    hero.sex = ch.sex;
    hero.level = static_cast<std::int16_t>(ch.level);
    hero.camp = ch.camp;
    hero.faction = ch.faction;
    hero.bagCells = 108;
    hero.storageCells = 90;
    hero.money = 1000;
    hero.maxLife = hero.life = lifeAtLevel(ch.level);
    // All features adjust the hero data first; then beforeHero lets them act while the client has
    // not received it yet.
    for (const auto& f : features_)
        f->heroInfo(c, hero);
    for (const auto& f : features_)
        f->beforeHero(c);
    SEND(c, PlayerBaseInfo, hero);

    pk::LookInfoPlayerList players;
    pk::LookInfoPlayer other;
    other.playerId = kActorBase + 1;
    other.name = world_.playerName;
    other.hpPercent = 100;
    // The actors' offsets start from the world's configured place, not from this character's entry
    // spot, so they stand at the same point for everyone.
    other.x = static_cast<std::int16_t>(world_.x + 3);
    other.y = world_.y;
    other.speed = 100;
    other.level = static_cast<std::int16_t>(ch.level);
    players.players.push_back(other);
    SEND(c, LookInfoPlayerList, players);

    pk::LookInfoMonsterList monsters;
    pk::LookInfoMonster monster;
    monster.monsterId = kActorBase + 2;
    monster.x = static_cast<std::int16_t>(world_.x + 6);
    monster.y = static_cast<std::int16_t>(world_.y + 2);
    monster.speed = 80;
    monster.monsterDataId = world_.monsterDataId;
    monster.hpPercent = 100;
    monsters.monsters.push_back(monster);
    SEND(c, LookInfoMonsterList, monsters);

    pk::LookInfoNpcList npcs;
    pk::LookInfoNpc npc{};
    npc.npcId = kActorBase + 3;
    npc.x = static_cast<std::int16_t>(world_.x - 4);
    npc.y = static_cast<std::int16_t>(world_.y + 1);
    npc.npcDataId = world_.npcDataId;
    npcs.npcs.push_back(npc);
    SEND(c, LookInfoNpcList, npcs);

    pk::ChangeMap map{};
    map.mapDataId = world_.mapDataId;
    map.mapId = world_.mapId;
    const Place spot = entrySpot(c);
    map.x = spot.x;
    map.y = spot.y;
    SEND(c, ChangeMap, map);
    sendSkills(c);
    // Runs after the hero, map and skills have been sent, so what features send here, such as the
    // reward variants, reaches a client that has them already.
    for (const auto& f : features_)
        f->worldEntered(c);
    worldEntered(c);
}

void PlayServer::changeFaction(Conn& c)
{
    const std::optional<Store::Character> ch = ownCharacter(c, c.characterId);
    pk::U2GS_ChangeFactionResult answer{};
    const std::int64_t now = std::time(nullptr);
    // Seconds left of the wait: changed at 1000 with a cooldown of 600, at 1200 there are 400
    // left. A change time of 0 means no change so far and skips the wait below.
    const std::int64_t left = ch ? ch->factionChangedAt + factionCooldown_ - now : 0;
    if (!ch) {
        answer.result = kFactionRefused;
    } else if (ch->factionChangedAt != 0 && left > 0) {
        answer.result = kFactionCooldown;
        // Capped, because a very long configured cooldown would not fit the 32-bit field.
        answer.cooldown = static_cast<std::int32_t>(std::min<std::int64_t>(left, INT32_MAX));
    } else {
        // Switches between the two factions: 0 becomes 1, any other value becomes 0. Storing the
        // time along with it starts the next cooldown.
        const bool changed = store_.setFaction(ch->id, static_cast<std::int8_t>(ch->faction == 0 ? 1 : 0), now);
        answer.result = changed ? kFactionChanged : kFactionRefused;
    }
    SEND(c, U2GS_ChangeFactionResult, answer);
}

void PlayServer::requestPhoneCode(Conn& c, const std::string& phone)
{
    pk::BoundPhoneRequestCodeResult answer{};
    const bool digits = phone.size() == 11 && phone.find_first_not_of("0123456789") == std::string::npos;
    // A bound account is turned away before its number is looked at, so even a malformed number
    // gets kPhoneBoundAlready.
    if (boundPhones_.count(c.accountId)) {
        answer.result = kPhoneBoundAlready;
    } else if (!digits) {
        answer.result = kPhoneBadNumber;
    } else {
        // One pending request per account: asking again for another number replaces the first, and
        // bindPhone then answers kPhoneNoCode for the old one.
        phoneCodes_[c.accountId] = {phone, phoneCode_};
        answer.result = kPhoneOk;
    }
    SEND(c, BoundPhoneRequestCodeResult, answer);
}

void PlayServer::bindPhone(Conn& c, const std::string& phone, const std::string& code)
{
    pk::BoundPhoneBoundCodeResult answer{};
    // Looked up once and used throughout; the test against end() comes before the entry is read. A
    // wrong code leaves the entry in place, so the client can try again with the same request.
    const auto issued = phoneCodes_.find(c.accountId);
    if (boundPhones_.count(c.accountId)) {
        answer.result = kPhoneBoundAlready;
    } else if (issued == phoneCodes_.end() || issued->second.first != phone) {
        answer.result = kPhoneNoCode;
    } else if (issued->second.second != code) {
        answer.result = kPhoneWrongCode;
    } else {
        // Bound to the account, not the character, so it holds for all its characters. The used
        // code is removed with it.
        boundPhones_[c.accountId] = phone;
        phoneCodes_.erase(issued);
        answer.result = kPhoneOk;
    }
    SEND(c, BoundPhoneBoundCodeResult, answer);
}

// Treats another account's character like one that does not exist, so callers need a single test
// and the client cannot tell the two apart.
std::optional<Store::Character> PlayServer::ownCharacter(const Conn& c, std::int64_t id)
{
    std::optional<Store::Character> ch = store_.character(id);
    if (ch && ch->accountId != c.accountId)
        ch.reset();
    return ch;
}
