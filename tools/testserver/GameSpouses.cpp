// The couples' love effects: while both spouses of a marriage (the marriages of
// GamePlayerInfo.cpp, in the store) are in the world, every character there is told that
// each of the two has the spouse on the same map, with the couple's love level as the
// effect's mode, when the second enters. When one leaves, the others are told that the one
// who stays has not. A feature of its own so that it runs after the players' feature has
// put a newcomer in the others' view.
#include <cstdint>
#include <optional>
#include <vector>

#include "GameFeature.h"
#include "protocol/pk_player_social.h"

namespace {

class GameSpouses : public GameFeature {
public:
    using GameFeature::GameFeature;

    void worldEntered(Conn& c) override
    {
        const std::optional<Couple> couple = coupleOf(c.characterId);
        if (!couple || !server.worldConn(couple->spouse))
            return;
        for (std::int64_t id : {c.characterId, couple->spouse})
            tellWorld(nullptr, id, true, couple->love);
    }

    void closed(Conn& c) override
    {
        if (c.characterId == 0 || c.stage != PlayServer::Stage::World)
            return;
        const std::optional<Couple> couple = coupleOf(c.characterId);
        const Conn* spouse = couple ? server.worldConn(couple->spouse) : nullptr;
        if (spouse && spouse != &c)
            tellWorld(&c, couple->spouse, false, couple->love);
    }

private:
    struct Couple {
        std::int64_t spouse;
        std::int32_t love;
    };

    std::optional<Couple> coupleOf(std::int64_t id)
    {
        Store::Statement s(server.store(), "SELECT spouse, love FROM marriages WHERE character = ? AND spouse > 0");
        s.bind(id);
        if (!s.row())
            return std::nullopt;
        return Couple{s.integer(0), static_cast<std::int32_t>(s.integer(1))};
    }

    // Whether `id` has the spouse on the same map, to every character in the world but `except`.
    void tellWorld(const Conn* except, std::int64_t id, bool together, std::int32_t mode)
    {
        pk::GS2U_MarriageInMapEffect effect{};
        effect.playerId = id;
        effect.sameMap = together ? 1 : 0;
        effect.effectMode = mode;
        std::vector<std::int64_t> ids;
        Store::Statement s(server.store(), "SELECT id FROM characters");
        while (s.row())
            ids.push_back(s.integer(0));
        for (std::int64_t character : ids) {
            Conn* c = server.worldConn(character);
            if (c && c != except)
                SEND(*c, GS2U_MarriageInMapEffect, effect);
        }
    }
};

}  // namespace

QV_GAME_FEATURE(GameSpouses)
