// An exact reference for the least-squares figures: the same problem
// solved in rational arithmetic from the very binary values that the
// program stores, and a measure of how many digits a computed figure gets
// right. Square roots (standard errors, t-values, Se) are taken in 256-bit
// floating point from the exact squares.
#pragma once

#include <gmpxx.h>

#include <string>
#include <vector>

#include "platform/types.h"

// The exact value of a stored real (every long double is a dyadic rational).
mpq_class EXACT(Real x);

// 256-bit value of a rational, and its square root.
mpf_class WIDE(const mpq_class& q);
mpf_class WIDE_ROOT(const mpq_class& q);

// Figures of a least-squares fit of y on the columns x[1..M] over all
// observations, exactly. Vectors are indexed from 1 (index 0 unused);
// the dependent variable is at M + 1 in MEANS and MOMENTS.
struct EXACT_FIT {
    int N = 0, M = 0;
    bool REGULAR = false;                         // the explaining block is invertible
    std::vector<mpq_class> MEANS;                 // 1..M+1
    std::vector<std::vector<mpq_class>> MOMENTS;  // [1..M+1][1..M+1], centred
    std::vector<std::vector<mpq_class>> INVERSE;  // [1..M][1..M]
    std::vector<mpq_class> COEFFS;                // 1..M
    std::vector<mpq_class> COEFF_SE_SQ;           // squared standard errors, 1..M
    std::vector<mpq_class> RESIDUALS;             // 1..N
    std::vector<mpq_class> PREDICTED;             // 1..N
    mpq_class INTERCEPT, INTERCEPT_SE_SQ, RESIDUAL_SS, RESIDUAL_SE_SQ;
    mpq_class R_SQUARED, ADJ_R_SQUARED, F_VALUE, DURBIN_WATSON;
};

// x[i][j]: explaining variable i (0-based list) in observation j (0-based);
// y[j] the dependent variable. Every observation is used.
EXACT_FIT EXACT_LEAST_SQUARES(const std::vector<std::vector<Real>>& x, const std::vector<Real>& y);

// 25 significant digits of a wide value, for failure messages.
std::string WIDE_TEXT(const mpf_class& x);

// The t-value b / se from b and se², exactly signed.
mpf_class EXACT_T(const mpq_class& b, const mpq_class& seSquared);

// How well a computed real matches an exact value: the relative error
// (absolute when the exact value is 0) and the decimal digits that agree,
// -log10 of it (capped at 40 for an exact match).
struct AGREEMENT {
    double RELATIVE_ERROR;
    double DIGITS;
};
AGREEMENT AGREE(Real computed, const mpf_class& exact);
