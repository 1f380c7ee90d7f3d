// The game server's character information on a connection of the test's own: the
// attribute answer, skill study codes, branch activation with its item, a look at a
// player the server plays, the profile and head picture kept over a new login, and
// the refusals of another character's profile and of a picture that is not its digest.
#include "common/util/MD5_2.h"
#include "protocol/pk_player_guild.h"
#include "protocol/pk_player_hud.h"
#include "protocol/pk_player_login.h"
#include "protocol/pk_player_pelmo.h"
#include "protocol/pk_player_playerinfo.h"
#include "protocol/pk_player_social.h"
#include "support/WorldEntry.h"
#include "testserver/ServerFixture.h"

namespace testserver {
namespace {

// Talks to the game server as one client and checks the codes and records it answers. SetUp gives
// the default account a level 20 character, enter brings it into the world and returns its id, and
// the request helpers each send one message and hand back its answer. Result codes start at 1000
// or 100, values no test expects, so that an answer never read cannot pass for a real code. Within
// a test the steps build on each other: points spent, branches opened and profiles saved earlier
// decide the later answers.
class PlayerInfoServer : public ServerFixture {
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        // The expected numbers rest on level 20: the attack value, and Quake being open to study.
        ASSERT_TRUE(server.ok("character alice Aria level=20"));
    }
    std::int64_t enter(TestClient& game)
    {
        const pk::GS2U_UserPlayerList list = toLobby(game);
        return worldentry::enterWithFirstCharacter(game, list);
    }
    // Also checks that the answer names the skill asked for, so that the answer to another request
    // does not pass for this one.
    int study(TestClient& game, int skill)
    {
        pk::U2GS_StudySkill ask{};
        ask.skillId = skill;
        EXPECT_TRUE(SEND_PK(game, U2GS_StudySkill, ask));
        pk::GS2U_StudySkillResult answer{};
        answer.result = 1000;
        EXPECT_TRUE(EXPECT_PK(game, GS2U_StudySkillResult, answer));
        EXPECT_EQ(skill, answer.skillId);
        return answer.result;
    }
    int activate(TestClient& game, int slot, int skill, int branch)
    {
        pk::activeBranchID ask{};
        // The slot travels as one signed byte, so it has to stay within -128 to 127.
        ask.slot = static_cast<std::int8_t>(slot);
        ask.skillId = skill;
        ask.branchId = branch;
        EXPECT_TRUE(SEND_PK(game, activeBranchID, ask));
        pk::activeBranchIDResult answer{};
        answer.result = 1000;
        EXPECT_TRUE(EXPECT_PK(game, activeBranchIDResult, answer));
        return answer.result;
    }
    // The code is 1 when the profile is saved and 0 when the character is not the sender's. Others
    // point at the refused field: 2 the name, 4 the birthday, 7 the head.
    std::int8_t save(TestClient& game, const pk::U2GS_setSpecialData& profile)
    {
        EXPECT_TRUE(SEND_PK(game, U2GS_setSpecialData, profile));
        pk::GS2U_SpecialDataResult answer{};
        answer.result = 100;
        EXPECT_TRUE(EXPECT_PK(game, GS2U_SpecialDataResult, answer));
        return answer.result;
    }
    // Answered by the same message as save: 1 for a stored picture, 0 for another character's, 7
    // when name is not the digest of bytes.
    std::int8_t savePicture(TestClient& game, std::int64_t id, const std::string& name, const std::string& bytes)
    {
        pk::U2GS_setSpecialDataPic pic;
        pic.playerId = id;
        pic.picture = name;
        pic.pictureData.size = static_cast<std::int32_t>(bytes.size());
        // The packet gets a pointer to the caller's bytes, which therefore have to stay unchanged
        // until the send is done.
        pic.pictureData.data = bytes.data();
        EXPECT_TRUE(SEND_PK(game, U2GS_setSpecialDataPic, pic));
        pk::GS2U_SpecialDataResult answer{};
        answer.result = 100;
        EXPECT_TRUE(EXPECT_PK(game, GS2U_SpecialDataResult, answer));
        return answer.result;
    }
    pk::GS2U_SendSpecialData profileOf(TestClient& game, std::int64_t id)
    {
        pk::U2GS_lookSpecialData ask{};
        ask.playerId = id;
        // 1 asks for the profile. The last test sends 2 for the picture, which is answered by
        // another message type.
        ask.what = 1;
        EXPECT_TRUE(SEND_PK(game, U2GS_lookSpecialData, ask));
        pk::GS2U_SendSpecialData answer;
        EXPECT_TRUE(EXPECT_PK(game, GS2U_SendSpecialData, answer));
        return answer;
    }
    // A profile the server accepts as it stands, so a test can spoil one field and know what the
    // refusal is for.
    static pk::U2GS_setSpecialData profile(std::int64_t id)
    {
        pk::U2GS_setSpecialData p;
        p.playerId = id;
        p.name = "Ann";
        p.sex = 1;
        p.birthday = "1999-12-25";
        p.bloodType = "AB";
        p.residence = "North";
        p.signature = "hello";
        p.head = "p3.png";
        return p;
    }
};

TEST_F(PlayerInfoServer, AttributesAndSkillStudy)
{
    TestClient game;
    ASSERT_NE(0, enter(game));
    pk::U2GS_QueryHeroProperty query{};
    ASSERT_TRUE(SEND_PK(game, U2GS_QueryHeroProperty, query));
    pk::GS2U_HeroPropertyResult attributes;
    ASSERT_TRUE(EXPECT_PK(game, GS2U_HeroPropertyResult, attributes));
    ASSERT_FALSE(attributes.properties.empty());
    EXPECT_EQ(0, attributes.properties[0].type);
    // 40 plus 12 for each level gives 280 here.
    EXPECT_EQ(40 + 12 * 20, attributes.properties[0].value) << "the attack of level 20";

    struct Case {
        int skill, code;
        const char* why;
    };
    // One stock of 1000 points runs through the rows, so their order matters. Slash II takes 400
    // and leaves 600, Whirl takes 50 and leaves 550, Quake takes 500 and leaves 50, which is too
    // little for Whirl II at 300. The refused rows cost nothing. Whirl II is tried twice: -4 while
    // Whirl is missing, -2 once Whirl is held and only the points fall short.
    const Case cases[] = {
        {9999, -3, "no such skill"},
        {141, -5, "another camp's"},
        {152, -4, "Whirl II before Whirl"},
        {102, 0, "Slash II after the start skill Slash: 400 of 1000"},
        {102, -4, "already held"},
        {151, 0, "Whirl: 50 more"},
        {131, 0, "Quake at its study level 20: 500 of the 550 left"},
        {152, -2, "Whirl II costs 300 of the 50 left"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.code, study(game, c.skill)) << c.skill << ": " << c.why;
}

TEST_F(PlayerInfoServer, BranchesOpenWithTheirItemOnce)
{
    TestClient game;
    ASSERT_NE(0, enter(game));
    // Slash (101) holds Bleed (1011) in slot 1 and Chill (1021) in slot 2.
    EXPECT_EQ(-2, activate(game, 2, 101, 1011)) << "the wrong slot";
    // Skill 102 was not studied in this test. The code is the same -2 as for a wrong slot, so the
    // answer alone does not tell the two apart.
    EXPECT_EQ(-2, activate(game, 1, 102, 1012)) << "a skill not held";
    EXPECT_EQ(0, activate(game, 1, 101, 1011));
    EXPECT_EQ(-3, activate(game, 1, 101, 1011)) << "already open";
    pk::U2GS_AddSkillBranch put{};
    put.skillId = 101;
    put.branchId = 1011;
    ASSERT_TRUE(SEND_PK(game, U2GS_AddSkillBranch, put));
    pk::GS2U_AddSkillBranchAck ack{};
    ack.result = 1000;
    ASSERT_TRUE(EXPECT_PK(game, GS2U_AddSkillBranchAck, ack));
    EXPECT_EQ(0, ack.result);
    // put keeps skill 101 and changes only the branch. Chill belongs to that skill but was not
    // activated above, and ack still holds the 0 of the last answer, so the -1 has to come from
    // this one.
    put.branchId = 1021;
    ASSERT_TRUE(SEND_PK(game, U2GS_AddSkillBranch, put));
    ASSERT_TRUE(EXPECT_PK(game, GS2U_AddSkillBranchAck, ack));
    EXPECT_EQ(-1, ack.result) << "a branch not opened";
}

TEST_F(PlayerInfoServer, ALookAtAFigureAndAtNobody)
{
    ASSERT_TRUE(server.ok("figure 555 Bram level=45 camp=2 sex=1 wing=12"));
    // Sent through command and not ok, because the reply text itself is checked: it names the
    // option that was refused.
    EXPECT_EQ("error figure: bad option camp=7", server.command("figure 556 X camp=7"));
    TestClient game;
    ASSERT_NE(0, enter(game));
    pk::RequestLookPlayer ask{};
    ask.playerId = 555;
    ASSERT_TRUE(SEND_PK(game, RequestLookPlayer, ask));
    pk::RequestLookPlayer_Result look;
    ASSERT_TRUE(EXPECT_PK(game, RequestLookPlayer_Result, look));
    EXPECT_EQ(555, look.base.playerId);
    EXPECT_EQ("Bram", look.base.name);
    EXPECT_EQ(45, look.base.level);
    EXPECT_EQ(2, look.base.camp);
    EXPECT_EQ(12, look.base.wingLevel);
    // The figure command named no equipment and no pet; the server supplies eight pieces and one
    // pet by itself.
    EXPECT_EQ(8u, look.equips.size());
    ASSERT_EQ(1u, look.pets.size());
    EXPECT_EQ(27, look.gems.at(0).slot) << "camp 2's first acupoint";

    // No player has the id 999. The refusal arrives as a message type of its own, not as a code
    // inside the look.
    ask.playerId = 999;
    ASSERT_TRUE(SEND_PK(game, RequestLookPlayer, ask));
    pk::RequestLookPlayerFailed_Result refusal{};
    ASSERT_TRUE(EXPECT_PK(game, RequestLookPlayerFailed_Result, refusal));
    EXPECT_EQ(-1, refusal.result);
}

TEST_F(PlayerInfoServer, TheProfileAndPictureAreKeptOverANewLoginAndOnlyTheOwnIsWritten)
{
    const std::string bytes = "picture bytes";
    // The digest doubles as the picture's name: the server takes an upload only when name and
    // bytes agree.
    const std::string digest = MD5_2(bytes.data(), static_cast<unsigned>(bytes.size())).toString();
    std::int64_t id = 0;
    {
        // Lives only in this block, so the first connection is gone before the next login and what
        // is read then comes from the server's own keeping.
        TestClient game;
        id = enter(game);
        ASSERT_NE(0, id);
        EXPECT_EQ(3, profileOf(game, id).sex) << "never saved: no sex chosen";
        // Saved before the refusals on purpose of order: none of the refused saves below may
        // change it, which the read after the new login shows with the name Ann and the full
        // birthday.
        EXPECT_EQ(1, save(game, profile(id)));

        struct Refusal {
            pk::U2GS_setSpecialData p;
            std::int8_t result;
        };
        std::vector<Refusal> refusals;
        refusals.push_back({profile(id + 1), 0});  // another character's
        // Each further row starts as a good profile and has one field spoilt through back(), so
        // its code belongs to that field.
        refusals.push_back({profile(id), 2});
        refusals.back().p.name = "NineChars";
        refusals.push_back({profile(id), 4});
        refusals.back().p.birthday = "1999-12";
        refusals.push_back({profile(id), 7});
        refusals.back().p.head = "../p3.png";
        for (const Refusal& r : refusals)
            EXPECT_EQ(r.result, save(game, r.p)) << r.p.name << " " << r.p.birthday << " " << r.p.head;

        EXPECT_EQ(7, savePicture(game, id, "0123456789abcdef0123456789abcdef", bytes)) << "not its digest";
        // Here the digest is right and only the owner is wrong, which gives 0 and not 7.
        EXPECT_EQ(0, savePicture(game, id + 1, digest, bytes)) << "another character's";
        EXPECT_EQ(1, savePicture(game, id, digest, bytes));
    }
    TestClient again;
    ASSERT_EQ(id, enter(again));
    const pk::GS2U_SendSpecialData p = profileOf(again, id);
    EXPECT_EQ("Ann", p.name);
    EXPECT_EQ("1999-12-25", p.birthday);
    EXPECT_EQ("AB", p.bloodType);
    // The saved profile had p3.png as its head, so the later upload has replaced that field.
    EXPECT_EQ(digest, p.head) << "the uploaded picture became the head";
    pk::U2GS_lookSpecialData ask{};
    ask.playerId = id;
    ask.what = 2;
    ASSERT_TRUE(SEND_PK(again, U2GS_lookSpecialData, ask));
    pk::GS2U_SendSpecialDataPic picture;
    ASSERT_TRUE(EXPECT_PK(again, GS2U_SendSpecialDataPic, picture));
    EXPECT_EQ(digest, picture.picture);
    EXPECT_EQ(static_cast<std::int32_t>(bytes.size()), picture.pictureData.size);
}

}  // namespace
}  // namespace testserver
