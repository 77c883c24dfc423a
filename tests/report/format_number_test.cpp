// Number texts: the fixed form, the exponent form and the number field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <vector>

#include "report/decimal.h"
#include "report/format.h"

namespace {

struct FIELD_CASE {
    Real VALUE;
    int WIDTH;
    int DECIMALS;
    const char* EXPECTED;
};

void CHECK_FIELDS(const std::vector<FIELD_CASE>& cases) {
    for (const FIELD_CASE& c : cases) {
        char shown[64];
        std::snprintf(shown, sizeof shown, "%.25Lg", c.VALUE);
        EXPECT_EQ(REAL_FIELD(c.VALUE, c.WIDTH, c.DECIMALS), c.EXPECTED)
            << "value " << shown << " width " << c.WIDTH << " decimals " << c.DECIMALS;
    }
}

}  // namespace

TEST(RealField, ExamplesOfTheReportRules) {
    CHECK_FIELDS({
        {3.14159L, 13, 4, "       3.1416"},
        {-1234567.5L, 13, 4, "-1234567.5000"},  // fills the field exactly
        {12345678.9L, 13, 4, " 1.234568E+07"},  // eight integer digits leave no room
        {0.0L, 13, 4, "       0.0000"},
        {-0.00004L, 13, 4, "      -0.0000"},        // the sign stays on a zero that was negative
        {123456789.123L, 14, 3, " 123456789.120"},  // eleven significant digits
        {-9.99996L, 6, 3, "-10.000"},  // digits counted before rounding: one wider than the field
        {5E37L, 13, 4, "********.****"},
        {1E37L, 13, 4, " 1.000000E+37"},  // the star limit is strictly above
        {-5E37L, 14, 3, "**********.***"},
        {1E38L, 13, 4, "********.****"},  // the mark of a result that cannot be computed
        {12345678.5L, 13, 4, " 1.234568E+07"},
        {99999999.9L, 13, 4, " 1.000000E+08"},     // the carry of the exponent form
        {9999999.99995L, 13, 4, "10000000.0000"},  // fits before rounding, one wider after
    });
}

TEST(RealField, FiguresOfTheRegressionExample) {
    // The exact results of Y on X1 and X2 for the eight observations of the
    // program's worked example, stored as the nearest reals.
    CHECK_FIELDS({
        {0.65L, 13, 4, "       0.6500"},
        {1.2L, 13, 4, "       1.2000"},
        {0.27231757700357507260L, 13, 4, "       0.2723"},
        {0.14875298645873351629L, 13, 4, "       0.1488"},
        {0.12940285174298009370L, 13, 4, "       0.1294"},
        {2.3869190052005588727L, 13, 4, "       2.3869"},
        {8.0670649280234746981L, 13, 4, "       8.0671"},
        {5.0230732263229392344L, 13, 4, "       5.0231"},
        {4.5L, 13, 4, "       4.5000"},
        {4.75L, 13, 4, "       4.7500"},
        {9.1375L, 13, 4, "       9.1375"},
        {0.34928498393145961293L, 13, 4, "       0.3493"},
        {0.99605787173542503090L, 13, 4, "       0.9961"},
        {0.99448102042959504326L, 13, 4, "       0.9945"},
        {631.67520491803278689L, 13, 4, "     631.6752"},
        {1.4713114754098360656L, 13, 4, "       1.4713"},
        {-0.05L, 13, 4, "      -0.0500"},
        {3.15L, 13, 4, "       3.1500"},
        {-0.14314958357846705448L, 13, 4, "      -0.1431"},
        {1.4314958357846705448L, 13, 4, "       1.4315"},
        {-1.6129032258064516129L, 13, 4, "      -1.6129"},
        {11.904761904761904762L, 13, 4, "      11.9048"},
    });
    EXPECT_EQ(" " + EXPONENT_TEXT(std::ldexp(1.0L, -50), 13), "  8.881784E-16");
}

