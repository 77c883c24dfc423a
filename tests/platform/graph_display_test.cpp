/*
 * Checks how a graphics frame buffer reaches a text terminal in three forms. The first is a
 * character picture of 25 rows of 80 cells, each showing braille dots, a glyph of drawn text, or
 * one disc/ring character. The second is sixel images that are scaled, centred and split into
 * pieces to suit the terminal's cell size and graphics area. The third is kitty graphics commands
 * carrying zlib-compressed RGB in base64 chunks. Helpers decode the output back into cells or
 * pixels, so assertions compare pictures rather than bytes. Tests that draw through the graphics
 * kernel reset it before and after, and tests that set TERMINAL_* globals restore them, because
 * both are shared between tests.
 */
#include "platform/graph_display.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/frontend.h"
#include "platform/keydecode.h"
#include "support/memory_session.h"

namespace {

// All pixels start at colour 0 in row-major order. The multiplication is done in std::size_t.
FRAME_BUFFER BLANK_FRAME(int width, int height, int colours) {
    FRAME_BUFFER f;
    f.WIDTH = width;
    f.HEIGHT = height;
    f.COLOURS = colours;
    f.PIXELS.assign(static_cast<std::size_t>(width) * height, 0);
    return f;
}

// Row-major index y * WIDTH + x with no bounds check, so callers must keep x and y inside the
// frame.
void SET(FRAME_BUFFER& f, int x, int y, int colour = 1) {
    f.PIXELS[static_cast<std::size_t>(y) * f.WIDTH + x] = static_cast<unsigned char>(colour);
}

// The character picture read back: 25 rows of 80 code points. Fails the test
// when a row is not placed by "\e[row;1H" or does not hold exactly 80 cells.
using CELL_GRID = std::vector<std::vector<unsigned>>;

// The grid is indexed from 1 (row 0 and column 0 stay unused), so grid[r][c] names screen row r
// and column c directly. Each row must begin exactly with its cursor placement and then hold 80
// decodable code points.
CELL_GRID READ_CELLS(const std::string& bytes) {
    CELL_GRID grid(SCREEN_ROWS + 1, std::vector<unsigned>(SCREEN_COLS + 1, 0));
    std::size_t pos = 0;
    for (int r = 1; r <= SCREEN_ROWS; r++) {
        std::string place = "\x1b[" + std::to_string(r) + ";1H";
        EXPECT_EQ(bytes.compare(pos, place.size(), place), 0) << "row " << r;
        pos += place.size();
        for (int c = 1; c <= SCREEN_COLS; c++) {
            unsigned cp = 0;
            std::size_t length = 0;
            // An ESC before column 80 means the row ended early. Without this check, the next
            // row's placement bytes would be read as cells.
            if (!DECODE_UTF8(bytes, pos, cp, length) || cp == 0x1b) {
                ADD_FAILURE() << "row " << r << " ends at column " << c;
                return grid;
            }
            grid[r][c] = cp;
            pos += length;
        }
    }
    EXPECT_EQ(pos, bytes.size()) << "bytes after the last row";
    return grid;
}

// Renders the frame with CHARACTER_PICTURE and reads it back through READ_CELLS, so every check
// here also checks the row framing.
CELL_GRID CHARACTERS_OF(const FRAME_BUFFER& f) {
    std::string bytes;
    CHARACTER_PICTURE(f, bytes);
    return READ_CELLS(bytes);
}

// A sixel image decoded back into colour numbers: enough of the format to
// check what SIXEL_PICTURE writes.
struct SIXEL_IMAGE {
    int WIDTH = 0, HEIGHT = 0;
    std::vector<std::vector<int>> PIXELS;  // [y][x], -1 where nothing was painted
};

// Takes the first DCS introducer and the last string terminator. It reads the raster attributes,
// then walks the commands: '#' selects a colour (skipping a definition's parameters), '$' returns
// to column 0, '-' moves to the next band of six rows, and '!' repeats the following data
// character. Painting outside the declared size, or a byte outside the data range, returns false.
bool DECODE_SIXEL(const std::string& bytes, SIXEL_IMAGE& image) {
    std::size_t start = bytes.find("\x1bPq");
    std::size_t end = bytes.rfind("\x1b\\");
    if (start == std::string::npos || end == std::string::npos || end < start) return false;
    std::size_t pos = start + 3;
    auto number = [&] {
        int n = 0;
        while (pos < end && isdigit(static_cast<unsigned char>(bytes[pos])))
            n = n * 10 + (bytes[pos++] - '0');
        return n;
    };
    // Raster attributes must follow the introducer at once, because they supply the size the pixel
    // array is built with.
    if (bytes[pos] != '"') return false;
    pos++;
    // Skips the two aspect numbers and their semicolons, leaving pos on the width.
    number(), pos++, number(), pos++;
    image.WIDTH = number();
    pos++;
    image.HEIGHT = number();
    image.PIXELS.assign(image.HEIGHT, std::vector<int>(image.WIDTH, -1));
    int colour = 0, x = 0, band = 0;
    while (pos < end) {
        char ch = bytes[pos++];
        if (ch == '#') {
            colour = number();
            if (pos < end && bytes[pos] == ';') {  // a colour definition
                while (pos < end && (bytes[pos] == ';' || isdigit(static_cast<unsigned char>(bytes[pos]))))
                    pos++;
            }
        } else if (ch == '$') {
            x = 0;
        } else if (ch == '-') {
            x = 0;
            band++;
        } else {
            int count = 1;
            if (ch == '!') {
                count = number();
                ch = bytes[pos++];
            }
            // A data character carries six vertical bits in ch - 63, with bit 0 at the top. For
            // example, '@' (64) lights only the top row of its band, and '~' (126) lights all six.
            if (ch < 63 || ch > 126) return false;
            for (int i = 0; i < count; i++, x++)
                for (int bit = 0; bit < 6; bit++)
                    if ((ch - 63) & (1 << bit)) {
                        // Band 2 with bit 3 gives pixel row 15.
                        int y = band * 6 + bit;
                        if (y >= image.HEIGHT || x >= image.WIDTH) return false;
                        image.PIXELS[y][x] = colour;
                    }
        }
    }
    return true;
}

}  // namespace

// ---- Characters ----

struct DOT_CASE {
    // WHAT labels the case; WIDTH and HEIGHT size the frame; X and Y are the single lit pixel;
    // ROW, COL and CHARACTER are the one cell expected to be non-blank.
    const char* WHAT;
    int WIDTH, HEIGHT, X, Y;
    int ROW, COL;
    unsigned CHARACTER;
};

