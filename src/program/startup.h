// The command line, the information screen and usage text, and the messages
// for bad switches. All of it comes before the screen frame, on the plain
// standard output, so that it can be redirected.
#pragma once

#include <string>

#include "platform/types.h"

// Reads all parameters. ok false when a switch is bad: out then holds the
// message to write (and the program ends with exit code 0).
void PARSE_SWITCHES(int count, const char* const* params, bool& helpRequested, int& columnsPerRow,
                    TEXT& inputRecall, TEXT& outputRecall, std::string& out, bool& ok);

void INFO_SCREEN(std::string& out);
void USAGE_TEXT(std::string& out);   // without a line end
