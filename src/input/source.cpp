#include "input/source.h"

#include "dialogue/answers.h"
#include "dialogue/editor.h"
#include "dialogue/help.h"
#include "dialogue/lines.h"
#include "dialogue/questions.h"
#include "dirlist/dirlist.h"
#include "platform/console.h"
#include "platform/dosfile.h"
#include "platform/dospath.h"
#include "report/filenames.h"
#include "report/format.h"

namespace {

// The typed answer; asked again after "?" and after an abort request that
// was not confirmed.
void TYPE_INPUT_NAME(TEXT& name) {
    for (;;) {
        READ_LINE("INPUT FILE NAME? ", INPUT_RECALL, name);
        if (name != "?") return;
        SHOW_HELP(HELP_INPUT_FILE_NAME);
    }
}

// A device cannot be read as a data file; the console gets a hint.
void CHECK_NOT_DEVICE(const TEXT& name, bool& acceptable) {
    TEXT upper = UPCASE_TEXT(name);
    if (!IS_DEVICE_NAME(upper)) return;
    CON_WRITELN(upper + " IS NOT ACCEPTABLE FOR INPUT");
    if (upper == "CON")
        CON_WRITELN("TO READ FROM THE KEYBOARD, YOU SHOULD ANSWER N(o) TO THE PREVIOUS QUESTION");
    acceptable = false;
}

// The full lower-case path, as every later message shows the file; false,
// with the reason on the screen, when the name has none.
void EXPAND_NAME(TEXT& name, bool& acceptable) {
    if (!acceptable) return;
    TEXT full;
    PATH_PROBLEM problem;
    if (DOS_EXPAND_PATH(name, full, problem)) {
        name = LOWCASE_TEXT(full);
        return;
    }
    CON_WRITELN(PATH_PROBLEM_LINE(name, problem));
    acceptable = false;
}

}  // namespace

void ASK_INPUT_NAME(TEXT& name, bool& ok) {
    for (;;) {
        TYPE_INPUT_NAME(name);
        if (!name.empty()) {
            LAST_ANSWER = name;
            INPUT_RECALL = name;
        }
        name = TRIMMED_NAME(name);
        bool acceptable = true;
        CHECK_FILE_NAME(name, acceptable);
        CHECK_NOT_DEVICE(name, acceptable);
        EXPAND_NAME(name, acceptable);
        if (acceptable) break;
        BEEP();
    }
    ok = FILE_EXISTS(name);
    if (ok) return;
    BEEP();
    // Something that is there but cannot be read is not looked for on disk.
    if (DOS_ENTRY_EXISTS(name)) {
        CON_WRITELN("FILE " + name + " CANNOT BE READ");
        return;
    }
    CON_WRITELN("FILE " + name + " NOT FOUND");
    bool listing = false;
    ASK_YN_SIMPLE("DIRECTORY", 'N', listing);
    if (listing) DIRECTORY_LISTING();
}

void SELECT_INPUT(bool& fromFile, TEXT& name, bool& ok) {
    ASK_YN_WITH_HELP("INPUT FROM FILE", fromFile, HELP_INPUT_FROM_FILE);
    ok = true;
    if (fromFile) ASK_INPUT_NAME(name, ok);
}
