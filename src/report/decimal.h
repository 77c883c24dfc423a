// The leading decimal digits of a real, taken from the exact binary value
// (mantissa × 2^exponent) rather than from a rounded conversion, so that the
// number texts round half up on what is really stored.
#pragma once

#include <cstdint>

#include "platform/types.h"

// For a finite, nonzero x: digits receives the first twelve significant
// decimal digits of |x|, truncated (10^11 <= digits < 10^12), and exponent
// receives floor(log10 |x|), the power of ten of the first digit. The twelfth
// digit is the one that decides the rounding of an eleven-digit figure.
void EXACT_LEADING(Real x, std::uint64_t& digits, int& exponent);

struct POWER_TABLE {
    std::uint64_t OF[20];
    constexpr POWER_TABLE() : OF{} {
        OF[0] = 1;
        for (int i = 1; i < 20; i++) OF[i] = OF[i - 1] * 10;
    }
};
constexpr POWER_TABLE TENS;  // TENS.OF[k] is 10^k
