// The command line, the information screen and usage text, and the messages
// for bad switches. All of it comes before the screen frame, on the plain
// standard output, so that it can be redirected.
#pragma once

#include <string>

#include "platform/types.h"

// Reads all parameters. ok false when a switch is bad: out then holds the
// message to write (and the program ends with exit code 0). helpRequested
// comes from "/h" or "--help", versionRequested from "--version"; every
// parameter is read before either is acted on, so a bad switch anywhere
// wins over both.
void PARSE_SWITCHES(int count, const char* const* params, bool& helpRequested, bool& versionRequested,
                    int& columnsPerRow, TEXT& inputRecall, TEXT& outputRecall, std::string& out, bool& ok);

void INFO_SCREEN(std::string& out);
void USAGE_TEXT(std::string& out);         // without a line end
void LONG_OPTIONS_TEXT(std::string& out);  // the usage line of --help and --version, without a line end
void VERSION_REPLY(std::string& out);      // the answer to --version: one line with its line end
