// The question for the explaining variables of one regression.
#pragma once

#include "platform/types.h"

// Asks "NAME THE EXPLAINING" until the user types a valid row of names that
// are all variables of the data and do not include the dependent variable
// dep. m receives their number; modelVars[1..m] their variable numbers in
// the order typed, and modelVars[m + 1..nvars] is -1. The typed names stay
// in WORK.EXPL_NAMES.
void ASK_EXPLAINING_VARS(int nvars, int dep, const NAME_LIST& names, int& m, INT_VARS& modelVars);
