#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "TableTestUtil.h"
#include "common/tables/TTable.h"
#include "common/tables/base.h"

using namespace tabletest;

namespace {

// Loads a group from raw bytes with the localised pool as it is.
struct Loaded {
    TTableGroup g;
    Loaded(const std::string& str, const std::string& bin) { g.LoadFromMemory("t", str, bin); }
};

// Pool 1 "t", 2 "id", 3 "name", 4 "Sword"; table t: id name; rows (1, 4), (2, 0), (3, 99).
std::string SimpleStr() { return StrBytes({"t", "id", "name", "Sword"}); }
std::string SimpleBin() { return TableBytes(1, {2, 3}, {{1, 4}, {2, 0}, {3, 99}}); }

}  // namespace

TEST(TableFormat, FieldsOutsideTheTableReadAsZeroAndEmpty)
{
    Loaded l(SimpleStr(), SimpleBin());
    const TTable* t = l.g.GetTable("t");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetRowCount(), 3);
    EXPECT_EQ(t->GetColCount(), 2);
    struct Case {
        int row, col, value;
    };
    for (Case c : std::vector<Case>{{1, 0, 1},
                                    {3, 1, 99},
                                    {0, 0, 0},
                                    {4, 0, 0},
                                    {1, -1, 0},
                                    {1, 2, 0},
                                    {-5, 0, 0},
                                    {INT32_MAX, 1, 0},
                                    {INT32_MIN, 0, 0}}) {
        EXPECT_EQ(t->GetField(c.row, c.col), c.value) << c.row << "," << c.col;
        if (c.value == 0) {
            EXPECT_EQ(t->GetFieldString(c.row, c.col), "") << c.row << "," << c.col;
        }
    }
    EXPECT_EQ(t->GetField(2, "id"), 2);
    EXPECT_EQ(t->GetField(2, "nope"), 0);
    EXPECT_EQ(t->GetFieldString(2, "nope"), "");
}

TEST(TableFormat, TextCellsIndexThePoolFromOne)
{
    Loaded l(SimpleStr(), SimpleBin() + TableBytes(1, {2}, {{1}, {-3}, {5}}));
    const TTable* t = l.g.GetTable(0);
    EXPECT_EQ(t->GetFieldString(1, "name"), "Sword");
    EXPECT_EQ(t->GetFieldString(2, "name"), "");  // 0: empty text
    EXPECT_EQ(t->GetFieldString(3, "name"), "");  // outside the pool
    const TTable* u = l.g.GetTable(1);
    EXPECT_EQ(u->GetFieldString(1, 0), "t");  // 1: the first entry
    EXPECT_EQ(u->GetFieldString(2, 0), "");   // negative
    EXPECT_EQ(u->GetFieldString(3, 0), "");   // one past the pool
}

TEST(TableFormat, StringFileCaretRules)
{
    struct Case {
        std::string file;
        std::vector<std::string> entries;
        size_t dropped;
    };
    std::vector<Case> cases = {
        {"hdrA^^B^tail", {"A", "", "B"}, 4},  // text after the last caret is dropped
        {"hdr^", {""}, 0},
        {"hdr", {}, 0},
        {"hd", {}, 0},  // shorter than the head
        {"", {}, 0},
        {std::string("hdrx\0y^z^", 9), {"x", "z"}, 0},  // NUL ends an entry
        {"^^^a^", {"a"}, 0},                            // head bytes are not separators
        {"hdrno caret", {}, 8},
    };
    for (const auto& c : cases) {
        TTableGroup g;
        g.LoadFromMemory("g", c.file, "");
        ASSERT_EQ(g.GetStringCount(), static_cast<int>(c.entries.size())) << c.file;
        for (size_t i = 0; i < c.entries.size(); ++i)
            EXPECT_EQ(g.GetString(static_cast<int>(i) + 1), c.entries[i]) << c.file;
        EXPECT_FALSE(g.IsLocaled());
        EXPECT_EQ(g.GetLoadIssues().droppedStringBytes, c.dropped) << c.file;
        EXPECT_EQ(g.GetLoadIssues().missingStringFile, c.file.size() < 3) << c.file;
    }
}

