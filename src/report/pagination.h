// Screen listings and the pause of a long report on the screen. Each section
// that writes owns a line counter, starts it at 0 and passes it along.
#pragma once

#include "platform/types.h"

// A section stops on the screen after this many counted lines.
constexpr int LINES_PER_SCREEN = 18;
// Items of a listing on the screen per line, whatever COLUMNS_PER_ROW is.
constexpr int SCREEN_ITEMS_PER_LINE = 6;

// Writes one item of a screen listing; every sixth item ends the line, which
// is counted and may pause.
void SCREEN_ITEM(int index, const TEXT& text, int& lineCount);
// Resets the counter; on the screen it waits for Enter at "ENTER TO CONTINUE: ".
void SCREEN_PAUSE(int& lineCount);
// Adds one written line to the counter and pauses when the screen is full.
void COUNT_SCREEN_LINE(int& lineCount);

// The variable list: the names on the screen, six items of 13 characters to
// a line, with a line counter of its own.
void LIST_VARIABLES(int count, const NAME_LIST& names);
