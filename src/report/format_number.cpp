// The report's number texts: the fixed form, the exponent form and the
// number field that chooses between them and the star field.
//
// Every figure comes from the exact decimal expansion of the stored value:
// the leading digits come from EXACT_LEADING (report/decimal.*), so that a
// tie (0.125, 2.5) rounds half up and a stored value just below a decimal
// tie rounds down. No library conversion and no locale take part.
#include <cmath>
#include <cstdint>

#include "report/decimal.h"
#include "report/format.h"

namespace {

// ---- Decimal figures of a value ----

constexpr int MAX_SIGNIFICANT = 11;  // no printed figure shows more digits
constexpr int MAX_DECIMALS = 11;
constexpr int STAR_DIGITS = 38;  // integer digits of the fixed text of a value that is not a number

struct DECIMAL_VALUE {
    bool NEGATIVE;  // below zero (a computed -0.0 is not)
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
    if (dropped >= 12) return 0;                                 // the value lies below that digit
    std::uint64_t kept = v.LEADING / TENS.OF[dropped];
    return kept / 10 + (kept % 10 >= 5 ? 1 : 0);
}

// Writes the count lowest decimal digits of value leftwards, the last one
// just before at; returns the position of the first.
// Two digits per division: a listing writes ten thousand figures.
char* DIGITS_BEFORE(char* at, std::uint64_t value, int count) {
    static constexpr char PAIRS[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    for (; count >= 2; count -= 2) {
        const char* pair = PAIRS + 2 * (value % 100);
        *--at = pair[1];
        *--at = pair[0];
        value /= 100;
    }
    if (count == 1) *--at = static_cast<char>('0' + value % 10);
    return at;
}

// Decimal digits of value; 1 for zero.
int DIGIT_COUNT(std::uint64_t value) {
    int count = 1;
    while (count < 20 && value >= TENS.OF[count]) count++;
    return count;
}

// A text of width columns at least, filled with zeros, for a figure of
// length characters that the caller writes from the right; the columns
// left of the figure are blanks. One string, written in place: the number
// texts fill every column of a listing.
TEXT FIELD_FOR(int length, int width) {
    return TEXT(static_cast<std::size_t>(width > length ? width : length), '0');
}

void BLANKS_BEFORE(TEXT& text, char* at) {
    for (char* c = text.data(); c < at; c++) *c = ' ';
}

// The fixed form, right-aligned in width columns (0: no blanks).
TEXT FIXED_FROM(const DECIMAL_VALUE& v, int decimals, int width) {
    int n = decimals < 0 ? 0 : (decimals > MAX_DECIMALS ? MAX_DECIMALS : decimals);
    // The last kept place: n decimals, but no place beyond the eleventh significant digit.
    int place = n;
    if (!v.ZERO && MAX_SIGNIFICANT - 1 - v.EXPONENT < place) place = MAX_SIGNIFICANT - 1 - v.EXPONENT;
    int kept = place > 0 ? place : 0;    // decimals among the digits of the rounded units
    int zeros = place < 0 ? -place : 0;  // integer digits beyond the eleventh significant one
    std::uint64_t units = ROUNDED_UNITS(v, place);
    std::uint64_t whole = units / TENS.OF[kept];
    int wholeDigits = DIGIT_COUNT(whole);  // "0" before the point
    int length = (v.NEGATIVE ? 1 : 0) + wholeDigits + zeros + (n > 0 ? 1 + n : 0);
    TEXT text = FIELD_FOR(length, width);
    char* at = text.data() + text.size();
    if (n > 0) {
        at -= n - kept;  // the decimals after the kept ones are the zeros already there
        at = DIGITS_BEFORE(at, units % TENS.OF[kept], kept);
        *--at = '.';
    }
    at -= zeros;
    at = DIGITS_BEFORE(at, whole, wholeDigits);
    if (v.NEGATIVE) *--at = '-';
    BLANKS_BEFORE(text, at);
    return text;
}

// The mantissa of the exponent form with s significant digits, and its
// power of ten; a carry out of the first digit moves the power.
void ROUNDED_MANTISSA(const DECIMAL_VALUE& v, int s, std::uint64_t& mantissa, int& exponent) {
    mantissa = ROUNDED_UNITS(v, s - 1 - v.EXPONENT);
    exponent = v.EXPONENT;
    if (mantissa == TENS.OF[s]) {
        mantissa = TENS.OF[s - 1];
        exponent++;
    }
}

// The exponent form for a field of width w, right-aligned in width columns.
// Its length is s + 6 for s = w - 6 significant digits (2..11) and a
// two-digit power of ten; a power of three or four digits takes its columns
// from the mantissa, and where fewer than two digits would be left the
// field is stars.
TEXT EXPONENT_FROM(const DECIMAL_VALUE& v, int w, int width) {
    int s = w - 6;
    if (s < 2) s = 2;
    if (s > MAX_SIGNIFICANT) s = MAX_SIGNIFICANT;
    const int length = s + 6;
    std::uint64_t mantissa = 0;
    int exponent = 0;
    int powerDigits = 2;
    if (!v.ZERO) {
        ROUNDED_MANTISSA(v, s, mantissa, exponent);
        if (exponent < -99) {  // too small for two exponent digits: shown as zero
            mantissa = 0;
            exponent = 0;
        }
        while (exponent > 99 && DIGIT_COUNT(static_cast<std::uint64_t>(exponent)) > powerDigits) {
            powerDigits = DIGIT_COUNT(static_cast<std::uint64_t>(exponent));
            s = length - 4 - powerDigits;
            if (s < 2)
                return TEXT(static_cast<std::size_t>(width > length ? width - length : 0), ' ') +
                       TEXT(length, '*');
            ROUNDED_MANTISSA(v, s, mantissa, exponent);  // fewer digits can carry into a longer power
        }
    }
    TEXT text = FIELD_FOR(length, width);
    char* at = text.data() + text.size();
    at = DIGITS_BEFORE(at, static_cast<std::uint64_t>(exponent < 0 ? -exponent : exponent), powerDigits);
    *--at = exponent < 0 ? '-' : '+';
    *--at = 'E';
    at = DIGITS_BEFORE(at, mantissa % TENS.OF[s - 1], s - 1);
    *--at = '.';
    at = DIGITS_BEFORE(at, mantissa / TENS.OF[s - 1], 1);
    *--at = v.NEGATIVE ? '-' : ' ';
    BLANKS_BEFORE(text, at);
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
