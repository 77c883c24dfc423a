// Helpers for tests against the memory console.
#pragma once

#include <functional>

#include "dialogue/answers.h"
#include "input/settings.h"
#include "platform/console.h"
#include "platform/graph.h"
#include "platform/halt.h"
#include "report/settings.h"
#include "statistics/store.h"

// A fresh memory console and graphics kernel, settings as at start-up, no end handlers, work
// areas allocated.
inline void RESET_TEST_STATE() {
    MEMORY_CONSOLE_RESET();
    RESET_GRAPH_KERNEL();
    CLEAR_END_HANDLERS();
    SET_END_OF_INPUT_HANDLER(nullptr);
    RESET_ANSWERS();
    RESET_REPORT_SETTINGS();
    RESET_INPUT_SETTINGS();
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
