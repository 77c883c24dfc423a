/*
 * Asks for the explaining variables until a row of names reads without fault and passes the list
 * check, then turns each typed name into its variable number.
 */
#include "input/explaining.h"

#include "input/rows.h"
#include "platform/console.h"
#include "platform/text.h"
#include "statistics/regression.h"
#include "statistics/store.h"

namespace {

// Every explaining name is a variable, and the dependent one is not among
// them; the first fault found is reported.
bool ACCEPTABLE_LIST(int nvars, int dep, const NAME_LIST& names, int m, const NAME_LIST& explaining) {
    for (int k = 1; k <= m; k++) {
        if (!NAME_IN_LIST(explaining[k], nvars, names)) {
            BEEP();
            CON_WRITELN("VARIABLE " + explaining[k] + " NOT FOUND");
            return false;
        }
    }
    // This runs only after every name is found, so a missing name is reported first.
    if (NAME_IN_LIST(names[dep], m, explaining)) {
        BEEP();
        CON_WRITELN("VARIABLE " + names[dep] + " IS THE DEPENDENT VARIABLE");
        return false;
    }
    return true;
}

}  // namespace

void ASK_EXPLAINING_VARS(int nvars, int dep, const NAME_LIST& names, int& m, INT_VARS& modelVars) {
    NAME_LIST& explaining = *WORK.EXPL_NAMES;
    // Slots past m are never written below, so they keep this -1.
    for (int i = 1; i <= nvars; i++) modelVars[i] = -1;
    for (;;) {
        CON_WRITELN("NAME THE EXPLAINING");
        TEXT unusedTitle;
        bool failed = false;
        READ_VAR_NAMES(false, false, m, explaining, unusedTitle, failed);
        if (!failed && ACCEPTABLE_LIST(nvars, dep, names, m, explaining)) break;
    }
    // modelVars is indexed by typed position: with names A B C and C A typed, modelVars[1] = 3,
    // modelVars[2] = 1 and modelVars[3] = -1.
    for (int i = 1; i <= nvars; i++)
        for (int k = 1; k <= m; k++)
            if (explaining[k] == names[i]) modelVars[k] = i;
}
