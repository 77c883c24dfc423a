// The data input file of one analysis: opened on INPUT_NAME just after the
// data source is chosen, read line by line while the names and the
// observations are read, and closed after them. Every end of the program
// closes it as well.
#pragma once

#include "platform/types.h"

// Opens the file for reading only (a file that is already open is closed
// first). ok false when it cannot be opened.
void OPEN_DATA_FILE(const TEXT& name, bool& ok);
// Closes the file; does nothing when it is not open.
void CLOSE_DATA_FILE();
bool DATA_FILE_OPEN();
// No physical line is left (also true when the file is not open).
bool DATA_FILE_AT_END();
// The next physical line, at most 255 characters kept; empty at the end.
void READ_DATA_FILE_LINE(TEXT& line);
// The next physical line without a copy when it is printable ASCII that the
// file's buffer holds whole: its characters stay valid until the next read.
// false, with nothing taken, for any other line (READ_DATA_FILE_LINE takes it).
bool TAKE_PRINTABLE_DATA_LINE(const char*& chars, int& length);
