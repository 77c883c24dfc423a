// A small data store for the statistics tests and the regression run as the
// main flow makes it: exclusion, moments, estimation, the inversion check,
// residuals and Durbin-Watson, all in the work areas.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "statistics/datastore.h"
#include "statistics/durbin_watson.h"
#include "statistics/estimation.h"
#include "statistics/moments.h"
#include "statistics/regression.h"
#include "statistics/store.h"
#include "support/memory_session.h"

// A value marked missing in a fixture column.
constexpr Real GAP = -8.8E88L;

using COLUMNS = std::vector<std::vector<Real>>;  // [variable 0..][observation 0..]

// Fresh state, then the columns as variables 1..k; GAP entries are flagged
// missing. Every flag of the store is cleared first, since the areas live
// from test to test.
inline void LOAD_DATA(const COLUMNS& columns) {
    RESET_TEST_STATE();
    for (int v = 1; v <= MAX_VARS; v++) {
        for (int j = 1; j <= OBS_SLOTS; j++) {
            (*WORK.MISSING_FLAGS)[v][j] = false;
            (*WORK.OBS_MATRIX)[v][j] = 0;
        }
    }
    NVARS = static_cast<int>(columns.size());
    NOBS = static_cast<int>(columns[0].size());
    for (int v = 1; v <= NVARS; v++) {
        for (int j = 1; j <= NOBS; j++) {
            Real x = columns[v - 1][j - 1];
            (*WORK.MISSING_FLAGS)[v][j] = (x == GAP);
            (*WORK.OBS_MATRIX)[v][j] = (x == GAP) ? 0 : x;
        }
    }
}

struct FIT_RESULT {
    int N = 0, M = 0;
    REGRESSION_STATS STATS{};
    REAL_VARS COEFFS, COEFF_SE, COEFF_T, MEANS;
    Real DW = 0;
    bool DW_OVERFLOW = false;
    bool REFINED = false;
};

// The regression of variable dep on the variables expl, in that order.
inline FIT_RESULT RUN_REGRESSION(int dep, const std::vector<int>& expl) {
    FIT_RESULT r;
    r.M = static_cast<int>(expl.size());
    INT_VARS& vars = *WORK.MODEL_VARS;
    for (int i = 1; i <= r.M; i++) vars[i] = expl[i - 1];
    vars[r.M + 1] = dep;
    MARK_EXCLUDED_OBS(r.M + 1, NOBS, *WORK.MISSING_FLAGS, vars, *WORK.EXCLUDED_OBS);
    r.N = COUNT_COMPLETE_OBS(NOBS, *WORK.EXCLUDED_OBS);
    REGRESSION reg;
    reg.EXPL_COUNT = r.M;
    reg.COMPLETE_COUNT = r.N;
    reg.OBS_COUNT = NOBS;
    ESTIMATE_REGRESSION(reg);
    r.STATS = reg.STATS;
    r.REFINED = reg.REFINED;
    DURBIN_WATSON(NOBS, *WORK.RESIDUALS, r.STATS.RESIDUAL_SS, *WORK.EXCLUDED_OBS, r.DW, r.DW_OVERFLOW);
    r.COEFFS = *WORK.COEFFS;
    r.COEFF_SE = *WORK.COEFF_SE;
    r.COEFF_T = *WORK.COEFF_T;
    r.MEANS = *WORK.MEANS;
    return r;
}

// The record of a fit as the report procedures take it (the fit's own
// figures, which a test may have changed, and the model of the work areas).
inline REGRESSION RECORD_OF(const FIT_RESULT& r) {
    REGRESSION record;
    record.EXPL_COUNT = r.M;
    record.COMPLETE_COUNT = r.N;
    record.OBS_COUNT = NOBS;
    record.MODEL_VARS = *WORK.MODEL_VARS;
    record.DEPENDENT = record.MODEL_VARS[r.M + 1];
    record.MEANS = r.MEANS;
    record.COEFFS = r.COEFFS;
    record.COEFF_SE = r.COEFF_SE;
    record.COEFF_T = r.COEFF_T;
    record.STATS = r.STATS;
    record.REFINED = r.REFINED;
    return record;
}

// Every figure of a fit is a finite number (MISSING_MARK counts as one).
inline bool ALL_FINITE(const FIT_RESULT& r) {
    const REGRESSION_STATS& s = r.STATS;
    std::vector<Real> all = {s.INTERCEPT, s.INTERCEPT_SE,  s.INTERCEPT_T, s.RESIDUAL_SS, s.RESIDUAL_SE,
                             s.R_SQUARED, s.ADJ_R_SQUARED, s.F_VALUE,     s.DEVIATION,   r.DW};
    for (int i = 1; i <= r.M; i++) {
        all.push_back(r.COEFFS[i]);
        all.push_back(r.COEFF_SE[i]);
        all.push_back(r.COEFF_T[i]);
    }
    for (int j = 1; j <= NOBS; j++) {
        all.push_back((*WORK.PREDICTED_VALUES)[j]);
        all.push_back((*WORK.RESIDUALS)[j]);
    }
    for (Real x : all) {
        if (!std::isfinite(x)) return false;
    }
    return true;
}

// Every digit of a real, for failure messages.
inline std::string DIGITS(Real x) {
    char text[64];
    std::snprintf(text, sizeof text, "%.21Lg", x);
    return text;
}

// got is want within tol, relative to |want| (absolute when want is 0).
inline ::testing::AssertionResult CLOSE(Real got, Real want, Real tol) {
    Real scale = want == 0 ? 1 : std::fabs(want);
    if (std::fabs(got - want) <= tol * scale) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << DIGITS(got) << ", want " << DIGITS(want) << " within "
                                         << DIGITS(tol) << (want == 0 ? "" : " relative");
}
