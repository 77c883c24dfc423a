/*
 * Keeps the one data file in a file-local object: opening closes any earlier file first and, on
 * success, adds CLOSE_DATA_FILE as an end handler, and the reads pass straight to the platform's
 * data calls on that object.
 */
#include "input/datafile.h"

#include "platform/dosfile.h"
#include "platform/halt.h"

namespace {

DATA_FILE INPUT_FILE;

}  // namespace

void OPEN_DATA_FILE(const TEXT& name, bool& ok) {
    CLOSE_DATA_FILE();
    DATA_OPEN(INPUT_FILE, name, ok);
    if (ok) ADD_END_HANDLER(CLOSE_DATA_FILE);
}

void CLOSE_DATA_FILE() {
    if (INPUT_FILE.OPEN) DATA_CLOSE(INPUT_FILE);
}

bool DATA_FILE_OPEN() { return INPUT_FILE.OPEN; }

bool DATA_FILE_AT_END() { return DATA_EOF(INPUT_FILE); }

void READ_DATA_FILE_LINE(TEXT& line) {
    bool ok = false;
    DATA_READ_LINE(INPUT_FILE, line, ok);
    // A failed read leaves an empty line, the same as at the end of the file.
    if (!ok) line.clear();
}

bool TAKE_PRINTABLE_DATA_LINE(const char*& chars, int& length) {
    return DATA_TAKE_PRINTABLE_LINE(INPUT_FILE, chars, length);
}
