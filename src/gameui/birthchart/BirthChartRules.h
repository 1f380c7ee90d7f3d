// The rules of the birth chart that need no window: rune kinds, the charts'
// walk, the inlay position, the upgrade-mark choice, the property line, the
// answer tips and the rune value table.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "protocol/pk_player_cultivation.h"

class TTable;

namespace birthchart {

constexpr int kKinds = 4;
constexpr int kPositions = 8;
constexpr int kChartPage = 4;
constexpr int kRecastPage = 5;

// One chart: its records by position.
using Chart = std::map<int, pk::strikingruneInfo>;

// The rune kind 0 to 3 of an item id (12203 to 12214), -1 for any other item.
int runeKindOf(int itemId);

// A position is filled when its record has both a rune id and an item id.
bool isFilled(const pk::strikingruneInfo& rune);

// Walks the positions from 1 while the position is not greater than the number of
// records; a position without a record gets an empty one (so the walk may grow).
template <class Fn>
void walk(Chart& chart, Fn&& fn)
{
    for (int p = 1; p <= int(chart.size()); ++p) {
        pk::strikingruneInfo& rune = chart[p];
        if (!fn(p, rune))
            return;
    }
}

// The first walked position that is not filled; 0 when every walked one is.
int freePosition(Chart& chart);

// The record of the first walked position holding that rune id, or null.
pk::strikingruneInfo* findRune(Chart& chart, std::int64_t runeId);

// The weakest inlaid rune (an empty record when the chart has fewer than two
// records, else the first record to start with) and the number of filled positions.
struct Weakest {
    pk::strikingruneInfo rune{};
    int filled = 0;
};
Weakest weakestOf(Chart& chart);

// The kind-1 total as a rate in per cent (value / 10000 * 100, in floats).
double totalRate(std::int32_t total);

// The property line of a type and a value other than 0 ("" for another type).
std::string propertyLine(int type, int value);

// The tip text of an answer by action and result; 0 for none.
int answerTip(int action, int result);

// A record of the rune value table.
struct CBirthItemData {
    std::int32_t runeId = 0;
    std::int32_t identifyNeedMoney = 0;
    std::int32_t recastNeedMoney = 0;
    std::int32_t maxValue = 0;
    std::int32_t minValue = 0;
    std::string showIcon;
};

// Every row of the "RuneValue" sheet by rune id; a later row wins.
std::map<std::int32_t, CBirthItemData> readRuneValues(const TTable& sheet);

// Why a charts message or an answer cannot be taken ("" when it can): positions
// outside 1 to 8, runes of no kind or of another chart, negative values, actions
// outside 1 to 4.
std::string checkCharts(const pk::GS2U_playerStrikingrune& msg);
std::string checkAnswer(const pk::GS2U_resultDoStrikingrune& msg);

}  // namespace birthchart
