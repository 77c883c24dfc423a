// Means and centred cross products of a set of variables over the usable
// observations, and Pearson's correlation coefficients built from them.
#pragma once

#include "platform/types.h"

// For the variables vars[1..k], over the observations 1..nobs that excluded
// does not mark (at least one, in practice at least three):
// means[i] is the mean of variable vars[i]; moments[i][l] the sum of
// (x(vars[i]) - means[i]) * (x(vars[l]) - means[l]). One pass over the data
// serves every pair; each sum adds its products in observation order, so
// the results are those of a pass of its own per element, and the block
// is symmetric.
void COMPUTE_MOMENTS(int k, int nobs, const OBS_TABLE& data, const BOOL_OBS& excluded, const INT_VARS& vars,
                     REAL_VARS& means, SQUARE& moments);

// COMPUTE_MOMENTS for k = nvars (vars must hold 1..nvars), then
// correlations[i][j] for i, j = 1..nvars; CORR_OVERFLOW where the sum of
// squared deviations of either variable is at most CORR_MIN_MOMENT.
void COMPUTE_CORRELATIONS(int nvars, int nobs, const OBS_TABLE& data, const BOOL_OBS& excluded,
                          const INT_VARS& vars, REAL_VARS& means, SQUARE& moments, SQUARE& correlations);

// The means and moments of all variables of a data set as the correlation
// matrix took them, with the values and the exclusions they were taken
// over. A regression over the same observations of the same values takes
// its moments from here instead of a pass of its own: every element is
// the same sum of the same products, whatever the order of its variables.
struct MOMENTS_MEMO {
    bool FILLED = false;
    int NVARS = 0, NOBS = 0;
    // [variable][observation] from 1, as OBS_TABLE, but left unset until
    // filled: the program starts without clearing a second data store.
    Real DATA[MAX_VARS + 1][OBS_SLOTS + 1];
    BOOL_OBS EXCLUDED;
    REAL_VARS MEANS;
    SQUARE MOMENTS;
    MOMENTS_MEMO() {}  // NOLINT: the values are set when the memo is filled
};

// Keeps the results of COMPUTE_MOMENTS for the variables 1..nvars.
void REMEMBER_MOMENTS(int nvars, int nobs, const OBS_TABLE& data, const BOOL_OBS& excluded,
                      const REAL_VARS& means, const SQUARE& moments, MOMENTS_MEMO& memo);

// COMPUTE_MOMENTS from the memo: true with means and moments set when the
// memo holds every variable of vars[1..k] over the same nobs observations,
// the same exclusions and the same values, bit for bit; false (nothing
// changed) otherwise.
bool MOMENTS_FROM_MEMO(const MOMENTS_MEMO& memo, int k, int nobs, const OBS_TABLE& data,
                       const BOOL_OBS& excluded, const INT_VARS& vars, REAL_VARS& means, SQUARE& moments);

// Below this sum of squared deviations a variable counts as constant.
constexpr Real CORR_MIN_MOMENT = 5.0E-6L;
