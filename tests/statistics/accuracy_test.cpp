// The figures of the estimation against the exact rational solution of the
// same least-squares problem, on well-conditioned and on ill-conditioned
// data. Each data set prints a table of the relative error and the number
// of agreeing significant digits of every figure; the report shows at most
// eleven significant digits, so every figure must agree to more than that,
// and its printed field must be that of the exact value.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "report/format.h"
#include "stats_fixture.h"
#include "support/exact.h"

namespace {

struct DATA_SET {
    const char* NAME;
    COLUMNS EXPLAINING;  // as read from the data text
    std::vector<Real> Y;
    double MIN_DIGITS;  // every figure agrees to at least this many digits
};

struct FIGURE {
    std::string NAME;
    Real GOT;
    mpf_class EXACT_VALUE;
};

std::vector<FIGURE> FIGURES_OF(const FIT_RESULT& r, const EXACT_FIT& e) {
    std::vector<FIGURE> f;
    const REGRESSION_STATS& s = r.STATS;
    f.push_back({"intercept", s.INTERCEPT, WIDE(e.INTERCEPT)});
    f.push_back({"se(intercept)", s.INTERCEPT_SE, WIDE_ROOT(e.INTERCEPT_SE_SQ)});
    f.push_back({"t(intercept)", s.INTERCEPT_T, EXACT_T(e.INTERCEPT, e.INTERCEPT_SE_SQ)});
    for (int i = 1; i <= r.M; i++) {
        std::string k = std::to_string(i);
        f.push_back({"b" + k, r.COEFFS[i], WIDE(e.COEFFS[i])});
        f.push_back({"se(b" + k + ")", r.COEFF_SE[i], WIDE_ROOT(e.COEFF_SE_SQ[i])});
        f.push_back({"t(b" + k + ")", r.COEFF_T[i], EXACT_T(e.COEFFS[i], e.COEFF_SE_SQ[i])});
    }
    f.push_back({"Se", s.RESIDUAL_SE, WIDE_ROOT(e.RESIDUAL_SE_SQ)});
    f.push_back({"R2", s.R_SQUARED, WIDE(e.R_SQUARED)});
    f.push_back({"adjusted R2", s.ADJ_R_SQUARED, WIDE(e.ADJ_R_SQUARED)});
    f.push_back({"F", s.F_VALUE, WIDE(e.F_VALUE)});
    f.push_back({"Durbin-Watson", r.DW, WIDE(e.DURBIN_WATSON)});
    f.push_back({"residual 1", (*WORK.RESIDUALS)[1], WIDE(e.RESIDUALS[1])});
    f.push_back({"predicted 1", (*WORK.PREDICTED_VALUES)[1], WIDE(e.PREDICTED[1])});
    return f;
}

// The long double nearest to a wide value: its leading double and the double
// of what remains, summed (about 106 bits, rounded once to 64).
Real NEAREST_REAL(const mpf_class& x) {
    double high = x.get_d();
    mpf_class rest = x - high;
    return static_cast<Real>(high) + static_cast<Real>(rest.get_d());
}

void CHECK_AGAINST_EXACT(const DATA_SET& d) {
    COLUMNS columns = d.EXPLAINING;
    columns.push_back(d.Y);
    LOAD_DATA(columns);
    const int m = static_cast<int>(d.EXPLAINING.size());
    std::vector<int> expl;
    for (int i = 1; i <= m; i++) expl.push_back(i);
    FIT_RESULT r = RUN_REGRESSION(m + 1, expl);
    EXACT_FIT e = EXACT_LEAST_SQUARES(d.EXPLAINING, d.Y);
    ASSERT_TRUE(e.REGULAR) << d.NAME;
    ASSERT_TRUE(ALL_FINITE(r)) << d.NAME;
    EXPECT_LT(r.STATS.DEVIATION, 1.0E-6L) << d.NAME;

    std::printf("%s: deviation from unit matrix %.3Le\n", d.NAME, r.STATS.DEVIATION);
    std::printf("  %-14s %-26s %-10s %s\n", "figure", "computed", "rel.error", "digits");
    double fewest = 99;
    for (const FIGURE& f : FIGURES_OF(r, e)) {
        AGREEMENT a = AGREE(f.GOT, f.EXACT_VALUE);
        std::printf("  %-14s %-26.19Lg %-10.2e %5.1f\n", f.NAME.c_str(), f.GOT, a.RELATIVE_ERROR, a.DIGITS);
        EXPECT_GE(a.DIGITS, d.MIN_DIGITS) << d.NAME << ", " << f.NAME << ": got " << DIGITS(f.GOT)
                                          << ", exact " << WIDE_TEXT(f.EXACT_VALUE);
        if (a.DIGITS < fewest) fewest = a.DIGITS;
        // What the report prints of the figure is what it prints of the exact value.
        EXPECT_EQ(REAL_FIELD(f.GOT, 13, 4), REAL_FIELD(NEAREST_REAL(f.EXACT_VALUE), 13, 4))
            << d.NAME << ", " << f.NAME;
    }
    std::printf("  fewest agreeing digits: %.1f\n", fewest);
}

TEST(Accuracy, ReportExample) {
    CHECK_AGAINST_EXACT({"report example",
                         {{1, 2, 3, 4, 5, 6, 7, 8}, {2, 1, 4, 3, 6, 5, 8, 9}},
                         {3.1L, 4.2L, 6.8L, 7.1L, 10.3L, 10.9L, 14.2L, 16.5L},
                         15});
}

// x = 0..20 with the columns x, x², ..., x⁵ as plain numbers: a badly
// conditioned moment matrix (the powers are nearly collinear).
TEST(Accuracy, PolynomialOfDegreeFive) {
    COLUMNS powers(5);
    for (int x = 0; x <= 20; x++) {
        Real p = 1;
        for (int k = 1; k <= 5; k++) {
            p *= x;
            powers[k - 1].push_back(p);
        }
    }
    // 5 + 3 sin(x / 3) with a fixed noise of at most 0.2, three decimals.
    std::vector<Real> y = {4.805L, 5.815L, 6.708L, 7.335L, 7.773L, 7.823L, 7.529L,
                           7.219L, 6.445L, 5.411L, 4.528L, 3.559L, 2.604L, 2.285L,
                           1.954L, 2.037L, 2.709L, 3.343L, 3.982L, 5.076L, 5.975L};
    CHECK_AGAINST_EXACT({"polynomial of degree 5", powers, y, 12});
}

// Twenty years of made-up income, wealth and prices with a common growth
// trend (pairwise correlations above 0.99), and consumption explained by them.
COLUMNS ECONOMIC_SERIES() {
    return {
        {1043.3L, 1084.4L, 1133.5L, 1175.4L, 1231.4L, 1257.9L, 1314.7L, 1375.3L, 1414.7L, 1483.9L,
         1541.9L, 1600.6L, 1676.1L, 1735.7L, 1803.3L, 1883.3L, 1937.0L, 2011.2L, 2117.6L, 2187.9L},
        {4713.5L, 4893.3L, 5091.9L, 5284.3L, 5550.4L, 5669.3L, 5903.5L, 6195.7L, 6368.9L, 6665.7L,
         6954.0L, 7208.3L, 7529.8L, 7796.3L, 8126.4L, 8493.8L, 8717.5L, 9065.0L, 9534.2L, 9839.5L},
        {102.9L, 106.0L, 109.5L, 112.2L, 115.6L, 119.1L, 122.6L, 126.4L, 130.8L, 134.3L,
         138.3L, 142.9L, 146.5L, 151.0L, 155.4L, 160.7L, 165.0L, 170.7L, 175.6L, 180.3L},
        {980.9L,  1017.6L, 1041.4L, 1087.3L, 1140.9L, 1160.9L, 1207.5L, 1252.4L, 1284.0L, 1340.8L,
         1383.1L, 1446.6L, 1504.2L, 1553.4L, 1613.0L, 1678.0L, 1718.2L, 1772.2L, 1869.8L, 1912.0L},
    };
}

TEST(Accuracy, NearlyCollinearEconomicSeries) {
    COLUMNS all = ECONOMIC_SERIES();
    LOAD_DATA(all);
    SELECT_ALL_VARS(NVARS, *WORK.MODEL_VARS);
    MARK_EXCLUDED_OBS(NVARS, NOBS, *WORK.MISSING_FLAGS, *WORK.MODEL_VARS, *WORK.EXCLUDED_OBS);
    COMPUTE_CORRELATIONS(NVARS, NOBS, *WORK.OBS_MATRIX, *WORK.EXCLUDED_OBS, *WORK.MODEL_VARS, *WORK.MEANS,
                         *WORK.MOMENTS, *WORK.CORRELATIONS);
    EXACT_FIT whole = EXACT_LEAST_SQUARES({all[0], all[1], all[2]}, all[3]);
    std::printf("economic series: correlations\n");
    for (int i = 1; i <= 4; i++) {
        for (int j = 1; j <= 4; j++) {
            mpq_class sq =
                whole.MOMENTS[i][j] * whole.MOMENTS[i][j] / (whole.MOMENTS[i][i] * whole.MOMENTS[j][j]);
            mpf_class exact = WIDE_ROOT(sq);
            if (whole.MOMENTS[i][j] < 0) exact = -exact;
            Real got = (*WORK.CORRELATIONS)[i][j];
            AGREEMENT a = AGREE(got, exact);
            std::printf("  r(%d,%d) %-24.19Lg %-10.2e %5.1f\n", i, j, got, a.RELATIVE_ERROR, a.DIGITS);
            EXPECT_GE(a.DIGITS, 15) << i << "," << j;
            if (i != j && i < 4 && j < 4) {
                EXPECT_GT(got, 0.99L) << "the series are meant to be nearly collinear";
            }
        }
    }
    CHECK_AGAINST_EXACT({"economic series", {all[0], all[1], all[2]}, all[3], 13});
}

// ---- Stress: nearly collinear data of every scale against the exact fit ----

// A data set of the stress test: m explaining variables over n observations,
// the last of them the mean of the others (each in its own units) plus noise
// of relative size collinearity, every variable at a scale of its own.
struct STRESS_SET {
    COLUMNS X;
    std::vector<Real> Y;
};

STRESS_SET STRESS_DATA(std::mt19937_64& random, int n, int m, Real collinearity) {
    std::uniform_int_distribution<long> thousandths(-1000000, 1000000);
    std::uniform_real_distribution<double> exponent(-3, 8);
    auto unit = [&] {
        return static_cast<Real>(thousandths(random)) / 1000;
    };  // -1000 .. 1000, three decimals
    STRESS_SET d;
    std::vector<Real> scale(static_cast<size_t>(m + 1));
    for (Real& s : scale) s = std::pow(10.0L, static_cast<Real>(exponent(random)));
    d.X.assign(static_cast<size_t>(m), std::vector<Real>(static_cast<size_t>(n)));
    d.Y.assign(static_cast<size_t>(n), 0);
    for (int j = 0; j < n; j++) {
        Real sum = 0;
        for (int i = 0; i < m - 1; i++) {
            Real u = unit();
            sum += u;
            d.X[static_cast<size_t>(i)][static_cast<size_t>(j)] = u * scale[static_cast<size_t>(i)];
        }
        Real last = sum / (m - 1) + collinearity * unit();
        d.X[static_cast<size_t>(m - 1)][static_cast<size_t>(j)] = last * scale[static_cast<size_t>(m - 1)];
        Real y = unit();
        for (int i = 0; i < m; i++)
            y +=
                (i + 1) * d.X[static_cast<size_t>(i)][static_cast<size_t>(j)] / scale[static_cast<size_t>(i)];
        d.Y[static_cast<size_t>(j)] = y * scale[static_cast<size_t>(m)];
    }
    return d;
}

// Every figure the regression report and the residual listing print.
std::vector<FIGURE> PRINTED_FIGURES(const FIT_RESULT& r, const EXACT_FIT& e) {
    std::vector<FIGURE> f = FIGURES_OF(r, e);
    for (int i = 1; i <= r.M + 1; i++)
        f.push_back({"mean " + std::to_string(i), r.MEANS[i], WIDE(e.MEANS[i])});
    for (int j = 1; j <= r.N; j++) {
        f.push_back({"residual " + std::to_string(j), (*WORK.RESIDUALS)[j], WIDE(e.RESIDUALS[j])});
        f.push_back({"predicted " + std::to_string(j), (*WORK.PREDICTED_VALUES)[j], WIDE(e.PREDICTED[j])});
    }
    return f;
}

// A few hundred seeded data sets, collinearity from 1 down to 1E-9, scales
// from 1E-3 to 1E8: every printed field equals that of the exact value, or
// the regression carries the WARNING (deviation 1 or more). The counts show
// how many were exact, warned, and silently wrong (the fault this guards).
TEST(Accuracy, StressCollinearityAndScales) {
    std::mt19937_64 random(20261213);
    std::uniform_real_distribution<double> depth(0, 9);
    int exact = 0, warned = 0, refined = 0, silent = 0, byRule = 0;
    const int sets = 300;
    for (int k = 0; k < sets; k++) {
        int n = 8 + static_cast<int>(random() % 33);
        int m = 2 + static_cast<int>(random() % 4);
        Real collinearity = std::pow(10.0L, -static_cast<Real>(depth(random)));
        STRESS_SET d = STRESS_DATA(random, n, m, collinearity);
        COLUMNS columns = d.X;
        columns.push_back(d.Y);
        LOAD_DATA(columns);
        std::vector<int> expl;
        for (int i = 1; i <= m; i++) expl.push_back(i);
        FIT_RESULT r = RUN_REGRESSION(m + 1, expl);
        EXACT_FIT e = EXACT_LEAST_SQUARES(d.X, d.Y);
        ASSERT_TRUE(e.REGULAR) << "set " << k;
        if (r.REFINED) refined++;
        if (r.STATS.DEVIATION >= 1) {
            warned++;
            continue;
        }
        std::string wrong;
        for (const FIGURE& f : PRINTED_FIGURES(r, e)) {
            // A t-value over a standard error of at most the tolerance is
            // not computed by rule (small units give such errors): not a
            // matter of digits.
            if (f.NAME.rfind("t(", 0) == 0 && f.GOT == MISSING_MARK) {
                byRule++;
                continue;
            }
            TEXT got = REAL_FIELD(f.GOT, 13, 4), want = REAL_FIELD(NEAREST_REAL(f.EXACT_VALUE), 13, 4);
            if (got != want) wrong += " " + f.NAME + " [" + got + "] for [" + want + "];";
        }
        if (wrong.empty()) {
            exact++;
        } else {
            silent++;
            ADD_FAILURE() << "set " << k << " (n " << n << ", m " << m << ", collinearity "
                          << DIGITS(collinearity) << ", deviation " << DIGITS(r.STATS.DEVIATION)
                          << (r.REFINED ? ", refined" : "") << "):" << wrong;
        }
    }
    std::printf(
        "stress: %d data sets, %d exact, %d warned, %d silently different; %d refined; %d t-values "
        "not computed by rule\n",
        sets, exact, warned, silent, refined, byRule);
    EXPECT_EQ(silent, 0);
}

// A polynomial of degree ten in x = 1..82 of the NIST Filip kind: far
// beyond the reals, the elimination completes with a deviation of millions,
// and no refinement may hide it.
TEST(Accuracy, DegreeTenPolynomialKeepsItsWarning) {
    COLUMNS powers(10);
    std::vector<Real> y;
    for (int j = 1; j <= 82; j++) {
        Real x = -3 - 6.0L * j / 82;  // -3 .. -9, as in Filip
        Real p = 1;
        for (int k = 1; k <= 10; k++) {
            p *= x;
            powers[static_cast<size_t>(k - 1)].push_back(p);
        }
        y.push_back(0.8L + 0.001L * ((j * 37) % 11));
    }
    COLUMNS columns = powers;
    columns.push_back(y);
    LOAD_DATA(columns);
    std::vector<int> expl;
    for (int i = 1; i <= 10; i++) expl.push_back(i);
    FIT_RESULT r = RUN_REGRESSION(11, expl);
    EXPECT_GE(r.STATS.DEVIATION, 1.0L);
}

TEST(ExactReference, StoredRealsConvertExactly) {
    EXPECT_EQ(EXACT(0.5L), mpq_class(1, 2));
    EXPECT_EQ(EXACT(-3.0L), mpq_class(-3));
    EXPECT_EQ(EXACT(0), mpq_class(0));
    EXPECT_EQ(EXACT(1.0E20L), mpq_class(mpz_class("100000000000000000000")));
    // 3.1 is not a binary fraction: the stored value is off by less than half
    // a unit in the 64th bit, 2^-63 for values between 2 and 4.
    mpq_class off = EXACT(3.1L) - mpq_class(31, 10);
    EXPECT_NE(off, 0);
    mpq_class bound(1);
    mpq_div_2exp(bound.get_mpq_t(), bound.get_mpq_t(), 63);
    EXPECT_LT(abs(off), bound);
}

}  // namespace
