#include "statistics/regression.h"

#include <cmath>

#include "statistics/store.h"

namespace {

// ---- Gauss-Jordan elimination ----

// Both copies of the explaining block, the right-hand side, the unit
// matrix that becomes the inverse, and no row used as pivot yet.
void LOAD_ELIMINATION(int m, const SQUARE& moments, const ELIMINATION_AREAS& a, REAL_VARS& coeffs,
                      SQUARE& inverse) {
    for (int i = 1; i <= m; i++) {
        coeffs[i] = moments[i][m + 1];
        a.PIVOT_MARKS[i] = m + i;
        for (int j = 1; j <= m; j++) {
            a.ELIM_WORK[i][j] = moments[i][j];
            inverse[i][j] = (i == j) ? 1.0L : 0.0L;
        }
    }
    a.ELIM_COPY = a.ELIM_WORK;
}

// Finished when the whole explaining block of ELIM_WORK is the unit matrix
// within ESTIMATION_TOLERANCE. Elements right of the diagonal count too: a row whose
// diagonal happens to be 1 after an earlier pivot is not yet reduced while
// its own column still holds other entries.
bool ELIMINATION_FINISHED(int m, const SQUARE& work) {
    for (int k = 1; k <= m; k++) {
        for (int j = 1; j <= m; j++) {
            Real unit = (k == j) ? 1.0L : 0.0L;
            if (std::fabs(work[k][j] - unit) > ESTIMATION_TOLERANCE) return false;
        }
    }
    return true;
}

// The first row not yet used whose diagonal element is not negligible;
// 0 when there is none (the block is singular).
int CHOOSE_PIVOT(int m, const SQUARE& work, const INT_VARS& marks) {
    for (int k = 1; k <= m; k++) {
        if (marks[k] != k && std::fabs(work[k][k]) >= ESTIMATION_TOLERANCE) return k;
    }
    return 0;
}

// Clears column p from every other row. The factors for the right-hand
// side and the inverse come from the unflushed copy.
void ELIMINATE_OTHER_ROWS(int m, int p, SQUARE& work, SQUARE& copy, REAL_VARS& coeffs, SQUARE& inverse) {
    for (int i = 1; i <= m; i++) {
        if (i == p) continue;
        // Column p of row i and row p stay as they are in this row's pass:
        // their elements are read once, as the same values every time.
        const Real workIp = work[i][p], workPp = work[p][p], copyIp = copy[i][p], copyPp = copy[p][p];
        coeffs[i] = coeffs[i] - (coeffs[p] * copyIp) / copyPp;
        Real* workI = &work[i][1] - 1;  // rows [1..m], checked by the indexes above
        Real* copyI = &copy[i][1] - 1;
        Real* inverseI = &inverse[i][1] - 1;
        const Real* workP = &work[p][1] - 1;
        const Real* copyP = &copy[p][1] - 1;
        const Real* inverseP = &inverse[p][1] - 1;
        for (int j = 1; j <= m; j++) {
            if (j != p) {
                workI[j] = workI[j] - (workP[j] * workIp) / workPp;
                copyI[j] = copyI[j] - (copyP[j] * copyIp) / copyPp;
            }
            inverseI[j] = inverseI[j] - (inverseP[j] * copyIp) / copyPp;
        }
    }
}

void SCALE_PIVOT_ROW(int m, int p, SQUARE& work, SQUARE& copy, REAL_VARS& coeffs, SQUARE& inverse) {
    coeffs[p] = coeffs[p] / copy[p][p];
    for (int j = 1; j <= m; j++) {
        if (j == p) continue;
        work[p][j] = work[p][j] / work[p][p];
        copy[p][j] = copy[p][j] / copy[p][p];
    }
    for (int j = 1; j <= m; j++) inverse[p][j] = inverse[p][j] / copy[p][p];
}

void SET_UNIT_COLUMN(int m, int p, SQUARE& work, SQUARE& copy) {
    for (int i = 1; i <= m; i++) {
        work[i][p] = 0;
        copy[i][p] = 0;
    }
    work[p][p] = 1;
    copy[p][p] = 1;
}

// Rounding noise in ELIM_WORK must not pass for a pivot or block the end.
void FLUSH_SMALL_ELEMENTS(int m, SQUARE& work) {
    for (int i = 1; i <= m; i++) {
        for (int j = 1; j <= m; j++) {
            if (std::fabs(work[i][j]) < ESTIMATION_TOLERANCE) work[i][j] = 0;
        }
    }
}

// ---- Statistics ----

// √x, or MISSING_MARK when x is negative (an inversion stopped on a
// singular block can leave such values).
Real ROOT_OR_MISSING(Real x) { return x < 0 ? MISSING_MARK : std::sqrt(x); }

Real SE_TIMES(Real root, Real residualSE) { return root == MISSING_MARK ? MISSING_MARK : root * residualSE; }

bool USABLE_SE(Real se) { return std::fabs(se) > ESTIMATION_TOLERANCE && se != MISSING_MARK; }

}  // namespace

