// The key decoder: bytes in, DOS key codes out. Sequences are collected in
// PENDING until their final byte, then interpreted in one place.
#include "platform/keydecode.h"

#include <algorithm>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/frontend.h"

namespace {

constexpr unsigned char ESC = 27;

void EXTENDED(std::vector<int>& keys, int scan) {
    keys.push_back(0);
    keys.push_back(scan);
}

void NO_FUNCTION(std::vector<int>& keys) { EXTENDED(keys, KEY_WITHOUT_FUNCTION); }

void CLEAR_PENDING(KEY_DECODER& dec) {
    dec.PENDING.clear();
    dec.OVERLONG = false;
    dec.STRING_ESC = false;
}

void KEEP(KEY_DECODER& dec, unsigned char byte, long nowMs) {
    if (dec.PENDING.size() < MAX_SEQUENCE)
        dec.PENDING += static_cast<char>(byte);
    else
        dec.OVERLONG = true;
    dec.LAST_BYTE_MS = nowMs;
}

bool IS_FINAL(unsigned char byte) { return byte >= 0x40 && byte <= 0x7E; }
bool IS_UTF8_LEAD(unsigned char byte) { return byte >= 0xC2 && byte <= 0xF4; }

std::size_t UTF8_LENGTH(unsigned char lead) { return lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4; }

// ---- Interpretation of a complete sequence ----

struct SEQUENCE {
    char INTRODUCER = 0;  // '[' for CSI, 'O' for SS3
    char PRIVATE = 0;     // a leading '<', '=', '>' or '?'
    bool INTERMEDIATE = false;
    int PARAMS[8]{};  // first number of each parameter; -1 when empty
    int COUNT = 0;
    char FINAL = 0;
};

// Splits ESC [ or ESC O, parameters, intermediates and the final byte.
SEQUENCE PARSE(const std::string& text) {
    SEQUENCE seq;
    seq.INTRODUCER = text[1];
    seq.FINAL = text.back();
    std::size_t i = 2;
    if (i < text.size() - 1 && text[i] >= '<' && text[i] <= '?') seq.PRIVATE = text[i++];
    int value = -1;
    bool inSubparameter = false;
    for (; i < text.size() - 1; i++) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            if (inSubparameter) continue;
            value = (value < 0 ? 0 : value) * 10 + (c - '0');
            if (value > 1000000) value = 1000000;
        } else if (c == ';') {
            if (seq.COUNT < 8) seq.PARAMS[seq.COUNT++] = value;
            value = -1;
            inSubparameter = false;
        } else if (c == ':') {
            inSubparameter = true;
        } else {
            seq.INTERMEDIATE = true;
        }
    }
    if (seq.COUNT < 8) seq.PARAMS[seq.COUNT++] = value;
    return seq;
}

int PARAM(const SEQUENCE& seq, int n, int absent) {
    return n < seq.COUNT && seq.PARAMS[n] >= 0 ? seq.PARAMS[n] : absent;
}

// Letters that end both CSI and SS3 forms of the cursor and F1-F4 keys.
int LETTER_SCAN(char final) {
    switch (final) {
        case 'A':
        case 'a':
            return KEY_UP;
        case 'B':
        case 'b':
            return KEY_DOWN;
        case 'C':
        case 'c':
            return KEY_RIGHT;
        case 'D':
        case 'd':
            return KEY_LEFT;
        case 'H':
            return KEY_HOME;
        case 'F':
            return KEY_END;
        case 'P':
            return KEY_F1;
        case 'Q':
            return KEY_F1 + 1;
        case 'R':
            return KEY_F1 + 2;
        case 'S':
            return KEY_F1 + 3;
        default:
            return -1;
    }
}

// The number of ESC [ n ~ (and rxvt's ^ and $ endings).
int TILDE_SCAN(int n) {
    switch (n) {
        case 1:
        case 7:
            return KEY_HOME;
        case 2:
            return KEY_INSERT;
        case 3:
            return KEY_DELETE;
        case 4:
        case 8:
            return KEY_END;
        case 5:
            return KEY_PGUP;
        case 6:
            return KEY_PGDN;
        default:
            break;
    }
    if (n >= 11 && n <= 15) return KEY_F1 + (n - 11);
    if (n >= 17 && n <= 21) return KEY_F1 + 5 + (n - 17);
    return -1;
}

