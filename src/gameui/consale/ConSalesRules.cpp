/*
 * Holds the sale's calculations, which use only their arguments and keep no state. A server record
 * is copied into the form the screens use, and time left, page count, fee and default sub-category
 * are worked out from plain numbers. A duration code is first turned into seconds, then into a
 * remaining time, which can be passed on to get the text shown.
 */
#include "gameui/consale/ConSalesRules.h"

#include <algorithm>
#include <climits>

#include "protocol/pk_player_shops.h"

// itemName is not taken from the record and stays empty here.
OrderItem OrderItem::from(const pk::ConSalesItem& r)
{
    OrderItem o;
    o.orderId = r.listingId;
    o.price = r.price;
    o.startTime = r.startTime;
    o.duration = r.duration;
    o.extra5 = r.unused5;
    o.sellerName = r.seller;
    o.extra7 = r.unused7;
    o.itemId = r.itemDataId;
    o.count = r.count;
    o.extra10 = r.unused10;
    o.quality = r.quality;
    o.level = r.level;
    o.extra13 = r.unused13;
    o.currency = r.currency;
    return o;
}

namespace consale {

int durationSeconds(int32_t code)
{
    switch (code) {
    case 0: return 43200;
    case 1: return 86400;
    case 2: return 172800;
    default: return 0;
    }
}

int64_t remainingSeconds(int32_t startTime, int32_t duration, int64_t now)
{
    if (durationSeconds(duration) == 0)
        return 0;
    // Added in 64 bits so the sum cannot overflow. An expired listing gives a negative value:
    // start 1000, code 0, now 50000 gives 1000 + 43200 - 50000 = -5800.
    return int64_t(startTime) + durationSeconds(duration) - now;
}

std::string remainingText(int64_t remaining, const std::string& hourText, const std::string& minuteText)
{
    // Both forms round down: 3600 shows 60 minutes, 7199 shows 1 hour.
    if (remaining <= 3600)
        return std::to_string(remaining / 60) + minuteText;
    return std::to_string(remaining / 3600) + hourText;
}

int pageCount(int32_t listings)
{
    if (listings <= 0)
        return 0;
    // 25 listings give 2 full pages and a remainder of 1, so 3 pages.
    return listings / kRowsPerPage + (listings % kRowsPerPage != 0 ? 1 : 0);
}

int32_t fee(int32_t price, int8_t currency, int32_t duration)
{
    if (price < 1)
        return 0;
    float rate;
    switch (duration) {
    case 0: rate = 0.01f; break;
    case 1: rate = 0.015f; break;
    case 2: rate = 0.02f; break;
    default: return -1;
    }
    // One gold counts as 10000 money; 64 bits keep the product from overflowing.
    const int64_t base = int64_t(price) * (currency == 1 ? 10000 : 1);
    const float f = float(base) * rate;
    const double whole = double(int64_t(f));
    // Any fraction rounds up: 150 money at code 0 is 1.5, so the fee is 2.
    const double fee = f - whole > 0 ? whole + 1 : whole;
    // The cap keeps the cast within the int32 range.
    return static_cast<int32_t>(std::min<double>(fee, INT32_MAX));
}

int32_t defaultSubType(int32_t typeId)
{
    switch (typeId) {
    case 2:
    case 9: return 3;
    case 4:
    case 5: return 5;
    case 11: return 2;
    case 12: return 4;
    case 14: return 7;
    default: return 0;
    }
}

}  // namespace consale
