/*
 * Exercises the forbidden-word table from load to masking. Each test but the last compiles a small
 * table group, loads it by group name into a local ForbiddenCfg, then checks the resulting map,
 * the log text or the masked string. The last test uses the shared instance, whose state outlives
 * the test, so there the order of loading and compiling matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "LogTestSupport.h"
#include "TableTestUtil.h"
#include "common/tables/ForbiddenCfg.h"
#include "common/tables/base.h"

using namespace tabletest;

namespace {
class ForbiddenTest : public testsupport::LogFixture {
protected:
    void SetUp() override
    {
        LogFixture::SetUp();
        ASSERT_TRUE(open());
        dir = FreshRoot();
        _SetCurrentLanguage(LT_CHS);
    }
    // The group name is the key that init() later takes. Every call rewrites the same w.tbl, and a
    // failed assertion here returns only from this helper, not from the calling test.
    void Words(const std::string& group, const std::string& rows)
    {
        writeFile(dir + "/w.tbl", "group " + group + "\ntable offstring\ncolumns id offstring\n" + rows);
        std::string errors;
        ASSERT_EQ(Compile(dir, {dir + "/w.tbl"}, &errors), 0) << errors;
    }
    // Takes the text by value because ModifyForbidden edits its argument in place.
    std::string Masked(ForbiddenCfg& cfg, std::string text)
    {
        cfg.ModifyForbidden(text, cfg.getForbiddenCfgMap().begin());
        return text;
    }
    std::string dir;
};
}  // namespace

TEST_F(ForbiddenTest, LoadKeepsFirstIdAndSkipsEmptyWords)
{
    // Ids 1 and 2 are dropped for "NULL" and the empty string, and the second id 3 loses to the
    // first. That leaves 3 and 5, hence a size of 2.
    Words("words1", "row 3 \"bad\"\nrow 1 \"NULL\"\nrow 2 \"\"\nrow 3 \"again\"\nrow 5 \" lead\"\n");
    ForbiddenCfg cfg;
    ASSERT_TRUE(cfg.init("words1"));
    EXPECT_EQ(cfg.getForbiddenCfgMap().size(), 2u);
    ASSERT_NE(cfg.findForbiddenDataByID(3), nullptr);
    EXPECT_EQ(cfg.findForbiddenDataByID(3)->offstring, "bad");
    EXPECT_EQ(cfg.findForbiddenDataByID(1), nullptr);
    EXPECT_EQ(cfg.findForbiddenDataByID(2), nullptr);
    // A duplicate id is logged as an error, yet init() still succeeds.
    EXPECT_NE(contents().find("[E]"), std::string::npos);
    EXPECT_NE(contents().find("ForbiddenCfg::init false exist id[3] pszItemCfgName[words1]"), std::string::npos)
        << contents();
    // A second init adds to the map.
    Words("words2", "row 9 \"worse\"\n");
    ASSERT_TRUE(cfg.init("words2"));
    EXPECT_EQ(cfg.getForbiddenCfgMap().size(), 3u);
}

TEST_F(ForbiddenTest, FailedLoadsAreLogged)
{
    ForbiddenCfg cfg;
    EXPECT_FALSE(cfg.init(nullptr));
    EXPECT_FALSE(cfg.init("noWords"));
    EXPECT_TRUE(cfg.getForbiddenCfgMap().empty());
    EXPECT_NE(contents().find("ForbiddenCfg::init false pszItemCfgName=NULL"), std::string::npos);
    EXPECT_NE(contents().find("ForbiddenCfg::init false GetTable pszItemCfgName[noWords]"), std::string::npos);
    // With an empty map begin() equals end(), so the text comes back unchanged.
    EXPECT_EQ(Masked(cfg, "anything"), "anything");
}

TEST_F(ForbiddenTest, Masking)
{
    Words("words3", "row 1 \"bad\"\nrow 2 \"坏\"\nrow 3 \" bad\"\nrow 4 \"dba\"\nrow 6 \"**\"\nrow 7 \"a*\"\n");
    ForbiddenCfg cfg;
    ASSERT_TRUE(cfg.init("words3"));
    struct Case {
        const char* in;
        const char* out;
    };
    // One asterisk replaces each byte, not each character: "坏" takes three bytes in UTF-8 and
    // becomes "***".
    for (Case c : std::vector<Case>{{"badbad", "******"},
                                    {"a bad word", "a *** word"},
                                    {"很坏", "很***"},
                                    {"xdbadx", "xd***x"},  // "bad" first; "dba" is gone with it
                                    {"nothing", "nothing"},
                                    {"**", "**"},  // asterisk words end
                                    {"ba*", "b**"},
                                    {"a*", "**"},
                                    {"", ""}}) {
        EXPECT_EQ(Masked(cfg, c.in), c.out) << c.in;
    }
    EXPECT_TRUE(cfg.CheckForbidden("so bad"));
    EXPECT_FALSE(cfg.CheckForbidden("so good"));
    // Starting from a later entry skips the earlier words.
    std::string t = "bad dba";
    // Entry 4 is "dba", so "bad" from entry 1 stays readable.
    cfg.ModifyForbidden(t, cfg.getForbiddenCfgMap().find(4));
    EXPECT_EQ(t, "bad ***");
}

TEST_F(ForbiddenTest, InstanceLoadsOnce)
{
    // Must run before Words() below, so that the first load finds no table; bLoad records the
    // attempt, not its success.
    ForbiddenCfg* a = ForbiddenCfg::instance();
    EXPECT_TRUE(a->bLoad);
    Words("offstring", "row 1 \"bad\"\n");
    EXPECT_EQ(ForbiddenCfg::instance(), a);
    EXPECT_EQ(Masked(*a, "bad"), "bad");  // the failed first load is not retried
}
