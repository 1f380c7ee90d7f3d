// The mall's rules on one offer: what it costs, which badge it wears, how its
// time left reads and on which page it stands. Prices are worked out in
// 64-bit integers, so no product of a price and a discount wraps and no
// large price loses digits.
#pragma once

#include <cstdint>
#include <string>

namespace bazzar {

// What one piece costs: below a discount of 100 the gold price times the
// discount over 100, cut toward zero and at least 1; else the gold price.
int64_t effectivePrice(int32_t goldPrice, int32_t discount);
// What a number of pieces cost in the quick-buy dialog: below a discount of
// 100 the count times the unshortened discounted price, then cut, at least 1.
int64_t quickBuyTotal(int32_t goldPrice, int32_t discount, int32_t count);

// The discount badge: an index 0 to 8 of the nine badges, or one of these.
constexpr int kBadgeKeep = -1;   // the cell keeps its layout's picture
constexpr int kBadgeEmpty = -2;  // the cell shows no badge
int badgeIndex(int32_t discount);

// The time left of an offer with the day, hour and minute texts: a day and
// an hour count only above 86,400 and 3,600 seconds.
std::string timeLeftText(int32_t seconds, const std::string& day, const std::string& hour, const std::string& minute);

// The mall page of an offer's page kind: 0 and 5 the price page, 1 to 4 and
// 6 their own; -1 for any other kind.
int pageOfTab(int tab);

// A number of pieces for a 16-bit count field.
int16_t wireCount(int count);

}  // namespace bazzar