TEST(FixedText, RoundsHalfUpOnTheExactStoredValue) {
    struct CASE {
        Real VALUE;
        int DECIMALS;
        const char* EXPECTED;
    };
    const CASE cases[] = {
        // Ties that binary reals hold exactly round up, not to even.
        {0.125L, 2, "0.13"},
        {0.375L, 2, "0.38"},
        {2.5L, 0, "3"},
        {-2.5L, 0, "-3"},
        {0.5L, 0, "1"},
        {12345678900.5L, 0, "12345678901"},
        {-0.0625L, 3, "-0.063"},
        // Stored values beside a decimal tie: the exact expansion decides.
        // 1.0000000005 is stored as 1.00000000049999999998...
        {1.0000000005L, 9, "1.000000000"},
        // 0.45 is stored as 0.44999999999999999998..., 0.15 as 0.15000000000000000000542...
        {0.45L, 1, "0.4"},
        {0.15L, 1, "0.2"},
        {-0.15L, 1, "-0.2"},
        // 2.675 is stored as 2.67499999999999999993...
        {2.675L, 2, "2.67"},
        // Eleven significant digits at most; the rest are written as 0.
        {123456789.123L, 3, "123456789.120"},
        {1234567890123456.0L, 2, "1234567890100000.00"},
        {98765432109.87L, 1, "98765432110.0"},
        {0.000123456789012345L, 11, "0.00012345679"},
        {0.1234567890123L, 11, "0.12345678901"},
        // A carry that adds a digit.
        {9.99999999996L, 10, "10.0000000000"},
        {9.99999999996L, 11, "10.00000000000"},
        {99999.5L, 0, "100000"},
        {-9.99996L, 3, "-10.000"},
        // More than eleven decimals counts as eleven.
        {0.25L, 15, "0.25000000000"},
        // Zero, below-zero and tiny values.
        {0.0L, 4, "0.0000"},
        {-0.0L, 4, "0.0000"},
        {0.0004L, 3, "0.000"},
        {-0.0004L, 3, "-0.000"},
        {-1E-300L, 2, "-0.00"},
        {7E-4000L, 11, "0.00000000000"},
        {0.0005L, 3, "0.000"},  // stored as 0.00049999999999999999997...
        {0.0625L, 3, "0.063"},
        // The observation listing's figures.
        {123456789.0L, 3, "123456789.000"},
        {-9999999.9994L, 3, "-9999999.999"},
        {3.56L, 3, "3.560"},
    };
    for (const CASE& c : cases) {
        char shown[64];
        std::snprintf(shown, sizeof shown, "%.25Lg", c.VALUE);
        EXPECT_EQ(FIXED_TEXT(c.VALUE, c.DECIMALS), c.EXPECTED) << shown << " with " << c.DECIMALS;
    }
}

TEST(FixedText, HugeValuesKeepElevenDigitsAndTheirLength) {
    TEXT text = FIXED_TEXT(LDBL_MAX, 2);
    // 1.18973149535723176502e+4932: 4933 integer digits, eleven of them significant.
    EXPECT_EQ(text.size(), 4933u + 3u);
    EXPECT_EQ(text.substr(0, 12), "118973149540");
    EXPECT_EQ(text.find_first_not_of('0', 11), 4933u);
}

TEST(FixedField, ListingValuesThroughTheStarField) {
    struct CASE {
        Real VALUE;
        const char* EXPECTED;
    };
    const CASE cases[] = {
        {123456789.0L, "********.***"},
        {99999999.9996L, "********.***"},  // becomes 100000000.000 when rounded
        {-10000000.0L, "********.***"},
        {-9999999.9994L, "-9999999.999"},
        {0.0004L, "       0.000"},
        {-0.0004L, "      -0.000"},
        {3.56L, "       3.560"},
        {std::numeric_limits<Real>::quiet_NaN(), "********.***"},
        {std::numeric_limits<Real>::infinity(), "********.***"},
        {-std::numeric_limits<Real>::infinity(), "********.***"},
    };
    for (const CASE& c : cases) {
        EXPECT_EQ(STAR_FIELD(PAD_LEFT(12, FIXED_TEXT(c.VALUE, 3)), 12, 3), c.EXPECTED);
        EXPECT_EQ(STAR_FIELD(FIXED_FIELD(c.VALUE, 12, 3), 12, 3), c.EXPECTED);
    }
}

