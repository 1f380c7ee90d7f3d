// The rankings and the cross-server arena of the game server: the rank lists from the
// store's characters, the masters' enrolment, the ladder's challenges and log, the
// guild-war board on its command, and the arena played by a second server on the same
// store (the ticket the home server leaves, the arena's world, the fight's end that sends
// the hero home with its record kept).
#include <filesystem>
#include <fstream>

#include "protocol/pk_player_guild.h"
#include "protocol/pk_player_playerinfo.h"
#include "protocol/pk_player_rankings.h"
#include "protocol/pk_player_world.h"
#include "protocol/pk_toplist.h"
#include "support/TestFiles.h"
#include "support/WorldEntry.h"
#include "testserver/ServerFixture.h"

namespace testserver {
namespace {

namespace fs = std::filesystem;

// Runs the ranking and arena features on a store file in a directory of the test's own, so that a
// second server can open the same file. Commands create the accounts and characters first, since
// the ranks and the character that enter picks come from them. The tests then send a request and
// read its answer, with ASK for requests left at their default values. Events no client can cause,
// such as the start of the guild war or the end of an arena fight, are set off by further
// commands.
class RankPlay : public ServerFixture {
protected:
    // Sets dir_ as a side effect, so dir_ is usable only once the fixture has asked for the path.
    std::string storePath() override
    {
        dir_ = testsupport::freshDir();
        return (dir_ / "store.db").string();
    }

    // Into the world with the account's first character; its id.
    std::int64_t enter(TestClient& game, const std::string& account = kAccount, const std::string& password = kPassword)
    {
        return worldentry::enterWithFirstCharacter(game, toLobby(game, account, password));
    }

    // Sends a value-initialised Request. size and write are typed on Request, but id is a plain
    // int that the compiler cannot match to it; ASK keeps them together.
    template <class Request>
    bool ask(TestClient& game, int id, std::size_t (*size)(const Request&), void (*write)(char*&, const Request&))
    {
        return game.send(id, Request{}, size, write);
    }

