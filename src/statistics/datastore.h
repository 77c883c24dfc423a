// The data store's checks and the choice of the observations that an
// analysis may use: an observation is used only when none of the variables
// concerned is missing in it. The store itself lives in the work areas
// (program/store.h); nothing here changes it.
#pragma once

#include "platform/types.h"

// ok := nvars > 1. Otherwise a bell and the line
// "ONLY ONE VARIABLE IN THE DATA, AT LEAST TWO NEEDED".
void CHECK_VARIABLE_COUNT(int nvars, bool& ok);

// ok := more than 2 of the observations 1..nobs are complete in all the
// variables 1..nvars. Otherwise a bell and
// "ONLY <count> COMPLETE OBSERVATIONS, NO ANALYSIS".
void CHECK_COMPLETE_OBS(int nobs, int nvars, const FLAG_TABLE& missing, bool& ok);

// modelVars[i] := i for i = 1..nvars (the correlation matrix takes them all).
void SELECT_ALL_VARS(int nvars, INT_VARS& modelVars);

// excluded[j], j = 1..nobs: true when one of the variables vars[1..k] is
// missing in observation j. Slots beyond nobs keep what they held.
void MARK_EXCLUDED_OBS(int k, int nobs, const FLAG_TABLE& missing, const INT_VARS& vars, BOOL_OBS& excluded);

// The number of observations 1..nobs that are not excluded.
int COUNT_COMPLETE_OBS(int nobs, const BOOL_OBS& excluded);

// ok := n - m >= 2 for n complete observations and m explaining variables,
// so that the residual degrees of freedom n - m - 1 are at least 1.
// Otherwise a bell, "INSUFFICIENT DEGREES OF FREEDOM" and
// "AT LEAST <m + 2> COMPLETE OBSERVATIONS NEEDED FOR THE ANALYSIS REQUESTED".
void CHECK_DEGREES_OF_FREEDOM(int n, int m, bool& ok);
