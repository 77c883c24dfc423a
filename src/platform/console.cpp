// The screen model and the console operations on it, with the key queue and
// the front end that shows the one and fills the other.
#include "platform/console.h"

#include <algorithm>
#include <cstdlib>
#include <deque>

#include "platform/dosfile.h"
#include "platform/doswrite.h"
#include "platform/frontend.h"
#include "platform/halt.h"

SCREEN_MODEL SCREEN;
void (*GRAPHICS_PICTURE)(std::string& bytes, bool sixel) = nullptr;
long GRAPHICS_GENERATION = 0;
int TERMINAL_CELL_WIDTH = 6, TERMINAL_CELL_HEIGHT = 12;
bool TERMINAL_KITTY = false;
int TERMINAL_IMAGE_MAX_WIDTH = 0, TERMINAL_IMAGE_MAX_HEIGHT = 0;

namespace {

FRONT_END_OPS FRONT;
bool FRONT_SHUT = false;
std::deque<int> KEYS;

void PUT_CELL(int row, int col, unsigned char ch) {
    SCREEN_CELL& cell = SCREEN.CELLS[row][col];
    cell.CH = ch;
    cell.FG = static_cast<unsigned char>(SCREEN.TEXT_ATTR);
    cell.BG = static_cast<unsigned char>(SCREEN.BACK_ATTR);
}

void CLEAR_ROW(int row) {
    for (int c = SCREEN.WIN_LEFT; c <= SCREEN.WIN_RIGHT; c++) PUT_CELL(row, c, ' ');
}

// Each row of the window takes the cells of the row below, as one piece:
// a long report on the screen scrolls at every line.
void SCROLL_UP() {
    const int width = SCREEN.WIN_RIGHT - SCREEN.WIN_LEFT + 1;
    for (int r = SCREEN.WIN_TOP; r < SCREEN.WIN_BOTTOM; r++)
        std::copy_n(&SCREEN.CELLS[r + 1][SCREEN.WIN_LEFT], width, &SCREEN.CELLS[r][SCREEN.WIN_LEFT]);
    CLEAR_ROW(SCREEN.WIN_BOTTOM);
}

void LINE_FEED() {
    if (FRONT.ROW_COMPLETED) FRONT.ROW_COMPLETED(SCREEN.ROW);
    if (SCREEN.ROW < SCREEN.WIN_BOTTOM)
        SCREEN.ROW++;
    else
        SCROLL_UP();
}

void WRITE_CHAR(unsigned char ch) {
    switch (ch) {
        case 7:
            SCREEN.BEEPS++;
            return;
        case 8:
            if (SCREEN.COL > SCREEN.WIN_LEFT) SCREEN.COL--;
            return;
        case 10:
            LINE_FEED();
            return;
        case 13:
            SCREEN.COL = SCREEN.WIN_LEFT;
            return;
        default:
            break;
    }
    PUT_CELL(SCREEN.ROW, SCREEN.COL, ch);
    if (SCREEN.COL < SCREEN.WIN_RIGHT) {
        SCREEN.COL++;
    } else {
        SCREEN.COL = SCREEN.WIN_LEFT;
        LINE_FEED();
    }
}

// Without a front end to fetch from, the queue is all the input there is.
bool FETCH(bool wait) {
    if (FRONT.FETCH_KEYS) return FRONT.FETCH_KEYS(wait);
    return !KEYS.empty();
}

// Waits until the queue holds a key; the end of the input ends the program.
void NEED_KEY() {
    // Whenever the program asks for a key, even one typed ahead, the report
    // written so far is on disk for another window to see.
    WRITE_OUT_FILES();
    if (!KEYS.empty()) return;
    RENDER_SCREEN();
    while (KEYS.empty()) {
        if (!FETCH(true)) END_OF_INPUT();
    }
}

}  // namespace

void TEXT_MODE() {
    SCREEN.GRAPHICS = false;
    SCREEN.TEXT_ATTR = 7;
    SCREEN.BACK_ATTR = 0;
    WINDOW(1, 1, SCREEN_COLS, SCREEN_ROWS);
    CLR_SCR();
}