// A cell is 8 pixels wide, as two dot columns of 4 pixels. Each cell row has four dot rows, giving
// 100 dot rows: 2 pixels each on CGA and 4.8 on VGA. Example: (320, 100) on CGA is cell column 41
// (320 / 8 + 1), dot row 50, which is cell row 13 at its third dot row, left column. That is
// braille dot 3 = 0x2804.
TEST(GraphDisplayCharacters, EachPixelLightsItsBrailleDot) {
    const DOT_CASE cases[] = {
        {"top left pixel: dot 1", 640, 200, 0, 0, 1, 1, 0x2801},
        {"fifth column: second dot column", 640, 200, 4, 0, 1, 1, 0x2808},
        {"row 2 of CGA: dot 2", 640, 200, 3, 2, 1, 1, 0x2802},
        {"row 6 of CGA: dot 7", 640, 200, 0, 7, 1, 1, 0x2840},
        {"bottom right: dot 8 of the last cell", 640, 200, 639, 199, 25, 80, 0x2880},
        {"middle of CGA", 640, 200, 320, 100, 13, 41, 0x2804},
        {"VGA bottom row", 640, 480, 8, 479, 25, 2, 0x2840},
        {"VGA row 5 is the second dot", 640, 480, 15, 5, 1, 2, 0x2810},
    };
    for (const DOT_CASE& c : cases) {
        SCOPED_TRACE(c.WHAT);
        // A frame 480 high gets 16 colours, all others 2.
        FRAME_BUFFER f = BLANK_FRAME(c.WIDTH, c.HEIGHT, c.HEIGHT == 480 ? 16 : 2);
        SET(f, c.X, c.Y);
        CELL_GRID cells = CHARACTERS_OF(f);
        for (int r = 1; r <= SCREEN_ROWS; r++)
            for (int col = 1; col <= SCREEN_COLS; col++) {
                // Every cell but the expected one must be a plain space.
                unsigned expected = r == c.ROW && col == c.COL ? c.CHARACTER : ' ';
                ASSERT_EQ(cells[r][col], expected) << "cell " << r << "," << col;
            }
    }
}

// DETECT on CGA hardware with the CGA driver registered gives the 640 x 200 mode. Dot row 50 is
// the third dot row of cell row 13 in both dot columns, so dots 3 and 6 give 0x2824 in every
// column.
TEST(GraphDisplayCharacters, LinesAndDiscsOfTheKernel) {
    RESET_TEST_STATE();
    RESET_GRAPH_KERNEL();
    SET_GRAPHICS_HARDWARE(CGA);
    REGISTER_BGI_DRIVER(CGA);
    int driver = DETECT, mode = 0;
    INIT_GRAPH(driver, mode, "");
    ASSERT_EQ(GRAPH_RESULT(), GR_OK);
    LINE(0, 100, 639, 100);  // dot row 50: the third dot of every cell in row 13
    CIRCLE(100, 40, 3);
    FLOOD_FILL(100, 40, GET_COLOR());
    std::string bytes;
    // GRAPHICS_PICTURE is a pointer, so the assertion stops the test rather than calling through
    // null if the kernel left it unset.
    ASSERT_NE(GRAPHICS_PICTURE, nullptr);
    GRAPHICS_PICTURE(bytes, false);
    CELL_GRID cells = READ_CELLS(bytes);
    for (int c = 1; c <= SCREEN_COLS; c++) EXPECT_EQ(cells[13][c], 0x2824u) << c;
    // The disc covers pixels 97..103 of rows 39..41: dots 24..25 of dot rows 19..20,
    // in cell rows 5 and 6.
    EXPECT_EQ(cells[5][13], static_cast<unsigned>(' ')) << "the disc's top row, hidden with the disc";
    // The disc's middle cell shows one disc character instead of braille. Its top row lies in cell
    // row 5 and is blanked with the disc rather than left as stray dots.
    EXPECT_EQ(cells[6][13], 0x25CFu) << "the disc's middle: a filled disc in place of dots 1, 4";
    RESET_GRAPH_KERNEL();
}

// Asking for CGA_HI explicitly on VGA hardware gives a 640 x 200 frame. Text cells are 8 pixels
// wide, so x = 80 starts at column 11 with one character per cell. A text stands in the cell row
// of its top pixel: y = 12 is row 2, even though its glyphs reach row 3.
TEST(GraphDisplayCharacters, TextsShowAsCharactersInTheirCells) {
    RESET_TEST_STATE();
    RESET_GRAPH_KERNEL();
    SET_GRAPHICS_HARDWARE(VGA);
    REGISTER_BGI_DRIVER(CGA);
    int driver = CGA, mode = CGA_HI;
    INIT_GRAPH(driver, mode, "");
    ASSERT_EQ(GRAPH_RESULT(), GR_OK);
    OUT_TEXT_XY(80, 12, CP437("Hä 1"));  // straddles cell rows 2 and 3: stands on the row of its pixel, 2
    // y = 14 is dot row 7, the bottom dot row of cell row 2. Both dot columns give dots 7 and 8,
    // 0x28C0, wherever no text covers the cell.
    LINE(0, 14, 639, 14);                // in cell row 2, through the glyphs
    OUT_TEXT_XY(0, 192, "END");
    CELL_GRID cells = CHARACTERS_OF(GRAPH_FRAME);
    EXPECT_EQ(cells[2][11], static_cast<unsigned>('H'));
    // The cell holds the Unicode code point of the letter, not its code page 437 byte.
    EXPECT_EQ(cells[2][12], 0xE4u);
    EXPECT_EQ(cells[2][13], static_cast<unsigned>(' ')) << "a blank inside a text hides the line";
    EXPECT_EQ(cells[2][10], 0x28C0u) << "the line beside the text";
    EXPECT_EQ(cells[2][15], 0x28C0u);
    EXPECT_EQ(cells[2][14], static_cast<unsigned>('1'));
    for (int c = 10; c <= 15; c++)
        EXPECT_EQ(cells[3][c], static_cast<unsigned>(' ')) << "no glyph dots below";
    EXPECT_EQ(cells[25][1], static_cast<unsigned>('E'));
    EXPECT_EQ(cells[25][3], static_cast<unsigned>('D'));

    // The same on VGA lands at the same place on the screen.
    RESET_GRAPH_KERNEL();
    SET_GRAPHICS_HARDWARE(VGA);
    REGISTER_BGI_DRIVER(VGA);
    driver = DETECT;
    INIT_GRAPH(driver, mode, "");
    ASSERT_EQ(GRAPH_RESULT(), GR_OK);
    // On the 480-row frame, y = 235 falls in dot row 48 (235 / 4.8), which is cell row 13. That is
    // the same screen row as the middle of CGA.
    OUT_TEXT_XY(80, 235, "MID");
    cells = CHARACTERS_OF(GRAPH_FRAME);
    EXPECT_EQ(cells[13][11], static_cast<unsigned>('M'));
    EXPECT_EQ(cells[13][13], static_cast<unsigned>('D'));
    RESET_GRAPH_KERNEL();
}

// ---- Discs and rings ----

namespace {

// Radius 3, filled from its centre in the current colour. A centre that is already drawn stops the
// fill, which several cases below depend on.
void DISC(int x, int y) {  // an observation, drawn as the diagrams draw it
    CIRCLE(x, y, 3);
    FLOOD_FILL(x, y, GET_COLOR());
}

// WANT lists {row, column, character} in row-then-column order, because the test collects matches
// while scanning that way. ALONE demands that no other cell be non-blank.
struct SHAPE_CASE {
    const char* WHAT;
    int HARDWARE;
    void (*DRAW)();
    std::vector<std::vector<unsigned>> WANT;  // {row, column, character} of every ● and ○
    bool ALONE = false;                       // nothing else drawn: every other cell blank
};

// Black circle, white circle and fisheye: a filled disc, an unfilled circle, and both in one cell.
const unsigned DOT = 0x25CF, RING = 0x25CB, BOTH = 0x25C9;

}  // namespace

