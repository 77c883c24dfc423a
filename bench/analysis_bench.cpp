// Time of one full estimation at the store's capacity: moments, normal
// equations, their refinement, statistics, inversion check and residuals for 400 observations of 25 variables (24
// explaining, 1 dependent), the work a regression costs before its report.

#include <chrono>
#include <cstdio>

#include "statistics/estimation.h"
#include "statistics/moments.h"
#include "statistics/regression.h"
#include "statistics/store.h"

namespace {

// Data that keep the moment matrix regular: each variable its own mix of
// a trend and a fixed pseudo-random sequence.
void FILL_DATA() {
    unsigned long state = 12345;
    for (int v = 1; v <= MAX_VARS; v++) {
        for (int j = 1; j <= MAX_OBS; j++) {
            state = state * 6364136223846793005UL + 1442695040888963407UL;
            Real noise = static_cast<Real>(state >> 40) / static_cast<Real>(1UL << 24);
            (*WORK.OBS_MATRIX)[v][j] = v * 0.01L * j + noise * 100;
        }
    }
    for (int j = 1; j <= OBS_SLOTS; j++) (*WORK.EXCLUDED_OBS)[j] = false;
    for (int i = 1; i <= MAX_VARS; i++) (*WORK.MODEL_VARS)[i] = i;
}

}  // namespace

int main() {
    ALLOCATE_AREAS();
    FILL_DATA();
    const int m = MAX_VARS - 1;
    const int rounds = 20;
    REGRESSION model;
    model.EXPL_COUNT = m;
    model.COMPLETE_COUNT = MAX_OBS;
    model.OBS_COUNT = MAX_OBS;
    auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < rounds; r++) ESTIMATE_REGRESSION(model);
    auto stop = std::chrono::steady_clock::now();
    double ms = std::chrono::duration<double, std::milli>(stop - start).count() / rounds;
    std::printf("estimation of %d observations x %d variables: %.3f ms (R2 %.6Lf, deviation %.3Le)\n",
                MAX_OBS, MAX_VARS, ms, model.STATS.R_SQUARED, model.STATS.DEVIATION);
    RELEASE_STORE();
    return 0;
}
