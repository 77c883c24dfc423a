// The items of a logical row: which characters a row may hold, where its
// items begin and end, the name rules and the value grammar.
#include "input/items.h"

#include <cstdint>
#include <cstring>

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
// d / 10 for each digit d, rounded as the division rounds.
constexpr Real TENTHS[10] = {0 / 10.0L, 1 / 10.0L, 2 / 10.0L, 3 / 10.0L, 4 / 10.0L,
                             5 / 10.0L, 6 / 10.0L, 7 / 10.0L, 8 / 10.0L, 9 / 10.0L};
// The fraction of up to three digits d1 d2 d3 (missing ones as 0) at
// [100 d1 + 10 d2 + d3], summed from the right as the digit-by-digit
// reading sums it: a trailing 0 adds an exact 0 and changes nothing.
struct FRACTION_TABLE {
    Real OF[1000];
    constexpr FRACTION_TABLE() : OF{} {
        for (int i = 0; i < 1000; i++)
            OF[i] = (TENTHS[i % 10] / 10 + TENTHS[i / 10 % 10]) / 10 + TENTHS[i / 100];
    }
};
constexpr FRACTION_TABLE FRACTIONS;
constexpr int TABLE_PLACES = 3;
constexpr int PLACE_SCALE[TABLE_PLACES + 1] = {0, 100, 10, 1};  // k digits times PLACE_SCALE[k]: the index
const char* const RESERVED_NAMES[] = {"END", "LOPPU", "N"};
const char* const RESERVED_PREFIXES[] = {"REGRESSED", "RESIDUAL"};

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

// ALLOWED for every code, for names rows [0] and observation rows [1]: a
// row of a long file is checked a character at a time.
struct ALLOWED_TABLE {
    bool OF[2][256];
    ALLOWED_TABLE() : OF{} {
        for (int kind = 0; kind <= 1; kind++) {
            for (int c = 0; c < 256; c++) OF[kind][c] = ALLOWED(kind == 1, static_cast<char>(c));
        }
    }
};
const ALLOWED_TABLE ALLOWED_CHARS;

// An illegal character as the message shows it: itself, or CHR(n) for one
// that would not be seen on the screen (nothing, bell, backspace, tab, blank).
TEXT VISIBLE_CHAR(char ch) { return VISIBLE_CHAR_TEXT(CODE(ch)); }

