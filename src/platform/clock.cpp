/*
 * Gives the local date and time with hundredths, unless FIX_CLOCK has stored a moment, which every
 * reading returns until FREE_CLOCK is called.
 */
#include "platform/clock.h"

#include <sys/time.h>
#include <ctime>

namespace {
bool FIXED = false;
CLOCK_READING FIXED_READING{};
}  // namespace

CLOCK_READING READ_CLOCK() {
    if (FIXED) return FIXED_READING;
    struct timeval now {};
    gettimeofday(&now, nullptr);
    struct tm local {};
    localtime_r(&now.tv_sec, &local);
    CLOCK_READING r{};
    r.YEAR = local.tm_year + 1900;
    r.MONTH = local.tm_mon + 1;
    r.DAY = local.tm_mday;
    r.WEEKDAY = local.tm_wday;
    r.HOUR = local.tm_hour;
    r.MINUTE = local.tm_min;
    r.SECOND = local.tm_sec;
    // Microseconds 0..999999 divided by 10000 give 0..99; for example 456789 gives 45.
    r.HUNDREDTHS = static_cast<int>(now.tv_usec / 10000);
    return r;
}

void FIX_CLOCK(const CLOCK_READING& reading) {
    FIXED = true;
    FIXED_READING = reading;
}

void FREE_CLOCK() { FIXED = false; }
