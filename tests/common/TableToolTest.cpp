// The table compiler and the dump program, checked through TTableGroup.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "TableTestUtil.h"
#include "common/CText.h"
#include "common/TTable.h"
#include "common/base.h"

using namespace tabletest;

namespace {

std::string Escape(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

struct Cell {
    bool text;
    int32_t number;
    std::string str;
};

struct SourceTable {
    std::string name;
    std::vector<std::string> columns;
    std::vector<std::vector<Cell>> rows;
};

// A group of a few tables with numbers at the int32 limits, repeated and
// empty texts, UTF-8, quotes, backslashes and control bytes.
std::vector<SourceTable> MakeTables(unsigned seed, bool localised) {
    std::mt19937 rng(seed);
    const std::vector<std::string> words = {"Sword", "劍", "a \"quoted\" word", "back\\slash",
                                            "tab\there", "line\nbreak", "id", "Sword"};
    std::vector<SourceTable> out;
    for (int t = 0; t < 3; ++t) {
        SourceTable st;
        st.name = "tbl" + std::to_string(t);
        int cols = 1 + static_cast<int>(rng() % 6);
        for (int c = 0; c < cols; ++c) st.columns.push_back("col" + std::to_string(c));
        int rows = static_cast<int>(rng() % 40);
        for (int r = 0; r < rows; ++r) {
            std::vector<Cell> row;
            for (int c = 0; c < cols; ++c) {
                switch (rng() % 5) {
                    case 0: row.push_back({false, INT32_MIN + static_cast<int32_t>(rng() % 3), ""}); break;
                    case 1: row.push_back({false, INT32_MAX - static_cast<int32_t>(rng() % 3), ""}); break;
                    case 2: row.push_back({false, static_cast<int32_t>(rng() % 2001) - 1000, ""}); break;
                    case 3: row.push_back({true, 0, ""}); break;
                    default: {
                        std::string w = words[rng() % words.size()];
                        if (localised) w += "#" + std::to_string(rng() % 4);
                        row.push_back({true, 0, w});
                    }
                }
            }
            st.rows.push_back(row);
        }
        out.push_back(st);
    }
    return out;
}

std::string SourceOf(const std::string& group, const std::vector<SourceTable>& tables, bool localised) {
    std::string src = "group " + group + (localised ? " localised\n" : "\n");
    for (const auto& t : tables) {
        src += "table " + t.name + "\ncolumns";
        for (const auto& c : t.columns) src += " " + c;
        src += "\n";
        for (const auto& r : t.rows) {
            src += "row";
            for (const auto& c : r) src += " " + (c.text ? Escape(c.str) : std::to_string(c.number));
            src += "\n";
        }
    }
    return src;
}

void ExpectSame(const TTableGroup& g, const std::vector<SourceTable>& tables,
                std::string (*translate)(const std::string&)) {
    ASSERT_EQ(g.GetTableCount(), static_cast<int>(tables.size()));
    for (size_t i = 0; i < tables.size(); ++i) {
        const SourceTable& st = tables[i];
        const TTable* t = g.GetTable(static_cast<int>(i));
        ASSERT_EQ(t->GetName(), st.name);
        ASSERT_EQ(g.GetTable(st.name), t);
        ASSERT_EQ(t->GetColCount(), static_cast<int>(st.columns.size()));
        ASSERT_EQ(t->GetRowCount(), static_cast<int>(st.rows.size()));
        for (size_t r = 0; r < st.rows.size(); ++r) {
            for (size_t c = 0; c < st.columns.size(); ++c) {
                const Cell& cell = st.rows[r][c];
                int row = static_cast<int>(r) + 1;
                if (cell.text)
                    EXPECT_EQ(t->GetFieldString(row, st.columns[c]), translate(cell.str))
                        << st.name << " row " << row << " col " << c;
                else
                    EXPECT_EQ(t->GetField(row, st.columns[c]), cell.number)
                        << st.name << " row " << row << " col " << c;
            }
        }
    }
}

std::string Same(const std::string& s) { return s; }
std::string ToCht(const std::string& s) { return s.empty() ? s : "cht:" + s; }

}  // namespace

TEST(TableTool, PlainGroupRoundTrip) {
    std::string root = FreshRoot();
    _SetCurrentLanguage(LT_CHS);
    for (unsigned seed = 1; seed <= 4; ++seed) {
        std::string group = "roundTrip" + std::to_string(seed);
        auto tables = MakeTables(seed, false);
        writeFile(root + "/" + group + ".tbl", SourceOf(group, tables, false));
        std::string errors;
        ASSERT_EQ(Compile(root, {root + "/" + group + ".tbl"}, &errors), 0) << errors;
        TTableGroup g;
        g.Load(group);
        EXPECT_FALSE(g.IsLocaled());
        ExpectSame(g, tables, &Same);
    }
}

TEST(TableTool, LocalisedGroupsShareOnePoolPerLanguage) {
    std::string root = FreshRoot();
    auto a = MakeTables(11, true);
    auto b = MakeTables(12, true);
    // Translations for every text of both groups into "cht".
    std::string tr = "languages - cht\ntranslate cht\n";
    for (const auto* set : {&a, &b})
        for (const auto& t : *set)
            for (const auto& r : t.rows)
                for (const auto& c : r)
                    if (c.text && !c.str.empty()) tr += Escape(c.str) + " " + Escape(ToCht(c.str)) + "\n";
    writeFile(root + "/a.tbl", SourceOf("locA", a, true));
    writeFile(root + "/b.tbl", SourceOf("locB", b, true));
    writeFile(root + "/lang.tbl", tr);
    std::string errors;
    ASSERT_EQ(Compile(root, {root + "/a.tbl", root + "/b.tbl", root + "/lang.tbl"}, &errors), 0) << errors;

    _SetCurrentLanguage(LT_CHS);
    _ReloadLocaledDataStr();
    {
        TTableGroup ga, gb;
        ga.Load("locA");
        gb.Load("locB");
        EXPECT_TRUE(ga.IsLocaled());
        ExpectSame(ga, a, &Same);
        ExpectSame(gb, b, &Same);
    }
    _SetCurrentLanguage(LT_CHT);
    _ReloadLocaledDataStr();
    {
        TTableGroup ga, gb;
        ga.Load("locA");
        gb.Load("locB");
        ExpectSame(ga, a, &ToCht);
        ExpectSame(gb, b, &ToCht);
    }
}

TEST(TableTool, LongStatementsAndComments) {
    std::string root = FreshRoot();
    _SetCurrentLanguage(LT_CHS);
    writeFile(root + "/long.tbl",
              "# a comment\n"
              "table long   # the group is named after the file\n"
              "columns a b \\\n"
              "   c\n"
              "columns \"d e\"\n"
              "row 1 \\\n"
              "  \"x # not a comment\" \\\n"
              "  0x10 -2\n");
    std::string errors;
    ASSERT_EQ(Compile(root, {root + "/long.tbl"}, &errors), 0) << errors;
    TTableGroup g;
    g.Load("long");
    const TTable* t = g.GetTable("long");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetColCount(), 4);
    EXPECT_EQ(t->GetField(1, "a"), 1);
    EXPECT_EQ(t->GetFieldString(1, "b"), "x # not a comment");
    EXPECT_EQ(t->GetField(1, "c"), 16);
    EXPECT_EQ(t->GetField(1, "d e"), -2);
}

