#include "statistics/refinement.h"

#include <cfloat>
#include <cmath>

#include "statistics/wide_real.h"

namespace {

void WIDE_MEANS_OF(int k, int nobs, const OBS_TABLE& data, const BOOL_OBS& excluded, const INT_VARS& vars,
                   WIDE_VARS& wideMeans) {
    // Variable by variable, each sum over the observations in their order:
    // the sum stays in registers while the values lie side by side.
    Real count = 0;
    for (int j = 1; j <= nobs; j++) {
        if (!excluded[j]) count = count + 1;
    }
    for (int i = 1; i <= k; i++) {
        const Real* values = &data[vars[i]][1] - 1;  // values[1..nobs]
        WIDE_REAL sum{};
        for (int j = 1; j <= nobs; j++) {
            if (!excluded[j]) sum = WIDE_ADD(sum, WIDE_REAL{values[j], 0});
        }
        wideMeans[i] = WIDE_DIVIDE_REAL(sum, count);
    }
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
void WIDE_MOMENTS_OF(int k, int nobs, const OBS_TABLE& data, const BOOL_OBS& excluded, const INT_VARS& vars,
                     REFINEMENT_AREAS& a) {
    for (int i = 1; i <= k; i++) {
        for (int l = i; l <= k; l++) a.WIDE_MOMENTS[i][l] = WIDE_REAL{};
    }
    for (int j = 1; j <= nobs; j++) {
        if (excluded[j]) continue;
        for (int i = 1; i <= k; i++) {
            WIDE_REAL d = WIDE_ADD(WIDE_REAL{data[vars[i]][j], 0}, WIDE_NEGATE(a.WIDE_MEANS[i]));
            DEVIATION_PARTS& part = a.PARTS[i];
            part.HI = d.HI;
            part.LO = d.LO;
            SPLIT_HALVES(d.HI, part.HIGH_HALF, part.LOW_HALF);
        }
        for (int i = 1; i <= k; i++) {
            for (int l = i; l <= k; l++) ADD_PRODUCT(a.WIDE_MOMENTS[i][l], a.PARTS[i], a.PARTS[l]);
        }
    }
    for (int i = 1; i <= k; i++) {
        for (int l = 1; l < i; l++) a.WIDE_MOMENTS[i][l] = a.WIDE_MOMENTS[l][i];
    }
}

// ---- The normal equations ----

// The correction of x that the inverse gives for r = b - A x, with r taken
// wide from the wide moments; returns the size of the correction with
// each variable in its own units. On nearly collinear data the residual
// itself is dominated by the rounding of x to reals, while the correction
// still shows how far x is from the solution: the correction measures the
// progress.
Real COEFF_CORRECTION(int m, const WIDE_SQUARE& wideMoments, const SQUARE& inverse, const REAL_VARS& x,
                      REAL_VARS& correction) {
    REAL_VARS r;
    for (int i = 1; i <= m; i++) {
        WIDE_REAL s = wideMoments[i][m + 1];
        for (int k = 1; k <= m; k++) s = WIDE_ADD(s, WIDE_NEGATE(WIDE_TIMES_REAL(wideMoments[i][k], x[k])));
        r[i] = ROUNDED(s);
    }
    Real size = 0;
    for (int i = 1; i <= m; i++) {
        Real c = 0;
        for (int k = 1; k <= m; k++) c = c + inverse[i][k] * r[k];
        correction[i] = c;
        size = size + std::fabs(c) * std::sqrt(wideMoments[i][i].HI);
    }
    return size;
}

bool REFINE_COEFFS(int m, REFINEMENT_AREAS& a, const SQUARE& inverse, REAL_VARS& coeffs) {
    REAL_VARS correction, candidate, candidateCorrection;
    Real size = COEFF_CORRECTION(m, a.WIDE_MOMENTS, inverse, coeffs, correction);
    bool improved = false;
    for (int step = 1; step <= MAX_REFINEMENT_STEPS && size > 0; step++) {
        for (int i = 1; i <= m; i++) candidate[i] = coeffs[i] + correction[i];
        Real candidateSize = COEFF_CORRECTION(m, a.WIDE_MOMENTS, inverse, candidate, candidateCorrection);
        if (!(candidateSize < size)) break;  // a step that does not shrink the correction is dropped
        coeffs = candidate;
        correction = candidateCorrection;
        size = candidateSize;
        improved = true;
    }
    // The last correction is kept beside the coefficients: the intercept
    // and the predicted values cancel large terms on collinear data.
    for (int i = 1; i <= m; i++) a.WIDE_COEFFS[i] = TWO_SUM(coeffs[i], correction[i]);
    return improved;
}

// ---- The inverse ----

// The Newton correction X R of X, R = I - A X taken wide; returns its
// Frobenius norm in the units of the variables (the progress measure, as
// for the coefficients).
Real NEWTON_CORRECTION(int m, const WIDE_SQUARE& wideMoments, const SQUARE& x, SQUARE& residual,
                       SQUARE& correction) {
    for (int i = 1; i <= m; i++) {
        for (int j = 1; j <= m; j++) {
            WIDE_REAL s{i == j ? 1.0L : 0.0L, 0};
            for (int k = 1; k <= m; k++)
                s = WIDE_ADD(s, WIDE_NEGATE(WIDE_TIMES_REAL(wideMoments[i][k], x[k][j])));
            residual[i][j] = ROUNDED(s);
        }
    }
    Real sum = 0;
    for (int i = 1; i <= m; i++) {
        for (int j = 1; j <= m; j++) {
            Real c = 0;
            for (int k = 1; k <= m; k++) c = c + x[i][k] * residual[k][j];
            correction[i][j] = c;
            Real scaled = c * std::sqrt(wideMoments[i][i].HI * wideMoments[j][j].HI);
            sum = sum + scaled * scaled;
        }
    }
    return std::sqrt(sum);
}

bool REFINE_INVERSE(int m, REFINEMENT_AREAS& a, SQUARE& inverse) {
    Real size = NEWTON_CORRECTION(m, a.WIDE_MOMENTS, inverse, a.NEWTON_RESIDUAL, a.NEWTON_STEP);
    bool improved = false;
    for (int step = 1; step <= MAX_REFINEMENT_STEPS && size > 0; step++) {
        for (int i = 1; i <= m; i++) {
            for (int j = 1; j <= m; j++) a.CANDIDATE_INVERSE[i][j] = inverse[i][j] + a.NEWTON_STEP[i][j];
        }
        Real candidateSize =
            NEWTON_CORRECTION(m, a.WIDE_MOMENTS, a.CANDIDATE_INVERSE, a.NEWTON_RESIDUAL, a.NEWTON_STEP);
        if (!(candidateSize < size)) break;  // a step that does not shrink the correction is dropped
        for (int i = 1; i <= m; i++) {
            for (int j = 1; j <= m; j++) inverse[i][j] = a.CANDIDATE_INVERSE[i][j];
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
WIDE_REAL MEANS_FORM(int m, const REFINEMENT_AREAS& a, const SQUARE& inverse) {
    WIDE_VARS z;
    for (int i = 1; i <= m; i++) z[i] = WIDE_REAL{};
    // Each step costs only m² products: more of them than for the
    // coefficients, which serve the slower contraction at the edge of
    // the reals.
    for (int step = 1; step <= 2 * MAX_REFINEMENT_STEPS; step++) {
        REAL_VARS r;
        for (int i = 1; i <= m; i++) {
            WIDE_REAL s = a.WIDE_MEANS[i];
            for (int k = 1; k <= m; k++) s = WIDE_ADD(s, WIDE_NEGATE(WIDE_TIMES(a.WIDE_MOMENTS[i][k], z[k])));
            r[i] = ROUNDED(s);
        }
        for (int i = 1; i <= m; i++) {
            Real correction = 0;
            for (int k = 1; k <= m; k++) correction = correction + inverse[i][k] * r[k];
            z[i] = WIDE_ADD(z[i], WIDE_REAL{correction, 0});
        }
    }
    WIDE_REAL form{};
    for (int i = 1; i <= m; i++) form = WIDE_ADD(form, WIDE_TIMES(a.WIDE_MEANS[i], z[i]));
    return form;
}

void WIDE_FIT_SUMS(int m, int n, REFINEMENT_AREAS& a, const SQUARE& inverse, FIT_SUMS& sums) {
    const int y = m + 1;
    WIDE_REAL explained{};
    a.WIDE_INTERCEPT = a.WIDE_MEANS[y];
    for (int i = 1; i <= m; i++) {
        explained = WIDE_ADD(explained, WIDE_TIMES(a.WIDE_MOMENTS[y][i], a.WIDE_COEFFS[i]));
        a.WIDE_INTERCEPT =
            WIDE_ADD(a.WIDE_INTERCEPT, WIDE_NEGATE(WIDE_TIMES(a.WIDE_MEANS[i], a.WIDE_COEFFS[i])));
    }
    sums.INTERCEPT = ROUNDED(a.WIDE_INTERCEPT);
    sums.EXPLAINED_SS = ROUNDED(explained);
    sums.RESIDUAL_SS = ROUNDED(WIDE_ADD(a.WIDE_MOMENTS[y][y], WIDE_NEGATE(explained)));
    sums.INTERCEPT_FACTOR =
        ROUNDED(WIDE_ADD(WIDE_DIVIDE_REAL(WIDE_REAL{1, 0}, static_cast<Real>(n)), MEANS_FORM(m, a, inverse)));
}

}  // namespace

void ACCURATE_MEANS(int k, int nobs, const OBS_TABLE& data, const BOOL_OBS& excluded, const INT_VARS& vars,
                    REFINEMENT_AREAS& areas, REAL_VARS& means) {
    WIDE_MEANS_OF(k, nobs, data, excluded, vars, areas.WIDE_MEANS);
    for (int i = 1; i <= k; i++) means[i] = ROUNDED(areas.WIDE_MEANS[i]);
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
                      const INT_VARS& vars, REFINEMENT_AREAS& areas, REAL_VARS& means, SQUARE& moments,
                      REAL_VARS& coeffs, SQUARE& inverse, FIT_SUMS& sums, bool& refined) {
    const int k = m + 1;
    WIDE_MEANS_OF(k, nobs, data, excluded, vars, areas.WIDE_MEANS);
    WIDE_MOMENTS_OF(k, nobs, data, excluded, vars, areas);
    bool inverseRefined = REFINE_INVERSE(m, areas, inverse);
    bool coeffsRefined = REFINE_COEFFS(m, areas, inverse, coeffs);
    refined = inverseRefined || coeffsRefined;
    if (!refined) return;
    for (int i = 1; i <= k; i++) {
        means[i] = ROUNDED(areas.WIDE_MEANS[i]);
        for (int l = 1; l <= k; l++) moments[i][l] = ROUNDED(areas.WIDE_MOMENTS[i][l]);
    }
    WIDE_FIT_SUMS(m, n, areas, inverse, sums);
}

void REFINED_PREDICTIONS(int nobs, int m, const OBS_TABLE& data, const BOOL_OBS& excluded,
                         const INT_VARS& vars, const REFINEMENT_AREAS& areas, REAL_OBS& predicted,
                         REAL_OBS& residuals) {
    for (int j = 1; j <= nobs; j++) {
        if (excluded[j]) {
            predicted[j] = MISSING_MARK;
            residuals[j] = MISSING_MARK;
            continue;
        }
        WIDE_REAL p = areas.WIDE_INTERCEPT;
        for (int i = 1; i <= m; i++) p = WIDE_ADD(p, WIDE_TIMES_REAL(areas.WIDE_COEFFS[i], data[vars[i]][j]));
        predicted[j] = ROUNDED(p);
        residuals[j] = ROUNDED(WIDE_ADD(WIDE_REAL{data[vars[m + 1]][j], 0}, WIDE_NEGATE(p)));
    }
}
