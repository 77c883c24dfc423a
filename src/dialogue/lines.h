// The three ways a question reads a typed line: an answer, which an abort
// request the user does not confirm asks again; a pause until Enter; and the
// closing line of the run.
#pragma once

#include "platform/types.h"

// Every question may use the screen's 80 columns less one for its prompt and
// answer together.
constexpr int ANSWER_WIDTH = 79;

// Edits one line after the prompt until it ends with Enter. Ctrl-C asks for
// the confirmation of the abort: TAB ends the program, any other key asks
// the same question again.
void READ_LINE(const TEXT& prompt, const TEXT& recall, TEXT& answer);
// Waits for Enter after the prompt; what is typed is discarded. An abort
// request the user does not confirm goes on.
void WAIT_FOR_ENTER(const TEXT& prompt);
// " DATE: weekday-day-month-year hh:mm:ss   ELAPSED: hh:mm:ss.hh" on a line
// of its own, measured from START_TIME.
void SHOW_CLOSING_LINE();
