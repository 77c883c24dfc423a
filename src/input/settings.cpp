/*
 * Holds the data-source answers; RESET_INPUT_SETTINGS restores their start-up values.
 */
#include "input/settings.h"

bool INPUT_FROM_FILE = true;
bool NAMES_IN_FILE = true;
bool ECHO_INPUT = false;

void RESET_INPUT_SETTINGS() {
    INPUT_FROM_FILE = true;
    NAMES_IN_FILE = true;
    ECHO_INPUT = false;
}
