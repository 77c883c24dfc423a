#include "statistics/regression.h"

#include <gtest/gtest.h>

#include "stats_fixture.h"

namespace {

// Y (variable 3) on X1 and X2 (variables 1 and 2), eight observations.
COLUMNS REPORT_EXAMPLE() {
    return {{1, 2, 3, 4, 5, 6, 7, 8},
            {2, 1, 4, 3, 6, 5, 8, 9},
            {3.1L, 4.2L, 6.8L, 7.1L, 10.3L, 10.9L, 14.2L, 16.5L}};
}

// The figures as the report prints them, to their last printed digit.
TEST(Estimation, ReportExampleToThePrintedDigits) {
    LOAD_DATA(REPORT_EXAMPLE());
    FIT_RESULT r = RUN_REGRESSION(3, {1, 2});
    const REGRESSION_STATS& s = r.STATS;
    const Real half = 0.5E-4L;
    struct {
        const char* WHAT;
        Real GOT, PRINTED;
    } figures[] = {
        {"a", s.INTERCEPT, 0.6500L},
        {"se(a)", s.INTERCEPT_SE, 0.2723L},
        {"t(a)", s.INTERCEPT_T, 2.3869L},
        {"b1", r.COEFFS[1], 1.2000L},
        {"se(b1)", r.COEFF_SE[1], 0.1488L},
        {"t(b1)", r.COEFF_T[1], 8.0671L},
        {"mean X1", r.MEANS[1], 4.5L},
        {"b2", r.COEFFS[2], 0.6500L},
        {"se(b2)", r.COEFF_SE[2], 0.1294L},
        {"t(b2)", r.COEFF_T[2], 5.0231L},
        {"mean X2", r.MEANS[2], 4.75L},
        {"mean Y", r.MEANS[3], 9.1375L},
        {"Se", s.RESIDUAL_SE, 0.3493L},
        {"R2", s.R_SQUARED, 0.9961L},
        {"adj R2", s.ADJ_R_SQUARED, 0.9945L},
        {"F", s.F_VALUE, 631.6752L},
        {"DW", r.DW, 1.4713L},
        {"predicted 1", (*WORK.PREDICTED_VALUES)[1], 3.15L},
        {"residual 1", (*WORK.RESIDUALS)[1], -0.05L},
        {"residual 2", (*WORK.RESIDUALS)[2], 0.5L},
    };
    for (const auto& f : figures) EXPECT_TRUE(CLOSE(f.GOT, f.PRINTED, half / std::fabs(f.PRINTED))) << f.WHAT;
    EXPECT_EQ(r.N, 8);
    EXPECT_FALSE(r.DW_OVERFLOW);
    EXPECT_LT(s.DEVIATION, 1.0E-15L);

    // The residual sum of squares two ways: from the moments and from the residuals.
    Real sum = 0;
    for (int j = 1; j <= 8; j++) sum += (*WORK.RESIDUALS)[j] * (*WORK.RESIDUALS)[j];
    EXPECT_TRUE(CLOSE(s.RESIDUAL_SS, sum, 1.0E-15L));
}

// After the pivot on X1 the remaining moment of X2 is exactly 1, with the
// row's other element 0: the diagonal and the left part already look like
// the unit matrix, but column 2 of row 1 is not yet cleared. Stopping there
// would leave b1 = 1.25 instead of 1.5.
TEST(Estimation, EliminationRunsUntilTheWholeBlockIsUnit) {
    LOAD_DATA({{-1, 1, -1, 1}, {-1, 1, 0, 0}, {1, 3, 2, 5}});
    FIT_RESULT r = RUN_REGRESSION(3, {1, 2});
    EXPECT_EQ(r.COEFFS[1], 1.5L);
    EXPECT_EQ(r.COEFFS[2], -0.5L);
    const SQUARE& inv = *WORK.INVERSE;
    EXPECT_EQ(inv[1][1], 0.5L);
    EXPECT_EQ(inv[1][2], -0.5L);
    EXPECT_EQ(inv[2][1], -0.5L);
    EXPECT_EQ(inv[2][2], 1.0L);
    EXPECT_EQ(r.STATS.DEVIATION, 0);
    EXPECT_EQ(r.STATS.INTERCEPT, 2.75L);
}

TEST(Estimation, ExplainingVariablesInAnotherOrderGiveTheSameEstimatesInThatOrder) {
    LOAD_DATA(REPORT_EXAMPLE());
    FIT_RESULT a = RUN_REGRESSION(3, {1, 2});
    FIT_RESULT b = RUN_REGRESSION(3, {2, 1});
    for (int i = 1; i <= 2; i++) {
        EXPECT_TRUE(CLOSE(b.COEFFS[3 - i], a.COEFFS[i], 1.0E-16L)) << i;
        EXPECT_TRUE(CLOSE(b.COEFF_SE[3 - i], a.COEFF_SE[i], 1.0E-16L)) << i;
        EXPECT_TRUE(CLOSE(b.MEANS[3 - i], a.MEANS[i], 0)) << i;
    }
    EXPECT_TRUE(CLOSE(b.STATS.INTERCEPT, a.STATS.INTERCEPT, 1.0E-16L));
    EXPECT_TRUE(CLOSE(b.STATS.F_VALUE, a.STATS.F_VALUE, 1.0E-16L));
}

// The fit with gaps equals the fit on the data without those observations,
// and the gaps carry the marker as predicted value and residual.
TEST(Estimation, ExcludedObservationsAreLeftOutAndMarked) {
    COLUMNS data = REPORT_EXAMPLE();
    data.push_back({0, 0, 0, 0, 0, 0, 0, 0});  // a fourth variable outside the model
    data[2][2] = GAP;                          // Y of observation 3
    data[0][5] = GAP;                          // X1 of observation 6
    data[3][0] = GAP;                          // only outside the model: observation 1 stays
    LOAD_DATA(data);
    FIT_RESULT gaps = RUN_REGRESSION(3, {1, 2});
    REAL_OBS predicted = *WORK.PREDICTED_VALUES;
    REAL_OBS residuals = *WORK.RESIDUALS;
    EXPECT_EQ(gaps.N, 6);
    for (int j : {3, 6}) {
        EXPECT_EQ(predicted[j], MISSING_MARK) << j;
        EXPECT_EQ(residuals[j], MISSING_MARK) << j;
    }
    LOAD_DATA({{1, 2, 4, 5, 7, 8}, {2, 1, 3, 6, 8, 9}, {3.1L, 4.2L, 7.1L, 10.3L, 14.2L, 16.5L}});
    FIT_RESULT whole = RUN_REGRESSION(3, {1, 2});
    EXPECT_EQ(gaps.STATS.INTERCEPT, whole.STATS.INTERCEPT);
    EXPECT_EQ(gaps.COEFFS[1], whole.COEFFS[1]);
    EXPECT_EQ(gaps.STATS.RESIDUAL_SE, whole.STATS.RESIDUAL_SE);
    EXPECT_EQ(gaps.DW, whole.DW);
    const int used[] = {1, 2, 4, 5, 7, 8};
    for (int k = 1; k <= 6; k++) {
        EXPECT_EQ(predicted[used[k - 1]], (*WORK.PREDICTED_VALUES)[k]) << k;
        EXPECT_EQ(residuals[used[k - 1]], (*WORK.RESIDUALS)[k]) << k;
    }
}

// Fits that cannot give every figure: each must give the marker where a
// figure is undefined, and never an infinity or NaN.
TEST(Estimation, PerfectFitGivesNoFValue) {
    for (COLUMNS data : {COLUMNS{{1, 2, 3, 4, 5}, {5, 8, 11, 14, 17}},
                         COLUMNS{{0.1L, 0.7L, 1.3L, 2.9L, 3.3L}, {2.3L, 4.1L, 5.9L, 10.7L, 11.9L}}}) {
        LOAD_DATA(data);
        FIT_RESULT r = RUN_REGRESSION(2, {1});
        EXPECT_TRUE(ALL_FINITE(r));
        EXPECT_TRUE(CLOSE(r.STATS.INTERCEPT, 2, 1.0E-15L));
        EXPECT_TRUE(CLOSE(r.COEFFS[1], 3, 1.0E-15L));
        EXPECT_EQ(r.STATS.F_VALUE, MISSING_MARK);
        EXPECT_EQ(r.COEFF_T[1], MISSING_MARK);
        EXPECT_TRUE(r.DW_OVERFLOW);
    }
}

TEST(Estimation, ConstantDependentVariableGivesNoFitFigures) {
    LOAD_DATA({{1, 2, 3, 4, 5}, {7, 7, 7, 7, 7}});
    FIT_RESULT r = RUN_REGRESSION(2, {1});
    EXPECT_TRUE(ALL_FINITE(r));
    EXPECT_EQ(r.STATS.INTERCEPT, 7);
    EXPECT_EQ(r.COEFFS[1], 0);
    EXPECT_EQ(r.STATS.R_SQUARED, MISSING_MARK);
    EXPECT_EQ(r.STATS.ADJ_R_SQUARED, MISSING_MARK);
    EXPECT_EQ(r.STATS.F_VALUE, MISSING_MARK);
    EXPECT_EQ(r.STATS.INTERCEPT_T, MISSING_MARK);  // standard errors are 0
    EXPECT_EQ(r.COEFF_T[1], MISSING_MARK);
}

TEST(Estimation, EqualExplainingVariablesStopTheEliminationWithAWarningDeviation) {
    COLUMNS data = REPORT_EXAMPLE();
    data[1] = data[0];  // X2 = X1
    LOAD_DATA(data);
    FIT_RESULT r = RUN_REGRESSION(3, {1, 2});
    EXPECT_TRUE(ALL_FINITE(r));
    EXPECT_EQ(r.COEFFS[2], 0);
    EXPECT_GE(r.STATS.DEVIATION, 1);
}

TEST(Estimation, ConstantExplainingVariableCannotBePivoted) {
    LOAD_DATA({{3, 3, 3, 3}, {1, 2, 4, 3}});
    FIT_RESULT r = RUN_REGRESSION(2, {1});
    EXPECT_TRUE(ALL_FINITE(r));
    EXPECT_EQ(r.COEFFS[1], 0);
    EXPECT_EQ(r.STATS.DEVIATION, 1);
}

// X2 = 7 X1 with large values: rounding leaves a pivot of about -1E-6
// after X1, so the elimination goes on with a negative diagonal and the
// inverse gets negative diagonal elements.
TEST(Estimation, CollinearityHiddenByRoundingGivesMarkersNotNaN) {
    COLUMNS data(3);
    for (int j = 1; j <= 8; j++) {
        data[0].push_back(73000.0L * j);
        data[1].push_back(511000.0L * j);
        data[2].push_back(j % 3);
    }
    LOAD_DATA(data);
    FIT_RESULT r = RUN_REGRESSION(3, {1, 2});
    EXPECT_TRUE(ALL_FINITE(r));
    EXPECT_GE(r.STATS.DEVIATION, 1);
    EXPECT_GE(r.STATS.RESIDUAL_SS, 0);
    for (int i = 1; i <= 2; i++) {
        EXPECT_LT((*WORK.INVERSE)[i][i], 0) << i;
        EXPECT_EQ(r.COEFF_SE[i], MISSING_MARK) << i;
        EXPECT_EQ(r.COEFF_T[i], MISSING_MARK) << i;
    }
    EXPECT_NE(r.STATS.INTERCEPT_SE, MISSING_MARK);
}

// The statistics on their own, from chosen moments and inverses.
struct STATS_CASE {
    const char* WHAT;
    int N, M;
    Real MEAN1, MEAN2, MEAN_Y;
    Real S11, S12, S22, S1Y, S2Y, SYY;
    Real B1, B2;
    Real I11, I12, I22;
    bool INTERCEPT_SE_MISSING, SE1_MISSING, SE2_MISSING;
};

TEST(Statistics, NegativeSquaresGiveMissingStandardErrorsAndTValues) {
    const STATS_CASE cases[] = {
        // m = 1, negative inverse: c = 1/4 - 100 and INVERSE[1][1] < 0.
        {"negative diagonal", 4, 1, 10, 0, 5, 1, 0, 0, 0.5L, 0, 1, 0.5L, 0, -1, 0, 0, true, true, false},
        // m = 2, positive diagonal but c = 1/6 + (1 - 2 - 2 + 1) < 0.
        {"negative c only",
         6,
         2,
         1,
         1,
         5,
         1,
         0,
         1,
         0.5L,
         0.25L,
         1,
         0.5L,
         0.25L,
         1,
         -2,
         1,
         true,
         false,
         false},
        // a sound inverse: every figure present.
        {"regular", 6, 2, 1, 1, 5, 1, 0, 1, 0.5L, 0.25L, 1, 0.5L, 0.25L, 1, 0, 1, false, false, false},
    };
    for (const STATS_CASE& c : cases) {
        RESET_TEST_STATE();
        REAL_VARS means, coeffs, se, t;
        SQUARE s, inv;
        const int y = c.M + 1;
        means[1] = c.MEAN1;
        means[2] = c.MEAN2;
        means[y] = c.MEAN_Y;
        s[1][1] = c.S11;
        s[1][2] = s[2][1] = c.S12;
        s[2][2] = c.S22;
        s[1][y] = s[y][1] = c.S1Y;
        if (c.M == 2) s[2][y] = s[y][2] = c.S2Y;
        s[y][y] = c.SYY;
        coeffs[1] = c.B1;
        coeffs[2] = c.B2;
        inv[1][1] = c.I11;
        inv[1][2] = inv[2][1] = c.I12;
        inv[2][2] = c.I22;
        REGRESSION_STATS st{};
        REGRESSION_STATISTICS(c.N, c.M, means, coeffs, s, inv, st, se, t);
        EXPECT_EQ(st.INTERCEPT_SE == MISSING_MARK, c.INTERCEPT_SE_MISSING) << c.WHAT;
        EXPECT_EQ(st.INTERCEPT_T == MISSING_MARK, c.INTERCEPT_SE_MISSING) << c.WHAT;
        EXPECT_EQ(se[1] == MISSING_MARK, c.SE1_MISSING) << c.WHAT;
        EXPECT_EQ(t[1] == MISSING_MARK, c.SE1_MISSING) << c.WHAT;
        if (c.M == 2) {
            EXPECT_EQ(se[2] == MISSING_MARK, c.SE2_MISSING) << c.WHAT;
            EXPECT_EQ(t[2] == MISSING_MARK, c.SE2_MISSING) << c.WHAT;
        }
        for (Real x : {st.INTERCEPT_SE, st.INTERCEPT_T, se[1], t[1], se[2], t[2], st.R_SQUARED, st.F_VALUE}) {
            EXPECT_TRUE(std::isfinite(x)) << c.WHAT;
        }
        EXPECT_NE(st.R_SQUARED, MISSING_MARK) << c.WHAT;
        EXPECT_NE(st.F_VALUE, MISSING_MARK) << c.WHAT;
    }
}

struct BARE_CASE {
    const char* WHAT;
    int N;
    Real SYY;
    Real SSE;
};

TEST(Statistics, NegativeResidualSumOrNoDegreeOfFreedomLeavesOnlyTheInterceptAndTheSum) {
    const BARE_CASE cases[] = {
        {"negative sum", 5, 0.5L, -0.5L},  // Syy below b * S[y][1] = 1
        {"no degree of freedom", 2, 1.5L, 0.5L},
    };
    for (const BARE_CASE& c : cases) {
        RESET_TEST_STATE();
        REAL_VARS means, coeffs, se, t;
        SQUARE s, inv;
        means[1] = 2;
        means[2] = 3;
        s[1][1] = 1;
        s[1][2] = s[2][1] = 1;
        s[2][2] = c.SYY;
        coeffs[1] = 1;
        inv[1][1] = 1;
        REGRESSION_STATS st{};
        REGRESSION_STATISTICS(c.N, 1, means, coeffs, s, inv, st, se, t);
        EXPECT_EQ(st.INTERCEPT, 1) << c.WHAT;
        EXPECT_EQ(st.RESIDUAL_SS, c.SSE) << c.WHAT;
        for (Real x : {st.RESIDUAL_SE, st.INTERCEPT_SE, st.INTERCEPT_T, st.R_SQUARED, st.ADJ_R_SQUARED,
                       st.F_VALUE, se[1], t[1]}) {
            EXPECT_EQ(x, MISSING_MARK) << c.WHAT;
        }
    }
}

TEST(InversionCheck, FrobeniusNormOfTheProductLessTheUnitMatrix) {
    RESET_TEST_STATE();
    SQUARE s, inv;
    s[1][1] = 4;
    s[1][2] = s[2][1] = 2;
    s[2][2] = 2;
    inv[1][1] = 0.5L;
    inv[1][2] = inv[2][1] = -0.5L;
    inv[2][2] = 1;
    Real deviation = -1;
    UNIT_MATRIX_DEVIATION(2, s, inv, deviation);
    EXPECT_EQ(deviation, 0);
    inv[2][2] = 2;  // product [[1, 2], [0, 3]]: off by 2 and by 2
    UNIT_MATRIX_DEVIATION(2, s, inv, deviation);
    EXPECT_TRUE(CLOSE(deviation, std::sqrt(8.0L), 1.0E-18L));
}

struct NAME_CASE {
    const char* NAME;
    int K;
    bool FOUND;
};

TEST(NameInList, ExactMatchAmongTheFirstK) {
    NAME_LIST list;
    list[1] = "INCOME";
    list[2] = "X1";
    list[3] = "Å";
    const NAME_CASE cases[] = {
        {"X1", 3, true},     {"x1", 3, false},     {"X1 ", 3, false}, {"X1", 1, false},
        {"INCOME", 1, true}, {"INCOME", 0, false}, {"Å", 3, true},    {"", 3, false},
    };
    for (const NAME_CASE& c : cases)
        EXPECT_EQ(NAME_IN_LIST(c.NAME, c.K, list), c.FOUND) << c.NAME << " " << c.K;
}

}  // namespace
