// The program's name and version, and the settings of the report: where it
// goes, its layout and the texts of its page heading.
#pragma once

#include "platform/types.h"

extern const TEXT PROGRAM_NAME;   // "KIRVANEL"
extern const TEXT DISPLAY_TITLE;  // "KIRVANEL: multiple regression"
extern const TEXT VERSION_TEXT;   // "1.9"
extern const TEXT RELEASE_DATE;   // "23-Dec-90"

// For the whole run.
extern int COLUMNS_PER_ROW;  // 1..15, "/c" switch, default 6
extern TEXT INPUT_NAME;      // expanded lower-case path of the data file

// For one analysis.
extern TEXT PAGE_TITLE;      // the "!!" line of the data file, possibly empty
extern bool OUTPUT_TO_FILE;  // the report goes to a file or device
extern TEXT OUTPUT_NAME;     // "con", a device name, or an expanded path
extern int LEFT_MARGIN;      // 0..20
extern bool FORMFEED_PAGES;
extern TEXT RUN_STAMP;  // date and time fixed when the report is opened

// Back to the values at start-up.
void RESET_REPORT_SETTINGS();
