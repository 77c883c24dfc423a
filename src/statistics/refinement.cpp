#include "statistics/refinement.h"

#include <cfloat>
#include <cmath>

#include "statistics/wide_real.h"

namespace {

using WIDE_VARS = VECTOR<WIDE_REAL, MAX_VARS>;
using WIDE_SQUARE = MATRIX<WIDE_REAL, MAX_VARS, MAX_VARS>;

// A deviation from the mean as a pair, and the halves of its upper part,
// taken once per observation for the k(k+1)/2 products that use it.
struct DEVIATION_PARTS {
    Real HI, LO, HIGH_HALF, LOW_HALF;
};

// The refinement's own areas: the wide means and moments of one estimation.
WIDE_VARS WIDE_MEANS;
WIDE_SQUARE WIDE_MOMENTS;
VECTOR<DEVIATION_PARTS, MAX_VARS> PARTS;
SQUARE NEWTON_RESIDUAL;
SQUARE CANDIDATE_INVERSE;
SQUARE NEWTON_STEP;
WIDE_VARS WIDE_COEFFS;  // the refined coefficients with the part a real cannot hold
WIDE_REAL WIDE_INTERCEPT;

void WIDE_MEANS_OF(int k, int nobs, const OBS_TABLE& data, const BOOL_OBS& excluded, const INT_VARS& vars) {
    Real count = 0;
    for (int i = 1; i <= k; i++) WIDE_MEANS[i] = WIDE_REAL{};
    for (int j = 1; j <= nobs; j++) {
        if (excluded[j]) continue;
        for (int i = 1; i <= k; i++) WIDE_MEANS[i] = WIDE_ADD(WIDE_MEANS[i], WIDE_REAL{data[vars[i]][j], 0});
        count = count + 1;
    }
    for (int i = 1; i <= k; i++) WIDE_MEANS[i] = WIDE_DIVIDE_REAL(WIDE_MEANS[i], count);
}

// acc + a × b, the product exact before it is added.
void ADD_PRODUCT(WIDE_REAL& acc, const DEVIATION_PARTS& a, const DEVIATION_PARTS& b) {
    Real p = a.HI * b.HI;
    Real e = ((a.HIGH_HALF * b.HIGH_HALF - p) + a.HIGH_HALF * b.LOW_HALF + a.LOW_HALF * b.HIGH_HALF) +
             a.LOW_HALF * b.LOW_HALF;
    e = e + (a.HI * b.LO + a.LO * b.HI);
    WIDE_REAL s = TWO_SUM(acc.HI, p);
    acc = QUICK_TWO_SUM(s.HI, s.LO + (acc.LO + e));
}

// The centred cross products of the k variables in one pass, wide.
void WIDE_MOMENTS_OF(int k, int nobs, const OBS_TABLE& data, const BOOL_OBS& excluded, const INT_VARS& vars) {
    for (int i = 1; i <= k; i++) {
        for (int l = i; l <= k; l++) WIDE_MOMENTS[i][l] = WIDE_REAL{};
    }
    for (int j = 1; j <= nobs; j++) {
        if (excluded[j]) continue;
        for (int i = 1; i <= k; i++) {
            WIDE_REAL d = WIDE_ADD(WIDE_REAL{data[vars[i]][j], 0}, WIDE_NEGATE(WIDE_MEANS[i]));
            DEVIATION_PARTS& part = PARTS[i];
            part.HI = d.HI;
            part.LO = d.LO;
            SPLIT_HALVES(d.HI, part.HIGH_HALF, part.LOW_HALF);
        }
        for (int i = 1; i <= k; i++) {
            for (int l = i; l <= k; l++) ADD_PRODUCT(WIDE_MOMENTS[i][l], PARTS[i], PARTS[l]);
        }
    }
    for (int i = 1; i <= k; i++) {
        for (int l = 1; l < i; l++) WIDE_MOMENTS[i][l] = WIDE_MOMENTS[l][i];
    }
}

// ---- The normal equations ----

// The correction of x that the inverse gives for r = b - A x, with r taken
// wide from the wide moments; returns the size of the correction with
// each variable in its own units. On nearly collinear data the residual
// itself is dominated by the rounding of x to reals, while the correction
// still shows how far x is from the solution: the correction measures the
// progress.
Real COEFF_CORRECTION(int m, const SQUARE& inverse, const REAL_VARS& x, REAL_VARS& correction) {
    REAL_VARS r;
    for (int i = 1; i <= m; i++) {
        WIDE_REAL s = WIDE_MOMENTS[i][m + 1];
        for (int k = 1; k <= m; k++) s = WIDE_ADD(s, WIDE_NEGATE(WIDE_TIMES_REAL(WIDE_MOMENTS[i][k], x[k])));
        r[i] = ROUNDED(s);
    }
    Real size = 0;
    for (int i = 1; i <= m; i++) {
        Real c = 0;
        for (int k = 1; k <= m; k++) c = c + inverse[i][k] * r[k];
        correction[i] = c;
        size = size + std::fabs(c) * std::sqrt(WIDE_MOMENTS[i][i].HI);
    }
    return size;
}

bool REFINE_COEFFS(int m, const SQUARE& inverse, REAL_VARS& coeffs) {
    REAL_VARS correction, candidate, candidateCorrection;
    Real size = COEFF_CORRECTION(m, inverse, coeffs, correction);
    bool improved = false;
    for (int step = 1; step <= MAX_REFINEMENT_STEPS && size > 0; step++) {
        for (int i = 1; i <= m; i++) candidate[i] = coeffs[i] + correction[i];
        Real candidateSize = COEFF_CORRECTION(m, inverse, candidate, candidateCorrection);
        if (!(candidateSize < size)) break;  // a step that does not shrink the correction is dropped
        coeffs = candidate;
        correction = candidateCorrection;
        size = candidateSize;
        improved = true;
    }
    // The last correction is kept beside the coefficients: the intercept
    // and the predicted values cancel large terms on collinear data.
    for (int i = 1; i <= m; i++) WIDE_COEFFS[i] = TWO_SUM(coeffs[i], correction[i]);
    return improved;
}

// ---- The inverse ----

// The Newton correction X R of X, R = I - A X taken wide; returns its
// Frobenius norm in the units of the variables (the progress measure, as
// for the coefficients).
Real NEWTON_CORRECTION(int m, const SQUARE& x, SQUARE& correction) {
    for (int i = 1; i <= m; i++) {
        for (int j = 1; j <= m; j++) {
            WIDE_REAL s{i == j ? 1.0L : 0.0L, 0};
            for (int k = 1; k <= m; k++)
                s = WIDE_ADD(s, WIDE_NEGATE(WIDE_TIMES_REAL(WIDE_MOMENTS[i][k], x[k][j])));
            NEWTON_RESIDUAL[i][j] = ROUNDED(s);
        }
    }
    Real sum = 0;
    for (int i = 1; i <= m; i++) {
        for (int j = 1; j <= m; j++) {
            Real c = 0;
            for (int k = 1; k <= m; k++) c = c + x[i][k] * NEWTON_RESIDUAL[k][j];
            correction[i][j] = c;
            Real scaled = c * std::sqrt(WIDE_MOMENTS[i][i].HI * WIDE_MOMENTS[j][j].HI);
            sum = sum + scaled * scaled;
        }
    }
    return std::sqrt(sum);
}

bool REFINE_INVERSE(int m, SQUARE& inverse) {
    Real size = NEWTON_CORRECTION(m, inverse, NEWTON_STEP);
    bool improved = false;
    for (int step = 1; step <= MAX_REFINEMENT_STEPS && size > 0; step++) {
        for (int i = 1; i <= m; i++) {
            for (int j = 1; j <= m; j++) CANDIDATE_INVERSE[i][j] = inverse[i][j] + NEWTON_STEP[i][j];
        }
        Real candidateSize = NEWTON_CORRECTION(m, CANDIDATE_INVERSE, NEWTON_STEP);
        if (!(candidateSize < size)) break;  // a step that does not shrink the correction is dropped
        for (int i = 1; i <= m; i++) {
            for (int j = 1; j <= m; j++) inverse[i][j] = CANDIDATE_INVERSE[i][j];
        }
        size = candidateSize;
        improved = true;
    }
    return improved;
}

// ---- The sums of the fit ----

// x'A^-1 x for the means x of the explaining variables, with A^-1 x
// refined like the coefficients and carried in pairs: the intercept's
// standard error cancels large terms on collinear data.
WIDE_REAL MEANS_FORM(int m, const SQUARE& inverse) {
    WIDE_VARS z;
    for (int i = 1; i <= m; i++) z[i] = WIDE_REAL{};
    // Each step costs only m² products: more of them than for the
    // coefficients, which serve the slower contraction at the edge of
    // the reals.
    for (int step = 1; step <= 2 * MAX_REFINEMENT_STEPS; step++) {
        REAL_VARS r;
        for (int i = 1; i <= m; i++) {
            WIDE_REAL s = WIDE_MEANS[i];
            for (int k = 1; k <= m; k++) s = WIDE_ADD(s, WIDE_NEGATE(WIDE_TIMES(WIDE_MOMENTS[i][k], z[k])));
            r[i] = ROUNDED(s);
        }
        for (int i = 1; i <= m; i++) {
            Real correction = 0;
            for (int k = 1; k <= m; k++) correction = correction + inverse[i][k] * r[k];
            z[i] = WIDE_ADD(z[i], WIDE_REAL{correction, 0});
        }
    }
    WIDE_REAL form{};
    for (int i = 1; i <= m; i++) form = WIDE_ADD(form, WIDE_TIMES(WIDE_MEANS[i], z[i]));
    return form;
}

void WIDE_FIT_SUMS(int m, int n, const SQUARE& inverse, FIT_SUMS& sums) {
    const int y = m + 1;
    WIDE_REAL explained{};
    WIDE_INTERCEPT = WIDE_MEANS[y];
    for (int i = 1; i <= m; i++) {
        explained = WIDE_ADD(explained, WIDE_TIMES(WIDE_MOMENTS[y][i], WIDE_COEFFS[i]));
        WIDE_INTERCEPT = WIDE_ADD(WIDE_INTERCEPT, WIDE_NEGATE(WIDE_TIMES(WIDE_MEANS[i], WIDE_COEFFS[i])));
    }
    sums.INTERCEPT = ROUNDED(WIDE_INTERCEPT);
    sums.EXPLAINED_SS = ROUNDED(explained);
    sums.RESIDUAL_SS = ROUNDED(WIDE_ADD(WIDE_MOMENTS[y][y], WIDE_NEGATE(explained)));
    sums.INTERCEPT_FACTOR =
        ROUNDED(WIDE_ADD(WIDE_DIVIDE_REAL(WIDE_REAL{1, 0}, static_cast<Real>(n)), MEANS_FORM(m, inverse)));
}

}  // namespace

