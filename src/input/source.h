// The choice of the data source: the keyboard, or a data file named by the
// user, with the checks of the name and the offer of a directory listing
// when the file is not found.
#pragma once

#include "platform/types.h"

// Asks "INPUT FROM FILE" (default from fromFile, where the answer is
// stored); for a file asks its name. ok false when the named file does not
// exist.
void SELECT_INPUT(bool& fromFile, TEXT& name, bool& ok);

// Asks "INPUT FILE NAME? " until the name is acceptable; name receives the
// expanded lower-case path. ok false when no such file can be opened.
void ASK_INPUT_NAME(TEXT& name, bool& ok);
