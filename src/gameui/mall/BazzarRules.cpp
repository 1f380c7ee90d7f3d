/*
 * Works out an offer's price, badge, time text and page from plain numbers. The functions keep no
 * state and don't call one another, so they may be used in any order.
 */
#include "gameui/mall/BazzarRules.h"

#include <algorithm>

namespace bazzar {

int64_t effectivePrice(int32_t goldPrice, int32_t discount)
{
    // From 100 on the discount is ignored. Below it, a price of 250 at 80 gives 200, and a
    // discount of zero or less ends at the minimum of 1.
    if (discount >= 100)
        return goldPrice;
    return std::max<int64_t>(1, int64_t(goldPrice) * discount / 100);
}

int64_t quickBuyTotal(int32_t goldPrice, int32_t discount, int32_t count)
{
    if (discount >= 100)
        return int64_t(count) * goldPrice;
    return std::max<int64_t>(1, int64_t(count) * goldPrice * discount / 100);
}

int badgeIndex(int32_t discount)
{
    if (discount == 0)
        return kBadgeKeep;
    if (discount == 100)
        return kBadgeEmpty;
    // Tens pick the picture: 85 gives index 7, while 5 gives -1 and falls back to the layout's
    // picture.
    const int index = discount / 10 - 1;
    return index >= 0 && index <= 8 ? index : kBadgeKeep;
}

std::string timeLeftText(int32_t seconds, const std::string& day, const std::string& hour, const std::string& minute)
{
    int t = seconds;
    int days = 0, hours = 0;
    // 93,784 seconds split into 1 day, 2 hours and 3 minutes.
    if (t > 86400) {
        days = t / 86400;
        t %= 86400;
    }
    if (t > 3600) {
        hours = t / 3600;
        t %= 3600;
    }
    const std::string minutes = std::to_string(t / 60) + minute;
    if (days == 0 && hours == 0)
        return minutes;
    if (days == 0)
        return std::to_string(hours) + hour + minutes;
    return std::to_string(days) + day + std::to_string(hours) + hour + minutes;
}

int pageOfTab(int tab)
{
    if (tab == 0 || tab == 5)
        return 0;
    if ((tab >= 1 && tab <= 4) || tab == 6)
        return tab;
    return -1;
}

// Clamping comes before the cast, since a larger count would not fit the 16-bit field.
int16_t wireCount(int count) { return static_cast<int16_t>(std::clamp(count, 0, 32767)); }

}  // namespace bazzar
