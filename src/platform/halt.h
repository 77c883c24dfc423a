// Ends of the program. Every end goes through PROGRAM_END, which first runs
// the end handlers (so that the report channel is closed in order and all
// report text is on disk), then restores the terminal, then ends the process.
#pragma once

struct PROGRAM_ENDED {  // how the memory front end (tests) sees the end of the program
    int CODE;
};

using END_HANDLER = void (*)();

// Handlers run once, most recently added first, at any end of the program;
// a handler added twice runs once.
void ADD_END_HANDLER(END_HANDLER handler);
void CLEAR_END_HANDLERS();

// Called when the key input ends (memory or teletype front end): by default
// the program ends with exit code 0; the main flow installs the confirmed abort.
void SET_END_OF_INPUT_HANDLER(END_HANDLER handler);
[[noreturn]] void END_OF_INPUT();
// Ctrl-C and TAB typed where the abort question cannot be shown (a terminal
// too small for the screen): the program ends as after a confirmed abort,
// through the same handler as at the end of the key input.
[[noreturn]] void END_AS_ABORT_CONFIRMED_UNSEEN();

[[noreturn]] void PROGRAM_END(int code);
// A terminating signal: end handlers, terminal restored, then death by the same signal.
[[noreturn]] void PROGRAM_END_BY_SIGNAL(int signal);
