#pragma once
// The wall clock: time of day with microseconds, and the same in seconds
// and milliseconds (0 when the clock cannot be read).

#include <cstdint>

namespace eng {

struct TimeVal {
    int64_t tv_sec = 0;   // seconds since 1970-01-01 UTC
    int64_t tv_usec = 0;  // 0..999999
};

class Time {
public:
    // False (and the value left as it was) when the clock cannot be read.
    static bool getTimeOfDay(TimeVal* out);
    // Whole seconds since the epoch.
    static int64_t currentSeconds();
    // Milliseconds since the epoch: seconds * 1000 + microseconds / 1000.
    static int64_t currentMillis();
    static int64_t currentMicros();
};

}  // namespace eng