TEST(TableFormat, EveryCaretEndsAnEntryWhereverItFallsAndNoNeighbourOfItDoes)
{
    // Entries of every length up to 19, so that carets fall on every byte of an eight-byte
    // step and entries cross steps; their bytes are the ones beside a caret's value and the
    // caret's value with the high bit set, which a byte-wise scan could take for a caret.
    const std::string near = {char('^' - 1), char('^' + 1), char('^' | 0x80), char('^' ^ 0x01), 'a',
                              char(0xFF),    '\x01'};
    std::vector<std::string> entries;
    std::string file = "hdr";
    for (int length = 0; length < 20; ++length) {
        for (int shift = 0; shift < 8; ++shift) {
            std::string entry;
            for (int k = 0; k < length; ++k)
                entry += near[size_t(k + shift) % near.size()];
            entries.push_back(entry);
            file += entry + "^";
        }
    }
    file += "tail";
    for (size_t cut : {file.size(), file.size() - 4, file.size() - 5}) {
        const std::string_view bytes(file.data(), cut);
        TTableGroup g;
        g.LoadFromMemory("g", bytes, "");
        const size_t whole = cut == file.size() - 5 ? entries.size() - 1 : entries.size();
        ASSERT_EQ(g.GetStringCount(), int(whole)) << cut;
        for (size_t i = 0; i < whole; ++i)
            ASSERT_EQ(g.GetString(int(i) + 1), entries[i]) << "entry " << i << " of a file of " << cut;
        EXPECT_EQ(g.GetLoadIssues().droppedStringBytes, cut == file.size() ? 4u : cut == file.size() - 4 ? 0u : 19u);
    }
}

TEST(TableFormat, FirstOccurrenceIsTheColumnKey)
{
    // "id" is entry 2 and again entry 4; the table's second column refers to
    // entry 4, so looking "id" up finds the key 2 and the first column only.
    Loaded l(StrBytes({"t", "id", "x", "id"}), TableBytes(1, {3, 4}, {{7, 8}}));
    const TTable* t = l.g.GetTable("t");
    EXPECT_EQ(l.g.GetStringKey("id"), 2);
    EXPECT_EQ(t->GetFiledIndex("id"), -1);
    EXPECT_EQ(t->GetField(1, "id"), 0);
    EXPECT_EQ(t->GetFiledIndex("x"), 0);

    // Two columns carrying the same key: the first wins.
    Loaded m(StrBytes({"t", "id"}), TableBytes(1, {2, 2}, {{5, 6}}));
    EXPECT_EQ(m.g.GetTable("t")->GetFiledIndex("id"), 0);
    EXPECT_EQ(m.g.GetTable("t")->GetField(1, "id"), 5);
    EXPECT_EQ(m.g.GetStringKey("missing"), -1);

    // A name's answer is kept: asking again, or from another row, gives it unchanged.
    for (int again = 0; again < 2; ++again) {
        EXPECT_EQ(t->GetFiledIndex("id"), -1);
        EXPECT_EQ(t->GetFiledIndex("x"), 0);
        EXPECT_EQ(t->GetFiledIndex("missing"), -1);
        EXPECT_EQ(t->GetField(1, "x"), 7);
    }
}

TEST(TableFormat, TablesByNameAndPosition)
{
    Loaded l(StrBytes({"a", "b", "c"}),
             TableBytes(1, {3}, {{1}}) + TableBytes(2, {3}, {{2}}) + TableBytes(1, {3}, {{3}}));
    EXPECT_EQ(l.g.GetTableCount(), 3);
    EXPECT_EQ(l.g.GetTable("a")->GetField(1, "c"), 1);  // first of the two named "a"
    EXPECT_EQ(l.g.GetTable(2)->GetField(1, "c"), 3);
    EXPECT_EQ(l.g.GetTable("zz"), nullptr);
    EXPECT_EQ(l.g.GetTable(3), nullptr);
    EXPECT_EQ(l.g.GetTable(-1), nullptr);
    EXPECT_EQ(l.g.GetTable(1)->GetGroup(), &l.g);
}

TEST(TableFormat, FindRecordsAndColumnValues)
{
    Loaded l(StrBytes({"t", "id", "v"}), TableBytes(1, {2, 3}, {{1, 0}, {2, 9}, {3, 1}, {4, 2}, {5, 9}, {6, 1}}));
    const TTable* t = l.g.GetTable("t");
    std::vector<int> rows = {42};
    EXPECT_TRUE(t->FindRecords("v", 9, rows));
    EXPECT_EQ(rows, (std::vector<int>{2, 5}));
    EXPECT_FALSE(t->FindRecords("v", 7, rows));
    EXPECT_TRUE(rows.empty());
    rows = {42};
    EXPECT_FALSE(t->FindRecords("nope", 9, rows));
    EXPECT_TRUE(rows.empty());

    std::map<int, int> values = {{100, 100}};
    EXPECT_TRUE(t->GetOneColumFileds("v", values));
    EXPECT_EQ(values, (std::map<int, int>{{0, 1}, {1, 1}, {2, 1}, {9, 1}}));
    EXPECT_FALSE(t->GetOneColumFileds("nope", values));
    EXPECT_TRUE(values.empty());
}