void SOLVE_NORMAL_EQUATIONS(int m, const SQUARE& moments, const ELIMINATION_AREAS& areas, REAL_VARS& coeffs,
                            SQUARE& inverse) {
    SQUARE& work = areas.ELIM_WORK;
    SQUARE& copy = areas.ELIM_COPY;
    LOAD_ELIMINATION(m, moments, areas, coeffs, inverse);
    while (!ELIMINATION_FINISHED(m, work)) {
        int p = CHOOSE_PIVOT(m, work, areas.PIVOT_MARKS);
        if (p == 0) return;
        areas.PIVOT_MARKS[p] = p;
        ELIMINATE_OTHER_ROWS(m, p, work, copy, coeffs, inverse);
        SCALE_PIVOT_ROW(m, p, work, copy, coeffs, inverse);
        SET_UNIT_COLUMN(m, p, work, copy);
        FLUSH_SMALL_ELEMENTS(m, work);
    }
}

bool ELIMINATION_COMPLETE(int m, const INT_VARS& pivotMarks) {
    for (int i = 1; i <= m; i++) {
        if (pivotMarks[i] != i) return false;
    }
    return true;
}

void FIT_SUMS_OF(int n, int m, const REAL_VARS& means, const REAL_VARS& coeffs, const SQUARE& moments,
                 const SQUARE& inverse, FIT_SUMS& sums) {
    const int y = m + 1;
    Real explained = 0;
    for (int i = 1; i <= m; i++) explained = explained + coeffs[i] * means[i];
    sums.INTERCEPT = means[y] - explained;
    Real ssr = 0;
    for (int i = 1; i <= m; i++) ssr = ssr + coeffs[i] * moments[y][i];
    sums.EXPLAINED_SS = ssr;
    sums.RESIDUAL_SS = moments[y][y] - ssr;
    REAL_VARS& invMeans = *WORK.INV_MEANS;
    for (int j = 1; j <= m; j++) {
        Real s = 0;
        for (int i = 1; i <= m; i++) s = s + inverse[i][j] * means[i];
        invMeans[j] = s;
    }
    Real c = 0;
    for (int i = 1; i <= m; i++) c = c + invMeans[i] * means[i];
    sums.INTERCEPT_FACTOR = 1.0L / static_cast<Real>(n) + c;
}

void REGRESSION_STATISTICS(int n, int m, const REAL_VARS& means, const REAL_VARS& coeffs,
                           const SQUARE& moments, const SQUARE& inverse, REGRESSION_STATS& stats,
                           REAL_VARS& coeffSE, REAL_VARS& coeffT) {
    FIT_SUMS sums{};
    FIT_SUMS_OF(n, m, means, coeffs, moments, inverse, sums);
    STATISTICS_FROM_SUMS(n, m, coeffs, moments, inverse, sums, stats, coeffSE, coeffT);
}

