// Checks of typed file names and the DOS device names the program knows.
#pragma once

#include "platform/dospath.h"
#include "platform/types.h"

// Checks the form of a typed name; on a fault writes one explanatory line
// and sets ok to false, otherwise leaves ok unchanged. Names are host names:
// blanks inside are allowed, and each name between separators may take up
// to 255 bytes on disk, with an extension of any length.
void CHECK_FILE_NAME(const TEXT& name, bool& ok);

// Membership in the sets of device names, ignoring letter case.
bool IS_DEVICE_NAME(const TEXT& name);   // CON PRN NUL LPT1-4 COM1-4 AUX CLOCK$
bool IS_PRINTER_NAME(const TEXT& name);  // PRN LPT1-4
bool IS_CONSOLE_NAME(const TEXT& name);  // con

// A typed name without the blanks at its ends.
TEXT TRIMMED_NAME(const TEXT& answer);

// The one line that explains why a name has no full path.
TEXT PATH_PROBLEM_LINE(const TEXT& name, PATH_PROBLEM problem);
