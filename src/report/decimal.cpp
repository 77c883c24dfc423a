// The leading decimal digits of a real from its exact binary value: the
// value is mantissa × 2^exponent, and the digits a text needs are found
// with a small multi-word integer where 128 bits do not suffice.
#include "report/decimal.h"

#include <cassert>
#include <cfloat>
#include <cmath>
#include <cstring>

static_assert(LDBL_MANT_DIG <= 64, "the mantissa of a real must fit in 64 bits");

namespace {

constexpr int MAX_SIGNIFICANT = 11;  // the twelfth digit decides the rounding of eleven

// ---- A multi-word unsigned integer, least significant word first ----

// Room for the largest real shifted to an integer (2^16384) and for the
// smallest one scaled by a power of five up to twelve digits.
constexpr int WIDE_CAPACITY = 520;

struct WIDE_NUMBER {
    std::uint32_t WORDS[WIDE_CAPACITY];
    int LENGTH;  // words in use; 0 is the value zero
};

void WIDE_SET(WIDE_NUMBER& n, std::uint64_t value) {
    n.LENGTH = 0;
    while (value != 0) {
        n.WORDS[n.LENGTH++] = static_cast<std::uint32_t>(value);
        value >>= 32;
    }
}

void WIDE_MULTIPLY(WIDE_NUMBER& n, std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (int i = 0; i < n.LENGTH; i++) {
        std::uint64_t product = static_cast<std::uint64_t>(n.WORDS[i]) * factor + carry;
        n.WORDS[i] = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0) n.WORDS[n.LENGTH++] = static_cast<std::uint32_t>(carry);
}

// Divides in place, rounding towards zero.
void WIDE_DIVIDE(WIDE_NUMBER& n, std::uint32_t divisor) {
    std::uint64_t rest = 0;
    for (int i = n.LENGTH - 1; i >= 0; i--) {
        std::uint64_t part = (rest << 32) | n.WORDS[i];
        n.WORDS[i] = static_cast<std::uint32_t>(part / divisor);
        rest = part % divisor;
    }
    while (n.LENGTH > 0 && n.WORDS[n.LENGTH - 1] == 0) n.LENGTH--;
}

void WIDE_SHIFT_LEFT(WIDE_NUMBER& n, int bits) {
    if (n.LENGTH == 0) return;
    int words = bits / 32, rest = bits % 32;
    int length = n.LENGTH + words + 1;
    assert(length <= WIDE_CAPACITY);
    n.WORDS[length - 1] = 0;
    for (int i = n.LENGTH - 1; i >= 0; i--) {
        std::uint64_t part = static_cast<std::uint64_t>(n.WORDS[i]) << rest;
        n.WORDS[i + words + 1] |= static_cast<std::uint32_t>(part >> 32);
        n.WORDS[i + words] = static_cast<std::uint32_t>(part);
    }
    for (int i = 0; i < words; i++) n.WORDS[i] = 0;
    n.LENGTH = length;
    while (n.LENGTH > 0 && n.WORDS[n.LENGTH - 1] == 0) n.LENGTH--;
}

// Shifts right, dropping the bits shifted out (rounding towards zero).
void WIDE_SHIFT_RIGHT(WIDE_NUMBER& n, int bits) {
    int words = bits / 32, rest = bits % 32;
    if (words >= n.LENGTH) {
        n.LENGTH = 0;
        return;
    }
    int length = n.LENGTH - words;
    for (int i = 0; i < length; i++) {
        std::uint64_t part = n.WORDS[i + words];
        if (i + words + 1 < n.LENGTH) part |= static_cast<std::uint64_t>(n.WORDS[i + words + 1]) << 32;
        n.WORDS[i] = static_cast<std::uint32_t>(part >> rest);
    }
    n.LENGTH = length;
    while (n.LENGTH > 0 && n.WORDS[n.LENGTH - 1] == 0) n.LENGTH--;
}

// false when the number does not fit in 64 bits.
bool WIDE_TO_64(const WIDE_NUMBER& n, std::uint64_t& value) {
    if (n.LENGTH > 2) return false;
    value = 0;
    for (int i = n.LENGTH - 1; i >= 0; i--) value = (value << 32) | n.WORDS[i];
    return true;
}

constexpr std::uint32_t FIVE_TO_13 = 1220703125u;  // the largest power of five in a word

void WIDE_MULTIPLY_POWER_OF_FIVE(WIDE_NUMBER& n, int power) {
    for (; power >= 13; power -= 13) WIDE_MULTIPLY(n, FIVE_TO_13);
    std::uint32_t factor = 1;
    for (; power > 0; power--) factor *= 5;
    if (factor > 1) WIDE_MULTIPLY(n, factor);
}

void WIDE_DIVIDE_POWER_OF_FIVE(WIDE_NUMBER& n, int power) {
    for (; power >= 13 && n.LENGTH > 0; power -= 13) WIDE_DIVIDE(n, FIVE_TO_13);
    std::uint32_t divisor = 1;
    for (; power > 0; power--) divisor *= 5;
    if (divisor > 1) WIDE_DIVIDE(n, divisor);
}

// floor(mantissa × 2^exponent × 10^places), exactly. Every step is a whole
// division or multiplication of integers, and floors nest, so the result is
// the exact expansion cut after the given decimal place.
void SCALED_VALUE(std::uint64_t mantissa, int exponent, int places, WIDE_NUMBER& n) {
    WIDE_SET(n, mantissa);
    if (places > 0) WIDE_MULTIPLY_POWER_OF_FIVE(n, places);  // 10^p = 5^p × 2^p
    int shift = exponent + places;
    if (shift > 0) WIDE_SHIFT_LEFT(n, shift);
    if (shift < 0) WIDE_SHIFT_RIGHT(n, -shift);
    if (places < 0) WIDE_DIVIDE_POWER_OF_FIVE(n, -places);
}

// The same in one 128-bit product for the usual case: 0 <= places <= 27 (so
// 5^places takes at most 63 bits and the product at most 127) and a shift to
// the right. Covers the figures from about 1E-16 to 1E12, nearly all those
// of a report. false when the case is not one of these.
__extension__ typedef unsigned __int128 WORD128;

bool SCALED_VALUE_64(std::uint64_t mantissa, int exponent, int places, std::uint64_t& value) {
    int dropped = -(exponent + places);  // bits shifted out
    if (places < 0 || places > 27 || dropped <= 0) return false;
    if (dropped >= 128) {
        value = 0;
        return true;
    }
    WORD128 product = (static_cast<WORD128>(mantissa) * FIVES.OF[places]) >> dropped;
    if ((product >> 64) != 0) return false;
    value = static_cast<std::uint64_t>(product);
    return true;
}

// SCALED_VALUE when it fits in 64 bits; false when it does not. Apart, so
// that the usual case does not set up the room of a wide number.
[[gnu::noinline]] bool SCALED_VALUE_IN_64(std::uint64_t mantissa, int exponent, int places,
                                          std::uint64_t& value) {
    WIDE_NUMBER n;
    SCALED_VALUE(mantissa, exponent, places, n);
    return WIDE_TO_64(n, value);
}

// |x| = mantissa × 2^(binary - 64) with the top bit of mantissa set, for a
// finite nonzero x. The 80-bit real holds exactly these fields (an explicit
// leading bit, a biased exponent): a normal value is read off directly,
// which a listing of ten thousand figures notices; other formats and the
// subnormal values take the library's way.
void SPLIT_BINARY(Real x, std::uint64_t& mantissa, int& binary) {
#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && (defined(__x86_64__) || defined(__i386__))
    unsigned char bytes[sizeof(Real)];
    std::memcpy(bytes, &x, sizeof bytes);
    std::memcpy(&mantissa, bytes, sizeof mantissa);
    int biased = (bytes[8] | (bytes[9] << 8)) & 0x7FFF;
    if (biased != 0 && (mantissa >> 63) != 0) {
        binary = biased - 16382;
        return;
    }
#endif
    Real fraction = std::frexp(std::fabs(x), &binary);  // |x| = fraction × 2^binary, fraction in [0.5, 1)
    mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
}

}  // namespace

