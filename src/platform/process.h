// The process as the host hands it over, and ends and stops that a signal
// asks for while the program is busy and not waiting for a key.
#pragma once

// Opens /dev/null on each of the standard descriptors 0, 1 and 2 that is
// closed, so that no file or pipe opened later takes its number: a closed
// key input then reads as an empty one, and screen output cannot land in a
// file of the program's own. Called first thing, before anything is opened.
void OPEN_STANDARD_DESCRIPTORS();

// When a signal that ends the program (TERM, INT, HUP, QUIT, USR1, ...) has
// arrived, ends the program now in order (report closed, terminal restored,
// death by that signal); a stop request (TSTP) stops it here, with the
// terminal given back, until it is continued; otherwise returns at once.
// Long work that does not wait for keys (reading a data file, waiting for
// the print spooler, writing a long report) calls it between its steps.
void ACT_ON_PENDING_END();
