// The report section of one regression: the table of the intercept and the
// coefficients, the dependent variable's mean, and the labelled statistics.
#pragma once

#include "platform/types.h"
#include "report/format.h"
#include "statistics/estimation.h"

// The regression r: its complete observations, its explaining variables
// MODEL_VARS[1..M] and dependent MODEL_VARS[M + 1], with its coefficients,
// standard errors, t-values and means in that order. Fields follow the
// layout (width and decimals); MISSING_MARK prints as
// stars. A page heading (title, RUN_STAMP) comes first when toFile. No line
// is counted for the screen pause.
void PRINT_REGRESSION(bool toFile, const TEXT& title, const NAME_LIST& names, const REGRESSION& r,
                      FIELD_LAYOUT layout);
