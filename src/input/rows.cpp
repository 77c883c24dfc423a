// Names and observations from logical rows: the character classes, the item
// splitter, the name rules, the value grammar and the capacity of the store.
#include "input/rows.h"

#include "input/datafile.h"
#include "input/settings.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/halt.h"
#include "platform/text.h"
#include "report/settings.h"

namespace {

constexpr int MAX_INTEGER_DIGITS = 38;
constexpr char END_MARK = '\0';
const char* const RESERVED_NAMES[] = {"END", "LOPPU", "N"};
const char* const RESERVED_PREFIXES[] = {"REGRESSED", "RESIDUAL"};

ROW_BUFFER ROW;  // the logical row being checked

// Messages of a file row begin a line of their own: the reading of the
// observations leaves "Wait" and its dots open on the screen line.
void FILE_ERROR_LINE(bool fromFile) {
    if (fromFile) INPUT_MESSAGE("ERROR IN FILE " + INPUT_NAME);
}

unsigned char CODE(char ch) { return static_cast<unsigned char>(ch); }

bool IS_LETTER(char ch) {
    unsigned char c = CODE(ch);
    return (c >= 'A' && c <= 'Z') || c == 142 || c == 143 || c == 153;
}

bool IS_DIGIT(char ch) { return ch >= '0' && ch <= '9'; }
bool IS_SIGN(char ch) { return ch == '+' || ch == '-'; }
bool IS_NUMBER_SIGN(char ch) { return IS_SIGN(ch) || ch == '.'; }
bool IS_SEPARATOR(char ch) { return ch == ' ' || ch == ','; }

bool ALLOWED(bool observationRow, char ch) {
    if (IS_DIGIT(ch) || IS_SEPARATOR(ch)) return true;
    if (observationRow) return IS_NUMBER_SIGN(ch) || ch == '#';
    return IS_LETTER(ch);
}

// An illegal character as the message shows it: itself, or CHR(n) for one
// that would not be seen on the screen (nothing, bell, backspace, tab, blank).
TEXT VISIBLE_CHAR(char ch) { return VISIBLE_CHAR_TEXT(CODE(ch)); }

bool BEGINS_WITH(const TEXT& text, const TEXT& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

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
    int count = 0;
    CHECK_ROW_CHARS(fromFile, true, ROW, rowLength, ok);
    if (ok) SPLIT_ITEMS(fromFile, ROW, rowLength, count, *WORK.ROW_ITEMS, ok);
    if (ok) PARSE_VALUES(nvars, count, *WORK.ROW_ITEMS, *WORK.VALUE_ROW, *WORK.MISSING_ROW, ok);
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

void PROGRAM_FAILURE() {
    INPUT_MESSAGE("PROGRAM FAILURE");
    INPUT_MESSAGE("PLEASE DOCUMENT THE DETAILS AND NOTIFY THE AUTHOR");
    if (INPUT_FROM_FILE) CLOSE_DATA_FILE();
    BEEP();
    PROGRAM_END(0);
}

void TEXT_TO_REAL(const TEXT& text, Real& value, bool& ok) {
    int n = static_cast<int>(text.size());
    value = 0;
    ok = n > 0;
    int digits = 0, dots = 0;
    for (int i = 1; i <= n; i++) {
        char ch = text[i - 1];
        if (IS_SIGN(ch) && i > 1) ok = false;
        if (!IS_DIGIT(ch) && !IS_NUMBER_SIGN(ch)) ok = false;
        if (IS_DIGIT(ch)) digits++;
        if (ch == '.') dots++;
    }
    if (digits == 0 || dots > 1) ok = false;
    int first = n > 0 && IS_SIGN(text[0]) ? 2 : 1;
    std::size_t dot = text.find('.');
    int dotPos = dot == TEXT::npos ? n + 1 : static_cast<int>(dot) + 1;
    if (dotPos - first > MAX_INTEGER_DIGITS) ok = false;
    if (!ok) return;
    for (int i = first; i < dotPos; i++) value = value * 10 + (text[i - 1] - '0');
    Real fraction = 0;
    for (int i = n; i > dotPos; i--) fraction = fraction / 10 + (text[i - 1] - '0') / 10.0L;
    value += fraction;
    if (text[0] == '-' && value != 0) value = -value;
}

void CHECK_ROW_CHARS(bool fromFile, bool observationRow, const ROW_BUFFER& row, int rowLength, bool& ok) {
    ok = true;
    if (!observationRow) {
        bool letter = false;
        for (int i = 1; i <= rowLength && !letter; i++) letter = IS_LETTER(row[i]);
        if (!letter) {
            FILE_ERROR_LINE(fromFile);
            INPUT_MESSAGE("VARIABLE NAME(S) MISSING, AT LEAST ONE LETTER REQUIRED");
            ok = false;
            return;
        }
    }
    for (int i = 1; i <= rowLength; i++) {
        if (!ALLOWED(observationRow, row[i])) {
            FILE_ERROR_LINE(fromFile);
            INPUT_MESSAGE("ILLEGAL CHARACTER " + VISIBLE_CHAR(row[i]));
            ok = false;
            return;
        }
    }
}

void SPLIT_ITEMS(bool fromFile, ROW_BUFFER& row, int rowLength, int& count, ROW_ITEM_LIST& items, bool& ok) {
    count = 0;
    if (rowLength < 0 || rowLength > MAX_ROW_CHARS) PROGRAM_FAILURE();
    int end = rowLength + 1;
    row[end] = END_MARK;
    int pos = 1;
    for (;;) {
        while (pos < end && IS_SEPARATOR(row[pos])) pos++;
        if (pos > end) PROGRAM_FAILURE();
        if (pos == end) {
            ok = true;
            return;
        }
        if (count == MAX_VARS) {
            FILE_ERROR_LINE(fromFile);
            INPUT_MESSAGE("NUMBER OF ITEMS ON A ROW IS LIMITED TO " + INT_TEXT(MAX_VARS));
            ok = false;
            return;
        }
        int start = pos;
        while (pos < end && !IS_SEPARATOR(row[pos])) pos++;
        items[++count].assign(&row[start], static_cast<std::size_t>(pos - start));
    }
}

void STORE_NAMES(const ROW_ITEM_LIST& items, int count, NAME_LIST& names, bool& ok) {
    ok = true;
    for (int i = 1; i <= count; i++) {
        if (static_cast<int>(items[i].size()) > MAX_NAME) {
            INPUT_MESSAGE("OVER " + INT_TEXT(MAX_NAME) + " CHARACTERS IN " + items[i]);
            ok = false;
            return;
        }
        names[i] = items[i];
    }
}

void CHECK_DUPLICATES(const NAME_LIST& names, int count, bool& ok) {
    ok = true;
    for (int i = 1; i <= count; i++) {
        for (int j = i + 1; j <= count; j++) {
            if (names[i] == names[j]) {
                INPUT_MESSAGE("DUPLICATE NAME " + names[i]);
                ok = false;
                return;
            }
        }
    }
}

void CHECK_RESERVED(const NAME_LIST& names, int count, bool& ok) {
    ok = true;
    for (const char* reserved : RESERVED_NAMES) {
        for (int i = 1; i <= count; i++) {
            if (names[i] == reserved) {
                INPUT_MESSAGE(TEXT("Name ") + reserved + " is reserved");
                ok = false;
                return;
            }
        }
    }
    for (int i = 1; i <= count; i++) {
        for (const char* prefix : RESERVED_PREFIXES) {
            if (BEGINS_WITH(names[i], prefix)) {
                INPUT_MESSAGE("Name " + names[i] + " is reserved");
                ok = false;
                return;
            }
        }
    }
}

void PARSE_VALUES(int nvars, int count, const ROW_ITEM_LIST& items, REAL_VARS& values, BOOL_VARS& missingRow,
                  bool& ok) {
    ok = true;
    if (count != nvars) {
        INPUT_MESSAGE("EXACTLY " + INT_TEXT(nvars) + " VALUES NOW REQUIRED IN AN OBSERVATION");
        ok = false;
        return;
    }
    for (int i = 1; i <= count; i++) {
        missingRow[i] = items[i] == "#";
        if (missingRow[i]) continue;
        Real value = 0;
        TEXT_TO_REAL(items[i], value, ok);
        if (!ok) {
            INPUT_MESSAGE("ILLEGAL REAL VALUE " + items[i]);
            return;
        }
        values[i] = value;
    }
}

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
