/*
 * Checks four table readers: sign-in days, activity experience, offline experience and VIP levels.
 * The fixture points the readers at the common_cfg tables, and some cases then switch to an empty
 * root to see what a reader does without its table. The readers differ in what a failed load does
 * to rows they already hold, so each has its own expectations. The last case goes through the
 * shared instances instead of local objects.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "CfgTestSupport.h"
#include "gameui/daily/CPartExpManager.h"
#include "gameui/vip/VIPLevelCfg.h"
#include "gameui/welfare/CSignCfg.h"
#include "gameui/welfare/OffLineExpAddCfg.h"

namespace {
class WelfareTables : public cfgtest::CfgTest {
protected:
    void SetUp() override
    {
        CfgTest::SetUp();
        cfgtest::UseFixtures("common_cfg");
    }
};

// Flattens a day's items into (id, count) pairs, so that one comparison covers both fields, the
// number of entries and their order.
std::vector<std::pair<int, int>> items(const SignData& d)
{
    std::vector<std::pair<int, int>> out;
    for (const SignData::SItemInfo& i : d.items)
        out.emplace_back(i.id, i.count);
    return out;
}
}  // namespace

TEST_F(WelfareTables, SignDaysAreRowNumbersWithSevenItems)
{
    CSignCfg cfg;
    ASSERT_EQ(cfg.getSigns().size(), 3u);
    for (int day = 1; day <= 3; ++day) {
        EXPECT_EQ(cfg.getSigns()[day - 1].day, day);
        EXPECT_EQ(cfg.getSigns()[day - 1].items.size(), 7u);
    }
    // getSign takes the day, counted from 1, while getSigns is indexed from 0: day 2 is element 1.
    // That is why day 0 below gives null and not the first row.
    const SignData* second = cfg.getSign(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Continuous_day, 2);
    // spitem_2 is missing: entry 5 has item id 0.
    EXPECT_EQ(items(*second),
              (std::vector<std::pair<int, int>>{{21, 1}, {22, 2}, {23, 3}, {24, 4}, {25, 5}, {0, 26}, {27, 7}}));
    EXPECT_EQ(cfg.getSign(4), nullptr);
    EXPECT_EQ(cfg.getSign(0), nullptr);

    // No init is called on this reader, so the root has to be switched before the object is made.
    cfgtest::UseEmptyRoot();
    CSignCfg none;
    EXPECT_TRUE(none.getSigns().empty());
    EXPECT_EQ(none.getSign(1), nullptr);
}

TEST_F(WelfareTables, ActivityExperienceLaterRowWins)
{
    CPartExpManager manager;
    const CPartyExp* forty = manager.get_item(40);
    ASSERT_NE(forty, nullptr);
    EXPECT_EQ(forty->bossinvade_35, 401);
    EXPECT_EQ(forty->active_exp, 43);
    EXPECT_EQ(forty->zhuxianta_exp, 44);
    ASSERT_NE(manager.get_item(30), nullptr);
    EXPECT_EQ(manager.get_item(30)->active_exp, 31);
    EXPECT_EQ(manager.get_item(50), nullptr);
    // Checked while the table is there, so that the single message counted below can only come
    // from the second manager.
    EXPECT_EQ(countLogged("CPartExpManager::init false"), 0);

    cfgtest::UseEmptyRoot();
    CPartExpManager none;
    EXPECT_EQ(none.get_item(40), nullptr);
    EXPECT_EQ(countLogged("CPartExpManager::init false GetTable party_exp"), 1);
}

TEST_F(WelfareTables, OfflineExperienceByLevel)
{
    OffLineExpAddCfg cfg;
    ASSERT_TRUE(cfg.init("offline_t"));
    const OffLineExpAddCfgInfo* l31 = cfg.getOffLineExpAddCfg(31);
    ASSERT_NE(l31, nullptr);
    // Ten columns are compared at once. Their values all differ, so two columns read into each
    // other's field would show.
    EXPECT_EQ((std::vector<int>{l31->Level, l31->OfflineExpM, l31->CostMoney, l31->OfflineExpG, l31->CostGod, l31->Vip0,
                                l31->Vip1, l31->Vip2, l31->Vip3, l31->Vip4}),
              (std::vector<int>{31, 1100, 11, 2200, 22, 5, 6, 7, 8, 9}));
    EXPECT_EQ(cfg.getOffLineExpAddCfg(30)->OfflineExpM, 1001);  // the later row
    EXPECT_EQ(cfg.getOffLineExpAddCfg(32), nullptr);
    // A missing table fails and leaves the reader empty.
    EXPECT_FALSE(cfg.init("offline_none"));
    // Level 31 was found before the failed init, so this shows that the old rows are dropped and
    // not merely left unextended.
    EXPECT_EQ(cfg.getOffLineExpAddCfg(31), nullptr);
    EXPECT_FALSE(cfg.init(nullptr));
}

TEST_F(WelfareTables, VipLevelsLaterRowWins)
{
    VIPLevelCfg cfg;
    cfg.init("vipwrite");
    struct Case {
        int level, per;  // -1: none
        const char* name;
    };
    for (Case c :
         {Case{0, 100, "VIP 0"}, Case{1, 120, "VIP 1b"}, Case{10, 200, "VIP 10"}, Case{11, -1, ""}, Case{-1, -1, ""}}) {
        const VIPLevelData* d = cfg.getVIPLevelData(c.level);
        // For a level without a row the null check is the whole test; going on would read fields
        // through a null pointer.
        if (c.per < 0) {
            EXPECT_EQ(d, nullptr) << c.level;
            continue;
        }
        ASSERT_NE(d, nullptr) << c.level;
        EXPECT_EQ(d->viplevel, c.level);
        EXPECT_EQ(d->per, c.per);
        EXPECT_EQ(d->vipname, c.name);
    }
    EXPECT_EQ(cfg.getVIPLevelData(10)->write, "Diamond");
    // A missing table or a null name leaves the levels as they were.
    cfg.init("vip_none");
    cfg.init(nullptr);
    // Unlike the offline experience reader, which a failed init empties, this one still answers
    // for level 0.
    EXPECT_NE(cfg.getVIPLevelData(0), nullptr);
}

TEST_F(WelfareTables, InstancesLoadOnce)
{
    // Each call hands over the table folder, a way to get the shared instance and a condition that
    // holds only once the rows are there.
    cfgtest::ExpectLoadedOnce(
        "common_cfg", [] { return CSignCfg::instance(); }, [](CSignCfg* cfg) { return cfg->getSigns().size() == 3; });
    cfgtest::ExpectLoadedOnce(
        "common_cfg", [] { return CPartExpManager::instance(); },
        [](CPartExpManager* cfg) { return cfg->get_item(40) != nullptr; });
    // Exactly one: a reader that tried its failed load again on each call of instance would log
    // more.
    EXPECT_EQ(countLogged("CPartExpManager::init false GetTable party_exp"), 1);
    cfgtest::ExpectLoadedOnce(
        "common_cfg", [] { return OffLineExpAddCfg::instance(); },
        [](OffLineExpAddCfg* cfg) { return cfg->getOffLineExpAddCfg(30) != nullptr; });
    cfgtest::ExpectLoadedOnce(
        "common_cfg", [] { return VIPLevelCfg::instance(); },
        [](VIPLevelCfg* cfg) { return cfg->getVIPLevelData(10) != nullptr; });
}