TEST(TableTool, RejectsSourcesThatCannotRoundTrip) {
    std::string root = FreshRoot();
    struct Case { const char* what; const char* src; };
    std::vector<Case> cases = {
        {"caret in a plain text", "table t\ncolumns a\nrow \"x^y\"\n"},
        {"cell count", "table t\ncolumns a b\nrow 1\n"},
        {"number too big", "table t\ncolumns a\nrow 2147483648\n"},
        {"row before columns", "table t\nrow 1\n"},
        {"empty text entry", "text\n\"\"\n"},
        {"caret in a text entry", "text\n\"a^b\"\n"},
        {"text id given twice", "text\n0 \"a\"\n0 \"b\"\n"},
        {"unknown tag", "languages xx\n"},
        {"unterminated text", "table t\ncolumns a\nrow \"abc\n"},
        {"translation of a language not built", "languages cht\ntranslate kor\n\"a\" \"b\"\n"},
        {"columns after a row", "table t\ncolumns a\nrow 1\ncolumns b\n"},
        {"continued at the end", "table t\ncolumns a \\"},
    };
    for (const auto& c : cases) {
        writeFile(root + "/bad.tbl", c.src);
        std::string errors;
        EXPECT_NE(Compile(root + "/out", {root + "/bad.tbl"}, &errors), 0) << c.what;
        EXPECT_NE(errors.find("bad.tbl"), std::string::npos) << c.what << ": " << errors;
    }
}