TEST(TableFormat, MalformedCellFilesStayInsideTheData)
{
    const std::string str = StrBytes({"t", "id"});
    const std::string good = TableBytes(1, {2}, {{5}, {6}});
    struct Case {
        const char* what;
        std::string tail;
    };
    std::vector<Case> cases = {
        {"rows past the end", I32({1, 1, 1000}) + I32({2}) + I32({1, 2, 3})},
        {"columns past the end", I32({1, 0x7fffffff, 1})},
        {"rows x columns overflow", I32({1, 0x10000, 0x10000}) + std::string(64, '\0')},
        {"negative columns", I32({1, -1, 1}) + I32({2, 3})},
        {"negative rows", I32({1, 1, -2}) + I32({2, 3, 4})},
        {"cut head", I32({1, 1})},
        {"cut names", I32({1, 3, 0}) + I32({2})},
        {"stray bytes", std::string("\x01\x02\x03", 3)},
    };
    for (const auto& c : cases) {
        TTableGroup g;
        g.LoadFromMemory("g", str, good + c.tail);
        ASSERT_EQ(g.GetTableCount(), 1) << c.what;  // the good table stays, the bad one is dropped
        EXPECT_EQ(g.GetTable(0)->GetField(2, "id"), 6) << c.what;
        EXPECT_EQ(g.GetLoadIssues().droppedCellBytes, c.tail.size()) << c.what;
    }
    {
        TTableGroup whole;
        whole.LoadFromMemory("g", str, good + good);
        EXPECT_EQ(whole.GetTableCount(), 2);
        EXPECT_FALSE(whole.GetLoadIssues().any());
    }
    // A table without columns has no rows to walk.
    TTableGroup g;
    g.LoadFromMemory("g", str, I32({1, 0, 0x7fffffff}));
    ASSERT_EQ(g.GetTableCount(), 1);
    EXPECT_EQ(g.GetTable(0)->GetRowCount(), 0);
    // Names outside the pool read as empty.
    TTableGroup h;
    h.LoadFromMemory("h", str, TableBytes(77, {-4, 0, 3}, {{1, 2, 3}}));
    ASSERT_EQ(h.GetTableCount(), 1);
    EXPECT_EQ(h.GetTable(0)->GetName(), "");
    EXPECT_EQ(h.GetTable(0)->GetFiledIndex("id"), -1);
}

TEST(TablePool, RecordsAndMalformedLengths)
{
    struct Case {
        const char* what;
        std::string data;
        std::vector<std::string> entries;
    };
    std::vector<Case> cases = {
        {"plain", PoolBytes({"a", "", "bc"}), {"a", "", "bc"}},
        {"negative length", I32({-7}) + PoolBytes({"x"}), {"", "x"}},
        {"overlong record", PoolBytes({"ok"}) + I32({100}) + "abc", {"ok"}},
        {"huge length", PoolBytes({"ok"}) + I32({0x7fffffff}), {"ok"}},
        {"cut length", PoolBytes({"ok"}) + std::string("\x01\x00", 2), {"ok"}},
        {"empty", "", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> out;
        int malformed = ParseLengthPrefixedPool(c.data, out);
        EXPECT_EQ(out, c.entries) << c.what;
        // Every case but the well-formed ones holds one malformed record.
        EXPECT_EQ(malformed, std::string(c.what) == "plain" || std::string(c.what) == "empty" ? 0 : 1) << c.what;
    }
}

class LocaledTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = FreshRoot();
        _SetCurrentLanguage(LT_CHT);
    }
    void TearDown() override { _SetCurrentLanguage(static_cast<Language>(-1)); }
    std::string root;
};

