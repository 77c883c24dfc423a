// Helpers for tests against the memory console.
#pragma once

#include <functional>

#include "platform/console.h"
#include "platform/graph.h"
#include "platform/halt.h"
#include "program/settings.h"
#include "program/store.h"

// A fresh memory console and graphics kernel, settings as at start-up, no end handlers, work
// areas allocated.
inline void RESET_TEST_STATE() {
    MEMORY_CONSOLE_RESET();
    RESET_GRAPH_KERNEL();
    CLEAR_END_HANDLERS();
    SET_END_OF_INPUT_HANDLER(nullptr);
    RESET_SETTINGS();
    ALLOCATE_AREAS();
    NVARS = 0;
    NOBS = 0;
}

// Runs a piece of the program; returns -1 when it returned normally, or the
// exit code when the program ended inside it.
inline int RUN_PROGRAM_PIECE(const std::function<void()>& piece) {
    try {
        piece();
    } catch (const PROGRAM_ENDED& end) {
        return end.CODE;
    }
    return -1;
}
