// The items of a logical row: the character classes, the splitting at
// separators, the name rules and the value grammar, with their messages.
#pragma once

#include "input/rowreader.h"
#include "platform/types.h"
#include "statistics/store.h"

// The value of a number text: optional sign, digits with at most one point,
// at most 38 integer digits, no exponent. ok false and value 0 otherwise.
void TEXT_TO_REAL(const TEXT& text, Real& value, bool& ok);
// The same for the length characters at text, read in place.
void CHARS_TO_REAL(const char* text, int length, Real& value, bool& ok);

// Every character of the row is allowed for its kind (names: letters,
// digits, separators; observations: digits, signs, point, separators and
// "#"); a names row needs at least one letter. An observation row is not
// upper-cased: an illegal letter is shown as a capital.
void CHECK_ROW_CHARS(bool fromFile, bool observationRow, const ROW_BUFFER& row, int rowLength, bool& ok);

// Splits the row at runs of blanks and commas into at most 25 items. The end
// mark is placed behind the last row character.
void SPLIT_ITEMS(bool fromFile, ROW_BUFFER& row, int rowLength, int& count, ROW_ITEM_LIST& items, bool& ok);

// Stores the items as names; a name longer than 10 characters stops it.
void STORE_NAMES(const ROW_ITEM_LIST& items, int count, NAME_LIST& names, bool& ok);
void CHECK_DUPLICATES(const NAME_LIST& names, int count, bool& ok);
// END, LOPPU, N, and every name beginning with REGRESSED or RESIDUAL.
void CHECK_RESERVED(const NAME_LIST& names, int count, bool& ok);

// Converts the items of an observation row; "#" marks a missing value.
void PARSE_VALUES(int nvars, int count, const ROW_ITEM_LIST& items, REAL_VARS& values, BOOL_VARS& missingRow,
                  bool& ok);

// SPLIT_ITEMS and PARSE_VALUES in one, on the row itself: the values of an
// observation row without a text per item, with the same messages.
void SPLIT_AND_PARSE_VALUES(bool fromFile, ROW_BUFFER& row, int rowLength, int nvars, REAL_VARS& values,
                            BOOL_VARS& missingRow, bool& ok);

// The same for a row of plain values only: [sign] digits [. up to three
// digits] or "#", exactly nvars of them, all read in one scan. false, with
// nothing changed and no message, for any other row, which then takes
// CHECK_ROW_CHARS and SPLIT_AND_PARSE_VALUES.
bool TAKE_PLAIN_VALUES(ROW_BUFFER& row, int rowLength, int nvars, REAL_VARS& values, BOOL_VARS& missingRow);

// A broken internal consistency: the two lines, the data file closed, a beep,
// and the end of the program with exit code 0.
[[noreturn]] void PROGRAM_FAILURE();
