// Showing the help texts.
#include "dialogue/help.h"

#include "dialogue/screen.h"
#include "platform/console.h"

namespace {

// Only the text colour changes, not the background; restoring NORMAL_TEXT returns later prompts to
// the frame's colour.
void SHOW_LINES(const std::vector<TEXT>& lines) {
    TEXT_COLOR(HELP_TEXT_COLOUR);
    for (const TEXT& line : lines) CON_WRITELN(line);
    TEXT_COLOR(NORMAL_TEXT);
}

}  // namespace

void SHOW_HELP(HELP_TEXT which) {
    std::vector<TEXT> lines;
    // A value outside the enum leaves lines empty, so only the colours change.
    HELP_LINES(which, lines);
    SHOW_LINES(lines);
}

void SHOW_START_NOTE() {
    std::vector<TEXT> lines;
    START_NOTE_LINES(lines);
    SHOW_LINES(lines);
}

void SHOW_GENERIC_HELP() { SHOW_LINES({"The item is self-explanatory."}); }
