/*
 * Holds the rules of the rune charts: which item fits which chart, which place is free, which rune
 * is weakest, and which text an answer gets. Chart queries go through walk, whose visitor returns
 * true to go on and false to stop. The check functions test server messages and return an empty
 * string on success, otherwise the first problem found as text. Kinds count from 0 in code, while
 * those texts number the charts from 1.
 */
#include "gameui/birthchart/BirthChartRules.h"

#include "common/tables/CText.h"
#include "common/tables/TTable.h"
#include "common/util/CheckedFormat.h"
#include "protocol/pk_player_cultivation.h"

namespace birthchart {

// Twelve consecutive ids form four kinds of three: 12203 to 12205 give 0, and 12214 gives 11 / 3 =
// 3. The -1 for other ids equals no kind, so checkList rejects them on any chart.
int runeKindOf(int itemId)
{
    if (itemId < 12203 || itemId > 12214)
        return -1;
    return (itemId - 12203) / 3;
}

bool isFilled(const pk::strikingruneInfo& rune) { return rune.itemId != 0 && rune.itemDataId != 0; }

// The first unfilled place in walk order, or 0 when there is none; checkList accepts slots from 1
// up, so 0 cannot be a real one.
int freePosition(Chart& chart)
{
    int free = 0;
    walk(chart, [&](int p, const pk::strikingruneInfo& rune) {
        if (isFilled(rune))
            return true;
        free = p;
        return false;
    });
    return free;
}

// Matches on itemId, not on itemDataId, which is the number runeKindOf takes. Returns null when no
// rune matches.
pk::strikingruneInfo* findRune(Chart& chart, std::int64_t runeId)
{
    pk::strikingruneInfo* found = nullptr;
    walk(chart, [&](int, pk::strikingruneInfo& rune) {
        if (rune.itemId != runeId)
            return true;
        found = &rune;
        return false;
    });
    return found;
}

Weakest weakestOf(Chart& chart)
{
    Weakest w;
    // The comparison starts from index 1, so the chart needs at least two entries. On equal values
    // the rune met first is kept, because the test below is strict.
    if (chart.size() >= 2)
        w.rune = chart[1];
    walk(chart, [&](int, const pk::strikingruneInfo& rune) {
        if (rune.itemId != 0) {
            ++w.filled;
            if (rune.attrValue < w.rune.attrValue)
                w.rune = rune;
        }
        return true;
    });
    return w;
}

// Rates are stored in ten-thousandths: 2500 / 10000 * 100 gives 25 percent.
double totalRate(std::int32_t total) { return double(float(total) / 10000.f * 100.f); }

std::string propertyLine(int type, int value)
{
    const CText* texts = CText::Instance();
    switch (type) {
    case 0: return checkedFormat("%s:%d", texts->GetText(447), value);
    case 1: return checkedFormat("%s:%d", texts->GetText(448), value);
    case 46: return checkedFormat("%s:%.2f%%", texts->GetText(493), totalRate(value));
    case 49: return checkedFormat("%s:%d", texts->GetText(496), value);
    default: return std::string();
    }
}

// A pair without a row gives 0, for example action 1 with result -4.
int answerTip(int action, int result)
{
    struct Row {
        int action, result, text;
    };
    static constexpr Row kRows[] = {
        {1, 1, 1851},   {1, -1, 1852}, {1, -2, 1853}, {1, -3, 1854}, {1, -10, 1871},  // identify
        {2, 1, 1855},   {2, -1, 1856}, {2, -2, 1857}, {2, -3, 1859}, {2, -4, 1859},  {2, -5, 1860},
        {2, -10, 1871},                                                                               // inlay
        {3, 1, 1861},   {3, -1, 1862}, {3, -2, 1863}, {3, -3, 1872}, {3, -4, 1864},  {3, -10, 1871},  // take down
        {4, 1, 1865},   {4, -1, 1866}, {4, -2, 1867}, {4, -3, 1868}, {4, -4, 1869},  {4, -5, 1870},
        {4, -10, 1871},  // recast
    };
    for (const Row& r : kRows)
        if (r.action == action && r.result == result)
            return r.text;
    return 0;
}

std::map<std::int32_t, CBirthItemData> readRuneValues(const TTable& sheet)
{
    std::map<std::int32_t, CBirthItemData> out;
    for (int row = 1; row <= sheet.GetRowCount(); ++row) {
        CBirthItemData d;
        d.runeId = sheet.GetField(row, "RuneID");
        d.identifyNeedMoney = sheet.GetField(row, "IdentifyNeedMoney");
        d.recastNeedMoney = sheet.GetField(row, "recastNeedMoney");
        // Products of two table numbers, kept in range.
        const long long maxValue = (long long)sheet.GetField(row, "Max") * sheet.GetField(row, "Count4");
        const long long minValue = (long long)sheet.GetField(row, "Min") * sheet.GetField(row, "Count1");
        // The product is formed in long long and then clamped: 100000 * 50000 = 5000000000 would
        // not fit and becomes INT32_MAX.
        d.maxValue = std::int32_t(maxValue > INT32_MAX ? INT32_MAX : maxValue < INT32_MIN ? INT32_MIN : maxValue);
        d.minValue = std::int32_t(minValue > INT32_MAX ? INT32_MAX : minValue < INT32_MIN ? INT32_MIN : minValue);
        d.showIcon = sheet.GetFieldString(row, "ShowIcon") + ".png";
        // If a RuneID occurs twice, the later row replaces the earlier one.
        out[d.runeId] = d;
    }
    return out;
}

namespace {

std::string checkList(const std::vector<pk::strikingruneInfo>& list, int kind)
{
    for (const pk::strikingruneInfo& r : list) {
        if (r.slot < 1 || r.slot > kPositions)
            return "position " + std::to_string(r.slot) + " of chart " + std::to_string(kind + 1);
        // An itemDataId of 0 skips the kind test, so an empty place is allowed on any chart.
        if (r.itemDataId != 0 && runeKindOf(r.itemDataId) != kind)
            return "rune " + std::to_string(r.itemDataId) + " on chart " + std::to_string(kind + 1);
        if (r.attrValue < 0)
            return "value " + std::to_string(r.attrValue) + " on chart " + std::to_string(kind + 1);
    }
    return std::string();
}

}  // namespace

std::string checkCharts(const pk::GS2U_playerStrikingrune& msg)
{
    const std::vector<pk::strikingruneInfo>* lists[kKinds] = {&msg.chart1, &msg.chart2, &msg.chart3, &msg.chart4};
    for (int k = 0; k < kKinds; ++k) {
        std::string why = checkList(*lists[k], k);
        if (!why.empty())
            return why;
    }
    return std::string();
}

std::string checkAnswer(const pk::GS2U_resultDoStrikingrune& msg)
{
    if (msg.action < 1 || msg.action > 4)
        return "action " + std::to_string(msg.action);
    // The value is tested only on success; a failed answer may carry any number.
    if (msg.result == 1 && msg.value < 0)
        return "value " + std::to_string(msg.value);
    return std::string();
}

}  // namespace birthchart
