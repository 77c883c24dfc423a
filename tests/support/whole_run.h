// The start of a whole run of the analyses on the memory console: fresh
// program state, a fixed clock, the screen frame, and every screen row handed
// to recordRow as the cursor leaves it, so that a whole dialogue can be read
// back although the text window scrolls.
#pragma once

#include "dialogue/answers.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/frontend.h"
#include "platform/graph.h"
#include "platform/text.h"
#include "program/frame.h"
#include "support/input_fixture.h"
#include "support/key_script.h"

inline void START_RECORDED_RUN(void (*recordRow)(int)) {
    RESET_TEST_STATE();
    FIX_CLOCK(SAMPLE_MOMENT());
    START_TIME = CLOCK_SECONDS();
    START_FRAME();
    FRONT_END_OPS ops = MEMORY_FRONT_END();
    ops.ROW_COMPLETED = recordRow;
    INSTALL_FRONT_END(ops);
}
