// A scripted scene over the loopback test server, drawn into a real GL
// frame: the server's look lists bring a player, a monster and an NPC into
// view, a move list walks the monster, a leave list removes the NPC, and the
// screenshot shows them with their name plates and the target's health bar.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/RenderTestSupport.h"
#include "game/WorldDrawSupport.h"
#include "game/actor/CMonster.h"
#include "game/actor/CNpc.h"
#include "gameui/main/Target.h"
#include "netsupport/ChildProcess.h"
#include "protocol/pk_player_world.h"

namespace {

using rendertest::Pixel;

// The body of a record as the hex a server script takes.
template <class T>
std::string hexOf(const T& record, void (*write)(char*&, const T&), size_t (*size)(const T&))
{
    // The writer takes no bound, so the buffer must have the record's full encoded size before the
    // call. The writer moves out through the reference it gets, and the loop below stops there and
    // not at the end of the buffer.
    std::string body(size(record), '\0');
    char* out = body.data();
    write(out, record);
    std::string hex;
    char two[3];
    for (const char* p = body.data(); p < out; ++p) {
        // Without the cast a byte of 0x80 would, where char is signed, widen to ffffff80, and the
        // three-byte buffer would keep just its first two digits, ff.
        std::snprintf(two, sizeof two, "%02x", static_cast<unsigned char>(*p));
        hex += two;
    }
    return hex;
}

class ScriptedScene : public worldtest::DrawnWorldFixture {
protected:
    // Tells the script to go on with its next step.
    static void nextStep()
    {
        // Each call answers one "wait 761" line of the script. The record goes out with zeroed
        // fields because it serves as a signal and nothing here uses its content.
        pk::U2GS_InteractObject step{};
        step.Send();
    }
    ActorManager* actors() { return GameScene::GetActorManager(); }
};

// Thresholds instead of exact colours let blended edges count too: a pixel of 200, 40, 40 is red,
// while 200, 100, 40 is not.
bool red(const Pixel& p) { return p.r > 180 && p.g < 90 && p.b < 90; }
bool light(const Pixel& p) { return p.r > 200 && p.g > 200 && p.b > 200; }

}  // namespace