TEST(GraphDisplayCharacters, DiscsAndRingsShowAsOneCharacterEach) {
    const SHAPE_CASE cases[] = {
        {"a disc and a ring on CGA",
         CGA,
         [] {
             DISC(100, 40);
             CIRCLE(200, 40, 3);
         },
         {{6, 13, DOT}, {6, 26, RING}},
         true},
        {"the same on VGA",
         VGA,
         [] {
             DISC(100, 100);
             CIRCLE(200, 100, 3);
         },
         {{6, 13, DOT}, {6, 26, RING}},
         true},
        // The line goes on through the disc's cell: its dots with the disc's (below).
        {"a disc on a line shows both",
         CGA,
         [] {
             DISC(100, 40);
             LINE(0, 40, 639, 44);
         },
         {}},
        {"a disc and a ring in one cell show both",
         CGA,
         [] {
             CIRCLE(98, 43, 3);
             DISC(101, 40);
         },
         {{6, 13, BOTH}},
         true},
        {"two discs far apart",
         CGA,
         [] {
             DISC(100, 40);
             DISC(300, 150);
         },
         {{6, 13, DOT}, {19, 38, DOT}},
         true},
        // The second disc's middle is already drawn, so it is not filled: a sliver stays open.
        {"overlapping discs are one, their sliver no ring",
         CGA,
         [] {
             DISC(100, 40);
             DISC(103, 40);
         },
         {{6, 13, DOT}}},
        {"a chain of discs: a disc in each cell that holds a whole core",
         CGA,
         [] {
             // Centres at 100, 104, 108 and 112 fall in cells 13, 14, 14 and 15, and each of those
             // cells gets one DOT.
             for (int x = 100; x <= 112; x += 4) DISC(x, 40);
         },
         {{6, 13, DOT}, {6, 14, DOT}, {6, 15, DOT}},
         true},
        // Discs whose middle another disc has drawn are not filled: their gaps are no rings.
        {"a tight cluster of discs: no ring in its gaps",
         CGA,
         [] {
             // Centres 3 pixels apart at y = 40 and one pixel lower at y = 42, so most later discs
             // start on pixels already drawn and are left unfilled.
             for (int x = 100; x <= 115; x += 3) {
                 DISC(x, 40);
                 DISC(x + 1, 42);
             }
         },
         {{6, 13, DOT}, {6, 14, DOT}, {6, 15, DOT}}},
        {"a ring beside a disc keeps its own cell",
         CGA,
         [] {
             DISC(100, 40);
             CIRCLE(108, 40, 3);
         },
         {{6, 13, DOT}, {6, 14, RING}},
         true},
        {"lines crossing, meeting and close together",
         CGA,
         [] {
             LINE(0, 100, 639, 100);
             LINE(320, 0, 320, 199);
             LINE(10, 10, 100, 10);
             LINE(10, 10, 10, 80);
             LINE(200, 20, 300, 21);
             LINE(200, 21, 300, 22);
             LINE(400, 10, 500, 80);
             LINE(400, 80, 500, 10);
         },
         {}},
        {"a box too big for a ring", CGA, [] { RECTANGLE(50, 50, 70, 60); }, {}},
        {"a ring cut by the edge of the picture", CGA, [] { CIRCLE(1, 40, 3); }, {{6, 1, RING}}, true},
        {"texts keep their holes to themselves", CGA, [] { OUT_TEXT_XY(100, 100, "OB8 0@"); }, {}},
    };
    for (const SHAPE_CASE& c : cases) {
        SCOPED_TRACE(c.WHAT);
        RESET_TEST_STATE();
        RESET_GRAPH_KERNEL();
        SET_GRAPHICS_HARDWARE(c.HARDWARE);
        // Both drivers are registered so that DETECT can choose by the hardware set for the case.
        REGISTER_BGI_DRIVER(CGA);
        REGISTER_BGI_DRIVER(VGA);
        int driver = DETECT, mode = 0;
        INIT_GRAPH(driver, mode, "");
        ASSERT_EQ(GRAPH_RESULT(), GR_OK);
        // DRAW is a plain function pointer; the captureless lambdas above convert to it.
        c.DRAW();
        CELL_GRID cells = CHARACTERS_OF(GRAPH_FRAME);
        std::vector<std::vector<unsigned>> found;
        // Counts every non-blank cell that is not a disc character. The ALONE check needs this
        // count to be zero.
        int dotted = 0;
        for (int r = 1; r <= SCREEN_ROWS; r++)
            for (int col = 1; col <= SCREEN_COLS; col++)
                if (cells[r][col] == DOT || cells[r][col] == RING || cells[r][col] == BOTH)
                    found.push_back({static_cast<unsigned>(r), static_cast<unsigned>(col), cells[r][col]});
                else if (cells[r][col] != ' ')
                    dotted++;
        EXPECT_EQ(found, c.WANT);
        // This extra check is tied to the case's label, so renaming that case would skip it
        // silently.
        if (std::string(c.WHAT) == "a disc on a line shows both") {
            unsigned cell = cells[6][13];
            EXPECT_TRUE(cell > 0x2800 && cell <= 0x28FF) << "braille: the line's dots and the disc's";
            // Masking with 0x28FF keeps the value only when no bits lie outside it, which rejects
            // the disc characters in the neighbouring cell.
            EXPECT_EQ(cells[6][12] & 0x28FFu, cells[6][12]) << "the line goes on beside it";
        }
        if (c.ALONE) {
            EXPECT_EQ(dotted, 0) << "no dots of the shapes beside their characters";
        }
    }
    RESET_GRAPH_KERNEL();
}

// The disc centred at (100, 46) lies in cell row 6, column 13. Text at y = 36 stands in row 5, and
// the disc keeps its cell. Text at y = 44 stands in row 6, and the letter replaces the disc.
TEST(GraphDisplayCharacters, ATextHidesADiscInItsCell) {
    for (int textY : {36, 44}) {
        SCOPED_TRACE(textY);
        RESET_TEST_STATE();
        RESET_GRAPH_KERNEL();
        SET_GRAPHICS_HARDWARE(CGA);
        REGISTER_BGI_DRIVER(CGA);
        int driver = DETECT, mode = 0;
        INIT_GRAPH(driver, mode, "");
        ASSERT_EQ(GRAPH_RESULT(), GR_OK);
        DISC(100, 46);                // its middle in cell row 6, column 13
        OUT_TEXT_XY(96, textY, "Y");  // its top row in cell row 5, or 6 with the disc
        CELL_GRID cells = CHARACTERS_OF(GRAPH_FRAME);
        EXPECT_EQ(cells[textY == 36 ? 5 : 6][13], static_cast<unsigned>('Y'));
        if (textY == 36) {
            EXPECT_EQ(cells[6][13], DOT);
        }
    }
    RESET_GRAPH_KERNEL();
}

// ---- Sixel ----

