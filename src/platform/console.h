// The DOS text console: one screen model of 80 x 25 cells that is the single
// truth of what the screen shows, and the console operations the program uses
// on it. A front end (frontend.h: memory, terminal or teletype) shows the
// model and feeds the key queue; the program never talks to a terminal
// directly.
#pragma once

#include <string>

#include "platform/types.h"

constexpr int SCREEN_COLS = 80;
constexpr int SCREEN_ROWS = 25;

struct SCREEN_CELL {
    unsigned char CH = ' ';  // code page 437 character
    unsigned char FG = 7;    // text colour 0..15, +128 for blink
    unsigned char BG = 0;    // background colour 0..7
};

struct SCREEN_MODEL {
    SCREEN_CELL CELLS[SCREEN_ROWS + 1][SCREEN_COLS + 1];  // [row 1..25][column 1..80]
    int ROW = 1, COL = 1;                                 // cursor, absolute position
    int WIN_LEFT = 1, WIN_TOP = 1, WIN_RIGHT = SCREEN_COLS, WIN_BOTTOM = SCREEN_ROWS;
    int TEXT_ATTR = 7;                     // text colour for following output (+128 blink)
    int BACK_ATTR = 0;                     // background colour for following output
    int CURSOR_START = 6, CURSOR_END = 7;  // cursor shape by scan lines
    long BEEPS = 0;                        // bells written so far
    bool GRAPHICS = false;                 // a graphics picture is shown instead of the cells
};

extern SCREEN_MODEL SCREEN;

// ---- Console operations (positions inside the window count from 1) ----
void TEXT_MODE();                  // 80 x 25 colour text mode, whole-screen window, cleared
void TEXT_COLOR(int colour);       // 0..15, +128 blinks
void TEXT_BACKGROUND(int colour);  // 0..7
void WINDOW(int left, int top, int right, int bottom);  // absolute; cursor to its top left
void CLR_SCR();                                         // clears the window in the background colour
int WHERE_X();                                          // cursor column inside the window
int WHERE_Y();                                          // cursor row inside the window
void GOTO_XY(int x, int y);                             // inside the window
void CON_WRITE(const TEXT& text);             // writes at the cursor: 7 bell, 8 back, 10 line feed, 13 return
void CON_WRITELN(const TEXT& text = TEXT());  // text, then carriage return and line feed
void CON_NEW_LINE();                          // ends the current line unless the cursor is at its start
int READ_KEY();                               // one key; an extended key gives 0, then its scan code
bool KEY_PRESSED();                           // a key is waiting
void WAIT_FOR_KEY();                          // blocks until a key is waiting, without reading it
void FLUSH_KEYBOARD();                        // discards every waiting key
void GET_CURSOR_SHAPE(int& start, int& end);
void SET_CURSOR_SHAPE(int start, int end);  // bit 5 of start (hidden) is cleared
void RENDER_SCREEN();                       // brings the display up to date (before pauses and ends)

// Extended key scan codes.
enum SCAN_CODE {
    KEY_F1 = 59,
    KEY_F10 = 68,
    KEY_HOME = 71,
    KEY_UP = 72,
    KEY_PGUP = 73,
    KEY_LEFT = 75,
    KEY_RIGHT = 77,
    KEY_END = 79,
    KEY_DOWN = 80,
    KEY_PGDN = 81,
    KEY_INSERT = 82,
    KEY_DELETE = 83
};
