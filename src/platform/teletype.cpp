// The teletype front end on standard input and output.
#include "platform/teletype.h"

#include <unistd.h>

#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/frontend.h"
#include "platform/halt.h"
#include "platform/keydecode.h"
#include "platform/memory_console.h"
#include "platform/terminal_io.h"

namespace {

constexpr int IN = 0, OUT = 1;

KEY_DECODER DECODER;
std::string BYTES;  // input read but not yet decoded
std::size_t NEXT_BYTE = 0;
bool INPUT_ENDED = false;
bool INPUT_IS_TERMINAL = false;
int LAST_ROW = 0;  // the row written last, and its text
TEXT LAST_ROW_TEXT;

void WRITE_ROW(int row) {
    LAST_ROW = row;
    LAST_ROW_TEXT = SCREEN_ROW_TEXT(row);
    WRITE_ALL(OUT, UTF8_FROM_CP437(LAST_ROW_TEXT) + "\n");
}

void PUSH_ALL(const std::vector<int>& keys) {
    for (int key : keys) PUSH_KEY(key);
}

// Reads more input into BYTES; marks the end of the input.
void READ_MORE() {
    if (NEXT_BYTE == BYTES.size()) {
        BYTES.clear();
        NEXT_BYTE = 0;
    }
    if (READ_AVAILABLE(IN, BYTES)) return;
    INPUT_ENDED = true;
}

void DECODE_ALL_READ() {
    std::vector<int> keys;
    long now = STEADY_MS();
    while (NEXT_BYTE < BYTES.size())
        DECODE_BYTE(DECODER, static_cast<unsigned char>(BYTES[NEXT_BYTE++]), now, keys);
    DECODE_TIMEOUT(DECODER, now, keys);
    PUSH_ALL(keys);
}

// Decodes byte after byte until a key is complete, reading when needed.
void DECODE_ONE_KEY() {
    std::vector<int> keys;
    while (keys.empty()) {
        if (int sig = TAKE_END_SIGNAL()) PROGRAM_END_BY_SIGNAL(sig);
        ACT_ON_JOB_CONTROL();
        long now = STEADY_MS();
        if (NEXT_BYTE < BYTES.size()) {
            DECODE_BYTE(DECODER, static_cast<unsigned char>(BYTES[NEXT_BYTE++]), now, keys);
        } else if (INPUT_ENDED) {
            DECODE_FINISH(DECODER, keys);
            break;
        } else {
            DECODE_TIMEOUT(DECODER, now, keys);
            if (keys.empty() && WAIT_FOR_INPUT(IN, DECODE_WAIT_MS(DECODER, now))) READ_MORE();
        }
    }
    PUSH_ALL(keys);
}

bool FETCH_KEYS(bool wait) {
    if (int sig = TAKE_END_SIGNAL()) PROGRAM_END_BY_SIGNAL(sig);
    ACT_ON_JOB_CONTROL();
    if (!wait) {
        if (INPUT_IS_TERMINAL && !INPUT_ENDED) {  // keys typed ahead
            READ_MORE();
            DECODE_ALL_READ();
        }
        return !INPUT_ENDED || !KEY_QUEUE_EMPTY();
    }
    if (KEY_QUEUE_EMPTY()) DECODE_ONE_KEY();
    return !KEY_QUEUE_EMPTY();
}

void ROW_COMPLETED(int row) { WRITE_ROW(row); }

// The row the cursor is on, unless it is empty or was just written.
void SHUTDOWN() {
    TEXT row = SCREEN_ROW_TEXT(SCREEN.ROW);
    if (!row.empty() && !(SCREEN.ROW == LAST_ROW && row == LAST_ROW_TEXT)) WRITE_ROW(SCREEN.ROW);
    RESTORE_TERMINAL_MODE();
}

bool HAS_SIXEL() { return false; }

}  // namespace

void START_TELETYPE_FRONT_END() {
    DECODER = KEY_DECODER{};
    DECODER.TELETYPE = true;
    BYTES.clear();
    NEXT_BYTE = 0;
    INPUT_ENDED = false;
    LAST_ROW = 0;
    LAST_ROW_TEXT.clear();
    INPUT_IS_TERMINAL = ENTER_RAW_MODE(IN);
    INSTALL_SIGNAL_HANDLERS(OUT, "", false);
    SET_JOB_CONTROL(nullptr, nullptr);  // lines need no redraw after a stop
    FRONT_END_OPS ops;
    ops.KEYS_ARE_A_SCRIPT = true;
    ops.FETCH_KEYS = FETCH_KEYS;
    ops.ROW_COMPLETED = ROW_COMPLETED;
    ops.SHUTDOWN = SHUTDOWN;
    ops.HAS_SIXEL = HAS_SIXEL;
    INSTALL_FRONT_END(ops);
}
