// The report's number texts: the fixed form, the exponent form and the
// number field that chooses between them and the star field.
//
// Every figure comes from the exact decimal expansion of the stored value:
// the leading digits come from EXACT_LEADING (report/decimal.*), so that a
// tie (0.125, 2.5) rounds half up and a stored value just below a decimal
// tie rounds down. No library conversion and no locale take part.
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>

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
constexpr char PAIRS[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

char* DIGITS_BEFORE(char* at, std::uint64_t value, int count) {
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

// A figure is written from the right end of a NUMBER_FIELD whose room is
// blank, so that the blanks of its field are there already. Only a fixed
// form of more than 64 characters (a value beyond 1E52) needs a text of its
// own.
using FIGURE = NUMBER_FIELD;
constexpr int FIGURE_ROOM = NUMBER_FIELD_ROOM;

void START_FIGURE(FIGURE& f) {
    std::memset(f.CHARS, ' ', sizeof f.CHARS);
    f.FIRST = FIGURE_ROOM;
}

int FIGURE_LENGTH(const FIGURE& f) { return FIGURE_ROOM - f.FIRST; }

// The figure's blanks up to width columns become part of its field.
void WIDEN_TO(FIGURE& f, int width) {
    int first = FIGURE_ROOM - (width < FIGURE_ROOM ? width : FIGURE_ROOM);
    if (first < f.FIRST) f.FIRST = first;
}

// The parts of the fixed form of v with n decimals: the rounded units of
// the last kept place, how many of the n decimals they hold, and how many
// zeros follow the eleventh significant digit before the point.
struct FIXED_PARTS {
    int DECIMALS, KEPT, ZEROS;
    std::uint64_t UNITS;
};

void FIXED_PARTS_OF(const DECIMAL_VALUE& v, int decimals, FIXED_PARTS& parts) {
    int n = decimals < 0 ? 0 : (decimals > MAX_DECIMALS ? MAX_DECIMALS : decimals);
    // The last kept place: n decimals, but no place beyond the eleventh significant digit.
    int place = n;
    if (!v.ZERO && MAX_SIGNIFICANT - 1 - v.EXPONENT < place) place = MAX_SIGNIFICANT - 1 - v.EXPONENT;
    parts.DECIMALS = n;
    parts.KEPT = place > 0 ? place : 0;
    parts.ZEROS = place < 0 ? -place : 0;
    parts.UNITS = ROUNDED_UNITS(v, place);
}

// The characters of the fixed form. Without zeros before the point it has
// at most twenty digits, a sign, a point and eleven decimals.
int FIXED_LENGTH(const DECIMAL_VALUE& v, const FIXED_PARTS& parts) {
    int wholeDigits = DIGIT_COUNT(parts.UNITS / TENS.OF[parts.KEPT]);
    return (v.NEGATIVE ? 1 : 0) + wholeDigits + parts.ZEROS + (parts.DECIMALS > 0 ? 1 + parts.DECIMALS : 0);
}

// The fixed form when it fits in the room; false when it does not. The
// digits of the rounded units are written from the last one leftwards,
// with the point after the kept decimals.
bool FIXED_FIGURE(const DECIMAL_VALUE& v, int decimals, FIGURE& f) {
    FIXED_PARTS parts;
    FIXED_PARTS_OF(v, decimals, parts);
    START_FIGURE(f);
    if (parts.ZEROS > 0 && FIXED_LENGTH(v, parts) > FIGURE_ROOM) return false;
    char* at = f.CHARS + FIGURE_ROOM;
    std::uint64_t rest = parts.UNITS;
    if (parts.DECIMALS > 0) {
        // The decimals beyond the eleventh significant digit, then the kept ones.
        for (int i = parts.KEPT; i < parts.DECIMALS; i++) *--at = '0';
        for (int i = 0; i < parts.KEPT; i++, rest /= 10) *--at = static_cast<char>('0' + rest % 10);
        *--at = '.';
    }
    for (int i = 0; i < parts.ZEROS; i++) *--at = '0';
    do {  // "0" before the point
        *--at = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (v.NEGATIVE) *--at = '-';
    f.FIRST = static_cast<int>(at - f.CHARS);
    return true;
}

// Two digits of value < 100 just before at.
char* PAIR_BEFORE(char* at, std::uint64_t value) {
    std::memcpy(at - 2, PAIRS + 2 * value, 2);
    return at - 2;
}

// The digits of value leftwards before at, as many as it has ("0" for zero).
char* WHOLE_DIGITS_BEFORE(char* at, std::uint64_t value) {
    if (value >= 100 && value < 1000) {  // the usual figure of a listing
        at = PAIR_BEFORE(at, value % 100);
        *--at = static_cast<char>('0' + value / 100);
        return at;
    }
    for (; value >= 100; value /= 100) at = PAIR_BEFORE(at, value % 100);
    if (value >= 10) return PAIR_BEFORE(at, value);
    *--at = static_cast<char>('0' + value);
    return at;
}

// The PLACES lowest digits of value before at, leading zeros included;
// unrolled, so that every division is by a constant.
template <int PLACES>
char* PLACES_BEFORE(char* at, std::uint64_t value) {
    if constexpr (PLACES >= 2) {
        return PLACES_BEFORE<PLACES - 2>(PAIR_BEFORE(at, value % 100), value / 100);
    } else if constexpr (PLACES == 1) {
        *--at = static_cast<char>('0' + value % 10);
        return at;
    } else {
        return at;
    }
}

// The fixed form of units of 10^-PLACES before at: the whole digits, the
// point and the decimals.
template <int PLACES>
char* UNITS_BEFORE(char* at, std::uint64_t units) {
    constexpr std::uint64_t SCALE = TENS.OF[PLACES];
    std::uint64_t whole = units / SCALE;
    if constexpr (PLACES > 0) {
        at = PLACES_BEFORE<PLACES>(at, units - whole * SCALE);
        *--at = '.';
    }
    return WHOLE_DIGITS_BEFORE(at, whole);
}

using UNITS_WRITER = char* (*)(char*, std::uint64_t);
constexpr UNITS_WRITER UNITS_WRITERS[MAX_DECIMALS + 1] = {
    UNITS_BEFORE<0>, UNITS_BEFORE<1>, UNITS_BEFORE<2>, UNITS_BEFORE<3>, UNITS_BEFORE<4>,  UNITS_BEFORE<5>,
    UNITS_BEFORE<6>, UNITS_BEFORE<7>, UNITS_BEFORE<8>, UNITS_BEFORE<9>, UNITS_BEFORE<10>, UNITS_BEFORE<11>};

// The fixed form of x with decimals places from one product, for the usual
// figure: one whose places all lie within its first eleven significant
// digits. false, with nothing written, for any other. cut receives |x| x
// 10^decimals before rounding.
bool SHORT_FIXED_FIGURE(Real x, int decimals, FIGURE& f, std::uint64_t& cut) {
    if (decimals < 0 || decimals > MAX_DECIMALS) return false;
    std::uint64_t units = 0;
    if (!QUICK_FIXED_UNITS(x, decimals, cut, units)) return false;
    START_FIGURE(f);
    char* at = UNITS_WRITERS[decimals](f.CHARS + FIGURE_ROOM, units);
    if (x < 0) *--at = '-';
    f.FIRST = static_cast<int>(at - f.CHARS);
    return true;
}

// The rounded units of 10^-PLACES of a normal x whose cut lies below
// 10^11, as SHORT_FIXED_FIGURE takes them; false for any other value.
template <int PLACES>
[[gnu::always_inline]] inline bool QUICK_NORMAL_UNITS(Real x, std::uint64_t& cut, std::uint64_t& units,
                                                      bool& negative) {
    unsigned char bytes[sizeof(Real)];
    std::memcpy(bytes, &x, sizeof bytes);
    std::uint64_t mantissa = 0;
    std::memcpy(&mantissa, bytes, sizeof mantissa);
    int biased = (bytes[8] | (bytes[9] << 8)) & 0x7FFF;
    // Zero, a value below the normal range and one that is not a number take the general path.
    if ((mantissa >> 63) == 0 || biased == 0 || biased == 0x7FFF) return false;
    negative = (bytes[9] & 0x80) != 0;  // a normal value: the sign bit is x < 0
    return QUICK_FIXED_UNITS(x, PLACES, cut, units);
}

// The three digits of every number below 1000, leading zeros included:
// the listings' figures mostly have three decimals and three whole digits.
struct TRIPLE_TABLE {
    char OF[1000][3];
    constexpr TRIPLE_TABLE() : OF{} {
        for (int i = 0; i < 1000; i++) {
            OF[i][0] = static_cast<char>('0' + i / 100);
            OF[i][1] = static_cast<char>('0' + i / 10 % 10);
            OF[i][2] = static_cast<char>('0' + i % 10);
        }
    }
};
constexpr TRIPLE_TABLE TRIPLES;

// Three digits of value < 1000 just before at.
char* TRIPLE_BEFORE(char* at, std::uint64_t value) {
    std::memcpy(at - 3, TRIPLES.OF[value], 3);
    return at - 3;
}

// The figure of SHORT_FIXED_FIGURE from its rounded units, leftwards
// before end; returns its first character.
template <int PLACES>
[[gnu::always_inline]] inline char* UNITS_FIGURE_BEFORE(char* end, std::uint64_t units, bool negative) {
    constexpr std::uint64_t SCALE = TENS.OF[PLACES];
    std::uint64_t whole = units / SCALE;
    if constexpr (PLACES == 3) {
        end = TRIPLE_BEFORE(end, units - whole * SCALE);
        *--end = '.';
    } else if constexpr (PLACES > 0) {
        end = PLACES_BEFORE<PLACES>(end, units - whole * SCALE);
        *--end = '.';
    }
    for (; whole >= 1000; whole /= 1000) end = TRIPLE_BEFORE(end, whole % 1000);
    if (whole >= 100)
        end = TRIPLE_BEFORE(end, whole);
    else if (whole >= 10)
        end = PAIR_BEFORE(end, whole);
    else
        *--end = static_cast<char>('0' + whole);
    if (negative) *--end = '-';
    return end;
}

// The listing's field of WIDTH columns with PLACES decimals and a blank
// before it into at[0..WIDTH]: the figure of SHORT_FIXED_FIGURE right-aligned.
template <int WIDTH, int PLACES>
[[gnu::always_inline]] inline bool QUICK_LISTED_FIELD_OF(Real x, char* at) {
    std::uint64_t cut = 0, units = 0;
    bool negative = false;
    if (!QUICK_NORMAL_UNITS<PLACES>(x, cut, units, negative)) return false;
    // The columns left for the whole digits; beyond them the field is stars.
    constexpr int WHOLE_ROOM = WIDTH - (PLACES > 0 ? PLACES + 1 : 0);
    static_assert(WHOLE_ROOM >= 2 && WHOLE_ROOM < 20);
    if (units / TENS.OF[PLACES] >= TENS.OF[WHOLE_ROOM - (negative ? 1 : 0)]) return false;
    std::memset(at, ' ', WIDTH + 1);
    UNITS_FIGURE_BEFORE<PLACES>(at + WIDTH + 1, units, negative);
    return true;
}

// The report's number field of WIDTH columns with PLACES decimals and a
// blank before it into at[0..WIDTH + 1], when REAL_FIGURE takes the fixed
// figure of SHORT_FIXED_FIGURE: length receives the characters written, the
// blank, the field and the one column a rounding carry may add to it.
template <int WIDTH, int PLACES>
bool QUICK_REAL_FIELD_OF(Real x, char* at, int& length) {
    std::uint64_t cut = 0, units = 0;
    bool negative = false;
    if (!QUICK_NORMAL_UNITS<PLACES>(x, cut, units, negative)) return false;
    // The integer digits before rounding, a point and a sign must fit.
    constexpr int WHOLE_ROOM = WIDTH - PLACES - 2;
    static_assert(WHOLE_ROOM >= 1 && WHOLE_ROOM < 20);
    if (cut / TENS.OF[PLACES] >= TENS.OF[WHOLE_ROOM]) return false;
    std::memset(at, ' ', WIDTH + 1);
    length = WIDTH + 1;
    if (UNITS_FIGURE_BEFORE<PLACES>(at + length, units, negative) == at) {
        // A carry took the blank's column: the field is one wider.
        std::memmove(at + 1, at, WIDTH + 1);
        at[0] = ' ';
        length++;
    }
    return true;
}

// The fixed form of a value too large for the room: all its decimals are
// zeros, and so are its integer digits after the eleventh significant one.
TEXT LONG_FIXED_TEXT(const DECIMAL_VALUE& v, int decimals) {
    FIXED_PARTS parts;
    FIXED_PARTS_OF(v, decimals, parts);
    std::uint64_t whole = parts.UNITS / TENS.OF[parts.KEPT];
    char digits[20];
    char* first = DIGITS_BEFORE(digits + sizeof digits, whole, DIGIT_COUNT(whole));
    TEXT text = v.NEGATIVE ? "-" : "";
    text.append(first, static_cast<std::size_t>(digits + sizeof digits - first));
    text.append(static_cast<std::size_t>(parts.ZEROS), '0');
    if (parts.DECIMALS > 0) text += "." + TEXT(static_cast<std::size_t>(parts.DECIMALS), '0');
    return text;
}

// width stars with a point at position width - decimals, counted from 1,
// for width up to the room.
void STAR_FIGURE(int width, int decimals, FIGURE& f) {
    START_FIGURE(f);
    int length = width < 0 ? 0 : (width > FIGURE_ROOM ? FIGURE_ROOM : width);
    f.FIRST = FIGURE_ROOM - length;
    for (int i = f.FIRST; i < FIGURE_ROOM; i++) f.CHARS[i] = '*';
    int point = length - decimals;
    if (point >= 1 && point <= length) f.CHARS[f.FIRST + point - 1] = '.';
}

// The same for a field of any width.
TEXT STAR_TEXT(int width, int decimals) {
    TEXT stars(width > 0 ? width : 0, '*');
    int point = width - decimals;
    if (point >= 1 && point <= width) stars[point - 1] = '.';
    return stars;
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

// The exponent form for a field of width w. Its length is s + 6 for
// s = w - 6 significant digits (2..11) and a two-digit power of ten; a
// power of three or four digits takes its columns from the mantissa, and
// where fewer than two digits would be left the figure is stars.
void EXPONENT_FIGURE(const DECIMAL_VALUE& v, int w, FIGURE& f) {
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
            if (s < 2) {
                STAR_FIGURE(length, -1, f);
                return;
            }
            ROUNDED_MANTISSA(v, s, mantissa, exponent);  // fewer digits can carry into a longer power
        }
    }
    START_FIGURE(f);
    char* at = f.CHARS + FIGURE_ROOM;
    at = DIGITS_BEFORE(at, static_cast<std::uint64_t>(exponent < 0 ? -exponent : exponent), powerDigits);
    *--at = exponent < 0 ? '-' : '+';
    *--at = 'E';
    at = DIGITS_BEFORE(at, mantissa % TENS.OF[s - 1], s - 1);
    *--at = '.';
    at = DIGITS_BEFORE(at, mantissa / TENS.OF[s - 1], 1);
    *--at = v.NEGATIVE ? '-' : ' ';
    f.FIRST = static_cast<int>(at - f.CHARS);
}

// The figure right-aligned in width columns (never cut).
TEXT FIELD_TEXT(const FIGURE& f, int width) {
    int length = FIGURE_LENGTH(f);
    TEXT text(static_cast<std::size_t>(width > length ? width - length : 0), ' ');
    text.append(f.CHARS + f.FIRST, static_cast<std::size_t>(length));
    return text;
}

bool IS_NUMBER(Real x) { return std::isfinite(x); }

bool BEYOND_THE_RANGE(Real x) { return !IS_NUMBER(x) || std::fabs(x) > 1.0E37L; }

// The number field of REAL_FIELD as a figure, without its blanks; the
// value is within the range.
void REAL_FIGURE(Real x, int width, int decimals, FIGURE& f) {
    std::uint64_t cut = 0;
    if (SHORT_FIXED_FIGURE(x, decimals, f, cut) &&
        DIGIT_COUNT(cut / TENS.OF[decimals]) + decimals + 2 <= width)
        return;
    DECIMAL_VALUE v;
    SPLIT_DECIMAL(x, v);
    // The integer digits before rounding; the 2 leaves room for the point and a sign.
    int digits = v.ZERO || v.EXPONENT < 1 ? 1 : v.EXPONENT + 1;
    if (digits + decimals + 2 <= width)
        FIXED_FIGURE(v, decimals, f);  // at most 38 integer digits: it fits
    else
        EXPONENT_FIGURE(v, width, f);
}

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
    return FIXED_FIELD(x, 0, decimals);
}

TEXT EXPONENT_TEXT(Real x, int width) {
    if (!IS_NUMBER(x)) {
        int s = width - 6 < 2 ? 2 : (width - 6 > MAX_SIGNIFICANT ? MAX_SIGNIFICANT : width - 6);
        return TEXT(s + 6, '*');
    }
    DECIMAL_VALUE v;
    SPLIT_DECIMAL(x, v);
    FIGURE f;
    EXPONENT_FIGURE(v, width, f);
    return FIELD_TEXT(f, 0);
}

TEXT FIXED_FIELD(Real x, int width, int decimals) {
    if (!IS_NUMBER(x)) return STAR_TEXT(width, decimals);
    FIGURE f;
    std::uint64_t cut = 0;
    if (SHORT_FIXED_FIGURE(x, decimals, f, cut)) return FIELD_TEXT(f, width);
    DECIMAL_VALUE v;
    SPLIT_DECIMAL(x, v);
    if (!FIXED_FIGURE(v, decimals, f)) return PAD_LEFT(width, LONG_FIXED_TEXT(v, decimals));
    return FIELD_TEXT(f, width);
}

TEXT REAL_FIELD(Real x, int width, int decimals) {
    // A value that is not a number shows like one beyond the range.
    if (BEYOND_THE_RANGE(x)) return STAR_TEXT(width, decimals);
    FIGURE f;
    REAL_FIGURE(x, width, decimals, f);
    return FIELD_TEXT(f, width);
}

TEXT LISTED_FIELD(Real x, int width, int decimals) {
    if (width > NUMBER_FIELD_ROOM) return STAR_FIELD(FIXED_FIELD(x, width, decimals), width, decimals);
    NUMBER_FIELD f;
    LISTED_FIELD_IN(x, width, decimals, f);
    return TEXT(FIELD_VIEW(f, 0));
}

void REAL_FIELD_IN(Real x, int width, int decimals, NUMBER_FIELD& field) {
    assert(width <= NUMBER_FIELD_ROOM);
    if (BEYOND_THE_RANGE(x))
        STAR_FIGURE(width, decimals, field);
    else
        REAL_FIGURE(x, width, decimals, field);
    WIDEN_TO(field, width);
}

int QUICK_LISTED_FIELDS(const OBS_TABLE& values, int from, int last, int j, int width, int decimals,
                        char* line, int& length, int ends[], int endsFirst) {
    constexpr int WIDTH = LISTING_LAYOUT.WIDTH;
    if (width != WIDTH || decimals != LISTING_LAYOUT.DECIMALS) return from;
    int i = from;
    int at = length;  // apart from the line that the fields fill
    for (; i <= last && QUICK_LISTED_FIELD_OF<WIDTH, LISTING_LAYOUT.DECIMALS>(values[i][j], line + at); i++) {
        at += WIDTH + 1;
        ends[i - endsFirst] = at;
    }
    length = at;
    return i;
}

bool QUICK_REAL_FIELD(Real x, int width, int decimals, char* at, int& length) {
    if (width == ESTIMATE_LAYOUT.WIDTH && decimals == ESTIMATE_LAYOUT.DECIMALS)
        return QUICK_REAL_FIELD_OF<ESTIMATE_LAYOUT.WIDTH, ESTIMATE_LAYOUT.DECIMALS>(x, at, length);
    if (width == LISTING_LAYOUT.WIDTH && decimals == LISTING_LAYOUT.DECIMALS)
        return QUICK_REAL_FIELD_OF<LISTING_LAYOUT.WIDTH, LISTING_LAYOUT.DECIMALS>(x, at, length);
    return false;
}

void LISTED_FIELD_IN(Real x, int width, int decimals, NUMBER_FIELD& field) {
    assert(width <= NUMBER_FIELD_ROOM);
    bool fits = false;
    if (IS_NUMBER(x)) {
        std::uint64_t cut = 0;
        fits = SHORT_FIXED_FIGURE(x, decimals, field, cut);
        if (!fits) {
            DECIMAL_VALUE v;
            SPLIT_DECIMAL(x, v);
            fits = FIXED_FIGURE(v, decimals, field);
        }
        fits = fits && FIGURE_LENGTH(field) <= width;
    }
    if (!fits) STAR_FIGURE(width, decimals, field);
    WIDEN_TO(field, width);
}
