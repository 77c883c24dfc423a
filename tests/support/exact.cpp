/*
 * Builds an exact reference fit. Each stored real becomes its exact rational, and the means and
 * centred moment matrix are summed in rationals. The explaining block is inverted by Gauss-Jordan,
 * and from that inverse come the coefficients, intercept, residuals, squared standard errors and
 * summary figures, with no rounding. Only steps that need a square root or a comparison with a
 * computed real pass through 256-bit floats, by WIDE, WIDE_ROOT, EXACT_T and AGREE.
 */
#include "support/exact.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int WIDE_BITS = 256;

using QMATRIX = std::vector<std::vector<mpq_class>>;

// The matrix is (n + 1) square so that rows and columns can be indexed 1..n directly, with index 0
// left unused.
QMATRIX ZERO_MATRIX(int n) { return QMATRIX(n + 1, std::vector<mpq_class>(n + 1, mpq_class(0))); }

// Gauss-Jordan on an exact copy of a[1..m][1..m]; false when singular.
bool EXACT_INVERT(int m, QMATRIX a, QMATRIX& inverse) {
    inverse = ZERO_MATRIX(m);
    for (int i = 1; i <= m; i++) inverse[i][i] = 1;
    for (int p = 1; p <= m; p++) {
        // In exact arithmetic any nonzero entry is a valid pivot, so the first nonzero at or below
        // the diagonal is taken. A column with none there means the matrix is singular.
        int r = p;
        while (r <= m && a[r][p] == 0) r++;
        if (r > m) return false;
        // Every row swap and scaling is applied to both matrices. Once a has become the identity,
        // inverse holds the product of all the row operations, which is the inverse of a.
        std::swap(a[r], a[p]);
        std::swap(inverse[r], inverse[p]);
        mpq_class pivot = a[p][p];
        for (int j = 1; j <= m; j++) {
            a[p][j] /= pivot;
            inverse[p][j] /= pivot;
        }
        for (int i = 1; i <= m; i++) {
            // Elimination clears the pivot column above as well as below the pivot. Rows already
            // zero in that column are skipped.
            if (i == p || a[i][p] == 0) continue;
            mpq_class f = a[i][p];
            for (int j = 1; j <= m; j++) {
                a[i][j] -= f * a[p][j];
                inverse[i][j] -= f * inverse[p][j];
            }
        }
    }
    return true;
}

}  // namespace

mpq_class EXACT(Real x) {
    if (x == 0) return mpq_class(0);
    int e = 0;
    Real f = std::frexp(x, &e);
    bool negative = f < 0;
    if (negative) f = -f;
    // f is in [0.5, 1); times 2^64 it is the 64-bit mantissa, an integer.
    auto mantissa = static_cast<unsigned long>(std::ldexp(f, 64));
    mpq_class q{mpz_class(mantissa)};
    // For example, x = 3 gives f = 0.75 and e = 2, so the mantissa is 3·2^62 and shift is −62;
    // dividing by 2^62 gives exactly 3 back.
    int shift = e - 64;
    if (shift >= 0) {
        mpq_mul_2exp(q.get_mpq_t(), q.get_mpq_t(), static_cast<mp_bitcnt_t>(shift));
    } else {
        mpq_div_2exp(q.get_mpq_t(), q.get_mpq_t(), static_cast<mp_bitcnt_t>(-shift));
    }
    return negative ? mpq_class(-q) : q;
}

mpf_class WIDE(const mpq_class& q) {
    mpf_class f(0, WIDE_BITS);
    f = q;
    return f;
}

mpf_class WIDE_ROOT(const mpq_class& q) {
    mpf_class f(0, WIDE_BITS);
    f = sqrt(WIDE(q));
    return f;
}

std::string WIDE_TEXT(const mpf_class& x) {
    char text[80];
    // %Fg prints the mpf value in %g style with 25 significant digits, well within the 80-byte
    // buffer.
    gmp_snprintf(text, sizeof text, "%.25Fg", x.get_mpf_t());
    return text;
}

mpf_class EXACT_T(const mpq_class& b, const mpq_class& seSquared) {
    mpf_class t(0, WIDE_BITS);
    // Only the denominator is a root, so t keeps the sign of b.
    t = WIDE(b) / WIDE_ROOT(seSquared);
    return t;
}