bool BEGINS_WITH(const TEXT& text, const TEXT& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

// One item of a row: its first character (1-based) and its length.
struct ITEM_SPAN {
    int START, LENGTH;
};
using SPAN_LIST = VECTOR<ITEM_SPAN, MAX_VARS>;

// Where an item that begins at pos ends: the next separator or the end
// mark. A character of code 0 inside the row (which the character check
// refuses) does not end it.
struct ITEM_STOP_TABLE {
    bool OF[256];
    constexpr ITEM_STOP_TABLE() : OF{} {
        OF[static_cast<unsigned char>(' ')] = true;
        OF[static_cast<unsigned char>(',')] = true;
        OF[static_cast<unsigned char>(END_MARK)] = true;
    }
};
constexpr ITEM_STOP_TABLE ITEM_STOPS;

int ITEM_END(const char* chars, int pos, int end) {
    for (;;) {
        while (!ITEM_STOPS.OF[CODE(chars[pos])]) pos++;
        if (chars[pos] != END_MARK || pos == end) return pos;
        pos++;
    }
}

// The items of the row as spans; false with the message when there are
// more than the store's variables.
bool FIND_ITEMS(bool fromFile, ROW_BUFFER& row, int rowLength, int& count, SPAN_LIST& spans) {
    count = 0;
    if (rowLength < 0 || rowLength > MAX_ROW_CHARS) PROGRAM_FAILURE();
    int end = rowLength + 1;
    row[end] = END_MARK;
    const char* chars = &row[1] - 1;  // chars[1..end], indexes checked just above
    int pos = 1;
    for (;;) {
        while (IS_SEPARATOR(chars[pos])) pos++;  // the end mark is none
        if (pos == end) return true;
        if (count == MAX_VARS) {
            FILE_ERROR_LINE(fromFile);
            INPUT_MESSAGE("NUMBER OF ITEMS ON A ROW IS LIMITED TO " + INT_TEXT(MAX_VARS));
            return false;
        }
        int start = pos;
        pos = ITEM_END(chars, pos, end);
        spans[++count] = ITEM_SPAN{start, pos - start};
    }
}

bool VALUE_COUNT_RIGHT(int nvars, int count) {
    if (count == nvars) return true;
    INPUT_MESSAGE("EXACTLY " + INT_TEXT(nvars) + " VALUES NOW REQUIRED IN AN OBSERVATION");
    return false;
}

// One item of an observation row: "#" is a missing value, anything else
// must be a number.
bool TAKE_VALUE(const char* text, int length, Real& value, bool& missing) {
    missing = length == 1 && text[0] == '#';
    if (missing) return true;
    bool ok = false;
    Real read = 0;
    CHARS_TO_REAL(text, length, read, ok);
    if (!ok) {
        INPUT_MESSAGE("ILLEGAL REAL VALUE " + TEXT(text, static_cast<std::size_t>(length)));
        return false;
    }
    value = read;
    return true;
}

// The value of a digit; above 9 for any other character.
unsigned DIGIT_VALUE(char ch) { return static_cast<unsigned>(static_cast<unsigned char>(ch)) - '0'; }

// Up to three decimals after the point at p: their index in the fraction
// table (missing ones as 0) and how many there are; leaves p behind them.
// false when a fourth follows.
bool PLAIN_DECIMALS(const char*& p, int& index, int& places) {
    unsigned d1 = DIGIT_VALUE(p[1]);
    if (d1 > 9) {
        p += 1;
        return true;
    }
    unsigned d2 = DIGIT_VALUE(p[2]);
    if (d2 > 9) {
        index = static_cast<int>(100 * d1);
        places = 1;
        p += 2;
        return true;
    }
    unsigned d3 = DIGIT_VALUE(p[3]);
    index = static_cast<int>(100 * d1 + 10 * d2 + (d3 > 9 ? 0 : d3));
    places = d3 > 9 ? 2 : 3;
    p += places + 1;
    return DIGIT_VALUE(*p) > 9;
}

// One plain item at `at`: [sign] digits [. up to three digits] with a digit
// somewhere, at most 19 integer digits, followed by a separator or the end
// mark at end. Leaves at behind it; false for anything else, which the
// reading item by item then judges.
bool PLAIN_VALUE(const char*& at, const char* end, Real& value) {
    const char* p = at;
    bool negative = *p == '-';
    if (IS_SIGN(*p)) p++;
    const char* digits = p;
    std::uint64_t whole = 0;
    for (unsigned digit; (digit = DIGIT_VALUE(*p)) <= 9; p++) whole = whole * 10 + digit;
    int wholeDigits = static_cast<int>(p - digits);
    if (wholeDigits > 19) return false;
    int places = 0, index = 0;
    if (*p == '.' && !PLAIN_DECIMALS(p, index, places)) return false;
    if (wholeDigits + places == 0 || !(IS_SEPARATOR(*p) || p == end)) return false;
    Real read = static_cast<Real>(whole) + FRACTIONS.OF[index];
    value = negative && read != 0 ? -read : read;
    at = p;
    return true;
}

// The value of the decimals text[dot + 1 .. fractionEnd - 1] (none when
// fractionEnd is dot), summed from the right a digit at a time; up to three
// from the table of those sums.
Real FRACTION_OF(const char* text, int dot, int fractionEnd) {
    int places = fractionEnd > dot ? fractionEnd - dot - 1 : 0;
    if (places <= TABLE_PLACES) {
        int index = 0;
        for (int i = dot + 1; i < fractionEnd; i++) index = index * 10 + (text[i] - '0');
        return FRACTIONS.OF[index * PLACE_SCALE[places]];
    }
    Real fraction = 0;
    for (int i = fractionEnd - 1; i > dot; i--) fraction = fraction / 10 + TENTHS[text[i] - '0'];
    return fraction;
}

}  // namespace

void PROGRAM_FAILURE() {
    INPUT_MESSAGE("PROGRAM FAILURE");
    INPUT_MESSAGE("PLEASE DOCUMENT THE DETAILS AND NOTIFY THE AUTHOR");
    if (INPUT_FROM_FILE) CLOSE_DATA_FILE();
    BEEP();
    PROGRAM_END(0);
}

