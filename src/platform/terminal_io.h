// What the terminal and teletype front ends share: raw mode and its exact
// restoration, the signals of an end, and the wait for input that a signal
// interrupts.
//
// Signal handlers only record (and write one byte to a pipe, so that a
// wait in poll() wakes up); the key-wait loop, the renderer and long work
// act. Crash signals are the
// exception: their handler writes a fixed restore string, restores the
// terminal settings and dies by the same signal.
#pragma once

#include <string>

// Puts the terminal on fd into raw mode: no echo, no line buffering, no
// signal keys (Ctrl-C arrives as 3), no flow control, no input translation.
// The settings found are kept for RESTORE_TERMINAL_MODE. false when fd is
// not a terminal.
bool ENTER_RAW_MODE(int fd);
// Restores the settings found by ENTER_RAW_MODE; nothing when not in raw mode.
void RESTORE_TERMINAL_MODE();

// Installs the handlers: every signal whose default action ends the process
// is recorded (SIGTERM, SIGHUP, SIGQUIT, SIGINT, SIGPIPE, SIGUSR1, SIGUSR2,
// SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGIO, SIGPWR, SIGSTKFLT and the
// real-time signals: the program then ends in order and dies by that
// signal), except the crash signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGABRT, SIGTRAP, SIGSYS), which write the report out, restore the
// terminal and re-raise at once; SIGXFSZ is ignored, so that a write beyond
// the file-size limit fails as on a full disk. SIGWINCH is recorded when
// resize is true; SIGTSTP and SIGCONT are recorded for ACT_ON_JOB_CONTROL.
// restore is written to out_fd by the crash handler (empty: nothing written).
void INSTALL_SIGNAL_HANDLERS(int outFd, const std::string& restore, bool resize);
// The terminating signal that arrived, or 0; the record is cleared.
int TAKE_END_SIGNAL();
// true once after the terminal changed its size.
bool TAKE_RESIZE();

// Job control as in vim and less: the front end's part of a stop. leave is
// called before the process stops (the screen given back to the shell),
// back once it is continued, in raw mode again (also after a SIGCONT
// without a stop of the program's own: a stop from outside). Either may be
// null.
void SET_JOB_CONTROL(void (*leave)(), void (*back)());
// Acts on a recorded SIGTSTP: leave, the terminal settings found at the
// start, the process stopped; once continued, raw mode again (with the
// settings found then kept for the end) and back. A recorded SIGCONT alone:
// raw mode asserted again and back. true when it acted. Called where the
// program waits or renders, and between the steps of long work.
bool ACT_ON_JOB_CONTROL();

// Waits until fd has input, a signal arrived, or timeout_ms passed (-1:
// no time-out). true when fd is readable (or at its end).
bool WAIT_FOR_INPUT(int fd, long timeoutMs);
// Reads what fd has at the moment, without waiting, into bytes; false at
// end of input (or a broken terminal).
bool READ_AVAILABLE(int fd, std::string& bytes);
// Writes all bytes, retrying after interruptions; errors are ignored (a
// vanished terminal cannot be told anything).
void WRITE_ALL(int fd, const std::string& bytes);

// Milliseconds of a steady clock, for the key decoder's time-out.
long STEADY_MS();