TEST(GraphDisplaySixel, FramedDecodableAndPlacedInTheMiddle) {
    // Cells of 8 x 20 give an area of 640 x 480 above the last row. CGA rows are doubled to 400,
    // leaving 80 pixels, that is 40 above, two rows, so the picture starts at row 3. VGA fills the
    // area and starts at row 1.
    struct {
        const char* WHAT;
        int WIDTH, HEIGHT, COLOURS, SHOWN_HEIGHT, ROW;
    } cases[] = {
        // Cells of 8 x 20: 640 x 480 pixels above the last row, room for
        // either picture at its own size.
        {"CGA rows doubled, 40 pixels (two rows) above and below", 640, 200, 2, 400, 3},
        {"VGA fills the room", 640, 480, 16, 480, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.WHAT);
        FRAME_BUFFER f = BLANK_FRAME(c.WIDTH, c.HEIGHT, c.COLOURS);
        // A diagonal in every colour but 0, a column at x = 3 in the last colour, and the far
        // corner pixel. Together they reach every band and both edges.
        for (int x = 0; x < c.WIDTH; x++) SET(f, x, (x * 7) % c.HEIGHT, 1 + x % (c.COLOURS - 1));
        for (int y = 0; y < c.HEIGHT; y++) SET(f, 3, y, c.COLOURS - 1);
        SET(f, c.WIDTH - 1, c.HEIGHT - 1, 1);
        std::string bytes;
        // These terminal globals are shared between tests, so they are set only around the call
        // and put back to 6 x 12 at once.
        TERMINAL_CELL_WIDTH = 8;
        TERMINAL_CELL_HEIGHT = 20;
        GRAPH_PICTURE_BYTES(f, true, bytes);
        TERMINAL_CELL_WIDTH = 6;
        TERMINAL_CELL_HEIGHT = 12;
        std::string place = "\x1b[" + std::to_string(c.ROW) + ";1H\x1bPq";
        // rfind with position 0 is a starts-with test.
        EXPECT_EQ(bytes.rfind(place, 0), 0u) << "placed at its cell, then the DCS introducer";
        EXPECT_NE(bytes.find("\"1;1;640;" + std::to_string(c.SHOWN_HEIGHT)), std::string::npos);
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\x1b\\");
        SIXEL_IMAGE image;
        ASSERT_TRUE(DECODE_SIXEL(bytes, image));
        ASSERT_EQ(image.WIDTH, c.WIDTH);
        ASSERT_EQ(image.HEIGHT, c.SHOWN_HEIGHT);
        // Doubled CGA rows give repeat 2, so shown row y comes from source row y / 2. VGA gives 1.
        int repeat = c.SHOWN_HEIGHT / c.HEIGHT;
        for (int y = 0; y < image.HEIGHT; y++)
            for (int x = 0; x < image.WIDTH; x++)
                ASSERT_EQ(image.PIXELS[y][x], f.PIXELS[static_cast<std::size_t>(y / repeat) * f.WIDTH + x])
                    << x << "," << y;
    }
}

// Colour definitions use sixel's RGB form (2) with each channel in percent. Only colours that
// occur are defined: the VGA frame defines 0 and 14 but not 1 or 15. Repeat runs keep a nearly
// empty 640 x 200 picture under 1500 bytes.
TEST(GraphDisplaySixel, PaletteOfTheUsedColoursAndCompactRuns) {
    FRAME_BUFFER cga = BLANK_FRAME(640, 200, 2);
    SET(cga, 10, 10);
    std::string bytes;
    SIXEL_PICTURE(cga, 10, 20, 0, 0, bytes);
    EXPECT_NE(bytes.find("#0;2;0;0;0"), std::string::npos);
    EXPECT_NE(bytes.find("#1;2;100;100;100"), std::string::npos) << "CGA drawing colour is white";
    EXPECT_LT(bytes.size(), 1500u) << "a nearly empty picture is mostly runs";

    FRAME_BUFFER vga = BLANK_FRAME(640, 480, 16);
    SET(vga, 1, 1, 14);
    bytes.clear();
    SIXEL_PICTURE(vga, 10, 20, 0, 0, bytes);
    EXPECT_NE(bytes.find("#14;2;100;100;33"), std::string::npos);
    EXPECT_EQ(bytes.find("#15;"), std::string::npos) << "unused colours are not defined";
    EXPECT_EQ(bytes.find("#1;"), std::string::npos);
}

// PLACE_PICTURE scales the picture to fit 80 x 24 cells, shows CGA at twice its height, and
// centres it. ROW and COL give the starting cell, and PAD_X and PAD_Y the pixels left over within
// cells. Example, VGA at 6 x 13: the 312-pixel height decides, so the width is 312 * 640 / 480 =
// 416. That leaves 64 pixels, 32 on each side, which is 5 cells plus 2 pixels, so COL is 6 and
// PAD_X is 2. A cell size of 0 is taken as 6 x 12, and enlargement stops at four times.
TEST(GraphDisplaySixel, AsLargeAsFitsCentredAboveTheLastRow) {
    struct {
        const char* WHAT;
        int HEIGHT, COLOURS, CELL_WIDTH, CELL_HEIGHT, WANT_WIDTH, WANT_HEIGHT, ROW, COL, PAD_X, PAD_Y;
    } cases[] = {
        // 80 columns and 24 rows: the last row stays free, so the picture never scrolls.
        {"CGA, xterm's 6 x 13 font: the width decides", 200, 2, 6, 13, 480, 300, 1, 1, 0, 6},
        {"VGA, xterm's 6 x 13 font: the height decides", 480, 16, 6, 13, 416, 312, 1, 6, 2, 0},
        {"CGA, 8 x 16", 200, 2, 8, 16, 614, 384, 1, 2, 5, 0},
        {"VGA, 8 x 16", 480, 16, 8, 16, 512, 384, 1, 9, 0, 0},
        {"CGA, 10 x 20: enlarged", 200, 2, 10, 20, 768, 480, 1, 2, 6, 0},
        {"VGA, 10 x 20: exactly 24 rows", 480, 16, 10, 20, 640, 480, 1, 9, 0, 0},
        {"CGA, cell unknown: 6 x 12 assumed", 200, 2, 0, 0, 460, 288, 1, 2, 4, 0},
        {"VGA, cell unknown", 480, 16, 0, 0, 384, 288, 1, 9, 0, 0},
        {"VGA, huge cells: four times at most", 480, 16, 100, 200, 2560, 1920, 8, 28, 20, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.WHAT);
        FRAME_BUFFER f = BLANK_FRAME(640, c.HEIGHT, c.COLOURS);
        SET(f, 639, c.HEIGHT - 1);
        PICTURE_PLACE place = PLACE_PICTURE(f, c.CELL_WIDTH, c.CELL_HEIGHT);
        EXPECT_EQ(place.WIDTH, c.WANT_WIDTH);
        EXPECT_EQ(place.HEIGHT, c.WANT_HEIGHT);
        EXPECT_EQ(place.ROW, c.ROW);
        EXPECT_EQ(place.COL, c.COL);
        EXPECT_EQ(place.PAD_X, c.PAD_X);
        EXPECT_EQ(place.PAD_Y, c.PAD_Y);
        int cell_width = c.CELL_WIDTH > 0 ? c.CELL_WIDTH : 6,
            cell_height = c.CELL_HEIGHT > 0 ? c.CELL_HEIGHT : 12;
        // The padded picture must fit in 80 columns and 24 rows of the cell size used.
        EXPECT_LE((c.COL - 1) * cell_width + c.PAD_X + c.WANT_WIDTH, 80 * cell_width);
        EXPECT_LE((c.ROW - 1) * cell_height + c.PAD_Y + c.WANT_HEIGHT, 24 * cell_height)
            << "never on the last row";
        std::string bytes;
        SIXEL_PICTURE(f, c.CELL_WIDTH, c.CELL_HEIGHT, 0, 0, bytes);
        EXPECT_EQ(bytes.rfind("\x1b[" + std::to_string(c.ROW) + ";" + std::to_string(c.COL) + "H", 0), 0u);
        // The declared raster size includes the padding, because the image is painted from its
        // starting cell.
        int width = c.PAD_X + c.WANT_WIDTH, height = c.PAD_Y + c.WANT_HEIGHT;
        EXPECT_NE(bytes.find("\"1;1;" + std::to_string(width) + ";" + std::to_string(height)),
                  std::string::npos);
        SIXEL_IMAGE image;
        ASSERT_TRUE(DECODE_SIXEL(bytes, image));
        EXPECT_EQ(image.PIXELS[height - 1][width - 1], 1) << "the last pixel still drawn";
        // The padding is painted in colour 0, not left at -1, so it covers whatever was on the
        // screen before.
        EXPECT_EQ(image.PIXELS[0][0], 0) << "black (and painted) before the picture";
    }
}

