// Screen listings and the screen pause.
#include "report/pagination.h"

#include "dialogue/editor.h"
#include "dialogue/lines.h"
#include "platform/console.h"
#include "platform/text.h"
#include "report/settings.h"

void COUNT_SCREEN_LINE(int& lineCount) {
    lineCount++;
    // The 18th counted line triggers the pause, which resets the counter to 0, so each screen
    // counts from scratch.
    if (lineCount >= LINES_PER_SCREEN) SCREEN_PAUSE(lineCount);
}

void SCREEN_ITEM(int index, const TEXT& text, int& lineCount) {
    CON_WRITE(text);
    // Indexes count from 1, so items 6, 12, 18 and so on end a line.
    if (index % SCREEN_ITEMS_PER_LINE == 0) {
        CON_WRITELN();
        COUNT_SCREEN_LINE(lineCount);
    }
}

void SCREEN_PAUSE(int& lineCount) {
    lineCount = 0;
    // A report going to a file never waits for Enter, but its counter is reset all the same.
    if (OUTPUT_TO_FILE) return;
    FLUSH_KEYS();
    // A cancelled abort request simply lets the report go on.
    WAIT_FOR_ENTER("ENTER TO CONTINUE: ");
}

void LIST_VARIABLES(int count, const NAME_LIST& names) {
    int lineCount = 0;
    for (int i = 1; i <= count; i++) SCREEN_ITEM(i, " " + FIT_FIELD(names[i], 12), lineCount);
    // A partial last line, such as the 2 items left from a count of 14, still needs its line end;
    // a full one was ended by SCREEN_ITEM.
    if (count % SCREEN_ITEMS_PER_LINE != 0) {
        CON_WRITELN();
        COUNT_SCREEN_LINE(lineCount);
    }
}
