/*
 * Reads the system's wall clock in getTimeOfDay(), from which the other methods derive one 64-bit
 * count each.
 */
#include "engine/Time.h"

#include <sys/time.h>

namespace eng {

bool Time::getTimeOfDay(TimeVal* out)
{
    if (!out)
        return false;
    timeval tv{};
    if (::gettimeofday(&tv, nullptr) != 0)
        return false;
    out->tv_sec = tv.tv_sec;
    out->tv_usec = tv.tv_usec;
    return true;
}

int64_t Time::currentSeconds()
{
    TimeVal tv;
    if (!getTimeOfDay(&tv))
        return 0;
    return tv.tv_sec;
}

int64_t Time::currentMillis()
{
    TimeVal tv;
    if (!getTimeOfDay(&tv))
        return 0;
    // 5 s and 678901 us give 5000 + 678 = 5678; the remaining 901 us are cut off.
    return tv.tv_sec * 1000 + tv.tv_usec / 1000;
}

int64_t Time::currentMicros()
{
    TimeVal tv;
    if (!getTimeOfDay(&tv))
        return 0;
    return tv.tv_sec * 1000000 + tv.tv_usec;
}

}  // namespace eng
