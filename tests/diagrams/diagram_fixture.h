// A small data set in the work areas for the diagram tests: named variables
// with their rows, nothing missing, nothing excluded, no model results.
#pragma once

#include <vector>

#include "platform/types.h"
#include "statistics/estimation.h"
#include "statistics/store.h"
#include "support/memory_session.h"

// Fresh test state with the variables names[v] holding rows[v]; every row
// has the same number of observations.
inline void LOAD_DIAGRAM_DATA(const std::vector<TEXT>& names, const std::vector<std::vector<Real>>& rows) {
    RESET_TEST_STATE();
    NVARS = static_cast<int>(names.size());
    NOBS = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    for (int v = 1; v <= MAX_VARS; v++) {
        (*WORK.VAR_NAMES)[v] = v <= NVARS ? names[v - 1] : TEXT();
        for (int i = 1; i <= OBS_SLOTS; i++) {
            (*WORK.OBS_MATRIX)[v][i] = v <= NVARS && i <= NOBS ? rows[v - 1][i - 1] : 0;
            (*WORK.MISSING_FLAGS)[v][i] = false;
        }
    }
    for (int i = 1; i <= OBS_SLOTS; i++) {
        (*WORK.EXCLUDED_OBS)[i] = false;
        (*WORK.PREDICTED_VALUES)[i] = 0;
        (*WORK.RESIDUALS)[i] = 0;
        (*WORK.DEP_VALUES)[i] = 0;
    }
}

// A vector of observation slots holding values at 1..n.
inline REAL_OBS OBS_VECTOR(const std::vector<Real>& values) {
    REAL_OBS v;
    for (std::size_t i = 0; i < values.size(); i++) v[static_cast<int>(i) + 1] = values[i];
    return v;
}

inline BOOL_OBS OBS_FLAGS(const std::vector<int>& trueAt) {
    BOOL_OBS flags;
    for (int i : trueAt) flags[i] = true;
    return flags;
}

// The model "Y explained by X" of a data set loaded above, with X the first
// variable and Y the second, as the estimation leaves it in its record and
// in the work areas.
inline REGRESSION ONE_VARIABLE_MODEL() {
    REGRESSION model;
    model.DEPENDENT = 2;
    model.EXPL_COUNT = 1;
    model.OBS_COUNT = NOBS;
    model.COMPLETE_COUNT = NOBS;
    (*WORK.MODEL_VARS)[1] = 1;
    (*WORK.MODEL_VARS)[2] = 2;
    model.MODEL_VARS = *WORK.MODEL_VARS;
    return model;
}
