#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "GameFeature.h"

// The game server's items (GameItems.cpp): the hero's bag sent on entering the world, item
// use, the NPC shop, a trade in which the server plays the other player (the control
// command "trade"), and compounding. Each character's bag and money live in memory for
// the server's run. Other features reach a character's bag and purse through the members
// below; every change reaches the client as the item messages tell it.
class GameItems : public GameFeature {
public:
    explicit GameItems(PlayServer& server);
    ~GameItems() override;

    void worldEntered(Conn& c) override;
    bool onMessage(Conn& c, int id, pk::Reader& in) override;
    std::optional<Answer> command(const std::string& verb, const std::string& args) override;

    // What the server knows of an item of the sample item table beyond the built-in ones:
    // its stack size, the shop's unit price and whether it may be traded.
    static void knowKind(std::int32_t dataId, std::int32_t maxAmount, std::int32_t price, bool tradable);

    struct Item {
        std::int64_t id;
        std::int32_t dataId;
        std::int16_t cell;
        std::int32_t amount;
        bool bound;
        std::int32_t param1;  // a rune's property type and value
        std::int32_t param2;
    };
    // The bag of a character in the world (c's), by item id.
    std::optional<Item> item(Conn& c, std::int64_t itemId);
    std::int32_t count(Conn& c, std::int32_t dataId);
    // The item of that kind given last (the highest id), or none.
    std::optional<Item> newestOf(Conn& c, std::int32_t dataId);
    // Sets an item's two parameters (sent with it from then on); false when it is not there.
    bool setParams(Conn& c, std::int64_t itemId, std::int32_t param1, std::int32_t param2);
    // Puts pieces in the bag (with the two parameters: a stack takes only its own);
    // false, with nothing given, when they do not fit.
    bool give(Conn& c, std::int32_t dataId, std::int64_t pieces, bool bound = false, std::int32_t param1 = 0,
              std::int32_t param2 = 0);
    // Takes pieces off one item; false, with nothing taken, when it is not there or short.
    bool take(Conn& c, std::int64_t itemId, std::int32_t pieces);
    // Takes pieces of a kind, stack after stack in cell order; false, with nothing taken,
    // when the bag holds fewer.
    bool consume(Conn& c, std::int32_t dataId, std::int32_t pieces);
    std::int64_t money(Conn& c);
    // Pays from the purse; false, with nothing paid, when it holds less.
    bool pay(Conn& c, std::int64_t amount);
    void earn(Conn& c, std::int64_t amount);

    struct CharacterItems;

private:
    CharacterItems* of(const Conn& c);  // null unless c's character is in the world

    std::map<std::int64_t, std::shared_ptr<CharacterItems>> items_;  // by character, memory only
};
