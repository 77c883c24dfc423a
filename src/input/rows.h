// Rows turned into the data set: the names row into the variable names, each
// further row into one observation of the data store. The checks of the
// items are in input/items.h.
#pragma once

#include "input/items.h"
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
