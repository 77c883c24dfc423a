// The row reader: one logical row of the data text at a time, from the data
// file or typed at the keyboard. It removes comments, takes the "!!" page
// title, joins continued lines, recognises the end keyword of the
// observations and enforces the line and row limits.
#pragma once

#include "platform/types.h"

constexpr int MAX_LINE_CHARS = 126;  // longest physical line
constexpr int MAX_ROW_CHARS = 1023;  // longest logical row
constexpr int RECALL_LINES = 10;     // recall slots of typed rows

// One logical row, blank-filled; the position behind the last row character
// is left for the item splitter's end mark.
using ROW_BUFFER = VECTOR<char, MAX_ROW_CHARS + 1>;

// Writes a message of the data input as a line of its own: a screen line
// that "Wait" and the progress dots have started is ended first.
void INPUT_MESSAGE(const TEXT& line);

// "VARIABLES" for a names row, "OBSERV" and the three-digit number for an
// observation row.
TEXT ROW_PROMPT(bool observationRows, int rowNumber);

// Reads one logical row. Exactly one of three results: a row (endOfData and
// failed false, rowLength 1..1023), the end of the observations (endOfData),
// or a file error that ends the reading (failed; only file reading fails,
// after its messages and a beep). A typed row with an error is asked again.
// title is set from the first "!!" line while names are read and only while
// it is empty. Typed lines are recalled per line index from WORK.ROW_RECALL.
void READ_ROW(bool fromFile, bool observationRows, bool echo, int rowNumber, ROW_BUFFER& row, int& rowLength,
              TEXT& title, bool& endOfData, bool& failed);