bool FIXED_UNITS(Real x, int places, std::uint64_t& cut, std::uint64_t& rounded) {
    assert(places >= 0 && places <= MAX_SIGNIFICANT);
    cut = 0;
    rounded = 0;
    if (x == 0) return true;
    std::uint64_t mantissa = 0;
    int binary = 0;
    SPLIT_BINARY(x, mantissa, binary);
    // |x| x 10^places = mantissa x 5^places x 2^(binary - 64 + places); 5^11
    // takes 26 bits, so the product takes at most 90.
    int dropped = 64 - binary - places;  // bits below the point
    if (dropped <= 0) return false;      // at least 2^63
    if (dropped > 91) return true;       // below a half
    WORD128 product = static_cast<WORD128>(mantissa) * FIVES.OF[places];
    WORD128 whole = product >> dropped;
    if (whole >= TENS.OF[MAX_SIGNIFICANT]) return false;
    cut = static_cast<std::uint64_t>(whole);
    rounded = cut + static_cast<std::uint64_t>((product >> (dropped - 1)) & 1);
    return true;
}

void EXACT_LEADING(Real x, std::uint64_t& digits, int& exponent) {
    int binary = 0;
    std::uint64_t mantissa = 0;
    SPLIT_BINARY(x, mantissa, binary);
    // A first guess of the decimal exponent: |x| is at least 2^(binary - 1),
    // so floor((binary - 1) × log10 2) is the exponent or one below it
    // (log10 2 × 2^32 is 1292913986.08). The exact digits set it right.
    exponent = static_cast<int>((static_cast<long long>(binary - 1) * 1292913986LL) >> 32);
    binary -= 64;
    for (;;) {
        int places = MAX_SIGNIFICANT - exponent;
        std::uint64_t value = 0;
        bool wide = false;
        if (!SCALED_VALUE_64(mantissa, binary, places, value))
            wide = !SCALED_VALUE_IN_64(mantissa, binary, places, value);
        if (wide || value >= TENS.OF[13]) {
            exponent++;
        } else if (value < TENS.OF[11]) {
            exponent--;
        } else if (value >= TENS.OF[12]) {
            // The guess was one too low. Floors nest, so the floor of the
            // value over ten is the exact cut one place earlier.
            digits = value / 10;
            exponent++;
            return;
        } else {
            digits = value;
            return;
        }
    }
}
