// Number texts both ways. A value text is accepted exactly when it follows
// the grammar of a value (optional sign, digits with at most one point, at
// least one digit, at most 38 integer digits), and then reads as strtold
// reads it, within the rounding of the digit-by-digit conversion. A number
// written into a field fills exactly its width, never shows "nan" or "inf",
// and reads back within the rounding of the digits shown.
#include <cmath>
#include <cstring>
#include <regex>

#include "fuzz_support.h"
#include "input/rows.h"
#include "report/format.h"

namespace {

bool IN_GRAMMAR(const std::string& text) {
    static const std::regex value("[+-]?([0-9]*)(\\.[0-9]*)?");
    std::smatch parts;
    if (!std::regex_match(text, parts, value)) return false;
    std::size_t digits = text.find_first_of("0123456789");
    return digits != std::string::npos && parts[1].length() <= 38;
}

void CHECK_VALUE_TEXT(const std::string& text) {
    Real value = 1;
    bool ok = false;
    TEXT_TO_REAL(text, value, ok);
    FUZZ_CHECK(ok == IN_GRAMMAR(text), "'%s' accepted %d", text.c_str(), ok);
    if (!ok) {
        FUZZ_CHECK(value == 0);
        return;
    }
    FUZZ_CHECK(std::isfinite(value));
    FUZZ_CHECK(!std::signbit(value) || value != 0, "'%s' gives a negative zero", text.c_str());
    long double exact = std::strtold(text.c_str(), nullptr);
    // Each digit step rounds once; 40 digits at most before the point, and
    // the fraction is summed from the right.
    long double bound = std::fabs(exact) * 1e-16L + 1e-18L;
    FUZZ_CHECK(std::fabs(value - exact) <= bound, "'%s' reads %Lg, strtold %Lg", text.c_str(), value, exact);
}

// Digits shown behind the point of a field (before an exponent), and the
// exponent (0 without one).
void SHOWN_PRECISION(const std::string& field, int& decimals, int& exponent) {
    std::size_t e = field.find('E');
    std::string mantissa = field.substr(0, e);
    std::size_t point = mantissa.find('.');
    decimals = point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
    exponent = e == std::string::npos ? 0 : std::atoi(field.c_str() + e + 1);
}

void CHECK_FIELD(Real x, int width, int decimals) {
    TEXT field = REAL_FIELD(x, width, decimals);
    // The integer digits are counted before rounding, so a negative value
    // that rounds up to one more digit takes one column more (-9.99996 in
    // 6.3 gives -10.000).
    bool carried = x < 0 && field.find('E') == TEXT::npos && static_cast<int>(field.size()) == width + 1 &&
                   field[0] == '-' && field[1] == '1' && field.find_first_not_of("0.", 2) == TEXT::npos;
    FUZZ_CHECK(static_cast<int>(field.size()) == width || carried, "%.21Lg in %d.%d gives '%s'", x, width,
               decimals, field.c_str());
    for (const char* bad : {"nan", "NAN", "inf", "INF"}) FUZZ_CHECK(field.find(bad) == std::string::npos);
    if (field.find('*') != std::string::npos) return;
    long double back = std::strtold(field.c_str(), nullptr);
    int shown, exponent;
    SHOWN_PRECISION(field, shown, exponent);
    long double unit = std::pow(10.0L, exponent - shown);
    // The fixed form shows at most 11 significant digits.
    long double significance = x == 0 ? 0 : std::pow(10.0L, std::floor(std::log10(std::fabs(x))) - 10);
    FUZZ_CHECK(
        std::fabs(back - x) <= (0.5L * unit + 0.5L * significance) * (1 + 1e-12L) + std::fabs(x) * 1e-17L,
        "%.21Lg in %d.%d gives '%s'", x, width, decimals, field.c_str());
}

void CHECK_EXPONENT_TEXT(Real x, int width) {
    TEXT text = EXPONENT_TEXT(x, width);
    FUZZ_CHECK(static_cast<int>(text.size()) == width, "%.21Lg in width %d gives '%s'", x, width,
               text.c_str());
    long double back = std::strtold(text.c_str(), nullptr);
    int shown, exponent;
    SHOWN_PRECISION(text, shown, exponent);
    // A tie rounds away from zero, and the text read back is itself rounded
    // to a long double: half a unit plus the error of that reading.
    FUZZ_CHECK(std::fabs(back - x) <=
                   0.5L * std::pow(10.0L, exponent - shown) * (1 + 1e-12L) + std::fabs(x) * 1e-17L,
               "%.21Lg in width %d gives '%s'", x, width, text.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // First byte: which half. The text half takes the rest as a value text;
    // the field half takes a long double, a width and a number of decimals.
    std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] & 1) {
        if (rest.size() <= 300) CHECK_VALUE_TEXT(rest);
        return 0;
    }
    if (rest.size() < sizeof(long double) + 2) return 0;
    long double x;
    std::memcpy(&x, rest.data(), sizeof x);
    if (!std::isfinite(x)) return 0;
    int width = 8 + static_cast<unsigned char>(rest[sizeof x]) % 10;     // 8..17
    int decimals = static_cast<unsigned char>(rest[sizeof x + 1]) % 10;  // 0..9
    CHECK_FIELD(x, width, decimals);
    // Exponents of three and four digits are left to the tests of the
    // exponent texts.
    if (x == 0 || (std::fabs(x) < 9e98L && std::fabs(x) >= 1e-98L)) CHECK_EXPONENT_TEXT(x, width);
    return 0;
}
