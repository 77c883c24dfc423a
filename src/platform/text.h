// Texts of every layer: field fitters, letter case of code page 437, the
// clock texts, and the bell and keyboard flush of the console.
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/types.h"

// ---- Field fitters ----
TEXT FIT_FIELD(const TEXT& text, int width);                 // stars when too long
TEXT STAR_FIELD(const TEXT& text, int width, int decimals);  // stars with a point when too long
TEXT PAD_LEFT(int width, const TEXT& text);
TEXT PAD_RIGHT(int width, const TEXT& text);
int MAX_INT(int a, int b);

// ---- Letter case and trimming ----
TEXT UPCASE_TEXT(const TEXT& text);   // a-z, and 134, 132, 148 to 143, 142, 153
void UPCASE_IN_PLACE(TEXT& text);     // the same without a copy
char UPCASE_CHAR(char c);             // the same for one character
TEXT LOWCASE_TEXT(const TEXT& text);  // A-Z only
TEXT TRIM_RIGHT(const TEXT& text);    // without trailing characters of codes 0..32
TEXT INT_TEXT(long value);            // decimal, no leading blanks

// True when the eight bytes at p are all printable ASCII (32..126): long
// runs of data and report text are taken eight bytes at a time. Each byte
// b of x is below 128, at least 32 (b - 32 does not wrap) and not 127
// (b + 1 stays below 128) exactly when none of the three values has its
// top bit set; a byte that fails sets it.
inline bool EIGHT_PRINTABLE(const void* p) {
    constexpr std::uint64_t ONES = 0x0101010101010101u, TOPS = 0x8080808080808080u;
    std::uint64_t x;
    std::memcpy(&x, p, sizeof x);
    return ((x | (x - 32 * ONES) | (x + ONES)) & TOPS) == 0;
}

// ---- Clock ----
Real CLOCK_SECONDS();
TEXT DATE_TEXT();               // Sun-23-December-1990
TEXT TIME_TEXT();               // 09:05:07
TEXT ELAPSED_TEXT(Real start);  // 00:12:07.45
void SHOW_DATE_TIME();          // "DATE: " date, blank, time; no line end
void SHOW_ELAPSED(Real start);  // "ELAPSED: " hh:mm:ss.hh; no line end

// ---- Console ----
void BEEP();
void FLUSH_KEYS();