// kitty's keypad keys, numbered in the Unicode private use area.
void KITTY_KEYPAD(int code, std::vector<int>& keys) {
    static const int SCANS[] = {KEY_LEFT, KEY_RIGHT, KEY_UP,  KEY_DOWN,   KEY_PGUP,
                                KEY_PGDN, KEY_HOME,  KEY_END, KEY_INSERT, KEY_DELETE};
    static const char CHARS[] = "0123456789./*-+\r=";
    if (code >= 57399 && code <= 57415)
        keys.push_back(static_cast<unsigned char>(CHARS[code - 57399]));
    else if (code >= 57417 && code <= 57426)
        EXTENDED(keys, SCANS[code - 57417]);
    else
        NO_FUNCTION(keys);
}

// kitty's ESC [ code ; modifiers u.
void KITTY_KEY(const SEQUENCE& seq, std::vector<int>& keys) {
    int code = PARAM(seq, 0, -1);
    int mods = PARAM(seq, 1, 1) - 1;
    bool shift = mods & 1, alt = mods & 2, ctrl = mods & 4;
    if (code >= 57344) return KITTY_KEYPAD(code, keys);
    if (alt || code < 0) return NO_FUNCTION(keys);
    if (code == 27 || code == 13 || code == 9) return keys.push_back(code);
    if (code == 127 || code == 8) return keys.push_back(8);
    if (ctrl) {
        if (code >= 'a' && code <= 'z') return keys.push_back(code - 'a' + 1);
        return NO_FUNCTION(keys);
    }
    if (code < 32) return NO_FUNCTION(keys);
    if (shift && code >= 'a' && code <= 'z') code -= 32;
    unsigned char ch;
    if (UNICODE_TO_CP437(static_cast<unsigned>(code), ch))
        keys.push_back(ch);
    else
        NO_FUNCTION(keys);
}

bool CELL_BELIEVABLE(int cellWidth, int cellHeight, int& width, int& height) {
    if (cellWidth <= 0 || cellHeight <= 0 || cellWidth > MAX_CELL_WIDTH || cellHeight > MAX_CELL_HEIGHT)
        return false;
    width = cellWidth;
    height = cellHeight;
    return true;
}

void DEVICE_ATTRIBUTES(KEY_DECODER& dec, const SEQUENCE& seq) {
    dec.DA_REPLY_SEEN = true;
    for (int i = 0; i < seq.COUNT; i++)
        if (seq.PARAMS[i] == 4) dec.SIXEL_ANNOUNCED = true;
}

// Replies to the size queries sent at start: "6;h;w" a cell, "4;h;w" the text area.
bool SIZE_REPORT(KEY_DECODER& dec, const SEQUENCE& seq) {
    if (seq.PRIVATE || seq.INTERMEDIATE || seq.FINAL != 't' || seq.COUNT != 3) return false;
    int kind = PARAM(seq, 0, -1), height = PARAM(seq, 1, 0), width = PARAM(seq, 2, 0);
    if (kind == 6) {
        dec.CELL_WIDTH = width;
        dec.CELL_HEIGHT = height;
    } else if (kind == 4) {
        dec.AREA_WIDTH = width;
        dec.AREA_HEIGHT = height;
    } else {
        return false;
    }
    return true;
}

// Reply to the graphics geometry query: "?2;0;w;h" is the area for pictures;
// another item or a failure status is swallowed all the same.
void GEOMETRY_REPORT(KEY_DECODER& dec, const SEQUENCE& seq) {
    if (PARAM(seq, 0, -1) != 2 || PARAM(seq, 1, -1) != 0 || seq.COUNT != 4) return;
    dec.GEOMETRY_WIDTH = PARAM(seq, 2, 0);
    dec.GEOMETRY_HEIGHT = PARAM(seq, 3, 0);
}

void CSI_KEY(KEY_DECODER& dec, const SEQUENCE& seq, std::vector<int>& keys) {
    if (seq.PRIVATE == '?' && seq.FINAL == 'c' && !seq.INTERMEDIATE) return DEVICE_ATTRIBUTES(dec, seq);
    if (seq.PRIVATE == '?' && seq.FINAL == 'S' && !seq.INTERMEDIATE) return GEOMETRY_REPORT(dec, seq);
    if (SIZE_REPORT(dec, seq)) return;
    if (seq.PRIVATE == '>' && seq.FINAL == 'c') return;  // secondary attributes: a reply, no key
    if (seq.PRIVATE || seq.INTERMEDIATE) return NO_FUNCTION(keys);
    int scan = LETTER_SCAN(seq.FINAL);
    if (seq.FINAL == '~' || seq.FINAL == '^' || seq.FINAL == '$') {
        int n = PARAM(seq, 0, -1);
        if (seq.FINAL == '~' && (n == 200 || n == 201)) return;  // paste markers
        scan = TILDE_SCAN(n);
    }
    if (seq.FINAL == 'u') return KITTY_KEY(seq, keys);
    if (scan < 0) return NO_FUNCTION(keys);
    EXTENDED(keys, scan);
}

