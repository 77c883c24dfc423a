// The variable list and the variable name question.
#include "dialogue/variables.h"

#include "dialogue/editor.h"
#include "platform/console.h"
#include "program/settings.h"
#include "report/format.h"
#include "report/pagination.h"

void LIST_VARIABLES(int count, const NAME_LIST& names) {
    int lineCount = 0;
    for (int i = 1; i <= count; i++) SCREEN_ITEM(i, " " + FIT_FIELD(names[i], 12), lineCount);
    if (count % SCREEN_ITEMS_PER_LINE != 0) {
        CON_WRITELN();
        COUNT_SCREEN_LINE(lineCount);
    }
}

namespace {

// The number of the variable called name, or 0.
int FIND_VARIABLE(const TEXT& name, int count, const NAME_LIST& names) {
    for (int i = 1; i <= count; i++)
        if (names[i] == name) return i;
    return 0;
}

}  // namespace

void ASK_VARIABLE(const TEXT& prompt, int count, const NAME_LIST& names, int& result,
                  bool& helpAsked) {
    for (;;) {
        helpAsked = false;
        result = 0;
        TEXT typed;
        EDREADLN(prompt, LAST_ANSWER, 79, typed, ABORT_REQUESTED);
        if (ABORT_REQUESTED) {
            CONFIRM_ABORT(START_TIME, ABORT_REQUESTED);
            continue;
        }
        if (typed == "?") {
            helpAsked = true;
            return;
        }
        if (!typed.empty()) LAST_ANSWER = typed;
        // Trailing blanks go; leading blanks stay and make the name unknown.
        TEXT name = UPCASE_TEXT(TRIM_RIGHT(typed));
        if (name == "N") {
            result = ANSWER_N;
            return;
        }
        if (name == "END") {
            result = ANSWER_END;
            return;
        }
        result = FIND_VARIABLE(name, count, names);
        if (result > 0) return;
        BEEP();
        CON_WRITELN(name.empty() ? TEXT("NO VARIABLE") : "VARIABLE " + name + " NOT FOUND");
    }
}
