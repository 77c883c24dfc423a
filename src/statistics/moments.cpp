#include "statistics/moments.h"

#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// The deviations from the means of every observation taken part, one row
// per variable: a work area of the moments alone.
OBS_TABLE DEVIATIONS;

// All means, variable by variable; each sum runs over the observations in
// order, as a sum of its own would.
void COMPUTE_MEANS(int k, int nobs, const OBS_TABLE& data, const BOOL_OBS& excluded, const INT_VARS& vars,
                   REAL_VARS& means) {
    Real count = 0;
    for (int j = 1; j <= nobs; j++) {
        if (!excluded[j]) count = count + 1.0L;
    }
    for (int i = 1; i <= k; i++) {
        const Real* values = &data[vars[i]][1] - 1;  // values[1..nobs]
        Real sum = 0;
        for (int j = 1; j <= nobs; j++) {
            if (!excluded[j]) sum = sum + values[j];
        }
        means[i] = sum / count;
    }
}

// The same real, bit for bit: a negative zero or a NaN is not taken for
// another value. Only the ten bytes of the value count (its mantissa, then
// its sign and exponent), not the padding.
bool SAME_BITS(const Real& a, const Real& b) {
    static_assert(std::numeric_limits<Real>::digits == 64, "an 80-bit real: ten bytes of value");
    std::uint64_t mantissaA, mantissaB;
    std::uint16_t signA, signB;
    std::memcpy(&mantissaA, &a, 8);
    std::memcpy(&mantissaB, &b, 8);
    std::memcpy(&signA, reinterpret_cast<const char*>(&a) + 8, 2);
    std::memcpy(&signB, reinterpret_cast<const char*>(&b) + 8, 2);
    return mantissaA == mantissaB && signA == signB;
}

bool MEMO_COVERS(const MOMENTS_MEMO& memo, int k, int nobs, const BOOL_OBS& excluded, const INT_VARS& vars) {
    if (!memo.FILLED || memo.NOBS != nobs) return false;
    for (int i = 1; i <= k; i++) {
        if (vars[i] < 1 || vars[i] > memo.NVARS) return false;
    }
    for (int j = 1; j <= nobs; j++) {
        if (memo.EXCLUDED[j] != excluded[j]) return false;
    }
    return true;
}

bool MEMO_HAS_THE_VALUES(const MOMENTS_MEMO& memo, int k, int nobs, const OBS_TABLE& data,
                         const BOOL_OBS& excluded, const INT_VARS& vars) {
    for (int i = 1; i <= k; i++) {
        const Real* now = &data[vars[i]][1] - 1;
        const Real* then = memo.DATA[vars[i]];
        // Equal bytes, padding and all, are equal values: the usual case,
        // found in one comparison of the whole row.
        if (nobs >= 1 && std::memcmp(now + 1, then + 1, sizeof(Real) * static_cast<std::size_t>(nobs)) == 0)
            continue;
        for (int j = 1; j <= nobs; j++) {
            if (!excluded[j] && !SAME_BITS(now[j], then[j])) return false;
        }
    }
    return true;
}

}  // namespace