namespace {

// The picture through the sixel bytes at xterm's 6 x 13 cell, decoded
// again, without the padding that centres it.
SIXEL_IMAGE SHRUNK(const FRAME_BUFFER& f) {
    // Sixel output at 6 x 13 with no graphics-area limit, decoded, then cropped by PLACE_PICTURE's
    // padding so that only the scaled picture remains.
    std::string bytes;
    SIXEL_PICTURE(f, 6, 13, 0, 0, bytes);
    SIXEL_IMAGE image;
    EXPECT_TRUE(DECODE_SIXEL(bytes, image));
    PICTURE_PLACE place = PLACE_PICTURE(f, 6, 13);
    SIXEL_IMAGE picture;
    picture.WIDTH = place.WIDTH;
    picture.HEIGHT = place.HEIGHT;
    for (int y = 0; y < place.HEIGHT; y++)
        picture.PIXELS.emplace_back(image.PIXELS[place.PAD_Y + y].begin() + place.PAD_X,
                                    image.PIXELS[place.PAD_Y + y].begin() + place.PAD_X + place.WIDTH);
    return picture;
}

// The target pixel whose area holds source pixel n, of source pixels shrunk to target.
int TARGET_OF(int n, int source, int target) { return ((n + 1) * target - 1) / source; }

// Counts pixels above 0: colour 0 is background and -1 means unpainted.
int DRAWN_IN_ROW(const SIXEL_IMAGE& image, int y) {
    int n = 0;
    for (int x = 0; x < image.WIDTH; x++) n += image.PIXELS[y][x] > 0;
    return n;
}

int DRAWN_IN_COLUMN(const SIXEL_IMAGE& image, int x) {
    int n = 0;
    for (int y = 0; y < image.HEIGHT; y++) n += image.PIXELS[y][x] > 0;
    return n;
}

}  // namespace

// A one-pixel CGA row becomes 1.5 target rows, so it must give one or two full rows and nothing
// else. A one-pixel VGA column shrinks from 640 to 416 wide and must still give exactly one full
// column in its own colour. A lone pixel must survive as exactly one drawn pixel at TARGET_OF's
// place.
TEST(GraphDisplaySixel, ThinLinesAndLonePixelsSurviveTheShrinking) {
    for (int y : {0, 1, 2, 3, 100, 199}) {
        SCOPED_TRACE("a line along row " + std::to_string(y));
        FRAME_BUFFER f = BLANK_FRAME(640, 200, 2);
        for (int x = 0; x < 640; x++) SET(f, x, y);
        SIXEL_IMAGE image = SHRUNK(f);
        int full_rows = 0, drawn_rows = 0;
        for (int ty = 0; ty < image.HEIGHT; ty++) {
            int n = DRAWN_IN_ROW(image, ty);
            full_rows += n == image.WIDTH;
            drawn_rows += n > 0;
        }
        EXPECT_GE(full_rows, 1);
        EXPECT_EQ(drawn_rows, full_rows) << "no stray pixels";
        EXPECT_LE(drawn_rows, 2) << "still thin";
    }
    for (int x : {0, 1, 2, 3, 333, 639}) {
        SCOPED_TRACE("a line down column " + std::to_string(x));
        FRAME_BUFFER f = BLANK_FRAME(640, 480, 16);
        for (int y = 0; y < 480; y++) SET(f, x, y, 12);
        SIXEL_IMAGE image = SHRUNK(f);
        int full_columns = 0;
        for (int tx = 0; tx < image.WIDTH; tx++) full_columns += DRAWN_IN_COLUMN(image, tx) == image.HEIGHT;
        EXPECT_EQ(full_columns, 1);
        EXPECT_EQ(image.PIXELS[0][TARGET_OF(x, 640, image.WIDTH)], 12) << "in its own colour";
    }
    struct {
        int X, Y, COLOUR;
    } lone[] = {{0, 0, 1}, {639, 479, 14}, {321, 101, 9}, {5, 7, 4}, {638, 2, 15}};
    for (const auto& p : lone) {
        SCOPED_TRACE("a lone pixel at " + std::to_string(p.X) + "," + std::to_string(p.Y));
        FRAME_BUFFER f = BLANK_FRAME(640, 480, 16);
        SET(f, p.X, p.Y, p.COLOUR);
        SIXEL_IMAGE image = SHRUNK(f);
        int tx = TARGET_OF(p.X, 640, image.WIDTH), ty = TARGET_OF(p.Y, 480, image.HEIGHT);
        EXPECT_EQ(image.PIXELS[ty][tx], p.COLOUR);
        int drawn = 0;
        for (int y = 0; y < image.HEIGHT; y++) drawn += DRAWN_IN_ROW(image, y);
        EXPECT_EQ(drawn, 1);
    }
}

// Drawn pixels at x = 1, 4, …, 637 give 213 pixels, and 640 / 3 is 213. With the width shrunk to
// 416 they must land on 213 different target pixels, none lost to the background sharing their
// area.
TEST(GraphDisplaySixel, TheForegroundWinsAnAreaItSharesWithTheBackground) {
    FRAME_BUFFER f = BLANK_FRAME(640, 480, 16);
    // Every third pixel of a row drawn: most target areas hold a drawn pixel
    // beside background ones, and none of the drawn pixels may be lost.
    for (int x = 1; x < 640; x += 3) SET(f, x, 240, 10);
    SIXEL_IMAGE image = SHRUNK(f);
    int ty = TARGET_OF(240, 480, image.HEIGHT);
    for (int x = 1; x < 640; x += 3) ASSERT_EQ(image.PIXELS[ty][TARGET_OF(x, 640, image.WIDTH)], 10) << x;
    EXPECT_EQ(DRAWN_IN_ROW(image, ty), 640 / 3) << "nothing between the dots";
}

