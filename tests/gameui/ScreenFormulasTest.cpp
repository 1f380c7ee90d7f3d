// Screen formulas fed by table or server values, taken near the ends of the int
// range: each is worked in 64 bits and shown within the range of its %d text (or
// the int32 field it fills), never wrapped. The sanitizer build runs them too.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "EliminateGame/CEliminateGame.h"
#include "MagicSystem/CMagicCardUpgradeUI.h"
#include "gameui/acupoint/CAcupointUI.h"
#include "gameui/daily/CDailyUI.h"
#include "gameui/peak/CPeakLevel.h"

namespace {

std::string n(int v) { return std::to_string(v); }

}  // namespace

TEST(ScreenFormulas, ResultsNearTheIntRangeStayWithinIt)
{
    struct Case {
        const char* what;
        std::function<std::string()> shown;
        std::string expected;
    };
    const Case cases[] = {
        // The compose rate: rate per jewel (hundredths of a percent) x jewels / 100.
        {"four jewels of 2500", [] { return n(CAcupointUI::composeRate(2500, 4)); }, "100"},
        {"four jewels of 2^30", [] { return n(CAcupointUI::composeRate(1073741824, 4)); }, "42949672"},
        {"four jewels of the top rate", [] { return n(CAcupointUI::composeRate(INT_MAX, 4)); }, "85899345"},
        {"four jewels of the bottom rate", [] { return n(CAcupointUI::composeRate(INT_MIN, 4)); }, "-85899345"},
        // The activity points' experience: points x experience per point.
        {"50 points of 2000", [] { return n(CDailyUI::activeExpOf(50, 2000)); }, "100000"},
        {"100 points just within", [] { return n(CDailyUI::activeExpOf(100, 21474836)); }, "2147483600"},
        {"100 points just past", [] { return n(CDailyUI::activeExpOf(100, 21474837)); }, "2147483647"},
        {"100 points of the bottom", [] { return n(CDailyUI::activeExpOf(100, INT_MIN)); }, "-2147483648"},
        // The peak level's lines: level x k, rising by k.
        {"attack at level 5", [] { return CPeakLevel::levelLine(5, CPeakLevel::kAttackPerLevel); }, "750-><O=4>900"},
        {"defence at level 5", [] { return CPeakLevel::levelLine(5, CPeakLevel::kDefencePerLevel); },
         "7500-><O=4>9000"},
        {"attack whose next step passes the top",
         [] { return CPeakLevel::levelLine(14316557, CPeakLevel::kAttackPerLevel); }, "2147483550-><O=4>2147483647"},
        {"defence at the top level", [] { return CPeakLevel::levelLine(INT_MAX, CPeakLevel::kDefencePerLevel); },
         "2147483647-><O=4>2147483647"},
        {"attack at the bottom level", [] { return CPeakLevel::levelLine(INT_MIN, CPeakLevel::kAttackPerLevel); },
         "-2147483648-><O=4>-2147483648"},
        // The elimination game's target past the table: 5000 x level - 30000.
        {"target of level 14", [] { return n(CEliminateGame::needScroe(14)); }, "40000"},
        {"target just within", [] { return n(CEliminateGame::needScroe(429502)); }, "2147480000"},
        {"target just past", [] { return n(CEliminateGame::needScroe(429503)); }, "2147483647"},
        {"target of the top level", [] { return n(CEliminateGame::needScroe(INT_MAX)); }, "2147483647"},
        // The card upgrade's merges still needed: goUp - progress.
        {"goUp 10, progress 3", [] { return n(CMagicCardUpgradeUI::cardsNeeded(10, 3)); }, "7"},
        {"the top goUp, progress -1", [] { return n(CMagicCardUpgradeUI::cardsNeeded(INT_MAX, -1)); }, "2147483647"},
        {"the bottom goUp, progress 1", [] { return n(CMagicCardUpgradeUI::cardsNeeded(INT_MIN, 1)); }, "-2147483648"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, c.shown()) << c.what;
}
