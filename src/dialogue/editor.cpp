// The line editor. One record holds the editing state; each key is a small
// procedure on that record that redraws into the screen model; the blocking
// EDREADLN is only a loop that reads keys and feeds them.
//
// Keys: 32..254 characters, 13 Enter, 8 BackSpace, 27 Esc, 3 Ctrl-C; extended
// keys (0 + scan code) Left 75, Right 77, Home 71, End 79, Insert 82, Del 83,
// Up 72 and PgUp 73 (recall). Every other key beeps.
#include "dialogue/editor.h"

#include "dialogue/answers.h"
#include "dialogue/lines.h"
#include "platform/console.h"
#include "platform/halt.h"
#include "platform/text.h"

namespace {

// The insert-mode cursor starts at scan line 3, a half block.
constexpr int INSERT_SHAPE_START = 3;

int LINE_LENGTH(const EDIT_STATE& edit) { return static_cast<int>(edit.LINE.size()); }

// Index into LINE of the character under the cursor.
std::size_t CURSOR_INDEX(const EDIT_STATE& edit) {
    return static_cast<std::size_t>(edit.CURSOR - edit.START_COL);
}

void PLACE_CURSOR(const EDIT_STATE& edit) { GOTO_XY(edit.CURSOR, WHERE_Y()); }

// Blanks over the whole field, then prompt and line again.
void REDRAW_ROW(const EDIT_STATE& edit) {
    int row = WHERE_Y();
    GOTO_XY(1, row);
    CON_WRITE(TEXT(static_cast<std::size_t>(edit.MAX_LENGTH), ' '));
    GOTO_XY(1, row);
    CON_WRITE(edit.PROMPT);
    CON_WRITE(edit.LINE);
    PLACE_CURSOR(edit);
}

void TYPE_CHARACTER(EDIT_STATE& edit, char ch) {
    if (LINE_LENGTH(edit) >= EDIT_CAPACITY(edit)) {
        BEEP();
        return;
    }
    std::size_t at = CURSOR_INDEX(edit);
    if (edit.INSERT || at >= edit.LINE.size())
        edit.LINE.insert(at, 1, ch);
    else
        edit.LINE[at] = ch;
    edit.CURSOR++;
    edit.SAVED = edit.LINE;
    GOTO_XY(edit.START_COL, WHERE_Y());
    CON_WRITE(edit.LINE);
    PLACE_CURSOR(edit);
}

void BACKSPACE(EDIT_STATE& edit) {
    if (edit.CURSOR > edit.START_COL) {
        edit.LINE.erase(CURSOR_INDEX(edit) - 1, 1);
        edit.CURSOR--;
        REDRAW_ROW(edit);
    }
    edit.SAVED = edit.LINE;
}

void DELETE_UNDER_CURSOR(EDIT_STATE& edit) {
    std::size_t at = CURSOR_INDEX(edit);
    if (at < edit.LINE.size()) edit.LINE.erase(at, 1);
    REDRAW_ROW(edit);
    edit.SAVED = edit.LINE;
}

void TOGGLE_INSERT(EDIT_STATE& edit) {
    edit.INSERT = !edit.INSERT;
    SET_CURSOR_SHAPE(edit.INSERT ? INSERT_SHAPE_START : edit.SHAPE_START, edit.SHAPE_END);
}

void RECALL(EDIT_STATE& edit) {
    if (edit.RECALL.empty()) {
        BEEP();
        return;
    }
    edit.LINE = edit.RECALL.substr(0, static_cast<std::size_t>(EDIT_CAPACITY(edit)));
    edit.CURSOR = edit.START_COL + LINE_LENGTH(edit);
    REDRAW_ROW(edit);
}

// Esc clears the line. Once something was typed, the cleared line is first
// kept as the recall text, so that Up can bring it back.
void CLEAR_LINE(EDIT_STATE& edit) {
    if (!edit.SAVED.empty()) edit.RECALL = edit.LINE;
    edit.LINE.clear();
    edit.CURSOR = edit.START_COL;
    REDRAW_ROW(edit);
}

void FEED_ORDINARY(EDIT_STATE& edit, int code) {
    if (code >= 32 && code <= 254) {
        TYPE_CHARACTER(edit, static_cast<char>(code));
        return;
    }
    switch (code) {
        case KEY_ENTER:
            edit.DONE = true;
            return;
        case KEY_BACKSPACE:
            BACKSPACE(edit);
            return;
        case KEY_ESC:
            CLEAR_LINE(edit);
            return;
        case KEY_CTRL_C:
            edit.LINE.clear();
            edit.ABORT = true;
            edit.DONE = true;
            return;
        default:
            BEEP();
            return;
    }
}

void FEED_EXTENDED(EDIT_STATE& edit, int scan) {
    int end = edit.START_COL + LINE_LENGTH(edit);
    switch (scan) {
        case KEY_DELETE:
            DELETE_UNDER_CURSOR(edit);
            return;
        case KEY_LEFT:
            if (edit.CURSOR > edit.START_COL) edit.CURSOR--;
            return;
        case KEY_RIGHT:
            if (edit.CURSOR < edit.MAX_LENGTH && edit.CURSOR < end) edit.CURSOR++;
            return;
        case KEY_HOME:
            edit.CURSOR = edit.START_COL;
            return;
        case KEY_END:
            edit.CURSOR = end;
            return;
        case KEY_INSERT:
            TOGGLE_INSERT(edit);
            return;
        case KEY_UP:
        case KEY_PGUP:  // the help texts name PgUp among the editing keys
            RECALL(edit);
            return;
        default:
            BEEP();
            return;
    }
}

}  // namespace