// A CGA frame at 6 x 13 becomes 480 x 300: x is scaled by 0.75 and y by 1.5. The disc centred at
// (100, 40) therefore lands around (75, 60).
TEST(GraphDisplaySixel, DiscsOfTheKernelStayDiscs) {
    RESET_TEST_STATE();
    RESET_GRAPH_KERNEL();
    SET_GRAPHICS_HARDWARE(CGA);
    REGISTER_BGI_DRIVER(CGA);
    int driver = DETECT, mode = 0;
    INIT_GRAPH(driver, mode, "");
    ASSERT_EQ(GRAPH_RESULT(), GR_OK);
    CIRCLE(100, 40, 3);
    FLOOD_FILL(100, 40, GET_COLOR());
    SIXEL_IMAGE image = SHRUNK(GRAPH_FRAME);
    ASSERT_EQ(image.WIDTH, 480);
    ASSERT_EQ(image.HEIGHT, 300);
    // The disc's 7 x 3 pixels (6 rows shown) become about 5 x 4 pixels around 75, 60.
    int drawn = 0, left = image.WIDTH, right = -1, top = image.HEIGHT, bottom = -1;
    for (int y = 0; y < image.HEIGHT; y++)
        for (int x = 0; x < image.WIDTH; x++)
            if (image.PIXELS[y][x] > 0) {
                drawn++;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    EXPECT_EQ(image.PIXELS[60][75], 1) << "the middle is filled";
    EXPECT_GE(right - left + 1, 5);
    EXPECT_LE(right - left + 1, 6);
    EXPECT_GE(bottom - top + 1, 4);
    EXPECT_LE(bottom - top + 1, 5);
    // The bounding box may have at most four holes, so the disc comes out filled.
    EXPECT_GE(drawn, (right - left + 1) * (bottom - top + 1) - 4) << "solid, not a ring";
    RESET_GRAPH_KERNEL();
}

// ---- Sixel pictures on a terminal ----

namespace {

// What sixel bytes leave on a terminal of 80 x 25 cells of cell_width x
// cell_height pixels: each image painted from the cell that the
// "ESC [ row ; col H" just before it names. -1 where nothing was painted.
struct SHOWN_SCREEN {
    int WIDTH = 0, HEIGHT = 0;
    std::vector<std::vector<int>> PIXELS;  // [y][x]
    int IMAGES = 0, WIDEST = 0, TALLEST = 0;
};

// Each image must be preceded directly by its "ESC [ row ; col H", with nothing else between, and
// is painted from that cell's top-left pixel. Pixels at -1 do not overwrite, so pieces layer over
// each other. An image that would cross the 80 x 25 screen, or any malformed sequence, returns
// false.
bool PAINT_SIXELS(const std::string& bytes, int cellWidth, int cellHeight, SHOWN_SCREEN& screen) {
    screen.WIDTH = SCREEN_COLS * cellWidth;
    screen.HEIGHT = SCREEN_ROWS * cellHeight;
    screen.PIXELS.assign(screen.HEIGHT, std::vector<int>(screen.WIDTH, -1));
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t start = bytes.find("\x1bPq", pos), end = bytes.find("\x1b\\", pos);
        int row = 0, col = 0;
        // Re-rendering the parsed row and column and comparing them with the bytes rejects leading
        // zeros or extra characters that sscanf would accept.
        if (start == std::string::npos || end < start ||
            std::sscanf(bytes.c_str() + pos, "\x1b[%d;%dH", &row, &col) != 2 ||
            bytes.substr(pos, start - pos) != "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H")
            return false;
        SIXEL_IMAGE image;
        if (!DECODE_SIXEL(bytes.substr(start, end + 2 - start), image)) return false;
        int left = (col - 1) * cellWidth, top = (row - 1) * cellHeight;
        if (left + image.WIDTH > screen.WIDTH || top + image.HEIGHT > screen.HEIGHT) return false;
        for (int y = 0; y < image.HEIGHT; y++)
            for (int x = 0; x < image.WIDTH; x++)
                if (image.PIXELS[y][x] >= 0) screen.PIXELS[top + y][left + x] = image.PIXELS[y][x];
        screen.IMAGES++;
        screen.WIDEST = std::max(screen.WIDEST, image.WIDTH);
        screen.TALLEST = std::max(screen.TALLEST, image.HEIGHT);
        pos = end + 2;
    }
    return true;
}

// The rows that the sixel bands of an image of height rows reach.
int BANDS_HEIGHT(int height) { return (height + 5) / 6 * 6; }

// The smallest rectangle around every lit pixel of the screen.
struct LIT_BOX {
    int LEFT = 0, TOP = 0, WIDTH = 0, HEIGHT = 0;
};

// Considers pixels above 0 only. On a screen with nothing lit the width and height come out
// negative, which is why the tests draw an outline.
LIT_BOX LIT(const SHOWN_SCREEN& screen) {
    int left = screen.WIDTH, right = -1, top = screen.HEIGHT, bottom = -1;
    for (int y = 0; y < screen.HEIGHT; y++)
        for (int x = 0; x < screen.WIDTH; x++)
            if (screen.PIXELS[y][x] > 0) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    return {left, top, right - left + 1, bottom - top + 1};
}

// A picture whose outline is drawn: what is lit on the screen is the whole picture.
FRAME_BUFFER OUTLINED_FRAME(int height, int colours) {
    // The outline in colour 1 makes the lit box equal the whole picture. The diagonal adds the
    // other colours.
    FRAME_BUFFER f = BLANK_FRAME(640, height, colours);
    for (int x = 0; x < 640; x++) SET(f, x, 0), SET(f, x, height - 1);
    for (int y = 0; y < height; y++) SET(f, 0, y), SET(f, 639, y);
    for (int x = 0; x < 640; x++) SET(f, x, (x * 7) % height, 1 + x % (colours - 1));
    return f;
}

}  // namespace

