// The game server's talents on a connection of the test's own: the tables and the
// record of each world entry, the refusal codes of a branch choice, a point and a
// reset, the record sent before each granted answer, and the state kept over a new
// login.
#include "protocol/pk_player_cultivation.h"
#include "protocol/pk_player_login.h"
#include "support/WorldEntry.h"
#include "testserver/ServerFixture.h"

namespace testserver {
namespace {

class TalentServer : public ServerFixture {
protected:
    // Enters the world and reads the tables and the record that follow the entry.
    pk::GS2U_talance enter(TestClient& game, pk::GS2U_TalanceCfg* cfg = nullptr)
    {
        const pk::GS2U_UserPlayerList list = toLobby(game);
        EXPECT_NE(0, worldentry::enterWithFirstCharacter(game, list));
        pk::GS2U_TalanceCfg tables{};
        EXPECT_TRUE(EXPECT_PK(game, GS2U_TalanceCfg, tables));
        if (cfg)
            *cfg = tables;
        pk::GS2U_talance record{};
        EXPECT_TRUE(EXPECT_PK(game, GS2U_talance, record));
        return record;
    }

    // The answer's code; a granted request's new record in `record`.
    template <class Ask, class Answer>
    int ask(TestClient& game, int askId, const Ask& request, std::size_t (*size)(const Ask&),
            void (*write)(char*&, const Ask&), int answerId, bool (*read)(pk::Reader&, Answer&),
            pk::GS2U_talance* record)
    {
        EXPECT_TRUE(game.send(askId, request, size, write));
        // The record, when one comes, comes before the answer.
        Received r;
        while (game.next(r, netsupport::kWaitMs)) {
            pk::Reader in(r.body.data(), r.body.data() + r.body.size());
            if (r.id == pk::MSG_GS2U_talance && record) {
                EXPECT_TRUE(pk::ReadGS2U_talance(in, *record));
            } else if (r.id == answerId) {
                Answer answer{};
                EXPECT_TRUE(read(in, answer));
                return answer.result;
            }
        }
        ADD_FAILURE() << "no answer " << answerId;
        return 100;
    }

    int branch(TestClient& game, int branchId, pk::GS2U_talance* record = nullptr)
    {
        pk::U2GS_ActiveTalanceBranch m{};
        m.branchId = std::int16_t(branchId);
        return ask(game, pk::MSG_U2GS_ActiveTalanceBranch, m, pk::SizeOfU2GS_ActiveTalanceBranch,
                   pk::WriteU2GS_ActiveTalanceBranch, pk::MSG_GS2U_ActiveTalanceBranchAch,
                   pk::ReadGS2U_ActiveTalanceBranchAch, record);
    }
    int point(TestClient& game, int pointId, pk::GS2U_talance* record = nullptr)
    {
        pk::U2GS_ActiveTalancePoint m{};
        m.pointId = pointId;
        return ask(game, pk::MSG_U2GS_ActiveTalancePoint, m, pk::SizeOfU2GS_ActiveTalancePoint,
                   pk::WriteU2GS_ActiveTalancePoint, pk::MSG_GS2U_ActiveTalancePoint, pk::ReadGS2U_ActiveTalancePoint,
                   record);
    }
    int reset(TestClient& game, int tree, pk::GS2U_talance* record = nullptr)
    {
        pk::U2GS_ResetTalancePoint m{};
        m.branchId = tree;
        return ask(game, pk::MSG_U2GS_ResetTalancePoint, m, pk::SizeOfU2GS_ResetTalancePoint,
                   pk::WriteU2GS_ResetTalancePoint, pk::MSG_GS2U_ResetTalancePointACK,
                   pk::ReadGS2U_ResetTalancePointACK, record);
    }
};

TEST_F(TalentServer, BranchAndPointsAreRefusedOrGrantedAndKeptOverANewLogin)
{
    // Level 30: six points; camp 1 chooses between trees 3 and 4.
    ASSERT_TRUE(server.ok("character alice Aria level=30 camp=1"));
    {
        TestClient game;
        pk::GS2U_TalanceCfg cfg{};
        EXPECT_TRUE(enter(game, &cfg).branches.empty());
        EXPECT_EQ(8u, cfg.bases.size());
        ASSERT_FALSE(cfg.points.empty());
        EXPECT_EQ(111, cfg.points.front().id);
        EXPECT_EQ(5, cfg.points.front().maxLevel);

        EXPECT_EQ(-4, point(game, 311)) << "no branch yet";
        EXPECT_EQ(-1, reset(game, 3)) << "no branch yet";
        EXPECT_EQ(-3, branch(game, 3));
        pk::GS2U_talance chosen{};
        EXPECT_EQ(0, branch(game, 2, &chosen));
        ASSERT_EQ(1u, chosen.branches.size());
        EXPECT_EQ(4, chosen.branches[0].branchId);
        EXPECT_NE(0, chosen.branches[0].active);
        EXPECT_EQ(-1, branch(game, 1)) << "chosen already";

        struct Case {
            int point, code;
            const char* why;
        };
        const Case cases[] = {
            {999, -4, "no such row"},
            {111, -4, "camp 0's tree"},
            {412, -3, "level 1 first"},
            {411, 0, "the chosen tree's first point"},
            {411, -3, "learnt already"},
            {311, -6, "the partner tree before 21 spent"},
            {441, -5, "slot 4 needs 5 spent"},
            {412, 0, "level 2"},
            {413, 0, "level 3"},
            {414, 0, "level 4"},
            {415, 0, "level 5"},
            {415, -2, "slot 1 at its highest"},
            {441, 0, "5 spent"},
            {421, -1, "all six points spent"},
        };
        for (const Case& c : cases)
            EXPECT_EQ(c.code, point(game, c.point)) << c.point << ": " << c.why;
    }
    // The even tree's slots travel in the second array.
    TestClient again;
    const pk::GS2U_talance kept = enter(again);
    ASSERT_EQ(1u, kept.branches.size());
    EXPECT_EQ(4, kept.branches[0].branchId);
    EXPECT_EQ(0, kept.branches[0].levels1[0]);
    EXPECT_EQ(415, kept.branches[0].levels2[0]);
    EXPECT_EQ(0, kept.branches[0].levels2[1]);
    EXPECT_EQ(441, kept.branches[0].levels2[3]);

    // The purse holds 1000: one reset, which forgets tree and points; the second is short.
    EXPECT_EQ(-1, reset(again, 3)) << "not the chosen tree";
    pk::GS2U_talance cleared{};
    cleared.branches.resize(1);
    EXPECT_EQ(0, reset(again, 4, &cleared));
    EXPECT_TRUE(cleared.branches.empty());
    EXPECT_EQ(0, branch(again, 1));
    EXPECT_EQ(0, point(again, 311));
    EXPECT_EQ(-2, reset(again, 3)) << "the purse is empty";
}

TEST_F(TalentServer, BelowLevelTwentyNoBranchIsChosen)
{
    ASSERT_TRUE(server.ok("character alice Aria level=19"));
    TestClient game;
    EXPECT_TRUE(enter(game).branches.empty());
    EXPECT_EQ(-2, branch(game, 1));
    ASSERT_TRUE(server.ok("cultivate game level=20"));
    EXPECT_EQ(0, branch(game, 1));
}

}  // namespace
}  // namespace testserver
