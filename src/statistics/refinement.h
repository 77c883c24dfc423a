// Iterative refinement of a completed estimation: the Gauss-Jordan results
// of the normal equations made exact to the printed digits, where the
// 64-bit elimination alone loses them on nearly collinear data.
//
// The elimination decides as before whether the explaining block is regular
// (its pivots, flushes and stops); only when every explaining row was
// pivoted, and a bound of the error shows that the printed digits could be
// touched, are its results refined. The moments and means are accumulated
// again in pairs of reals (about 128 bits); the residuals of the normal
// equations and of the inverse are taken in that precision; COEFFS get
// correction steps with the inverse, and INVERSE Newton steps
// X + X(I - AX), each repeated while its correction shrinks (at most six;
// two or three are usual), a step that does not shrink it being dropped.
// Data whose elimination is far off (the inverse no contraction) thus keep
// their results and their deviation.
#pragma once

#include "platform/types.h"
#include "statistics/wide_real.h"

using WIDE_VARS = VECTOR<WIDE_REAL, MAX_VARS>;
using WIDE_SQUARE = MATRIX<WIDE_REAL, MAX_VARS, MAX_VARS>;

// A deviation from the mean as a pair, and the halves of its upper part,
// taken once per observation for the k(k+1)/2 products that use it.
struct DEVIATION_PARTS {
    Real HI, LO, HIGH_HALF, LOW_HALF;
};

// The refinement's work areas, allocated once with the others and passed
// in by the estimation: the wide means and moments of one estimation, the
// areas of the Newton steps, and the refined intercept and coefficients
// with the part a real cannot hold, which the predictions use.
struct REFINEMENT_AREAS {
    WIDE_VARS WIDE_MEANS;
    WIDE_SQUARE WIDE_MOMENTS;
    VECTOR<DEVIATION_PARTS, MAX_VARS> PARTS;
    SQUARE NEWTON_RESIDUAL;
    SQUARE CANDIDATE_INVERSE;
    SQUARE NEWTON_STEP;
    WIDE_VARS WIDE_COEFFS;
    WIDE_REAL WIDE_INTERCEPT;
};

// The sums of a fit that the statistics need beyond the vectors: the
// intercept, the explained and the residual sum of squares.
struct FIT_SUMS {
    Real INTERCEPT, EXPLAINED_SS, RESIDUAL_SS;
    Real
        INTERCEPT_FACTOR;  // 1/n + x'(inverse)x for the means x: the intercept's squared standard error over Se²
};

// For the m explaining variables vars[1..m] and the dependent vars[m+1] over
// the observations 1..nobs that excluded does not mark: refines coeffs and
// inverse from SOLVE_NORMAL_EQUATIONS, replaces means and moments by their
// values rounded from the wide sums, and gives the fit's sums from the wide
// values (n complete observations). refined is false (and nothing changed) when no step shrank
// either residual; then the sums are not set.
void REFINE_ESTIMATES(int m, int n, int nobs, const OBS_TABLE& data, const BOOL_OBS& excluded,
                      const INT_VARS& vars, REFINEMENT_AREAS& areas, REAL_VARS& means, SQUARE& moments,
                      REAL_VARS& coeffs, SQUARE& inverse, FIT_SUMS& sums, bool& refined);

// At most this many correction steps of each kind.
constexpr int MAX_REFINEMENT_STEPS = 6;

// The means of vars[1..k] from wide sums, rounded once: a mean that lies
// on a printed tie (data of few decimals) gets the side of its exact value.
void ACCURATE_MEANS(int k, int nobs, const OBS_TABLE& data, const BOOL_OBS& excluded, const INT_VARS& vars,
                    REFINEMENT_AREAS& areas, REAL_VARS& means);

// A bound of the relative error that the printed figures of an unrefined
// estimation may carry: the deviation of its inverse, the condition of the
// explaining block (in the units of each variable) times the rounding of
// the sums over n observations, and the cancellation in the residual sum
// of squares and the intercept. 1 when it cannot be formed.
Real EXPECTED_RELATIVE_ERROR(int m, int n, const REAL_VARS& means, const REAL_VARS& coeffs,
                             const SQUARE& moments, const SQUARE& inverse, const FIT_SUMS& sums,
                             Real deviation);

// Above this expected error a completed estimation is refined. Below it a
// figure of the regression's fields (seven significant digits in the
// usual range, eleven at most) is off by far less than its last digit; the
// refinement costs more than the rest of an analysis at capacity, so data
// of an ordinary condition are spared it.
constexpr Real REFINEMENT_THRESHOLD = 1.0E-13L;

// After a refinement: PREDICT_AND_RESIDUALS with the refined intercept and
// coefficients carried in pairs (those of REFINE_ESTIMATES in areas), each
// result rounded once.
void REFINED_PREDICTIONS(int nobs, int m, const OBS_TABLE& data, const BOOL_OBS& excluded,
                         const INT_VARS& vars, const REFINEMENT_AREAS& areas, REAL_OBS& predicted,
                         REAL_OBS& residuals);
