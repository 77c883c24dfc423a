#include "statistics/datastore.h"

#include <cstdint>
#include <cstring>

#include "platform/console.h"
#include "platform/text.h"

namespace {

// out[1..count] |= flags[1..count], eight flags a word: a flag is a byte
// of 0 or 1.
void OR_FLAGS(bool* out, const bool* flags, int count) {
    int j = 1;
    for (; j + 7 <= count; j += 8) {
        std::uint64_t a, b;
        std::memcpy(&a, out + j, 8);
        std::memcpy(&b, flags + j, 8);
        a |= b;
        std::memcpy(out + j, &a, 8);
    }
    for (; j <= count; j++) out[j] = out[j] | flags[j];
}

}  // namespace

void CHECK_VARIABLE_COUNT(int nvars, bool& ok) {
    ok = nvars > 1;
    if (ok) return;
    BEEP();
    CON_WRITELN("ONLY ONE VARIABLE IN THE DATA, AT LEAST TWO NEEDED");
}

void CHECK_COMPLETE_OBS(int nobs, int nvars, const FLAG_TABLE& missing, bool& ok) {
    int count = 0;
    if (nobs >= 1 && nvars >= 1) {
        // Variable by variable, as MARK_EXCLUDED_OBS: the flags of a
        // variable lie side by side.
        BOOL_OBS incomplete;
        bool* gap = &incomplete[nobs] - nobs;  // gap[1..nobs], checked above
        for (int v = 1; v <= nvars; v++) OR_FLAGS(gap, &missing[v][nobs] - nobs, nobs);
        for (int j = 1; j <= nobs; j++) count += gap[j] ? 0 : 1;
    }
    ok = count > 2;
    if (ok) return;
    BEEP();
    CON_WRITELN("ONLY " + INT_TEXT(count) + " COMPLETE OBSERVATIONS, NO ANALYSIS");
}

void SELECT_ALL_VARS(int nvars, INT_VARS& modelVars) {
    for (int i = 1; i <= nvars; i++) modelVars[i] = i;
}

// Variable by variable over all observations: the flags of a variable lie
// side by side.
void MARK_EXCLUDED_OBS(int k, int nobs, const FLAG_TABLE& missing, const INT_VARS& vars, BOOL_OBS& excluded) {
    for (int j = 1; j <= nobs; j++) excluded[j] = false;
    if (nobs < 1) return;
    bool* out = &excluded[nobs] - nobs;  // out[1..nobs], checked above
    for (int i = 1; i <= k; i++) OR_FLAGS(out, &missing[vars[i]][nobs] - nobs, nobs);
}

int COUNT_COMPLETE_OBS(int nobs, const BOOL_OBS& excluded) {
    int count = 0;
    for (int j = 1; j <= nobs; j++) {
        if (!excluded[j]) count++;
    }
    return count;
}

void CHECK_DEGREES_OF_FREEDOM(int n, int m, bool& ok) {
    ok = n - m >= 2;
    if (ok) return;
    BEEP();
    CON_WRITELN("INSUFFICIENT DEGREES OF FREEDOM");
    CON_WRITELN("AT LEAST " + INT_TEXT(m + 2) + " COMPLETE OBSERVATIONS NEEDED FOR THE ANALYSIS REQUESTED");
}
