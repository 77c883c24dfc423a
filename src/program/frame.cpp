// The screen frame and the version lines.
#include "program/frame.h"

#include "dialogue/screen.h"
#include "platform/console.h"
#include "platform/text.h"
#include "report/settings.h"

// The text written on the status row by STATUS_LINE.
const TEXT STATUS_TEXT_LINE = " ? help  Ins ins/ovr  BkSp Del Home End  Up recall  Esc clear  Ctrl-C abort";

void SCREEN_HEADER() {
    SET_FRAME_COLOURS();
    CLR_SCR();
    CON_WRITELN(DISPLAY_TITLE + ", Ver " + VERSION_TEXT);
    CON_WRITELN("    " + RELEASE_DATE);
    // A full-width rule: the cursor wraps to the next row by itself.
    CON_WRITE(TEXT(SCREEN_COLS, '-'));
}

void STATUS_LINE() {
    // CLR_SCR clears only this one-row window, filling it with the status background.
    WINDOW(1, STATUS_ROW, SCREEN_COLS, STATUS_ROW);
    TEXT_COLOR(STATUS_TEXT);
    TEXT_BACKGROUND(STATUS_BACK);
    CLR_SCR();
    CON_WRITE(STATUS_TEXT_LINE);
    // Restores the frame colours, but the window stays on the status row; callers must set the
    // window they need next.
    SET_FRAME_COLOURS();
}

void VERSION_LINE(const TEXT& name, const TEXT& version, const TEXT& date) {
    CON_WRITELN(name + ", (Ver. " + version + ") " + date);
}

void VERSION_BLOCK(const TEXT& title, const TEXT& version, const TEXT& date) {
    CON_WRITELN(title + ", (Ver. " + version + ")");
    // Right-aligns the date in 11 columns: "23-Dec-90", with 9 characters, gets 2 blanks.
    int blanks = 11 - static_cast<int>(date.size());
    CON_WRITELN(TEXT(blanks > 0 ? blanks : 0, ' ') + date);
}

namespace {

void ENTER_TEXT_WINDOW() { WINDOW(1, TEXT_WINDOW_TOP, SCREEN_COLS, TEXT_WINDOW_BOTTOM); }

}  // namespace

// STATUS_LINE leaves the window on row 25, so the text window must be entered last.
void START_FRAME() {
    TEXT_MODE();
    SET_FRAME_COLOURS();
    CLR_SCR();
    SCREEN_HEADER();
    STATUS_LINE();
    ENTER_TEXT_WINDOW();
}

void FRAME_AFTER_GRAPHICS() {
    // Widens the window to rows 1 to TEXT_WINDOW_BOTTOM first, so the clear in SCREEN_HEADER
    // covers the header and the text window but not the status row.
    WINDOW(1, 1, SCREEN_COLS, TEXT_WINDOW_BOTTOM);
    SET_FRAME_COLOURS();
    SCREEN_HEADER();
    STATUS_LINE();
    ENTER_TEXT_WINDOW();
    FLUSH_KEYS();
}