TEST_F(ScriptedScene, LookMoveAndLeaveListsFromTheServerInAGlFrame)
{
    pk::PlayerBaseInfo base{};
    base.playerId = 8;
    base.name = "Hero";
    base.level = 10;
    base.life = base.maxLife = 100;
    pk::ChangeMap change{};
    change.mapDataId = 1;
    change.mapId = 500;
    change.x = 460;
    change.y = 400;
    pk::LookInfoPlayerList players;
    pk::LookInfoPlayer ally;
    ally.playerId = 2001;
    ally.name = "Ally";
    ally.x = 380;
    ally.y = 420;
    ally.level = 12;
    ally.hpPercent = 100;
    players.players.push_back(ally);
    pk::LookInfoMonsterList monsters;
    pk::LookInfoMonster slime;
    slime.monsterId = 3001;
    slime.monsterDataId = 1;
    slime.x = 560;
    slime.y = 340;
    slime.speed = 200;
    slime.hpPercent = 60;
    monsters.monsters.push_back(slime);
    pk::LookInfoNpcList npcs;
    npcs.npcs.push_back(pk::LookInfoNpc{4001, 620, 420, 1, 0, 0});
    pk::MonsterMoveInfo move;
    // The monster appears at x 560 and its single point lies at x 520 with the same y, so the walk
    // is 40 units straight west.
    pk::MoveInfo walk;
    walk.actorId = 3001;
    walk.points = {pk::PosInfo{520, 340}};
    move.paths.push_back(walk);
    pk::ActorDisapearList leave;
    leave.actorIds = {4001};

    // The hero's record, the map and the three look lists go out before the first wait, so they
    // arrive without a step. The move list and the leave list each sit behind a wait, which lets
    // the test check one state before the next begins. The last wait keeps the script from ending
    // until the test has finished looking.
    const std::string script = "accept\n"
                               "frame 703 " +
                               hexOf(base, pk::WritePlayerBaseInfo, pk::SizeOfPlayerBaseInfo) + "\n" + "frame 728 " +
                               hexOf(change, pk::WriteChangeMap, pk::SizeOfChangeMap) + "\n" + "frame 706 " +
                               hexOf(players, pk::WriteLookInfoPlayerList, pk::SizeOfLookInfoPlayerList) + "\n" +
                               "frame 710 " +
                               hexOf(monsters, pk::WriteLookInfoMonsterList, pk::SizeOfLookInfoMonsterList) + "\n" +
                               "frame 712 " + hexOf(npcs, pk::WriteLookInfoNpcList, pk::SizeOfLookInfoNpcList) + "\n" +
                               "flush\n"
                               "wait 761\n"
                               "frame 724 " +
                               hexOf(move, pk::WriteMonsterMoveInfo, pk::SizeOfMonsterMoveInfo) + "\n" +
                               "flush\n"
                               "wait 761\n"
                               "frame 715 " +
                               hexOf(leave, pk::WriteActorDisapearList, pk::SizeOfActorDisapearList) + "\n" +
                               "flush\n"
                               "wait 761\n";
    netsupport::GameServer server;
    ASSERT_TRUE(server.start(script));
    ASSERT_TRUE(g_Net.connect("127.0.0.1", server.port));

    // The look lists.
    ASSERT_TRUE(frameUntil([&] {
        return actors()->GetHero() && actors()->FindActor(2001) && actors()->FindActor(3001) &&
               actors()->FindActor(4001);
    })) << "the hero, the player, the monster and the NPC arrived";
    auto* monster = dynamic_cast<CMonster*>(actors()->FindActor(3001));
    auto* npc = dynamic_cast<CNpc*>(actors()->FindActor(4001));
    auto* player = dynamic_cast<CPlayer*>(actors()->FindActor(2001));
    ASSERT_TRUE(monster && npc && player);
    EXPECT_FLOAT_EQ(0.6f, monster->getperlife());

    // The move list walks the monster west.
    nextStep();
    // A character other than the hero may stop up to one step from its point, so the bound is x
    // 524 and not 520 itself.
    ASSERT_TRUE(frameUntil([&] { return monster->getPositionX() <= 524.f; })) << monster->getPositionX();
    EXPECT_FLOAT_EQ(340.f, monster->getPositionY());

    // Sprites and fade-in done, the monster targeted so its health bar shows.
    Target::instance()->SetCurTargetID(3001);
    ASSERT_TRUE(frameUntil([&] {
        return monster->hasBodyData() && npc->hasBodyData() && player->hasBodyData() &&
               monster->GetSprite()->IsTextureLoaded() && npc->GetSprite()->IsTextureLoaded() &&
               player->GetSprite()->IsTextureLoaded() && player->GetAnimation()->getOpacityFactor() >= 1.f;
    })) << monster->hasBodyData()
        << npc->hasBodyData() << player->hasBodyData() << player->GetAnimation()->getOpacityFactor();
    // One more frame is drawn after the waits are met, so that the pixels read next show the
    // loaded sprites, the full opacity and the health bar together.
    frame();
    const std::vector<uint8_t> px = view.readPixels();
    const std::filesystem::path out = std::filesystem::path(QV_BINARY_DIR) / "test-output" / "actors.png";
    std::filesystem::create_directories(out.parent_path());
    ASSERT_TRUE(view.saveScreenshot(out.string())) << out;

    auto screen = [&](Actor* actor, const eng::Point& local) { return actor->convertToWorldSpace(local); };
    // Counts the matching pixels in a square with sides of twice half, around a point in screen
    // units. Pixels beyond the 800 x 480 frame are skipped, so a centre near an edge gives a
    // smaller count instead of a read out of range.
    auto count = [&](const eng::Point& centre, int half, bool (*test)(const Pixel&)) {
        int n = 0;
        for (int y = int(centre.y) - half; y < int(centre.y) + half; ++y) {
            for (int x = int(centre.x) - half; x < int(centre.x) + half; ++x)
                if (x >= 0 && y >= 0 && x < 800 && y < 480)
                    n += test(rendertest::pixelAt(px, 800, 480, x, y));
        }
        return n;
    };
    // The health bar hangs under the targeted monster: red for the 60 % left.
    EXPECT_GT(count(screen(monster, eng::Point(0.f, 0.f)), 30, red), 20) << "the monster's health bar";
    // Name plates stand above the NPC and the player.
    const eng::Node* npcName = npc->getChildByTag(kTagNameLabel);
    ASSERT_NE(nullptr, npcName);
    EXPECT_GT(count(screen(npc, npcName->getPosition() + eng::Point(0.f, 8.f)), 24, light), 5) << "the NPC's name";
    ASSERT_NE(nullptr, player->GetNameLabel());
    // The player's plate is sampled half its width to the right of the label's position, which
    // centres the square on the text. The NPC's label above is sampled at its position without
    // that shift. Both go 8 units up, into the letters.
    const eng::Point plate =
        player->GetNameLabel()->getPosition() + eng::Point(float(player->GetNameLabel()->getWidth()) / 2.f, 8.f);
    EXPECT_GT(count(screen(player, plate), 30, light), 5) << "the player's name plate";

    // The leave list removes the NPC.
    nextStep();
    ASSERT_TRUE(frameUntil([&] { return actors()->FindActor(4001) == nullptr; }));
    EXPECT_NE(nullptr, actors()->FindActor(3001));
    EXPECT_NE(nullptr, actors()->FindActor(2001));
    // This third step answers the script's last wait. Without it the server would still be waiting
    // and would not report the end of its script.
    nextStep();
    EXPECT_TRUE(server.process.waitFor("script done")) << "the server played the whole script";
}
