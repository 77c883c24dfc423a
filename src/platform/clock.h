// The DOS date and time of day, from the local clock with hundredths.
// Tests may fix the clock to a given moment.
#pragma once

struct CLOCK_READING {
    int YEAR, MONTH, DAY;  // MONTH 1..12
    int WEEKDAY;           // 0 is Sunday
    int HOUR, MINUTE, SECOND, HUNDREDTHS;
};

CLOCK_READING READ_CLOCK();
void FIX_CLOCK(const CLOCK_READING& reading);  // every later reading gives this moment
void FREE_CLOCK();                             // back to the real clock