TEST(ExponentText, LayoutRoundingAndLimits) {
    struct CASE {
        Real VALUE;
        int WIDTH;
        const char* EXPECTED;
    };
    const CASE cases[] = {
        {0.0L, 13, " 0.000000E+00"},
        {-0.0L, 13, " 0.000000E+00"},
        {9.9999999E5L, 13, " 1.000000E+06"},  // carry out of the first digit
        {-9.9999999E5L, 13, "-1.000000E+06"},
        {1.2345675L, 13, " 1.234567E+00"},  // stored as 1.23456749999...
        {1.2345665L, 13, " 1.234567E+00"},  // stored as 1.23456650000...0469
        {1.5L, 8, " 1.5E+00"},
        {0.25L, 8, " 2.5E-01"},
        {0.125L, 8, " 1.3E-01"},                  // an exact tie rounds up
        {99856.015625L, 16, " 9.985601563E+04"},  // also at the tenth digit
        {0.001234565L, 13, " 1.234565E-03"},
        {3.14159L, 8, " 3.1E+00"},
        {3.14159L, 5, " 3.1E+00"},  // never fewer than two digits
        {3.14159265358979L, 17, " 3.1415926536E+00"},
        {3.14159265358979L, 25, " 3.1415926536E+00"},  // never more than eleven
        {1E37L, 13, " 1.000000E+37"},
        {1E-99L, 13, " 1.000000E-99"},
        {9.9999999E-100L, 13, " 1.000000E-99"},  // rounds up into range
        {9.9E-100L, 13, " 0.000000E+00"},        // too small for two exponent digits
        {1E300L, 13, " 1.00000E+300"},           // a third exponent digit takes one of the mantissa
        {std::numeric_limits<Real>::quiet_NaN(), 13, "*************"},
    };
    for (const CASE& c : cases) {
        char shown[64];
        std::snprintf(shown, sizeof shown, "%.25Lg", c.VALUE);
        EXPECT_EQ(EXPONENT_TEXT(c.VALUE, c.WIDTH), c.EXPECTED) << shown << " width " << c.WIDTH;
    }
}

// The deviation line can meet any power of ten that a real holds: the text
// keeps the width of its field, the mantissa giving up a digit for each
// exponent digit beyond two, and stars where fewer than two would be left.
TEST(ExponentText, WidthKeptForEveryPowerOfTen) {
    struct CASE {
        Real VALUE;
        int WIDTH;
        const char* EXPECTED;
    };
    const CASE cases[] = {
        {1E99L, 13, " 1.000000E+99"},
        {9.9999999E99L, 13, " 1.00000E+100"},  // the carry brings the third digit
        {1E100L, 13, " 1.00000E+100"},
        {-2.7566E4427L, 9, "*********"},  // -2.E+4427 would be one digit
        {-2.7566E4427L, 13, "-2.7566E+4427"},
        {1E1000L, 13, " 1.0000E+1000"},
        {1E4000L, 13, " 1.0000E+4000"},
        {1E100L, 8, "********"},
        {1E100L, 9, " 1.0E+100"},
        {1E1000L, 10, " 1.0E+1000"},
        {1E4000L, 17, " 1.00000000E+4000"},
        {std::numeric_limits<Real>::max(), 13, " 1.1897E+4932"},
        {1E-4000L, 13, " 0.000000E+00"},  // too small for two exponent digits, as ever
    };
    for (const CASE& c : cases) EXPECT_EQ(EXPONENT_TEXT(c.VALUE, c.WIDTH), c.EXPECTED) << c.WIDTH;
    // Every power of ten from 1E-99 to the largest, in every field width.
    for (int width = 8; width <= 17; width++) {
        for (int power = -99; power <= 4932; power++) {
            Real x = std::pow(10.0L, static_cast<Real>(power));
            TEXT text = EXPONENT_TEXT(x, width);
            ASSERT_EQ(static_cast<int>(text.size()), width) << "1E" << power;
            if (text.find('*') != TEXT::npos) continue;
            Real back = std::strtold(text.c_str(), nullptr);
            EXPECT_LE(std::fabs(back - x), x * 0.06L) << text;
        }
    }
}

