#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "CfgTestSupport.h"
#include "TableTestUtil.h"
#include "common/tables/TableReader.h"

using namespace tabletest;

namespace {

struct Row {
    int32_t id = 0;
    bool on = false;
    std::string label;
};

const CfgColumn<Row> kColumns[] = {{"id", &Row::id}, {"on", &Row::on}, {"label", &Row::label}};

// Pool: 1 "t", 2 "id", 3 "on", 4 "label", 5 "red", 6 "other".
class TableReader : public cfgtest::CfgTest {
protected:
    void SetUp() override
    {
        CfgTest::SetUp();
        root = FreshRoot();
    }
    // Group `name` holding table "t" with the rows (id, on, label index),
    // or only a table "other" when `withTable` is off.
    void writeGroup(const std::string& name, const std::vector<std::vector<int32_t>>& rows, bool withTable = true)
    {
        writeFile(root + "/Data/" + name + ".str", StrBytes({"t", "id", "on", "label", "red", "other"}));
        writeFile(root + "/Data/" + name + ".bin", TableBytes(withTable ? 1 : 6, {2, 3, 4}, rows));
    }
    static std::vector<int> ids(const std::map<int, Row>& m)
    {
        std::vector<int> out;
        for (const auto& [id, r] : m)
            out.push_back(id);
        return out;
    }

    std::string root;
};

TEST_F(TableReader, ColumnListsReadNumbersFlagsAndTexts)
{
    writeGroup("g", {{7, 2, 5}, {8, 0, 0}});
    std::vector<Row> rows;
    ASSERT_TRUE(loadRecords(rows, "g", "t", OldRecords::Drop, kColumns));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].id, 7);
    EXPECT_TRUE(rows[0].on);  // any non-zero cell
    EXPECT_EQ(rows[0].label, "red");
    EXPECT_FALSE(rows[1].on);
    EXPECT_EQ(rows[1].label, "");

    // A column the table lacks reads as 0, a clear flag or the empty text.
    const CfgColumn<Row> absent[] = {{"nope", &Row::id}, {"nada", &Row::on}, {"none", &Row::label}};
    rows.clear();
    ASSERT_TRUE(loadRecords(rows, "g", "t", OldRecords::Drop, absent));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].id, 0);
    EXPECT_FALSE(rows[0].on);
    EXPECT_EQ(rows[0].label, "");
}

// What a second load leaves, by OldRecords, when the table is there with
// rows, there without rows, missing, or the group name is null.
TEST_F(TableReader, OldRecordsDecideWhatAReloadKeeps)
{
    writeGroup("full", {{1, 0, 0}, {2, 0, 0}});
    writeGroup("newer", {{3, 0, 0}});
    writeGroup("empty", {});
    writeGroup("other", {{9, 0, 0}}, false);

    struct Case {
        const char* group;
        OldRecords old;
        bool found;
        std::vector<int> left;
    };
    const Case cases[] = {
        {"newer", OldRecords::Keep, true, {1, 2, 3}},     {"newer", OldRecords::KeepWhenMissing, true, {3}},
        {"newer", OldRecords::Drop, true, {3}},           {"empty", OldRecords::Keep, true, {1, 2}},
        {"empty", OldRecords::KeepWhenMissing, true, {}}, {"empty", OldRecords::Drop, true, {}},
        {"other", OldRecords::Keep, false, {1, 2}},       {"other", OldRecords::KeepWhenMissing, false, {1, 2}},
        {"other", OldRecords::Drop, false, {}},           {"absent", OldRecords::KeepWhenMissing, false, {1, 2}},
        {nullptr, OldRecords::Drop, false, {1, 2}},
    };
    for (const Case& c : cases) {
        const std::string name = c.group ? c.group : "null";
        std::map<int, Row> records;
        ASSERT_TRUE(loadRecords(records, "full", "t", OldRecords::Drop, kColumns, &Row::id)) << name;
        EXPECT_EQ(loadRecords(records, c.group, "t", c.old, kColumns, &Row::id), c.found) << name;
        EXPECT_EQ(ids(records), c.left) << name << " " << static_cast<int>(c.old);
    }

    // An array of containers is emptied as one.
    std::map<int, Row> parts[2];
    parts[0][5] = Row{};
    parts[1][6] = Row{};
    EXPECT_TRUE(forEachPrivateRow("empty", "t", parts, OldRecords::KeepWhenMissing, [](const TTable&, int) {}));
    EXPECT_TRUE(parts[0].empty() && parts[1].empty());
}

TEST_F(TableReader, FirstRecordsKeepTheFirstOfAnIdAndLogWithTheReadersName)
{
    // Label 0 is refused by the filter; the refusal comes after the id check.
    writeGroup("g", {{1, 0, 5}, {1, 0, 5}, {2, 0, 0}, {2, 0, 5}, {3, 1, 5}});
    std::map<int, Row> records;
    auto read = [](Row& d, const TTable& t, int r) {
        readCfgRow(t, r, d, kColumns);
        return d.id;
    };
    auto labelled = [](const Row& d) { return !d.label.empty(); };
    ASSERT_TRUE(loadFirstRecords(records, "SampleCfg", "g", "t", read, labelled));
    EXPECT_EQ(ids(records), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(records[2].label, "red");  // the refused first row of id 2 did not take the id
    EXPECT_TRUE(records[3].on);
    EXPECT_EQ(countLogged("SampleCfg::init false exist id[1] pszItemCfgName[g]"), 1);
    EXPECT_EQ(countLogged("exist id[2]"), 0);

    // A second load adds: every id is there already.
    ASSERT_TRUE(loadFirstRecords(records, "SampleCfg", "g", "t", read));
    EXPECT_EQ(countLogged("SampleCfg::init false exist id[3] pszItemCfgName[g]"), 1);
    EXPECT_EQ(ids(records), (std::vector<int>{1, 2, 3}));

    EXPECT_FALSE(loadFirstRecords(records, "SampleCfg", "absent", "t", read));
    EXPECT_TRUE(logged("SampleCfg::init false GetTable pszItemCfgName[absent]"));
    EXPECT_FALSE(loadFirstRecords(records, "SampleCfg", nullptr, "t", read));
    EXPECT_TRUE(logged("SampleCfg::init false pszItemCfgName=NULL"));
    EXPECT_EQ(ids(records), (std::vector<int>{1, 2, 3}));
}

}  // namespace