// SS3: cursor and F1-F4 keys, and the keypad in application mode. Esc,
// a capital O and a letter that no terminal sends after them were typed
// quickly: three keys.
void SS3_KEY(const std::string& text, std::vector<int>& keys) {
    static const char KEYPAD[] = "*+,-./0123456789";  // ESC O j .. ESC O y
    const SEQUENCE seq = PARSE(text);
    int scan = LETTER_SCAN(seq.FINAL);
    if (scan >= 0) return EXTENDED(keys, scan);
    if (seq.FINAL == 'M') return keys.push_back(13);
    if (seq.FINAL >= 'j' && seq.FINAL <= 'y')
        return keys.push_back(static_cast<unsigned char>(KEYPAD[seq.FINAL - 'j']));
    if (text.size() == 3) {
        keys.push_back(ESC);
        keys.push_back('O');
        return keys.push_back(static_cast<unsigned char>(seq.FINAL));
    }
    NO_FUNCTION(keys);
}

// An application program command string (ESC _ ... ESC \) that has ended:
// no key. The kitty graphics reply is "G", its keys, ";" and "OK" or an error.
void APC_STRING(KEY_DECODER& dec) {
    const std::string& text = dec.PENDING;
    if (text.size() < 3 || text[2] != 'G') return;  // the first bytes are kept, also of a long string
    std::size_t semicolon = text.find(';');
    if (semicolon == std::string::npos) return;
    dec.KITTY_REPLY_SEEN = true;
    if (text.compare(semicolon + 1, 2, "OK") == 0) dec.KITTY_GRAPHICS = true;
}

// A byte inside an APC string: ST (ESC \\) or BEL ends it; ESC before any
// other byte ends it too, and that byte goes on after the ESC. A string too
// long to keep is still followed to its end.
void FEED_APC(KEY_DECODER& dec, unsigned char byte, long nowMs, std::vector<int>& keys) {
    bool afterEsc = dec.STRING_ESC;
    dec.STRING_ESC = false;
    dec.LAST_BYTE_MS = nowMs;
    if (byte == 7 || (afterEsc && byte == '\\')) {
        APC_STRING(dec);
        return CLEAR_PENDING(dec);
    }
    if (afterEsc) {
        APC_STRING(dec);
        CLEAR_PENDING(dec);
        KEEP(dec, ESC, nowMs);
        return DECODE_BYTE(dec, byte, nowMs, keys);
    }
    if (byte == ESC)
        dec.STRING_ESC = true;
    else
        KEEP(dec, byte, nowMs);
}

void INTERPRET(KEY_DECODER& dec, std::vector<int>& keys) {
    const std::string& text = dec.PENDING;
    if (dec.OVERLONG || text.size() < 3) {
        NO_FUNCTION(keys);
    } else if (text[1] == '[' && text[2] == '[') {  // Linux console F1-F5
        char final = text.size() == 4 ? text[3] : 0;
        if (final >= 'A' && final <= 'E')
            EXTENDED(keys, KEY_F1 + (final - 'A'));
        else
            NO_FUNCTION(keys);
    } else if (text[1] == '[') {
        CSI_KEY(dec, PARSE(text), keys);
    } else {
        SS3_KEY(text, keys);
    }
    CLEAR_PENDING(dec);
}

// ---- Feeding ----

void START(KEY_DECODER& dec, unsigned char byte, long nowMs, bool afterCr, std::vector<int>& keys) {
    if (byte == ESC || IS_UTF8_LEAD(byte)) return KEEP(dec, byte, nowMs);
    switch (byte) {
        case 13:
            keys.push_back(13);
            dec.AFTER_CR = dec.TELETYPE;
            return;
        case 10:
            if (!dec.TELETYPE) return keys.push_back(10);
            if (!afterCr) keys.push_back(13);
            return;
        case 127:
        case 8:
            return keys.push_back(8);
        case 0:
            return NO_FUNCTION(keys);  // a lone 0 would swallow the next key as a scan code
        default:
            break;
    }
    if (byte < 0x80) return keys.push_back(byte);
    NO_FUNCTION(keys);  // a byte that cannot begin a UTF-8 character
}

