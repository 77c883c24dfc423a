// Rows turned into the data set: the names row into the variable names, each
// further row into one observation of the data store, with the character,
// item, name and value checks and their messages.
#pragma once

#include "input/rowreader.h"
#include "platform/types.h"
#include "statistics/store.h"

// Reads the names row: from the file a fault fails the reading, from the
// keyboard the names are asked again until they pass. count receives the
// number of names; title the "!!" page title of the file (emptied first).
void READ_VAR_NAMES(bool fromFile, bool echo, int& count, NAME_LIST& names, TEXT& title, bool& failed);

// Reads the observation rows into obs and missing until the end keyword or
// the end of the file. From the file a fault fails the reading at once; a
// typed row with a fault is asked again under the same observation number.
// From the file a 401st row fails with the capacity message; typed, a row
// beyond the 400th is refused until the end keyword is typed.
void READ_OBSERVATIONS(bool fromFile, bool echo, int nvars, int& nobs, OBS_TABLE& obs, FLAG_TABLE& missing,
                       bool& failed);

// The value of a number text: optional sign, digits with at most one point,
// at most 38 integer digits, no exponent. ok false and value 0 otherwise.
void TEXT_TO_REAL(const TEXT& text, Real& value, bool& ok);

// Every character of the row is allowed for its kind (names: letters,
// digits, separators; observations: digits, signs, point, separators and
// "#"); a names row needs at least one letter.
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

// A broken internal consistency: the two lines, the data file closed, a beep,
// and the end of the program with exit code 0.
[[noreturn]] void PROGRAM_FAILURE();
