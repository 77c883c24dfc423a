/*
 * Holds the program's fixed name and version texts and the report settings with their start-up
 * values; RESET_REPORT_SETTINGS puts every setting back to those values and leaves the constant
 * texts alone.
 */
#include "report/settings.h"

const TEXT PROGRAM_NAME = "KIRVANEL";
const TEXT DISPLAY_TITLE = "KIRVANEL: multiple regression";
const TEXT VERSION_TEXT = "1.9";
const TEXT RELEASE_DATE = "23-Dec-90";

int COLUMNS_PER_ROW = 6;
TEXT INPUT_NAME;

TEXT PAGE_TITLE;
bool OUTPUT_TO_FILE = false;
TEXT OUTPUT_NAME;
int LEFT_MARGIN = 0;
bool FORMFEED_PAGES = false;
TEXT RUN_STAMP;

void RESET_REPORT_SETTINGS() {
    COLUMNS_PER_ROW = 6;
    INPUT_NAME.clear();
    PAGE_TITLE.clear();
    OUTPUT_TO_FILE = false;
    OUTPUT_NAME.clear();
    LEFT_MARGIN = 0;
    FORMFEED_PAGES = false;
    RUN_STAMP.clear();
}
