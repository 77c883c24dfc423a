// The memory front end: keys from a script, the screen read from the model.
#include "platform/memory_console.h"

#include "platform/halt.h"

namespace {

std::function<bool()> FEEDER;

// Never blocks, whatever wait says. Queued keys come first; otherwise the feeder is asked, and the
// result is true only if it returned true and actually pushed a key.
bool MEMORY_FETCH(bool /*wait*/) {
    if (!KEY_QUEUE_EMPTY()) return true;
    return FEEDER && FEEDER() && !KEY_QUEUE_EMPTY();
}

// The program's end returns to the test that ran it.
void MEMORY_END(int code) { throw PROGRAM_ENDED{code}; }

}  // namespace

FRONT_END_OPS MEMORY_FRONT_END() {
    FRONT_END_OPS ops;
    ops.FETCH_KEYS = MEMORY_FETCH;
    ops.END = MEMORY_END;
    return ops;
}

// Clears the feeder, the queue and the screen model, and puts back the 6 x 12 cell that
// TERMINAL_PIXEL_SIZE guesses, with no kitty graphics and no image limit.
void MEMORY_CONSOLE_RESET() {
    INSTALL_FRONT_END(MEMORY_FRONT_END());
    CLEAR_KEY_QUEUE();
    FEEDER = nullptr;
    SCREEN = SCREEN_MODEL{};
    TERMINAL_CELL_WIDTH = 6;
    TERMINAL_CELL_HEIGHT = 12;
    TERMINAL_KITTY = false;
    TERMINAL_IMAGE_MAX_WIDTH = 0;
    TERMINAL_IMAGE_MAX_HEIGHT = 0;
}

void MEMORY_KEYS(const std::string& text) {
    for (unsigned char ch : text) PUSH_KEY(ch);
}

void MEMORY_EXTENDED_KEY(int scan) {
    PUSH_KEY(0);
    PUSH_KEY(scan);
}

void MEMORY_KEY_FEEDER(std::function<bool()> feeder) { FEEDER = std::move(feeder); }

TEXT SCREEN_ROW_TEXT(int row) {
    const auto& cells = SCREEN.CELLS[row];
    // Columns are numbered from 1. The scan runs back past trailing blanks, so an all-blank row
    // ends with last at 0 and gives empty text.
    int last = SCREEN_COLS;
    while (last >= 1 && cells[last].CH == ' ') last--;
    TEXT text(static_cast<std::size_t>(last), ' ');
    for (int c = 1; c <= last; c++) text[static_cast<std::size_t>(c - 1)] = static_cast<char>(cells[c].CH);
    return text;
}

TEXT SCREEN_TEXT(int first, int last) {
    TEXT text;
    for (int r = first; r <= last; r++) {
        // The newline goes only between rows: a single row has none, and first greater than last
        // gives empty text.
        if (r > first) text += '\n';
        text += SCREEN_ROW_TEXT(r);
    }
    return text;
}
