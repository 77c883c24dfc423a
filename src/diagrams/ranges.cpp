// The axis ranges of a diagram.
#include "diagrams/ranges.h"

#include <cmath>

#include "platform/console.h"
#include "platform/halt.h"
#include "platform/text.h"

namespace {

[[noreturn]] void CONSISTENCY_STOP(const TEXT& module) {
    // Ends the run with exit code 0 after the two lines and a beep.
    CON_WRITELN("PROGRAM ERROR IN MODULE " + module);
    CON_WRITELN("Please record the details and contact the author");
    BEEP();
    PROGRAM_END(0);
}

// The range of a(i) over the observations that are not excluded; found is
// false when every observation is excluded.
void PLAIN_RANGE(int count, const REAL_OBS& a, const BOOL_OBS& excluded, Real& low, Real& high, bool& found) {
    // When found stays false, low and high are not written, so callers must test found before
    // using them.
    found = false;
    for (int i = 1; i <= count; i++) {
        if (excluded[i]) continue;
        if (!found) {
            low = high = a[i];
            found = true;
        } else {
            if (a[i] < low) low = a[i];
            if (a[i] > high) high = a[i];
        }
    }
}

}  // namespace

void WIDEN_RANGE(Real& low, Real& high) {
    // A span of 0.05 or more is kept. Otherwise, low = high = 0.3 gives -2..2, 5 gives 0..10, -5
    // gives -10..0, and 1.0..1.02 gives 0..2.
    if (std::fabs(high - low) >= 0.05L) return;
    if (std::fabs(low) < 1) {
        low = -2;
        high = 2;
    } else if (low >= 1) {
        high = 2 * low;
        low = 0;
    } else {
        high = 0;
        low = 2 * low;
    }
}

void ETSI_MINMAX(bool widen, int count, bool useSecond, const REAL_OBS& a, const REAL_OBS& b,
                 const BOOL_OBS& excluded, Real& low, Real& high) {
    bool found = false;
    PLAIN_RANGE(count, a, excluded, low, high, found);
    if (!found) CONSISTENCY_STOP("ETSI_MINMAX");
    // The second array widens the same range over the same observations, so values from both
    // arrays fit on one axis.
    if (useSecond) {
        for (int j = 1; j <= count; j++) {
            if (excluded[j]) continue;
            if (b[j] < low) low = b[j];
            if (b[j] > high) high = b[j];
        }
    }
    if (widen) WIDEN_RANGE(low, high);
}

void ETSI_MINMAX_RESID(int count, const REAL_OBS& residuals, const REAL_OBS& depValues,
                       const BOOL_OBS& excluded, Real& low, Real& high) {
    Real rLow = 0, rHigh = 0;
    bool found = false;
    PLAIN_RANGE(count, residuals, excluded, rLow, rHigh, found);
    if (!found) CONSISTENCY_STOP("ETSI_MINMAX_RESID");
    WIDEN_RANGE(rLow, rHigh);
    Real dLow = 0, dHigh = 0;
    ETSI_MINMAX(true, count, false, depValues, depValues, excluded, dLow, dHigh);
    // Example: residuals -0.3..0.4 (span 0.7, kept) give 0.4, but dependent values 10..30 give a
    // half-span of 10, so the axis runs -10..10.
    Real r = std::fmax(std::fmax(std::fabs(rLow), std::fabs(rHigh)), (dHigh - dLow) / 2);
    low = -r;
    high = r;
}

void DIAGRAM_RANGES(const DIAGRAM_REQUEST& request, int count, const REAL_OBS& xValues,
                    const REAL_OBS& vertical, const REAL_OBS& predicted, const REAL_OBS& depValues,
                    const BOOL_OBS& undrawn, Real& xLow, Real& xHigh, Real& yLow, Real& yHigh) {
    ETSI_MINMAX(true, count, false, xValues, xValues, undrawn, xLow, xHigh);
    // In a normal diagram, INCLUDE adds the predicted values to the y range, so their circles or
    // line stay inside the plot area.
    if (request.RESIDUAL)
        ETSI_MINMAX_RESID(count, vertical, depValues, undrawn, yLow, yHigh);
    else
        ETSI_MINMAX(true, count, request.INCLUDE, vertical, predicted, undrawn, yLow, yHigh);
}
