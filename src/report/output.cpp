// The output choice: the name question, the device rules and the page options.
#include "report/output.h"

#include "dialogue/answers.h"
#include "dialogue/editor.h"
#include "dialogue/help.h"
#include "dialogue/lines.h"
#include "dialogue/questions.h"
#include "platform/console.h"
#include "platform/dosfind.h"
#include "platform/dospath.h"
#include "platform/printer.h"
#include "report/filenames.h"
#include "report/format.h"
#include "report/report.h"
#include "report/settings.h"

namespace {

const TEXT ENTER_KEY_PICTURE = "\xAE\xCD\xBC";  // «═╝, the Enter key drawn in code page 437

bool IS_COM_PORT(const TEXT& name) {
    TEXT lower = LOWCASE_TEXT(name);
    return lower.size() == 4 && lower.compare(0, 3, "com") == 0 && lower[3] >= '0' && lower[3] <= '9';
}

// The full path of a file name, in the letter case typed; false, with the
// reason on the screen, when it has none.
bool EXPAND_OUTPUT_NAME(const TEXT& name, TEXT& full) {
    PATH_PROBLEM problem;
    if (DOS_EXPAND_PATH(name, full, problem)) return true;
    CON_WRITELN(PATH_PROBLEM_LINE(name, problem));
    return false;
}

// A file that cannot be read (no read permission) still holds data that the
// report would wipe out: it gets the OVERWRITE question too. Entries without
// contents (host devices such as /dev/full) are left to the opening.
bool OUTPUT_EXISTS(const TEXT& name) {
    if (FILE_EXISTS(name)) return true;
    if (IS_DEVICE_NAME(name)) return false;
    DOS_SEARCH search;
    bool found = false;
    DOS_FIND_FIRST(name, ATTR_READ_ONLY | ATTR_HIDDEN | ATTR_SYSTEM | ATTR_ARCHIVE, search, found);
    return found && (search.FOUND.ATTR & ATTR_DIRECTORY) == 0 && search.FOUND.SIZE > 0;
}

// The pause after "PRINTER NOT READY". It only waits: an abort request that
// the user does not confirm ends the wait like Enter does.
void WAIT_FOR_PRINTER() {
    BEEP();
    CON_WRITELN("PRINTER NOT READY");
    FLUSH_KEYS();
    WAIT_FOR_ENTER("TO CONTINUE: PRESS " + ENTER_KEY_PICTURE);
}

}  // namespace

bool PRINTER_READY(const TEXT& name) { return !IS_PRINTER_NAME(name) || PRINTER_READY_TEST(name); }

namespace {

// What became of one typed output name.
enum NAME_OUTCOME {
    NAME_TAKEN,      // the report goes there
    NAME_ASK_AGAIN,  // the question is asked again
    NAME_REFUSED     // the output choice failed
};

// The typed answer, asked again after "?"; it becomes the recall text of the
// next asking. An empty answer is the screen.
void TYPE_OUTPUT_NAME(const TEXT& recall, TEXT& name) {
    TEXT answer;
    for (;;) {
        READ_LINE("OUTPUT FILE NAME? ", recall, answer);
        if (answer != "?") break;
        SHOW_HELP(HELP_OUTPUT_FILE_NAME);
    }
    if (!answer.empty()) {
        LAST_ANSWER = answer;
        OUTPUT_RECALL = answer;
    }
    name = TRIMMED_NAME(answer);
    if (name.empty()) name = "con";
}

// The form of the name, the serial ports, the full path of a file and the
// data file itself.
NAME_OUTCOME CHECK_OUTPUT_NAME(TEXT& name) {
    bool ok = true;
    CHECK_FILE_NAME(name, ok);
    if (!ok) {
        BEEP();
        return NAME_ASK_AGAIN;
    }
    if (IS_COM_PORT(name)) {
        BEEP();
        CON_WRITELN(name + " IS NOT ACCEPTABLE");
        return NAME_REFUSED;
    }
    if (!IS_DEVICE_NAME(name)) {
        TEXT full;
        if (!EXPAND_OUTPUT_NAME(name, full)) {
            BEEP();
            return NAME_ASK_AGAIN;
        }
        REMEMBER_TYPED_OUTPUT_NAME(full);
        name = LOWCASE_TEXT(full);
    }
    if (DOS_SAME_NAME(name, INPUT_NAME)) {
        CON_WRITELN("DUPLICATE NAME " + name);
        BEEP();
        return NAME_REFUSED;
    }
    return NAME_TAKEN;
}

// Where the report goes: the overwrite question for an existing file, then
// the screen, a printer that is ready, or the file. A printer that is not
// ready asks again with its name as the recall text.
NAME_OUTCOME DIRECT_OUTPUT(TEXT& name, TEXT& printerRecall) {
    if (!IS_CONSOLE_NAME(name) && !IS_PRINTER_NAME(name) && OUTPUT_EXISTS(name)) {
        CON_WRITELN("FILE " + name + " ALREADY EXISTS");
        bool overwrite = false;
        ASK_YN_SIMPLE("OVERWRITE", 'N', overwrite);
        if (!overwrite) return NAME_REFUSED;
    }
    if (IS_CONSOLE_NAME(name)) {
        name = "con";
        CON_WRITELN("OUTPUT DIRECTED TO SCREEN");
        return NAME_TAKEN;
    }
    if (IS_PRINTER_NAME(name)) {
        CON_WRITELN("OUTPUT DIRECTED TO PRINTER");
        if (PRINTER_READY(name)) return NAME_TAKEN;
        WAIT_FOR_PRINTER();
        printerRecall = LOWCASE_TEXT(name);
        return NAME_ASK_AGAIN;
    }
    CON_WRITELN("ALL OUTPUT FROM NOW ON WILL BE DIRECTED TO FILE " + name);
    return NAME_TAKEN;
}

}  // namespace

void ASK_OUTPUT_NAME(TEXT& name, bool& ok) {
    TEXT printerRecall;  // after "PRINTER NOT READY": that printer's name
    for (;;) {
        TEXT recall = !printerRecall.empty()   ? printerRecall
                      : !OUTPUT_RECALL.empty() ? OUTPUT_RECALL
                                               : INPUT_RECALL;
        printerRecall.clear();
        TYPE_OUTPUT_NAME(recall, name);
        NAME_OUTCOME outcome = CHECK_OUTPUT_NAME(name);
        if (outcome == NAME_TAKEN) outcome = DIRECT_OUTPUT(name, printerRecall);
        if (outcome == NAME_ASK_AGAIN) continue;
        ok = outcome == NAME_TAKEN;
        return;
    }
}

void OUTPUT_CHOICE(bool inputFromFile, bool& toFile, TEXT& name, int& margin, bool& formfeed, bool& ok) {
    margin = 0;
    formfeed = false;
    toFile = false;
    ok = true;
    if (!inputFromFile) return;
    ASK_OUTPUT_NAME(name, ok);
    if (ok && !IS_CONSOLE_NAME(name)) toFile = true;
    if (!toFile) return;
    ASK_YN_DEFAULT_WITH_HELP("FORMFEED TO SEPARATE PAGES", 'N', formfeed, HELP_FORMFEED);
    ASK_INTEGER_WITH_HELP("LEFT MARGIN (DEFAULT = 0)", 0, 20, "0", margin, HELP_LEFT_MARGIN);
}