EXACT_FIT EXACT_LEAST_SQUARES(const std::vector<std::vector<Real>>& x, const std::vector<Real>& y) {
    EXACT_FIT fit;
    const int m = static_cast<int>(x.size());
    const int n = static_cast<int>(y.size());
    fit.N = n;
    fit.M = m;
    // Column v of the model: explaining 1..m, dependent m + 1.
    std::vector<std::vector<mpq_class>> col(m + 2, std::vector<mpq_class>(n + 1));
    for (int j = 1; j <= n; j++) {
        for (int v = 1; v <= m; v++) col[v][j] = EXACT(x[v - 1][j - 1]);
        col[m + 1][j] = EXACT(y[j - 1]);
    }
    fit.MEANS.assign(m + 2, mpq_class(0));
    for (int v = 1; v <= m + 1; v++) {
        for (int j = 1; j <= n; j++) fit.MEANS[v] += col[v][j];
        // Each mean divides by n, the number of entries in y; every x column is read for the same
        // n observations.
        fit.MEANS[v] /= n;
    }
    fit.MOMENTS = ZERO_MATRIX(m + 1);
    for (int a = 1; a <= m + 1; a++) {
        for (int b = 1; b <= m + 1; b++) {
            // MOMENTS[a][b] is a centred sum of cross products. Column m + 1 pairs each variable
            // with y, and [m+1][m+1] is the total sum of squares of y.
            for (int j = 1; j <= n; j++)
                fit.MOMENTS[a][b] += (col[a][j] - fit.MEANS[a]) * (col[b][j] - fit.MEANS[b]);
        }
    }
    QMATRIX block = ZERO_MATRIX(m);
    for (int a = 1; a <= m; a++) {
        for (int b = 1; b <= m; b++) block[a][b] = fit.MOMENTS[a][b];
    }
    // On a singular block the fit returns here with only N, M, MEANS, MOMENTS and a partly reduced
    // INVERSE set; every later field keeps its default.
    fit.REGULAR = EXACT_INVERT(m, block, fit.INVERSE);
    if (!fit.REGULAR) return fit;

    const int y1 = m + 1;
    fit.COEFFS.assign(m + 1, mpq_class(0));
    for (int i = 1; i <= m; i++) {
        for (int k = 1; k <= m; k++) fit.COEFFS[i] += fit.INVERSE[i][k] * fit.MOMENTS[k][y1];
    }
    fit.INTERCEPT = fit.MEANS[y1];
    // The intercept makes the fitted plane pass through the point of means.
    for (int i = 1; i <= m; i++) fit.INTERCEPT -= fit.COEFFS[i] * fit.MEANS[i];

    fit.PREDICTED.assign(n + 1, mpq_class(0));
    fit.RESIDUALS.assign(n + 1, mpq_class(0));
    fit.RESIDUAL_SS = 0;
    for (int j = 1; j <= n; j++) {
        mpq_class p = fit.INTERCEPT;
        for (int i = 1; i <= m; i++) p += fit.COEFFS[i] * col[i][j];
        fit.PREDICTED[j] = p;
        fit.RESIDUALS[j] = col[y1][j] - p;
        fit.RESIDUAL_SS += fit.RESIDUALS[j] * fit.RESIDUALS[j];
    }
    // One degree of freedom is used per coefficient plus one for the intercept; for example, n =
    // 10 and m = 2 leave 7.
    const mpq_class df = n - m - 1;
    fit.RESIDUAL_SE_SQ = fit.RESIDUAL_SS / df;
    mpq_class quad = 0;
    for (int i = 1; i <= m; i++) {
        for (int k = 1; k <= m; k++) quad += fit.MEANS[i] * fit.INVERSE[i][k] * fit.MEANS[k];
    }
    // The intercept variance is s²(1/n + x̄ᵀS⁻¹x̄), where quad is that quadratic form in the
    // means.
    fit.INTERCEPT_SE_SQ = fit.RESIDUAL_SE_SQ * (mpq_class(1) / n + quad);
    fit.COEFF_SE_SQ.assign(m + 1, mpq_class(0));
    for (int i = 1; i <= m; i++) fit.COEFF_SE_SQ[i] = fit.RESIDUAL_SE_SQ * fit.INVERSE[i][i];

    // A constant dependent variable or a perfect fit leaves the figures
    // that would divide by zero at 0.
    const mpq_class& syy = fit.MOMENTS[y1][y1];
    if (syy != 0) {
        fit.R_SQUARED = (syy - fit.RESIDUAL_SS) / syy;
        fit.ADJ_R_SQUARED = 1 - (1 - fit.R_SQUARED) * (n - 1) / df;
    }
    // F divides by 1 − R², which is zero when the residual sum is zero, hence the second
    // condition.
    if (syy != 0 && fit.RESIDUAL_SS != 0) fit.F_VALUE = (fit.R_SQUARED / m) / ((1 - fit.R_SQUARED) / df);
    mpq_class steps = 0;
    // Durbin-Watson is the sum of squared differences of consecutive residuals over the residual
    // sum. The loop starts at j = 2 because each step needs the residual before it.
    for (int j = 2; j <= n; j++) {
        mpq_class d = fit.RESIDUALS[j] - fit.RESIDUALS[j - 1];
        steps += d * d;
    }
    if (fit.RESIDUAL_SS != 0) fit.DURBIN_WATSON = steps / fit.RESIDUAL_SS;
    return fit;
}

AGREEMENT AGREE(Real computed, const mpf_class& exact) {
    mpf_class diff(0, WIDE_BITS);
    diff = WIDE(EXACT(computed)) - exact;
    diff = abs(diff);
    // When the exact value is 0 the error stays absolute.
    if (exact != 0) diff /= abs(exact);
    double rel = diff.get_d();
    // A relative error of 1e-18 gives 18 digits. A zero error, where log10 has no value, gives the
    // cap of 40.
    double digits = rel == 0 ? 40.0 : std::min(40.0, -std::log10(rel));
    return {rel, digits};
}
