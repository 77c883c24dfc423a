// The axis ranges of a diagram: the span of the values drawn, widened when
// it is degenerate, and the residual axis symmetric about zero.
#pragma once

#include "diagrams/diagram_dialogue.h"
#include "platform/types.h"

// A degenerate range (span below 0.05) is replaced by one around it:
// -2..2 for |low| < 1, 0..2*low for low >= 1, 2*low..0 for low <= -1.
void WIDEN_RANGE(Real& low, Real& high);

// The range of a(i), and of b(i) too when useSecond, over the observations
// 1..count that are not excluded; widened by WIDEN_RANGE when widen. No
// observation left is a consistency stop of the program.
void ETSI_MINMAX(bool widen, int count, bool useSecond, const REAL_OBS& a, const REAL_OBS& b,
                 const BOOL_OBS& excluded, Real& low, Real& high);

// The residual axis: symmetric about zero, covering the widened range of
// the residuals and at least half the span of the dependent variable.
void ETSI_MINMAX_RESID(int count, const REAL_OBS& residuals, const REAL_OBS& depValues,
                       const BOOL_OBS& excluded, Real& low, Real& high);

// Both axis ranges of a diagram, as the character and graphics diagrams use them.
void DIAGRAM_RANGES(const DIAGRAM_REQUEST& request, int count, const REAL_OBS& xValues,
                    const REAL_OBS& vertical, const REAL_OBS& predicted, const REAL_OBS& depValues,
                    const BOOL_OBS& undrawn, Real& xLow, Real& xHigh, Real& yLow, Real& yHigh);
