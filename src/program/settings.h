// Run settings and the settings of one analysis, shared by the Parts that
// ask for them and the Parts that read them. They live for the whole run, so
// that each answer becomes the default of the next asking.
#pragma once

#include "platform/types.h"

extern const TEXT PROGRAM_NAME;     // "KIRVANEL"
extern const TEXT DISPLAY_TITLE;    // "KIRVANEL: multiple regression"
extern const TEXT VERSION_TEXT;     // "1.9"
extern const TEXT RELEASE_DATE;     // "23-Dec-90"

// Run settings.
extern bool INPUT_FROM_FILE;        // true at start-up
extern bool NAMES_IN_FILE;          // true at start-up
extern bool ECHO_INPUT;             // false at start-up
extern bool USE_CGA;                // true at start-up
extern Real START_TIME;             // clock seconds at start-up
extern TEXT LAST_ANSWER;            // shared recall text of several questions
extern int COLUMNS_PER_ROW;         // 1..15, "/c" switch, default 6
extern TEXT INPUT_RECALL;           // "/i" switch or last input file name typed
extern TEXT OUTPUT_RECALL;          // "/o" switch or last output name typed
extern TEXT INPUT_NAME;             // expanded lower-case path of the data file
extern bool ABORT_REQUESTED;        // the user pressed Ctrl-C in the line editor

// Settings of one analysis.
extern TEXT PAGE_TITLE;             // the "!!" line of the data file, possibly empty
extern bool OUTPUT_TO_FILE;         // the report goes to a file or device
extern TEXT OUTPUT_NAME;            // "con", a device name, or an expanded path
extern int LEFT_MARGIN;             // 0..20
extern bool FORMFEED_PAGES;
extern TEXT RUN_STAMP;              // date and time fixed when the report is opened

// Back to the values at start-up (tests start every case from here).
void RESET_SETTINGS();
