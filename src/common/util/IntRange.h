// A 64-bit result brought into the int range: products and differences of table
// or server values go past it, and a %d text or an int32 field takes no more.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

inline int clampToInt(std::int64_t value)
{
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