TEST(TableTool, BuildTimeFixture) {
    // Built by qv_table_fixture from tests/common/fixtures/sample.tbl.
    datafile::SetRoot(std::string(QV_FIXTURE_DIR) + "/common_sample");
    _SetCurrentLanguage(LT_CHS);
    _ReloadLocaledDataStr();
    TTableGroup items;
    items.Load("sampleItem");
    const TTable* t = items.GetTable("sampleItem");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetRowCount(), 3);
    EXPECT_EQ(t->GetFieldString(1, "name"), "Sword");
    EXPECT_EQ(t->GetFieldString(3, "name"), "Sword");
    EXPECT_EQ(t->GetField(1, "name"), t->GetField(3, "name"));  // one pool entry
    EXPECT_EQ(t->GetFieldString(2, "icon"), "");
    EXPECT_EQ(t->GetField(2, "icon"), 0);
    EXPECT_EQ(t->GetField(2, "price"), -5);
    EXPECT_EQ(t->GetField(3, "price"), INT32_MAX);
    EXPECT_EQ(items.GetTable("extra")->GetFieldString(1, "note"), "line\none");

    TTableGroup monsters;
    monsters.Load("sampleMonster");
    EXPECT_EQ(monsters.GetTable("sampleMonster")->GetFieldString(2, "name"), "Bear");
    _SetCurrentLanguage(LT_CHT);
    _ReloadLocaledDataStr();
    TTableGroup monstersCht;
    monstersCht.Load("sampleMonster");
    EXPECT_EQ(monstersCht.GetTable("sampleMonster")->GetFieldString(2, "name"), "熊");
    EXPECT_EQ(monstersCht.GetTable("sampleMonster")->GetField(2, "level"), 8);

    CText text;
    _SetCurrentLanguage(LT_CHS);
    ASSERT_TRUE(text.Init());
    EXPECT_EQ(text.getCount(), 6);
    EXPECT_EQ(text.GetText(0), "Hello");
    EXPECT_EQ(text.GetText(1), "Two\nlines");
    EXPECT_EQ(text.GetText(3), " ");  // a gap in the ids
    EXPECT_EQ(text.GetText(5), "Five");
    CText cht;
    _SetCurrentLanguage(LT_CHT);
    ASSERT_TRUE(cht.Init());
    EXPECT_EQ(cht.GetText(0), "你好");
}

TEST(TableTool, DumpShowsWhatTheClientReadsAndCompilesBack) {
    std::string root = FreshRoot();
    std::string fixture = std::string(QV_FIXTURE_DIR) + "/common_sample";
    std::string dump;
    ASSERT_EQ(RunCommand(std::string(QV_TABLEDUMP) + " --root " + Quoted(fixture) +
                      " --lang cht --text-columns name,icon,note sampleItem sampleMonster",
                  &dump),
              0);
    EXPECT_NE(dump.find("row 2 \"Axe\" \"\" -5"), std::string::npos) << dump;
    EXPECT_NE(dump.find("row 11 \"熊\" 8"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"line\\none\""), std::string::npos) << dump;

    // The dump is a source: compiled again, it reads back the same.
    writeFile(root + "/dump.tbl", dump);
    std::string errors;
    ASSERT_EQ(Compile(root, {root + "/dump.tbl"}, &errors), 0) << errors;
    EXPECT_EQ(readFile(root + "/Data/sampleItem.bin"), readFile(fixture + "/Data/sampleItem.bin"));
    EXPECT_EQ(readFile(root + "/Data/sampleItem.str"), readFile(fixture + "/Data/sampleItem.str"));
    _SetCurrentLanguage(LT_CHS);
    datafile::SetRoot(root);
    TTableGroup g;
    g.Load("sampleMonster");
    EXPECT_FALSE(g.IsLocaled());
    EXPECT_EQ(g.GetTable("sampleMonster")->GetFieldString(1, "name"), "狼");

    std::string texts;
    ASSERT_EQ(RunCommand(std::string(QV_TABLEDUMP) + " --root " + Quoted(fixture) + " --texts", &texts), 0);
    EXPECT_NE(texts.find("1 \"Two\\nlines\""), std::string::npos) << texts;
    EXPECT_NE(texts.find("5 \"Five\""), std::string::npos) << texts;

    // A group that is not there is reported.
    EXPECT_NE(RunCommand(std::string(QV_TABLEDUMP) + " --root " + Quoted(fixture) + " noSuchGroup 2>/dev/null"), 0);
}
