// The game server's world: the actors put in view near the hero once the map is
// entered (a walker and a passer-by, a slime and the Elder), the walker's beat, the
// passer-by leaving, fights with the slime, the NPC talk and the quest chain of the
// sample resources (accept, progress, delivery, give-up).
#include <algorithm>

#include "GameFeature.h"
#include "PlayServer.h"
#include "protocol/pk_player_combat.h"
#include "protocol/pk_player_world.h"
#include "protocol/pk_task.h"

namespace {

using Clock = std::chrono::steady_clock;

// Ids of the world's actors, beside those of the characters and of the entry.
constexpr std::int64_t kWalkerId = 1'000'000'101;
constexpr std::int64_t kPasserbyId = 1'000'000'102;
constexpr std::int64_t kElderId = 1'000'000'103;
constexpr std::int64_t kFirstSlimeId = 1'000'000'200;

// Where the actors stand, from the hero's place on entering: on the sample town the
// Elder stands where the quests name him (400, 400), the slime east of the hero, the
// walker's beat runs north and south beside the wall, the passer-by above the pond.
struct Offset {
    int dx, dy;
};
constexpr Offset kElderAt{274, 300};
constexpr Offset kSlimeAt{174, 30};
constexpr Offset kWalkFrom{394, 100};
constexpr Offset kWalkTo{394, 360};
constexpr Offset kPasserbyAt{94, 260};

// The other sample NPCs that the sample quests and functions name, east of the Elder past
// the wall on the town, in two staggered columns far enough apart that their names and
// titles stand clear of each other (the quests name them at their places): the warden,
// the carter, the tower keeper, the herald and the gatekeeper.
struct PlacedNpc {
    std::int16_t dataId;
    std::int64_t actorId;
    Offset at;
};
constexpr PlacedNpc kTownNpcs[] = {{2, 1'000'000'104, {634, 300}},
                                   {3, 1'000'000'105, {824, 260}},
                                   {4, 1'000'000'106, {634, 180}},
                                   {5, 1'000'000'107, {824, 60}},
                                   {168, 1'000'000'108, {634, 60}}};
constexpr std::int32_t kTownMap = 1;

// Aim kinds the server counts: monsters killed and objects gathered.
constexpr int kAimTalk = 1;
constexpr int kAimKill = 2;
constexpr int kAimGather = 3;

// The sample world's open maps, where a teleport may take the hero (the town, the field
// and the snowfield); the others are entered through their features.
constexpr std::int32_t kOpenMaps[] = {1, 2, 4};

// Answer codes: 0 done; the client tells -1 of a delivery (the quest is not finished)
// from every other refusal.
constexpr std::int32_t kRefused = 1;
constexpr std::int32_t kNotFinished = -1;

struct Aim {
    int kind;
    int target;  // the monster's data id, the gathered object's data id
    int count;
};
struct Quest {
    int id;
    int npc;       // the NPC (data id) that gives and takes it
    int previous;  // the quest to complete first, 0 none
    std::vector<Aim> aims;
};

// The sample quest chain (tools/questc/samples/quests.qst): talk to the Elder, kill
// three slimes, gather two moonherbs from the marsh plants (map object 1).
const std::vector<Quest>& quests()
{
    static const std::vector<Quest> table = {
        {1, 1, 0, {{kAimTalk, 1, 0}}},
        {2, 1, 1, {{kAimKill, 1, 3}}},
        {3, 1, 2, {{kAimGather, 1, 2}}},
    };
    return table;
}

const Quest* quest(int id)
{
    for (const Quest& q : quests())
        if (q.id == id)
            return &q;
    return nullptr;
}

std::int16_t coord(int base, int delta) { return static_cast<std::int16_t>(std::clamp(base + delta, 0, 32767)); }

Clock::time_point after(int ms) { return Clock::now() + std::chrono::milliseconds(ms); }

bool finished(const Quest& q, const std::vector<std::int32_t>& counts)
{
    for (std::size_t i = 0; i < q.aims.size(); ++i)
        if (q.aims[i].kind != kAimTalk && (i >= counts.size() || counts[i] < q.aims[i].count))
            return false;
    return true;
}

pk::LookInfoPlayer lookPlayer(std::int64_t id, const std::string& name, int level, std::int16_t x, std::int16_t y)
{
    pk::LookInfoPlayer p;
    p.playerId = id;
    p.name = name;
    p.hpPercent = 100;
    p.x = x;
    p.y = y;
    p.speed = 100;
    p.level = static_cast<std::int16_t>(level);
    return p;
}

}  // namespace

void PlayServer::worldEntered(Conn& c)
{
    Play& p = plays_[c.id];
    p = Play{};
    p.nextWalk = after(scene_.walkMs);
    p.leaveAt = after(scene_.leaveMs);
    p.mapDataId = world_.mapDataId;

    if (!quests_.count(c.characterId))
        quests_[c.characterId].completed = scene_.done;
    const Quests& q = quests_[c.characterId];
    pk::GS2U_AcceptedTaskList accepted;
    for (const auto& [id, counts] : q.accepted) {
        pk::AcceptTask entry;
        entry.questId = static_cast<std::int16_t>(id);
        for (std::int32_t n : counts)
            entry.aims.push_back(pk::TaskProgess{n});
        accepted.quests.push_back(entry);
    }
    SEND(c, GS2U_AcceptedTaskList, accepted);
    pk::GS2U_CompletedTaskIDList completed;
    for (int id : q.completed)
        completed.questIds.push_back(static_cast<std::int16_t>(id));
    SEND(c, GS2U_CompletedTaskIDList, completed);

    const std::optional<Store::Character> ch = ownCharacter(c, c.characterId);
    const int level = ch ? ch->level : 1;
    pk::LookInfoPlayerList players;
    players.players.push_back(
        lookPlayer(kWalkerId, world_.playerName, level, coord(world_.x, kWalkFrom.dx), coord(world_.y, kWalkFrom.dy)));
    players.players.push_back(lookPlayer(kPasserbyId, "Passerby", level + 2, coord(world_.x, kPasserbyAt.dx),
                                         coord(world_.y, kPasserbyAt.dy)));
    SEND(c, LookInfoPlayerList, players);

    putSlimeInView(c, p);

    putNpcsInView(c);
}

// The entry map's NPCs: the Elder and, on the town, the others in their row.
void PlayServer::putNpcsInView(Conn& c)
{
    pk::LookInfoNpcList npcs;
    pk::LookInfoNpc elder{};
    elder.npcId = kElderId;
    elder.x = coord(world_.x, kElderAt.dx);
    elder.y = coord(world_.y, kElderAt.dy);
    elder.targetX = elder.x;
    elder.targetY = elder.y;
    elder.npcDataId = world_.npcDataId;
    npcs.npcs.push_back(elder);
    if (world_.mapDataId == kTownMap) {
        for (const PlacedNpc& placed : kTownNpcs) {
            pk::LookInfoNpc npc{};
            npc.npcId = placed.actorId;
            npc.x = npc.targetX = coord(world_.x, placed.at.dx);
            npc.y = npc.targetY = coord(world_.y, placed.at.dy);
            npc.npcDataId = placed.dataId;
            npcs.npcs.push_back(npc);
        }
    }
    SEND(c, LookInfoNpcList, npcs);
}

void PlayServer::putSlimeInView(Conn& c, Play& p)
{
    p.monsterId = kFirstSlimeId + p.slimes++;
    p.monsterHp = 100;
    pk::LookInfoMonsterList monsters;
    pk::LookInfoMonster slime;
    slime.monsterId = p.monsterId;
    slime.x = slime.targetX = coord(world_.x, kSlimeAt.dx);
    slime.y = slime.targetY = coord(world_.y, kSlimeAt.dy);
    slime.speed = 80;
    slime.monsterDataId = world_.monsterDataId;
    slime.hpPercent = 100;
    monsters.monsters.push_back(slime);
    SEND(c, LookInfoMonsterList, monsters);
}

void PlayServer::onWorldMessage(Conn& c, int id, pk::Reader& in)
{
    switch (id) {
    case pk::MSG_U2GS_TalkToNpc:
        take(in, pk::ReadU2GS_TalkToNpc, [&](const auto& m) { talkToNpc(c, m.npcActorId); });
        break;
    case pk::MSG_U2GS_AcceptTaskRequest:
        take(in, pk::ReadU2GS_AcceptTaskRequest, [&](const auto& m) { acceptQuest(c, m.questId, m.npcActorId); });
        break;
    case pk::MSG_U2GS_CompleteTaskRequest:
        take(in, pk::ReadU2GS_CompleteTaskRequest, [&](const auto& m) { completeQuest(c, m.questId, m.npcActorId); });
        break;
    case pk::MSG_U2GS_GiveUpTaskRequest:
        take(in, pk::ReadU2GS_GiveUpTaskRequest, [&](const auto& m) { giveUpQuest(c, m.questId); });
        break;
    case pk::MSG_U2GS_CollectRequest:
        take(in, pk::ReadU2GS_CollectRequest, [&](const auto& m) { collect(c, m.objectDataId); });
        break;
    case pk::MSG_U2GS_TransByWorldMap:
        take(in, pk::ReadU2GS_TransByWorldMap, [&](const auto& m) { teleport(c, m.mapId, m.x, m.y); });
        break;
    default: break;  // reported, not played
    }
}

// The data id of an NPC actor the world put in view (the Elder answers as the `world`
// NPC), 0 for any other actor.
std::int16_t PlayServer::npcDataOf(std::int64_t npcActorId) const
{
    if (npcActorId == kElderId)
        return world_.npcDataId;
    if (world_.mapDataId != kTownMap)
        return 0;
    for (const PlacedNpc& placed : kTownNpcs)
        if (placed.actorId == npcActorId)
            return placed.dataId;
    return 0;
}

void PlayServer::talkToNpc(Conn& c, std::int64_t npcActorId)
{
    pk::GS2U_TalkToNpcResult answer{};
    answer.npcId = npcDataOf(npcActorId);
    if (answer.npcId == 0)
        answer.result = static_cast<std::int8_t>(kRefused);
    SEND(c, GS2U_TalkToNpcResult, answer);
}

void PlayServer::acceptQuest(Conn& c, int questId, std::int64_t npcActorId)
{
    Quests& mine = quests_[c.characterId];
    const Quest* q = quest(questId);
    pk::GS2U_AcceptTaskResult answer{};
    answer.questId = static_cast<std::int16_t>(questId);
    if (!q || npcDataOf(npcActorId) != q->npc || mine.accepted.count(questId) || mine.completed.count(questId) ||
        (q->previous != 0 && !mine.completed.count(q->previous))) {
        answer.result = kRefused;
    } else {
        mine.accepted[questId].assign(q->aims.size(), 0);
    }
    SEND(c, GS2U_AcceptTaskResult, answer);
}

void PlayServer::completeQuest(Conn& c, int questId, std::int64_t npcActorId)
{
    Quests& mine = quests_[c.characterId];
    const Quest* q = quest(questId);
    const auto held = mine.accepted.find(questId);
    pk::GS2U_CompleteTaskResult answer{};
    answer.questId = questId;
    if (!q || held == mine.accepted.end() || npcDataOf(npcActorId) != q->npc) {
        answer.result = kRefused;
    } else if (!finished(*q, held->second)) {
        answer.result = kNotFinished;
    } else {
        mine.accepted.erase(held);
        mine.completed.insert(questId);
    }
    SEND(c, GS2U_CompleteTaskResult, answer);
}

void PlayServer::giveUpQuest(Conn& c, int questId)
{
    pk::GS2U_GiveUpTaskResult answer{};
    answer.questId = questId;
    answer.result = quests_[c.characterId].accepted.erase(questId) ? 0 : kRefused;
    SEND(c, GS2U_GiveUpTaskResult, answer);
}

// Every aim of an accepted quest on this kind and target counts one more, up to its
// count; each quest that moved hears of its counts.
void PlayServer::countAims(Conn& c, int kind, int target)
{
    for (auto& [id, counts] : quests_[c.characterId].accepted) {
        const Quest* q = quest(id);
        bool moved = false;
        for (std::size_t i = 0; q && i < q->aims.size() && i < counts.size(); ++i) {
            if (q->aims[i].kind == kind && q->aims[i].target == target && counts[i] < q->aims[i].count) {
                ++counts[i];
                moved = true;
            }
        }
        if (!moved)
            continue;
        pk::GS2U_PlayerTaskProgressChanged progress;
        progress.questId = static_cast<std::int16_t>(id);
        for (std::int32_t n : counts)
            progress.aims.push_back(pk::TaskProgess{n});
        SEND(c, GS2U_PlayerTaskProgressChanged, progress);
    }
}

// A skill used on targets: a hit on the slime in view, its death after the hits
// that kill it, a kill counted for the quests.
void PlayServer::hitTargets(Conn& c, const std::vector<std::int64_t>& targets, int combatId)
{
    Play& p = plays_[c.id];
    if (p.monsterId == 0 || std::find(targets.begin(), targets.end(), p.monsterId) == targets.end())
        return;
    const int damage = (100 + scene_.hits - 1) / scene_.hits;
    pk::GS2U_AttackDamage hit{};
    hit.targetId = p.monsterId;
    hit.combatId = combatId;
    hit.damage = damage;
    p.monsterHp = std::max(0, p.monsterHp - damage);
    hit.hpPercent = static_cast<std::int8_t>(p.monsterHp);
    SEND(c, GS2U_AttackDamage, hit);
    if (p.monsterHp > 0)
        return;
    pk::GS2U_CharactorDead dead{};
    dead.deadId = p.monsterId;
    dead.killerId = c.characterId;
    dead.combatId = combatId;
    SEND(c, GS2U_CharactorDead, dead);
    p.deadMonster = p.monsterId;
    p.monsterId = 0;
    p.respawnAt = after(scene_.respawnMs);
    countAims(c, kAimKill, world_.monsterDataId);
    for (const auto& f : features_)
        f->monsterKilled(c, world_.monsterDataId);
}

void PlayServer::collect(Conn& c, int objectDataId) { countAims(c, kAimGather, objectDataId); }

std::int32_t PlayServer::mapOf(const Conn& c) const
{
    const auto p = plays_.find(c.id);
    return p == plays_.end() || p->second.mapDataId == 0 ? world_.mapDataId : p->second.mapDataId;
}

// A teleport to another open map: the hero is put there, at the point asked for.
void PlayServer::teleport(Conn& c, std::int32_t mapDataId, std::int32_t x, std::int32_t y)
{
    if (std::find(std::begin(kOpenMaps), std::end(kOpenMaps), mapDataId) == std::end(kOpenMaps) || x < 0 || y < 0 ||
        x > 32767 || y > 32767) {
        ignore(c, "U2GS_TransByWorldMap", "not an open map of the world");
        return;
    }
    plays_[c.id].mapDataId = mapDataId;
    pk::ChangeMap map{};
    map.mapDataId = mapDataId;
    map.mapId = mapDataId;
    map.x = static_cast<std::int16_t>(x);
    map.y = static_cast<std::int16_t>(y);
    SEND(c, ChangeMap, map);
    if (mapDataId == world_.mapDataId)
        putNpcsInView(c);
    say("teleported to map " + std::to_string(mapDataId));
    for (const auto& f : features_)
        f->mapEntered(c, mapDataId);
}

void PlayServer::returnToEntry(Conn& c)
{
    plays_[c.id].mapDataId = world_.mapDataId;
    pk::ChangeMap map{};
    map.mapDataId = world_.mapDataId;
    map.mapId = world_.mapId;
    const Place spot = entrySpot(c);
    map.x = spot.x;
    map.y = spot.y;
    SEND(c, ChangeMap, map);
    putNpcsInView(c);
    say("back at the entry place");
    for (const auto& f : features_)
        f->mapEntered(c, world_.mapDataId);
}

void PlayServer::worldTick()
{
    const Clock::time_point now = Clock::now();
    for (auto& [id, p] : plays_) {
        auto it = conns_.find(id);
        if (it == conns_.end() || it->second.closed || it->second.stage != Stage::World)
            continue;
        Conn& c = it->second;
        if (now >= p.nextWalk) {
            p.nextWalk = now + std::chrono::milliseconds(scene_.walkMs);
            const Offset from = p.walkLeg % 2 ? kWalkTo : kWalkFrom;
            const Offset to = p.walkLeg % 2 ? kWalkFrom : kWalkTo;
            ++p.walkLeg;
            pk::MoveInfo path{};
            path.actorId = kWalkerId;
            for (int step = 1; step <= 4; ++step)
                path.points.push_back(pk::PosInfo{coord(world_.x, from.dx + (to.dx - from.dx) * step / 4),
                                                  coord(world_.y, from.dy + (to.dy - from.dy) * step / 4)});
            pk::PlayerMoveInfo moves;
            moves.paths.push_back(path);
            SEND(c, PlayerMoveInfo, moves);
        }
        if (p.passerby && now >= p.leaveAt) {
            p.passerby = false;
            pk::ActorDisapearList gone;
            gone.actorIds.push_back(kPasserbyId);
            SEND(c, ActorDisapearList, gone);
        }
        if (p.monsterId == 0 && now >= p.respawnAt) {
            pk::ActorDisapearList gone;
            gone.actorIds.push_back(p.deadMonster);
            SEND(c, ActorDisapearList, gone);
            putSlimeInView(c, p);
        }
    }
}

int PlayServer::worldTimeout(int timeout) const
{
    const Clock::time_point now = Clock::now();
    auto shorten = [&](Clock::time_point at) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(at - now).count();
        const int ms = static_cast<int>(std::clamp<long long>(left, 0, 60'000));
        timeout = timeout < 0 ? ms : std::min(timeout, ms);
    };
    for (const auto& [id, p] : plays_) {
        shorten(p.nextWalk);
        if (p.passerby)
            shorten(p.leaveAt);
        if (p.monsterId == 0)
            shorten(p.respawnAt);
    }
    return timeout;
}

bool PlayServer::sceneCommand(const std::string& key, long long value)
{
    if (value < 1 || value > 600'000)
        return false;
    const int v = static_cast<int>(value);
    if (key == "walk")
        scene_.walkMs = v;
    else if (key == "leave")
        scene_.leaveMs = v;
    else if (key == "respawn")
        scene_.respawnMs = v;
    else if (key == "hits" && v <= 100)
        scene_.hits = v;
    else if (key == "done" && quest(v))
        scene_.done.insert(v);
    else
        return false;
    return true;
}
