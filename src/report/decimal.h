// The leading decimal digits of a real, taken from the exact binary value
// (mantissa × 2^exponent) rather than from a rounded conversion, so that the
// number texts round half up on what is really stored.
#pragma once

#include <cfloat>
#include <cstdint>
#include <cstring>

#include "platform/types.h"

// For a finite, nonzero x: digits receives the first twelve significant
// decimal digits of |x|, truncated (10^11 <= digits < 10^12), and exponent
// receives floor(log10 |x|), the power of ten of the first digit. The twelfth
// digit is the one that decides the rounding of an eleven-digit figure.
void EXACT_LEADING(Real x, std::uint64_t& digits, int& exponent);

// The powers base^0 .. base^(count-1), computed by the compiler.
template <std::uint64_t BASE, int COUNT>
struct POWERS_OF {
    std::uint64_t OF[COUNT];
    constexpr POWERS_OF() : OF{} {
        OF[0] = 1;
        for (int i = 1; i < COUNT; i++) OF[i] = OF[i - 1] * BASE;
    }
};
constexpr POWERS_OF<10, 20> TENS;  // TENS.OF[k] is 10^k
constexpr POWERS_OF<5, 28> FIVES;  // FIVES.OF[k] is 5^k

// The fixed form's shortcut: for a finite x and 0 <= places <= 11, cut
// receives |x| x 10^places cut to an integer and rounded the same rounded
// half up, both on the exact value, when the cut is below 10^11 (so that no
// place lies beyond the eleventh significant digit, and the rounding is the
// one EXACT_LEADING's digits give). false, with both 0, when it is larger.
bool FIXED_UNITS(Real x, int places, std::uint64_t& cut, std::uint64_t& rounded);

// The same, read straight from the fields of an 80-bit real (an explicit
// leading bit, a biased exponent) for a normal value or zero: a listing
// writes ten thousand figures. Any other value takes FIXED_UNITS.
inline bool QUICK_FIXED_UNITS(Real x, int places, std::uint64_t& cut, std::uint64_t& rounded) {
#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && (defined(__x86_64__) || defined(__i386__))
    __extension__ typedef unsigned __int128 PRODUCT;
    unsigned char bytes[sizeof(Real)];
    std::memcpy(bytes, &x, sizeof bytes);
    std::uint64_t mantissa = 0;
    std::memcpy(&mantissa, bytes, sizeof mantissa);
    int biased = (bytes[8] | (bytes[9] << 8)) & 0x7FFF;
    if ((mantissa >> 63) != 0 && biased != 0) {
        // |x| x 10^places = mantissa x 5^places x 2^(biased - 16446 + places);
        // 5^11 takes 26 bits, so the product takes at most 90.
        int dropped = 16446 - biased - places;  // bits below the point
        if (dropped > 91) {                     // below a half
            cut = rounded = 0;
            return true;
        }
        if (dropped > 0) {
            // The product with one bit below the point: the bit of the half.
            PRODUCT halves = (static_cast<PRODUCT>(mantissa) * FIVES.OF[places]) >> (dropped - 1);
            if (halves < 2 * 100000000000ULL) {
                std::uint64_t twice = static_cast<std::uint64_t>(halves);
                cut = twice >> 1;
                rounded = cut + (twice & 1);
                return true;
            }
        }
    }
#endif
    return FIXED_UNITS(x, places, cut, rounded);
}
