// Choosing one variable of the data set by its name.
#pragma once

#include "platform/types.h"

// Result codes of ASK_VARIABLE besides the variable numbers 1..count.
constexpr int ANSWER_N = -1;
constexpr int ANSWER_END = -2;

// Asks until a known name (result 1..count), "N" (-1), "END" (-2) or "?"
// (result 0, helpAsked true). LAST_ANSWER is the recall text.
void ASK_VARIABLE(const TEXT& prompt, int count, const NAME_LIST& names, int& result, bool& helpAsked);
