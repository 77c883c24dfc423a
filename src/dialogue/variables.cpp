// The variable list and the variable name question.
#include "dialogue/variables.h"

#include "dialogue/answers.h"
#include "dialogue/editor.h"
#include "dialogue/lines.h"
#include "platform/console.h"
#include "platform/text.h"

namespace {

// The number of the variable called name, or 0.
int FIND_VARIABLE(const TEXT& name, int count, const NAME_LIST& names) {
    for (int i = 1; i <= count; i++)
        if (names[i] == name) return i;
    return 0;
}

}  // namespace

void ASK_VARIABLE(const TEXT& prompt, int count, const NAME_LIST& names, int& result, bool& helpAsked) {
    for (;;) {
        helpAsked = false;
        result = 0;
        TEXT typed;
        READ_LINE(prompt, LAST_ANSWER, typed);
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
