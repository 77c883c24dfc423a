// The memory front end: the console without a terminal, for the tests and
// for tools that run the program in memory. Keys come from a script, the
// screen is read from the model, and an end of the program returns to the
// caller as PROGRAM_ENDED (halt.h) instead of ending the process.
#pragma once

#include <functional>
#include <string>

#include "platform/console.h"
#include "platform/frontend.h"

// The record of the memory front end, to install with hooks of one's own.
FRONT_END_OPS MEMORY_FRONT_END();
// Restores the memory front end with an empty key queue and a fresh screen model.
void MEMORY_CONSOLE_RESET();
// Scripted keys: every byte of text is one key ("\r" is Enter, "\x03" Ctrl-C, "\x1b" Esc).
void MEMORY_KEYS(const std::string& text);
void MEMORY_EXTENDED_KEY(int scan);  // 0 followed by the scan code
// Called when the script runs dry; it may push more keys and return true.
void MEMORY_KEY_FEEDER(std::function<bool()> feeder);
// The text of a screen row (1..25), trailing blanks removed.
TEXT SCREEN_ROW_TEXT(int row);
// All rows from first to last joined with "\n", each without trailing blanks.
TEXT SCREEN_TEXT(int first = 1, int last = SCREEN_ROWS);
