// The terminal front end on standard input and output.
#include "platform/terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"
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

// Character cell and text area sizes in pixels: the sixel picture is fitted to them.
const char* const SIZE_QUERIES = "\x1b[16t\x1b[14t";
// The queries at the end (sizes, then device attributes) are answered in that
// order, so once the attributes have come, the sizes the terminal knows have too.
const std::string ENTER_SEQUENCE = std::string("\x1b[?1049h\x1b[?7l\x1b[0m\x1b[2J") + SIZE_QUERIES + "\x1b[c";
// Also what the crash handler writes: colours, cursor shape, cursor, autowrap, normal screen.
const char* const LEAVE_SEQUENCE = "\x1b[0m\x1b[0 q\x1b[?25h\x1b[?7h\x1b[?1049l";

TERMINAL_VIEW VIEW;
KEY_DECODER DECODER;
bool INPUT_ENDED = false;
bool SIXEL_WAITED = false;

void SINK(const std::string& bytes) { WRITE_ALL(OUT, bytes); }

void MEASURE() {
    winsize size;
    if (ioctl(OUT, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        VIEW.ROWS = size.ws_row;
        VIEW.COLS = size.ws_col;
    }
}

bool TOO_SMALL() { return VIEW.ROWS < SCREEN_ROWS || VIEW.COLS < SCREEN_COLS; }

// Decodes what has arrived into the key queue; false at the end of the input.
bool TAKE_INPUT() {
    std::string bytes;
    bool open = READ_AVAILABLE(IN, bytes);
    std::vector<int> keys;
    long now = STEADY_MS();
    DECODE_BYTES(DECODER, bytes, now, keys);
    DECODE_TIMEOUT(DECODER, now, keys);
    if (!open) DECODE_FINISH(DECODER, keys);
    for (int key : keys) PUSH_KEY(key);
    return open;
}

bool HAS_SIXEL() {
    if (DECODER.DA_REPLY_SEEN || SIXEL_WAITED || INPUT_ENDED) return DECODER.SIXEL_ANNOUNCED;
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
    return DECODER.SIXEL_ANNOUNCED;
}

void RENDER() {
    if (SCREEN.GRAPHICS) {
        VIEW.SIXEL = HAS_SIXEL();
        TERMINAL_CELL_SIZE(DECODER, VIEW.COLS, VIEW.ROWS, TERMINAL_CELL_WIDTH, TERMINAL_CELL_HEIGHT);
    }
    RENDER_VIEW(SCREEN, VIEW, SINK);
}

// Signals recorded by the handlers are acted on here, in the key-wait loop.
void ACT_ON_SIGNALS() {
    if (int sig = TAKE_END_SIGNAL()) PROGRAM_END_BY_SIGNAL(sig);
    if (TAKE_RESIZE()) {
        MEASURE();
        WRITE_ALL(OUT, SIZE_QUERIES);  // the font may have changed too
        FORGET_VIEW(VIEW);
        RENDER();
    }
}

// While the terminal is too small the program waits here: keys are
// queued, but the program gets them only when the screen can be shown.
bool FETCH_KEYS(bool wait) {
    for (;;) {
        ACT_ON_SIGNALS();
        if (INPUT_ENDED) return !KEY_QUEUE_EMPTY();
        if (!TAKE_INPUT()) {
            INPUT_ENDED = true;  // the terminal hung up
            return !KEY_QUEUE_EMPTY();
        }
        if (!wait) return true;
        if (!KEY_QUEUE_EMPTY() && !TOO_SMALL()) return true;
        WAIT_FOR_INPUT(IN, DECODE_WAIT_MS(DECODER, STEADY_MS()));
    }
}

// Bytes written straight to the terminal (a picture): what it showed is unknown now.
void RAW_OUTPUT(const std::string& bytes) {
    WRITE_ALL(OUT, bytes);
    FORGET_VIEW(VIEW);
    if (SCREEN.GRAPHICS) {
        VIEW.GRAPHICS_SHOWN = true;
        VIEW.GRAPHICS_SHOWN_GENERATION = GRAPHICS_GENERATION;
    }
}

void SHUTDOWN() {
    WRITE_ALL(OUT, LEAVE_SEQUENCE);
    RESTORE_TERMINAL_MODE();
    WRITE_ALL(OUT, CLOSING_LINES());
}

}  // namespace

std::string CLOSING_LINES() {
    int first = WINDOW_LAST_ROW + 1, found = 0;
    for (int r = WINDOW_LAST_ROW; r >= WINDOW_FIRST_ROW && found < CLOSING_LINE_COUNT; r--) {
        if (!SCREEN_ROW_TEXT(r).empty()) {
            first = r;
            found++;
        }
    }
    std::string lines;
    for (int r = first; r <= WINDOW_LAST_ROW; r++) {
        TEXT row = SCREEN_ROW_TEXT(r);
        if (!row.empty()) lines += UTF8_FROM_CP437(row) + "\n";
    }
    return lines;
}

void START_TERMINAL_FRONT_END() {
    DECODER = KEY_DECODER{};
    INPUT_ENDED = false;
    SIXEL_WAITED = false;
    ENTER_RAW_MODE(IN);
    INSTALL_SIGNAL_HANDLERS(OUT, LEAVE_SEQUENCE, true);
    MEASURE();
    FORGET_VIEW(VIEW);
    WRITE_ALL(OUT, ENTER_SEQUENCE);  // the replies are read with the keys, without waiting here
    FRONT_END_OPS ops;
    ops.KIND = FE_TERMINAL;
    ops.RENDER = RENDER;
    ops.FETCH_KEYS = FETCH_KEYS;
    ops.SHUTDOWN = SHUTDOWN;
    ops.RAW_OUTPUT = RAW_OUTPUT;
    ops.HAS_SIXEL = HAS_SIXEL;
    INSTALL_FRONT_END(ops);
}