// From the terminal's replies to the pixels on its screen: the picture is as
// large as the 80 x 24 cells above the prompt row allow and centred on them,
// whatever the window, the graphics area or the cell size the terminal told.
TEST(GraphDisplaySixel, CentredOnTheCellsOfEveryWindow) {
    // An xterm graphics-geometry reply with status 0 and an area of 1000 x 775.
    const std::string XTERM_CAPPED = "\x1b[?2;0;1000;775S";
    struct {
        const char* WHAT;
        int XPIXEL, YPIXEL;
        std::string REPLIES;
        int CELL_WIDTH, CELL_HEIGHT;
        int CGA_LEFT, CGA_TOP, VGA_LEFT, VGA_TOP;
    } cases[] = {
        // xterm -fs 6, 10 and 16 (80 x 25 cells, a border of 2 pixels around):
        {"xterm at 6 points: 564 x 304", 564, 304, "\x1b[?2;0;560;300S", 7, 12, 50, 0, 88, 0},
        {"xterm at 10 points: 804 x 504", 804, 504, "\x1b[?2;0;800;500S", 10, 20, 16, 0, 80, 0},
        {"xterm at 16 points: 1204 x 779, the graphics area capped at 1000", 1204, 779, XTERM_CAPPED, 15, 31,
         5, 0, 104, 0},
        {"xterm at 26 points: 1844 x 1254, pieces across and down", 1844, 1254, "\x1b[?2;0;1000;1000S", 23,
         50, 0, 25, 120, 0},
        {"xterm at 10 points with a border of 20: 840 x 540", 840, 540, "\x1b[?2;0;800;500S", 10, 20, 16, 0,
         80, 0},
        {"the same told by the cell reply only", 0, 0, XTERM_CAPPED + "\x1b[6;31;15t", 15, 31, 5, 0, 104, 0},
        {"huge window pixels are not believed", 100000, 100000, "\x1b[?2;0;800;500S", 10, 20, 16, 0, 80, 0},
        {"a graphics area smaller than a cell", 804, 504, "\x1b[?2;0;3;3S", 10, 20, 16, 0, 80, 0},
        {"garbage everywhere: 6 x 12 guessed", 0, 0, "\x1b[?2;0;;S\x1b[6;0;8t\x1b[4;0;999999t", 6, 12, 10, 0,
         48, 0},
    };
    for (const auto& c : cases) {
        KEY_DECODER dec;
        std::vector<int> keys;
        // Terminal replies must be consumed by the decoder and produce no key presses.
        DECODE_BYTES(dec, c.REPLIES, 0, keys);
        EXPECT_TRUE(keys.empty()) << c.WHAT;
        CELL_SIZE_SOURCE source;
        // Cell size comes from the window's pixels divided by columns and rows when those are
        // believable. For example, 804 x 504 over 80 x 25 gives 10 x 20, the border lost to
        // integer division. Otherwise it comes from the cell-size reply, or else 6 x 12 is
        // assumed, as the cases show.
        TERMINAL_PIXEL_SIZE(dec, c.XPIXEL, c.YPIXEL, SCREEN_COLS, SCREEN_ROWS, TERMINAL_CELL_WIDTH,
                            TERMINAL_CELL_HEIGHT, source);
        // Records the graphics area from the geometry reply, which bounds the size of each sixel
        // image.
        TERMINAL_IMAGE_LIMIT(dec, TERMINAL_IMAGE_MAX_WIDTH, TERMINAL_IMAGE_MAX_HEIGHT);
        EXPECT_EQ(TERMINAL_CELL_WIDTH, c.CELL_WIDTH) << c.WHAT;
        EXPECT_EQ(TERMINAL_CELL_HEIGHT, c.CELL_HEIGHT) << c.WHAT;
        for (bool cga : {true, false}) {
            SCOPED_TRACE(std::string(c.WHAT) + (cga ? ", CGA" : ", VGA"));
            FRAME_BUFFER f = OUTLINED_FRAME(cga ? 200 : 480, cga ? 2 : 16);
            std::string bytes;
            GRAPH_PICTURE_BYTES(f, true, bytes);
            SHOWN_SCREEN screen;
            ASSERT_TRUE(PAINT_SIXELS(bytes, c.CELL_WIDTH, c.CELL_HEIGHT, screen));
            // An area narrower than a cell is not believed, so the piece limits are checked only
            // when it is at least one cell wide.
            if (TERMINAL_IMAGE_MAX_WIDTH >= c.CELL_WIDTH) {
                EXPECT_LE(screen.WIDEST, TERMINAL_IMAGE_MAX_WIDTH) << "no image beyond the graphics area";
                EXPECT_LE(BANDS_HEIGHT(screen.TALLEST), TERMINAL_IMAGE_MAX_HEIGHT);
            }
            LIT_BOX lit = LIT(screen);
            int right = SCREEN_COLS * c.CELL_WIDTH - lit.LEFT - lit.WIDTH;
            // Measured against 24 rows, not 25, because the last row stays free for the prompt.
            int bottom = (SCREEN_ROWS - 1) * c.CELL_HEIGHT - lit.TOP - lit.HEIGHT;
            EXPECT_EQ(lit.LEFT, cga ? c.CGA_LEFT : c.VGA_LEFT);
            EXPECT_EQ(lit.TOP, cga ? c.CGA_TOP : c.VGA_TOP);
            EXPECT_LE(std::abs(lit.LEFT - right), 1) << "centred across";
            EXPECT_LE(std::abs(lit.TOP - bottom), 1) << "centred down, the prompt row free";
            // At least one axis must be filled to within a pixel, so the picture is as large as
            // fits.
            EXPECT_TRUE(lit.LEFT + right <= 1 || lit.TOP + bottom <= 1) << "as large as fits";
        }
    }
    // Restores the shared terminal globals for later tests.
    TERMINAL_CELL_WIDTH = 6;
    TERMINAL_CELL_HEIGHT = 12;
    TERMINAL_IMAGE_MAX_WIDTH = TERMINAL_IMAGE_MAX_HEIGHT = 0;
}

// A terminal shows no sixel image larger than its graphics area: a larger
// picture comes in pieces of whole cells, which together are the picture.
TEST(GraphDisplaySixel, PiecesWithinTheGraphicsAreaMakeUpThePicture) {
    // Pieces are whole cells, and each piece's last six-row band must also fit the area. At 23 x
    // 50 cells, 20 rows are 1000 pixels, but the bands reach 1002, so pieces hold 19 rows.
    struct {
        const char* WHAT;
        int CELL_WIDTH, CELL_HEIGHT, MAX_WIDTH, MAX_HEIGHT, PIECES;
    } cases[] = {
        {"xterm at 16 points: a cut at column 67", 15, 31, 1000, 1000, 2},
        {"large cells: three across, two down", 40, 80, 1000, 1000, 6},
        // 23 x 50 cells (xterm at 26 points): a piece of 20 rows would be
        // 1000 high, but its last band would reach row 1002.
        {"xterm at 26 points: pieces of 19 rows", 23, 50, 1000, 1000, 4},
        {"a picture one band short of the area", 10, 20, 1000, 479, 2},
        {"a small area: many pieces", 10, 20, 100, 100, 48},
        {"an area of exactly the picture", 10, 20, 774, 480, 1},
        {"no area told", 15, 31, 0, 0, 1},
        {"an area smaller than a cell is not believed", 15, 31, 14, 30, 1},
        {"a huge area", 15, 31, 100000, 100000, 1},
    };
    FRAME_BUFFER f = OUTLINED_FRAME(200, 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.WHAT);
        std::string bytes;
        // The last two arguments are the graphics area, with 0 meaning none was told.
        SIXEL_PICTURE(f, c.CELL_WIDTH, c.CELL_HEIGHT, c.MAX_WIDTH, c.MAX_HEIGHT, bytes);
        SHOWN_SCREEN screen;
        ASSERT_TRUE(PAINT_SIXELS(bytes, c.CELL_WIDTH, c.CELL_HEIGHT, screen));
        EXPECT_EQ(screen.IMAGES, c.PIECES);
        if (c.PIECES > 1) {
            EXPECT_LE(screen.WIDEST, c.MAX_WIDTH);
            EXPECT_LE(BANDS_HEIGHT(screen.TALLEST), c.MAX_HEIGHT) << "its last band within the area too";
        }
        PICTURE_PLACE place = PLACE_PICTURE(f, c.CELL_WIDTH, c.CELL_HEIGHT);
        DISPLAY_RASTER raster;
        // PICTURE_RASTER gives the padded picture placed at place.ROW and place.COL. The painted
        // pieces must equal it pixel for pixel and leave every other screen pixel at -1.
        PICTURE_RASTER(f, place, raster);
        int left = (place.COL - 1) * c.CELL_WIDTH, top = (place.ROW - 1) * c.CELL_HEIGHT;
        for (int y = 0; y < screen.HEIGHT; y++)
            for (int x = 0; x < screen.WIDTH; x++) {
                bool inside = x >= left && x < left + raster.WIDTH && y >= top && y < top + raster.HEIGHT;
                int want =
                    inside ? raster.PIXELS[static_cast<std::size_t>(y - top) * raster.WIDTH + x - left] : -1;
                ASSERT_EQ(screen.PIXELS[y][x], want) << x << "," << y;
            }
    }
}

