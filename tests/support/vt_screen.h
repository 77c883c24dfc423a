// A small terminal emulator for tests: it is fed the bytes a front end sends
// and keeps the screen a terminal of the xterm family would show, so that a
// test can compare it with the program's screen model.
//
// It knows what the program sends and what such terminals do with it:
// UTF-8 characters, CR, LF, BS, BEL (counted); the cursor moves CUP, HVP,
// CUU, CUD, CUF, CUB, CHA, VPA; ED and EL; SGR colours; the scroll region
// (DECSTBM, which homes the cursor), LF at its bottom row and SU/SD, which
// scroll it and bring in rows erased in the current background colour; autowrap
// (DECAWM) with its pending wrap; cursor visibility (DECTCEM); the alternate
// screen (1049). Queries, cursor shapes, APC and DCS strings (pictures) are
// accepted and ignored. Anything else is recorded in UNKNOWN.
#pragma once

#include <string>
#include <vector>

#include "platform/console.h"

struct VT_CELL {
    char32_t CH = U' ';
    int FG = -1;  // ANSI colour 0..15, -1 the terminal's default
    int BG = -1;  // ANSI colour 0..7, -1 the terminal's default
    bool BLINK = false;
};

struct VT_SCREEN {
    int ROWS = SCREEN_ROWS, COLS = SCREEN_COLS;
    std::vector<std::vector<VT_CELL>> CELLS;  // [row 1..ROWS][column 1..COLS]
    std::vector<std::vector<VT_CELL>> OTHER;  // the screen not shown (normal or alternate)
    int ROW = 1, COL = 1;
    bool PENDING_WRAP = false;
    int TOP = 1, BOTTOM = SCREEN_ROWS;  // scroll region
    VT_CELL PEN;                        // colours of what is written and erased next
    bool AUTOWRAP = true;
    bool CURSOR_VISIBLE = true;
    bool ALTERNATE = false;
    int SAVED_ROW = 1, SAVED_COL = 1;
    long BELLS = 0;
    std::vector<std::string> UNKNOWN;  // sequences it does not know
    std::string PARTIAL;               // an escape sequence or UTF-8 character not yet complete
};

void VT_RESET(VT_SCREEN& vt, int rows = SCREEN_ROWS, int cols = SCREEN_COLS);
void VT_FEED(VT_SCREEN& vt, const std::string& bytes);

// The differences between the emulated screen and the screen model (rows
// 1..25, columns 1..80: characters and colours, the cursor's position and
// visibility), at most a few, described; "" when the terminal shows the model.
std::string VT_DIFFERENCES(const VT_SCREEN& vt, const SCREEN_MODEL& model);
