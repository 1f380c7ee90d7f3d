// The table compiler and the dump program, checked through TTableGroup.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "TableTestUtil.h"
#include "common/tables/CText.h"
#include "common/tables/TTable.h"
#include "common/tables/base.h"

using namespace tabletest;

namespace {

// Writes a text as one quoted token of the table source language, the form SourceOf puts into
// rows. A quote or backslash gets a backslash in front, a newline becomes \n, and other bytes
// below 0x20 become \x with two hex digits, so a tab is written \x09. All other bytes, UTF-8
// included, pass unchanged.
std::string Escape(const std::string& s)
{
    std::string out = "\"";
    // The bytes are taken as unsigned. Where char is signed, a UTF-8 byte such as 0xe5 would be
    // negative, pass the c < 0x20 test and be escaped as a control byte.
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

// `text` chooses the member that counts: `str` when it is true, `number` when it is false. An
// empty text is {true, 0, ""}, which is not the same as the number 0.
struct Cell {
    bool text;
    int32_t number;
    std::string str;
};

// Each row holds as many cells as there are columns. ExpectSame indexes the rows by column number
// and relies on this.
struct SourceTable {
    std::string name;
    std::vector<std::string> columns;
    std::vector<std::vector<Cell>> rows;
};

// A group of a few tables with numbers at the int32 limits, repeated and
// empty texts, UTF-8, quotes, backslashes and control bytes.
std::vector<SourceTable> MakeTables(unsigned seed, bool localised)
{
    // The standard fixes the output of mt19937 for a given seed, and the draws below use only %
    // and no library distribution, so a seed gives the same tables on every platform.
    std::mt19937 rng(seed);
    const std::vector<std::string> words = {
        "Sword", "劍", "a \"quoted\" word", "back\\slash", "tab\there", "line\nbreak", "id", "Sword"};
    std::vector<SourceTable> out;
    for (int t = 0; t < 3; ++t) {
        SourceTable st;
        st.name = "tbl" + std::to_string(t);
        int cols = 1 + static_cast<int>(rng() % 6);
        for (int c = 0; c < cols; ++c)
            st.columns.push_back("col" + std::to_string(c));
        // Between 0 and 39 rows, so a table with columns but no rows is a possible input too.
        int rows = static_cast<int>(rng() % 40);
        for (int r = 0; r < rows; ++r) {
            std::vector<Cell> row;
            for (int c = 0; c < cols; ++c) {
                switch (rng() % 5) {
                // The offset is 0 to 2 and points inwards, so the sum cannot overflow. The next
                // case does the same downwards from INT32_MAX.
                case 0: row.push_back({false, INT32_MIN + static_cast<int32_t>(rng() % 3), ""}); break;
                case 1: row.push_back({false, INT32_MAX - static_cast<int32_t>(rng() % 3), ""}); break;
                // Gives -1000 to 1000. The cast comes before the subtraction because rng() is
                // unsigned and a small value minus 1000 would wrap round.
                case 2: row.push_back({false, static_cast<int32_t>(rng() % 2001) - 1000, ""}); break;
                case 3: row.push_back({true, 0, ""}); break;
                default: {
                    // The suffix below is "#0" to "#3". With seven different words that makes at
                    // most 28 texts, so localised groups built from different seeds draw on the
                    // same small set. It also puts a '#', which starts a comment outside quotes,
                    // inside quoted text.
                    std::string w = words[rng() % words.size()];
                    if (localised)
                        w += "#" + std::to_string(rng() % 4);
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

// Builds the source that should compile to `tables`: the group line, then for each table its name,
// one columns line and one line per row. Group, table and column names are written without quotes
// or escapes, so they must be plain words.
std::string SourceOf(const std::string& group, const std::vector<SourceTable>& tables, bool localised)
{
    std::string src = "group " + group + (localised ? " localised\n" : "\n");
    for (const auto& t : tables) {
        src += "table " + t.name + "\ncolumns";
        for (const auto& c : t.columns)
            src += " " + c;
        src += "\n";
        for (const auto& r : t.rows) {
            src += "row";
            for (const auto& c : r)
                src += " " + (c.text ? Escape(c.str) : std::to_string(c.number));
            src += "\n";
        }
    }
    return src;
}

// Reads every cell back through the loaded group and compares it with the source. `translate` maps
// a source text to the one expected in the current language; numbers are compared as they are. A
// failed ASSERT leaves only this function, so the calling test carries on.
void ExpectSame(const TTableGroup& g, const std::vector<SourceTable>& tables,
                std::string (*translate)(const std::string&))
{
    ASSERT_EQ(g.GetTableCount(), static_cast<int>(tables.size()));
    for (size_t i = 0; i < tables.size(); ++i) {
        const SourceTable& st = tables[i];
        const TTable* t = g.GetTable(static_cast<int>(i));
        ASSERT_EQ(t->GetName(), st.name);
        // The lookup by name must give the very same table object as the lookup by index.
        ASSERT_EQ(g.GetTable(st.name), t);
        ASSERT_EQ(t->GetColCount(), static_cast<int>(st.columns.size()));
        ASSERT_EQ(t->GetRowCount(), static_cast<int>(st.rows.size()));
        for (size_t r = 0; r < st.rows.size(); ++r) {
            for (size_t c = 0; c < st.columns.size(); ++c) {
                const Cell& cell = st.rows[r][c];
                // TTable counts rows from 1, so source row 0 is read as row 1.
                int row = static_cast<int>(r) + 1;
                if (cell.text) {
                    EXPECT_EQ(t->GetFieldString(row, st.columns[c]), translate(cell.str))
                        << st.name << " row " << row << " col " << c;
                } else {
                    EXPECT_EQ(t->GetField(row, st.columns[c]), cell.number)
                        << st.name << " row " << row << " col " << c;
                }
            }
        }
    }
}

std::string Same(const std::string& s) { return s; }
// An empty text stays empty in every language: the translation list below skips empty cells, so no
// "cht:" entry exists for them.
std::string ToCht(const std::string& s) { return s.empty() ? s : "cht:" + s; }

}  // namespace

TEST(TableTool, PlainGroupRoundTrip)
{
    std::string root = FreshRoot();
    _SetCurrentLanguage(LT_CHS);
    for (unsigned seed = 1; seed <= 4; ++seed) {
        // Each seed gets its own group name. The name decides the source file here and the name
        // passed to Load, so the four rounds do not read each other's tables.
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

TEST(TableTool, LocalisedGroupsShareOnePoolPerLanguage)
{
    std::string root = FreshRoot();
    auto a = MakeTables(11, true);
    auto b = MakeTables(12, true);
    // Translations for every text of both groups into "cht".
    std::string tr = "languages - cht\ntranslate cht\n";
    // A text that occurs in several cells is written once for each of them, so the compiler may
    // meet the same translation line repeatedly. Equal repeats have to be accepted for the compile
    // below to succeed.
    for (const auto* set : {&a, &b}) {
        for (const auto& t : *set) {
            for (const auto& r : t.rows) {
                for (const auto& c : r)
                    if (c.text && !c.str.empty())
                        tr += Escape(c.str) + " " + Escape(ToCht(c.str)) + "\n";
            }
        }
    }
    writeFile(root + "/a.tbl", SourceOf("locA", a, true));
    writeFile(root + "/b.tbl", SourceOf("locB", b, true));
    writeFile(root + "/lang.tbl", tr);
    std::string errors;
    // The groups and the translations go into one call. lang.tbl names no group; its entries apply
    // to texts from the other two sources.
    ASSERT_EQ(Compile(root, {root + "/a.tbl", root + "/b.tbl", root + "/lang.tbl"}, &errors), 0) << errors;

    // The order matters: first the language, then the reload of the localised strings, then Load.
    // Loading the groups before the reload would leave the texts of the earlier language in play.
    _SetCurrentLanguage(LT_CHS);
    _ReloadLocaledDataStr();
    {
        // Both groups are alive together and read from the one pool. The block ends their life
        // before the language is switched.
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

TEST(TableTool, LongStatementsAndComments)
{
    std::string root = FreshRoot();
    _SetCurrentLanguage(LT_CHS);
    // One source covers several rules. A backslash at the line end joins the next line, a second
    // columns statement adds to the first, and '#' starts a comment only outside quotes. With no
    // group line, the group takes its name from long.tbl, hence Load("long").
    writeFile(root + "/long.tbl", "# a comment\n"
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
    // a, b and c come from the first, continued statement and "d e" from the second.
    EXPECT_EQ(t->GetColCount(), 4);
    EXPECT_EQ(t->GetField(1, "a"), 1);
    EXPECT_EQ(t->GetFieldString(1, "b"), "x # not a comment");
    // The source gives 0x10, so hexadecimal numbers are read as well as decimal ones.
    EXPECT_EQ(t->GetField(1, "c"), 16);
    EXPECT_EQ(t->GetField(1, "d e"), -2);
}

TEST(TableTool, RejectsSourcesThatCannotRoundTrip)
{
    std::string root = FreshRoot();
    struct Case {
        const char* what;
        const char* src;
    };
    // A caret ends an entry in the stored text files, so "a^b" would read back as two entries.
    // 2147483648 is one more than INT32_MAX. Several columns statements are fine before the first
    // row, but not after it, when the row already has its cell count.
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
        // The exit code alone is not enough: the message must name the source file.
        EXPECT_NE(errors.find("bad.tbl"), std::string::npos) << c.what << ": " << errors;
    }
}

TEST(TableTool, BuildTimeFixture)
{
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
    // On a text column GetField gives the stored index instead of the text. Equal indexes show
    // that the two "Sword" cells share one entry.
    EXPECT_EQ(t->GetField(1, "name"), t->GetField(3, "name"));  // one pool entry
    EXPECT_EQ(t->GetFieldString(2, "icon"), "");
    // The empty text has index 0, so a blank text cell and the number 0 look alike when read with
    // GetField.
    EXPECT_EQ(t->GetField(2, "icon"), 0);
    EXPECT_EQ(t->GetField(2, "price"), -5);
    EXPECT_EQ(t->GetField(3, "price"), INT32_MAX);
    EXPECT_EQ(items.GetTable("extra")->GetFieldString(1, "note"), "line\none");

    TTableGroup monsters;
    monsters.Load("sampleMonster");
    EXPECT_EQ(monsters.GetTable("sampleMonster")->GetFieldString(2, "name"), "Bear");
    // The switch takes effect through the reload, and a new group is then loaded to read the texts
    // in the other language.
    _SetCurrentLanguage(LT_CHT);
    _ReloadLocaledDataStr();
    TTableGroup monstersCht;
    monstersCht.Load("sampleMonster");
    EXPECT_EQ(monstersCht.GetTable("sampleMonster")->GetFieldString(2, "name"), "熊");
    EXPECT_EQ(monstersCht.GetTable("sampleMonster")->GetField(2, "level"), 8);

    CText text;
    _SetCurrentLanguage(LT_CHS);
    ASSERT_TRUE(text.Init());
    // The count is the highest id plus one, so ids 0 to 5 give 6 even though id 3 was never given
    // an entry.
    EXPECT_EQ(text.getCount(), 6);
    EXPECT_EQ(text.GetText(0), "Hello");
    EXPECT_EQ(text.GetText(1), "Two\nlines");
    EXPECT_EQ(text.GetText(3), " ");  // a gap in the ids
    EXPECT_EQ(text.GetText(5), "Five");
    // A new object is needed for the second language, because Init appends to the entries already
    // held and "你好" would not be at id 0.
    CText cht;
    _SetCurrentLanguage(LT_CHT);
    ASSERT_TRUE(cht.Init());
    EXPECT_EQ(cht.GetText(0), "你好");
}

TEST(TableTool, DumpShowsWhatTheClientReadsAndCompilesBack)
{
    std::string root = FreshRoot();
    std::string fixture = std::string(QV_FIXTURE_DIR) + "/common_sample";
    std::string dump;
    // A text cell reads as a plain number through GetField, so --text-columns tells the dump which
    // columns to write as texts.
    ASSERT_EQ(RunCommand(std::string(QV_TABLEDUMP) + " --root " + Quoted(fixture) +
                             " --lang cht --text-columns name,icon,note sampleItem sampleMonster",
                         &dump),
              0);
    // The number after "row" is the first cell, not the position of the row. The bear below is row
    // 2 of its table, yet its line starts with 11.
    EXPECT_NE(dump.find("row 2 \"Axe\" \"\" -5"), std::string::npos) << dump;
    // Bytes of 0x80 and above are escaped: "熊".
    EXPECT_NE(dump.find("row 11 \"\\xe7\\x86\\x8a\" 8"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"line\\none\""), std::string::npos) << dump;

    // The dump is a source: compiled again, it reads back the same.
    writeFile(root + "/dump.tbl", dump);
    std::string errors;
    ASSERT_EQ(Compile(root, {root + "/dump.tbl"}, &errors), 0) << errors;
    // sampleItem is compared byte for byte. sampleMonster cannot be, because its dump holds the
    // texts of one language only and compiles to a plain group.
    EXPECT_EQ(readFile(root + "/Data/sampleItem.bin"), readFile(fixture + "/Data/sampleItem.bin"));
    EXPECT_EQ(readFile(root + "/Data/sampleItem.str"), readFile(fixture + "/Data/sampleItem.str"));
    _SetCurrentLanguage(LT_CHS);
    datafile::SetRoot(root);
    TTableGroup g;
    g.Load("sampleMonster");
    EXPECT_FALSE(g.IsLocaled());
    // The current language is LT_CHS, yet the name is the one dumped with --lang cht: the
    // recompiled group carries that text itself and no longer follows the language.
    EXPECT_EQ(g.GetTable("sampleMonster")->GetFieldString(1, "name"), "狼");

    std::string texts;
    ASSERT_EQ(RunCommand(std::string(QV_TABLEDUMP) + " --root " + Quoted(fixture) + " --texts", &texts), 0);
    // The entry as stored: its backslash-n pair stays a pair.
    EXPECT_NE(texts.find("1 \"Two\\\\nlines\""), std::string::npos) << texts;
    EXPECT_NE(texts.find("5 \"Five\""), std::string::npos) << texts;
}

namespace {

// Runs tabledump with these arguments; stdout to `out`, stderr to `errors`.
int Dump(const std::string& root, const std::string& args, std::string* out, std::string* errors)
{
    // RunCommand hands back standard output only, so standard error goes through a file. It lies
    // directly under `root`, so that folder must exist before the call. `args` is passed on
    // unquoted and may hold several words.
    std::string errFile = root + "/dump.err";
    int rc =
        RunCommand(std::string(QV_TABLEDUMP) + " --root " + Quoted(root) + " " + args + " 2>" + Quoted(errFile), out);
    *errors = readFile(errFile);
    return rc;
}

}  // namespace

TEST(TableTool, CompileDumpCompileGivesTheSameBytes)
{
    std::string root = FreshRoot();
    // Texts with every kind of byte the formats can hold: UTF-8, bytes that
    // are no UTF-8 at all, control bytes, DEL, quotes and backslashes.
    writeFile(root + "/src/rt.tbl", "group rtGroup\n"
                                    "table rtGroup\n"
                                    "columns id name \"\\xe5\\x90\\x8d\" note\n"
                                    "row 1 \"劍\" \"\\xff\\xfe raw\" \"tab\\there\\x7f\"\n"
                                    "row -2147483648 \"\" \"a \\\"q\\\" \\\\ b\" \"line\\nbreak\\x01\"\n"
                                    "table second\n"
                                    "columns v\n"
                                    "row 2147483647\n"
                                    "text -\n"
                                    "\"Hello\" \"Two\\\\nlines\" \"\\xc3\"\n"
                                    "9 \"熊 \\x80\\x7f\"\n");
    std::string errors;
    // The first compile writes to /a and the one made from the dumps to /b, so both sets of files
    // exist side by side for the comparison.
    ASSERT_EQ(Compile(root + "/a", {root + "/src/rt.tbl"}, &errors), 0) << errors;

    std::string groupDump, textDump;
    // (Standard error may say that no localised pool is there: a plain group needs none.)
    ASSERT_EQ(Dump(root + "/a", "--text-columns name,\xe5\x90\x8d,note rtGroup", &groupDump, &errors), 0) << errors;
    // Only messages of the program itself, marked by the "tabledump:" prefix, count as a failure
    // here; other output on standard error is allowed.
    EXPECT_EQ(errors.find("tabledump:"), std::string::npos) << errors;
    ASSERT_EQ(Dump(root + "/a", "--texts", &textDump, &errors), 0) << errors;
    EXPECT_EQ(errors.find("tabledump:"), std::string::npos) << errors;
    // The upper bound leaves out 0x7f, so the DEL bytes in the source must come out escaped as
    // well, not just those from 0x80 up.
    for (unsigned char c : groupDump + textDump)
        ASSERT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7f)) << "the dump is ASCII: " << static_cast<int>(c);

    // Group and text dump are joined into one source, which shows that the text section can follow
    // the tables. The extra newline keeps the two apart.
    writeFile(root + "/src/back.tbl", groupDump + "\n" + textDump);
    ASSERT_EQ(Compile(root + "/b", {root + "/src/back.tbl"}, &errors), 0) << errors << groupDump << textDump;
    // The text file has a gap between ids 2 and 9, which must come back unchanged too. The check
    // for an empty file stops two empty results from passing as equal.
    for (const char* file : {"Data/rtGroup.str", "Data/rtGroup.bin", "Data/Config/gameUTF8.text"}) {
        std::string a = readFile(root + "/a/" + file);
        EXPECT_FALSE(a.empty()) << file;
        EXPECT_EQ(readFile(root + "/b/" + file), a) << file;
    }
}

TEST(TableTool, DumpOutputHoldsOnlyTheDumpAndFailsOnWhatItLeftOut)
{
    std::string root = FreshRoot();
    const std::string str = StrBytes({"g", "id"});
    // The table refers to its strings by index, counted from 1 since 0 is the empty text: name 1
    // is "g", column 2 is "id", and its single cell is 5.
    const std::string table = TableBytes(1, {2}, {{5}});
    struct Case {
        const char* what;
        std::string strFile, binFile, pool;  // an empty name: the file is not written
        const char* message;
    };
    // In the localised cases the string file holds indexes into the pool instead of texts. There
    // they count from 0: with the pool "g", "id", the indexes 0 and 1 are valid and 4 is outside.
    const Case cases[] = {
        {"missing string file", "", table, "", "no string file"},
        {"missing cell file", str, "", "", "no cell file"},
        {"bytes after the last caret", str + "xy", table, "", "no caret ends them"},
        {"table past the end", str, table + I32({1, 1, 9}) + I32({2, 3}), "", "runs past the end"},
        {"malformed pool record", "   0^1^", table, PoolBytes({"g", "id"}) + I32({50}) + "cut", "malformed"},
        {"localised index outside the pool", "   0^1^4^", table, PoolBytes({"g", "id"}), "outside the localised pool"},
        {"localised without a pool", "   0^1^", table, "", "pool is missing"},
    };
    for (const Case& c : cases) {
        // Each case has a folder of its own, named after its description, so that a file left by
        // one case cannot stand in for one missing in another.
        std::string dir = root + "/" + std::string(c.what);
        for (char& ch : dir)
            if (ch == ' ')
                ch = '_';
        if (!c.strFile.empty())
            writeFile(dir + "/Data/g.str", c.strFile);
        if (!c.binFile.empty())
            writeFile(dir + "/Data/g.bin", c.binFile);
        if (!c.pool.empty())
            writeFile(dir + "/Data/Data_utf8str.bin", c.pool);
        std::string out, errors;
        // Damaged input gives exit code 1 even when part of the group could still be dumped.
        EXPECT_EQ(Dump(dir, "g", &out, &errors), 1) << c.what;
        EXPECT_NE(errors.find(c.message), std::string::npos) << c.what << ": " << errors;
        // Nothing but the dump on standard output: comments and statements.
        size_t start = 0;
        while (start < out.size()) {
            size_t end = out.find('\n', start);
            std::string line = out.substr(start, end - start);
            // rfind with position 0 can match only at the start of the line, so it serves as a
            // starts-with test.
            EXPECT_TRUE(line.empty() || line[0] == '#' || line.rfind("group ", 0) == 0 ||
                        line.rfind("table ", 0) == 0 || line.rfind("columns", 0) == 0 || line.rfind("row", 0) == 0)
                << c.what << ": " << line;
            // Must come before `start` moves on: npos + 1 wraps to 0 and the loop would begin
            // again. The substr above copes with npos, since it stops at the end of the string.
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
    }

    // A text table whose last entry lacks its caret.
    writeFile(root + "/texts/Data/Config/gameUTF8.text", "one^two");
    std::string out, errors;
    // "two" has no closing caret, so its 3 bytes are reported and the exit code is 1, while the
    // complete entry "one" is still printed.
    EXPECT_EQ(Dump(root + "/texts", "--texts", &out, &errors), 1);
    EXPECT_NE(errors.find("3 bytes left out"), std::string::npos) << errors;
    EXPECT_NE(out.find("0 \"one\""), std::string::npos) << out;
    // No text table at all.
    writeFile(root + "/none/Data/other", "");
    // The unrelated file written above makes the folder exist, which Dump needs for its error
    // file, while the text table stays absent.
    EXPECT_EQ(Dump(root + "/none", "--texts", &out, &errors), 1);
    EXPECT_EQ(out, "");
    EXPECT_NE(errors.find("file not found"), std::string::npos) << errors;
}

TEST(TableTool, SourceErrorsAreFileAndLineMessages)
{
    std::string root = FreshRoot();
    struct Case {
        const char* what;
        std::string src;
        const char* where;
        const char* message;
    };
    // A raw 0xff byte makes the source itself invalid. Written as the escape \xff it is allowed in
    // a cell text, as the round trip above shows, but not in a group name. The NUL is an escape
    // too, so the C string is not cut short.
    const Case cases[] = {
        {"byte that is no UTF-8", "table t\ncolumns a\nrow \"\xff\"\n", "bad.tbl:3", "not UTF-8"},
        {"group name of no UTF-8", "group \"\\xff\"\n", "bad.tbl:1", "not UTF-8"},
        {"empty group name", "group \"\"\n", "bad.tbl:1", "group name"},
        {"NUL in a group name", "group \"a\\x00b\"\n", "bad.tbl:1", "group name"},
        {"text entry over 4095 bytes", "text\n\"a\"\n\"" + std::string(4096, 'x') + "\"\n", "bad.tbl:3", "4095"},
        {"over 4095 bytes in characters", "text\n\"" + std::string(4094, 'x') + "\xe5\x8a\x8d\"\n", "bad.tbl:2",
         "4095"},
    };
    // The limit counts bytes, not characters: 4094 letters and one three-byte character are 4095
    // characters but 4097 bytes, and are refused. The number after "bad.tbl:" is the source line,
    // counted from 1.
    for (const Case& c : cases) {
        writeFile(root + "/bad.tbl", c.src);
        std::string errors;
        EXPECT_EQ(Compile(root + "/out", {root + "/bad.tbl"}, &errors), 1) << c.what;
        EXPECT_NE(errors.find(c.where), std::string::npos) << c.what << ": " << errors;
        EXPECT_NE(errors.find(c.message), std::string::npos) << c.what << ": " << errors;
        // An uncaught Python exception also exits with 1, so the exit code cannot tell a proper
        // message from a crash; the word "Traceback" can.
        EXPECT_EQ(errors.find("Traceback"), std::string::npos) << c.what << ": " << errors;
    }
    // An entry of exactly 4095 bytes is whole in the client.
    writeFile(root + "/max.tbl", "text\n\"" + std::string(4092, 'y') + "\xe5\x8a\x8d\"\n");
    std::string errors;
    ASSERT_EQ(Compile(root + "/max", {root + "/max.tbl"}, &errors), 0) << errors;
    CText t;
    t.InitFromMemory(readFile(root + "/max/Data/Config/gameUTF8.text"));
    ASSERT_EQ(t.getCount(), 1);
    EXPECT_EQ(t.GetText(0).size(), 4095u);
    // 4092 letters and a three-byte character make exactly 4095 bytes. Zero bytes left out
    // confirms that the reader cut nothing.
    EXPECT_EQ(t.GetLeftOutBytes(), 0u);
}

// A feature's texts may live in a source of its own: the text table collects
// the entries of every source by id, whatever the order of the files, and an
// id given in two sources is refused.
TEST(TableTool, TextTableEntriesComeFromSeveralSources)
{
    std::string root = FreshRoot();
    // An id applies to the first entry after it and the following ones count on, so "forty-one"
    // gets 41. In the next source "zero" has no id and starts at 0.
    writeFile(root + "/late.tbl", "text\n40 \"forty\" \"forty-one\"\n");
    writeFile(root + "/early.tbl", "text\n\"zero\"\n5 \"five\"\n");
    std::string errors;
    ASSERT_EQ(Compile(root + "/out", {root + "/late.tbl", root + "/early.tbl"}, &errors), 0) << errors;
    CText t;
    t.InitFromMemory(readFile(root + "/out/Data/Config/gameUTF8.text"));
    // The highest id is 41, so the count is 42. Ids that no source gives, such as 1, read as a
    // single blank.
    ASSERT_EQ(t.getCount(), 42);
    EXPECT_EQ(t.GetText(0), "zero");
    EXPECT_EQ(t.GetText(1), " ");
    EXPECT_EQ(t.GetText(5), "five");
    EXPECT_EQ(t.GetText(40), "forty");
    EXPECT_EQ(t.GetText(41), "forty-one");

    writeFile(root + "/again.tbl", "text\n41 \"again\"\n");
    // Id 41 is never written out in late.tbl; it was reached by counting on from 40. Such ids
    // collide like written ones, and the message names the later source.
    EXPECT_NE(Compile(root + "/bad", {root + "/late.tbl", root + "/again.tbl"}, &errors), 0);
    EXPECT_NE(errors.find("again.tbl"), std::string::npos) << errors;
    EXPECT_NE(errors.find("text id 41 already given"), std::string::npos) << errors;
}
