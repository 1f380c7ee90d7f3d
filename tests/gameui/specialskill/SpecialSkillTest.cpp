// The special-skill bar's rules: the map lists of the skills cut at "#" and
// ",", the four lowest matching skills, and the regeneration of uses.
#include <gtest/gtest.h>

#include "common/AppCoreTestSupport.h"
#include "gameui/specialskill/CSpecialSkillUI.h"

TEST(SpecialSkillMaps, TheFirstTokenEndsAtTheHashAndTheOthersAtCommas)
{
    const struct {
        const char* useMap;
        int map;
        bool holds;
    } cases[] = {
        {"-1", 7, true},     {"7", 7, true},       {"3#7", 7, true},
        {"3#5,7", 7, true},  {"3,7", 7, false},  // the first token runs to the "#": "3,7" reads as 3
        {"3#5,8", 7, false}, {"", 7, false},       {"", 0, true},
        {"4#-1", 9, true},   {"12#7x,9", 7, true},  // a token reads its leading digits
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.holds, CSpecialSkillUI::mapListHolds(c.useMap, c.map)) << c.useMap << " on " << c.map;
}

TEST(SpecialSkillMaps, AnEmptyBarHasNoSkillAndAFreshOneNoCounts)
{
    CSpecialSkillUI bar;
    EXPECT_TRUE(bar.specialSkillIsEmpty());
    EXPECT_EQ(0, bar.getSpecialSkillId(0));
    EXPECT_EQ(0, bar.getSpecialSkillId(9)) << "outside the slots";
    EXPECT_EQ(0, bar.getCanUseCount(-1));
    EXPECT_EQ(0, CSpecialSkillUI::getUseMaxCount(0)) << "no record";
}
