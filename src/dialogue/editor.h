// EDREADLN, the program's only way of reading a typed line, and the
// confirmation that follows the user's request to abort.
#pragma once

#include "platform/types.h"

// The whole state of one line being edited. Columns are screen columns of
// the current row of the text window.
struct EDIT_STATE {
    TEXT PROMPT;
    TEXT RECALL;          // the editor's own copy of the caller's recall text
    int MAX_LENGTH = 79;  // last column that prompt and line may use
    int START_COL = 1;    // column of the first typed character
    TEXT LINE;            // typed so far
    int CURSOR = 1;       // START_COL .. START_COL + length of LINE
    bool INSERT = true;
    TEXT SAVED;                          // the line after the latest character key, BackSpace or Del
    int SHAPE_START = 6, SHAPE_END = 7;  // cursor shape found at the start
    bool DONE = false;                   // Enter or Ctrl-C ended the input
    bool ABORT = false;                  // it was Ctrl-C
};

// Key codes the editor acts on.
constexpr int KEY_CTRL_C = 3;
constexpr int KEY_BACKSPACE = 8;
constexpr int KEY_TAB = 9;
constexpr int KEY_ENTER = 13;
constexpr int KEY_ESC = 27;

// Room for the typed line: prompt and line together fit in MAX_LENGTH.
int EDIT_CAPACITY(const EDIT_STATE& edit);

// Writes the prompt at column 1 of the current row and sets up the state.
// A prompt that leaves no column for input ends the program.
void EDIT_START(EDIT_STATE& edit, const TEXT& prompt, const TEXT& recall, int maxLength);
// Acts on one key: an ordinary key by its code, an extended key by its scan code.
void EDIT_FEED(EDIT_STATE& edit, int code, bool extended);
// Restores the cursor shape; on Enter also ends the screen line.
void EDIT_STOP(EDIT_STATE& edit);

// Edits one line after the prompt. Enter returns the line exactly as typed
// with abort false; Ctrl-C returns an empty answer with abort true and the
// cursor left on the input row.
void EDREADLN(const TEXT& prompt, const TEXT& recall, int maxLength, TEXT& answer, bool& abort);

// Asks the user to confirm an abort request. TAB ends the program with the
// date and elapsed-time line; any other key returns with abortFlag false.
void CONFIRM_ABORT(bool& abortFlag);
// The end after a confirmed abort, also at the end of the key input: the
// date, time and elapsed-time line, exit code 0.
[[noreturn]] void END_AS_CONFIRMED_ABORT();
