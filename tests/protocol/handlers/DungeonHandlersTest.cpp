// The dungeon messages from a loopback peer: the records message into the
// daily window and the dungeon window, the sweep-all chain of the sweep
// result, the extra-entry answer, the grade's time text, and bad frames
// dropped with a log line while the connection stays.
#include <cstring>
#include <tuple>
#include <vector>

#include "gameui/copymap/CCopyMapSAUI.h"
#include "gameui/copymap/CWipeoutUI.h"
#include "gameui/copymap/CopyMapUI.h"
#include "gameui/daily/CDailyUI.h"
#include "protocol/handlers/HandlerTestSupport.h"
#include "protocol/pk_player_activities.h"
#include "protocol/pk_player_dungeons.h"

namespace {

using handlertest::rawFrame;

pk::GS2U_MyCopyMapCDInfo records(std::initializer_list<pk::MyCopyMapCDInfo> list)
{
    pk::GS2U_MyCopyMapCDInfo msg;
    msg.copyMaps = list;
    return msg;
}

class DungeonHandlers : public handlertest::HandlerWorld {
protected:
    void TearDown() override
    {
        CopyMapUI::instance()->setMapDataID(0);
        CWipeoutUI::instance()->unInit();
        HandlerWorld::TearDown();
    }
};

}  // namespace

TEST_F(DungeonHandlers, RecordsReachTheDailyWindowAndTheChosenDungeonOnly)
{
    // No dungeon chosen: the daily window takes the copy, the dungeon window keeps its list.
    CopyMapUI::instance()->setMapDataID(0);
    auto dungeonList = [] {
        std::vector<std::tuple<int, int, int>> records;
        for (const HeroCopyMapCDInfo& r : CopyMapUI::instance()->getHeroMapCDInfos())
            records.emplace_back(r.mapDataID, r.remainEnter, r.remainActive);
        return records;
    };
    const auto kept = dungeonList();
    deliver(QV_FRAME(GS2U_MyCopyMapCDInfo, records({{3, 2, 1}, {40000 - 65536, 200 - 256, 5}})));
    EXPECT_EQ(2, CDailyUI::instance()->getCopyMapRemainTime(3));
    EXPECT_EQ(1, CDailyUI::instance()->getCopyMapRemainActive(3));
    EXPECT_EQ(200, CDailyUI::instance()->getCopyMapRemainTime(40000)) << "ids and counts are unsigned";
    EXPECT_EQ(0, CDailyUI::instance()->getCopyMapRemainTime(7)) << "no record";
    EXPECT_EQ(kept, dungeonList());

    // Map 1 of the handler tables is chosen (not a dungeon, but it has a setting): a
    // later record of it overrides an earlier one.
    CopyMapUI::instance()->setMapDataID(1);
    deliver(QV_FRAME(GS2U_MyCopyMapCDInfo, records({{1, 4, 2}, {9, 1, 1}, {1, 3, 0}})));
    EXPECT_EQ(3u, CopyMapUI::instance()->getHeroMapCDInfos().size());
    EXPECT_EQ(3, CopyMapUI::instance()->getRemainCount());
    EXPECT_EQ(0, CopyMapUI::instance()->getRemainActiveCount());
    EXPECT_EQ(0, CWipeoutUI::instance()->getRemainWipeOutActiveCount()) << "the sweep window gets the extra entries";
    ASSERT_NE(nullptr, CopyMapUI::instance()->getHeroMapCDInfo(9));
    EXPECT_EQ(1, CopyMapUI::instance()->getHeroMapCDInfo(9)->remainEnter);

    // Without a record of the chosen map, the table's counts (0 here) stand.
    deliver(QV_FRAME(GS2U_MyCopyMapCDInfo, records({{9, 1, 1}})));
    EXPECT_EQ(0, CopyMapUI::instance()->getRemainCount());
}

TEST_F(DungeonHandlers, SweepAllSendsTheNextSweepWhileTheCountOfExtraEntriesIsNotZero)
{
    struct Case {
        const char* what;
        int kind;
        int active;                // extra entries before the answers
        std::vector<int> results;  // the server's answers, in order
        std::vector<int> sent;     // ids the client sends in answer to all of them
        int activeAfter;
    } cases[] = {
        {"sweep all from 3: two more sweeps, then the query", 2, 3, {1, 1, 1}, {1083, 933, 1083, 933, 933}, 0},
        // Below 0 the count never reaches 0 again: each success asks for the next sweep
        // until the server refuses one.
        {"sweep all from 0: a sweep after each success until a refusal",
         2,
         0,
         {1, 1, -7},
         {1083, 933, 1083, 933, 933},
         -2},
        {"sweep once from 3: one sweep, the query", 1, 3, {1}, {933}, 2},
    };
    CopyMapUI::instance()->setMapDataID(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CWipeoutUI* sweep = CWipeoutUI::instance();
        sweep->init();
        sweep->setRemainWipeOutActiveCount(c.active);
        sweep->selectWipeOutType(c.kind);
        ASSERT_EQ(c.kind, sweep->getWipeOutType());
        sent();
        std::vector<int> ids;
        for (int result : c.results) {
            pk::GS2U_MopUpResult msg{};
            msg.copyMapId = 1;
            msg.result = int8_t(result);
            deliver(QV_FRAME(GS2U_MopUpResult, msg));
            for (int id : worldtest::ids(sent()))
                ids.push_back(id);
        }
        EXPECT_EQ(c.sent, ids);
        EXPECT_EQ(c.activeAfter, sweep->getRemainWipeOutActiveCount());
    }
}

TEST_F(DungeonHandlers, ExtraEntryAnswersShowTheirTexts)
{
    const struct {
        int code;
        std::vector<std::string> tips;
    } cases[] = {{1, {"t628"}}, {-1, {"t629"}}, {-3, {"t631"}}, {-4, {"t632"}}, {-5, {"t633"}}, {7, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        clearTips();
        pk::U2GS_CopyMapAddActiveCountResult msg{};
        msg.result = int16_t(c.code);
        deliver(QV_FRAME(U2GS_CopyMapAddActiveCountResult, msg));
        EXPECT_EQ(c.tips, tips());
    }
}

TEST_F(DungeonHandlers, BadFramesAreDroppedWithALogLineAndTheConnectionStays)
{
    CopyMapUI::instance()->setMapDataID(1);
    deliver(QV_FRAME(GS2U_MyCopyMapCDInfo, records({{1, 2, 2}})));
    ASSERT_EQ(1u, CopyMapUI::instance()->getHeroMapCDInfos().size());
    // One bad frame of each message: the log writes the first of a message's lines each second.
    const struct {
        const char* what;
        int id;
        std::string body;
    } cases[] = {
        // A count of 5 records with one record's bytes after it.
        {"935 with a count past the body", pk::MSG_GS2U_MyCopyMapCDInfo, std::string("\x05\x00\x01\x00\x02\x02", 6)},
        {"1084 cut short", pk::MSG_GS2U_MopUpResult, std::string("\x01\x00", 2)},
        {"1020 cut short", pk::MSG_GS2U_CopyMapSAData, std::string(7, '\0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = logCount("dropped: body of");
        deliver(rawFrame(c.id, c.body));
        EXPECT_EQ(before + 1, logCount("dropped: body of"));
        EXPECT_TRUE(g_Net.IsConnected());
    }
    EXPECT_EQ(1u, CopyMapUI::instance()->getHeroMapCDInfos().size()) << "nothing taken from a bad frame";
    EXPECT_EQ(2, CopyMapUI::instance()->getRemainCount());
}