    // Holds the store and the files a test writes beside it, such as head.png.
    fs::path dir_;
};

// Builds the type, the id and both functions from one name: ASK(game, U2GS_OpenLadderUI) passes
// pk::MSG_U2GS_OpenLadderUI, pk::SizeOfU2GS_OpenLadderUI and pk::WriteU2GS_OpenLadderUI. It calls
// the fixture's ask, so it works only inside this fixture's tests.
#define ASK(client, Name) ask<pk::Name>(client, pk::MSG_##Name, pk::SizeOf##Name, pk::Write##Name)

TEST_F(RankPlay, RankListsFollowTheCharactersOfTheStore)
{
    ASSERT_TRUE(server.ok("account bob hunter2"));
    ASSERT_TRUE(server.ok("character alice Aria level=30 class=2"));
    ASSERT_TRUE(server.ok("character bob Bram level=55 class=1"));
    TestClient game;
    enter(game);

    ASSERT_TRUE(ASK(game, U2GS_LoadTopPlayerLevelList));
    pk::GS2U_LoadTopPlayerLevelList levels;
    ASSERT_TRUE(EXPECT_PK(game, GS2U_LoadTopPlayerLevelList, levels));
    // The order is by level and not by creation: Bram at 55 stands before Aria at 30, though Aria
    // was made first.
    ASSERT_EQ(levels.rows.size(), 2u);
    EXPECT_EQ(levels.rows[0].name, "Bram");
    EXPECT_EQ(levels.rows[0].place, 1);
    EXPECT_EQ(levels.rows[0].job, 1);
    EXPECT_EQ(levels.rows[1].name, "Aria");
    EXPECT_EQ(levels.rows[1].fightingCapacity, 3000);

    ASSERT_TRUE(ASK(game, U2GS_LoadTopPlayerMoneyList));
    pk::GS2U_LoadTopPlayerMoneyList money;
    ASSERT_TRUE(EXPECT_PK(game, GS2U_LoadTopPlayerMoneyList, money));
    ASSERT_EQ(money.rows.size(), 2u);
    EXPECT_EQ(money.rows[0].money, 1000);

    // No character has a tower result, and the request is still answered, with an empty list.
    ASSERT_TRUE(ASK(game, U2GS_LoadTopPlayerZXTList));
    pk::GS2U_LoadTopPlayerZXTList tower;
    ASSERT_TRUE(EXPECT_PK(game, GS2U_LoadTopPlayerZXTList, tower));
    EXPECT_TRUE(tower.rows.empty());

    // The team comes from this command: 7 is the gates count in the list, and the names become its
    // members in the order given, so index 1 is Bram.
    ASSERT_TRUE(server.ok("gate-team 125 7 Aria Bram"));
    ASSERT_TRUE(ASK(game, U2GS_LoadTopPlayerTianGuanList));
    pk::GS2U_LoadTopPlayerTianGuanList gates;
    ASSERT_TRUE(EXPECT_PK(game, GS2U_LoadTopPlayerTianGuanList, gates));
    ASSERT_EQ(gates.teams.size(), 1u);
    EXPECT_EQ(gates.teams[0].gates, 7);
    ASSERT_EQ(gates.teams[0].members.size(), 2u);
    EXPECT_EQ(gates.teams[0].members[1].name, "Bram");
}

TEST_F(RankPlay, MastersEnrolmentNeedsLevelFortyAndIsTakenOnce)
{
    ASSERT_TRUE(server.ok("account bob hunter2"));
    ASSERT_TRUE(server.ok("character alice Aria level=39"));
    ASSERT_TRUE(server.ok("character bob Mira level=40"));
    TestClient aria;
    enter(aria);
    TestClient mira;
    enter(mira, "bob", "hunter2");
    pk::U2GS_MasterEroll enrol{};
    enrol.npcActorId = 1'000'000'003;
    // The rows run in order, and the last one depends on the row before it having enrolled Mira.
    // Levels 39 and 40 stand on either side of the limit.
    const struct {
        const char* step;
        TestClient* who;
        int result;
    } cases[] = {{"below level 40", &aria, -2}, {"at level 40", &mira, 1}, {"a second time", &mira, -3}};
    for (const auto& c : cases) {
        ASSERT_TRUE(SEND_PK(*c.who, U2GS_MasterEroll, enrol)) << c.step;
        pk::GS2U_MasterErollResult answer{};
        // Starts at a value no row expects, so that an unread answer does not pass for a code.
        answer.result = 1000;
        ASSERT_TRUE(EXPECT_PK(*c.who, GS2U_MasterErollResult, answer)) << c.step;
        EXPECT_EQ(answer.result, c.result) << c.step;
    }
    pk::U2GS_EnterMasterMap map{};
    map.unused = 1;
    // Both send the same request. Aria's refused enrolment has left no trace, so she gets -1 and
    // Mira 0.
    for (TestClient* who : {&aria, &mira}) {
        ASSERT_TRUE(SEND_PK(*who, U2GS_EnterMasterMap, map));
        pk::GS2U_EnterMasterMap entered{};
        entered.result = 1000;
        ASSERT_TRUE(EXPECT_PK(*who, GS2U_EnterMasterMap, entered));
        EXPECT_EQ(entered.result, who == &mira ? 0 : -1) << "only the enrolled enter";
    }
    ASSERT_TRUE(ASK(aria, U2GS_MasterPlayerRelationList));
    pk::GS2U_MasterPlayerRelationList matches;
    ASSERT_TRUE(EXPECT_PK(aria, GS2U_MasterPlayerRelationList, matches));
    ASSERT_EQ(matches.matches.size(), 1u);
    EXPECT_EQ(matches.matches[0].name1, "Mira");
    // With one master enrolled the match has no opponent yet, and its second name is empty.
    EXPECT_EQ(matches.matches[0].name2, "");
    EXPECT_EQ(matches.matches[0].stage, 1);
    // The command reaches the newest game connection. Mira entered after Aria, so she gets the
    // timer; entering them the other way round would send it to Aria.
    ASSERT_TRUE(server.ok("masters-time 30 game"));
    pk::GS2U_MasterReadyRemainTimer timer{};
    ASSERT_TRUE(EXPECT_PK(mira, GS2U_MasterReadyRemainTimer, timer)) << "the newest game connection";
    EXPECT_EQ(timer.timeLeft, 30);
    ASSERT_TRUE(ASK(mira, U2GS_LeaveMaster));
    pk::GS2U_LeaveMaster left{};
    // Set to 5 so that the 0 checked below has to come from the answer.
    left.state = 5;
    ASSERT_TRUE(EXPECT_PK(mira, GS2U_LeaveMaster, left));
    EXPECT_EQ(left.state, 0);
}

// Places go by the first visit to the ladder and not by level: Aria at level 50 opens it first and
// gets place 1, Bram at level 60 comes second and gets place 2. Only the won challenge turns them
// round.
TEST_F(RankPlay, TheLadderGivesPlacesInOrderAndAWonChallengeSwapsThem)
{
    ASSERT_TRUE(server.ok("account bob hunter2"));
    ASSERT_TRUE(server.ok("character alice Aria level=50"));
    ASSERT_TRUE(server.ok("character bob Bram level=60"));
    TestClient aria;
    const std::int64_t ariaId = enter(aria);
    ASSERT_TRUE(ASK(aria, U2GS_OpenLadderUI));
    pk::GS2U_LadderMyTopInfo mine{};
    ASSERT_TRUE(EXPECT_PK(aria, GS2U_LadderMyTopInfo, mine));
    EXPECT_EQ(mine.rank, 1);
    EXPECT_EQ(mine.challengesLeft, 5);

    TestClient bram;
    enter(bram, "bob", "hunter2");
    ASSERT_TRUE(ASK(bram, U2GS_OpenLadderUI));
    // The rivals are read before Bram's own place, in the order the server sends them.
    pk::GS2U_LadderRivalInfo rivals;
    ASSERT_TRUE(EXPECT_PK(bram, GS2U_LadderRivalInfo, rivals));
    ASSERT_EQ(rivals.rivals.size(), 1u);
    EXPECT_EQ(rivals.rivals[0].playerId, ariaId);
    ASSERT_TRUE(EXPECT_PK(bram, GS2U_LadderMyTopInfo, mine));
    EXPECT_EQ(mine.rank, 2);

    pk::U2GS_LadderRequestFight fight{};
    fight.playerId = 12345;  // no rival of his
    ASSERT_TRUE(SEND_PK(bram, U2GS_LadderRequestFight, fight));
    pk::GS2U_LadderFightResult result{};
    ASSERT_TRUE(EXPECT_PK(bram, GS2U_LadderFightResult, result));
    // The refused request costs nothing: after the real fight Bram has 4 challenges left, one
    // below the 5 of a first visit.
    EXPECT_EQ(result.result, -1);

    fight.playerId = ariaId;
    ASSERT_TRUE(SEND_PK(bram, U2GS_LadderRequestFight, fight));
    ASSERT_TRUE(EXPECT_PK(bram, GS2U_LadderFightResult, result));
    EXPECT_EQ(result.result, 1);
    pk::GS2U_LadderSinalLog entry;
    ASSERT_TRUE(EXPECT_PK(bram, GS2U_LadderSinalLog, entry));
    EXPECT_EQ(entry.name, "Aria");
    EXPECT_EQ(entry.kind, 1);
    // The outcome is told from the reader's side: 0 for Bram, who won, and 1 in Aria's log of the
    // same fight.
    EXPECT_EQ(entry.outcome, 0) << "the higher level wins";
    ASSERT_TRUE(EXPECT_PK(bram, GS2U_LadderMyTopInfo, mine));
    EXPECT_EQ(mine.rank, 1);
    EXPECT_EQ(mine.challengesLeft, 4);
    // Aria sent no request for this; the server pushes it to her. The name is now the
    // challenger's, and the rank is her own new place after the swap.
    ASSERT_TRUE(EXPECT_PK(aria, GS2U_LadderSinalLog, entry)) << "the rival hears of it";
    EXPECT_EQ(entry.name, "Bram");
    EXPECT_EQ(entry.rank, 2);

    // The places and the log are in the store: a new visit finds them.
    ASSERT_TRUE(ASK(aria, U2GS_OpenLadderUI));
    pk::GS2U_LadderTopInfo top;
    ASSERT_TRUE(EXPECT_PK(aria, GS2U_LadderTopInfo, top));
    ASSERT_EQ(top.players.size(), 2u);
    EXPECT_EQ(top.players[0].name, "Bram");
    pk::GS2U_LadderLogResult logs;
    ASSERT_TRUE(EXPECT_PK(aria, GS2U_LadderLogResult, logs));
    // One entry only: the refused request against 12345 left nothing in the log.
    ASSERT_EQ(logs.logs.size(), 1u);
    EXPECT_EQ(logs.logs[0].outcome, 1);
}

TEST_F(RankPlay, TheGuildWarOpensOnlyOnItsCommand)
{
    ASSERT_TRUE(server.ok("character alice Aria level=50"));
    TestClient game;
    enter(game);
    // Asked before the command as well, so that the 0 at the end is known to be the command's
    // doing.
    ASSERT_TRUE(ASK(game, U2GS_enterGuildFightMap));
    pk::GS2U_enterGuildFightMapRequest entry{};
    ASSERT_TRUE(EXPECT_PK(game, GS2U_enterGuildFightMapRequest, entry));
    EXPECT_EQ(entry.result, -1);
    // The first two numbers come back as the board's own score and the other side's. The same
    // command also pushes the icon to the client, without a request.
    ASSERT_TRUE(server.ok("gangwar game 30 12 45"));
    pk::GS2U_showGuildFightIcon icon{};
    ASSERT_TRUE(EXPECT_PK(game, GS2U_showGuildFightIcon, icon));
    ASSERT_TRUE(ASK(game, U2GS_getGuildFightingScore));
    pk::GS2U_getGuildFightScore board;
    ASSERT_TRUE(EXPECT_PK(game, GS2U_getGuildFightScore, board));
    EXPECT_EQ(board.score, 30);
    EXPECT_EQ(board.otherScore, 12);
    ASSERT_EQ(board.players.size(), 1u);
    EXPECT_EQ(board.players[0].name, "Aria");
    ASSERT_TRUE(ASK(game, U2GS_enterGuildFightMap));
    // entry still holds -1 from the first attempt, so the 0 has to come from this answer.
    ASSERT_TRUE(EXPECT_PK(game, GS2U_enterGuildFightMapRequest, entry));
    EXPECT_EQ(entry.result, 0);
}

// Goes through the two servers in turn: the hero applies at home and is offered the move, the
// accepted move leaves the ticket, the arena takes the hero and writes the result, and home reads
// it back. The order cannot change, because each stage needs what the one before left in the
// shared store.
TEST_F(RankPlay, TheArenaServerTakesTheHeroTheHomeServerSentAndSendsItHomeWithItsRecord)
{
    ASSERT_TRUE(server.ok("character alice Aria level=60 class=2"));
    netsupport::PlayServer arena;
    // Has to be the same path that storePath returned, or the arena would see neither the
    // character nor the ticket.
    ASSERT_TRUE(arena.start((dir_ / "store.db").string()));
    // These values come back later: time as the 240 of the remaining time, guest as the server
    // name shown for Aria, and the rival as the second player in the panel.
    ASSERT_TRUE(arena.ok("arena time=240 guest=Homeland rival=Zed rival-server=Eastmarch"));
    // The head picture of a statue, read by the command.
    const fs::path head = dir_ / "head.png";
    // The length is given as 12, 8 bytes of signature and 4 of head, and is the size expected in
    // the statue list. Binary mode keeps the line-end bytes as they are, and the temporary stream
    // closes the file at the end of the statement, before the command reads it.
    std::ofstream(head, std::ios::binary) << std::string("\x89PNG\r\n\x1a\nhead", 12);
    ASSERT_TRUE(server.ok("statue Ann overall=1 job=2 server=North digest=0123456789abcdef0123456789abcdef headfile=" +
                          head.string()));

    TestClient home;
    const std::int64_t hero = enter(home);
    ASSERT_TRUE(ASK(home, U2GS_getSculptureTopFive));
    pk::GS2U_sculptureTopFive statues;
    ASSERT_TRUE(EXPECT_PK(home, GS2U_sculptureTopFive, statues));
    ASSERT_EQ(statues.statues.size(), 1u);
    EXPECT_EQ(statues.statues[0].name, "Ann");
    EXPECT_EQ(statues.statues[0].headData.size, 12);

    ASSERT_TRUE(ASK(home, U2GS_getPlayerAcrossChallengeData));
    pk::GS2U_playerAcrossChallengeData record{};
    ASSERT_TRUE(EXPECT_PK(home, GS2U_playerAcrossChallengeData, record));
    EXPECT_EQ(record.score, 1000);
    EXPECT_EQ(record.battles, 0);

    pk::U2GS_applyAcrossChallenge apply{};
    // The first application is taken; the second finds the hero already applied and gets -2.
    for (const int expected : {0, -2}) {
        ASSERT_TRUE(SEND_PK(home, U2GS_applyAcrossChallenge, apply));
        pk::GS2U_applyAcrossChallengeResult applied{};
        applied.result = 100;
        ASSERT_TRUE(EXPECT_PK(home, GS2U_applyAcrossChallengeResult, applied));
        EXPECT_EQ(applied.result, expected);
    }
    // Without an offer the move is refused; the offer comes on the command.
    ASSERT_TRUE(ASK(home, U2GS_applyEnterAcrossMap));
    pk::GS2U_applyEnterAcrossMapResult move;
    ASSERT_TRUE(EXPECT_PK(home, GS2U_applyEnterAcrossMapResult, move));
    // In this answer 1 is the refusal and 0 the acceptance. The refused move must not use up the
    // application, since the offer below still reaches the hero.
    EXPECT_EQ(move.result, 1);
    // Gives the home server the arena's address, which the accepted move passes on to the client
    // as host and port.
    ASSERT_TRUE(server.ok("arena-server 127.0.0.1 " + std::to_string(arena.gamePort)));
    ASSERT_TRUE(server.ok("arena-offer game"));
    pk::GS2U_canEnterAcrossChallenge offer{};
    offer.result = 100;
    ASSERT_TRUE(EXPECT_PK(home, GS2U_canEnterAcrossChallenge, offer));
    EXPECT_EQ(offer.result, 0);
    ASSERT_TRUE(ASK(home, U2GS_applyEnterAcrossMap));
    ASSERT_TRUE(EXPECT_PK(home, GS2U_applyEnterAcrossMapResult, move));
    EXPECT_EQ(move.result, 0);
    EXPECT_EQ(move.host, "127.0.0.1");
    EXPECT_EQ(move.port, arena.gamePort);
    home.close();

    // A hero without a ticket is not let in.
    TestClient stranger;
    ASSERT_TRUE(stranger.connect(arena.gamePort));
    pk::U2GS_EnterAcrossMap arrive{};
    // An id next to the hero's, for which no move was accepted. The refusal is looked for in the
    // arena's output, not in a message to the client.
    arrive.heroId = hero + 1;
    ASSERT_TRUE(SEND_PK(stranger, U2GS_EnterAcrossMap, arrive));
    ASSERT_TRUE(arena.shows("no arena ticket for character " + std::to_string(hero + 1)));

    TestClient fight;
    ASSERT_TRUE(fight.connect(arena.gamePort));
    // The same packet with the right id, on a new connection.
    arrive.heroId = hero;
    ASSERT_TRUE(SEND_PK(fight, U2GS_EnterAcrossMap, arrive));
    pk::PlayerBaseInfo base;
    ASSERT_TRUE(EXPECT_PK(fight, PlayerBaseInfo, base));
    EXPECT_EQ(base.playerId, hero);
    // Among the variants sent on arrival (the hero's, then the world's), the arena's
    // world flag: variant 1 of set 2 with bit 20.
    bool arenaFlag = false;
    // Reads at most 8 variant messages, so a missing flag ends in a failed check and not in an
    // endless loop. The value is compared as a whole with 1 << 20, which is 1048576, so a further
    // bit set beside it would not count as a match.
    for (int i = 0; i < 8 && !arenaFlag; ++i) {
        pk::GS2U_VariantDataSet variants;
        ASSERT_TRUE(EXPECT_PK(fight, GS2U_VariantDataSet, variants));
        for (const auto& v : variants.variants)
            arenaFlag = arenaFlag || (variants.set == 2 && v.index == 1 && v.value == 1 << 20);
    }
    EXPECT_TRUE(arenaFlag);
    pk::GS2U_remainTime time{};
    ASSERT_TRUE(EXPECT_PK(fight, GS2U_remainTime, time));
    EXPECT_EQ(time.timeLeft, 240);
    pk::GS2U_acrossMapLookInfo panel;
    ASSERT_TRUE(EXPECT_PK(fight, GS2U_acrossMapLookInfo, panel));
    ASSERT_EQ(panel.players.size(), 2u);
    EXPECT_EQ(panel.players[0].name, "Aria");
    EXPECT_EQ(panel.players[0].serverName, "Homeland");
    EXPECT_EQ(panel.players[1].name, "Zed");
    // Which side either one gets is left open; only that they are opponents matters.
    EXPECT_NE(panel.players[0].side, panel.players[1].side);

    ASSERT_TRUE(arena.ok("arena-dead Zed"));
    pk::GS2U_acrossChallengePlayerDead dead;
    ASSERT_TRUE(EXPECT_PK(fight, GS2U_acrossChallengePlayerDead, dead));
    EXPECT_EQ(dead.name, "Zed");
    // Ends the fight with the hero as winner. The settlement raises the score from 1000 to 1020,
    // and the kick follows it, so it is read second.
    ASSERT_TRUE(arena.ok("arena-end won=1"));
    pk::GS2U_acrossSettleAccounts settle;
    ASSERT_TRUE(EXPECT_PK(fight, GS2U_acrossSettleAccounts, settle));
    ASSERT_EQ(settle.players.size(), 2u);
    EXPECT_EQ(settle.players[0].won, 1);
    EXPECT_EQ(settle.players[0].score, 1020);
    pk::PlayerKickOuted kick{};
    ASSERT_TRUE(EXPECT_PK(fight, PlayerKickOuted, kick));
    EXPECT_EQ(kick.reason, 4);
    fight.close();

    // Home again: the record and the king the arena wrote are there.
    TestClient back;
    // A full new login at the home server, so the record below is asked for on a fresh connection.
    enter(back);
    ASSERT_TRUE(ASK(back, U2GS_getPlayerAcrossChallengeData));
    // record last held 1000 points and no battles from before the fight, so the new values show
    // that home reads what the arena wrote.
    ASSERT_TRUE(EXPECT_PK(back, GS2U_playerAcrossChallengeData, record));
    EXPECT_EQ(record.score, 1020);
    EXPECT_EQ(record.wins, 1);
    EXPECT_EQ(record.battles, 1);
    ASSERT_TRUE(ASK(back, U2GS_getAcrossChallengeTop));
    pk::GS2U_AcrossChallengeTop top;
    ASSERT_TRUE(EXPECT_PK(back, GS2U_AcrossChallengeTop, top));
    ASSERT_EQ(top.rows.size(), 1u);
    EXPECT_EQ(top.rows[0].name, "Aria");
    EXPECT_EQ(top.rows[0].rank, 1);
    ASSERT_TRUE(ASK(back, U2GS_getMaxKingHistory));
    pk::GS2U_maxKingHistory kings;
    ASSERT_TRUE(EXPECT_PK(back, GS2U_maxKingHistory, kings));
    ASSERT_EQ(kings.kings.size(), 1u);
    EXPECT_EQ(kings.kings[0].name, "Aria");
    // The ticket was used up: the arena does not take the hero twice.
    TestClient again;
    ASSERT_TRUE(again.connect(arena.gamePort));
    // arrive still carries the hero's id from the first arrival, which was accepted then.
    ASSERT_TRUE(SEND_PK(again, U2GS_EnterAcrossMap, arrive));
    ASSERT_TRUE(arena.shows("no arena ticket for character " + std::to_string(hero)));
}

// 49 is the highest level still refused. Its code is -1, apart from the -2 for applying a second
// time.
TEST_F(RankPlay, ApplyingNeedsALevelAboveFortyNine)
{
    ASSERT_TRUE(server.ok("character alice Aria level=49"));
    TestClient game;
    enter(game);
    pk::U2GS_applyAcrossChallenge apply{};
    ASSERT_TRUE(SEND_PK(game, U2GS_applyAcrossChallenge, apply));
    pk::GS2U_applyAcrossChallengeResult applied{};
    ASSERT_TRUE(EXPECT_PK(game, GS2U_applyAcrossChallengeResult, applied));
    EXPECT_EQ(applied.result, -1);
}

}  // namespace
}  // namespace testserver