// A UTF-8 character being collected.
void FEED_UTF8(KEY_DECODER& dec, unsigned char byte, long nowMs, std::vector<int>& keys) {
    if ((byte & 0xC0) != 0x80) {
        NO_FUNCTION(keys);
        CLEAR_PENDING(dec);
        return START(dec, byte, nowMs, false, keys);
    }
    KEEP(dec, byte, nowMs);
    const std::string& character = dec.PENDING;
    if (character.size() < UTF8_LENGTH(static_cast<unsigned char>(character[0]))) return;
    unsigned codepoint;
    std::size_t length;
    unsigned char ch;
    if (DECODE_UTF8(character, 0, codepoint, length) && UNICODE_TO_CP437(codepoint, ch))
        keys.push_back(ch);
    else
        NO_FUNCTION(keys);
    CLEAR_PENDING(dec);
}

// The program has no Alt keys: an Esc and what came after it that begins no
// sequence are the keys typed, one after the other, whatever the gap.
void ESC_THEN_KEYS(KEY_DECODER& dec, unsigned char byte, long nowMs, std::vector<int>& keys) {
    const std::string typed = dec.PENDING.substr(1);
    CLEAR_PENDING(dec);
    keys.push_back(ESC);
    for (unsigned char ch : typed) START(dec, ch, nowMs, false, keys);
    START(dec, byte, nowMs, false, keys);
}

void FEED_SEQUENCE(KEY_DECODER& dec, unsigned char byte, long nowMs, std::vector<int>& keys) {
    const std::string& text = dec.PENDING;
    if (text.size() == 1) {
        if (byte == '[' || byte == 'O' || byte == '_') return KEEP(dec, byte, nowMs);
        return ESC_THEN_KEYS(dec, byte, nowMs, keys);
    }
    // The only string the terminal is asked for is the kitty graphics reply.
    if (text == "\x1b_" && byte != 'G') return ESC_THEN_KEYS(dec, byte, nowMs, keys);
    if (text[1] == '_') return FEED_APC(dec, byte, nowMs, keys);
    bool linuxFkey = text.size() >= 3 && text[1] == '[' && text[2] == '[';
    bool accepted;
    if (text == "\x1b[" && byte == '[')
        accepted = true;
    else if (linuxFkey || IS_FINAL(byte))
        accepted = IS_FINAL(byte);
    else if (text[1] == 'O')
        accepted = (byte >= '0' && byte <= '9') || byte == ';';
    else
        accepted = byte >= 0x20 && byte <= 0x3F;
    if (!accepted && text.size() == 2) return ESC_THEN_KEYS(dec, byte, nowMs, keys);
    if (!accepted) {  // malformed: what came so far is one key, the byte starts afresh
        NO_FUNCTION(keys);
        CLEAR_PENDING(dec);
        return START(dec, byte, nowMs, false, keys);
    }
    KEEP(dec, byte, nowMs);
    if (IS_FINAL(byte) && !(dec.PENDING == "\x1b[[")) INTERPRET(dec, keys);
}

void FLUSH_PENDING(KEY_DECODER& dec, std::vector<int>& keys) {
    if (dec.PENDING.empty()) return;
    if (dec.PENDING.size() > 2 && dec.PENDING[1] == '_')  // an APC string cut off: a reply, not a key
        APC_STRING(dec);
    else if (dec.PENDING[0] == static_cast<char>(ESC) && dec.PENDING.size() <= 2)
        for (unsigned char ch : dec.PENDING) keys.push_back(ch);  // Esc, and an introducer typed after it
    else
        NO_FUNCTION(keys);
    CLEAR_PENDING(dec);
}

}  // namespace

void DECODE_BYTE(KEY_DECODER& dec, unsigned char byte, long nowMs, std::vector<int>& keys) {
    bool afterCr = dec.AFTER_CR;
    dec.AFTER_CR = false;
    if (dec.PENDING.empty())
        START(dec, byte, nowMs, afterCr, keys);
    else if (dec.PENDING[0] == static_cast<char>(ESC))
        FEED_SEQUENCE(dec, byte, nowMs, keys);
    else
        FEED_UTF8(dec, byte, nowMs, keys);
}

void DECODE_BYTES(KEY_DECODER& dec, const std::string& bytes, long nowMs, std::vector<int>& keys) {
    for (unsigned char byte : bytes) DECODE_BYTE(dec, byte, nowMs, keys);
}

