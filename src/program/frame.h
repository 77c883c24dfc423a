// The fixed screen frame: three header rows, the green status row at the
// bottom and the text window between them, with the colour scheme that every
// screen writer returns to.
#pragma once

#include "dialogue/screen.h"
#include "platform/types.h"

// The text of the status row; it fits in 79 columns, so that writing it
// never wraps and scrolls the one-row window.
extern const TEXT STATUS_TEXT_LINE;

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
