/*
 * Holds the answer state that lasts the whole run, and RESET_ANSWERS, which clears the recall
 * texts and the abort flag and sets the start time to zero.
 */
#include "dialogue/answers.h"

Real START_TIME = 0;
TEXT LAST_ANSWER;
TEXT INPUT_RECALL;
TEXT OUTPUT_RECALL;
bool ABORT_REQUESTED = false;

void RESET_ANSWERS() {
    START_TIME = 0;
    LAST_ANSWER.clear();
    INPUT_RECALL.clear();
    OUTPUT_RECALL.clear();
    ABORT_REQUESTED = false;
}