void DECODE_TIMEOUT(KEY_DECODER& dec, long nowMs, std::vector<int>& keys) {
    if (!dec.PENDING.empty() && nowMs - dec.LAST_BYTE_MS >= ESC_TIMEOUT_MS) FLUSH_PENDING(dec, keys);
}

long DECODE_WAIT_MS(const KEY_DECODER& dec, long nowMs) {
    if (dec.PENDING.empty()) return -1;
    long left = dec.LAST_BYTE_MS + ESC_TIMEOUT_MS - nowMs;
    return left > 0 ? left : 0;
}

void DECODE_FINISH(KEY_DECODER& dec, std::vector<int>& keys) { FLUSH_PENDING(dec, keys); }

namespace {

// A cell size from an area of the whole text area, when it is believable.
bool CELL_OF_AREA(int areaWidth, int areaHeight, int cols, int rows, int& width, int& height) {
    if (areaWidth <= 0 || areaHeight <= 0 || cols <= 0 || rows <= 0) return false;
    return CELL_BELIEVABLE(areaWidth / cols, areaHeight / rows, width, height);
}

// The graphics area may be only the largest picture the terminal accepts
// (xterm caps it at 1000 x 1000 by default): it stands for the window only
// when no size reply tells of a larger text area.
bool GEOMETRY_IS_WINDOW(const KEY_DECODER& dec, int cols, int rows, int width, int height) {
    int cellWidth = 0, cellHeight = 0;
    if (CELL_BELIEVABLE(dec.CELL_WIDTH, dec.CELL_HEIGHT, cellWidth, cellHeight) &&
        (cellWidth > width || cellHeight > height))
        return false;
    if (CELL_OF_AREA(dec.AREA_WIDTH, dec.AREA_HEIGHT, cols, rows, cellWidth, cellHeight) &&
        (cellWidth > width || cellHeight > height))
        return false;
    return true;
}

// xterm's window pixels include its inner border on every side, which adds
// a pixel or more to each cell when divided among them (a border of 20 turns
// rows of 20 pixels into 21, and the picture would reach the prompt row).
// When the graphics area is the text area inside that border (whole cells,
// and the same border across and down), the cells are taken from it.
void TAKE_CELL_INSIDE_BORDER(const KEY_DECODER& dec, int xpixel, int ypixel, int cols, int rows, int& width,
                             int& height) {
    int areaWidth = dec.GEOMETRY_WIDTH, areaHeight = dec.GEOMETRY_HEIGHT;
    if (areaWidth <= 0 || areaHeight <= 0 || areaWidth % cols != 0 || areaHeight % rows != 0) return;
    if (xpixel < areaWidth || xpixel - areaWidth != ypixel - areaHeight) return;
    CELL_BELIEVABLE(areaWidth / cols, areaHeight / rows, width, height);
}

}  // namespace

void TERMINAL_PIXEL_SIZE(const KEY_DECODER& dec, int xpixel, int ypixel, int cols, int rows, int& width,
                         int& height, CELL_SIZE_SOURCE& source) {
    source = SIZE_FROM_WINSIZE;
    if (CELL_OF_AREA(xpixel, ypixel, cols, rows, width, height)) {
        TAKE_CELL_INSIDE_BORDER(dec, xpixel, ypixel, cols, rows, width, height);
        return;
    }
    source = SIZE_FROM_GEOMETRY;
    if (CELL_OF_AREA(dec.GEOMETRY_WIDTH, dec.GEOMETRY_HEIGHT, cols, rows, width, height) &&
        GEOMETRY_IS_WINDOW(dec, cols, rows, width, height))
        return;
    source = SIZE_FROM_CELL_REPLY;
    if (CELL_BELIEVABLE(dec.CELL_WIDTH, dec.CELL_HEIGHT, width, height)) return;
    source = SIZE_FROM_AREA_REPLY;
    if (CELL_OF_AREA(dec.AREA_WIDTH, dec.AREA_HEIGHT, cols, rows, width, height)) return;
    source = SIZE_GUESSED;
    width = 6;
    height = 12;
}

void TERMINAL_IMAGE_LIMIT(const KEY_DECODER& dec, int& width, int& height) {
    width = std::max(dec.GEOMETRY_WIDTH, 0);
    height = std::max(dec.GEOMETRY_HEIGHT, 0);
}

void TERMINAL_CELL_SIZE(const KEY_DECODER& dec, int cols, int rows, int& width, int& height) {
    CELL_SIZE_SOURCE source;
    TERMINAL_PIXEL_SIZE(dec, 0, 0, cols, rows, width, height, source);
}
