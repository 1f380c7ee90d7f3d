#include <gtest/gtest.h>

#include <string>

#include "TableTestUtil.h"
#include "common/tables/GlobalSetup.h"
#include "common/tables/base.h"

using namespace tabletest;

namespace {
// A "globle" table whose columns stand in reverse order, each holding
// 1000 + its field number, leaving out `skip`.
std::string Source(const char* group, const char* table, const std::string& skip)
{
    std::string cols, row;
    for (int i = GlobalSetup::kFieldCount - 1; i >= 0; --i) {
        if (skip == GlobalSetup::columnName(i))
            continue;
        cols += std::string(" ") + GlobalSetup::columnName(i);
        row += " " + std::to_string(1000 + i);
    }
    return std::string("group ") + group + "\ntable " + table + "\ncolumns" + cols + "\nrow" + row + "\nrow" +
           std::string(row).replace(1, 1, "9") + "\n";
}
}  // namespace

TEST(GlobalSetup, ColumnsAreFoundByName)
{
    std::string root = FreshRoot();
    _SetCurrentLanguage(LT_CHS);
    writeFile(root + "/g.tbl", Source("gsReversed", "globle", "wing_item"));
    std::string errors;
    ASSERT_EQ(Compile(root, {root + "/g.tbl"}, &errors), 0) << errors;
    GlobalSetup setup;
    ASSERT_TRUE(setup.init("gsReversed"));
    const int32_t* v = setup.geGlobalSetupData()->values();
    for (int i = 0; i < GlobalSetup::kFieldCount; ++i)
        EXPECT_EQ(v[i], i == 70 ? 0 : 1000 + i) << GlobalSetup::columnName(i);
    EXPECT_EQ(setup.Pet_ResetGUR_Item, 1000);
    EXPECT_EQ(setup.wing_item, 0);
    EXPECT_EQ(setup.talancemoney, 1071);
    EXPECT_EQ(setup.RewardId1, 1047);
    EXPECT_EQ((&setup.RewardId1)[1], setup.amount1);  // consecutive, as callers read them
    EXPECT_STREQ(GlobalSetup::columnName(46), "physical_power_cost_per_time");
    EXPECT_EQ(GlobalSetup::columnName(72), nullptr);
}

TEST(GlobalSetup, MissingTableLeavesZeros)
{
    std::string root = FreshRoot();
    _SetCurrentLanguage(LT_CHS);
    writeFile(root + "/g.tbl", Source("gsWrong", "global", ""));
    ASSERT_EQ(Compile(root, {root + "/g.tbl"}), 0);
    GlobalSetup setup;
    EXPECT_FALSE(setup.init("gsWrong"));
    EXPECT_FALSE(setup.init(nullptr));
    for (int i = 0; i < GlobalSetup::kFieldCount; ++i)
        EXPECT_EQ(setup.values()[i], 0);
}

TEST(GlobalSetup, InstanceLoadsOnce)
{
    // The process-wide record from group "globalSetup": absent at first.
    std::string root = FreshRoot();
    _SetCurrentLanguage(LT_CHS);
    GlobalSetup* g = GlobalSetup::instance();
    EXPECT_TRUE(g->bLoad);
    EXPECT_EQ(g->base_physical_power, 0);
    // Not tried again once the group appears.
    writeFile(root + "/g.tbl", Source("globalSetup", "globle", ""));
    ASSERT_EQ(Compile(root, {root + "/g.tbl"}), 0);
    EXPECT_EQ(GlobalSetup::instance(), g);
    EXPECT_EQ(g->base_physical_power, 0);
}
