// The diagram dialogue shared by the character and the graphics diagrams,
// and the choice of the observations a diagram draws.
#pragma once

#include "platform/types.h"
#include "statistics/estimation.h"

// What the user asked to see.
struct DIAGRAM_REQUEST {
    int X_VAR = 0;                 // 1..nvars
    int Y_VAR = 0;                 // 1..nvars; 0 in a residual diagram
    bool RESIDUAL = false;         // residuals on the vertical axis
    bool INCLUDE = false;          // predicted values shown (never in a residual diagram)
    bool REGRESSION_LINE = false;  // graphics: predicted values as one straight line
};

// Asks normal or residual diagram, the x variable, the y variable (normal
// diagram), and whether predicted values are shown; then copies the x row
// of obs into WORK.X_VALUES and, in a normal diagram, the y row into
// WORK.Y_VALUES. graphics decides only the regression-line flag. Wrong
// answers never leave the dialogue.
void DIAGRAM_DIALOGUE(bool graphics, int nvars, int explCount, const NAME_LIST& names, const OBS_TABLE& obs,
                      const INT_VARS& modelVars, DIAGRAM_REQUEST& request);

// The values on the vertical axis: the y variable's copy, or the residuals.
const REAL_OBS& VERTICAL_VALUES(const DIAGRAM_REQUEST& request, const REAL_OBS& yValues,
                                const REAL_OBS& residuals);

// The observations 1..count a diagram leaves out: those the estimation
// excluded, and those where the x variable or (normal diagram) the y
// variable is missing in WORK.MISSING_FLAGS, since such a cell holds no
// value. drawnCount is the number of observations left to draw.
void MARK_UNDRAWN_OBS(const DIAGRAM_REQUEST& request, int count, const BOOL_OBS& excluded, BOOL_OBS& undrawn,
                      int& drawnCount);

// The beep and the screen line when a diagram has nothing to draw.
void NO_OBSERVATIONS_NOTICE();

// The dialogue of one diagram of the regression model and the observations
// it leaves out (those the estimation excluded, in WORK.EXCLUDED_OBS, among
// them); the dependent variable's row copied into WORK.DEP_VALUES. False
// (after the notice) when nothing is left to draw.
bool PREPARE_DIAGRAM(bool graphics, int nvars, const NAME_LIST& names, const OBS_TABLE& obs,
                     const REGRESSION& model, DIAGRAM_REQUEST& request, BOOL_OBS& undrawn);