TEST_F(LocaledTable, EntriesAreReplacedByThePoolOfTheCurrentLanguage)
{
    writeFile(root + "/Data/Data_utf8str_cht.bin", PoolBytes({"t", "id", "name", "狼", "熊"}));
    writeFile(root + "/Data/Data_utf8str.bin", PoolBytes({"t", "id", "name", "Wolf", "Bear"}));
    // Entries 0..4 written leniently: blanks, sign, trailing junk.
    writeFile(root + "/Data/loc.str", "   0^ 1^+2^3x^4^-1^99^abc^");
    writeFile(root + "/Data/loc.bin", TableBytes(1, {2, 3}, {{1, 4}, {2, 5}, {3, 6}, {4, 7}, {5, 8}}));
    ASSERT_EQ(_ReloadLocaledDataStr(), 1);
    TTableGroup g;
    g.Load("loc");
    EXPECT_TRUE(g.IsLocaled());
    const TTable* t = g.GetTable("t");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetFieldString(1, "name"), "狼");
    EXPECT_EQ(t->GetFieldString(2, "name"), "熊");
    EXPECT_EQ(t->GetFieldString(3, "name"), "");   // -1: outside the pool
    EXPECT_EQ(t->GetFieldString(4, "name"), "");   // 99: outside the pool
    EXPECT_EQ(t->GetFieldString(5, "name"), "t");  // no digits: 0

    // Another language, reloaded: groups loaded later get its texts, the
    // loaded one keeps its own.
    _SetCurrentLanguage(LT_CHS);
    _ReloadLocaledDataStr();
    TTableGroup h;
    h.Load("loc");
    EXPECT_EQ(h.GetTable("t")->GetFieldString(1, "name"), "Wolf");
    EXPECT_EQ(t->GetFieldString(1, "name"), "狼");
}

TEST_F(LocaledTable, OnlySpacesComeBeforeTheDigits)
{
    // Any other white space is not a blank: no digits follow it, so it reads 0.
    writeFile(root + "/Data/Data_utf8str_cht.bin", PoolBytes({"zero", "one"}));
    writeFile(root + "/Data/ws.str", "     1^\t1^\n1^\v1^\f1^\r1^");
    writeFile(root + "/Data/ws.bin", "");
    ASSERT_EQ(_ReloadLocaledDataStr(), 1);
    TTableGroup g;
    g.Load("ws");
    ASSERT_EQ(g.GetStringCount(), 6);
    EXPECT_EQ(g.GetString(1), "one");
    for (int k = 2; k <= 6; ++k)
        EXPECT_EQ(g.GetString(k), "zero") << k;
}

TEST_F(LocaledTable, LoadIssuesSayWhatWasLeftOut)
{
    writeFile(root + "/Data/Data_utf8str_cht.bin", PoolBytes({"t", "id"}) + I32({-1}));
    ASSERT_EQ(_ReloadLocaledDataStr(), 1);
    EXPECT_EQ(_GetLocaledDataStrMalformed(), 1);
    EXPECT_EQ(_GetLocaledDataStr().size(), 3u);

    writeFile(root + "/Data/loc.str", "   0^1^7^");
    writeFile(root + "/Data/loc.bin", TableBytes(1, {2}, {{3}}));
    TTableGroup g;
    g.Load("loc");
    EXPECT_EQ(g.GetLoadIssues().localIndicesOutsidePool, 1);
    EXPECT_FALSE(g.GetLoadIssues().missingStringFile);
    EXPECT_FALSE(g.GetLoadIssues().missingCellFile);

    TTableGroup none;
    none.Load("absent");
    EXPECT_TRUE(none.GetLoadIssues().missingStringFile);
    EXPECT_TRUE(none.GetLoadIssues().missingCellFile);

    writeFile(root + "/Data/Data_utf8str_cht.bin", PoolBytes({"t"}));
    ASSERT_EQ(_ReloadLocaledDataStr(), 1);
    EXPECT_EQ(_GetLocaledDataStrMalformed(), 0);
}

TEST_F(LocaledTable, WithoutThePoolEntriesKeepTheirDigits)
{
    writeFile(root + "/Data/loc.str", "   0^1^ 2^");
    writeFile(root + "/Data/loc.bin", TableBytes(1, {2}, {{3}}));
    ASSERT_EQ(_ReloadLocaledDataStr(), 1);  // no pool file: empty pool
    EXPECT_TRUE(_GetLocaledDataStr().empty());
    EXPECT_TRUE(_IsLocaledDataStrLoaded());
    TTableGroup g;
    g.Load("loc");
    EXPECT_TRUE(g.IsLocaled());
    EXPECT_EQ(g.GetString(1), "0");
    ASSERT_NE(g.GetTable("0"), nullptr);
    EXPECT_EQ(g.GetTable("0")->GetField(1, "1"), 3);
    EXPECT_EQ(g.GetTable("0")->GetFieldString(1, 0), " 2");
}

