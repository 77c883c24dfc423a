/*
 * Sums the squared steps between successive used residuals, bridging excluded observations, and
 * divides the sum by sse unless sse is too small.
 */
#include "statistics/durbin_watson.h"

#include <cmath>

void DURBIN_WATSON(int nobs, const REAL_OBS& residuals, Real sse, const BOOL_OBS& excluded, Real& dw,
                   bool& overflow) {
    dw = 0;
    int j = 1;
    while (j <= nobs && excluded[j]) j++;
    if (j <= nobs) {
        Real prev = residuals[j];
        for (j = j + 1; j <= nobs; j++) {
            if (excluded[j]) continue;
            Real step = residuals[j] - prev;
            dw = dw + step * step;
            prev = residuals[j];
        }
    }
    // Because the test is negated, a NaN sse also counts as overflow.
    overflow = !(std::fabs(sse) > DW_MIN_SSE);
    if (!overflow) dw = dw / sse;
}
