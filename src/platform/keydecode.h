// The key decoder: turns the bytes that a terminal sends into the keys of
// the DOS keyboard, ordinary keys as their code page 437 code and extended
// keys as 0 followed by the scan code. It does no I/O and reads no clock:
// it is fed bytes with the elapsed milliseconds, and told when time passes,
// so that a lone Esc is told from the start of an escape sequence.
//
// Sequences understood (modifiers such as ";5" are accepted and dropped):
//   CSI  ESC [ A/B/C/D      Up, Down, Right, Left     (also ESC [ 1;5A)
//        ESC [ H / F        Home, End
//        ESC [ P/Q/R/S      F1-F4                     (xterm with modifiers)
//        ESC [ n ~          1,7 Home  2 Insert  3 Delete  4,8 End  5 PgUp  6 PgDn
//                           11-15 F1-F5  17-21 F6-F10 (rxvt ends with ^ or $ too)
//        ESC [ [ A..E       F1-F5 of the Linux console
//        ESC [ n;m u        kitty: Esc, Enter, Tab, BackSpace, Ctrl+letter,
//                           characters, and its keypad arrows and editing keys
//        ESC [ 200~ / 201~  bracketed-paste markers: ignored
//        ESC [ ? ... c      reply to the device-attributes query: swallowed,
//                           parameter 4 announces sixel graphics
//        ESC [ 6;h;w t      reply: a character cell is w x h pixels; swallowed
//        ESC [ 4;h;w t      reply: the text area is w x h pixels; swallowed
//        ESC [ ? 2;s;w;h S  reply to the graphics geometry query (XTSMGRAPHICS):
//                           status s 0 means the area is w x h pixels; swallowed
//   APC  ESC _ G ... ESC \  reply to the kitty graphics query: swallowed,
//                           "OK" after the ';' announces kitty graphics; any
//                           other APC string is swallowed too
//   SS3  ESC O A/B/C/D/H/F/P/Q/R/S, keypad ESC O M (Enter) and ESC O j..y
// Any other sequence, or a malformed one, is consumed whole and becomes ONE
// key without function (0, KEY_WITHOUT_FUNCTION).
//
// The program has no Alt keys: an Esc followed by a byte that begins none of
// these sequences is the Esc key and then that key, however quickly they
// came; so is Esc with an introducer that nothing followed in time, and Esc
// O with a letter that no terminal sends after it. An APC string begins only
// with the "G" of the kitty reply.
#pragma once

#include <string>
#include <vector>

// How long an Esc waits for the rest of a sequence.
constexpr long ESC_TIMEOUT_MS = 50;
// Longest sequence kept; longer ones are still consumed whole.
constexpr std::size_t MAX_SEQUENCE = 64;

struct KEY_DECODER {
    bool TELETYPE = false;                // LF is Enter too, and CR LF counts once
    std::string PENDING;                  // an unfinished escape sequence or UTF-8 character
    bool OVERLONG = false;                // PENDING reached MAX_SEQUENCE; the rest is dropped
    long LAST_BYTE_MS = 0;                // when the last byte of PENDING arrived
    bool AFTER_CR = false;                // the last byte was CR (teletype line ends)
    bool STRING_ESC = false;              // an APC string in PENDING has just had an ESC (kept out of it)
    bool DA_REPLY_SEEN = false;           // the terminal answered the device-attributes query
    bool SIXEL_ANNOUNCED = false;         // ... and listed sixel graphics
    int CELL_WIDTH = 0, CELL_HEIGHT = 0;  // pixels of a character cell; 0 until the terminal told
    int AREA_WIDTH = 0, AREA_HEIGHT = 0;  // pixels of the whole text area; 0 until the terminal told
    int GEOMETRY_WIDTH = 0, GEOMETRY_HEIGHT = 0;  // the graphics area of the geometry reply; 0 until told
    bool KITTY_REPLY_SEEN = false;                // the terminal answered the kitty graphics query
    bool KITTY_GRAPHICS = false;                  // ... with "OK": it shows pictures by the kitty protocol
};

// Feeds one byte that arrived at now_ms; finished keys are appended to keys.
void DECODE_BYTE(KEY_DECODER& dec, unsigned char byte, long nowMs, std::vector<int>& keys);
// Feeds every byte of bytes.
void DECODE_BYTES(KEY_DECODER& dec, const std::string& bytes, long nowMs, std::vector<int>& keys);
// Time has passed: an unfinished sequence whose time is up is delivered
// (a lone Esc as 27, anything else as one key without function).
void DECODE_TIMEOUT(KEY_DECODER& dec, long nowMs, std::vector<int>& keys);
// Milliseconds until DECODE_TIMEOUT has something to deliver; -1 when
// nothing is pending.
long DECODE_WAIT_MS(const KEY_DECODER& dec, long nowMs);
// The input has ended: whatever is pending is delivered at once.
void DECODE_FINISH(KEY_DECODER& dec, std::vector<int>& keys);

// Where the size of a character cell came from, in the order they are trusted.
enum CELL_SIZE_SOURCE {
    SIZE_FROM_WINSIZE,
    SIZE_FROM_GEOMETRY,
    SIZE_FROM_CELL_REPLY,
    SIZE_FROM_AREA_REPLY,
    SIZE_GUESSED
};
// A cell larger than this is not believed: a size told is garbage then.
constexpr int MAX_CELL_WIDTH = 100, MAX_CELL_HEIGHT = 200;

// The pixels of a character cell of a terminal of cols x rows cells, from the
// first source that gives a believable size: the pixel fields of the kernel's
// window size (xpixel x ypixel, 0 when the kernel does not know them), the
// geometry reply (unless the cell or area reply tells of a larger text area:
// then it is only the limit of a picture's size), the cell size reply, the
// text area reply; else 6 x 12 is guessed. A whole area is divided among the
// cells (a border left over); the window's pixels less a border that the
// geometry reply shows (the same across and down) when it is whole cells.
void TERMINAL_PIXEL_SIZE(const KEY_DECODER& dec, int xpixel, int ypixel, int cols, int rows, int& width,
                         int& height, CELL_SIZE_SOURCE& source);
// The largest sixel image the terminal shows: the graphics area of the
// geometry reply, whether or not it is the window (0 x 0 while not told).
void TERMINAL_IMAGE_LIMIT(const KEY_DECODER& dec, int& width, int& height);
// The same without the kernel's pixel fields.
void TERMINAL_CELL_SIZE(const KEY_DECODER& dec, int cols, int rows, int& width, int& height);