int EDIT_CAPACITY(const EDIT_STATE& edit) { return edit.MAX_LENGTH - edit.START_COL + 1; }

void EDIT_START(EDIT_STATE& edit, const TEXT& prompt, const TEXT& recall, int maxLength) {
    edit = EDIT_STATE{};
    edit.PROMPT = prompt;
    edit.RECALL = recall;
    edit.MAX_LENGTH = maxLength;
    edit.START_COL = static_cast<int>(prompt.size()) + 1;
    if (edit.START_COL > maxLength) {
        CON_WRITELN("Out of range error during EDREADLN, Prompt too long");
        BEEP();
        PROGRAM_END(0);
    }
    GET_CURSOR_SHAPE(edit.SHAPE_START, edit.SHAPE_END);
    SET_CURSOR_SHAPE(INSERT_SHAPE_START, edit.SHAPE_END);
    edit.CURSOR = edit.START_COL;
    GOTO_XY(1, WHERE_Y());
    CON_WRITE(prompt);
}

void EDIT_FEED(EDIT_STATE& edit, int code, bool extended) {
    if (extended)
        FEED_EXTENDED(edit, code);
    else
        FEED_ORDINARY(edit, code);
    if (!edit.DONE) PLACE_CURSOR(edit);
}

void EDIT_STOP(EDIT_STATE& edit) {
    if (!edit.ABORT) CON_WRITELN();
    SET_CURSOR_SHAPE(edit.SHAPE_START, edit.SHAPE_END);
}

void EDREADLN(const TEXT& prompt, const TEXT& recall, int maxLength, TEXT& answer, bool& abort) {
    EDIT_STATE edit;
    EDIT_START(edit, prompt, recall, maxLength);
    while (!edit.DONE) {
        PLACE_CURSOR(edit);
        int code = READ_KEY();
        if (code != 0) {
            EDIT_FEED(edit, code, false);
        } else if (KEY_PRESSED()) {
            EDIT_FEED(edit, READ_KEY(), true);
        }
        // A lone code 0 with nothing after it is ignored.
    }
    EDIT_STOP(edit);
    answer = edit.LINE;
    abort = edit.ABORT;
}

void CONFIRM_ABORT(bool& abortFlag) {
    abortFlag = false;
    CON_WRITELN();
    CON_WRITELN("You requested program abort");
    CON_WRITELN("Press TAB to confirm, any other key to cancel");
    FLUSH_KEYS();
    int key = READ_KEY();
    if (key == KEY_TAB) END_AS_CONFIRMED_ABORT();
    // The second code of an extended key must not answer the next question.
    if (key == 0 && KEY_PRESSED()) READ_KEY();
}

void END_AS_CONFIRMED_ABORT() {
    SHOW_CLOSING_LINE();
    PROGRAM_END(0);
}