TEST(RealField, NeverShowsNanOrInfinity) {
    const Real odd[] = {std::numeric_limits<Real>::quiet_NaN(), -std::numeric_limits<Real>::quiet_NaN(),
                        std::numeric_limits<Real>::infinity(), -std::numeric_limits<Real>::infinity()};
    for (Real x : odd) {
        EXPECT_EQ(REAL_FIELD(x, 13, 4), "********.****");
        EXPECT_EQ(REAL_FIELD(x, 14, 3), "**********.***");
        EXPECT_EQ(FIXED_TEXT(x, 4).find_first_not_of("*."), TEXT::npos);
        EXPECT_GT(FIXED_TEXT(x, 4).size(), 17u);  // too long for any report field
    }
}

TEST(IntDigits, CountsIntegerDigitsBeforeRounding) {
    struct CASE {
        Real VALUE;
        int EXPECTED;
    };
    const CASE cases[] = {
        {0.0L, 1},
        {-0.0L, 1},
        {0.5L, 1},
        {-0.5L, 2},
        {9.99999L, 1},
        {10.0L, 2},
        {-10.0L, 3},
        {999.9999999999999999L, 3},
        {1000.0L, 4},
        {12345678.9L, 8},
        {1E37L, 37},
        /* stored just below 10^37 */ {1E20L, 21},
        {std::nextafter(1E20L, 0.0L), 20},
        {-1234567.5L, 8},
        {std::nextafter(100.0L, 0.0L), 2},
    };
    for (const CASE& c : cases) EXPECT_EQ(INT_DIGITS(c.VALUE), c.EXPECTED) << static_cast<double>(c.VALUE);
}

// ---- Comparison with a reference built on the exact expansion as text ----

namespace {

// The exact decimal expansion of |x|: a value with a binary point e places
// from the right has exactly e decimals, so this precision loses nothing.
void EXACT_EXPANSION(Real x, std::string& whole, std::string& fraction) {
    int binary = 0;
    std::frexp(std::fabs(x), &binary);
    int precision = 64 - binary > 0 ? 64 - binary : 0;
    std::vector<char> buffer(static_cast<std::size_t>(precision) + 5000);
    std::snprintf(buffer.data(), buffer.size(), "%.*Lf", precision, std::fabs(x));
    std::string text = buffer.data();
    std::size_t point = text.find('.');
    whole = text.substr(0, point);
    fraction = point == std::string::npos ? "" : text.substr(point + 1);
}

// Adds one to a decimal digit string; true when it grew by a digit.
bool INCREMENT(std::string& digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            digits[i]++;
            return false;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
    return true;
}

std::string REFERENCE_FIXED(Real x, int n) {
    if (n > 11) n = 11;
    std::string whole, fraction;
    EXACT_EXPANSION(x, whole, fraction);
    std::string all = whole + fraction + std::string(40, '0');
    int point = static_cast<int>(whole.size());
    std::size_t first = all.find_first_not_of('0');
    int last = n;  // last kept decimal place
    if (first != std::string::npos) {
        int eleventh = static_cast<int>(first) + 10 - point + 1;
        if (eleventh < last) last = eleventh;
    }
    std::string kept = all.substr(0, static_cast<std::size_t>(point + last));
    if (all[static_cast<std::size_t>(point + last)] >= '5') INCREMENT(kept);
    std::string integer = last >= 0 ? kept.substr(0, kept.size() - static_cast<std::size_t>(last))
                                    : kept + std::string(static_cast<std::size_t>(-last), '0');
    std::string decimals = last > 0 ? kept.substr(kept.size() - static_cast<std::size_t>(last)) : "";
    decimals += std::string(static_cast<std::size_t>(n - (last > 0 ? last : 0)), '0');
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size() - 1));
    return (x < 0 ? "-" : "") + integer + (n > 0 ? "." + decimals : "");
}