void TEXT_COLOR(int colour) { SCREEN.TEXT_ATTR = colour & 0x8F; }

void TEXT_BACKGROUND(int colour) { SCREEN.BACK_ATTR = colour & 0x07; }

void WINDOW(int left, int top, int right, int bottom) {
    if (left < 1 || top < 1 || right > SCREEN_COLS || bottom > SCREEN_ROWS || left > right || top > bottom)
        return;  // an impossible window is ignored, as the console does
    SCREEN.WIN_LEFT = left;
    SCREEN.WIN_TOP = top;
    SCREEN.WIN_RIGHT = right;
    SCREEN.WIN_BOTTOM = bottom;
    SCREEN.ROW = top;
    SCREEN.COL = left;
}

void CLR_SCR() {
    for (int r = SCREEN.WIN_TOP; r <= SCREEN.WIN_BOTTOM; r++) CLEAR_ROW(r);
    SCREEN.ROW = SCREEN.WIN_TOP;
    SCREEN.COL = SCREEN.WIN_LEFT;
}

int WHERE_X() { return SCREEN.COL - SCREEN.WIN_LEFT + 1; }

int WHERE_Y() { return SCREEN.ROW - SCREEN.WIN_TOP + 1; }

void GOTO_XY(int x, int y) {
    int col = SCREEN.WIN_LEFT + x - 1;
    int row = SCREEN.WIN_TOP + y - 1;
    if (x < 1 || y < 1 || col > SCREEN.WIN_RIGHT || row > SCREEN.WIN_BOTTOM) return;
    SCREEN.COL = col;
    SCREEN.ROW = row;
}

void CON_WRITE(const TEXT& text) {
    for (unsigned char ch : text) WRITE_CHAR(ch);
}

void CON_WRITELN(const TEXT& text) {
    CON_WRITE(text);
    WRITE_CHAR(13);
    WRITE_CHAR(10);
}

void CON_NEW_LINE() {
    if (SCREEN.COL != SCREEN.WIN_LEFT) CON_WRITELN();
}

int READ_KEY() {
    NEED_KEY();
    int key = KEYS.front();
    KEYS.pop_front();
    return key;
}

bool KEY_PRESSED() {
    if (!KEYS.empty()) return true;
    FETCH(false);
    return !KEYS.empty();
}

void WAIT_FOR_KEY() { NEED_KEY(); }

void FLUSH_KEYBOARD() {
    if (FRONT.KEYS_ARE_A_SCRIPT) return;
    FETCH(false);
    KEYS.clear();
}

void GET_CURSOR_SHAPE(int& start, int& end) {
    start = SCREEN.CURSOR_START;
    end = SCREEN.CURSOR_END;
}

void SET_CURSOR_SHAPE(int start, int end) {
    SCREEN.CURSOR_START = start & ~0x20;
    SCREEN.CURSOR_END = end;
}

void RENDER_SCREEN() {
    if (FRONT.RENDER) FRONT.RENDER();
}

void INSTALL_FRONT_END(const FRONT_END_OPS& ops) {
    FRONT = ops;
    FRONT_SHUT = false;
}

void FRONT_END_SHUTDOWN() {
    if (FRONT_SHUT) return;
    FRONT_SHUT = true;
    if (FRONT.SHUTDOWN) FRONT.SHUTDOWN();
}

bool TERMINAL_HAS_SIXEL() { return FRONT.HAS_SIXEL && FRONT.HAS_SIXEL(); }

void FRONT_END_END(int code) {
    if (FRONT.END) FRONT.END(code);
    FRONT_END_SHUTDOWN();
    std::exit(code);
}

bool FRONT_END_SHOWS_PICTURES() { return FRONT.SHOWS_PICTURES; }

void PUSH_KEY(int code) { KEYS.push_back(code & 0xFF); }

bool KEY_QUEUE_EMPTY() { return KEYS.empty(); }

void CLEAR_KEY_QUEUE() { KEYS.clear(); }
