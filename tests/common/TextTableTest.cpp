#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableTestUtil.h"
#include "common/tables/CText.h"
#include "common/tables/base.h"

using namespace tabletest;

namespace {
std::vector<std::string> Entries(const std::string& file)
{
    CText t;
    t.InitFromMemory(file);
    std::vector<std::string> out;
    for (int i = 0; i < t.getCount(); ++i)
        out.push_back(t.GetText(i));
    return out;
}
}  // namespace

TEST(TextTable, EntryRules)
{
    struct Case {
        std::string file;
        std::vector<std::string> entries;
    };
    std::vector<Case> cases = {
        {"A^BC^", {"A", "BC"}},
        {"A^^B^", {"A", "^B"}},  // a caret right after a caret starts the next entry
        {"A^B", {"A"}},          // the last entry lacks its caret
        {"^^", {"^"}},
        {"^", {}},
        {"", {}},
        {std::string("a\0b^c^", 6), {"a", "c"}},
        {"\\nx^a\\nb\\n^\\^", {"\nx", "a\nb\n", "\\"}},
        {"\\\\n^", {"\\\n"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Entries(c.file), c.entries) << c.file;
}

TEST(TextTable, LeftOutBytesAreCounted)
{
    struct Case {
        std::string file;
        size_t leftOut;
    };
    const Case cases[] = {
        {"A^BC^", 0},
        {"A^BCD", 3},                      // no closing caret
        {std::string("ab\0cd^e^", 8), 3},  // NUL and what follows it
        {std::string(5000, 'x') + "^", 5000 - CText::kMaxEntryBytes},
    };
    for (const Case& c : cases) {
        CText t;
        t.InitFromMemory(c.file);
        EXPECT_EQ(t.GetLeftOutBytes(), c.leftOut) << c.file.substr(0, 12);
        t.Uninit();
        EXPECT_EQ(t.GetLeftOutBytes(), 0u);
    }
}

TEST(TextTable, IdsOutsideTheTableGiveABlank)
{
    CText t;
    t.InitFromMemory("A^BC^");
    EXPECT_EQ(t.getCount(), 2);
    EXPECT_EQ(t.GetText(2), " ");
    EXPECT_EQ(t.GetText(-1), " ");
    EXPECT_EQ(t.GetText(INT32_MIN), " ");
    // An overwritten count never reaches past the entries.
    t.setCount(100);
    EXPECT_EQ(t.getCount(), 100);
    EXPECT_EQ(t.GetText(50), " ");
    EXPECT_EQ(t.GetText(1), "BC");
    t.Uninit();
    EXPECT_EQ(t.getCount(), 0);
    EXPECT_EQ(t.GetText(0), " ");
}

TEST(TextTable, LongEntriesAreCut)
{
    std::string big(10000, 'x');
    CText t;
    t.InitFromMemory(big + "^" + "y^");
    ASSERT_EQ(t.getCount(), 2);
    EXPECT_EQ(t.GetText(0).size(), CText::kMaxEntryBytes);
    EXPECT_EQ(t.GetText(1), "y");

    // Three-byte characters across the limit: the cut falls before the
    // character that does not fit whole.
    // "ab" then characters at 2, 5, ...: the one at 4094 would end at 4097.
    std::string wide = "ab";
    while (wide.size() < 5000)
        wide += "\xe5\x8a\x8d";
    CText u;
    u.InitFromMemory(wide + "^");
    ASSERT_EQ(u.getCount(), 1);
    EXPECT_EQ(u.GetText(0), wide.substr(0, 4094));
}

TEST(TextTable, RawTextKeepsTheEscapes)
{
    CText t;
    t.InitFromMemory("a\\nb^c^");
    EXPECT_EQ(t.GetRawText(0), "a\\nb");
    EXPECT_EQ(t.GetText(0), "a\nb");
    EXPECT_EQ(t.GetRawText(2), "");
    EXPECT_EQ(t.GetRawText(-1), "");
}

TEST(TextTable, InitReadsTheCurrentLanguageAndAppends)
{
    std::string root = FreshRoot();
    writeFile(root + "/Data/Config/gameUTF8.text", "zero^one^");
    writeFile(root + "/Data/Config/gameUTF8_kor.text", "영^");
    CText t;
    _SetCurrentLanguage(LT_CHS);
    ASSERT_TRUE(t.Init());
    EXPECT_EQ(t.GetText(1), "one");
    _SetCurrentLanguage(LT_KOR);
    ASSERT_TRUE(t.Init());  // appends
    EXPECT_EQ(t.getCount(), 3);
    EXPECT_EQ(t.GetText(2), "영");
    EXPECT_TRUE(_IsLanguageEnable_LocaledText(LT_KOR));
    EXPECT_FALSE(_IsLanguageEnable_LocaledText(LT_EN));

    // A missing file keeps the table as it was.
    _SetCurrentLanguage(LT_EN);
    EXPECT_FALSE(t.Init());
    EXPECT_EQ(t.getCount(), 3);

    // The reload of the process-wide table starts empty.
    _SetCurrentLanguage(LT_KOR);
    CText::Instance()->InitFromMemory("stale^stale^");
    EXPECT_TRUE(_ReloadLocaledText());
    EXPECT_EQ(CText::Instance()->getCount(), 1);
    EXPECT_EQ(CText::Instance()->GetText(0), "영");
    _SetCurrentLanguage(LT_EN);
    EXPECT_FALSE(_ReloadLocaledText());
    EXPECT_EQ(CText::Instance()->getCount(), 0);
    _SetCurrentLanguage(static_cast<Language>(-1));
}
