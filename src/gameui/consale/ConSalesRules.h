// The consignment sale's rules: the listing record as the screens keep it,
// the time left of a listing, the page count, the fee of a new listing and
// the default sub-category of a category.
#pragma once

#include <cstdint>
#include <string>

namespace pk {
struct ConSalesItem;
}

// One listing as the screens keep it.
struct OrderItem {
    int64_t orderId = 0;
    int32_t price = 0;
    int32_t startTime = 0;
    int32_t duration = 0;
    int64_t extra5 = 0;
    std::string sellerName;
    int64_t extra7 = 0;
    int32_t itemId = 0;
    int32_t count = 0;
    int32_t extra10 = 0;
    int32_t quality = 0;
    int32_t level = 0;
    int32_t extra13 = 0;
    std::string itemName;
    int8_t currency = 0;

    static OrderItem from(const pk::ConSalesItem& record);
};

namespace consale {

constexpr int kRowsPerPage = 12;

// Seconds of a duration code (0 12 h, 1 24 h, 2 48 h); 0 for another code.
int durationSeconds(int32_t code);
// Seconds left of a listing at a device time, 0 for an unknown duration code.
int64_t remainingSeconds(int32_t startTime, int32_t duration, int64_t now);
// The time left as shown: minutes up to an hour, else hours.
std::string remainingText(int64_t remaining, const std::string& hourText, const std::string& minuteText);
// Pages of twelve listings for a number of listings.
int pageCount(int32_t listings);
// The money fee of listing for a price in money (currency 0) or gold (1)
// over a duration code; -1 for a duration code without a rate.
int32_t fee(int32_t price, int8_t currency, int32_t duration);
// The sub-category a category searches with when it is chosen as a whole.
int32_t defaultSubType(int32_t typeId);

}  // namespace consale
