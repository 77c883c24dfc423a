// The terminal front end on standard input and output.
#include "platform/terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/frontend.h"
#include "platform/graph_display.h"
#include "platform/halt.h"
#include "platform/keydecode.h"
#include "platform/terminal_io.h"
#include "platform/terminal_render.h"

namespace {

constexpr int IN = 0, OUT = 1;
// How long HAS_SIXEL waits for the reply to the query sent at start.
constexpr long SIXEL_REPLY_WAIT_MS = 200;
constexpr int CLOSING_LINE_COUNT = 3;
constexpr int WINDOW_FIRST_ROW = 4, WINDOW_LAST_ROW = 24;

// Character cell and text area sizes in pixels, and the area for graphics
// (XTSMGRAPHICS): the picture is fitted to them when the kernel does not
// know the pixels of the window; a sixel picture is cut to the graphics area.
const char* const SIZE_QUERIES = "\x1b[16t\x1b[14t\x1b[?2;1;0S";
// Does the terminal show kitty graphics? A one-pixel picture is offered for
// checking only (a=q): nothing is shown, the reply tells.
const char* const KITTY_QUERY = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
// The alternate screen, cleared, autowrap off: at start and after a stop.
const char* const ENTER_SCREEN = "\x1b[?1049h\x1b[?7l\x1b[r\x1b[0m\x1b[2J";
// The queries at the end (sizes, kitty, then device attributes) are answered
// in that order, so once the attributes have come, the rest the terminal
// knows has come too.
std::string ENTER_SEQUENCE() {
    std::string bytes = std::string(ENTER_SCREEN) + SIZE_QUERIES;
    // The Linux console knows no APC strings: it would print the query.
    const char* term = getenv("TERM");
    if (!term || std::string(term) != "linux") bytes += KITTY_QUERY;
    return bytes + "\x1b[c";
}
// Colours, cursor shape, cursor, autowrap, scroll region (should a render
// have been cut short), normal screen: at the end and before a stop.
const char* const LEAVE_SEQUENCE = "\x1b[0m\x1b[0 q\x1b[?25h\x1b[?7h\x1b[r\x1b[?1049l";
// The crash handler may cut a render short inside an escape sequence: CAN
// ends it, so that the restore is read as such.
const std::string CRASH_RESTORE = std::string("\x18") + LEAVE_SEQUENCE;
constexpr int CTRL_C = 3, TAB = 9;

TERMINAL_VIEW VIEW;
KEY_DECODER DECODER;
int X_PIXELS = 0, Y_PIXELS = 0;  // the window's pixels as the kernel knows them; 0 unknown
bool INPUT_ENDED = false;
bool SIXEL_WAITED = false;
bool CTRL_C_WHILE_TOO_SMALL = false;  // the first half of the end while the screen cannot be shown

void WAIT_FOR_ATTRIBUTES();

void SINK(const std::string& bytes) { WRITE_ALL(OUT, bytes); }

void MEASURE() {
    winsize size;
    if (ioctl(OUT, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        VIEW.ROWS = size.ws_row;
        VIEW.COLS = size.ws_col;
        X_PIXELS = size.ws_xpixel;
        Y_PIXELS = size.ws_ypixel;
    }
}

bool TOO_SMALL() { return VIEW.ROWS < SCREEN_ROWS || VIEW.COLS < SCREEN_COLS; }

// While the terminal is too small nobody sees what a key would do: every
// key is refused with the bell (once for all that came together), except
// Ctrl-C followed by TAB, which ends the program as a confirmed abort does.
void REFUSE_KEYS(const std::vector<int>& keys) {
    bool refused = false;
    for (std::size_t i = 0; i < keys.size(); i++) {
        int key = keys[i];
        if (key == 0) i++;  // an extended key: its scan code goes with it
        if (key == TAB && CTRL_C_WHILE_TOO_SMALL) END_AS_ABORT_CONFIRMED_UNSEEN();
        CTRL_C_WHILE_TOO_SMALL = key == CTRL_C;
        if (key != CTRL_C) refused = true;
    }
    if (refused) WRITE_ALL(OUT, "\a");
}

// Decodes what has arrived into the key queue; false at the end of the input.
bool TAKE_INPUT() {
    std::string bytes;
    bool open = READ_AVAILABLE(IN, bytes);
    std::vector<int> keys;
    long now = STEADY_MS();
    DECODE_BYTES(DECODER, bytes, now, keys);
    DECODE_TIMEOUT(DECODER, now, keys);
    if (!open) DECODE_FINISH(DECODER, keys);
    if (TOO_SMALL()) {
        REFUSE_KEYS(keys);
    } else {
        CTRL_C_WHILE_TOO_SMALL = false;
        for (int key : keys) PUSH_KEY(key);
    }
    return open;
}

// The terminal shows pixels (kitty graphics or sixel) in cells large enough
// for a legible picture; the replies are waited for once, briefly.
bool HAS_SIXEL() {
    if (!(DECODER.DA_REPLY_SEEN || SIXEL_WAITED || INPUT_ENDED)) WAIT_FOR_ATTRIBUTES();
    int width, height;
    CELL_SIZE_SOURCE source;
    TERMINAL_PIXEL_SIZE(DECODER, X_PIXELS, Y_PIXELS, VIEW.COLS, VIEW.ROWS, width, height, source);
    return (DECODER.SIXEL_ANNOUNCED || DECODER.KITTY_GRAPHICS) && PIXELS_LEGIBLE(width, height);
}

void WAIT_FOR_ATTRIBUTES() {
    SIXEL_WAITED = true;
    long until = STEADY_MS() + SIXEL_REPLY_WAIT_MS;
    while (!DECODER.DA_REPLY_SEEN) {
        long left = until - STEADY_MS();
        if (left <= 0 || !WAIT_FOR_INPUT(IN, left)) break;
        if (!TAKE_INPUT()) {
            INPUT_ENDED = true;
            break;
        }
    }
}

void RENDER() {
    if (ACT_ON_JOB_CONTROL()) return;  // the return from a stop has drawn everything
    if (SCREEN.GRAPHICS) {
        VIEW.SIXEL = HAS_SIXEL();
        CELL_SIZE_SOURCE source;
        TERMINAL_PIXEL_SIZE(DECODER, X_PIXELS, Y_PIXELS, VIEW.COLS, VIEW.ROWS, TERMINAL_CELL_WIDTH,
                            TERMINAL_CELL_HEIGHT, source);
        TERMINAL_KITTY = DECODER.KITTY_GRAPHICS;
        TERMINAL_IMAGE_LIMIT(DECODER, TERMINAL_IMAGE_MAX_WIDTH, TERMINAL_IMAGE_MAX_HEIGHT);
    }
    RENDER_VIEW(SCREEN, VIEW, SINK);
}

// Before a stop: the terminal as the shell wants it (the settings follow).
void LEAVE_FOR_STOP() { WRITE_ALL(OUT, LEAVE_SEQUENCE); }

// After a stop: the terminal may have changed its size, its font and its
// contents meanwhile, so everything is measured and drawn afresh.
void BACK_FROM_STOP() {
    MEASURE();
    TAKE_RESIZE();  // measured just now
    WRITE_ALL(OUT, std::string(ENTER_SCREEN) + SIZE_QUERIES);
    FORGET_VIEW(VIEW);
    RENDER();
}

// Signals recorded by the handlers are acted on here, in the key-wait loop.
void ACT_ON_SIGNALS() {
    if (int sig = TAKE_END_SIGNAL()) PROGRAM_END_BY_SIGNAL(sig);
    ACT_ON_JOB_CONTROL();
    if (TAKE_RESIZE()) {
        MEASURE();
        WRITE_ALL(OUT, SIZE_QUERIES);  // the font may have changed too
        FORGET_VIEW(VIEW);
        RENDER();
    }
}

// A size or kitty reply that came after the picture was drawn (or after a
// resize) changes how it must be shown: it is drawn again.
void REDRAW_FOR_NEW_SIZE() {
    if (!SCREEN.GRAPHICS || !VIEW.GRAPHICS_SHOWN) return;
    int width, height;
    CELL_SIZE_SOURCE source;
    TERMINAL_PIXEL_SIZE(DECODER, X_PIXELS, Y_PIXELS, VIEW.COLS, VIEW.ROWS, width, height, source);
    int maxWidth, maxHeight;
    TERMINAL_IMAGE_LIMIT(DECODER, maxWidth, maxHeight);
    if (width == TERMINAL_CELL_WIDTH && height == TERMINAL_CELL_HEIGHT &&
        TERMINAL_KITTY == DECODER.KITTY_GRAPHICS && maxWidth == TERMINAL_IMAGE_MAX_WIDTH &&
        maxHeight == TERMINAL_IMAGE_MAX_HEIGHT)
        return;
    FORGET_VIEW(VIEW);
    RENDER();
}

// While the terminal is too small the program waits here: keys are refused
// (REFUSE_KEYS), and keys queued before wait until the screen can be shown.
bool FETCH_KEYS(bool wait) {
    for (;;) {
        ACT_ON_SIGNALS();
        if (INPUT_ENDED) return !KEY_QUEUE_EMPTY();
        if (!TAKE_INPUT()) {
            INPUT_ENDED = true;  // the terminal hung up
            return !KEY_QUEUE_EMPTY();
        }
        REDRAW_FOR_NEW_SIZE();
        if (!wait) return true;
        if (!KEY_QUEUE_EMPTY() && !TOO_SMALL()) return true;
        WAIT_FOR_INPUT(IN, DECODE_WAIT_MS(DECODER, STEADY_MS()));
    }
}

void SHUTDOWN() {
    SET_JOB_CONTROL(nullptr, nullptr);  // a stop now only gives the settings back
    WRITE_ALL(OUT, LEAVE_SEQUENCE);
    RESTORE_TERMINAL_MODE();
    WRITE_ALL(OUT, CLOSING_LINES());
}

}  // namespace

std::string CLOSING_LINES() {
    int first = WINDOW_LAST_ROW + 1, found = 0;
    for (int r = WINDOW_LAST_ROW; r >= WINDOW_FIRST_ROW && found < CLOSING_LINE_COUNT; r--) {
        if (!LAST_SEEN_ROW_TEXT(SCREEN, VIEW, r).empty()) {
            first = r;
            found++;
        }
    }
    std::string lines;
    for (int r = first; r <= WINDOW_LAST_ROW; r++) {
        TEXT row = LAST_SEEN_ROW_TEXT(SCREEN, VIEW, r);
        if (!row.empty()) lines += UTF8_FROM_CP437(row) + "\n";
    }
    return lines;
}

void START_TERMINAL_FRONT_END() {
    DECODER = KEY_DECODER{};
    INPUT_ENDED = false;
    SIXEL_WAITED = false;
    CTRL_C_WHILE_TOO_SMALL = false;
    ENTER_RAW_MODE(IN);
    INSTALL_SIGNAL_HANDLERS(OUT, CRASH_RESTORE, true);
    SET_JOB_CONTROL(LEAVE_FOR_STOP, BACK_FROM_STOP);
    X_PIXELS = Y_PIXELS = 0;
    MEASURE();
    FORGET_VIEW(VIEW);
    WRITE_ALL(OUT, ENTER_SEQUENCE());  // the replies are read with the keys, without waiting here
    FRONT_END_OPS ops;
    ops.SHOWS_PICTURES = true;
    ops.RENDER = RENDER;
    ops.FETCH_KEYS = FETCH_KEYS;
    ops.SHUTDOWN = SHUTDOWN;
    ops.HAS_SIXEL = HAS_SIXEL;
    INSTALL_FRONT_END(ops);
}