void COMPUTE_MOMENTS(int k, int nobs, const OBS_TABLE& data, const BOOL_OBS& excluded, const INT_VARS& vars,
                     REAL_VARS& means, SQUARE& moments) {
    COMPUTE_MEANS(k, nobs, data, excluded, vars, means);
    // The deviations of the observations taken part, variable by variable;
    // then each sum runs through them in their order, four sums at a time
    // kept in registers, exactly as a sum of its own adds its products.
    int taken = 0;
    for (int j = 1; j <= nobs; j++) {
        if (excluded[j]) continue;
        taken++;
        for (int i = 1; i <= k; i++) DEVIATIONS[i][taken] = data[vars[i]][j] - means[i];
    }
    for (int i = 1; i <= k; i++) {
        const Real* di = &DEVIATIONS[i][1] - 1;  // di[1..taken]: the indexes were checked on the way in
        int l = i;
        for (; l + 3 <= k; l += 4) {  // four sums a pass: with the deviation, five of the eight registers
            const Real* d1 = &DEVIATIONS[l][1] - 1;
            const Real* d2 = &DEVIATIONS[l + 1][1] - 1;
            const Real* d3 = &DEVIATIONS[l + 2][1] - 1;
            const Real* d4 = &DEVIATIONS[l + 3][1] - 1;
            Real s1 = 0, s2 = 0, s3 = 0, s4 = 0;
            for (int j = 1; j <= taken; j++) {
                const Real d = di[j];
                s1 = s1 + d * d1[j];
                s2 = s2 + d * d2[j];
                s3 = s3 + d * d3[j];
                s4 = s4 + d * d4[j];
            }
            moments[i][l] = s1;
            moments[i][l + 1] = s2;
            moments[i][l + 2] = s3;
            moments[i][l + 3] = s4;
        }
        for (; l < k; l += 2) {
            const Real* dl = &DEVIATIONS[l][1] - 1;
            const Real* dm = &DEVIATIONS[l + 1][1] - 1;
            Real first = 0, second = 0;
            for (int j = 1; j <= taken; j++) {
                first = first + di[j] * dl[j];
                second = second + di[j] * dm[j];
            }
            moments[i][l] = first;
            moments[i][l + 1] = second;
        }
        if (l == k) {
            const Real* dl = &DEVIATIONS[l][1] - 1;
            Real sum = 0;
            for (int j = 1; j <= taken; j++) sum = sum + di[j] * dl[j];
            moments[i][l] = sum;
        }
    }
    // A product does not depend on the order of its factors, so the lower
    // triangle equals what its own sums would give.
    for (int i = 1; i <= k; i++) {
        for (int l = 1; l < i; l++) moments[i][l] = moments[l][i];
    }
}

void COMPUTE_CORRELATIONS(int nvars, int nobs, const OBS_TABLE& data, const BOOL_OBS& excluded,
                          const INT_VARS& vars, REAL_VARS& means, SQUARE& moments, SQUARE& correlations) {
    COMPUTE_MOMENTS(nvars, nobs, data, excluded, vars, means, moments);
    for (int i = 1; i <= nvars; i++) {
        for (int j = 1; j <= nvars; j++) {
            if (std::fabs(moments[i][i]) > CORR_MIN_MOMENT && std::fabs(moments[j][j]) > CORR_MIN_MOMENT) {
                correlations[i][j] = (moments[i][j] / std::sqrt(moments[i][i])) / std::sqrt(moments[j][j]);
            } else {
                correlations[i][j] = CORR_OVERFLOW;
            }
        }
    }
}

void REMEMBER_MOMENTS(int nvars, int nobs, const OBS_TABLE& data, const BOOL_OBS& excluded,
                      const REAL_VARS& means, const SQUARE& moments, MOMENTS_MEMO& memo) {
    assert(nvars >= 1 && nvars <= MAX_VARS && nobs >= 0 && nobs <= OBS_SLOTS);
    memo.NVARS = nvars;
    memo.NOBS = nobs;
    for (int i = 1; i <= nvars; i++) {
        for (int j = 1; j <= nobs; j++) memo.DATA[i][j] = data[i][j];
    }
    memo.EXCLUDED = excluded;
    memo.MEANS = means;
    memo.MOMENTS = moments;
    memo.FILLED = true;
}

bool MOMENTS_FROM_MEMO(const MOMENTS_MEMO& memo, int k, int nobs, const OBS_TABLE& data,
                       const BOOL_OBS& excluded, const INT_VARS& vars, REAL_VARS& means, SQUARE& moments) {
    if (!MEMO_COVERS(memo, k, nobs, excluded, vars) ||
        !MEMO_HAS_THE_VALUES(memo, k, nobs, data, excluded, vars))
        return false;
    for (int i = 1; i <= k; i++) {
        means[i] = memo.MEANS[vars[i]];
        for (int l = 1; l <= k; l++) moments[i][l] = memo.MOMENTS[vars[i]][vars[l]];
    }
    return true;
}
