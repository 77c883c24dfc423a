// Orderly ends of the program.
#include "platform/halt.h"

#include <csignal>
#include <cstdlib>
#include <vector>

#include "platform/console.h"
#include "platform/frontend.h"

namespace {

std::vector<END_HANDLER> HANDLERS;
END_HANDLER END_OF_INPUT_HANDLER = nullptr;
bool ENDING = false;

// Runs every end handler once; a handler that itself ends the program
// (a failed close, say) does not start the handlers again.
void RUN_END_HANDLERS() {
    if (ENDING) return;
    ENDING = true;
    while (!HANDLERS.empty()) {
        END_HANDLER handler = HANDLERS.back();
        HANDLERS.pop_back();
        handler();
    }
}

}  // namespace

void ADD_END_HANDLER(END_HANDLER handler) {
    for (END_HANDLER known : HANDLERS)
        if (known == handler) return;
    HANDLERS.push_back(handler);
}

void CLEAR_END_HANDLERS() {
    HANDLERS.clear();
    ENDING = false;
}

void SET_END_OF_INPUT_HANDLER(END_HANDLER handler) { END_OF_INPUT_HANDLER = handler; }

void END_OF_INPUT() {
    END_HANDLER handler = END_OF_INPUT_HANDLER;
    END_OF_INPUT_HANDLER = nullptr;  // an end of input inside the handler just ends
    if (handler) handler();
    PROGRAM_END(0);
}

void END_AS_ABORT_CONFIRMED_UNSEEN() { END_OF_INPUT(); }

void PROGRAM_END(int code) {
    RUN_END_HANDLERS();
    RENDER_SCREEN();
    ENDING = false;  // the memory front end returns to a caller that may run the program again
    FRONT_END_END(code);
}

void PROGRAM_END_BY_SIGNAL(int signal) {
    RUN_END_HANDLERS();
    FRONT_END_SHUTDOWN();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    std::_Exit(128 + signal);
}