std::string REFERENCE_EXPONENT(Real x, int width) {
    int s = std::clamp(width - 6, 2, 11);
    std::string whole, fraction;
    EXACT_EXPANSION(x, whole, fraction);
    std::string all = whole + fraction + std::string(40, '0');
    std::size_t first = all.find_first_not_of('0');
    std::string mantissa(static_cast<std::size_t>(s), '0');
    int exponent = 0;
    if (first != std::string::npos) {
        mantissa = all.substr(first, static_cast<std::size_t>(s));
        exponent = static_cast<int>(whole.size()) - 1 - static_cast<int>(first);
        if (all[first + static_cast<std::size_t>(s)] >= '5' && INCREMENT(mantissa)) {
            mantissa.pop_back();
            exponent++;
        }
        if (exponent < -99) {
            mantissa = std::string(static_cast<std::size_t>(s), '0');
            exponent = 0;
        }
    }
    char power[16];
    std::snprintf(power, sizeof power, "%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return (x < 0 ? "-" : " ") + mantissa.substr(0, 1) + "." + mantissa.substr(1) + "E" + power;
}

// Values of every kind the report meets: random bit patterns over the
// report's range, decimal fractions beside their ties, exact binary ties.
std::vector<Real> SAMPLE_VALUES() {
    std::mt19937_64 random(20240521);
    std::vector<Real> values;
    for (int i = 0; i < 3000; i++) {
        std::uint64_t bits = random() | (1ull << 63);
        int exponent = static_cast<int>(random() % 200) - 130;  // about 1E-20 .. 1E37
        Real x = std::ldexp(static_cast<Real>(bits), exponent - 64);
        values.push_back(i % 2 ? -x : x);
    }
    for (int i = 0; i < 3000; i++) {
        // A twelve-digit decimal ending in 5, stored as the nearest real.
        long long digits = static_cast<long long>(random() % 100000000000ull) * 10 + 5;
        int scale = static_cast<int>(random() % 24) - 12;
        values.push_back(static_cast<Real>(digits) * std::pow(10.0L, static_cast<Real>(scale)));
    }
    for (int i = 0; i < 1000; i++) {
        long long half = static_cast<long long>(random() % 2000000) * 2 + 1;  // odd
        values.push_back(std::ldexp(static_cast<Real>(half), -static_cast<int>(random() % 12 + 1)));
    }
    return values;
}

}  // namespace

TEST(NumberTexts, AgreeWithTheExactExpansionEverywhere) {
    for (Real x : SAMPLE_VALUES()) {
        char shown[64];
        std::snprintf(shown, sizeof shown, "%.25Lg", x);
        for (int n = 0; n <= 11; n++)
            ASSERT_EQ(FIXED_TEXT(x, n), REFERENCE_FIXED(x, n)) << shown << " n " << n;
        for (int w = 8; w <= 17; w++)
            ASSERT_EQ(EXPONENT_TEXT(x, w), REFERENCE_EXPONENT(x, w)) << shown << " w " << w;
    }
}

namespace {

// The listing's quick field of one value, true when it wrote it.
bool QUICK_LISTED_ONE(Real x, int width, int decimals, char* line) {
    static OBS_TABLE values;
    values[1][1] = x;
    int length = 0, end = 0;
    return QUICK_LISTED_FIELDS(values, 1, 1, 1, width, decimals, line, length, &end, 1) == 2;
}

}  // namespace

