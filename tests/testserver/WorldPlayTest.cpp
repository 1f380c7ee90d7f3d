// The game server's world: the actors in view after the map, the walker's beat and
// the passer-by leaving, fights with the slime and the quest chain's requests.
#include <iterator>
#include <map>

#include "protocol/pk_player_artifacts.h"
#include "protocol/pk_player_combat.h"
#include "protocol/pk_player_login.h"
#include "protocol/pk_player_world.h"
#include "protocol/pk_task.h"
#include "support/WorldEntry.h"
#include "testserver/ServerFixture.h"

namespace testserver {
namespace {

// Plays a client in the game server's world and checks what it is sent: the actors in view, their
// movements, fights, and the requests of a quest chain. Control commands first set up the
// character and the scene's times, then enter brings a connection up to the map change, and the
// helpers send requests and return the server's answers. The tests read with expect where other
// messages may come between, and with next where the very next message matters. Since expect drops
// what it skips, reads have to follow the server's sending order.
constexpr std::int64_t kWalker = 1'000'000'101;
constexpr std::int64_t kPasserby = 1'000'000'102;
// The ids are the server's own for its placed actors, so they have to match it exactly. The first
// two come in the player list, this one in the NPC list, where the town's other NPCs go on from
// 104 to 108.
constexpr std::int64_t kElder = 1'000'000'103;

// The request helpers return the server's result instead of demanding success, so that a test can
// expect refusals too.
class WorldPlay : public ServerFixture {
protected:
    void SetUp() override
    {
        // The fixture's set-up goes first, because the commands below need its server. A failed
        // ASSERT here keeps the test body from running.
        ServerFixture::SetUp();
        ASSERT_TRUE(server.ok("character alice Aria level=3"));
        ASSERT_TRUE(server.ok("world x=126 y=100 npc=1 monster=1"));  // the town's entry place
    }

public:  // the quest steps are taken by address in a table
    // Into the world on a fresh connection, up to the map change; the character id.
    std::int64_t enter(TestClient& game)
    {
        const pk::GS2U_UserPlayerList list = toLobby(game);
        EXPECT_EQ(list.players.size(), 1u);
        return worldentry::enterWithFirstCharacter(game, list);
    }
    // The slime put in view next.
    pk::LookInfoMonster slime(TestClient& game)
    {
        pk::LookInfoMonsterList list;
        EXPECT_TRUE(EXPECT_PK(game, LookInfoMonsterList, list));
        EXPECT_EQ(list.monsters.size(), 1u);
        // An empty list has already failed the check above; the default monster only keeps the
        // test from indexing past the end.
        return list.monsters.empty() ? pk::LookInfoMonster{} : list.monsters[0];
    }
    // Returns the server's result, 0 when the quest is taken. The preset 1000 is left only when no
    // answer arrives, so silence cannot pass for success.
    int accept(TestClient& game, int quest, std::int64_t npc = kElder)
    {
        pk::U2GS_AcceptTaskRequest request{};
        request.questId = static_cast<std::int16_t>(quest);
        request.npcActorId = npc;
        EXPECT_TRUE(SEND_PK(game, U2GS_AcceptTaskRequest, request));
        pk::GS2U_AcceptTaskResult answer{};
        answer.result = 1000;
        EXPECT_TRUE(EXPECT_PK(game, GS2U_AcceptTaskResult, answer));
        EXPECT_EQ(answer.questId, quest);
        return answer.result;
    }
    int complete(TestClient& game, int quest, std::int64_t npc = kElder)
    {
        pk::U2GS_CompleteTaskRequest request{};
        request.questId = quest;
        request.npcActorId = npc;
        EXPECT_TRUE(SEND_PK(game, U2GS_CompleteTaskRequest, request));
        pk::GS2U_CompleteTaskResult answer{};
        answer.result = 1000;
        EXPECT_TRUE(EXPECT_PK(game, GS2U_CompleteTaskResult, answer));
        EXPECT_EQ(answer.questId, quest);
        return answer.result;
    }
    // Takes no NPC, unlike accept and complete, so it does not fit the step table of the quest
    // chain test and is called directly.
    int giveUp(TestClient& game, int quest)
    {
        pk::U2GS_GiveUpTaskRequest request{};
        request.questId = quest;
        EXPECT_TRUE(SEND_PK(game, U2GS_GiveUpTaskRequest, request));
        pk::GS2U_GiveUpTaskResult answer{};
        answer.result = 1000;
        EXPECT_TRUE(EXPECT_PK(game, GS2U_GiveUpTaskResult, answer));
        return answer.result;
    }
    // One skill on the target; the server's use answer.
    pk::GS2U_UseSkillToObject hit(TestClient& game, std::int64_t target, int combat)
    {
        pk::U2GS_UseSkillRequest request;
        request.skillId = 1;  // the first camp's common attack
        request.targetIds = {target};
        // The caller picks this number and the server repeats it in the use and damage answers,
        // which lets a test tell which hit a damage belongs to.
        request.combatId = combat;
        EXPECT_TRUE(SEND_PK(game, U2GS_UseSkillRequest, request));
        pk::GS2U_UseSkillToObject use;
        // Stops at the use answer. Damage, death and progress that follow are left unread for the
        // test to check.
        EXPECT_TRUE(EXPECT_PK(game, GS2U_UseSkillToObject, use));
        return use;
    }
};

// The reads below also check the sending order: accepted quests, completed quests, players,
// monsters, NPCs. A list sent earlier than its place here would be dropped, and its read would
// time out.
TEST_F(WorldPlay, AfterTheMapTheQuestListsAndTheActorsNearTheHeroComeIntoView)
{
    TestClient game;
    enter(game);
    pk::GS2U_AcceptedTaskList accepted;
    ASSERT_TRUE(EXPECT_PK(game, GS2U_AcceptedTaskList, accepted));
    EXPECT_TRUE(accepted.quests.empty());
    pk::GS2U_CompletedTaskIDList completed;
    ASSERT_TRUE(EXPECT_PK(game, GS2U_CompletedTaskIDList, completed));
    EXPECT_TRUE(completed.questIds.empty());

    pk::LookInfoPlayerList players;
    ASSERT_TRUE(EXPECT_PK(game, LookInfoPlayerList, players));
    ASSERT_EQ(players.players.size(), 2u);
    EXPECT_EQ(players.players[0].playerId, kWalker);
    EXPECT_EQ(players.players[0].name, "Wanderer");
    // The walker starts at 520, 200, the point its beat returns to in the next test.
    EXPECT_EQ(players.players[0].x, 520);
    EXPECT_EQ(players.players[0].y, 200);
    EXPECT_EQ(players.players[0].hpPercent, 100);
    EXPECT_EQ(players.players[1].playerId, kPasserby);
    EXPECT_EQ(players.players[1].level, 5);
    const pk::LookInfoMonster first = slime(game);
    EXPECT_EQ(first.monsterDataId, 1);
    EXPECT_EQ(first.x, 300);
    EXPECT_EQ(first.y, 130);
    EXPECT_EQ(first.hpPercent, 100);
    pk::LookInfoNpcList npcs;
    ASSERT_TRUE(EXPECT_PK(game, LookInfoNpcList, npcs));
    // Each NPC of the town where the sample quests name it, and a talk with it answered
    // with its row of the NPC table.
    struct Placed {
        std::int64_t actor;
        std::int16_t dataId, x, y;
    };
    const Placed town[] = {{kElder, 1, 400, 400},        {1'000'000'104, 2, 760, 400}, {1'000'000'105, 3, 950, 360},
                           {1'000'000'106, 4, 760, 280}, {1'000'000'107, 5, 950, 160}, {1'000'000'108, 168, 760, 160}};
    // A fatal check, because the loop indexes the received list by the table's length.
    ASSERT_EQ(npcs.npcs.size(), std::size(town));
    for (std::size_t i = 0; i < std::size(town); ++i) {
        SCOPED_TRACE(town[i].dataId);
        EXPECT_EQ(npcs.npcs[i].npcId, town[i].actor);
        EXPECT_EQ(npcs.npcs[i].npcDataId, town[i].dataId);
        EXPECT_EQ(npcs.npcs[i].x, town[i].x);
        EXPECT_EQ(npcs.npcs[i].y, town[i].y);
        pk::U2GS_TalkToNpc talk{};
        talk.npcActorId = town[i].actor;
        ASSERT_TRUE(SEND_PK(game, U2GS_TalkToNpc, talk));
        pk::GS2U_TalkToNpcResult talked{};
        ASSERT_TRUE(EXPECT_PK(game, GS2U_TalkToNpcResult, talked));
        EXPECT_EQ(talked.result, 0);
        // The answer names the row of the NPC table, not the actor: the last actor, 1'000'000'108,
        // answers 168.
        EXPECT_EQ(talked.npcId, town[i].dataId);
    }
}

TEST_F(WorldPlay, TheWalkerWalksBothWaysOfItsBeatAndThePasserbyLeaves)
{
    // The leaving time is longer than two walks, 30 + 30 against 200. Were the passer-by gone
    // before the second move, waiting for that move would drop the message about it.
    ASSERT_TRUE(server.ok("scene walk=30 leave=200"));
    TestClient game;
    enter(game);
    pk::PlayerMoveInfo there, back;
    ASSERT_TRUE(EXPECT_PK(game, PlayerMoveInfo, there));
    ASSERT_TRUE(EXPECT_PK(game, PlayerMoveInfo, back));
    for (const pk::PlayerMoveInfo* move : {&there, &back}) {
        ASSERT_EQ(move->paths.size(), 1u);
        EXPECT_EQ(move->paths[0].actorId, kWalker);
        ASSERT_EQ(move->paths[0].points.size(), 4u);
    }
    // The first walk ends at y 460 and the second back at the start, y 200, so the two messages
    // must be opposite ways of one beat.
    EXPECT_EQ(there.paths[0].points.back().y, 460);
    EXPECT_EQ(back.paths[0].points.back().y, 200);
    EXPECT_EQ(back.paths[0].points.back().x, 520);
    pk::ActorDisapearList gone;
    ASSERT_TRUE(EXPECT_PK(game, ActorDisapearList, gone));
    EXPECT_EQ(gone.actorIds, std::vector<std::int64_t>{kPasserby});
}

TEST_F(WorldPlay, HitsLowerTheSlimeUntilItDiesAndANewOneComes)
{
    // With two hits to a kill each takes half the life: 100, then 50, then 0.
    ASSERT_TRUE(server.ok("scene hits=2 respawn=20"));
    TestClient game;
    const std::int64_t hero = enter(game);
    const pk::LookInfoMonster first = slime(game);

    const pk::GS2U_UseSkillToObject use = hit(game, first.monsterId, 11);
    EXPECT_EQ(use.attackerId, hero);
    EXPECT_EQ(use.skillId, 1);
    EXPECT_EQ(use.combatId, 11);
    EXPECT_EQ(use.targetIds, std::vector<std::int64_t>{first.monsterId});
    pk::GS2U_AttackDamage damage{};
    ASSERT_TRUE(EXPECT_PK(game, GS2U_AttackDamage, damage));
    EXPECT_EQ(damage.targetId, first.monsterId);
    EXPECT_EQ(damage.combatId, 11);
    EXPECT_EQ(damage.hpPercent, 50);

    hit(game, kWalker, 12);  // another target: only the use is answered
    hit(game, first.monsterId, 13);
    // This also proves that the hit on the walker did no damage: a damage for it would be read
    // here first, with combat number 12 instead of 13.
    ASSERT_TRUE(EXPECT_PK(game, GS2U_AttackDamage, damage));
    EXPECT_EQ(damage.hpPercent, 0);
    EXPECT_EQ(damage.combatId, 13);
    pk::GS2U_CharactorDead dead{};
    ASSERT_TRUE(EXPECT_PK(game, GS2U_CharactorDead, dead));
    EXPECT_EQ(dead.deadId, first.monsterId);
    EXPECT_EQ(dead.killerId, hero);
    Received after;
    // From the death on, messages are taken one by one with next, so anything unexpected between
    // them fails the test instead of being skipped.
    ASSERT_TRUE(game.next(after));
    ASSERT_EQ(after.id, pk::MSG_GS2U_TrumpNewExp) << "the kill feeds the hero's artifact";
    ASSERT_TRUE(game.next(after));
    ASSERT_EQ(after.id, pk::MSG_ActorDisapearList) << "no quest holds the slime: no progress first";
    pk::ActorDisapearList gone;
    // next hands over the raw body, so the message is decoded here by hand.
    pk::Reader in(after.body.data(), after.body.data() + after.body.size());
    ASSERT_TRUE(pk::ReadActorDisapearList(in, gone));
    EXPECT_EQ(gone.actorIds, std::vector<std::int64_t>{first.monsterId});
    const pk::LookInfoMonster next = slime(game);
    // The new slime is a different actor at the same place, so a target id must not be kept beyond
    // a kill.
    EXPECT_NE(next.monsterId, first.monsterId);
    EXPECT_EQ(next.hpPercent, 100);
    EXPECT_EQ(next.x, first.x);
}

TEST_F(WorldPlay, TheQuestChainIsTalkedAcceptedFoughtAndDelivered)
{
    // One hit kills here. The long walk and leave times keep the walker and the passer-by quiet: a
    // passer-by leaving would send the same message id that is checked after the fourth kill.
    ASSERT_TRUE(server.ok("scene hits=1 respawn=10 leave=600000 walk=600000"));
    TestClient game;
    enter(game);
    // Read before the first talk, because waiting for the talk's answer would drop the monster
    // list.
    pk::LookInfoMonster target = slime(game);

    pk::U2GS_TalkToNpc talk{};
    // The walker is in view but comes in the player list, so talking to it has to be refused.
    talk.npcActorId = kWalker;
    ASSERT_TRUE(SEND_PK(game, U2GS_TalkToNpc, talk));
    pk::GS2U_TalkToNpcResult talked{};
    ASSERT_TRUE(EXPECT_PK(game, GS2U_TalkToNpcResult, talked));
    EXPECT_NE(talked.result, 0) << "no NPC";
    talk.npcActorId = kElder;
    ASSERT_TRUE(SEND_PK(game, U2GS_TalkToNpc, talk));
    ASSERT_TRUE(EXPECT_PK(game, GS2U_TalkToNpcResult, talked));
    EXPECT_EQ(talked.result, 0);
    EXPECT_EQ(talked.npcId, 1);

    struct Step {
        const char* what;
        // accept and complete share this signature. Their default NPC does not apply through a
        // pointer, so each row names one.
        int (WorldPlay::*request)(TestClient&, int, std::int64_t);
        int quest;
        std::int64_t npc;
        bool zero;  // answered 0
    };
    // The rows build on each other and must keep their order. Quest 2 is refused in the first row
    // and taken in the last only because quest 1 was delivered in between, and quest 1 cannot be
    // taken again either while held or once delivered.
    const Step before[] = {
        {"the second before the first", &WorldPlay::accept, 2, kElder, false},
        {"an unknown quest", &WorldPlay::accept, 99, kElder, false},
        {"from another actor", &WorldPlay::accept, 1, kWalker, false},
        {"the first", &WorldPlay::accept, 1, kElder, true},
        {"the first again", &WorldPlay::accept, 1, kElder, false},
        {"delivered to another actor", &WorldPlay::complete, 1, kWalker, false},
        {"the talk quest delivered at once", &WorldPlay::complete, 1, kElder, true},
        {"the first once more", &WorldPlay::accept, 1, kElder, false},
        {"the second after the first", &WorldPlay::accept, 2, kElder, true},
    };
    for (const Step& s : before)
        EXPECT_EQ((this->*s.request)(game, s.quest, s.npc) == 0, s.zero) << s.what;
    EXPECT_EQ(complete(game, 2), -1) << "no slime killed yet: not finished";

    // The count in each progress message equals the number of kills so far, 1 to 3. Waiting for it
    // skips the damage and death messages, and the slime that comes next supplies the target for
    // the following hit.
    for (int kill = 1; kill <= 3; ++kill) {
        hit(game, target.monsterId, kill);
        pk::GS2U_PlayerTaskProgressChanged progress;
        ASSERT_TRUE(EXPECT_PK(game, GS2U_PlayerTaskProgressChanged, progress));
        EXPECT_EQ(progress.questId, 2);
        ASSERT_EQ(progress.aims.size(), 1u);
        EXPECT_EQ(progress.aims[0].count, kill);
        target = slime(game);
    }
    // The aim is full at three, so a fourth kill must send no progress. The messages after the
    // death are read one by one to show that none comes before the slime disappears.
    hit(game, target.monsterId, 4);
    pk::GS2U_CharactorDead dead{};
    ASSERT_TRUE(EXPECT_PK(game, GS2U_CharactorDead, dead));
    Received after;
    ASSERT_TRUE(game.next(after));
    ASSERT_EQ(after.id, pk::MSG_GS2U_TrumpNewExp) << "the kill feeds the hero's artifact";
    ASSERT_TRUE(game.next(after));
    EXPECT_EQ(after.id, pk::MSG_ActorDisapearList) << "progress stops at the aim's count";
    target = slime(game);
    EXPECT_EQ(complete(game, 2), 0);

    EXPECT_EQ(accept(game, 3), 0);
    // Giving up frees the quest: a second try is refused, and the quest can then be taken again.
    EXPECT_EQ(giveUp(game, 3), 0);
    EXPECT_NE(giveUp(game, 3), 0) << "not held any more";
    EXPECT_EQ(accept(game, 3), 0);
    // One gathering raises the count to 1. The quest is not delivered, so the next entry has a
    // held quest with progress to show.
    pk::U2GS_CollectRequest gather{};
    gather.objectDataId = 1;
    gather.questId = 3;
    ASSERT_TRUE(SEND_PK(game, U2GS_CollectRequest, gather));
    pk::GS2U_PlayerTaskProgressChanged gathered;
    ASSERT_TRUE(EXPECT_PK(game, GS2U_PlayerTaskProgressChanged, gathered));
    EXPECT_EQ(gathered.questId, 3);
    ASSERT_EQ(gathered.aims.size(), 1u);
    EXPECT_EQ(gathered.aims[0].count, 1);

    // The character's quests outlive the connection.
    game.close();
    TestClient again;
    enter(again);
    pk::GS2U_AcceptedTaskList accepted;
    ASSERT_TRUE(EXPECT_PK(again, GS2U_AcceptedTaskList, accepted));
    ASSERT_EQ(accepted.quests.size(), 1u);
    EXPECT_EQ(accepted.quests[0].questId, 3);
    ASSERT_EQ(accepted.quests[0].aims.size(), 1u);
    EXPECT_EQ(accepted.quests[0].aims[0].count, 1);
    pk::GS2U_CompletedTaskIDList completed;
    ASSERT_TRUE(EXPECT_PK(again, GS2U_CompletedTaskIDList, completed));
    // Quest 3 is still held, so only the two delivered quests are listed, compared in this order.
    EXPECT_EQ(completed.questIds, (std::vector<std::int16_t>{1, 2}));
}

TEST_F(WorldPlay, QuestAndFightRequestsOutsideTheWorldAreNotPlayed)
{
    TestClient game;
    // The connection stops in the lobby: no character has been chosen to enter the world.
    toLobby(game);
    pk::U2GS_TalkToNpc talk{};
    talk.npcActorId = kElder;
    ASSERT_TRUE(SEND_PK(game, U2GS_TalkToNpc, talk));
    pk::U2GS_AcceptTaskRequest request{};
    request.questId = 1;
    request.npcActorId = kElder;
    ASSERT_TRUE(SEND_PK(game, U2GS_AcceptTaskRequest, request));
    // Confirms that the server has met the second request before the heartbeat goes out.
    ASSERT_TRUE(server.shows("U2GS_AcceptTaskRequest"));
    // A heartbeat's answer comes next: nothing was answered before it.
    pk::U2GS_HeartBeat beat{};
    ASSERT_TRUE(SEND_PK(game, U2GS_HeartBeat, beat));
    Received next;
    // Taken with next, since expect would skip a wrongly sent answer to the talk or the accept and
    // hide it.
    ASSERT_TRUE(game.next(next));
    EXPECT_EQ(next.id, pk::MSG_GS2U_HeartBeatAck);
    // Nor does the trader come to a character in the lobby, or to no connection.
    EXPECT_EQ("error trade: no character of that connection is in the world", server.command("trade game"));
    EXPECT_EQ("error trade: usage: trade [game|CONN] (an open game connection)", server.command("trade 999"));
}

TEST_F(WorldPlay, SceneSettingsAreCheckedNumbers)
{
    // Covers a zero, a word instead of a number, values above the limits and an unknown name. The
    // walk limit lies below 700000 but not below 600000, which the quest chain test sets.
    for (const char* bad :
         {"scene walk=0", "scene leave=x", "scene hits=101", "scene bogus=5", "scene walk=700000", "scene done=99"})
        EXPECT_FALSE(server.ok(bad)) << bad;
    // Several settings fit in one command, and the refused ones before do not hinder it.
    EXPECT_TRUE(server.ok("scene walk=100 leave=200 respawn=300 hits=3"));
}

TEST_F(WorldPlay, ACharacterNewToTheWorldStartsWithTheQuestsSetDone)
{
    // Set before the character first enters, since it applies to characters new to the world.
    ASSERT_TRUE(server.ok("scene done=1"));
    TestClient game;
    enter(game);
    pk::GS2U_CompletedTaskIDList completed;
    ASSERT_TRUE(EXPECT_PK(game, GS2U_CompletedTaskIDList, completed));
    EXPECT_EQ(completed.questIds, std::vector<std::int16_t>{1});
    EXPECT_EQ(accept(game, 1), 1) << "done already";
    // Quest 2 needs quest 1 done, so taking it shows that the preset counts like a real delivery.
    EXPECT_EQ(accept(game, 2), 0);
}

// A level raised through the control pipe brings the full life of that level, the
// life the base record of the next entry tells: in the properties, which keep it, and
// in the hero's life update, which the HUD shows.
TEST_F(WorldPlay, ARaisedLevelBringsTheLifeTheNextEntryTells)
{
    // The base record of a new entry, read up to the map change.
    const auto entered = [this](TestClient& game) {
        const pk::GS2U_UserPlayerList list = toLobby(game);
        pk::U2GS_SelPlayerEnterGame ask{};
        // An empty list sends id 0 instead of reading past its end.
        ask.playerId = list.players.empty() ? 0 : list.players[0].playerId;
        EXPECT_TRUE(SEND_PK(game, U2GS_SelPlayerEnterGame, ask));
        pk::PlayerBaseInfo base{};
        EXPECT_TRUE(EXPECT_PK(game, PlayerBaseInfo, base));
        pk::ChangeMap map{};
        EXPECT_TRUE(EXPECT_PK(game, ChangeMap, map));
        return base;
    };
    // Property values by index; the checks below use 0 for the level, 1 for the life and 2 for its
    // maximum.
    std::map<int, std::int32_t> told;
    std::int32_t before = 0;
    pk::ActorLifeUpdate shown{};
    std::int64_t hero = 0;
    {
        // The block closes the first connection before the same character enters again, so what it
        // told is kept in the variables outside.
        TestClient game;
        const pk::PlayerBaseInfo first = entered(game);
        before = first.maxLife;
        hero = first.playerId;
        ASSERT_TRUE(server.ok("cultivate game level=80"));
        pk::PlayerPropertyChanged change;
        ASSERT_TRUE(EXPECT_PK(game, PlayerPropertyChanged, change));
        for (const pk::PlayerPropertyChangeValue& v : change.values)
            told[v.index] = v.value;
        // Sent with the properties, before anything else the server tells.
        Received next;
        // next rather than expect, so that the life update must directly follow the properties.
        ASSERT_TRUE(game.next(next));
        ASSERT_EQ(next.id, pk::MSG_ActorLifeUpdate);
        pk::Reader in(next.body.data(), next.body.data() + next.body.size());
        ASSERT_TRUE(pk::ReadActorLifeUpdate(in, shown));
    }
    TestClient again;
    const pk::PlayerBaseInfo base = entered(again);
    EXPECT_EQ(80, told[0]);
    // Without this the test would prove little: were the life the same at both levels, an update
    // with the old value would match too.
    EXPECT_NE(before, base.maxLife) << "the life grows with the level";
    EXPECT_EQ(base.maxLife, told[2]) << "the maximum";
    EXPECT_EQ(base.life, told[1]) << "the life, full";
    EXPECT_EQ(hero, shown.actorId) << "the hero's own life";
    EXPECT_EQ(base.maxLife, shown.maxLife);
    EXPECT_EQ(base.life, shown.life);
}

}  // namespace
}  // namespace testserver
