// Helpers for tests against the memory console.
#pragma once

#include <functional>

#include "dialogue/answers.h"
#include "input/settings.h"
#include "platform/console.h"
#include "platform/frontend.h"
#include "platform/graph.h"
#include "platform/halt.h"
#include "platform/memory_console.h"
#include "report/report.h"
#include "report/settings.h"
#include "statistics/store.h"

// The whole program state as at start-up, for every test: a fresh memory
// console and graphics kernel, the report channel closed, the answers and
// settings as at start-up, no end handlers, the work areas allocated and
// empty of data, the recall slots of typed rows emptied.
inline void RESET_TEST_STATE() {
    bool closed = true;
    CLOSE_REPORT(closed);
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
    for (int i = 1; i <= 10; i++) (*WORK.ROW_RECALL)[i].clear();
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
