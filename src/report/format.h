// Number, text, date and time texts of the report and the screen, the bell,
// the keyboard flush and the two file probes.
#pragma once

#include "platform/types.h"

// ---- Number texts ----
// The report's number field: stars beyond 1E37, the fixed form when it fits,
// otherwise the exponent form. Requires 0 <= decimals < width.
TEXT REAL_FIELD(Real x, int width, int decimals);
// Decimal digits of the integer part of |x| (1 below 10), plus 1 when x < 0.
int INT_DIGITS(Real x);
// The fixed form with n decimals (n above 11 counts as 11), at most 11
// significant digits, unpadded: "-0.0000" for a tiny negative value.
TEXT FIXED_TEXT(Real x, int decimals);
// The exponent form for a field of width w (w - 6 significant digits, 2..11).
TEXT EXPONENT_TEXT(Real x, int width);
// FIXED_TEXT right-aligned in width columns (never cut).
TEXT FIXED_FIELD(Real x, int width, int decimals);

// ---- Field fitters ----
TEXT FIT_FIELD(const TEXT& text, int width);               // stars when too long
TEXT STAR_FIELD(const TEXT& text, int width, int decimals);  // stars with a point when too long
TEXT PAD_LEFT(int width, const TEXT& text);
TEXT PAD_RIGHT(int width, const TEXT& text);
int MAX_INT(int a, int b);

// ---- Letter case and trimming ----
TEXT UPCASE_TEXT(const TEXT& text);   // a-z, and 134, 132, 148 to 143, 142, 153
TEXT LOWCASE_TEXT(const TEXT& text);  // A-Z only
TEXT TRIM_RIGHT(const TEXT& text);    // without trailing characters of codes 0..32
TEXT INT_TEXT(long value);            // decimal, no leading blanks

// ---- Clock ----
Real CLOCK_SECONDS();
TEXT DATE_TEXT();                // Sun-23-December-1990
TEXT TIME_TEXT();                // 09:05:07
TEXT ELAPSED_TEXT(Real start);   // 00:12:07.45
void SHOW_DATE_TIME();           // "DATE: " date, blank, time; no line end
void SHOW_ELAPSED(Real start);   // "ELAPSED: " hh:mm:ss.hh; no line end

// ---- Console and files ----
void BEEP();
void FLUSH_KEYS();
bool FILE_EXISTS(const TEXT& name);   // the file or device can be opened for reading
long FILE_SIZE(const TEXT& name);     // bytes, -1 when it cannot be opened
