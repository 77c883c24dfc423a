// One regression from its model to its residuals: the record of its state
// and the estimation sequence that the main flow, the tests and the
// benchmark share.
#pragma once

#include "platform/types.h"
#include "statistics/regression.h"

// The state of one regression: its model, its counts and the results that
// its report prints. The matrices and the observation vectors stay in the
// work areas (EXCLUDED_OBS, MOMENTS, INVERSE, PREDICTED_VALUES, RESIDUALS).
struct REGRESSION {
    int DEPENDENT = 0;       // the dependent variable
    int EXPL_COUNT = 0;      // M
    int COMPLETE_COUNT = 0;  // observations complete in every model variable
    int OBS_COUNT = 0;       // observations of the data set, excluded ones included
    INT_VARS MODEL_VARS;     // explaining variables at 1..M, the dependent one at M + 1
    REAL_VARS MEANS, COEFFS, COEFF_SE, COEFF_T;
    REGRESSION_STATS STATS{};
    bool REFINED = false;  // the elimination's results were refined
};

// The estimation of a model set up in MODEL_VARS and EXCLUDED_OBS (with
// r.EXPL_COUNT, r.COMPLETE_COUNT and r.OBS_COUNT set): the moments, the
// elimination, its refinement when every explaining row was pivoted, the
// statistics, the check of the inverse, the predicted values and residuals;
// the work areas hold every result, the record its copy of the model and
// of the printed vectors.
void ESTIMATE_REGRESSION(REGRESSION& r);
