// Names and observations from logical rows: the rows read one after the
// other into the name list and the store, within the capacity of the store.
#include "input/rows.h"

#include "input/datafile.h"
#include "input/settings.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/halt.h"
#include "platform/text.h"
#include "report/settings.h"

namespace {

ROW_BUFFER ROW;  // the logical row being checked

// Messages of a file row begin a line of their own: the reading of the
// observations leaves "Wait" and its dots open on the screen line.
void FILE_ERROR_LINE(bool fromFile) {
    if (fromFile) INPUT_MESSAGE("ERROR IN FILE " + INPUT_NAME);
}

// The row's items into the name list, with every name rule.
void CHECK_NAMES_ROW(bool fromFile, int rowLength, int& count, NAME_LIST& names, bool& ok) {
    ROW_ITEM_LIST& items = *WORK.ROW_ITEMS;
    CHECK_ROW_CHARS(fromFile, false, ROW, rowLength, ok);
    if (ok) SPLIT_ITEMS(fromFile, ROW, rowLength, count, items, ok);
    if (ok) STORE_NAMES(items, count, names, ok);
    if (ok) CHECK_DUPLICATES(names, count, ok);
    if (ok) CHECK_RESERVED(names, count, ok);
}

void CHECK_OBSERVATION_ROW(bool fromFile, int rowLength, int nvars, bool& ok) {
    ok = TAKE_PLAIN_VALUES(ROW, rowLength, nvars, *WORK.VALUE_ROW, *WORK.MISSING_ROW);
    if (ok) return;
    CHECK_ROW_CHARS(fromFile, true, ROW, rowLength, ok);
    if (ok) SPLIT_AND_PARSE_VALUES(fromFile, ROW, rowLength, nvars, *WORK.VALUE_ROW, *WORK.MISSING_ROW, ok);
}

void CAPACITY_MESSAGE() {
    INPUT_MESSAGE("CAPACITY EXCEEDED: MAXIMUM " + INT_TEXT(MAX_OBS) + " OBSERVERVATIONS");
}

// The checked row becomes observation nobs + 1. The store has one slot
// beyond the capacity; nothing is ever written past it.
void STORE_OBSERVATION(int nvars, int& nobs, OBS_TABLE& obs, FLAG_TABLE& missing) {
    if (nobs >= OBS_SLOTS) {
        INPUT_MESSAGE("ABORT: TOO MANY OBSERVATIONS, OUT OF SPACE");
        BEEP();
        PROGRAM_END(0);
    }
    nobs++;
    for (int i = 1; i <= nvars; i++) {
        obs[i][nobs] = (*WORK.VALUE_ROW)[i];
        missing[i][nobs] = (*WORK.MISSING_ROW)[i];
    }
}

}  // namespace

void READ_VAR_NAMES(bool fromFile, bool echo, int& count, NAME_LIST& names, TEXT& title, bool& failed) {
    title.clear();
    for (;;) {
        failed = false;
        int rowLength = 0;
        bool endOfData = false;
        READ_ROW(fromFile, false, echo, 0, ROW, rowLength, title, endOfData, failed);
        if (failed) return;
        bool ok = false;
        CHECK_NAMES_ROW(fromFile, rowLength, count, names, ok);
        if (ok) return;
        BEEP();
        failed = true;
        if (fromFile) return;
    }
}

void READ_OBSERVATIONS(bool fromFile, bool echo, int nvars, int& nobs, OBS_TABLE& obs, FLAG_TABLE& missing,
                       bool& failed) {
    nobs = 0;
    TEXT unusedTitle;
    for (;;) {
        failed = false;
        if (nobs == OBS_SLOTS) {  // only a file gets here: typed rows stop at the capacity
            FILE_ERROR_LINE(fromFile);
            BEEP();
            CAPACITY_MESSAGE();
            failed = true;
            return;
        }
        int rowLength = 0;
        bool endOfData = false;
        READ_ROW(fromFile, true, echo, nobs + 1, ROW, rowLength, unusedTitle, endOfData, failed);
        if (failed || endOfData) return;
        if (!fromFile && nobs == MAX_OBS) {
            BEEP();
            CAPACITY_MESSAGE();
            INPUT_MESSAGE("TYPE END");
            continue;
        }
        bool ok = false;
        CHECK_OBSERVATION_ROW(fromFile, rowLength, nvars, ok);
        if (!ok) {
            BEEP();
            failed = true;
            if (fromFile) return;
            continue;
        }
        STORE_OBSERVATION(nvars, nobs, obs, missing);
        if (fromFile && !echo && nobs % 5 == 0) CON_WRITE(".");
    }
}
