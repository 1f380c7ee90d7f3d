// The game server's forge material on a connection of the test's own: the control
// command that puts moonherbs in the bag, and the enhance steps they pay for.
#include "protocol/pk_player_equip.h"
#include "support/WorldEntry.h"
#include "testserver/ServerFixture.h"

namespace testserver {
namespace {

class ForgeServer : public ServerFixture {
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        ASSERT_TRUE(server.ok("character alice Aria"));
    }
    // One enhance of the weapon's slot; the result code.
    int enhanceWeapon(TestClient& game)
    {
        pk::RequestEquipEnhanceByType ask{};
        ask.equipType = 1;
        EXPECT_TRUE(SEND_PK(game, RequestEquipEnhanceByType, ask));
        pk::EquipEnhanceByTypeBack back{};
        back.result = 100;
        EXPECT_TRUE(EXPECT_PK(game, EquipEnhanceByTypeBack, back));
        return back.result;
    }
};

TEST_F(ForgeServer, HerbsFromTheCommandPayForEnhanceStepsPastTheStartingStack)
{
    EXPECT_EQ(0u, server.command("forge-herbs game 4").rfind("error ", 0)) << "nobody in the world";
    TestClient aria;
    ASSERT_NE(0, worldentry::enterWithFirstCharacter(aria, toLobby(aria)));
    struct Case {
        const char* line;
        const char* answer;
    };
    const Case cases[] = {
        {"forge-herbs game 0", nullptr},
        {"forge-herbs game 100", nullptr},
        {"forge-herbs", nullptr},
        {"forge-herbs game 1 2", nullptr},
        {"forge-herbs login 1", nullptr},
        {"forge-herbs game 3", "ok forge-herbs 5"},
        {"forge-herbs 1", "ok forge-herbs 6"},
    };
    for (const Case& c : cases) {
        const std::string answer = server.command(c.line);
        if (c.answer)
            EXPECT_EQ(c.answer, answer) << c.line;
        else
            EXPECT_EQ(0u, answer.rfind("error ", 0)) << c.line << ": " << answer;
    }
    // The two of the starting bag and the four given: six steps, then none left.
    for (int i = 0; i < 6; ++i)
        EXPECT_GE(1, enhanceWeapon(aria)) << "step " << i + 1;
    EXPECT_EQ(5, enhanceWeapon(aria)) << "no moonherb left";
}

}  // namespace
}  // namespace testserver