TEST_F(LocaledTable, PoolFilePerLanguage)
{
    writeFile(root + "/Data/Data_utf8str_cht.bin", "");
    EXPECT_TRUE(_IsLanguageEnable_LocaledDataStr(LT_CHT));
    EXPECT_FALSE(_IsLanguageEnable_LocaledDataStr(LT_CHS));
    EXPECT_FALSE(_IsLanguageEnable_LocaledDataStr(LT_EN));
}

TEST(TableCache, SameGroupIsReadOnce)
{
    std::string root = FreshRoot();
    _SetCurrentLanguage(LT_CHS);
    writeFile(root + "/Data/cacheOnce.str", StrBytes({"cacheOnce", "v"}));
    writeFile(root + "/Data/cacheOnce.bin", TableBytes(1, {2}, {{1}}));
    TTableGroup* a = BinTable::GetTalbeGroup("cacheOnce");
    // Changed files are not read again for a cached group.
    writeFile(root + "/Data/cacheOnce.bin", TableBytes(1, {2}, {{2}}));
    TTableGroup* b = BinTable::GetTalbeGroup("cacheOnce");
    EXPECT_EQ(a, b);
    EXPECT_EQ(b->GetTable("cacheOnce")->GetField(1, "v"), 1);
    EXPECT_EQ(getSingleGroupTable("cacheOnce"), a->GetTable("cacheOnce"));
    // A private group reads the files anew.
    TTableGroup fresh;
    fresh.Load("cacheOnce");
    EXPECT_EQ(fresh.GetTable("cacheOnce")->GetField(1, "v"), 2);
}

TEST(TableCache, MissingCellFileIsCachedAsAnEmptyGroup)
{
    std::string root = FreshRoot();
    _SetCurrentLanguage(LT_CHS);
    writeFile(root + "/Data/cacheMissing.str", StrBytes({"cacheMissing"}));
    TTableGroup* g = BinTable::GetTalbeGroup("cacheMissing");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->GetTableCount(), 0);
    EXPECT_EQ(g->GetTable("cacheMissing"), nullptr);
    EXPECT_EQ(getSingleGroupTable("cacheMissing"), nullptr);
    // Even once the file appears, the cached group stays as it was loaded.
    writeFile(root + "/Data/cacheMissing.bin", TableBytes(1, {1}, {{1}}));
    EXPECT_EQ(BinTable::GetTalbeGroup("cacheMissing"), g);
    EXPECT_EQ(g->GetTableCount(), 0);
    EXPECT_EQ(getSingleGroupTable(nullptr), nullptr);
    // Neither file present: an empty group too.
    EXPECT_EQ(BinTable::GetTalbeGroup("cacheNothing")->GetTableCount(), 0);
}

TEST(TableCache, GroupWithoutTableOfItsName)
{
    std::string root = FreshRoot();
    _SetCurrentLanguage(LT_CHS);
    writeFile(root + "/Data/cacheOther.str", StrBytes({"other"}));
    writeFile(root + "/Data/cacheOther.bin", TableBytes(1, {}, {}));
    EXPECT_EQ(getSingleGroupTable("cacheOther"), nullptr);
    EXPECT_NE(BinTable::GetTalbeGroup("cacheOther")->GetTable("other"), nullptr);
}

TEST(TableCache, FirstLoadReadsTheLocaledPool)
{
    // In a process of its own (the program started anew for this test alone), where
    // no earlier load read the pool, whatever ran before it here.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto firstLoad = [] {
        std::string root = FreshRoot();
        const auto fail = [](const char* why) {
            std::fprintf(stderr, "%s\n", why);
            std::exit(1);
        };
        if (_IsLocaledDataStrLoaded())
            fail("the pool was loaded before the first table");
        _SetCurrentLanguage(LT_KOR);
        writeFile(root + "/Data/Data_utf8str_kor.bin", PoolBytes({"firstLoad", "x", "늑대"}));
        writeFile(root + "/Data/firstLoad.str", "   0^1^2^");
        writeFile(root + "/Data/firstLoad.bin", TableBytes(1, {2}, {{3}}));
        TTableGroup g;
        g.Load("firstLoad");
        if (!_IsLocaledDataStrLoaded())
            fail("the first load did not read the pool");
        if (!g.GetTable("firstLoad") || g.GetTable("firstLoad")->GetFieldString(1, "x") != "늑대")
            fail("the table's text is not the pool's");
        std::exit(0);
    };
    EXPECT_EXIT(firstLoad(), ::testing::ExitedWithCode(0), "");
}
