// The players in the world see each other: a character entering the world gets the
// others in view (LookInfoPlayerList) and comes into their view; its walks and stops reach
// them as PlayerMoveInfo and PlayerStopMove_S2C (never back to the walker, whose own path
// the client keeps); leaving the world takes it out of their view (ActorDisapearList).
// Positions are what each client last said of its hero, in memory only.
#include <cstdint>
#include <map>
#include <vector>

#include "GameArtifact.h"
#include "GameFeature.h"
#include "protocol/pk_player_world.h"

namespace {

class GamePlayers : public GameFeature {
public:
    using GameFeature::GameFeature;

    void worldEntered(Conn& c) override
    {
        const PlayServer::Place entry = server.entrySpot(c);
        Where& here = where_[c.characterId];
        here = {entry.x, entry.y};
        pk::LookInfoPlayerList others;
        for (const auto& [id, pos] : where_) {
            if (id == c.characterId)
                continue;
            if (Conn* other = server.worldConn(id)) {
                if (auto look = lookOf(*other))
                    others.players.push_back(*look);
                if (auto me = lookOf(c)) {
                    pk::LookInfoPlayerList list;
                    list.players.push_back(*me);
                    SEND(*other, LookInfoPlayerList, list);
                }
            }
        }
        if (!others.players.empty())
            SEND(c, LookInfoPlayerList, others);
    }

    void closed(Conn& c) override
    {
        if (where_.erase(c.characterId) == 0)
            return;
        pk::ActorDisapearList gone;
        gone.actorIds.push_back(c.characterId);
        forOthers(c, [&](Conn& other) { SEND(other, ActorDisapearList, gone); });
    }

    bool onMessage(Conn& c, int id, pk::Reader& in) override
    {
        switch (id) {
        case pk::MSG_PlayerMoveTo:
            take(in, pk::ReadPlayerMoveTo, [&](const pk::PlayerMoveTo& m) {
                if (!m.points.empty())
                    where_[c.characterId] = {m.points.back().x, m.points.back().y};
                pk::PlayerMoveInfo moves;
                pk::MoveInfo path{};
                path.actorId = c.characterId;
                path.points.push_back(pk::PosInfo{m.x, m.y});
                path.points.insert(path.points.end(), m.points.begin(), m.points.end());
                moves.paths.push_back(path);
                forOthers(c, [&](Conn& other) { SEND(other, PlayerMoveInfo, moves); });
            });
            return true;
        case pk::MSG_PlayerStopMove:
            take(in, pk::ReadPlayerStopMove, [&](const pk::PlayerStopMove& m) {
                where_[c.characterId] = {m.x, m.y};
                pk::PlayerStopMove_S2C stop{};
                stop.playerId = c.characterId;
                stop.x = m.x;
                stop.y = m.y;
                forOthers(c, [&](Conn& other) { SEND(other, PlayerStopMove_S2C, stop); });
            });
            return true;
        default: return false;
        }
    }

private:
    struct Where {
        std::int16_t x = 0, y = 0;
    };

    std::optional<pk::LookInfoPlayer> lookOf(Conn& c)
    {
        const std::optional<Store::Character> ch = server.worldCharacter(c);
        const auto at = where_.find(c.characterId);
        if (!ch || at == where_.end())
            return std::nullopt;
        pk::LookInfoPlayer p;
        p.playerId = ch->id;
        p.name = ch->name;
        p.hpPercent = 100;
        p.x = at->second.x;
        p.y = at->second.y;
        p.speed = 100;
        p.level = static_cast<std::int16_t>(ch->level);
        // The look flags: bit 1 the sex, bits 2-3 the camp, as the hero's own base record tells them.
        p.bits = (ch->sex & 1) << 1 | (ch->camp & 3) << 2;
        p.faction = ch->faction;
        artifactLook(server, ch->id, p);
        return p;
    }

    template <class Each>
    void forOthers(const Conn& c, Each each)
    {
        for (const auto& [id, pos] : where_) {
            if (id != c.characterId)
                if (Conn* other = server.worldConn(id))
                    each(*other);
        }
    }

    std::map<std::int64_t, Where> where_;  // characters in the world, by id
};

}  // namespace

QV_GAME_FEATURE(GamePlayers)
