// The Durbin-Watson line that closes a regression report, and the residual
// listing of a regression.
#pragma once

#include "platform/types.h"
#include "report/format.h"
#include "statistics/estimation.h"

// One labelled line, "overflow" for a perfect fit; not counted.
void PRINT_DURBIN_WATSON(int nobs, const REAL_OBS& residuals, Real sse, const BOOL_OBS& excluded, int w,
                         int d);

// One line per observation 1..r.OBS_COUNT: number, observed, predicted, residual,
// residual / Se and residual in percent of the observed value; "missing" in
// every column of an excluded observation, "overflow" where a division
// cannot be made. The dependent variable is r.MODEL_VARS[M + 1]. Reads
// OUTPUT_TO_FILE, PAGE_TITLE and RUN_STAMP for the page heading; the lines
// are counted, so a screen report pauses after every 18 of them.
void PRINT_RESIDUALS(const REGRESSION& r, const BOOL_OBS& excluded, const OBS_TABLE& obs,
                     const REAL_OBS& predicted, const REAL_OBS& residuals, FIELD_LAYOUT layout);
