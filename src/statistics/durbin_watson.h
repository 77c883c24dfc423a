// The Durbin-Watson statistic of the residuals of a regression.
#pragma once

#include "platform/types.h"

// dw := sum of (e(j) - e(previous used j))² over the used observations
// 1..nobs in order, excluded ones skipped (the pairs bridge any gap),
// divided by sse, the residual sum of squares of the estimation. When
// |sse| is at most DW_MIN_SSE (a perfect fit) the division is not made and
// overflow is true. At least one observation must be in use.
void DURBIN_WATSON(int nobs, const REAL_OBS& residuals, Real sse, const BOOL_OBS& excluded, Real& dw,
                   bool& overflow);

constexpr Real DW_MIN_SSE = 1.0E-6L;