// The listing's own writer gives the general field to the character, or
// leaves the figure to it: at the edges of the twelve columns, at rounding
// carries, for the sign of a figure that rounds to zero and for what is no
// normal number.
TEST(QuickListedField, WritesTheListedFieldOrLeavesIt) {
    struct CASE {
        Real VALUE;
        bool QUICK;
        const char* EXPECTED;  // with the blank before the field
    };
    const Real tiny = std::numeric_limits<Real>::denorm_min();
    const CASE cases[] = {
        {844.39L, true, "      844.390"},
        {9.9995L, true, "       10.000"},  // the carry moves through the point
        {9.99949999L, true, "        9.999"},
        {-9.9995L, true, "      -10.000"},
        {0.0004L, true, "        0.000"},
        {-0.0004L, true, "       -0.000"},
        {-0.00051L, true, "       -0.001"},
        {99999999.9994L, true, " 99999999.999"},
        {99999999.9996L, false, nullptr},  // nine whole digits: stars
        {-9999999.9994L, true, " -9999999.999"},
        {-9999999.9996L, false, nullptr},
        {12345678.0L, true, " 12345678.000"},
        {1.0E-30L, true, "        0.000"},
        {-1.0E-30L, true, "       -0.000"},
        {1.0E30L, false, nullptr},
        {0.0L, false, nullptr},
        {-0.0L, false, nullptr},
        {tiny, false, nullptr},
        {-tiny, false, nullptr},
        {std::numeric_limits<Real>::quiet_NaN(), false, nullptr},
        {-std::numeric_limits<Real>::infinity(), false, nullptr},
        {std::numeric_limits<Real>::max(), false, nullptr},
    };
    for (const CASE& c : cases) {
        char shown[64];
        std::snprintf(shown, sizeof shown, "%.25Lg", c.VALUE);
        char line[16] = {};
        ASSERT_EQ(QUICK_LISTED_ONE(c.VALUE, 12, 3, line), c.QUICK) << shown;
        NUMBER_FIELD field;
        LISTED_FIELD_IN(c.VALUE, 12, 3, field);
        if (!c.QUICK) continue;
        EXPECT_EQ(std::string(line, 13), c.EXPECTED) << shown;
        EXPECT_EQ(std::string(line, 13), FIELD_VIEW(field, 1)) << shown;
    }
    for (Real x : SAMPLE_VALUES()) {
        char line[16] = {};
        NUMBER_FIELD field;
        LISTED_FIELD_IN(x, 12, 3, field);
        if (QUICK_LISTED_ONE(x, 12, 3, line)) {
            char shown[64];
            std::snprintf(shown, sizeof shown, "%.25Lg", x);
            ASSERT_EQ(std::string(line, 13), FIELD_VIEW(field, 1)) << shown;
        }
    }
    char line[16] = {};
    EXPECT_FALSE(QUICK_LISTED_ONE(844.39L, 13, 4, line));  // another layout takes the general path
}

// A row of listed fields in one go stops at the first value it leaves to
// the general field, and the ends of the fields it wrote are counted from
// the row's first item.
TEST(QuickListedField, ARowStopsAtTheFirstFieldItLeaves) {
    static OBS_TABLE values;
    const Real row[] = {844.39L, -0.0004L, 99999999.9996L, 1.5L, 0.0L, 2.25L};
    for (int i = 1; i <= 6; i++) values[i][7] = row[i - 1];
    char line[6 * NUMBER_FIELD_ROOM] = {};
    int ends[6] = {};
    int length = 0;
    EXPECT_EQ(QUICK_LISTED_FIELDS(values, 1, 6, 7, 12, 3, line, length, ends, 1), 3);
    EXPECT_EQ(std::string(line, static_cast<std::size_t>(length)), "      844.390       -0.000");
    EXPECT_EQ(ends[0], 13);
    EXPECT_EQ(ends[1], 26);
    EXPECT_EQ(QUICK_LISTED_FIELDS(values, 4, 6, 7, 12, 3, line, length, ends, 1), 5);
    EXPECT_EQ(ends[3], 39);
    EXPECT_EQ(QUICK_LISTED_FIELDS(values, 6, 6, 7, 12, 3, line, length, ends, 1), 7);
    EXPECT_EQ(ends[5], 52);
    EXPECT_EQ(std::string(line + 26, 26), "        1.500        2.250");
    EXPECT_EQ(QUICK_LISTED_FIELDS(values, 1, 6, 7, 13, 4, line, length, ends, 1), 1);  // another layout
    EXPECT_EQ(length, 52);
}

