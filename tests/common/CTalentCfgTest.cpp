/*
 * Checks the talent reader, whose points and bases come from files or from a server message, while
 * descriptions come from files in both cases. The static s_isCfgFromServ picks the source and must
 * be set before a reader is built. Most look-ups depend on the active tree, so tests call
 * setCurActiveTalence first. The server path clears the old records, adds the new ones and sorts
 * them by id, and the last test drives it through the real message handler.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

#include "CfgTestSupport.h"
#include "gameui/talent/CTalentCfg.h"
#include "protocol/MessageDispatch.h"
#include "protocol/pk_player_cultivation.h"

using namespace cfgtest;

namespace {

// s_isCfgFromServ is shared by the whole process. It is cleared before each test so that readers
// load points and bases from the fixtures, and again afterwards so that a server copy does not
// affect later tests.
class CTalentCfgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CTalentCfg::s_isCfgFromServ = false;
        UseFixtures("readers1_common");
    }
    void TearDown() override { CTalentCfg::s_isCfgFromServ = false; }

    // Turns a missing record into 0, which lets the case tables write "no record" as a plain
    // number.
    static int idOf(const STalencePoint* p) { return p ? p->id : 0; }
};

// Takes ints so that callers need no casts. Ids and trees must fit 16 signed bits, slots and
// levels 8, or the casts change them.
pk::talancePoint Point(int id, int tree, int slot, int level, int maxLevel)
{
    pk::talancePoint p;
    p.id = static_cast<std::int16_t>(id);
    p.talentId = static_cast<std::int16_t>(tree);
    p.pointId = static_cast<std::int8_t>(slot);
    p.level = static_cast<std::int8_t>(level);
    p.maxLevel = static_cast<std::int8_t>(maxLevel);
    return p;
}

pk::talanceBaseCfg Base(int id, int career, int tree)
{
    pk::talanceBaseCfg b;
    b.id = static_cast<std::int16_t>(id);
    b.career = static_cast<std::int16_t>(career);
    b.talentId = static_cast<std::int16_t>(tree);
    return b;
}

// A server copy: tree 7 out of id order with one record using every field,
// and two bases out of order.
pk::GS2U_TalanceCfg ServerCopy()
{
    pk::GS2U_TalanceCfg msg;
    // Negative and extreme values show that signs and widths survive the trip through the message.
    pk::talancePoint full = Point(-12, 7, 2, -1, 4);
    full.unused1 = 99;
    full.layout = -3;
    full.activePoint = 6;
    full.trigger = 2;
    full.param1 = -300;
    full.param2 = 301;
    full.param3 = 302;
    full.param4 = 32767;
    full.icon = -5;
    full.description = "From server";
    full.name = "Server point";
    // The ids come as 12, -12, 10, 11, so a reader that skipped the sort would be caught.
    msg.points = {Point(12, 7, 1, 1, 1), full, Point(10, 7, 3, 1, 1), Point(11, 8, 1, 1, 1)};
    pk::talanceBaseCfg full2 = Base(9, 1, 7);
    full2.branchId = -2;
    full2.targetType = -1;
    full2.property = 40;
    full2.fixedValue = -1000;
    full2.percent = 15;
    full2.description = "Base text";
    full2.name = "Base name";
    msg.bases = {full2, Base(3, 1, 8)};
    return msg;
}

}  // namespace

TEST_F(CTalentCfgTest, PointLookUpsSearchTheActivePair)
{
    CTalentCfg cfg;
    struct Case {
        int active;
        int id;
        bool found;
    };
    // An odd positive tree pairs with the next one and an even tree with the one before, so 3 and
    // 4 both search (3, 4). INT_MAX and INT_MIN have no such neighbour within int and must simply
    // find nothing.
    const Case cases[] = {
        {3, 301, true},        {3, 401, true},      {4, 301, true},  {4, 409, true},  // pair (3, 4)
        {0, 1, true},          {0, 2, true},        {0, 301, false},                  // pair (-1, 0)
        {5, 301, false},       {2, 1, false},       {2, 301, false}, {4, 1, false},   // pairs (5, 6) and (1, 2)
        {INT_MAX, 301, false}, {INT_MIN, 2, false},
    };
    // One reader serves all the cases: the pair follows the active tree at each look-up, with no
    // reload.
    for (const Case& c : cases) {
        cfg.setCurActiveTalence(c.active);
        EXPECT_EQ(cfg.getTalencePoint(c.id) != nullptr, c.found) << c.active << " " << c.id;
    }
    cfg.setCurActiveTalence(3);
    const STalencePoint* p = cfg.getTalencePoint(301);
    EXPECT_EQ(p->talanceID, 3);
    EXPECT_EQ(p->layout, 1);
    EXPECT_EQ(p->pointID, 1);
    EXPECT_EQ(p->level, 1);
    EXPECT_EQ(p->maxlevel, 3);
    EXPECT_EQ(p->trigglecondition, 7);
    EXPECT_EQ(p->param1, 1);
    EXPECT_EQ(p->param4, 4);
    EXPECT_EQ(p->icon, 31);
    EXPECT_EQ(p->describle, "Sharper blade");
    EXPECT_EQ(p->name, "Blade I");
    EXPECT_EQ(cfg.getTalencePoint(303)->activePoint, 2);

    // Tree 0 counts as active although 3 is set, while 4 does not. Look-ups span the pair, but
    // this question does not.
    EXPECT_TRUE(cfg.isActiveTalence(0));
    EXPECT_TRUE(cfg.isActiveTalence(3));
    EXPECT_FALSE(cfg.isActiveTalence(4));
    EXPECT_EQ(cfg.getCurActiveTalence(), 3);
}

TEST_F(CTalentCfgTest, UpgradesAndSlots)
{
    CTalentCfg cfg;
    cfg.setCurActiveTalence(3);
    struct Case {
        int slot;
        int id;
        int next;
    };
    // A point found in the pair decides the result and the slot is ignored: at its top level it
    // returns itself, otherwise the record with id + 1, or null. For an unknown id the slot
    // decides: 1 to 9 mean the odd tree, 10 to 18 the even one less 9, so 12 is slot 3 of tree 4.
    // Other slots give null.
    const Case cases[] = {
        {0, 402, 403},                  // level 2 of 5: the next record
        {0, 403, 0},                    // level 3 of 5, but no record 404
        {0, 409, 409},                  // level 5 of 5: the point itself
        {0, 303, 303}, {12, 999, 402},  // not in the pair: slot 3 of the even tree, first in table order
        {3, 999, 320},                  // slot 3 of the odd tree
        {1, 999, 303}, {10, 999, 409}, {9, 999, 0}, {18, 999, 0}, {0, 999, 0}, {-4, 999, 0}, {INT_MAX, 999, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(idOf(cfg.getNextTalencePoint(c.slot, c.id)), c.next) << c.slot << " " << c.id;
    cfg.setCurActiveTalence(7);  // a pair without records
    EXPECT_EQ(cfg.getNextTalencePoint(1, 301), nullptr);
}

TEST_F(CTalentCfgTest, CostCountsTheActiveTreeOnly)
{
    CTalentCfg cfg;
    struct Case {
        int active;
        int id;
        int cost;
    };
    // The point is looked up in the pair, then the active tree's records with the same slot and a
    // level no higher are counted. Point 402 has slot 3 and level 2: with tree 4 active, 401 and
    // 402 count, giving 2, but with tree 3 active only 320 does, giving 1. An unknown point costs
    // 0.
    const Case cases[] = {
        {3, 302, 2},                                      // 301 and 302 of slot 1
        {3, 303, 3}, {3, 402, 1},                         // found in tree 4, counted in tree 3: 320 is its slot 3
        {4, 402, 2},                                      // 401 and 402
        {4, 403, 3}, {4, 302, 0},                         // tree 4 has no slot-1 record at or below level 2
        {4, 409, 1}, {3, 999, 0}, {0, 1, 1}, {-1, 2, 1},  // pair (-2, -1), the active tree -1
    };
    for (const Case& c : cases) {
        cfg.setCurActiveTalence(c.active);
        EXPECT_EQ(cfg.getCostPoint(c.id), c.cost) << c.active << " " << c.id;
    }
}

TEST_F(CTalentCfgTest, BasesAndDescriptions)
{
    CTalentCfg cfg;
    // Starts with two nulls to show that the call replaces the vector's contents: appending would
    // leave four entries.
    std::vector<STalenceBase*> out = {nullptr, nullptr};
    cfg.getTalenceBase(1, out);
    ASSERT_EQ(out.size(), 2u);
    // File records are not sorted, so id 5 stays ahead of id 2.
    EXPECT_EQ(out[0]->id, 5);  // table order
    EXPECT_EQ(out[1]->id, 2);
    cfg.getTalenceBase(9, out);
    EXPECT_TRUE(out.empty());

    const STalenceBase* swift = cfg.getTalenceBase(1, 4);
    ASSERT_NE(swift, nullptr);
    EXPECT_EQ(swift->branchID, 2);
    EXPECT_EQ(swift->targetType, 2);
    EXPECT_EQ(swift->properity, 11);
    EXPECT_EQ(swift->fixedValue, 200);
    EXPECT_EQ(swift->percent, 6);
    EXPECT_EQ(swift->name, "Swift");
    EXPECT_EQ(cfg.getTalenceBase(1, 3)->describle, "Strength");
    EXPECT_EQ(cfg.getTalenceBase(2, 4), nullptr);

    ASSERT_NE(cfg.getTalenceDesc(1), nullptr);
    EXPECT_EQ(cfg.getTalenceDesc(1)->describe, "First text");
    EXPECT_EQ(cfg.getTalenceDesc(2)->describe, "Second text");
    EXPECT_EQ(cfg.getTalenceDesc(3), nullptr);
}

TEST_F(CTalentCfgTest, MissingTablesLeaveTheirPartEmpty)
{
    UseEmptyRoot();
    CTalentCfg cfg;
    cfg.setCurActiveTalence(3);
    EXPECT_EQ(cfg.getTalencePoint(301), nullptr);
    EXPECT_EQ(cfg.getNextTalencePoint(1, 301), nullptr);
    EXPECT_EQ(cfg.getCostPoint(301), 0);
    EXPECT_EQ(cfg.getTalenceBase(1, 3), nullptr);
    EXPECT_EQ(cfg.getTalenceDesc(1), nullptr);

    // With the server's copy in force only the descriptions are read.
    UseFixtures("readers1_common");
    // The flag has to be set before the reader below is built, because loading is where it is
    // consulted.
    CTalentCfg::s_isCfgFromServ = true;
    CTalentCfg served;
    served.setCurActiveTalence(3);
    EXPECT_EQ(served.getTalencePoint(301), nullptr);
    EXPECT_EQ(served.getTalenceBase(1, 3), nullptr);
    EXPECT_NE(served.getTalenceDesc(1), nullptr);
}

TEST_F(CTalentCfgTest, ServerRecordsAreOwnedAndSorted)
{
    CTalentCfg cfg;
    // Drops the file records first, so that only the ones added below can be found.
    cfg.clearPointAndBase();
    cfg.setCurActiveTalence(3);
    EXPECT_EQ(cfg.getTalencePoint(301), nullptr);
    // Null records are accepted and ignored.
    cfg.addPointFromServ(nullptr);
    cfg.addBaseFromServ(nullptr);
    for (int id : {305, 301, 303}) {
        // The reader takes over each record, so the test must not delete it.
        auto* p = new STalencePoint;
        p->id = id;
        p->talanceID = 3;
        p->pointID = id - 300;
        cfg.addPointFromServ(p);
    }
    for (int id : {8, 2}) {
        auto* b = new STalenceBase;
        b->id = id;
        b->career = 1;
        cfg.addBaseFromServ(b);
    }
    // Before the sort the first slot record is the first added.
    EXPECT_EQ(idOf(cfg.getNextTalencePoint(5, 999)), 305);
    // Ends the transfer by sorting: the bases added as 8, 2 come back as 2, 8.
    cfg.syncFromServOver();
    std::vector<STalenceBase*> bases;
    cfg.getTalenceBase(1, bases);
    ASSERT_EQ(bases.size(), 2u);
    EXPECT_EQ(bases[0]->id, 2);
    EXPECT_EQ(bases[1]->id, 8);
    EXPECT_NE(cfg.getTalencePoint(303), nullptr);

    STalencePoint a, b;
    a.id = 1;
    b.id = 2;
    EXPECT_TRUE(sort_point_by_id(&a, &b));
    EXPECT_FALSE(sort_point_by_id(&b, &a));
    // An element must not come before itself, as std::sort requires of its comparison.
    EXPECT_FALSE(sort_point_by_id(&a, &a));
}

// The child needs the process's first instance() call to happen inside it. The other tests of this
// class build local readers for that reason, and one that called instance() earlier would spoil
// the check.
TEST_F(CTalentCfgTest, ServerCopyReplacesPointsAndBases)
{
    // A copy that arrives before anything asked for the talents: the object
    // is made by the handler, reads only the descriptions and holds exactly
    // the server's points and bases.
    QV_EXPECT_IN_CHILD({
        pk::GS2U_TalanceCfg msg = ServerCopy();
        pk::OnGS2U_TalanceCfg(&msg);
        CTalentCfg* cfg = CTalentCfg::instance();
        EXPECT_TRUE(CTalentCfg::s_isCfgFromServ);
        cfg->setCurActiveTalence(3);
        EXPECT_EQ(cfg->getTalencePoint(301), nullptr);
        EXPECT_EQ(cfg->getTalenceBase(1, 3), nullptr);
        EXPECT_NE(cfg->getTalenceDesc(2), nullptr);
        cfg->setCurActiveTalence(7);
        EXPECT_NE(cfg->getTalencePoint(11), nullptr);
    });

    // The child's changes do not reach this process, so this call still loads from files. The
    // message must then refill this same object, as cfg is used throughout.
    CTalentCfg* cfg = CTalentCfg::instance();
    cfg->setCurActiveTalence(3);
    ASSERT_NE(cfg->getTalencePoint(301), nullptr);  // the files' records

    // Through the player dispatcher, as the connection delivers it.
    pk::GS2U_TalanceCfg msg = ServerCopy();
    // A frame is the two-byte message id followed by the body, and the length handed to the
    // dispatcher includes those two bytes.
    std::vector<char> frame(2 + pk::SizeOfGS2U_TalanceCfg(msg));
    const std::uint16_t id = pk::MSG_GS2U_TalanceCfg;
    std::memcpy(frame.data(), &id, 2);
    char* out = frame.data() + 2;
    pk::WriteGS2U_TalanceCfg(out, msg);
    ASSERT_TRUE(DoMessage_player(frame.data(), static_cast<int>(frame.size())));

    EXPECT_TRUE(CTalentCfg::s_isCfgFromServ);
    EXPECT_EQ(cfg->getTalencePoint(301), nullptr);
    EXPECT_EQ(cfg->getTalenceBase(1, 3), nullptr);
    // Descriptions are not part of the message, so the ones read from files must survive the
    // replacement.
    EXPECT_EQ(cfg->getTalenceDesc(1)->describe, "First text");
    cfg->setCurActiveTalence(7);
    // Tree 7 in ascending id: -12, 10, 12 (slot 3 is 10, the first slot-1
    // record is 12).
    EXPECT_EQ(idOf(cfg->getNextTalencePoint(3, 999)), 10);
    // Slot 10 is slot 1 of the pair's even tree.
    EXPECT_EQ(idOf(cfg->getNextTalencePoint(10, 999)), 11);  // tree 8
    const STalencePoint* full = cfg->getTalencePoint(-12);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->talanceID, 7);
    EXPECT_EQ(full->layout, -3);
    EXPECT_EQ(full->activePoint, 6);
    EXPECT_EQ(full->pointID, 2);
    // The level travels as a signed byte; read as unsigned it would arrive as 255.
    EXPECT_EQ(full->level, -1);
    EXPECT_EQ(full->maxlevel, 4);
    EXPECT_EQ(full->trigglecondition, 2);
    EXPECT_EQ(full->param1, -300);
    EXPECT_EQ(full->param2, 301);
    EXPECT_EQ(full->param3, 302);
    EXPECT_EQ(full->param4, 32767);
    EXPECT_EQ(full->icon, -5);
    EXPECT_EQ(full->describle, "From server");
    EXPECT_EQ(full->name, "Server point");
    // Level -1 of 4 leads on to record -11, which does not exist.
    EXPECT_EQ(cfg->getNextTalencePoint(0, -12), nullptr);

    std::vector<STalenceBase*> bases;
    cfg->getTalenceBase(1, bases);
    ASSERT_EQ(bases.size(), 2u);
    EXPECT_EQ(bases[0]->id, 3);
    EXPECT_EQ(bases[1]->id, 9);
    // Base 9 was sent first but sorts after 3, so the fully filled record is the second one.
    const STalenceBase* b = bases[1];
    EXPECT_EQ(b->branchID, -2);
    EXPECT_EQ(b->talanceID, 7);
    EXPECT_EQ(b->targetType, -1);
    EXPECT_EQ(b->properity, 40);
    EXPECT_EQ(b->fixedValue, -1000);
    EXPECT_EQ(b->percent, 15);
    EXPECT_EQ(b->describle, "Base text");
    EXPECT_EQ(b->name, "Base name");

    // A second copy replaces the first.
    pk::GS2U_TalanceCfg second;
    // This copy carries no bases, which must empty the list: a copy replaces both kinds of record
    // and merges neither.
    second.points = {Point(50, 7, 1, 1, 1)};
    pk::OnGS2U_TalanceCfg(&second);
    EXPECT_EQ(cfg->getTalencePoint(10), nullptr);
    EXPECT_NE(cfg->getTalencePoint(50), nullptr);
    cfg->getTalenceBase(1, bases);
    EXPECT_TRUE(bases.empty());
    pk::OnGS2U_TalanceCfg(nullptr);  // ignored
    EXPECT_NE(cfg->getTalencePoint(50), nullptr);
}