void ACCURATE_MEANS(int k, int nobs, const OBS_TABLE& data, const BOOL_OBS& excluded, const INT_VARS& vars,
                    REAL_VARS& means) {
    WIDE_MEANS_OF(k, nobs, data, excluded, vars);
    for (int i = 1; i <= k; i++) means[i] = ROUNDED(WIDE_MEANS[i]);
}

Real EXPECTED_RELATIVE_ERROR(int m, int n, const REAL_VARS& means, const REAL_VARS& coeffs,
                             const SQUARE& moments, const SQUARE& inverse, const FIT_SUMS& sums,
                             Real deviation) {
    // The condition of the explaining block with every variable in its own
    // units (the elimination's errors do not depend on the scales).
    Real scaledNorm = 0, scaledInverseNorm = 0;
    for (int i = 1; i <= m; i++) {
        for (int j = 1; j <= m; j++) {
            Real scale = std::sqrt(std::fabs(moments[i][i] * moments[j][j]));
            scaledNorm = scaledNorm + std::fabs(moments[i][j]) / scale;
            scaledInverseNorm = scaledInverseNorm + std::fabs(inverse[i][j]) * scale;
        }
    }
    // A sum over the observations is off by about sqrt(n) roundings, one
    // over the explaining variables by at most m.
    const Real unit = LDBL_EPSILON / 2;
    const Real overObservations = std::sqrt(static_cast<Real>(n)) * unit;
    const Real overVariables = m * unit;
    // What the residual sum of squares and the intercept lose by cancelling.
    const int y = m + 1;
    Real terms = std::fabs(means[y]);
    for (int i = 1; i <= m; i++) terms = terms + std::fabs(coeffs[i] * means[i]);
    Real residualLoss = std::fabs(moments[y][y]) / std::fabs(sums.RESIDUAL_SS) * overObservations;
    Real interceptLoss = terms / std::fabs(sums.INTERCEPT) * overVariables;
    Real error = deviation + scaledNorm * scaledInverseNorm * overObservations + residualLoss + interceptLoss;
    return std::isfinite(error) ? error : 1.0L;
}

