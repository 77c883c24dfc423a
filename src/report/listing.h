// The observation listing: the row of variable names, then for every
// observation its heading line and the row of its values.
#pragma once

#include "platform/types.h"

// Writes the whole data store to REPORT: a page heading (title, stamp) when
// toFile, else one empty line; values in the fixed form with the given
// decimals in fields of width columns, "missing" for a missing value, and
// stars with a point for a value that does not fit. Counted lines pause a
// screen report.
void LIST_OBSERVATIONS(bool toFile, const TEXT& title, const TEXT& stamp, int nvars, int nobs,
                       const NAME_LIST& names, const OBS_TABLE& values, const FLAG_TABLE& missing, int width,
                       int decimals);

// One value of a row listing: fixed form, right-aligned, stars when too long.
TEXT LISTED_VALUE(Real value, int width, int decimals);
