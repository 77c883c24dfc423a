// The process as the host hands it over, and ends and stops that a signal
// asks for while the program is busy and not waiting for a key.
#pragma once

#include <csignal>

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
inline void ACT_ON_PENDING_END();

// Set by every handler of a signal that ACT_ON_PENDING_END acts on: the
// report writes a figure at a time and looks before each one.
extern volatile std::sig_atomic_t SIGNAL_PENDING;
// The work of ACT_ON_PENDING_END once a signal has arrived.
void ACT_ON_ARRIVED_SIGNALS();

inline void ACT_ON_PENDING_END() {
    if (SIGNAL_PENDING != 0) ACT_ON_ARRIVED_SIGNALS();
}