void STATISTICS_FROM_SUMS(int n, int m, const REAL_VARS& coeffs, const SQUARE& moments, const SQUARE& inverse,
                          const FIT_SUMS& sums, REGRESSION_STATS& stats, REAL_VARS& coeffSE,
                          REAL_VARS& coeffT) {
    const int y = m + 1;
    const Real count = n;
    const Real residualDF = n - m - 1;
    stats.INTERCEPT = stats.RESIDUAL_SE = stats.RESIDUAL_SS = stats.INTERCEPT_SE = stats.INTERCEPT_T =
        stats.R_SQUARED = stats.ADJ_R_SQUARED = stats.F_VALUE = MISSING_MARK;
    for (int i = 1; i <= m; i++) coeffSE[i] = coeffT[i] = MISSING_MARK;

    stats.INTERCEPT = sums.INTERCEPT;
    const Real ssr = sums.EXPLAINED_SS;
    const Real sse = sums.RESIDUAL_SS;
    stats.RESIDUAL_SS = sse;
    // A negative sum is rounding in a perfect fit. Without a residual degree
    // of freedom (a caller that skipped the check) nothing more is defined.
    if (sse < 0 || residualDF < 1) return;

    stats.RESIDUAL_SE = std::sqrt(sse / residualDF);

    const Real c = sums.INTERCEPT_FACTOR;
    stats.INTERCEPT_SE = SE_TIMES(ROOT_OR_MISSING(c), stats.RESIDUAL_SE);
    for (int i = 1; i <= m; i++) coeffSE[i] = SE_TIMES(ROOT_OR_MISSING(inverse[i][i]), stats.RESIDUAL_SE);

    if (USABLE_SE(stats.INTERCEPT_SE)) stats.INTERCEPT_T = stats.INTERCEPT / stats.INTERCEPT_SE;
    for (int i = 1; i <= m; i++) {
        if (USABLE_SE(coeffSE[i])) coeffT[i] = coeffs[i] / coeffSE[i];
    }

    if (std::fabs(moments[y][y]) > ESTIMATION_TOLERANCE) stats.R_SQUARED = ssr / moments[y][y];
    Real r2 = stats.R_SQUARED;
    if (r2 < 2) stats.ADJ_R_SQUARED = 1 - ((1 - r2) * (count - 1)) / residualDF;
    if (std::fabs(1 - r2) > ESTIMATION_TOLERANCE && r2 < MISSING_MARK)
        stats.F_VALUE = ((residualDF * r2) / (1 - r2)) / m;
}

void UNIT_MATRIX_DEVIATION(int m, const SQUARE& moments, const SQUARE& inverse, Real& deviation) {
    SQUARE& product = *WORK.PRODUCT_CHECK;
    // Row by row of the inverse, so that the elements taken lie side by
    // side; each sum still adds its products in the order of k.
    for (int i = 1; i <= m; i++) {
        Real* row = &product[i][1] - 1;  // row[1..m]
        for (int j = 1; j <= m; j++) row[j] = 0;
        for (int k = 1; k <= m; k++) {
            const Real factor = moments[i][k];
            const Real* inverseK = &inverse[k][1] - 1;
            for (int j = 1; j <= m; j++) row[j] = row[j] + factor * inverseK[j];
        }
    }
    Real sum = 0;
    for (int i = 1; i <= m; i++) {
        for (int j = 1; j <= m; j++) {
            Real off = (i == j) ? product[i][j] - 1 : product[i][j];
            sum = sum + off * off;
        }
    }
    deviation = sum > 0 ? std::sqrt(sum) : 0;
}

void PREDICT_AND_RESIDUALS(int nobs, int m, const OBS_TABLE& data, const BOOL_OBS& excluded,
                           const INT_VARS& vars, Real intercept, const REAL_VARS& coeffs, REAL_OBS& predicted,
                           REAL_OBS& residuals) {
    // Variable by variable, the values of a variable side by side; each
    // prediction still adds its terms in the order of the variables.
    for (int j = 1; j <= nobs; j++) predicted[j] = intercept;
    for (int i = 1; i <= m; i++) {
        const Real c = coeffs[i];
        const Real* values = &data[vars[i]][1] - 1;  // values[1..nobs]
        for (int j = 1; j <= nobs; j++) predicted[j] = predicted[j] + c * values[j];
    }
    for (int j = 1; j <= nobs; j++) {
        if (excluded[j]) {
            predicted[j] = MISSING_MARK;
            residuals[j] = MISSING_MARK;
        } else {
            residuals[j] = data[vars[m + 1]][j] - predicted[j];
        }
    }
}

bool NAME_IN_LIST(const TEXT& name, int k, const NAME_LIST& list) {
    for (int i = 1; i <= k; i++) {
        if (list[i] == name) return true;
    }
    return false;
}
