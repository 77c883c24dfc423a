// Least-squares estimation of Y = a + b(1)X(1) + ... + b(M)X(M) in centred
// form: the normal equations solved by Gauss-Jordan elimination (which
// also yields the inverse of the explaining block), the statistics of the
// fit, a check of the inversion, and the predicted values and residuals.
//
// The moments come from COMPUTE_MOMENTS for the M + 1 model variables:
// explaining variables at 1..m, the dependent variable at m + 1.
#pragma once

#include "platform/types.h"
#include "statistics/refinement.h"

// The tolerance of every test of the estimation: below it an element of the
// elimination counts as zero, a pivot as unusable, a standard error or a
// sum of squares as none.
constexpr Real ESTIMATION_TOLERANCE = 5.0E-7L;

// The work areas of the elimination, passed in by its caller: the flushed
// copy of the explaining block (elements below ESTIMATION_TOLERANCE become
// 0; it decides the pivots and the end), the unflushed copy (it gives the
// factors), and the marks of the rows used as pivots.
struct ELIMINATION_AREAS {
    SQUARE& ELIM_WORK;
    SQUARE& ELIM_COPY;
    INT_VARS& PIVOT_MARKS;
};

// Solves moments[1..m][1..m] * coeffs = moments[1..m][m+1] and inverts the
// explaining block, with diagonal pivots taken in row order, in the given
// areas. When the block is singular no row qualifies as the next pivot; the
// elimination then stops and coeffs and inverse keep the values reached,
// which UNIT_MATRIX_DEVIATION reveals.
void SOLVE_NORMAL_EQUATIONS(int m, const SQUARE& moments, const ELIMINATION_AREAS& areas, REAL_VARS& coeffs,
                            SQUARE& inverse);

// True when the elimination whose pivot marks are given pivoted every
// explaining row (it did not stop on a singular block).
bool ELIMINATION_COMPLETE(int m, const INT_VARS& pivotMarks);

struct REGRESSION_STATS {
    Real INTERCEPT, INTERCEPT_SE, INTERCEPT_T, RESIDUAL_SS, RESIDUAL_SE, R_SQUARED, ADJ_R_SQUARED, F_VALUE,
        DEVIATION;
};

// The intercept, the standard errors and t-values, Se, R², adjusted R² and
// F for n complete observations (n - m - 1 >= 1). Results that cannot be
// computed are MISSING_MARK: all but INTERCEPT and RESIDUAL_SS when the
// residual sum of squares is negative or n - m - 1 < 1; R², adjusted R² and F for a constant
// dependent variable; F for a perfect fit; a standard error whose square
// would be negative; a t-value whose standard error is at most ESTIMATION_TOLERANCE or
// missing. DEVIATION is left to UNIT_MATRIX_DEVIATION. Uses WORK.INV_MEANS.
void REGRESSION_STATISTICS(int n, int m, const REAL_VARS& means, const REAL_VARS& coeffs,
                           const SQUARE& moments, const SQUARE& inverse, REGRESSION_STATS& stats,
                           REAL_VARS& coeffSE, REAL_VARS& coeffT);

// The intercept, the explained sum of squares (sum of b(i) times the cross
// product of X(i) with Y), the residual sum of squares (the dependent
// variable's sum of squared deviations less the explained one) and the
// intercept's factor 1/n + x'(inverse)x, in reals, for n complete
// observations. Uses WORK.INV_MEANS.
void FIT_SUMS_OF(int n, int m, const REAL_VARS& means, const REAL_VARS& coeffs, const SQUARE& moments,
                 const SQUARE& inverse, FIT_SUMS& sums);

// REGRESSION_STATISTICS from sums already formed (FIT_SUMS_OF, or the wide
// ones of a refinement).
void STATISTICS_FROM_SUMS(int n, int m, const REAL_VARS& coeffs, const SQUARE& moments, const SQUARE& inverse,
                          const FIT_SUMS& sums, REGRESSION_STATS& stats, REAL_VARS& coeffSE,
                          REAL_VARS& coeffT);

// The Frobenius norm of moments * inverse - I over the explaining block:
// about 0 after a sound inversion, 1 or more when it failed.
// Uses WORK.PRODUCT_CHECK.
void UNIT_MATRIX_DEVIATION(int m, const SQUARE& moments, const SQUARE& inverse, Real& deviation);

// For every observation 1..nobs the predicted value a + sum b(i)x(i) and
// the residual y - predicted; both MISSING_MARK for an excluded one.
void PREDICT_AND_RESIDUALS(int nobs, int m, const OBS_TABLE& data, const BOOL_OBS& excluded,
                           const INT_VARS& vars, Real intercept, const REAL_VARS& coeffs, REAL_OBS& predicted,
                           REAL_OBS& residuals);

// True when name equals one of list[1..k] exactly.
bool NAME_IN_LIST(const TEXT& name, int k, const NAME_LIST& list);
