/*
 * Tests KEY_DECODER, which turns terminal input bytes into the program's key codes. Extended keys
 * arrive as 0 followed by a scan code, text arrives in code page 437, and anything unknown becomes
 * 0 followed by KEY_WITHOUT_FUNCTION. The decoder keeps state between calls, so a sequence may
 * arrive split across reads. Each call carries a time in milliseconds: a pending Esc or unfinished
 * sequence is released only by DECODE_TIMEOUT at ESC_TIMEOUT_MS after it, or by DECODE_FINISH.
 * Terminal replies are swallowed rather than delivered as keys, and their content is recorded in
 * the decoder's fields. Device attributes, size reports, geometry and kitty graphics answers are
 * all handled this way, and the cell-size functions then read those fields.
 */
#include "platform/keydecode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/frontend.h"

namespace {

using KEYS = std::vector<int>;

// The keys of a byte string delivered at once, then given time to settle.
KEYS DECODE_ALL(const std::string& bytes, bool teletype = false) {
    // A fresh decoder per call, so no pending bytes leak between cases.
    KEY_DECODER dec;
    dec.TELETYPE = teletype;
    KEYS keys;
    DECODE_BYTES(dec, bytes, 1000, keys);
    // Calling DECODE_TIMEOUT exactly one time-out after the bytes releases a trailing Esc or an
    // unfinished sequence.
    DECODE_TIMEOUT(dec, 1000 + ESC_TIMEOUT_MS, keys);
    return keys;
}

// The same bytes, one byte per call, 1 ms apart (a slow link).
KEYS DECODE_SPLIT(const std::string& bytes) {
    KEY_DECODER dec;
    KEYS keys;
    long now = 1000;
    // Bytes 1 ms apart stay within the time-out, so a split sequence must still decode to the same
    // key as the whole one.
    for (unsigned char byte : bytes) DECODE_BYTE(dec, byte, now++, keys);
    DECODE_TIMEOUT(dec, now + ESC_TIMEOUT_MS, keys);
    return keys;
}

// Extended keys are two codes: 0, then the scan code.
KEYS EXT(int scan) { return {0, scan}; }
const KEYS NONE_KEY = {0, KEY_WITHOUT_FUNCTION};

struct BYTES_CASE {
    const char* TERMINAL;
    std::string BYTES;
    KEYS EXPECTED;
};

// gtest finds this by argument-dependent lookup and uses it to name a failing case. Control and
// high bytes are printed as \x followed by the decimal value, so Esc shows as "\x27 ".
void PrintTo(const BYTES_CASE& c, std::ostream* os) {
    *os << c.TERMINAL << " ";
    for (unsigned char b : c.BYTES)
        *os << (b < 32 || b > 126 ? "\\x" + std::to_string(b) + " " : std::string(1, b));
}

class SequenceTable : public ::testing::TestWithParam<BYTES_CASE> {};

// Every table row must decode identically whether it arrives in one read or byte by byte.
TEST_P(SequenceTable, DecodesWholeAndSplit) {
    const BYTES_CASE& c = GetParam();
    EXPECT_EQ(DECODE_ALL(c.BYTES), c.EXPECTED);
    EXPECT_EQ(DECODE_SPLIT(c.BYTES), c.EXPECTED);
}

// xterm arrows in both CSI and SS3 forms, editing keys as "n~", and function keys where F5 is 15~
// and F6 is 17~. Modifier parameters such as "1;5" are dropped, and the old "O5C" form still gives
// the plain arrow.
INSTANTIATE_TEST_SUITE_P(
    Xterm, SequenceTable,
    ::testing::Values(
        BYTES_CASE{"xterm", "\x1b[A", EXT(KEY_UP)}, BYTES_CASE{"xterm", "\x1b[B", EXT(KEY_DOWN)},
        BYTES_CASE{"xterm", "\x1b[C", EXT(KEY_RIGHT)}, BYTES_CASE{"xterm", "\x1b[D", EXT(KEY_LEFT)},
        BYTES_CASE{"xterm", "\x1b[H", EXT(KEY_HOME)}, BYTES_CASE{"xterm", "\x1b[F", EXT(KEY_END)},
        BYTES_CASE{"xterm app", "\x1bOA", EXT(KEY_UP)}, BYTES_CASE{"xterm app", "\x1bOH", EXT(KEY_HOME)},
        BYTES_CASE{"xterm app", "\x1bOF", EXT(KEY_END)}, BYTES_CASE{"xterm", "\x1b[2~", EXT(KEY_INSERT)},
        BYTES_CASE{"xterm", "\x1b[3~", EXT(KEY_DELETE)}, BYTES_CASE{"xterm", "\x1b[5~", EXT(KEY_PGUP)},
        BYTES_CASE{"xterm", "\x1b[6~", EXT(KEY_PGDN)}, BYTES_CASE{"xterm", "\x1bOP", EXT(KEY_F1)},
        BYTES_CASE{"xterm", "\x1bOS", EXT(KEY_F1 + 3)}, BYTES_CASE{"xterm", "\x1b[15~", EXT(KEY_F1 + 4)},
        BYTES_CASE{"xterm", "\x1b[17~", EXT(KEY_F1 + 5)}, BYTES_CASE{"xterm", "\x1b[21~", EXT(KEY_F10)},
        BYTES_CASE{"xterm ctrl", "\x1b[1;5A", EXT(KEY_UP)},
        BYTES_CASE{"xterm shift", "\x1b[1;2D", EXT(KEY_LEFT)},
        BYTES_CASE{"xterm ctrl", "\x1b[3;5~", EXT(KEY_DELETE)},
        BYTES_CASE{"xterm shift", "\x1b[1;2P", EXT(KEY_F1)},
        BYTES_CASE{"xterm old", "\x1bO5C", EXT(KEY_RIGHT)}));

// The Linux console writes F1..F5 as "[[A".."[[E", and other letters after "[[" have no function.
// tmux may deliver two keys in one read. rxvt uses '^' and lower-case final letters for modified
// keys. The keypad SS3 forms give Enter (13) and digits.
INSTANTIATE_TEST_SUITE_P(
    LinuxConsoleTmuxRxvt, SequenceTable,
    ::testing::Values(
        BYTES_CASE{"linux", "\x1b[1~", EXT(KEY_HOME)}, BYTES_CASE{"linux", "\x1b[4~", EXT(KEY_END)},
        BYTES_CASE{"linux", "\x1b[[A", EXT(KEY_F1)}, BYTES_CASE{"linux", "\x1b[[E", EXT(KEY_F1 + 4)},
        BYTES_CASE{"linux", "\x1b[[Z", NONE_KEY}, BYTES_CASE{"linux", "\x1b[G", NONE_KEY},
        BYTES_CASE{"tmux", "\x1b[1~\x1b[4~", KEYS{0, KEY_HOME, 0, KEY_END}},
        BYTES_CASE{"rxvt", "\x1b[7~", EXT(KEY_HOME)}, BYTES_CASE{"rxvt", "\x1b[8~", EXT(KEY_END)},
        BYTES_CASE{"rxvt ctrl", "\x1b[2^", EXT(KEY_INSERT)}, BYTES_CASE{"rxvt shift", "\x1b[a", EXT(KEY_UP)},
        BYTES_CASE{"vte keypad", "\x1bOM", KEYS{13}}, BYTES_CASE{"vte keypad", "\x1bOq", KEYS{'1'}}));

// kitty's "CSI code u" form. Code 127 becomes BackSpace 8, Ctrl (5) on 'c' (99) becomes 3, and
// Shift (2) on 'a' becomes 'A'. Alt has no function, and sub-parameters after ':' are ignored.
// Code 228 arrives in code page 437 as 132, keypad codes map to arrows, editing keys and digits,
// and an unmapped F13 has no function.
INSTANTIATE_TEST_SUITE_P(Kitty, SequenceTable,
                         ::testing::Values(BYTES_CASE{"kitty", "\x1b[27u", KEYS{27}},
                                           BYTES_CASE{"kitty", "\x1b[13u", KEYS{13}},
                                           BYTES_CASE{"kitty", "\x1b[9u", KEYS{9}},
                                           BYTES_CASE{"kitty", "\x1b[127u", KEYS{8}},
                                           BYTES_CASE{"kitty ctrl-c", "\x1b[99;5u", KEYS{3}},
                                           BYTES_CASE{"kitty shift", "\x1b[97;2u", KEYS{'A'}},
                                           BYTES_CASE{"kitty alt", "\x1b[97;3u", NONE_KEY},
                                           BYTES_CASE{"kitty subparams", "\x1b[97:65;2u", KEYS{'A'}},
                                           BYTES_CASE{"kitty a-umlaut", "\x1b[228u", KEYS{132}},
                                           BYTES_CASE{"kitty keypad up", "\x1b[57419u", EXT(KEY_UP)},
                                           BYTES_CASE{"kitty keypad del", "\x1b[57426;1u", EXT(KEY_DELETE)},
                                           BYTES_CASE{"kitty keypad 7", "\x1b[57406u", KEYS{'7'}},
                                           BYTES_CASE{"kitty F13", "\x1b[57376u", NONE_KEY}));

// Unknown and malformed input is always one key without function, and
// whatever follows a broken sequence is read afresh.
INSTANTIATE_TEST_SUITE_P(
    UnknownAndMalformed, SequenceTable,
    ::testing::Values(BYTES_CASE{"F11", "\x1b[23~", NONE_KEY}, BYTES_CASE{"begin", "\x1b[E", NONE_KEY},
                      BYTES_CASE{"mouse", "\x1b[<0;10;5M", NONE_KEY},
                      BYTES_CASE{"shift-tab", "\x1b[Z", NONE_KEY},
                      BYTES_CASE{"cut by return", "\x1b[1;\r", KEYS{0, 0, 13}},
                      BYTES_CASE{"cut by esc", "\x1b[12\x1b[A", KEYS{0, 0, 0, KEY_UP}},
                      BYTES_CASE{"ss3 junk", "\x1bO1\x7f", KEYS{0, 0, 8}},
                      BYTES_CASE{"huge", "\x1b[" + std::string(500, '1') + "~x", KEYS{0, 0, 'x'}},
                      BYTES_CASE{"paste", "\x1b[200~ab\x1b[201~", KEYS{'a', 'b'}},
                      BYTES_CASE{"esc esc", "\x1b\x1b[B", KEYS{27, 0, KEY_DOWN}}));

// The program has no Alt keys: Esc and a key typed at once are both keys,
// the Esc first; only the introducers of real sequences wait for more.
INSTANTIATE_TEST_SUITE_P(
    EscIsEsc, SequenceTable,
    ::testing::Values(BYTES_CASE{"esc a",
                                 "\x1b"
                                 "a",
                                 KEYS{27, 'a'}},
                      BYTES_CASE{"esc x y", "\x1bxy", KEYS{27, 'x', 'y'}},
                      BYTES_CASE{"esc a-umlaut", "\x1b\xC3\xA4z", KEYS{27, 132, 'z'}},
                      BYTES_CASE{"esc enter", "\x1b\r", KEYS{27, 13}},
                      BYTES_CASE{"esc backspace", "\x1b\x7f", KEYS{27, 8}},
                      BYTES_CASE{"esc ctrl-c", "\x1b\x03", KEYS{27, 3}},
                      BYTES_CASE{"esc esc a",
                                 "\x1b\x1b"
                                 "a",
                                 KEYS{27, 27, 'a'}},
                      BYTES_CASE{"esc then an up arrow", "\x1b\x1b[A", KEYS{27, 0, KEY_UP}},
                      BYTES_CASE{"esc [ alone", "\x1b[", KEYS{27, '['}},
                      BYTES_CASE{"esc [ enter", "\x1b[\r", KEYS{27, '[', 13}},
                      BYTES_CASE{"esc O alone", "\x1bO", KEYS{27, 'O'}},
                      BYTES_CASE{"esc O U T", "\x1bOUT", KEYS{27, 'O', 'U', 'T'}},
                      BYTES_CASE{"esc O a-umlaut", "\x1bO\xC3\xA4", KEYS{27, 'O', 132}},
                      BYTES_CASE{"esc _ alone", "\x1b_", KEYS{27, '_'}},
                      BYTES_CASE{"esc _ x", "\x1b_x", KEYS{27, '_', 'x'}},
                      BYTES_CASE{"esc at the end of the input", "a\x1b", KEYS{'a', 27}}));

TEST(KeyDecoder, PlainKeysAndControlCodes) {
    struct CASE {
        std::string BYTES;
        KEYS EXPECTED;
    } cases[] = {
        {"aZ9 ~", {'a', 'Z', '9', ' ', '~'}},
        {"\r", {13}},
        {"\n", {10}},        // Ctrl-J on a terminal, not Enter
        {"\x7f\b", {8, 8}},  // both BackSpace forms
        {"\x03\t", {3, 9}},
        {std::string("\0x", 2), {0, 0, 'x'}},  // a lone 0 must not eat the next key
    };
    for (const CASE& c : cases) EXPECT_EQ(DECODE_ALL(c.BYTES), c.EXPECTED) << c.BYTES;
}

// UTF-8 characters are converted to their code page 437 code. A character with no such code,
// however many bytes long, is one key without function.
TEST(KeyDecoder, Utf8ArrivesInCodePage437) {
    struct CASE {
        std::string BYTES;
        KEYS EXPECTED;
    } cases[] = {
        {"ä", {132}},
        {"Ö", {153}},
        {"²", {253}},
        {"═", {205}},
        {"€", NONE_KEY},             // no code page 437 form
        {"😀", NONE_KEY},             // four bytes, still one key
        {"\xC3x", {0, 0, 'x'}},      // broken character, next byte kept
        {"\xFF", NONE_KEY},          // not UTF-8 at all
        {"\xC0\x80", {0, 0, 0, 0}},  // overlong forms are two stray bytes
    };
    for (const CASE& c : cases) EXPECT_EQ(DECODE_ALL(c.BYTES), c.EXPECTED) << c.BYTES;
    // ä, then € (no code page 437 form), then 'a', fed one byte per call.
    EXPECT_EQ(DECODE_SPLIT("ä€a"), (KEYS{132, 0, 0, 'a'}));
}

// In teletype mode CR, LF and CR LF each end one line, so "\r\r\n\n" is three Enters: CR, CR LF,
// LF.
TEST(KeyDecoder, TeletypeLineEndsAreOneEnter) {
    struct CASE {
        std::string BYTES;
        KEYS EXPECTED;
    } cases[] = {
        {"a\nb\n", {'a', 13, 'b', 13}},
        {"a\r\nb\r\n", {'a', 13, 'b', 13}},
        {"a\rb\r", {'a', 13, 'b', 13}},
        {"\r\r\n\n", {13, 13, 13}},  // CR, CR LF, LF: three empty lines
    };
    for (const CASE& c : cases) EXPECT_EQ(DECODE_ALL(c.BYTES, true), c.EXPECTED) << c.BYTES;

    // The CR arrives at time 0 and the LF at 500, in separate reads. The decoder remembers the CR,
    // so the LF is not a second Enter.
    KEY_DECODER dec;  // CR and LF in separate reads still count once
    dec.TELETYPE = true;
    KEYS keys;
    DECODE_BYTES(dec, "x\r", 0, keys);
    DECODE_BYTES(dec, "\ny", 500, keys);
    EXPECT_EQ(keys, (KEYS{'x', 13, 'y'}));
}

TEST(KeyDecoder, LoneEscWaitsForItsTimeOut) {
    KEY_DECODER dec;
    KEYS keys;
    DECODE_BYTES(dec, "\x1b", 100, keys);
    EXPECT_TRUE(keys.empty());
    // DECODE_WAIT_MS reports how much of the time-out is left: 20 ms after the Esc, that is
    // ESC_TIMEOUT_MS - 20.
    EXPECT_EQ(DECODE_WAIT_MS(dec, 120), ESC_TIMEOUT_MS - 20);
    DECODE_TIMEOUT(dec, 100 + ESC_TIMEOUT_MS - 1, keys);
    EXPECT_TRUE(keys.empty());
    DECODE_TIMEOUT(dec, 100 + ESC_TIMEOUT_MS, keys);
    EXPECT_EQ(keys, KEYS{27});
    // With nothing pending, -1 means no deadline.
    EXPECT_EQ(DECODE_WAIT_MS(dec, 200), -1);

    // Esc, a pause, then '[' and 'A': Esc followed by two typed characters.
    keys.clear();
    DECODE_BYTES(dec, "\x1b", 300, keys);
    // By time 360 the Esc from time 300 has timed out and is released. The '[' and 'A' that follow
    // are then ordinary typed characters.
    DECODE_TIMEOUT(dec, 360, keys);
    DECODE_BYTES(dec, "[A", 361, keys);
    EXPECT_EQ(keys, (KEYS{27, '[', 'A'}));

    // A sequence whose bytes come within the time-out of each other is one key.
    keys.clear();
    DECODE_BYTES(dec, "\x1b", 500, keys);
    // Time-out checks 40 ms after each byte do not break the sequence, so Esc [ B still decodes to
    // the down arrow.
    DECODE_TIMEOUT(dec, 540, keys);
    DECODE_BYTES(dec, "[", 540, keys);
    DECODE_TIMEOUT(dec, 580, keys);
    DECODE_BYTES(dec, "B", 580, keys);
    EXPECT_EQ(keys, EXT(KEY_DOWN));

    // An unfinished sequence whose time runs out is one key without function.
    keys.clear();
    DECODE_BYTES(dec, "\x1b[1;", 700, keys);
    // The half-read "Esc [1;" expires into one key without function. The "5A" after it is plain
    // text.
    DECODE_TIMEOUT(dec, 800, keys);
    DECODE_BYTES(dec, "5A", 801, keys);
    EXPECT_EQ(keys, (KEYS{0, 0, '5', 'A'}));
}

TEST(KeyDecoder, FinishDeliversWhatIsPending) {
    KEY_DECODER dec;
    KEYS keys;
    DECODE_BYTES(dec, "a\x1b", 0, keys);
    // DECODE_FINISH releases a pending Esc at once, without waiting for the time-out.
    DECODE_FINISH(dec, keys);
    EXPECT_EQ(keys, (KEYS{'a', 27}));
    keys.clear();
    // An unfinished UTF-8 character is released as one key without function.
    DECODE_BYTES(dec, "\xE2\x82", 0, keys);  // half a character
    DECODE_FINISH(dec, keys);
    EXPECT_EQ(keys, NONE_KEY);
}

// Device attribute replies ("CSI ? ... c") never reach the keys. A parameter of exactly 4 marks
// sixel support.
TEST(KeyDecoder, DeviceAttributesReplyIsSwallowedAndRead) {
    struct CASE {
        std::string REPLY;
        bool SIXEL;
    } cases[] = {
        {"\x1b[?62;4;22c", true},  // xterm -ti vt340
        {"\x1b[?64;1;2;6;9;15;18;21;22c", false},
        {"\x1b[?65;4c", true},
        {"\x1b[?1;2c", false},
        {"\x1b[?14c", false},  // 14 is not 4
    };
    for (const CASE& c : cases) {
        KEY_DECODER dec;
        KEYS keys;
        DECODE_BYTES(dec, "a" + c.REPLY + "b", 0, keys);
        EXPECT_EQ(keys, (KEYS{'a', 'b'})) << c.REPLY;
        EXPECT_TRUE(dec.DA_REPLY_SEEN) << c.REPLY;
        EXPECT_EQ(dec.SIXEL_ANNOUNCED, c.SIXEL) << c.REPLY;
    }
    KEY_DECODER dec;
    KEYS keys;
    // An ordinary sequence does not count as an attributes reply.
    DECODE_BYTES(dec, "\x1b[A", 0, keys);
    EXPECT_FALSE(dec.DA_REPLY_SEEN);
}

struct SIZE_REPLY_CASE {
    const char* WHAT;
    std::string BYTES;
    KEYS WANT;
    int CELL_WIDTH, CELL_HEIGHT, AREA_WIDTH, AREA_HEIGHT;
};

// "CSI 6;h;w t" reports the cell size and "CSI 4;h;w t" the text area, height first. For example,
// "6;13;6" gives a cell 6 wide and 13 high, and "4;312;480" gives an area 480 wide and 312 high.
// Other reports, and replies with too few numbers, become one key without function.
TEST(KeyDecoder, SizeRepliesAreSwallowedAndRecordedWholeOrSplit) {
    const SIZE_REPLY_CASE cases[] = {
        {"cell size between keys", "a\x1b[6;13;6tb", {'a', 'b'}, 6, 13, 0, 0},
        {"text area before a key", "\x1b[4;312;480t\x1b[A", {0, KEY_UP}, 0, 0, 480, 312},
        {"both, then the attributes", "\x1b[6;20;10t\x1b[4;500;800t\x1b[?62;4c\r", {13}, 10, 20, 800, 500},
        {"a later reply replaces an earlier", "\x1b[6;13;6t\x1b[6;16;8t", {}, 8, 16, 0, 0},
        {"too few numbers: no reply, one key", "\x1b[6;13tx", {0, KEY_WITHOUT_FUNCTION, 'x'}, 0, 0, 0, 0},
        {"another report: one key", "\x1b[8;24;80t", {0, KEY_WITHOUT_FUNCTION}, 0, 0, 0, 0},
        {"private form: one key", "\x1b[?6;13;6t", {0, KEY_WITHOUT_FUNCTION}, 0, 0, 0, 0},
    };
    for (const SIZE_REPLY_CASE& c : cases) {
        for (bool split : {false, true}) {
            SCOPED_TRACE(std::string(c.WHAT) + (split ? ", byte by byte" : ", at once"));
            KEY_DECODER dec;
            KEYS keys;
            long now = 1000;
            if (split)
                for (unsigned char byte : c.BYTES) DECODE_BYTE(dec, byte, now++, keys);
            else
                DECODE_BYTES(dec, c.BYTES, now, keys);
            DECODE_TIMEOUT(dec, now + ESC_TIMEOUT_MS, keys);
            EXPECT_EQ(keys, c.WANT);
            EXPECT_EQ(dec.CELL_WIDTH, c.CELL_WIDTH);
            EXPECT_EQ(dec.CELL_HEIGHT, c.CELL_HEIGHT);
            EXPECT_EQ(dec.AREA_WIDTH, c.AREA_WIDTH);
            EXPECT_EQ(dec.AREA_HEIGHT, c.AREA_HEIGHT);
        }
    }
}

// The cell size is taken from the cell reply if there is one. Otherwise the area is divided by the
// columns and rows, rounding down; otherwise it is guessed as 6 x 12.
TEST(KeyDecoder, CellSizeFromTheRepliesOrAssumed) {
    struct {
        const char* WHAT;
        std::string REPLIES;
        int COLS, ROWS, WIDTH, HEIGHT;
    } cases[] = {
        {"cell size told", "\x1b[6;13;6t", 80, 24, 6, 13},
        {"cell size wins over the text area", "\x1b[4;500;800t\x1b[6;13;6t", 80, 25, 6, 13},
        {"text area of 80 x 24 cells", "\x1b[4;312;480t", 80, 24, 6, 13},
        {"text area of a larger terminal", "\x1b[4;600;1000t", 100, 30, 10, 20},
        {"text area with a border left over", "\x1b[4;505;805t", 80, 25, 10, 20},
        {"nothing told", "", 80, 25, 6, 12},
        {"empty numbers are nothing told", "\x1b[6;;t\x1b[4;;t", 80, 25, 6, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.WHAT);
        KEY_DECODER dec;
        KEYS keys;
        DECODE_BYTES(dec, c.REPLIES, 0, keys);
        int width = 0, height = 0;
        TERMINAL_CELL_SIZE(dec, c.COLS, c.ROWS, width, height);
        EXPECT_EQ(width, c.WIDTH);
        EXPECT_EQ(height, c.HEIGHT);
    }
}

// The cell size comes from the first source that has a believable one: the
// kernel's pixel fields, the geometry reply (when no reply tells of a larger
// text area), the cell reply, the area reply, and only then a guess.
TEST(KeyDecoder, CellSizeFromEachSourceInOrder) {
    // The geometry reply is "CSI ? 2;0;w;h S", so this one is 800 wide and 500 high. With 80 x 25
    // cells that gives 10 x 20. The status 3 in a later case marks a failed reply.
    const std::string GEOMETRY = "\x1b[?2;0;800;500S", CELL = "\x1b[6;16;8t", AREA = "\x1b[4;300;480t";
    const std::string XTERM_CAPPED = "\x1b[?2;0;1000;775S";
    struct {
        const char* WHAT;
        int XPIXEL, YPIXEL;
        std::string REPLIES;
        CELL_SIZE_SOURCE SOURCE;
        int WIDTH, HEIGHT;
    } cases[] = {
        {"window pixels first (a border left over)", 804, 504, GEOMETRY + CELL + AREA, SIZE_FROM_WINSIZE, 10,
         20},
        {"then the geometry", 0, 0, GEOMETRY + CELL + AREA, SIZE_FROM_GEOMETRY, 10, 20},
        {"then the cell reply", 0, 0, CELL + AREA, SIZE_FROM_CELL_REPLY, 8, 16},
        {"then the area reply", 0, 0, AREA, SIZE_FROM_AREA_REPLY, 6, 12},
        {"then a guess", 0, 0, "", SIZE_GUESSED, 6, 12},
        {"only one pixel field: not known", 804, 0, CELL, SIZE_FROM_CELL_REPLY, 8, 16},
        {"huge window pixels are not believed", 100000, 100000, CELL, SIZE_FROM_CELL_REPLY, 8, 16},
        {"a huge geometry neither", 0, 0, "\x1b[?2;0;100000;100000S" + AREA, SIZE_FROM_AREA_REPLY, 6, 12},
        {"a failed geometry tells nothing", 0, 0, "\x1b[?2;3;800;500S", SIZE_GUESSED, 6, 12},
        {"tiny cells are what they are", 80, 50, "", SIZE_FROM_WINSIZE, 1, 2},
        {"garbage in a reply", 0, 0, "\x1b[?2;0;;S\x1b[6;x;8t", SIZE_GUESSED, 6, 12},
        // xterm at 16 points: 80 x 25 cells of 15 x 31 in a window of 1204 x
        // 779 with its border, the graphics area capped at 1000 wide.
        {"xterm's capped geometry: the window pixels first", 1204, 779, XTERM_CAPPED, SIZE_FROM_WINSIZE, 15,
         31},
        {"xterm's border of 20 pixels: the cells inside it from the geometry", 840, 540, GEOMETRY,
         SIZE_FROM_WINSIZE, 10, 20},
        {"... but not from a geometry with borders unlike across and down", 860, 540, GEOMETRY,
         SIZE_FROM_WINSIZE, 10, 21},
        {"... nor from one that is no whole number of cells", 842, 542, "\x1b[?2;0;802;502S",
         SIZE_FROM_WINSIZE, 10, 21},
        {"... nor from one larger than the window", 790, 490, GEOMETRY, SIZE_FROM_WINSIZE, 9, 19},
        {"a capped geometry gives way to the cell reply", 0, 0, XTERM_CAPPED + "\x1b[6;31;15t",
         SIZE_FROM_CELL_REPLY, 15, 31},
        {"... and to the area reply", 0, 0, XTERM_CAPPED + "\x1b[4;775;1200t", SIZE_FROM_AREA_REPLY, 15, 31},
        {"a capped geometry alone cannot be told from a window", 0, 0, XTERM_CAPPED, SIZE_FROM_GEOMETRY, 12,
         31},
        {"a garbage cell reply does not overrule the geometry", 0, 0, GEOMETRY + "\x1b[6;100000;8t",
         SIZE_FROM_GEOMETRY, 10, 20},
    };
    for (const auto& c : cases) {
        for (bool split : {false, true}) {
            SCOPED_TRACE(std::string(c.WHAT) + (split ? ", byte by byte" : ", at once"));
            KEY_DECODER dec;
            KEYS keys;
            long now = 0;
            if (split)
                for (unsigned char byte : c.REPLIES) DECODE_BYTE(dec, byte, now++, keys);
            else
                DECODE_BYTES(dec, c.REPLIES, now, keys);
            int width = 0, height = 0;
            CELL_SIZE_SOURCE source = SIZE_GUESSED;
            // The columns and rows are fixed at 80 x 25. For example, window pixels of 804 x 504
            // give 10.05 and 20.16, which round down to 10 x 20.
            TERMINAL_PIXEL_SIZE(dec, c.XPIXEL, c.YPIXEL, 80, 25, width, height, source);
            EXPECT_EQ(source, c.SOURCE);
            EXPECT_EQ(width, c.WIDTH);
            EXPECT_EQ(height, c.HEIGHT);
        }
    }
}

// kitty answers arrive as APC strings ("Esc _ ... Esc \" or ended by BEL). Only the answer with id
// 31 counts as seen, and only "OK" sets KITTY_GRAPHICS. Esc followed by '_' with nothing that
// looks like a kitty string stays typed keys.
TEST(KeyDecoder, KittyRepliesAndOtherApcStringsAreSwallowed) {
    struct {
        const char* WHAT;
        std::string BYTES;
        KEYS WANT;
        bool SEEN, KITTY;
    } cases[] = {
        {"kitty says OK", "a\x1b_Gi=31;OK\x1b\\b", {'a', 'b'}, true, true},
        {"kitty refuses", "\x1b_Gi=31;ENOTSUPPORTED:unknown format\x1b\\\r", {13}, true, false},
        {"ended by BEL", "\x1b_Gi=31;OK\ax", {'x'}, true, true},
        {"another kitty string", "\x1b_Gi=5\x1b\\x", {'x'}, false, false},
        {"a very long one", "\x1b_Gi=31;OK" + std::string(500, 'z') + "\x1b\\x", {'x'}, true, true},
        {"cut off by an escape sequence", "\x1b_Gi=31;OK\x1b[A", {0, KEY_UP}, true, true},
        {"then the geometry reply", "\x1b_Gi=31;OK\x1b\\\x1b[?2;0;640;480S\x1b[?62;4c", {}, true, true},
        {"Esc then _: two keys", "\x1b_", {27, '_'}, false, false},
        {"Esc then _ and a word: typed", "\x1b_hi", {27, '_', 'h', 'i'}, false, false},
    };
    for (const auto& c : cases) {
        for (bool split : {false, true}) {
            SCOPED_TRACE(std::string(c.WHAT) + (split ? ", byte by byte" : ", at once"));
            KEY_DECODER dec;
            KEYS keys;
            long now = 1000;
            if (split)
                for (unsigned char byte : c.BYTES) DECODE_BYTE(dec, byte, now++, keys);
            else
                DECODE_BYTES(dec, c.BYTES, now, keys);
            DECODE_TIMEOUT(dec, now + ESC_TIMEOUT_MS, keys);
            EXPECT_EQ(keys, c.WANT);
            EXPECT_EQ(dec.KITTY_REPLY_SEEN, c.SEEN);
            EXPECT_EQ(dec.KITTY_GRAPHICS, c.KITTY);
            // Whatever the case, nothing may be left pending after the time-out.
            EXPECT_TRUE(dec.PENDING.empty());
        }
    }
}

}  // namespace
