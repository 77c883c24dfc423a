// The answers that live for the whole run: the recall texts that the Up-arrow
// key brings back, the abort request of the line editor and the moment the
// run started.
#pragma once

#include "platform/types.h"

extern Real START_TIME;       // clock seconds at start-up
extern TEXT LAST_ANSWER;      // shared recall text of several questions
extern TEXT INPUT_RECALL;     // "/i" switch or last input file name typed
extern TEXT OUTPUT_RECALL;    // "/o" switch or last output name typed
extern bool ABORT_REQUESTED;  // the user pressed Ctrl-C in the line editor

// Back to the values at start-up.
void RESET_ANSWERS();