// The same for the report's number field in both layouts: a carry that
// widens the field by a column, the edge of the fixed form and the values
// that take the general path.
TEST(QuickRealField, WritesTheNumberFieldOrLeavesIt) {
    struct CASE {
        Real VALUE;
        int WIDTH, DECIMALS;
        bool QUICK;
        const char* EXPECTED;  // with the blank before the field
    };
    const CASE cases[] = {
        {844.39L, 13, 4, true, "      844.3900"},
        {-9999999.99996L, 13, 4, true, " -10000000.0000"},  // one column wider
        {9999999.99996L, 13, 4, true, " 10000000.0000"},
        {-9999999.9996L, 12, 3, true, " -10000000.000"},
        {9999999.9994L, 12, 3, true, "  9999999.999"},
        {10000000.0L, 12, 3, false, nullptr},  // the exponent form
        {10000000.0L, 13, 4, false, nullptr},
        {-0.00004L, 13, 4, true, "       -0.0000"},
        {0.00005L, 13, 4, true, "        0.0001"},
        {0.0L, 13, 4, false, nullptr},
        {std::numeric_limits<Real>::quiet_NaN(), 13, 4, false, nullptr},
        {std::numeric_limits<Real>::infinity(), 12, 3, false, nullptr},
        {1.0E-4000L, 13, 4, true, "        0.0000"},
        {-std::numeric_limits<Real>::denorm_min(), 13, 4, false, nullptr},
        {844.39L, 14, 4, false, nullptr},  // no quick writer for this layout
    };
    auto check = [](Real x, int width, int decimals, const char* expected) {
        char shown[64];
        std::snprintf(shown, sizeof shown, "%.25Lg", x);
        char cell[NUMBER_FIELD_ROOM + 1] = {};
        int length = 0;
        if (!QUICK_REAL_FIELD(x, width, decimals, cell, length)) return;
        NUMBER_FIELD field;
        REAL_FIELD_IN(x, width, decimals, field);
        ASSERT_EQ(std::string(cell, static_cast<std::size_t>(length)), FIELD_VIEW(field, 1)) << shown;
        if (expected != nullptr) {
            EXPECT_EQ(std::string(cell, static_cast<std::size_t>(length)), expected) << shown;
        }
    };
    for (const CASE& c : cases) {
        char cell[NUMBER_FIELD_ROOM + 1] = {};
        int length = 0;
        EXPECT_EQ(QUICK_REAL_FIELD(c.VALUE, c.WIDTH, c.DECIMALS, cell, length), c.QUICK);
        check(c.VALUE, c.WIDTH, c.DECIMALS, c.EXPECTED);
    }
    for (Real x : SAMPLE_VALUES()) {
        check(x, 13, 4, nullptr);
        check(x, 12, 3, nullptr);
    }
}

// Beside every power of ten and of two the first guess of the decimal
// exponent is most often wrong, and around 1E-16 and 1E12 the digits change
// from the short computation to the long one.
TEST(NumberTexts, NeighboursOfPowersAgreeWithTheExactExpansion) {
    std::vector<Real> values;
    for (int power = -40; power <= 40; power++) {
        Real p = std::pow(10.0L, static_cast<Real>(power));
        values.insert(values.end(), {std::nextafter(p, 0.0L), p, std::nextafter(p, 2 * p)});
    }
    for (int power = -140; power <= 140; power++) {
        Real p = std::ldexp(1.0L, power);
        values.insert(values.end(), {std::nextafter(p, 0.0L), p, -p});
    }
    for (Real x : values) {
        char shown[64];
        std::snprintf(shown, sizeof shown, "%.25Lg", x);
        for (int n : {0, 3, 4, 11}) ASSERT_EQ(FIXED_TEXT(x, n), REFERENCE_FIXED(x, n)) << shown << " n " << n;
        for (int w : {8, 13, 17})
            ASSERT_EQ(EXPONENT_TEXT(x, w), REFERENCE_EXPONENT(x, w)) << shown << " w " << w;
    }
}

TEST(NumberTexts, ExtremeRealsAgreeWithTheExactExpansion) {
    const Real values[] = {LDBL_MAX,
                           -LDBL_MAX,
                           LDBL_MIN,
                           std::numeric_limits<Real>::denorm_min(),
                           std::nextafter(1E-99L, 0.0L),
                           1E-99L,
                           std::ldexp(1.0L, 200),
                           std::ldexp(0xFFFFFFFFFFFFFFFFull * 1.0L, 5000),
                           1E4000L,
                           1E-4000L};
    for (Real x : values) {
        EXPECT_EQ(FIXED_TEXT(x, 11), REFERENCE_FIXED(x, 11));
        EXPECT_EQ(FIXED_TEXT(x, 0), REFERENCE_FIXED(x, 0));
        std::string whole, fraction;
        EXACT_EXPANSION(x, whole, fraction);
        std::string all = whole + fraction + std::string(12, '0');
        std::size_t first = all.find_first_not_of('0');
        std::uint64_t digits = 0;
        int exponent = 0;
        EXACT_LEADING(x, digits, exponent);
        EXPECT_EQ(std::to_string(digits), all.substr(first, 12));
        EXPECT_EQ(exponent, static_cast<int>(whole.size()) - 1 - static_cast<int>(first));
    }
}

