// The game server's invitations on connections of the test's own: the refusals of a
// binding and of both kinds of award claims, the inviter told of a new invited player,
// and the binding and the claims kept in the store over a new login.
#include "protocol/pk_player_login.h"
#include "protocol/pk_player_welfare.h"
#include "protocol/pk_player_world.h"
#include "support/WorldEntry.h"
#include "testserver/ServerFixture.h"

namespace testserver {
namespace {

// Checks how players bind to an inviter by code and claim awards on both sides of that bond.
// SetUp() creates three characters whose levels decide the outcomes: Aria invites, Bram at 20 is
// bound to her, and Cleo at 40 is refused. bind(), claimInvite() and claimInvitee() each send one
// request through answer() and return the server's result code. The steps of the test build on
// each other, since the binding must exist before the claims, and the claims before the new login
// that reads them back.
class InvitationsServer : public ServerFixture {
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        // The order of creation matters: ids are given as 1, 2, 3, and a player's code is 100000
        // plus the id, so Cleo's is 100003.
        ASSERT_TRUE(server.ok("character alice Aria level=45"));  // id 1, code 100001
        ASSERT_TRUE(server.ok("account bob bob-password"));
        ASSERT_TRUE(server.ok("character bob Bram level=20"));  // id 2, code 100002
        ASSERT_TRUE(server.ok("account cleo cleo-password"));
        ASSERT_TRUE(server.ok("character cleo Cleo level=40"));  // id 3
    }
    std::int64_t enter(TestClient& game, const std::string& account, const std::string& password)
    {
        return worldentry::enterWithFirstCharacter(game, toLobby(game, account, password));
    }
    // Sends one request and returns the result field of its answer. Ask is deduced from the
    // request, Answer from the read function alone, so a caller names no template arguments. It
    // uses EXPECT rather than ASSERT because a fatal assertion cannot stand in a function that
    // returns a value.
    template <class Ask, class Answer>
    int answer(TestClient& game, int askId, const Ask& ask, std::size_t (*size)(const Ask&),
               void (*write)(char*&, const Ask&), int answerId, bool (*read)(pk::Reader&, Answer&))
    {
        EXPECT_TRUE(game.send(askId, ask, size, write));
        Answer a{};
        // No case in the test expects 100, so an answer that never came cannot look like a real
        // result.
        a.result = 100;
        EXPECT_TRUE(game.expect(answerId, a, read));
        return a.result;
    }
    // The code travels as text, which lets the test send one that is not a number.
    int bind(TestClient& game, const std::string& code)
    {
        pk::U2GS_Spreader ask;
        ask.code = code;
        return answer(game, pk::MSG_U2GS_Spreader, ask, pk::SizeOfU2GS_Spreader, pk::WriteU2GS_Spreader,
                      pk::MSG_GS2U_Spreader, pk::ReadGS2U_Spreader);
    }
    int claimInvite(TestClient& game, int award)
    {
        pk::U2GS_SpreaderInviteGetAward ask{};
        ask.awardId = award;
        return answer(game, pk::MSG_U2GS_SpreaderInviteGetAward, ask, pk::SizeOfU2GS_SpreaderInviteGetAward,
                      pk::WriteU2GS_SpreaderInviteGetAward, pk::MSG_GS2U_SpreaderInviteGetAward,
                      pk::ReadGS2U_SpreaderInviteGetAward);
    }
    int claimInvitee(TestClient& game, int award)
    {
        pk::U2GS_SpreaderInviteedGetAward ask{};
        ask.awardId = award;
        return answer(game, pk::MSG_U2GS_SpreaderInviteedGetAward, ask, pk::SizeOfU2GS_SpreaderInviteedGetAward,
                      pk::WriteU2GS_SpreaderInviteedGetAward, pk::MSG_GS2U_SpreaderInviteedGetAward,
                      pk::ReadGS2U_SpreaderInviteedGetAward);
    }
};

TEST_F(InvitationsServer, BindingAndClaimsAreRefusedOrGrantedAndKept)
{
    TestClient aria, bram, cleo;
    ASSERT_EQ(1, enter(aria, kAccount, kPassword));
    ASSERT_EQ(2, enter(bram, "bob", "bob-password"));
    ASSERT_EQ(3, enter(cleo, "cleo", "cleo-password"));

    // The same claim is granted further down, once Bram is bound, so only the missing binding
    // refuses it here.
    EXPECT_EQ(-1, claimInvitee(bram, 1)) << "not bound yet";
    struct Bind {
        TestClient* who;
        const char* code;
        int result;
        const char* why;
    };
    // The rows depend on their order. Bram's first three attempts must leave him unbound for the
    // fifth to succeed, and the last uses Cleo's existing code, so that only the earlier binding
    // can refuse it.
    const Bind binds[] = {
        {&bram, "abc", -1, "no number"},       {&bram, "100009", -1, "no such player"},
        {&bram, "100002", -3, "the own code"}, {&cleo, "100001", -4, "level 40 is too high"},
        {&bram, "100001", 1, "bound to Aria"}, {&bram, "100003", -2, "bound already"},
    };
    for (const Bind& b : binds)
        EXPECT_EQ(b.result, bind(*b.who, b.code)) << b.why;
    // Aria hears of her new invited player.
    pk::GS2U_SpreaderInsertInvite added;
    // Aria's connection is read only now; the message belongs to the one binding that succeeded,
    // so it must describe Bram.
    ASSERT_TRUE(EXPECT_PK(aria, GS2U_SpreaderInsertInvite, added));
    EXPECT_EQ(2, added.invite.playerId);
    EXPECT_EQ(20, added.invite.level);
    EXPECT_EQ(1, added.invite.state);
    EXPECT_EQ("Bram", added.invite.name);

    struct Claim {
        bool invite;  // the inviter's award, else the invited player's
        int award, result;
        const char* why;
    };
    // The two kinds of claim number their refusals differently: -2 is an unknown award for the
    // invited player but an unmet condition for the inviter. Bram's level 20 is enough for award 1
    // (level 10) but not award 2 (level 30). Each award 1 is claimed twice, so the grant must come
    // before the refusal.
    const Claim claims[] = {
        {false, 9, -2, "no such be-invited award"}, {false, 2, -4, "level 30 not reached"},
        {false, 1, 1, "level 10 reached"},          {false, 1, -3, "claimed already"},
        {true, 9, -1, "no such invite award"},      {true, 2, -2, "three players of level 20 wanted"},
        {true, 1, 1, "one player of level 10"},     {true, 1, -3, "claimed already"},
    };
    for (const Claim& c : claims)
        EXPECT_EQ(c.result, c.invite ? claimInvite(aria, c.award) : claimInvitee(bram, c.award)) << c.why;

    // The conditions count the invited players at each award's level.
    pk::U2GS_SpreaderInviteGetAwardCondition ask{};
    ASSERT_TRUE(SEND_PK(aria, U2GS_SpreaderInviteGetAwardCondition, ask));
    pk::GS2U_SpreaderInviteGetAwardCondition conditions;
    ASSERT_TRUE(EXPECT_PK(aria, GS2U_SpreaderInviteGetAwardCondition, conditions));
    // A fatal check, because the loop below indexes three entries.
    ASSERT_EQ(3u, conditions.conditions.size());
    // Bram, at level 20, counts for the awards of levels 10 and 20 but not 40. Award 1 still shows
    // its progress although it has been claimed.
    const int progress[] = {1, 1, 0};  // levels 10, 20, 40
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(progress[i], conditions.conditions[i].progress) << conditions.conditions[i].awardId;

    // A new login: Bram's entry tells him his inviter's code and his claim, from the store.
    bram.close();
    // Waiting for the server to notice the close keeps the new login from overlapping the old
    // session.
    ASSERT_TRUE(server.waitForText("closed game"));
    TestClient bramAgain;
    const pk::GS2U_UserPlayerList list = toLobby(bramAgain, "bob", "bob-password");
    ASSERT_FALSE(list.players.empty());
    // Entry is requested by hand here, so that the packets following it are left for the checks
    // below.
    pk::U2GS_SelPlayerEnterGame enterGame{};
    enterGame.playerId = list.players[0].playerId;
    ASSERT_TRUE(SEND_PK(bramAgain, U2GS_SelPlayerEnterGame, enterGame));
    bool inviterTold = false;
    // The variant may come in any of several packets, so up to 20 are read, stopping at the first
    // that holds it.
    for (int i = 0; i < 20 && !inviterTold; ++i) {
        pk::GS2U_VariantDataSet variants;
        ASSERT_TRUE(EXPECT_PK(bramAgain, GS2U_VariantDataSet, variants));
        // Once found it stays found, whatever variants follow in the same packet; 100001 is Aria's
        // code.
        for (const pk::VariantData& v : variants.variants)
            inviterTold = inviterTold || (variants.set == 1 && v.index == 40 && v.value == 100001);
    }
    EXPECT_TRUE(inviterTold);
    pk::GS2U_SpreaderInviteedAwardList own;
    ASSERT_TRUE(EXPECT_PK(bramAgain, GS2U_SpreaderInviteedAwardList, own));
    // Only award 1 was granted to Bram; the refused claims for 2 and 9 must not have been stored.
    EXPECT_EQ(std::vector<std::int32_t>{1}, own.awardIds);
}

}  // namespace
}  // namespace testserver
