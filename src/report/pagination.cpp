// Screen listings and the screen pause.
#include "report/pagination.h"

#include "dialogue/editor.h"
#include "platform/console.h"
#include "program/settings.h"
#include "report/format.h"

void COUNT_SCREEN_LINE(int& lineCount) {
    lineCount++;
    if (lineCount >= LINES_PER_SCREEN) SCREEN_PAUSE(lineCount);
}

void SCREEN_ITEM(int index, const TEXT& text, int& lineCount) {
    CON_WRITE(text);
    if (index % SCREEN_ITEMS_PER_LINE == 0) {
        CON_WRITELN();
        COUNT_SCREEN_LINE(lineCount);
    }
}

void SCREEN_PAUSE(int& lineCount) {
    lineCount = 0;
    if (OUTPUT_TO_FILE) return;
    FLUSH_KEYS();
    TEXT discarded;
    EDREADLN("ENTER TO CONTINUE: ", "", 79, discarded, ABORT_REQUESTED);
    // A cancelled abort request simply lets the report go on.
    if (ABORT_REQUESTED) CONFIRM_ABORT(START_TIME, ABORT_REQUESTED);
}
