// The fixed screen frame: three header rows, the green status row at the
// bottom and the text window between them, with the colour scheme that every
// screen writer returns to.
#pragma once

#include "platform/types.h"

// The colour scheme (standard 16-colour text attributes).
constexpr int NORMAL_TEXT = 14;       // yellow
constexpr int NORMAL_BACK = 0;        // black
constexpr int HIGHLIGHT_TEXT = 0;     // directory listing
constexpr int HIGHLIGHT_BACK = 2;
constexpr int HELP_TEXT_COLOUR = 11;  // light cyan help texts
constexpr int LIST_TEXT = 7;          // the variable list
constexpr int STATUS_TEXT = 0;        // black on green status row
constexpr int STATUS_BACK = 2;

// The text window in which questions, messages and screen reports scroll.
constexpr int TEXT_WINDOW_TOP = 4;
constexpr int TEXT_WINDOW_BOTTOM = 24;
constexpr int STATUS_ROW = 25;

// The text of the status row; it fits in 79 columns, so that writing it
// never wraps and scrolls the one-row window.
extern const TEXT STATUS_TEXT_LINE;

// Normal text on normal background.
void SET_FRAME_COLOURS();
// Clears the current window and draws rows 1 to 3.
void SCREEN_HEADER();
// Draws row 25 and leaves the output window restricted to it.
void STATUS_LINE();
// name, ", (Ver. ", version, ") ", date as one line.
void VERSION_LINE(const TEXT& name, const TEXT& version, const TEXT& date);
// title, ", (Ver. ", version, ")"; then the date after (11 - its length) blanks.
void VERSION_BLOCK(const TEXT& title, const TEXT& version, const TEXT& date);
// The whole frame at program start, ending in the text window.
void START_FRAME();
// The frame drawn again when a graphics diagram has been left; the text
// window comes back empty and waiting keys are dropped.
void FRAME_AFTER_GRAPHICS();
