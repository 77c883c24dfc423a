// The answers about the data source, kept for the whole run so that each
// becomes the default of the next asking.
#pragma once

extern bool INPUT_FROM_FILE;  // true at start-up
extern bool NAMES_IN_FILE;    // true at start-up
extern bool ECHO_INPUT;       // false at start-up

// Back to the values at start-up.
void RESET_INPUT_SETTINGS();