void CHARS_TO_REAL(const char* text, int length, Real& value, bool& ok) {
    value = 0;
    ok = false;
    if (length <= 0) return;
    // The grammar is [sign] digits [. digits] with a digit somewhere (a sign
    // only first, at most one point). The integer digits are gathered as an
    // integer on the way: whole numbers below 10^19 are exact in a real, so
    // it gives the value that the step-by-step sum of the digits gives.
    const int first = IS_SIGN(text[0]) ? 1 : 0;
    std::uint64_t digitsSoFar = 0;
    int dot = first;
    for (unsigned digit; dot < length && (digit = DIGIT_VALUE(text[dot])) <= 9; dot++)
        digitsSoFar = digitsSoFar * 10 + digit;
    int fractionEnd = dot;
    if (dot < length) {
        if (text[dot] != '.') return;
        for (fractionEnd = dot + 1; fractionEnd < length; fractionEnd++)
            if (DIGIT_VALUE(text[fractionEnd]) > 9) return;  // a second point, a sign or another character
    }
    int digits = (dot - first) + (fractionEnd > dot ? fractionEnd - dot - 1 : 0);
    if (digits == 0 || dot - first > MAX_INTEGER_DIGITS) return;
    ok = true;
    Real whole = static_cast<Real>(digitsSoFar);
    if (dot - first > 19) {  // beyond the integer: the digits one by one, as reals
        whole = 0;
        for (int i = first; i < dot; i++) whole = whole * 10 + (text[i] - '0');
    }
    whole += FRACTION_OF(text, dot, fractionEnd);
    if (text[0] == '-' && whole != 0) whole = -whole;
    value = whole;
}

void TEXT_TO_REAL(const TEXT& text, Real& value, bool& ok) {
    CHARS_TO_REAL(text.data(), static_cast<int>(text.size()), value, ok);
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
    const bool* allowed = ALLOWED_CHARS.OF[observationRow ? 1 : 0];
    const char* chars =
        rowLength > 0 ? &row[rowLength] - rowLength : nullptr;  // chars[1..rowLength], checked
    for (int i = 1; i <= rowLength; i++) {
        if (!allowed[CODE(chars[i])]) {
            FILE_ERROR_LINE(fromFile);
            INPUT_MESSAGE("ILLEGAL CHARACTER " + VISIBLE_CHAR(UPCASE_CHAR(row[i])));
            ok = false;
            return;
        }
    }
}

void SPLIT_ITEMS(bool fromFile, ROW_BUFFER& row, int rowLength, int& count, ROW_ITEM_LIST& items, bool& ok) {
    SPAN_LIST spans;
    ok = FIND_ITEMS(fromFile, row, rowLength, count, spans);
    if (!ok) return;
    for (int i = 1; i <= count; i++)
        items[i].assign(&row[spans[i].START], static_cast<std::size_t>(spans[i].LENGTH));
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
    ok = VALUE_COUNT_RIGHT(nvars, count);
    for (int i = 1; i <= count && ok; i++)
        ok = TAKE_VALUE(items[i].data(), static_cast<int>(items[i].size()), values[i], missingRow[i]);
}

void SPLIT_AND_PARSE_VALUES(bool fromFile, ROW_BUFFER& row, int rowLength, int nvars, REAL_VARS& values,
                            BOOL_VARS& missingRow, bool& ok) {
    SPAN_LIST spans;
    int count = 0;
    ok = FIND_ITEMS(fromFile, row, rowLength, count, spans) && VALUE_COUNT_RIGHT(nvars, count);
    for (int i = 1; i <= count && ok; i++)
        ok = TAKE_VALUE(&row[spans[i].START], spans[i].LENGTH, values[i], missingRow[i]);
}

bool TAKE_PLAIN_VALUES(ROW_BUFFER& row, int rowLength, int nvars, REAL_VARS& values, BOOL_VARS& missingRow) {
    if (rowLength < 0 || rowLength > MAX_ROW_CHARS) return false;
    row[rowLength + 1] = END_MARK;
    const char* at = &row[1];
    const char* end = at + rowLength;  // at the end mark
    // The values gathered apart: a row that is not plain leaves the values
    // as they were, and a missing value keeps what was there.
    Real read[MAX_VARS + 1];
    bool missing[MAX_VARS + 1];
    bool anyMissing = false;
    int count = 0;
    for (;;) {
        while (IS_SEPARATOR(*at)) at++;
        if (at == end) break;
        if (count == nvars || count == MAX_VARS) return false;
        count++;
        missing[count] = at[0] == '#' && (IS_SEPARATOR(at[1]) || at + 1 == end);
        anyMissing = anyMissing || missing[count];
        if (missing[count])
            at++;
        else if (!PLAIN_VALUE(at, end, read[count]))
            return false;
    }
    if (count != nvars) return false;
    if (!anyMissing) {
        std::memcpy(&values.ITEMS[1], &read[1], sizeof(Real) * static_cast<std::size_t>(count));
        std::memset(&missingRow.ITEMS[1], 0, sizeof(bool) * static_cast<std::size_t>(count));
        return true;
    }
    for (int i = 1; i <= count; i++) {
        if (!missing[i]) values[i] = read[i];
        missingRow[i] = missing[i];
    }
    return true;
}
