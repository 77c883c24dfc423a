// The help texts that "?" shows at each question, the boxed note at the start
// of a run, and the generic line of questions without help of their own.
#pragma once

#include <vector>

#include "platform/types.h"

enum HELP_TEXT {
    HELP_INPUT_FROM_FILE,
    HELP_INPUT_FILE_NAME,
    HELP_NAMES_IN_FILE,
    HELP_ECHO_INPUT,
    HELP_NAMES_ROW,
    HELP_OBSERVATION_ROW,
    HELP_OUTPUT_FILE_NAME,
    HELP_FORMFEED,
    HELP_LEFT_MARGIN,
    HELP_PRINT_OBSERVATIONS,
    HELP_CORRELATIONS,
    HELP_DEPENDENT_VARIABLE,
    HELP_RESIDUALS,
    HELP_LOW_RES_DIAGRAMS,
    HELP_HIGH_RES_DIAGRAMS,
    HELP_USE_CGA,
    HELP_X_AXIS,
    HELP_Y_AXIS,
    HELP_PREDICTED_VALUES,
};
constexpr int HELP_TEXT_COUNT = HELP_PREDICTED_VALUES + 1;

// The lines of a help text in code page 437, each at most 79 characters.
void HELP_LINES(HELP_TEXT which, std::vector<TEXT>& lines);
void START_NOTE_LINES(std::vector<TEXT>& lines);

// Writes a help text in the help colour at the cursor, then returns to the
// normal text colour. The window is neither cleared before nor waited on after.
void SHOW_HELP(HELP_TEXT which);
// The boxed note about "?" shown once at the start of a run.
void SHOW_START_NOTE();
// "The item is self-explanatory.", shown like a help text.
void SHOW_GENERIC_HELP();
