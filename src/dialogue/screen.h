// The colour scheme and the rows of the screen frame, seen by every writer
// of the screen so that each returns to the same colours.
#pragma once

// The colour scheme (standard 16-colour text attributes).
constexpr int NORMAL_TEXT = 14;    // yellow
constexpr int NORMAL_BACK = 0;     // black
constexpr int HIGHLIGHT_TEXT = 0;  // directory listing
constexpr int HIGHLIGHT_BACK = 2;
constexpr int HELP_TEXT_COLOUR = 11;  // light cyan help texts
constexpr int LIST_TEXT = 7;          // the variable list
constexpr int STATUS_TEXT = 0;        // black on green status row
constexpr int STATUS_BACK = 2;

// The text window in which questions, messages and screen reports scroll.
constexpr int TEXT_WINDOW_TOP = 4;
constexpr int TEXT_WINDOW_BOTTOM = 24;
constexpr int STATUS_ROW = 25;

// Normal text on normal background.
void SET_FRAME_COLOURS();
