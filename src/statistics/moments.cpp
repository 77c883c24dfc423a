#include "statistics/moments.h"

#include <cmath>

namespace {

Real MEAN_OF(int v, int nobs, const OBS_TABLE& data, const BOOL_OBS& excluded) {
    const REAL_OBS& x = data[v];
    Real sum = 0;
    Real count = 0;
    for (int j = 1; j <= nobs; j++) {
        if (excluded[j]) continue;
        sum = sum + x[j];
        count = count + 1.0L;
    }
    return sum / count;
}

Real CROSS_PRODUCT(int v, Real meanV, int w, Real meanW, int nobs, const OBS_TABLE& data,
                   const BOOL_OBS& excluded) {
    const REAL_OBS& x = data[v];
    const REAL_OBS& y = data[w];
    Real s = 0;
    for (int j = 1; j <= nobs; j++) {
        if (excluded[j]) continue;
        s = s + (x[j] - meanV) * (y[j] - meanW);
    }
    return s;
}

}  // namespace

void COMPUTE_MOMENTS(int k, int nobs, const OBS_TABLE& data, const BOOL_OBS& excluded,
                     const INT_VARS& vars, REAL_VARS& means, SQUARE& moments) {
    for (int i = 1; i <= k; i++) means[i] = MEAN_OF(vars[i], nobs, data, excluded);
    for (int i = 1; i <= k; i++) {
        for (int l = 1; l <= k; l++) {
            moments[i][l] = CROSS_PRODUCT(vars[i], means[i], vars[l], means[l], nobs, data, excluded);
        }
    }
}

void COMPUTE_CORRELATIONS(int nvars, int nobs, const OBS_TABLE& data, const BOOL_OBS& excluded,
                          const INT_VARS& vars, REAL_VARS& means, SQUARE& moments,
                          SQUARE& correlations) {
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
