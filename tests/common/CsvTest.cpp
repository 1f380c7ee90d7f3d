/*
 * Pins down the CSV dialect that Misc reads, first from memory and then from files. The table
 * cases go through parse, which hands the text over as raw bytes and returns the rows to compare.
 * Broken quoting has its own test, and the file test adds missing, empty and marked files. The row
 * list passed in already holds a row, so replacing and appending give different results.
 */
#include "LogTestSupport.h"
#include "common/util/Misc.h"

using Rows = Misc::CSVRows;

namespace {
Rows parse(const std::string& text)
{
    // A reader that appended to this row instead of replacing it would fail the comparisons, the
    // empty text included.
    Rows rows{{"stale"}};
    std::vector<char> bytes(text.begin(), text.end());
    EXPECT_TRUE(Misc::readCSVFromMemory(bytes, rows));
    return rows;
}
}  // namespace

TEST(Csv, Dialect)
{
    struct Case {
        const char* name;
        std::string text;
        Rows rows;
    };
    // What follows a bare carriage return is dropped up to the line feed: a,b is kept, c,d is lost
    // and e starts the next row. The zero-byte case passes the length 7 because the literal would
    // otherwise end at its zero.
    const Case cases[] = {
        {"no final line feed", "a,b", {{"a", "b"}}},
        {"final line feed adds no row", "a,b\n", {{"a", "b"}}},
        {"empty middle field", "a,,b", {{"a", "", "b"}}},
        {"comma at the end", "a,", {{"a", ""}}},
        {"empty line", "a\n\nb", {{"a"}, {""}, {"b"}}},
        {"quoted comma", "\"x,y\",z", {{"x,y", "z"}}},
        {"doubled quote", "\"say \"\"hi\"\"\",2", {{"say \"hi\"", "2"}}},
        {"crlf", "a\r\nb\r\n", {{"a"}, {"b"}}},
        {"carriage return ends the row", "a,b\rc,d\ne", {{"a", "b"}, {"e"}}},
        {"quoted carriage return kept", "\"a\rb\",c", {{"a\rb", "c"}}},
        {"text after closing quote", "\"ab\"cd,e", {{"abcd", "e"}}},
        {"quote inside a field is plain", "a\"b,c", {{"a\"b", "c"}}},
        {"escapes", "x\\ty,\\\\,\\n\\a\\b\\f\\r\\v", {{"x\ty", "\\", "\n\a\b\f\r\v"}}},
        {"unknown escape dropped", "a\\qb,c\\", {{"ab", "c"}}},
        {"quoted escapes too", "\"x\\ty\"", {{"x\ty"}}},
        {"ends at a zero byte", std::string("a,b\0c,d", 7), {{"a", "b"}}},
        {"utf-8 mark",
         "\xEF\xBB\xBF"
         "a,b",
         {{"a", "b"}}},
        {"utf-16 mark skipped in three bytes",
         "\xFF\xFE"
         "a",
         {{"a"}}},
        {"utf-16 mark kept when longer",
         "\xFE\xFF"
         "ab",
         {{"\xFE\xFF"
           "ab"}}},
        {"empty text", "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.rows, parse(c.text)) << c.name;
}

TEST(Csv, UnterminatedQuotesEndWithTheirLine)
{
    EXPECT_EQ((Rows{{"abc,def"}, {"next", "row"}}), parse("\"abc,def\nnext,row"));
    EXPECT_EQ((Rows{{"open"}}), parse("\"open"));
    // After the opening quote come y, two doubled quotes and z. The comma stays in the field
    // because the quote is not closed.
    EXPECT_EQ((Rows{{"x", "y\"\"z,"}}), parse("x,\"y\"\"\"\"z,"));
    EXPECT_EQ((Rows{{""}}), parse("\""));
    EXPECT_EQ((Rows{{"a", "\""}}), parse("a,\"\"\""));  // a doubled quote, then the line ends
}

TEST(Csv, FromFile)
{
    std::string dir = testsupport::freshDir("csv");
    Rows rows{{"stale"}};
    EXPECT_FALSE(Misc::readCSV((dir + "/missing.csv").c_str(), rows));
    EXPECT_TRUE(rows.empty());
    testsupport::writeFile(dir + "/empty.csv", "");
    // An empty file fails, unlike empty text in memory, which succeeds with no rows.
    EXPECT_FALSE(Misc::readCSV((dir + "/empty.csv").c_str(), rows));

    testsupport::writeFile(dir + "/bom.csv", "\xEF\xBB\xBF"
                                             "a");
    EXPECT_TRUE(Misc::readCSV((dir + "/bom.csv").c_str(), rows));
    EXPECT_EQ((Rows{{"a"}}), rows);

    // Two UTF-16 mark bytes alone (three with the added zero) are skipped.
    testsupport::writeFile(dir + "/mark.csv", "\xFF\xFE");
    EXPECT_TRUE(Misc::readCSV((dir + "/mark.csv").c_str(), rows));
    EXPECT_TRUE(rows.empty());

    testsupport::writeFile(dir + "/t.csv", "id,name\n1,\"Ann, B\"\n");
    EXPECT_TRUE(Misc::readCSV((dir + "/t.csv").c_str(), rows));
    EXPECT_EQ((Rows{{"id", "name"}, {"1", "Ann, B"}}), rows);
}
