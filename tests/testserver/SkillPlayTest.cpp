// The hero's skills in the test world: what the game server sends on entry
// and how it answers a skill request.
#include "testserver/ServerFixture.h"

#include "protocol/pk_player_combat.h"
#include "protocol/pk_player_hud.h"
#include "protocol/pk_player_login.h"
#include "protocol/pk_player_world.h"
#include "support/WorldEntry.h"

namespace testserver {
namespace {

using SkillPlay = ServerFixture;

TEST_F(SkillPlay, TheHeroEntersWithSkillsOnTheBarAndAUsedSkillComesBackWithItsCoolDown)
{
    ASSERT_TRUE(server.ok("character alice Aria"));
    TestClient game;
    const pk::GS2U_UserPlayerList list = toLobby(game);
    ASSERT_EQ(list.players.size(), 1u);
    // After the map change that ends the world entry: the skills, then the bar.
    const std::int64_t hero = worldentry::enterWithFirstCharacter(game, list);
    ASSERT_NE(hero, 0);
    pk::PlayerSkillInitInfo skills;
    ASSERT_TRUE(EXPECT_PK(game, PlayerSkillInitInfo, skills));
    std::vector<int> ids;
    for (const pk::PlayerSkillInitData& s : skills.skills)
        ids.push_back(s.skillId);
    EXPECT_EQ((std::vector<int>{1, 141, 101, 111, 121}), ids);
    pk::PlayerAllShortcut bar{};
    ASSERT_TRUE(EXPECT_PK(game, PlayerAllShortcut, bar));
    EXPECT_EQ((1 << 24) | 101, bar.slot[0]);
    EXPECT_EQ((1 << 24) | 111, bar.slot[1]);
    EXPECT_EQ((1 << 24) | 121, bar.slot[2]);
    EXPECT_EQ(0, bar.slot[3]);

    // A skill the hero lacks gets no answer; the next one is answered with its cool-down.
    pk::U2GS_UseSkillRequest unknown{};
    unknown.skillId = 999;
    unknown.combatId = 1;
    ASSERT_TRUE(SEND_PK(game, U2GS_UseSkillRequest, unknown));
    pk::U2GS_UseSkillRequest slash{};
    slash.skillId = 101;
    slash.targetIds = {9001};
    slash.combatId = 2;
    ASSERT_TRUE(SEND_PK(game, U2GS_UseSkillRequest, slash));
    pk::GS2U_UseSkillToObject use{};
    ASSERT_TRUE(EXPECT_PK(game, GS2U_UseSkillToObject, use));
    EXPECT_EQ(hero, use.attackerId);
    EXPECT_EQ(101, use.skillId);
    EXPECT_EQ(2, use.combatId);
    EXPECT_EQ(std::vector<std::int64_t>{9001}, use.targetIds);
    EXPECT_EQ(3000, use.cooldownMs);
}

}  // namespace
}  // namespace testserver
