// The diagram dialogue and the observations a diagram draws.
#include "diagrams/diagram_dialogue.h"

#include "dialogue/help.h"
#include "dialogue/questions.h"
#include "dialogue/variables.h"
#include "platform/console.h"
#include "platform/text.h"
#include "report/pagination.h"
#include "statistics/store.h"

namespace {

// Asks until the answer names a variable: help, N and END ask again.
void ASK_AXIS_VARIABLE(const TEXT& prompt, HELP_TEXT help, int nvars, const NAME_LIST& names, int& variable) {
    // The loop returns only for an index 1..nvars; help, N, END and any other value lead to the
    // question again.
    for (;;) {
        bool helpAsked = false;
        ASK_VARIABLE(prompt, nvars, names, variable, helpAsked);
        if (helpAsked) {
            SHOW_HELP(help);
        } else if (variable == ANSWER_N) {
            BEEP();
            CON_WRITELN("VARIABLE N NOT FOUND");
        } else if (variable == ANSWER_END) {
            BEEP();
            CON_WRITELN("VARIABLE END NOT FOUND");
        } else if (variable >= 1 && variable <= nvars) {
            return;
        }
    }
}

// The y question again as long as it names the x variable.
void ASK_Y_VARIABLE(int nvars, const NAME_LIST& names, int xVar, int& yVar) {
    for (;;) {
        ASK_AXIS_VARIABLE("Y-AXIS? ", HELP_Y_AXIS, nvars, names, yVar);
        // Names are compared in upper case, so "x1" for y is refused when x is "X1".
        TEXT xName = UPCASE_TEXT(names[xVar]);
        if (UPCASE_TEXT(names[yVar]) != xName) return;
        BEEP();
        CON_WRITELN("DUPLICATE NAME " + xName);
    }
}

}  // namespace

void DIAGRAM_DIALOGUE(bool graphics, int nvars, int explCount, const NAME_LIST& names, const OBS_TABLE& obs,
                      const INT_VARS& modelVars, DIAGRAM_REQUEST& request) {
    // The request is reset so that fields a residual diagram never asks (Y_VAR, INCLUDE) keep
    // their defaults.
    request = DIAGRAM_REQUEST{};
    ASK_YN_SIMPLE("SELECT: DRAW RESIDUALS (N = NORMAL DIAGRAM)", 'N', request.RESIDUAL);
    LIST_VARIABLES(nvars, names);
    ASK_AXIS_VARIABLE("X-AXIS? ", HELP_X_AXIS, nvars, names, request.X_VAR);
    // A residual diagram has the residuals as its vertical axis, so no y variable or predicted
    // values are asked.
    if (!request.RESIDUAL) {
        ASK_Y_VARIABLE(nvars, names, request.X_VAR, request.Y_VAR);
        ASK_YN_DEFAULT_WITH_HELP("INCLUDE PREDICTED VALUES", 'N', request.INCLUDE, HELP_PREDICTED_VALUES);
    }
    // The line stands for the fitted model only when the diagram plots the
    // dependent variable against the model's single explaining variable.
    request.REGRESSION_LINE = graphics && request.INCLUDE && explCount == 1 &&
                              request.X_VAR == modelVars[1] && request.Y_VAR == modelVars[2];
    *WORK.X_VALUES = obs[request.X_VAR];
    // Y_VALUES is left as it was for residual diagrams; VERTICAL_VALUES then hands out the
    // residuals instead.
    if (!request.RESIDUAL) *WORK.Y_VALUES = obs[request.Y_VAR];
}

// Returns a reference to one of its arguments, so the result is valid only while that argument
// lives.
const REAL_OBS& VERTICAL_VALUES(const DIAGRAM_REQUEST& request, const REAL_OBS& yValues,
                                const REAL_OBS& residuals) {
    return request.RESIDUAL ? residuals : yValues;
}

void MARK_UNDRAWN_OBS(const DIAGRAM_REQUEST& request, int count, const BOOL_OBS& excluded, BOOL_OBS& undrawn,
                      int& drawnCount) {
    // Without missing flags only the exclusions decide which observations are left out.
    const FLAG_TABLE* missing = WORK.MISSING_FLAGS;
    drawnCount = 0;
    for (int i = 1; i <= count; i++) {
        bool out = excluded[i];
        if (missing && !out) {
            // The y variable's missing flag counts only in a normal diagram; a residual diagram is
            // decided by exclusion and x alone.
            out = (*missing)[request.X_VAR][i] || (!request.RESIDUAL && (*missing)[request.Y_VAR][i]);
        }
        undrawn[i] = out;
        if (!out) drawnCount++;
    }
}

void NO_OBSERVATIONS_NOTICE() {
    BEEP();
    CON_WRITELN("NO OBSERVATIONS TO DRAW");
}

bool PREPARE_DIAGRAM(bool graphics, int nvars, const NAME_LIST& names, const OBS_TABLE& obs,
                     const REGRESSION& model, DIAGRAM_REQUEST& request, BOOL_OBS& undrawn) {
    // The dependent variable follows the explaining ones in MODEL_VARS, e.g. MODEL_VARS[2] when
    // EXPL_COUNT is 1; all OBS_SLOTS values are copied before the dialogue.
    const REAL_OBS& dependent = obs[model.MODEL_VARS[model.EXPL_COUNT + 1]];
    for (int j = 1; j <= OBS_SLOTS; j++) (*WORK.DEP_VALUES)[j] = dependent[j];
    DIAGRAM_DIALOGUE(graphics, nvars, model.EXPL_COUNT, names, obs, model.MODEL_VARS, request);
    int drawn = 0;
    // Only the model's OBS_COUNT observations are counted and marked.
    MARK_UNDRAWN_OBS(request, model.OBS_COUNT, *WORK.EXCLUDED_OBS, undrawn, drawn);
    if (drawn == 0) NO_OBSERVATIONS_NOTICE();
    return drawn > 0;
}