// ---- Kitty graphics ----

namespace {

// One "ESC _ G keys ; data ESC \\" command of the kitty protocol.
struct KITTY_CHUNK {
    std::string KEYS, DATA;
};

// Expects commands back to back from "from" to the end. Any other byte, a missing terminator or a
// body without ';' returns false. Keys and data are split at the first semicolon.
bool SPLIT_KITTY(const std::string& bytes, std::size_t from, std::vector<KITTY_CHUNK>& chunks) {
    std::size_t pos = from;
    while (pos < bytes.size()) {
        if (bytes.compare(pos, 3, "\x1b_G") != 0) return false;
        std::size_t end = bytes.find("\x1b\\", pos);
        if (end == std::string::npos) return false;
        std::string body = bytes.substr(pos + 3, end - pos - 3);
        std::size_t semicolon = body.find(';');
        if (semicolon == std::string::npos) return false;
        chunks.push_back({body.substr(0, semicolon), body.substr(semicolon + 1)});
        pos = end + 2;
    }
    return true;
}

// Decodes standard base64. The length must be a multiple of 4, and '=' may only end a group. One
// '=' yields two bytes and two yield one. Any other character, or a digit after '=', clears ok.
std::string UNBASE64(const std::string& text, bool& ok) {
    static const std::string DIGITS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    ok = text.size() % 4 == 0;
    for (std::size_t i = 0; ok && i < text.size(); i += 4) {
        unsigned n = 0;
        int pad = 0;
        for (int k = 0; k < 4; k++) {
            char ch = text[i + k];
            std::size_t d = DIGITS.find(ch);
            if (ch == '=') {
                pad++;
                d = 0;
            } else if (d == std::string::npos || pad > 0) {
                ok = false;
            }
            n = n << 6 | static_cast<unsigned>(d);
        }
        out += static_cast<char>(n >> 16);
        if (pad < 2) out += static_cast<char>(n >> 8 & 255);
        if (pad < 1) out += static_cast<char>(n & 255);
    }
    return out;
}

}  // namespace

// The first command carries all keys in this order: transmit and display (a=T), 24-bit RGB (f=24),
// zlib (o=z), width and height including padding, id 1, quiet mode 2, no cursor movement (C=1),
// and more to follow (m=1). Later commands carry only m, which is 0 on the last. Every chunk but
// the last is exactly 4096 base64 characters.
TEST(GraphDisplayKitty, ChunkedZlibRgbPlacedWithoutMovingTheCursor) {
    struct {
        const char* WHAT;
        int CELL_WIDTH, CELL_HEIGHT;
    } cases[] = {
        {"a small picture", 4, 10},  // 320 x 200 of CGA: many chunks
        {"xterm's 10 x 20 cells", 10, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.WHAT);
        FRAME_BUFFER f = BLANK_FRAME(640, 200, 2);
        // A line and a field of scattered dots: enough pixels that differ from
        // their neighbours for several chunks after compression.
        for (int x = 0; x < 640; x++) SET(f, x, 100);
        for (int y = 20; y < 180; y++)
            for (int x = 0; x < 640; x++)
                if ((x * 7 + y * 13) % 11 == 0) SET(f, x, y);
        PICTURE_PLACE place = PLACE_PICTURE(f, c.CELL_WIDTH, c.CELL_HEIGHT);
        std::string bytes;
        KITTY_PICTURE(f, c.CELL_WIDTH, c.CELL_HEIGHT, bytes);
        // The delete command comes first so that an earlier picture is removed before the new one
        // is placed.
        ASSERT_EQ(bytes.rfind(KITTY_DELETE, 0), 0u) << "an earlier picture goes first";
        std::string cursor = "\x1b[" + std::to_string(place.ROW) + ";" + std::to_string(place.COL) + "H";
        ASSERT_EQ(bytes.compare(std::string(KITTY_DELETE).size(), cursor.size(), cursor), 0);
        std::vector<KITTY_CHUNK> chunks;
        ASSERT_TRUE(SPLIT_KITTY(bytes, std::string(KITTY_DELETE).size() + cursor.size(), chunks));
        ASSERT_GE(chunks.size(), 2u);
        int width = place.PAD_X + place.WIDTH, height = place.PAD_Y + place.HEIGHT;
        EXPECT_EQ(chunks[0].KEYS, "a=T,f=24,o=z,s=" + std::to_string(width) + ",v=" + std::to_string(height) +
                                      ",i=1,q=2,C=1,m=1");
        std::string data;
        for (std::size_t i = 0; i < chunks.size(); i++) {
            bool last = i + 1 == chunks.size();
            if (i > 0) {
                EXPECT_EQ(chunks[i].KEYS, last ? "m=0" : "m=1") << "chunk " << i;
            }
            EXPECT_LE(chunks[i].DATA.size(), 4096u);
            EXPECT_EQ(chunks[i].DATA.size() % 4, 0u) << "each chunk whole base64";
            if (!last) {
                EXPECT_EQ(chunks[i].DATA.size(), 4096u) << "only the last chunk is short";
            }
            data += chunks[i].DATA;
        }
        bool ok = false;
        std::string packed = UNBASE64(data, ok);
        ASSERT_TRUE(ok);
        // The buffer is one byte longer than expected, so output that is too long shows up in the
        // size check below instead of being cut off unseen.
        std::string rgb(static_cast<std::size_t>(width) * height * 3 + 1, '?');
        uLongf size = rgb.size();
        ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(rgb.data()), &size,
                             reinterpret_cast<const Bytef*>(packed.data()), packed.size()),
                  Z_OK);
        rgb.resize(size);
        ASSERT_EQ(rgb.size(), static_cast<std::size_t>(width) * height * 3);
        DISPLAY_RASTER raster;
        PICTURE_RASTER(f, place, raster);
        for (std::size_t p = 0; p < raster.PIXELS.size(); p++) {
            // Each pixel is three equal bytes: 255 for any drawn colour, 0 for background.
            unsigned char want = raster.PIXELS[p] ? 255 : 0;
            for (int k = 0; k < 3; k++)
                ASSERT_EQ(static_cast<unsigned char>(rgb[p * 3 + k]), want) << "pixel " << p;
        }
    }
}

// TERMINAL_KITTY is a shared global: it is set only around the first call, and kitty output then
// replaces sixel entirely. Once it is cleared the same frame goes out as sixel again.
TEST(GraphDisplayKitty, ChosenBeforeSixelWhenTheTerminalHasBoth) {
    FRAME_BUFFER f = BLANK_FRAME(640, 480, 16);
    SET(f, 5, 5, 14);
    std::string bytes;
    TERMINAL_KITTY = true;
    GRAPH_PICTURE_BYTES(f, true, bytes);
    TERMINAL_KITTY = false;
    EXPECT_NE(bytes.find("\x1b_Ga=T"), std::string::npos);
    EXPECT_EQ(bytes.find("\x1bPq"), std::string::npos);
    bytes.clear();
    GRAPH_PICTURE_BYTES(f, true, bytes);
    EXPECT_NE(bytes.find("\x1bPq"), std::string::npos);
}
