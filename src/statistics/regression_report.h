// The report section of one regression: the table of the intercept and the
// coefficients, the dependent variable's mean, and the labelled statistics.
#pragma once

#include "platform/types.h"
#include "statistics/regression.h"

// n observations used, m explaining variables vars[1..m] and the dependent
// variable vars[m + 1]; coeffs, coeffSE, coeffT and means are in the order
// of vars. Fields are w columns with d decimals; MISSING_MARK prints as
// stars. A page heading (title, RUN_STAMP) comes first when toFile. No line
// is counted for the screen pause.
void PRINT_REGRESSION(bool toFile, const TEXT& title, int n, int m, const INT_VARS& vars,
                      const NAME_LIST& names, const REAL_VARS& coeffs, const REGRESSION_STATS& stats,
                      const REAL_VARS& coeffSE, const REAL_VARS& coeffT, const REAL_VARS& means, int w,
                      int d);
