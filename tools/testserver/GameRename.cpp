// The game server's rename card (item 8201, the sample global setup's "renameItemID"):
// using one from the bag lets the character take a new name in the lobby (its rename
// flag in the store, cleared by the rename itself; the hero's rename count is 1 while
// it is set). Cards come from the `renamecard` control command.
#include <cstdint>
#include <optional>
#include <string>

#include "GameFeature.h"
#include "GameItems.h"
#include "protocol/pk_player_items.h"
#include "protocol/pk_player_playerinfo.h"
#include "protocol/pk_player_world.h"

namespace {

constexpr std::int32_t kRenameCard = 8201;

}  // namespace

class GameRename : public GameFeature {
public:
    explicit GameRename(PlayServer& server) : GameFeature(server) { GameItems::knowKind(kRenameCard, 99, 0, false); }

    // A card used and the new name not yet taken: the hero's rename count is 1 (the
    // character window offers no second card).
    void heroInfo(Conn& c, pk::PlayerBaseInfo& hero) override
    {
        const auto ch = server.store().character(c.characterId);
        if (ch && ch->renameFlag > 0)
            hero.renameCount = 1;
    }

    bool onMessage(Conn& c, int id, pk::Reader& in) override
    {
        if (c.stage != PlayServer::Stage::World || id != pk::MSG_U2GS_UseRenameItem)
            return false;
        take(in, pk::ReadU2GS_UseRenameItem, [&](const auto&) { useCard(c); });
        return true;
    }

    std::optional<Answer> command(const std::string& verb, const std::string& args) override
    {
        if (verb != "renamecard")
            return std::nullopt;
        Conn* c = server.findConn(args.empty() ? "game" : args);
        GameItems* items = server.feature<GameItems>();
        if (!c || c->stage != PlayServer::Stage::World || !items)
            return Answer{false, "usage: renamecard [game|CONN] (a connection in the world)"};
        if (!items->give(*c, kRenameCard, 1))
            return Answer{false, "the bag is full"};
        return Answer{true, std::to_string(c->id)};
    }

private:
    // 1 used (the character may take a new name); -1 no card in the bag; -2 a new name
    // is open already.
    void useCard(Conn& c)
    {
        const auto ch = server.worldCharacter(c);
        GameItems* items = server.feature<GameItems>();
        int result = 1;
        if (!ch || ch->renameFlag > 0)
            result = -2;
        else if (!items || !items->consume(c, kRenameCard, 1))
            result = -1;
        if (result == 1) {
            Store::Statement(server.store(), "UPDATE characters SET rename_flag = 1 WHERE id = ?")
                .bind(c.characterId)
                .done();
        }
        server.say("rename card " + std::to_string(c.characterId) + " result=" + std::to_string(result));
        pk::GS2U_UseRenameItemAck answer{};
        answer.result = std::int8_t(result);
        SEND(c, GS2U_UseRenameItemAck, answer);
    }
};

QV_GAME_FEATURE(GameRename)