TEST(RealField, ChoosesTheFixedFormExactlyWhenItFits) {
    // Around every power of ten: the digit count decides between the forms.
    for (int power = 0; power <= 12; power++) {
        Real p = std::pow(10.0L, static_cast<Real>(power));
        for (Real x : {std::nextafter(p, 0.0L), p, -std::nextafter(p, 0.0L), -p}) {
            for (int width = 6; width <= 20; width++) {
                for (int decimals = 0; decimals < width && decimals <= 6; decimals++) {
                    int digits = INT_DIGITS(std::fabs(x));
                    TEXT expected = digits + decimals + 2 <= width ? PAD_LEFT(width, FIXED_TEXT(x, decimals))
                                                                   : PAD_LEFT(width, EXPONENT_TEXT(x, width));
                    ASSERT_EQ(REAL_FIELD(x, width, decimals), expected)
                        << power << " " << width << " " << decimals;
                }
            }
        }
    }
}

// The figures from one product stop where a place would lie beyond the
// eleventh significant digit; on both sides of that border, and where the
// rounding carries across it, they agree with the exact expansion.
TEST(FixedText, AgreesWithTheExactExpansionAtTheBorderOfTheShortProduct) {
    for (int n = 0; n <= 11; n++) {
        Real border = std::pow(10.0L, static_cast<Real>(11 - n));
        Real half = 0.5L / std::pow(10.0L, static_cast<Real>(n));
        for (Real x :
             {border, std::nextafter(border, 0.0L), border - half, std::nextafter(border - half, 0.0L),
              border - 3 * half, border / 10 - half, std::nextafter(border / 10 - half, 0.0L)}) {
            char shown[64];
            std::snprintf(shown, sizeof shown, "%.25Lg", x);
            ASSERT_EQ(FIXED_TEXT(x, n), REFERENCE_FIXED(x, n)) << shown << " n " << n;
            ASSERT_EQ(FIXED_TEXT(-x, n), REFERENCE_FIXED(-x, n)) << shown << " n " << n;
        }
    }
}

TEST(FixedUnits, CutAndRoundedOnTheExactValue) {
    struct CASE {
        Real VALUE;
        int PLACES;
        bool SHORT;
        std::uint64_t CUT, ROUNDED;
    };
    const CASE cases[] = {
        {0.0L, 3, true, 0, 0},
        {-0.0L, 11, true, 0, 0},
        {0.0625L, 3, true, 62, 63},       // an exact tie rounds up
        {-0.0625L, 3, true, 62, 63},      // the size only
        {9.9995L, 3, true, 9999, 10000},  // stored as 9.99950000000000000004...: a carry into a new digit
        {9.99949999L, 3, true, 9999, 9999},
        {0.0005L, 3, true, 0, 0},  // stored just below the tie
        {0.00050001L, 3, true, 0, 1},
        {99999999999.5L, 0, true, 99999999999, 100000000000},  // eleven digits, carried to twelve
        {100000000000.0L, 0, false, 0, 0},                     // twelve digits
        {0.99999999999L, 11, true, 99999999998, 99999999999},  // stored as 0.9999999999899...
        {1.0L, 11, false, 0, 0},
        {std::ldexp(1.0L, -37), 11, true, 0, 1},  // 7.3E-12
        {std::ldexp(1.0L, -40), 11, true, 0, 0},  // 9.1E-13
        {std::numeric_limits<Real>::denorm_min(), 11, true, 0, 0},
        {LDBL_MAX, 0, false, 0, 0},
        {std::ldexp(1.0L, 63), 0, false, 0, 0},
    };
    for (const CASE& c : cases) {
        char shown[64];
        std::snprintf(shown, sizeof shown, "%.25Lg", c.VALUE);
        for (auto units : {FIXED_UNITS, QUICK_FIXED_UNITS}) {
            std::uint64_t cut = 7, rounded = 7;
            EXPECT_EQ(units(c.VALUE, c.PLACES, cut, rounded), c.SHORT) << shown << " with " << c.PLACES;
            EXPECT_EQ(cut, c.CUT) << shown << " with " << c.PLACES;
            EXPECT_EQ(rounded, c.ROUNDED) << shown << " with " << c.PLACES;
        }
    }
}
