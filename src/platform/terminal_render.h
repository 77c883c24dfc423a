// Rendering the screen model on a terminal: a copy of what the terminal
// shows is kept, and each render sends only the cells that differ, with
// colour codes only where the colours change, all in one buffer handed to
// the sink in one call.
//
// Escape sequences sent:
//   BEL (7)            the bell, once per render after one or more beeps
//   ESC [ r;c H        move the cursor to row r, column c (ESC [ r H: column 1)
//   ESC [ n C / n D    move the cursor n columns right / left on its row
//   CR LF              move the cursor to the start of the next row (above row 25 only)
//   ESC [ t;b r        scroll region rows t to b (the cursor goes home); ESC [ r: whole screen
//   LF                 at the bottom row of the region: scroll it up one row; the
//                      new row is erased in the current background colour
//   ESC [ ... m        colours: 30-37 / 90-97 text, 40-47 background, 5 / 25 blink, 0 reset
//   ESC [ 2 J          clear the terminal (full redraws, graphics, size request)
//   ESC [ ? 25 l / h   hide / show the cursor
//   ESC [ 1 q / 3 q    blinking block (insert mode) / blinking underline cursor
#pragma once

#include <string>

#include "platform/console.h"

// Cell attributes that no model cell can have: the terminal's cell is unknown.
constexpr unsigned char UNKNOWN_ATTR = 0xFF;

// Start with FORGET_VIEW: nothing is known of a terminal at first.
struct TERMINAL_VIEW {
    SCREEN_CELL SHOWN[SCREEN_ROWS + 1][SCREEN_COLS + 1];  // what the terminal shows
    int ROWS = SCREEN_ROWS, COLS = SCREEN_COLS;           // the terminal's size
    int FG = -1, BG = -1;                                 // current colours of the terminal; -1 unknown
    int ROW = 0, COL = 0;                                 // the terminal's cursor; 0 unknown
    int SHAPE = -1;                                       // DECSCUSR shape shown; -1 unknown
    bool CURSOR_VISIBLE = true;                           // true also while unknown
    bool ENLARGE_SHOWN = false;                           // the request to enlarge the terminal is shown
    bool GRAPHICS_SHOWN = false;                          // a graphics picture is shown
    long GRAPHICS_SHOWN_GENERATION = -1;
    bool SIXEL = false;   // the terminal shows sixel images
    long BEEPS_RUNG = 0;  // the model's beep count at the last bell sent
    // The cells as the user last saw them as text (a picture or the request
    // to enlarge hides them, but does not change them): the lines that stay
    // in the shell at the end are taken from here.
    SCREEN_CELL SEEN[SCREEN_ROWS + 1][SCREEN_COLS + 1];
    bool TEXT_SEEN = false;  // SEEN holds a text screen
};

// Forgets what the terminal shows, so that the next render draws everything
// (after the terminal was stopped, resized or written by someone else). The
// bell and what the user last saw stay.
void FORGET_VIEW(TERMINAL_VIEW& view);

// The request shown while the terminal is smaller than the screen.
extern const char* const ENLARGE_REQUEST;

// Brings the terminal from what view says it shows to the model. Calls sink
// once with all the bytes, or not at all when nothing changed.
void RENDER_VIEW(const SCREEN_MODEL& model, TERMINAL_VIEW& view, void (*sink)(const std::string& bytes));

// The text of a screen row (1..25) as the user last saw it, trailing blanks
// removed: the text the terminal showed at its last text render (a picture
// shown since then hides it but does not change it; what the program wrote
// meanwhile was never seen), or, while the request to enlarge is shown, the
// model's row, which the user would see; "" when no text was ever shown.
TEXT LAST_SEEN_ROW_TEXT(const SCREEN_MODEL& model, const TERMINAL_VIEW& view, int row);

// The colour codes of a DOS text colour (0..15, +128 blink) and background.
std::string SGR_FOR(int fg, int bg);
