// The report's number texts: the fixed form, the exponent form and the
// number field that chooses between them and the star field.
//
// Every figure comes from the exact decimal expansion of the stored value:
// the value is mantissa × 2^exponent, and the digits that a text needs are
// found with a small multi-word integer, so that a tie (0.125, 2.5) rounds
// half up and a stored value just below a decimal tie rounds down. No
// library conversion and no locale take part.
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "report/decimal.h"
#include "report/format.h"

static_assert(LDBL_MANT_DIG <= 64, "the mantissa of a real must fit in 64 bits");

namespace {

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

struct POWER_TABLE {
    std::uint64_t OF[20];
    constexpr POWER_TABLE() : OF{} {
        OF[0] = 1;
        for (int i = 1; i < 20; i++) OF[i] = OF[i - 1] * 10;
    }
};
constexpr POWER_TABLE TENS;  // TENS.OF[k] is 10^k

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

struct FIVE_TABLE {
    std::uint64_t OF[28];
    constexpr FIVE_TABLE() : OF{} {
        OF[0] = 1;
        for (int i = 1; i < 28; i++) OF[i] = OF[i - 1] * 5;
    }
};
constexpr FIVE_TABLE FIVES;  // FIVES.OF[k] is 5^k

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

// ---- Decimal figures of a value ----

constexpr int MAX_SIGNIFICANT = 11;  // no printed figure shows more digits
constexpr int MAX_DECIMALS = 11;
constexpr int STAR_DIGITS = 38;      // integer digits of the fixed text of a value that is not a number

struct DECIMAL_VALUE {
    bool NEGATIVE;          // below zero (a computed -0.0 is not)
    bool ZERO;
    std::uint64_t LEADING;  // twelve leading digits, truncated, when not ZERO
    int EXPONENT;           // power of ten of the first digit, when not ZERO
};

void SPLIT_DECIMAL(Real x, DECIMAL_VALUE& v) {
    v.NEGATIVE = x < 0;
    v.ZERO = x == 0;
    v.LEADING = 0;
    v.EXPONENT = 0;
    if (!v.ZERO) EXACT_LEADING(x, v.LEADING, v.EXPONENT);
}

// |x| rounded half up to whole units of 10^-place; the digit after the last
// kept one decides, and a tie counts as above. place must not lie beyond the
// twelfth significant digit.
std::uint64_t ROUNDED_UNITS(const DECIMAL_VALUE& v, int place) {
    if (v.ZERO) return 0;
    int dropped = (MAX_SIGNIFICANT - v.EXPONENT) - (place + 1);  // digits below the deciding one
    if (dropped >= 12) return 0;                                   // the value lies below that digit
    std::uint64_t kept = v.LEADING / TENS.OF[dropped];
    return kept / 10 + (kept % 10 >= 5 ? 1 : 0);
}

// The decimal digits of value, the units first, with leading zeros up to
// minimum digits; returns the number of digits.
int REVERSED_DIGITS(std::uint64_t value, int minimum, char (&digits)[24]) {
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count < minimum) digits[count++] = '0';
    return count;
}

// A text of length characters right-aligned in width columns: the blanks,
// then length zeros for the caller to write over.
TEXT FIELD_OF_ZEROS(int length, int width, int& at) {
    at = width > length ? width - length : 0;
    TEXT text(static_cast<std::size_t>(at + length), '0');
    for (int i = 0; i < at; i++) text[static_cast<std::size_t>(i)] = ' ';
    return text;
}

// The fixed form, right-aligned in width columns (0: no blanks).
TEXT FIXED_FROM(const DECIMAL_VALUE& v, int decimals, int width) {
    int n = decimals < 0 ? 0 : (decimals > MAX_DECIMALS ? MAX_DECIMALS : decimals);
    // The last kept place: n decimals, but no place beyond the eleventh significant digit.
    int place = n;
    if (!v.ZERO && MAX_SIGNIFICANT - 1 - v.EXPONENT < place) place = MAX_SIGNIFICANT - 1 - v.EXPONENT;
    int kept = place > 0 ? place : 0;    // decimals among the digits of the rounded units
    int zeros = place < 0 ? -place : 0;  // integer digits beyond the eleventh significant one
    char digits[24];
    int count = REVERSED_DIGITS(ROUNDED_UNITS(v, place), kept + 1, digits);  // "0" before the point
    int length = (v.NEGATIVE ? 1 : 0) + (count - kept) + zeros + (n > 0 ? 1 + n : 0);
    int at = 0;
    TEXT text = FIELD_OF_ZEROS(length, width, at);
    if (v.NEGATIVE) text[static_cast<std::size_t>(at++)] = '-';
    for (int i = count - 1; i >= kept; i--) text[static_cast<std::size_t>(at++)] = digits[i];
    at += zeros;
    if (n > 0) {
        text[static_cast<std::size_t>(at++)] = '.';
        for (int i = kept - 1; i >= 0; i--) text[static_cast<std::size_t>(at++)] = digits[i];
    }
    return text;  // the decimals after the kept ones are the zeros already there
}

