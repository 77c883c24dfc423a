// Choosing the front end of the console at start-up.
#pragma once

// The terminal front end when standard input and output are both
// terminals that can draw, the teletype front end otherwise (also when TERM
// is unset, empty, "dumb" or "unknown"). Waits for nothing. Any later
// exit of the process shuts the front end down, so that the terminal is
// never left in raw mode.
void START_FRONT_END();
