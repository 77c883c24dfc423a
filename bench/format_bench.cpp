// Speed of the number texts: the report of one analysis formats some
// thousands of figures, so each must take well under a microsecond or two.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "report/format.h"

namespace {

template <class FORMAT>
void MEASURE(const char* what, const std::vector<Real>& values, FORMAT format) {
    std::size_t length = 0;
    auto start = std::chrono::steady_clock::now();
    const int rounds = 20;
    for (int r = 0; r < rounds; r++)
        for (Real x : values) length += format(x).size();
    auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%-40s %8.3f us per number (%zu characters)\n", what,
                seconds * 1e6 / (static_cast<double>(values.size()) * rounds), length);
}

}  // namespace

int main() {
    std::mt19937_64 random(7);
    std::vector<Real> data, results, tiny, huge;
    for (int i = 0; i < 10000; i++) {
        // Data as typed: a few decimals, up to seven integer digits.
        data.push_back(static_cast<Real>(random() % 1000000000) / 100.0L);
        // Results of the estimation: any bits over a wide range.
        results.push_back(
            std::ldexp(static_cast<Real>(random() | 1ull << 63), static_cast<int>(random() % 100) - 110));
        tiny.push_back(
            std::ldexp(static_cast<Real>(random() | 1ull << 63), -static_cast<int>(random() % 1000) - 64));
        huge.push_back(
            std::ldexp(static_cast<Real>(random() | 1ull << 63), static_cast<int>(random() % 1000) + 200));
    }
    MEASURE("data, fixed text with 3 decimals", data, [](Real x) { return FIXED_TEXT(x, 3); });
    MEASURE("results, number field 13/4", results, [](Real x) { return REAL_FIELD(x, 13, 4); });
    MEASURE("results, exponent text for 13", results, [](Real x) { return EXPONENT_TEXT(x, 13); });
    MEASURE("below 1E-20, exponent text for 13", tiny, [](Real x) { return EXPONENT_TEXT(x, 13); });
    MEASURE("beyond 1E60, exponent text for 13", huge, [](Real x) { return EXPONENT_TEXT(x, 13); });
    return 0;
}