// The exponent form for a field of width w, right-aligned in width columns.
TEXT EXPONENT_FROM(const DECIMAL_VALUE& v, int w, int width) {
    int s = w - 6;
    if (s < 2) s = 2;
    if (s > MAX_SIGNIFICANT) s = MAX_SIGNIFICANT;
    std::uint64_t mantissa = 0;
    int exponent = 0;
    if (!v.ZERO) {
        mantissa = ROUNDED_UNITS(v, s - 1 - v.EXPONENT);
        exponent = v.EXPONENT;
        if (mantissa == TENS.OF[s]) {  // the carry ran out of the first digit
            mantissa = TENS.OF[s - 1];
            exponent++;
        }
        if (exponent < -99) {  // too small for two exponent digits: shown as zero
            mantissa = 0;
            exponent = 0;
        }
    }
    char digits[24], power[24];
    REVERSED_DIGITS(mantissa, s, digits);  // s digits, or s zeros
    int powerCount = REVERSED_DIGITS(static_cast<std::uint64_t>(exponent < 0 ? -exponent : exponent), 2, power);
    int at = 0;
    TEXT text = FIELD_OF_ZEROS(s + 4 + powerCount, width, at);
    text[static_cast<std::size_t>(at++)] = v.NEGATIVE ? '-' : ' ';
    text[static_cast<std::size_t>(at++)] = digits[s - 1];
    text[static_cast<std::size_t>(at++)] = '.';
    for (int i = s - 2; i >= 0; i--) text[static_cast<std::size_t>(at++)] = digits[i];
    text[static_cast<std::size_t>(at++)] = 'E';
    text[static_cast<std::size_t>(at++)] = exponent < 0 ? '-' : '+';
    for (int i = powerCount - 1; i >= 0; i--) text[static_cast<std::size_t>(at++)] = power[i];
    return text;
}

// width stars with a point at position width - decimals, counted from 1.
TEXT STAR_TEXT(int width, int decimals) {
    TEXT stars(width > 0 ? width : 0, '*');
    int point = width - decimals;
    if (point >= 1 && point <= width) stars[point - 1] = '.';
    return stars;
}

bool IS_NUMBER(Real x) { return std::isfinite(x); }

}  // namespace

void EXACT_LEADING(Real x, std::uint64_t& digits, int& exponent) {
    int binary = 0;
    Real fraction = std::frexp(std::fabs(x), &binary);  // |x| = fraction × 2^binary, fraction in [0.5, 1)
    std::uint64_t mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    // A first guess of the decimal exponent: |x| is at least 2^(binary - 1),
    // so floor((binary - 1) × log10 2) is the exponent or one below it
    // (log10 2 × 2^32 is 1292913986.08). The exact digits set it right.
    exponent = static_cast<int>((static_cast<long long>(binary - 1) * 1292913986LL) >> 32);
    binary -= 64;
    for (;;) {
        int places = MAX_SIGNIFICANT - exponent;
        std::uint64_t value = 0;
        bool wide = false;
        if (!SCALED_VALUE_64(mantissa, binary, places, value)) {
            WIDE_NUMBER n;
            SCALED_VALUE(mantissa, binary, places, n);
            wide = !WIDE_TO_64(n, value);
        }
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

int INT_DIGITS(Real x) {
    int sign = x < 0 ? 1 : 0;
    if (!IS_NUMBER(x)) return STAR_DIGITS + 1 + sign;
    DECIMAL_VALUE v;
    SPLIT_DECIMAL(x, v);
    return (v.ZERO || v.EXPONENT < 1 ? 1 : v.EXPONENT + 1) + sign;
}

TEXT FIXED_TEXT(Real x, int decimals) {
    if (!IS_NUMBER(x)) {
        // Longer than any field, so that a field fitter turns it into its star field.
        int n = decimals < 0 ? 0 : (decimals > MAX_DECIMALS ? MAX_DECIMALS : decimals);
        return TEXT(STAR_DIGITS, '*') + (n > 0 ? "." + TEXT(n, '*') : TEXT());
    }
    DECIMAL_VALUE v;
    SPLIT_DECIMAL(x, v);
    return FIXED_FROM(v, decimals, 0);
}

TEXT EXPONENT_TEXT(Real x, int width) {
    if (!IS_NUMBER(x)) {
        int s = width - 6 < 2 ? 2 : (width - 6 > MAX_SIGNIFICANT ? MAX_SIGNIFICANT : width - 6);
        return TEXT(s + 6, '*');
    }
    DECIMAL_VALUE v;
    SPLIT_DECIMAL(x, v);
    return EXPONENT_FROM(v, width, 0);
}

TEXT FIXED_FIELD(Real x, int width, int decimals) {
    if (!IS_NUMBER(x)) return STAR_TEXT(width, decimals);
    DECIMAL_VALUE v;
    SPLIT_DECIMAL(x, v);
    return FIXED_FROM(v, decimals, width);
}

TEXT REAL_FIELD(Real x, int width, int decimals) {
    // A value that is not a number shows like one beyond the range.
    if (!IS_NUMBER(x) || std::fabs(x) > 1.0E37L) return STAR_TEXT(width, decimals);
    DECIMAL_VALUE v;
    SPLIT_DECIMAL(x, v);
    // The integer digits before rounding; the 2 leaves room for the point and a sign.
    int digits = v.ZERO || v.EXPONENT < 1 ? 1 : v.EXPONENT + 1;
    if (digits + decimals + 2 <= width) return FIXED_FROM(v, decimals, width);
    return EXPONENT_FROM(v, width, width);
}
