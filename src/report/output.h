// Where the report of an analysis goes: the screen, a file, or a printer or
// other DOS device, with the page options of file and device output.
#pragma once

#include "platform/types.h"

// The output dialogue. With typed data (inputFromFile false) the report goes
// to the screen without a question. Otherwise the name question, then for a
// file or device the form-feed and left-margin questions. ok false when the
// user declined to overwrite, named a COM port or the input file itself.
void OUTPUT_CHOICE(bool inputFromFile, bool& toFile, TEXT& name, int& margin, bool& formfeed, bool& ok);

// The question "OUTPUT FILE NAME? " until a usable name: "con" for the
// screen, a device name as typed, or a file's full path in lower case.
// Nothing is created here.
void ASK_OUTPUT_NAME(TEXT& name, bool& ok);

// true when name is not a printer, or when the printer accepts output now.
bool PRINTER_READY(const TEXT& name);
