// The front ends of the console: the record of operations by which a front
// end shows the screen model and fills the key queue, the start-up choice
// among them, and what the front ends share with the graphics kernel.
#pragma once

#include <string>

// One front end. Every operation may be left out (nullptr): the console then
// does without it.
struct FRONT_END_OPS {
    void (*RENDER)() = nullptr;                // show the model; called before every wait for a key
    bool (*FETCH_KEYS)(bool wait) = nullptr;   // move input into the key queue; false at end of input
    void (*ROW_COMPLETED)(int row) = nullptr;  // the cursor leaves this row by a line feed
    void (*SHUTDOWN)() = nullptr;              // restore the terminal; called once at the end
    // How the program ends after its end handlers. Left out: SHUTDOWN, then
    // the process exits with code. The memory front end returns to the test.
    void (*END)(int code) = nullptr;
    bool (*HAS_SIXEL)() = nullptr;  // the terminal shows legible pictures in pixels (sixel or kitty)
    bool SHOWS_PICTURES = false;    // the graphics kernel can draw on this front end's screen
    // The keys are the user's script (answers piped to the teletype front
    // end), not keys typed ahead by mistake: a keyboard flush keeps them.
    bool KEYS_ARE_A_SCRIPT = false;
};

void INSTALL_FRONT_END(const FRONT_END_OPS& ops);
void FRONT_END_SHUTDOWN();  // once; later calls do nothing
[[noreturn]] void FRONT_END_END(int code);
bool FRONT_END_SHOWS_PICTURES();
bool TERMINAL_HAS_SIXEL();

// The terminal front end when standard input and output are both
// terminals that can draw, the teletype front end otherwise (also when TERM
// is unset, empty, "dumb" or "unknown"). Waits for nothing. Any later
// exit of the process shuts the front end down, so that the terminal is
// never left in raw mode.
void START_FRONT_END();

// The key queue that front ends fill: character codes, extended keys as 0 + scan code.
void PUSH_KEY(int code);
bool KEY_QUEUE_EMPTY();
void CLEAR_KEY_QUEUE();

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
// The largest sixel image the terminal shows, in pixels (its graphics area);
// 0 while not told. A larger picture is sent in pieces that fit.
extern int TERMINAL_IMAGE_MAX_WIDTH, TERMINAL_IMAGE_MAX_HEIGHT;
