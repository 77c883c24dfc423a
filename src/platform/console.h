// The DOS text console: one screen model of 80 x 25 cells that is the single
// truth of what the screen shows, the console operations the program uses on
// it, and the key queue. A front end (memory, terminal or teletype) shows the
// model and feeds keys; the program never talks to a terminal directly.
#pragma once

#include <functional>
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

// ---- Front ends ----
enum FRONT_END_KIND { FE_MEMORY, FE_TERMINAL, FE_TELETYPE };

struct FRONT_END_OPS {
    FRONT_END_KIND KIND = FE_MEMORY;
    void (*RENDER)() = nullptr;                // show the model; called before every wait for a key
    bool (*FETCH_KEYS)(bool wait) = nullptr;   // move input into the key queue; false at end of input
    void (*ROW_COMPLETED)(int row) = nullptr;  // the cursor leaves this row by a line feed
    void (*SHUTDOWN)() = nullptr;              // restore the terminal; called once at the end
    void (*RAW_OUTPUT)(const std::string& bytes) = nullptr;  // graphics picture for the terminal
    bool (*HAS_SIXEL)() = nullptr;  // the terminal shows legible pictures in pixels (sixel or kitty)
};

void INSTALL_FRONT_END(const FRONT_END_OPS& ops);
FRONT_END_KIND CURRENT_FRONT_END();
void FRONT_END_SHUTDOWN();  // once; later calls do nothing
bool TERMINAL_HAS_SIXEL();
void TERMINAL_RAW_OUTPUT(const std::string& bytes);  // nothing outside the terminal front end

// The key queue that front ends fill: character codes, extended keys as 0 + scan code.
void PUSH_KEY(int code);
bool KEY_QUEUE_EMPTY();

// A key that has no function in the program (an unknown escape sequence, a
// character without a code page 437 form): 0 followed by this scan code,
// which every key table answers with a beep.
constexpr int KEY_WITHOUT_FUNCTION = 0;

// The graphics picture shown while SCREEN.GRAPHICS is set. The graphics kernel
// installs GRAPHICS_PICTURE, which appends the bytes that draw the whole
// picture from the top left of the terminal (a sixel image when sixel is
// true, else characters); GRAPHICS_GENERATION changes whenever the picture
// changes, so that a front end sends it only when it is new.
extern void (*GRAPHICS_PICTURE)(std::string& bytes, bool sixel);
extern long GRAPHICS_GENERATION;
// The pixels of one character cell of the terminal, as the terminal front end
// has learned them (6 x 12 until then): a sixel picture is made to fit 80 x 25
// such cells, so that the terminal need not scroll.
extern int TERMINAL_CELL_WIDTH, TERMINAL_CELL_HEIGHT;
// The terminal shows pictures by the kitty graphics protocol (else by sixel).
extern bool TERMINAL_KITTY;

// ---- Memory front end (tests) ----
// Restores the memory front end with an empty key queue and a fresh screen model.
void MEMORY_CONSOLE_RESET();
// Scripted keys: every byte of text is one key ("\r" is Enter, "\x03" Ctrl-C, "\x1b" Esc).
void MEMORY_KEYS(const std::string& text);
void MEMORY_EXTENDED_KEY(int scan);  // 0 followed by the scan code
// Called when the script runs dry; it may push more keys and return true.
void MEMORY_KEY_FEEDER(std::function<bool()> feeder);
// The text of a screen row (1..25), trailing blanks removed.
TEXT SCREEN_ROW_TEXT(int row);
// All rows from first to last joined with "\n", each without trailing blanks.
TEXT SCREEN_TEXT(int first = 1, int last = SCREEN_ROWS);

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
