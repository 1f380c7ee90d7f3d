// The guild beast's boss calls and the territory war of the game server: the call's
// refusals in their order (post, cool-down, the beast's level, the level's boss) and the
// state both members get once a boss is called; the territory answers off the manor's day,
// the score list on its command, and a manor's holder, award and giving up; the boss's
// lair, open while its fight lasts, and the win told there.
#include "protocol/pk_player_guild.h"
#include "protocol/pk_player_world.h"
#include "support/WorldEntry.h"
#include "testserver/ServerFixture.h"

namespace testserver {
namespace {

class GuildWarPlay : public ServerFixture {
protected:
    std::int64_t enter(TestClient& game, const std::string& account = kAccount, const std::string& password = kPassword)
    {
        return worldentry::enterWithFirstCharacter(game, toLobby(game, account, password));
    }
    int call(TestClient& game, int level, int bossId)
    {
        pk::U2GS_requestGodAnimalFightBoss r{};
        r.level = static_cast<std::int8_t>(level);
        r.bossId = bossId;
        EXPECT_TRUE(SEND_PK(game, U2GS_requestGodAnimalFightBoss, r));
        pk::GS2U_resultGodAnimalFightBoss a;
        EXPECT_TRUE(EXPECT_PK(game, GS2U_resultGodAnimalFightBoss, a));
        return a.result;
    }
    template <class Request, class Answer>
    int ask(TestClient& game, int id, const Request& r, std::size_t (*size)(const Request&),
            void (*write)(char*&, const Request&), int answerId, bool (*read)(pk::Reader&, Answer&))
    {
        EXPECT_TRUE(game.send(id, r, size, write));
        Answer a{};
        EXPECT_TRUE(game.expect(answerId, a, read));
        return a.result;
    }
};

#define ASK_CODE(client, Req, req, Ans)                                                                                \
    ask(client, pk::MSG_##Req, req, pk::SizeOf##Req, pk::Write##Req, pk::MSG_##Ans, pk::Read##Ans)

TEST_F(GuildWarPlay, BossCallsAreRefusedInOrderAndACallIsToldToEveryMember)
{
    ASSERT_TRUE(server.ok("character alice Aria level=40"));
    ASSERT_TRUE(server.ok("account bob hunter2"));
    ASSERT_TRUE(server.ok("character bob Bram level=20"));
    TestClient aria;
    enter(aria);
    EXPECT_EQ(-3, call(aria, 2, 9002)) << "outside a guild";
    ASSERT_TRUE(server.ok("guild-found game Wolves Bram"));
    TestClient bram;
    enter(bram, "bob", "hunter2");
    struct Case {
        const char* step;  // a control command first, or null
        int level, bossId, result;
    };
    const Case cases[] = {
        {nullptr, 2, 9002, -1},  // a level-1 beast
        {"guild-beast Wolves 3", 4, 9004, -1},
        {nullptr, 3, 9002, -1},  // not that level's boss
        {nullptr, 1, 9002, -1},
        {nullptr, 3, 9003, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " " << c.bossId);
        if (c.step) {
            ASSERT_TRUE(server.ok(c.step));
        }
        EXPECT_EQ(c.result, call(aria, c.level, c.bossId));
    }
    // Both members hear of the fight and the call's cool-down (after the state the level's
    // command sent them).
    for (TestClient* who : {&aria, &bram}) {
        pk::GS2U_guildGodAnimal state{};
        for (int i = 0; i < 2 && state.bossFight == 0; ++i)
            ASSERT_TRUE(EXPECT_PK(*who, GS2U_guildGodAnimal, state));
        EXPECT_EQ(3, state.level);
        EXPECT_EQ(1, state.bossFight);
        EXPECT_GT(state.bossCooldown, 3500);
        EXPECT_LE(state.bossCooldown, 3600);
        EXPECT_GT(state.bossTimeLeft, 0);
    }
    EXPECT_EQ(-2, call(aria, 2, 9002)) << "cooling down";
    EXPECT_EQ(-3, call(bram, 2, 9002)) << "a member of rank 0";
    // Asked anew, the state keeps the call.
    ASSERT_TRUE(SEND_PK(bram, U2GS_requestGetGuildGodAnimal, pk::U2GS_requestGetGuildGodAnimal{}));
    pk::GS2U_guildGodAnimal again;
    ASSERT_TRUE(EXPECT_PK(bram, GS2U_guildGodAnimal, again));
    EXPECT_EQ(1, again.bossFight);
    EXPECT_GT(again.bossCooldown, 0);
}

TEST_F(GuildWarPlay, TerritoryAnswersFollowTheDayTheEnrolmentsAndTheManors)
{
    ASSERT_TRUE(server.ok("character alice Aria level=40"));
    ASSERT_TRUE(server.ok("account bob hunter2"));
    ASSERT_TRUE(server.ok("character bob Bram level=20"));
    TestClient aria;
    enter(aria);
    EXPECT_EQ(-1, ASK_CODE(aria, U2GS_EnrollUnionBattle, pk::U2GS_EnrollUnionBattle{}, GS2U_EnrollUnionBattleAck))
        << "outside a guild";
    ASSERT_TRUE(server.ok("guild-found game Wolves Bram"));
    TestClient bram;
    enter(bram, "bob", "hunter2");
    // The world's map (1) is no manor map on any day.
    EXPECT_EQ(-2, ASK_CODE(aria, U2GS_EnrollUnionBattle, pk::U2GS_EnrollUnionBattle{}, GS2U_EnrollUnionBattleAck));
    EXPECT_EQ(-1, ASK_CODE(aria, U2GS_RequestEnterUnionBattle, pk::U2GS_RequestEnterUnionBattle{},
                           GS2U_RequestEnterUnionBattleAck));

    ASSERT_TRUE(SEND_PK(aria, U2GS_RequestUnionScore, pk::U2GS_RequestUnionScore{}));
    pk::GS2U__UnionScore none;
    ASSERT_TRUE(EXPECT_PK(aria, GS2U__UnionScore, none));
    EXPECT_TRUE(none.scores.empty());
    ASSERT_TRUE(server.ok("territory-score Wolves 70000"));
    for (TestClient* who : {&aria, &bram}) {
        pk::GS2U__UnionScore list;
        ASSERT_TRUE(EXPECT_PK(*who, GS2U__UnionScore, list));
        ASSERT_EQ(1u, list.scores.size());
        EXPECT_EQ("Wolves", list.scores[0].guildName);
        EXPECT_EQ(70000, list.scores[0].points);
        EXPECT_EQ(2, list.scores[0].count);
    }

    auto holder = [&](int map) {
        pk::U2GS_GetManorOccupy r{};
        r.mapId = map;
        EXPECT_TRUE(SEND_PK(aria, U2GS_GetManorOccupy, r));
        pk::GS2U_GetManorOccupyAck a;
        EXPECT_TRUE(EXPECT_PK(aria, GS2U_GetManorOccupyAck, a));
        EXPECT_EQ(map, a.mapId);
        return a.holder < 0 ? std::string() : a.guildName;
    };
    EXPECT_EQ("", holder(4));
    ASSERT_TRUE(server.ok("manor 4 Wolves"));
    EXPECT_EQ("Wolves", holder(4));
    struct Case {
        TestClient* who;
        bool award;  // else give up
        int map, result;
    };
    const Case cases[] = {
        {&aria, true, 8, -1},                                               // not held
        {&bram, true, 4, 0},                                                // any member collects
        {&aria, true, 4, -2},                                               // once
        {&bram, false, 4, -2},                                              // the chairman only
        {&aria, false, 8, -1}, {&aria, false, 4, 0}, {&aria, true, 4, -1},  // given up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.award ? "award " : "give up ") << c.map);
        if (c.award) {
            pk::U2GS_GainUnionBattleAward r{};
            r.mapId = c.map;
            EXPECT_EQ(c.result, ASK_CODE(*c.who, U2GS_GainUnionBattleAward, r, GS2U_GainUnionBattleAwardAck));
        } else {
            pk::U2GS_GaveUpManor r{};
            r.mapId = c.map;
            EXPECT_EQ(c.result, ASK_CODE(*c.who, U2GS_GaveUpManor, r, GS2U_GaveUpManorAck));
        }
    }
    EXPECT_EQ("", holder(4));

    ASSERT_TRUE(server.ok("territory-open Wolves"));
    for (TestClient* who : {&aria, &bram}) {
        pk::GS2U_CanEnterManorUnionID open;
        ASSERT_TRUE(EXPECT_PK(*who, GS2U_CanEnterManorUnionID, open));
        ASSERT_EQ(1u, open.guildIds.size());
        EXPECT_GT(open.guildIds[0], 0);
    }
    EXPECT_FALSE(server.ok("territory-open Nobody"));

    // The battle's opening moves a fighter onto its battle map, its end back to the entry place.
    // ("game" is the newest game connection, Bram's.)
    ASSERT_TRUE(server.ok("territory-battle game 131"));
    pk::ChangeMap there;
    ASSERT_TRUE(EXPECT_PK(bram, ChangeMap, there));
    EXPECT_EQ(131, there.mapDataId);
    ASSERT_TRUE(server.ok("territory-leave game"));
    pk::ChangeMap back;
    ASSERT_TRUE(EXPECT_PK(bram, ChangeMap, back));
    EXPECT_EQ(1, back.mapDataId);
    pk::LookInfoNpcList npcs;
    ASSERT_TRUE(EXPECT_PK(bram, LookInfoNpcList, npcs));
    EXPECT_FALSE(npcs.npcs.empty()) << "the town's NPCs in view again";
    EXPECT_FALSE(server.ok("territory-leave nobody"));
}

TEST_F(GuildWarPlay, TheBossLairOpensWhileItsFightLastsAndHearsOfTheWin)
{
    ASSERT_TRUE(server.ok("character alice Aria level=40"));
    TestClient aria;
    enter(aria);
    auto enterLair = [&] {
        EXPECT_TRUE(SEND_PK(aria, U2GS_requestEnterAnimalFightBossMap, pk::U2GS_requestEnterAnimalFightBossMap{}));
        pk::GS2U_resultEnterGodAnimalFightBossMap a;
        EXPECT_TRUE(EXPECT_PK(aria, GS2U_resultEnterGodAnimalFightBossMap, a));
        return a.result;
    };
    EXPECT_EQ(-2, enterLair()) << "outside a guild";
    ASSERT_TRUE(server.ok("guild-found game Wolves"));
    ASSERT_TRUE(server.ok("guild-beast Wolves 3"));
    EXPECT_EQ(-2, enterLair()) << "no boss called";
    EXPECT_FALSE(server.ok("guild-beast-won Wolves")) << "no fight to win";
    EXPECT_EQ(1, call(aria, 3, 9003));
    EXPECT_EQ(1, enterLair());
    pk::ChangeMap lair;
    ASSERT_TRUE(EXPECT_PK(aria, ChangeMap, lair));
    EXPECT_EQ(149, lair.mapDataId);
    ASSERT_TRUE(server.ok("guild-beast-won Wolves"));
    pk::GS2U_GodAnimalFightBossResult won;
    ASSERT_TRUE(EXPECT_PK(aria, GS2U_GodAnimalFightBossResult, won));
    EXPECT_EQ(1, won.result);
    // Leaving the lair puts the hero back at the entry place with the town's NPCs in view
    // again: the map change drops the lair's actors, the Elder among them.
    ASSERT_TRUE(server.ok("guild-beast-leave game"));
    pk::ChangeMap back;
    ASSERT_TRUE(EXPECT_PK(aria, ChangeMap, back));
    EXPECT_EQ(1, back.mapDataId);
    pk::LookInfoNpcList npcs;
    ASSERT_TRUE(EXPECT_PK(aria, LookInfoNpcList, npcs));
    EXPECT_FALSE(npcs.npcs.empty());
    EXPECT_FALSE(server.ok("guild-beast-leave nobody"));
    // The fight is over.
    EXPECT_EQ(-2, enterLair());
    EXPECT_FALSE(server.ok("guild-beast-won Wolves"));
}

}  // namespace
}  // namespace testserver
