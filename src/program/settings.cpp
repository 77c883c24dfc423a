/*
 * Defines the program's name, version and release texts and the settings shared across the
 * program: the input source, the echo, the recall texts, the report destination and its layout.
 * The dialogue, input and report code read and write these settings. RESET_SETTINGS puts each one
 * back to the value it is given here.
 */
#include "program/settings.h"

const TEXT PROGRAM_NAME = "KIRVANEL";
const TEXT DISPLAY_TITLE = "KIRVANEL: multiple regression";
const TEXT VERSION_TEXT = "1.9";
const TEXT RELEASE_DATE = "23-Dec-90";

bool INPUT_FROM_FILE = true;
bool NAMES_IN_FILE = true;
bool ECHO_INPUT = false;
bool USE_CGA = true;
Real START_TIME = 0;
TEXT LAST_ANSWER;
// Starts at 6 and is passed to PARSE_SWITCHES at start-up, which may change it.
int COLUMNS_PER_ROW = 6;
TEXT INPUT_RECALL;
TEXT OUTPUT_RECALL;
TEXT INPUT_NAME;
bool ABORT_REQUESTED = false;

TEXT PAGE_TITLE;
bool OUTPUT_TO_FILE = false;
TEXT OUTPUT_NAME;
int LEFT_MARGIN = 0;
bool FORMFEED_PAGES = false;
TEXT RUN_STAMP;

// Sets the same values as the initializers above, one for one. A setting added above must also be
// added here, or it keeps its value across a reset.
void RESET_SETTINGS() {
    INPUT_FROM_FILE = true;
    NAMES_IN_FILE = true;
    ECHO_INPUT = false;
    USE_CGA = true;
    START_TIME = 0;
    LAST_ANSWER.clear();
    COLUMNS_PER_ROW = 6;
    INPUT_RECALL.clear();
    OUTPUT_RECALL.clear();
    INPUT_NAME.clear();
    ABORT_REQUESTED = false;
    PAGE_TITLE.clear();
    OUTPUT_TO_FILE = false;
    OUTPUT_NAME.clear();
    LEFT_MARGIN = 0;
    FORMFEED_PAGES = false;
    RUN_STAMP.clear();
}
