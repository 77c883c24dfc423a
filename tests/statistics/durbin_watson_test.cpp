#include "statistics/durbin_watson.h"

#include <gtest/gtest.h>

#include <vector>

#include "stats_fixture.h"

namespace {

struct DW_CASE {
    const char* WHAT;
    std::vector<Real> RESIDUALS;  // GAP marks an excluded observation
    Real SSE;
    Real DW;  // expected when not overflow
    bool OVERFLOW;
};

TEST(DurbinWatson, SquaredStepsBetweenUsedObservationsOverTheResidualSum) {
    const DW_CASE cases[] = {
        // steps -3, 1, 2: 9 + 1 + 4 = 14
        {"no gap", {1, -2, -1, 1}, 7, 2, false},
        // observations 3 and 4 out: the step from 2 to 5 is 0.5 - (-2)
        {"gap bridged", {1, -2, GAP, GAP, 0.5L, 1.5L}, 4, (9 + 6.25L + 1) / 4, false},
        // the first used observation starts the chain
        {"first excluded", {GAP, 3, 1, GAP}, 2, 2, false},
        // the divisor is the estimation's sum, not a sum taken here
        {"given divisor", {1, -2, -1, 1}, 28, 0.5L, false},
        {"divisor at the threshold", {1, -2}, DW_MIN_SSE, 0, true},
        {"divisor just above", {1, -2}, 1.25E-6L, 9 / 1.25E-6L, false},
        {"negative divisor below the threshold", {1, -2}, -0.9E-6L, 0, true},
        {"zero divisor", {0, 0, 0}, 0, 0, true},
    };
    for (const DW_CASE& c : cases) {
        REAL_OBS residuals;
        BOOL_OBS excluded;
        int nobs = static_cast<int>(c.RESIDUALS.size());
        for (int j = 1; j <= nobs; j++) {
            excluded[j] = c.RESIDUALS[j - 1] == GAP;
            residuals[j] = excluded[j] ? MISSING_MARK : c.RESIDUALS[j - 1];
        }
        residuals[nobs + 1] = 1.0E6L;  // beyond nobs: never read
        Real dw = -1;
        bool overflow = !c.OVERFLOW;
        DURBIN_WATSON(nobs, residuals, c.SSE, excluded, dw, overflow);
        EXPECT_EQ(overflow, c.OVERFLOW) << c.WHAT;
        EXPECT_TRUE(std::isfinite(dw)) << c.WHAT;
        if (!c.OVERFLOW) {
            EXPECT_TRUE(CLOSE(dw, c.DW, 1.0E-18L)) << c.WHAT;
        }
    }
}

}  // namespace
