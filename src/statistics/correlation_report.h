// Pearson's correlation matrix of all variables as a report section.
#pragma once

#include "platform/types.h"

// Writes the matrix to REPORT: a page heading when toFile, the section
// title, the row of names, then for every variable its name on a line of
// its own and its row of coefficients ("overflow" where a coefficient could
// not be formed).
void PRINT_CORRELATIONS(bool toFile, const TEXT& title, int nvars, const NAME_LIST& names,
                        const SQUARE& matrix, int width, int decimals);

// Correlations of all nvars variables over the observations that excluded
// leaves (MODEL_VARS, MEANS, MOMENTS and CORRELATIONS of the work areas are
// filled), then PRINT_CORRELATIONS.
void CORRELATION_REPORT(bool toFile, const TEXT& title, int nvars, int nobs, const NAME_LIST& names,
                        const OBS_TABLE& data, const BOOL_OBS& excluded, int width, int decimals);
