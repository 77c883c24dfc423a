// Rendering the screen model on a terminal: a copy of what the terminal
// shows is kept, and each render sends only the cells that differ, with
// colour codes only where the colours change, all in one buffer handed to
// the sink in one call.
//
// Escape sequences sent:
//   ESC [ r;c H        move the cursor to row r, column c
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
    bool SIXEL = false;  // the terminal shows sixel images
};

// Forgets what the terminal shows, so that the next render draws everything.
void FORGET_VIEW(TERMINAL_VIEW& view);

// The request shown while the terminal is smaller than the screen.
extern const char* const ENLARGE_REQUEST;

// Brings the terminal from what view says it shows to the model. Calls sink
// once with all the bytes, or not at all when nothing changed.
void RENDER_VIEW(const SCREEN_MODEL& model, TERMINAL_VIEW& view, void (*sink)(const std::string& bytes));

// The colour codes of a DOS text colour (0..15, +128 blink) and background.
std::string SGR_FOR(int fg, int bg);