void REFINE_ESTIMATES(int m, int n, int nobs, const OBS_TABLE& data, const BOOL_OBS& excluded,
                      const INT_VARS& vars, REAL_VARS& means, SQUARE& moments, REAL_VARS& coeffs,
                      SQUARE& inverse, FIT_SUMS& sums, bool& refined) {
    const int k = m + 1;
    WIDE_MEANS_OF(k, nobs, data, excluded, vars);
    WIDE_MOMENTS_OF(k, nobs, data, excluded, vars);
    bool inverseRefined = REFINE_INVERSE(m, inverse);
    bool coeffsRefined = REFINE_COEFFS(m, inverse, coeffs);
    refined = inverseRefined || coeffsRefined;
    if (!refined) return;
    for (int i = 1; i <= k; i++) {
        means[i] = ROUNDED(WIDE_MEANS[i]);
        for (int l = 1; l <= k; l++) moments[i][l] = ROUNDED(WIDE_MOMENTS[i][l]);
    }
    WIDE_FIT_SUMS(m, n, inverse, sums);
}

void REFINED_PREDICTIONS(int nobs, int m, const OBS_TABLE& data, const BOOL_OBS& excluded,
                         const INT_VARS& vars, REAL_OBS& predicted, REAL_OBS& residuals) {
    for (int j = 1; j <= nobs; j++) {
        if (excluded[j]) {
            predicted[j] = MISSING_MARK;
            residuals[j] = MISSING_MARK;
            continue;
        }
        WIDE_REAL p = WIDE_INTERCEPT;
        for (int i = 1; i <= m; i++) p = WIDE_ADD(p, WIDE_TIMES_REAL(WIDE_COEFFS[i], data[vars[i]][j]));
        predicted[j] = ROUNDED(p);
        residuals[j] = ROUNDED(WIDE_ADD(WIDE_REAL{data[vars[m + 1]][j], 0}, WIDE_NEGATE(p)));
    }
}
