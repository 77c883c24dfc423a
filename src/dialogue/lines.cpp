/*
 * Reads answers and pauses through EDREADLN, sharing its ABORT_REQUESTED flag, and writes the
 * closing line of a run.
 */
#include "dialogue/lines.h"

#include "dialogue/answers.h"
#include "dialogue/editor.h"
#include "platform/console.h"
#include "platform/text.h"

void READ_LINE(const TEXT& prompt, const TEXT& recall, TEXT& answer) {
    for (;;) {
        EDREADLN(prompt, recall, ANSWER_WIDTH, answer, ABORT_REQUESTED);
        if (!ABORT_REQUESTED) return;
        CONFIRM_ABORT(ABORT_REQUESTED);
    }
}

void WAIT_FOR_ENTER(const TEXT& prompt) {
    TEXT discarded;
    EDREADLN(prompt, "", ANSWER_WIDTH, discarded, ABORT_REQUESTED);
    if (ABORT_REQUESTED) CONFIRM_ABORT(ABORT_REQUESTED);
}

void SHOW_CLOSING_LINE() {
    // Skips the line end when the cursor already sits in column 1, so no blank line appears.
    if (WHERE_X() != 1) CON_WRITELN();
    CON_WRITE(" ");
    SHOW_DATE_TIME();
    CON_WRITE("   ");
    SHOW_ELAPSED(START_TIME);
    CON_WRITELN();
}
