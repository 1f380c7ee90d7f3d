/*
 * Checks the tower's two tables: passes, looked up by storey and pass, and awards, looked up by
 * rank. They settle duplicates in opposite ways: the first matching pass wins, but the later award
 * row does. Both readers keep their rows when init is given a name they do not know or null. The
 * fixture points them at the common_cfg tables before each case.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "CfgTestSupport.h"
#include "gameui/copymap/ZXTAwardCfg.h"
#include "gameui/copymap/ZXTCfg.h"

namespace {
class TowerTables : public cfgtest::CfgTest {
protected:
    void SetUp() override
    {
        CfgTest::SetUp();
        cfgtest::UseFixtures("common_cfg");
    }
};
}  // namespace

TEST_F(TowerTables, PassesByStoreyFirstMatchWins)
{
    ZXTCfg cfg;
    // Asked before init on purpose: map 0 becomes a tower map once the table is read, so false
    // here shows that no default row is matched.
    EXPECT_FALSE(cfg.isZXTCopyMap(0));  // empty
    cfg.init("zhuxianta");
    const ZXTData* gate = cfg.getZXTData(1, 1);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->name, "Gate");
    EXPECT_EQ(gate->copyMapID, 3001);
    // Six items of id, count and bind flag, then the icon and the experience figure. The ids run
    // from 101 to 106 and the counts from 1 to 6, so an item read from its neighbour's columns
    // shows; the bind flags merely alternate.
    EXPECT_EQ(
        (std::vector<int>{gate->item1,      gate->itemCount1, gate->itemBind1,  gate->item2,      gate->itemCount2,
                          gate->itemBind2,  gate->item3,      gate->itemCount3, gate->itemBind3,  gate->item4,
                          gate->itemCount4, gate->itemBind4,  gate->item5,      gate->itemCount5, gate->itemBind5,
                          gate->item6,      gate->itemCount6, gate->itemBind6,  gate->iconID,     gate->expRadio}),
        (std::vector<int>{101, 1, 0, 102, 2, 1, 103, 3, 0, 104, 4, 1, 105, 5, 0, 106, 6, 1, 71, 15000}));

    struct Case {
        int storey, pass;
        const char* name;  // null: none
    };
    // Storeys 1 to 7 are valid, so 0 and 8 lie just outside. The two extremes guard the index
    // arithmetic: a storey - 1 worked out before the range check would overflow for INT_MIN.
    // Storey 1 with pass 2 is a valid storey without that pass.
    for (Case c : {Case{2, 5, "Earlier"}, Case{7, 1, "Top"}, Case{1, 2, nullptr}, Case{0, 1, nullptr},
                   Case{8, 1, nullptr}, Case{INT_MIN, 1, nullptr}, Case{INT_MAX, 1, nullptr}}) {
        const ZXTData* d = cfg.getZXTData(c.storey, c.pass);
        if (!c.name) {
            EXPECT_EQ(d, nullptr) << c.storey << "/" << c.pass;
        } else {
            ASSERT_NE(d, nullptr) << c.storey << "/" << c.pass;
            EXPECT_EQ(d->name, std::string(c.name));
        }
    }
    struct MapCase {
        int map;
        bool tower;
    };
    // An empty map column reads as 0, so map 0 counts as a tower map here. Rows with a storey out
    // of range are dropped, and their maps 3008 and 3009 with them.
    for (MapCase c : {MapCase{3001, true}, MapCase{3003, true}, MapCase{0, true} /* storey 7 leaves it empty */,
                      MapCase{3008, false} /* storey 0 */, MapCase{3009, false} /* storey 8 */, MapCase{1, false}})
        EXPECT_EQ(cfg.isZXTCopyMap(c.map), c.tower) << c.map;

    // A table of another name or a null name leaves the storeys as they were.
    cfg.init("tower_other");
    cfg.init(nullptr);
    EXPECT_NE(cfg.getZXTData(1, 1), nullptr);
}

TEST_F(TowerTables, AwardsByRankLaterRowWins)
{
    ZXTAwardCfg cfg;
    cfg.init("zhuxiantaAwart");
    const ZXTAwardData* first = cfg.getZXTAwardData(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ((std::vector<int>{first->item1, first->itemCount1, first->item2, first->itemCount2, first->item3,
                                first->itemCount3, first->item4, first->itemCount4, first->item5, first->itemCount5}),
              (std::vector<int>{31, 1, 32, 2, 33, 3, 34, 4, 35, 5}));
    ASSERT_NE(cfg.getZXTAwardData(2), nullptr);
    // Rank 2 must give the item of its later row, the reverse of the rule for passes above.
    EXPECT_EQ(cfg.getZXTAwardData(2)->item1, 21);
    EXPECT_EQ(cfg.getZXTAwardData(3), nullptr);
    cfg.init("tower_other");
    cfg.init(nullptr);
    // Neither the other table name nor the null one may clear the ranks.
    EXPECT_NE(cfg.getZXTAwardData(1), nullptr);
}

TEST_F(TowerTables, InstancesLoadOnce)
{
    cfgtest::ExpectLoadedOnce(
        "common_cfg", [] { return ZXTCfg::instance(); }, [](ZXTCfg* cfg) { return cfg->isZXTCopyMap(3001); });
    cfgtest::ExpectLoadedOnce(
        "common_cfg", [] { return ZXTAwardCfg::instance(); },
        [](ZXTAwardCfg* cfg) { return cfg->getZXTAwardData(1) != nullptr; });
}
