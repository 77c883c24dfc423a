// Terminal bytes of the graphics picture. Escape sequences used:
//   ESC [ row ; col H   cursor to a cell (1-based)
//   ESC P q ... ESC \   a sixel image: '"1;1;w;h' gives its size in pixels,
//                       "#n;2;r;g;b" defines colour register n (percent),
//                       "#n" selects a colour, the
//                       characters 63..126 carry six pixels of a column,
//                       "!count" repeats the next one, "$" returns to the
//                       start of the band, "-" moves to the next band.
//   ESC _ G keys ; data ESC \  a kitty graphics command: a=T transmit and show,
//                       f=24 RGB pixels, o=z sent as a zlib stream,
//                       s/v width/height, i image id, q=2 no
//                       replies, C=1 cursor stays, m=1 more chunks follow,
//                       m=0 the last; a=d,d=I deletes the image by its id.
#include "platform/graph_display.h"

#include <algorithm>
#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/deflate.h"
#include "platform/frontend.h"
#include "platform/graph_braille.h"
#include "platform/graph_replay.h"
#include "platform/graph_shapes.h"

namespace {

constexpr int SIXEL_BAND = 6;
constexpr int DOT_COLS = 2, DOT_ROWS = 4;  // braille dots of a cell

// The 16 colours of the EGA/VGA default palette, in percent of full intensity.
const int PALETTE[16][3] = {{0, 0, 0},     {0, 0, 67},     {0, 67, 0},     {0, 67, 67},
                            {67, 0, 0},    {67, 0, 67},    {67, 33, 0},    {67, 67, 67},
                            {33, 33, 33},  {33, 33, 100},  {33, 100, 33},  {33, 100, 100},
                            {100, 33, 33}, {100, 33, 100}, {100, 100, 33}, {100, 100, 100}};

void APPEND_NUMBER(std::string& bytes, long n) { bytes += std::to_string(n); }

// The kitty protocol carries data in base64, at most 4096 characters a chunk.
constexpr std::size_t KITTY_CHUNK = 4096;
constexpr int KITTY_IMAGE_ID = 1;

std::string BASE64(const std::string& data) {
    static const char DIGITS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < data.size(); i += 3) {
        unsigned n = static_cast<unsigned char>(data[i]) << 16;
        if (i + 1 < data.size()) n |= static_cast<unsigned char>(data[i + 1]) << 8;
        if (i + 2 < data.size()) n |= static_cast<unsigned char>(data[i + 2]);
        out += DIGITS[(n >> 18) & 63];
        out += DIGITS[(n >> 12) & 63];
        out += i + 1 < data.size() ? DIGITS[(n >> 6) & 63] : '=';
        out += i + 2 < data.size() ? DIGITS[n & 63] : '=';
    }
    return out;
}

void APPEND_CURSOR(std::string& bytes, int row, int col) {
    bytes += "\x1b[";
    APPEND_NUMBER(bytes, row);
    bytes += ';';
    APPEND_NUMBER(bytes, col);
    bytes += 'H';
}

// Colour n of the picture in percent: a two-colour picture is black and white.
const int* COLOUR_RGB(const FRAME_BUFFER& frame, int n) {
    if (frame.COLOURS == 2) return PALETTE[n == 0 ? 0 : 15];
    return PALETTE[n & 15];
}

void APPEND_RUN(std::string& bytes, int count, char ch) {
    if (count >= 4) {
        bytes += '!';
        APPEND_NUMBER(bytes, count);
        bytes += ch;
    } else {
        bytes.append(static_cast<std::size_t>(count), ch);
    }
}

// One colour of one band: six-pixel columns, runs compressed, the empty tail left out.
void APPEND_SIXEL_ROW(std::string& bytes, const std::vector<unsigned char>& masks) {
    std::size_t end = masks.size();
    while (end > 0 && masks[end - 1] == 0) end--;
    std::size_t x = 0;
    while (x < end) {
        std::size_t run = 1;
        while (x + run < end && masks[x + run] == masks[x]) run++;
        APPEND_RUN(bytes, static_cast<int>(run), static_cast<char>(63 + masks[x]));
        x += run;
    }
}

void APPEND_SIXEL_BAND(std::string& bytes, const DISPLAY_RASTER& raster, int top) {
    std::vector<std::vector<unsigned char>> masks(16, std::vector<unsigned char>(raster.WIDTH, 0));
    std::vector<bool> used(16, false);
    for (int r = 0; r < SIXEL_BAND && top + r < raster.HEIGHT; r++) {
        for (int x = 0; x < raster.WIDTH; x++) {
            int c = raster.PIXELS[static_cast<std::size_t>(top + r) * raster.WIDTH + x] & 15;
            masks[c][x] = static_cast<unsigned char>(masks[c][x] | (1 << r));
            used[c] = true;
        }
    }
    bool first = true;
    for (int c = 0; c < 16; c++) {
        if (!used[c]) continue;
        if (!first) bytes += '$';
        first = false;
        bytes += '#';
        APPEND_NUMBER(bytes, c);
        APPEND_SIXEL_ROW(bytes, masks[c]);
    }
}

void APPEND_PALETTE(std::string& bytes, const FRAME_BUFFER& frame, const DISPLAY_RASTER& raster) {
    std::vector<bool> used(16, false);
    for (unsigned char p : raster.PIXELS) used[p & 15] = true;
    for (int c = 0; c < 16; c++) {
        if (!used[c]) continue;
        const int* rgb = COLOUR_RGB(frame, c);
        bytes += '#';
        APPEND_NUMBER(bytes, c);
        bytes += ";2;";
        APPEND_NUMBER(bytes, rgb[0]);
        bytes += ';';
        APPEND_NUMBER(bytes, rgb[1]);
        bytes += ';';
        APPEND_NUMBER(bytes, rgb[2]);
    }
}

// One sixel image of the whole raster, from the cursor.
void APPEND_SIXEL_IMAGE(std::string& bytes, const FRAME_BUFFER& frame, const DISPLAY_RASTER& raster) {
    bytes += "\x1bPq\"1;1;";
    APPEND_NUMBER(bytes, raster.WIDTH);
    bytes += ';';
    APPEND_NUMBER(bytes, raster.HEIGHT);
    APPEND_PALETTE(bytes, frame, raster);
    for (int top = 0; top < raster.HEIGHT; top += SIXEL_BAND) {
        if (top > 0) bytes += '-';
        APPEND_SIXEL_BAND(bytes, raster, top);
    }
    bytes += "\x1b\\";
}

// The pieces of a picture larger than the terminal's limit: as many whole
// cells as the limit holds, so that each piece starts at a cell. A limit
// below one cell is garbage; a picture within the limit is one piece.
int PIECE_SIZE(int limit, int cell, int whole) {
    if (limit < cell || limit >= whole) return whole;
    return limit / cell * cell;
}

// The width x height pixels of raster from x, y.
void CUT_RASTER(const DISPLAY_RASTER& raster, int x, int y, int width, int height, DISPLAY_RASTER& piece) {
    piece.WIDTH = width;
    piece.HEIGHT = height;
    piece.PIXELS.resize(static_cast<std::size_t>(width) * height);
    for (int r = 0; r < height; r++)
        std::copy_n(raster.PIXELS.begin() + static_cast<std::ptrdiff_t>(y + r) * raster.WIDTH + x, width,
                    piece.PIXELS.begin() + static_cast<std::ptrdiff_t>(r) * width);
}

// CGA pixels are twice as tall as wide: its rows are shown twice.
int ROW_REPEAT(const FRAME_BUFFER& frame) { return frame.HEIGHT <= 200 ? 2 : 1; }

// The cell (1-based) under the middle of a glyph whose top left is at x, y.
void MARK_CELL(const FRAME_BUFFER& frame, const GRAPH_TEXT_MARK& m, int& row, int& col) {
    col = static_cast<int>((static_cast<long>(m.X) + 4) * SCREEN_COLS / frame.WIDTH) + 1;
    row = static_cast<int>((static_cast<long>(m.Y) + 4) * SCREEN_ROWS / frame.HEIGHT) + 1;
    col = std::clamp(col, 1, SCREEN_COLS);
    row = std::clamp(row, 1, SCREEN_ROWS);
}

// The pixels that glyphs cover: their characters are shown instead, so their
// dots would only blur the neighbouring cells.
std::vector<bool> GLYPH_PIXELS(const FRAME_BUFFER& frame) {
    std::vector<bool> hidden(frame.PIXELS.size(), false);
    for (const GRAPH_TEXT_MARK& m : frame.MARKS)
        for (int y = std::max(m.Y, 0); y < std::min(m.Y + 8, frame.HEIGHT); y++)
            for (int x = std::max(m.X, 0); x < std::min(m.X + 8, frame.WIDTH); x++)
                hidden[static_cast<std::size_t>(y) * frame.WIDTH + x] = true;
    return hidden;
}

// A dot of the 160 x 100 grid: set when any pixel of its area is not background.
bool DOT_SET(const FRAME_BUFFER& frame, const std::vector<bool>& hidden, int dx, int dy) {
    int dotsWide = SCREEN_COLS * DOT_COLS, dotsHigh = SCREEN_ROWS * DOT_ROWS;
    int x1 = dx * frame.WIDTH / dotsWide, x2 = (dx + 1) * frame.WIDTH / dotsWide;
    int y1 = dy * frame.HEIGHT / dotsHigh, y2 = (dy + 1) * frame.HEIGHT / dotsHigh;
    for (int y = y1; y < y2; y++)
        for (int x = x1; x < x2; x++) {
            std::size_t i = static_cast<std::size_t>(y) * frame.WIDTH + x;
            if (frame.PIXELS[i] != 0 && !hidden[i]) return true;
        }
    return false;
}

// The braille character of a cell, or a blank when no dot is set.
unsigned CELL_BRAILLE(const FRAME_BUFFER& frame, const std::vector<bool>& hidden, int row, int col) {
    static const unsigned BITS[DOT_ROWS][DOT_COLS] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
    unsigned pattern = 0;
    for (int j = 0; j < DOT_ROWS; j++)
        for (int i = 0; i < DOT_COLS; i++)
            if (DOT_SET(frame, hidden, (col - 1) * DOT_COLS + i, (row - 1) * DOT_ROWS + j))
                pattern |= BITS[j][i];
    return pattern == 0 ? ' ' : 0x2800 + pattern;
}

}  // namespace

PICTURE_PLACE PLACE_PICTURE(const FRAME_BUFFER& frame, int cellWidth, int cellHeight) {
    PICTURE_PLACE place;
    if (cellWidth <= 0 || cellHeight <= 0) {
        cellWidth = 6;
        cellHeight = 12;
    }
    place.CELL_WIDTH = cellWidth;
    place.CELL_HEIGHT = cellHeight;
    long double shownWidth = std::max(frame.WIDTH, 1);
    long double shownHeight = std::max(frame.HEIGHT, 1) * ROW_REPEAT(frame);
    // The last row stays free for the terminal's cursor: a picture that
    // reached the bottom row would make the terminal scroll its top away.
    long roomWidth = static_cast<long>(cellWidth) * SCREEN_COLS;
    long roomHeight = static_cast<long>(cellHeight) * (SCREEN_ROWS - 1);
    long double scale = std::min({roomWidth / shownWidth, roomHeight / shownHeight, MAX_PICTURE_SCALE});
    place.SCALE = scale;
    place.WIDTH = std::max(1, static_cast<int>(shownWidth * scale));
    place.HEIGHT = std::max(1, static_cast<int>(shownHeight * scale));
    long left = (roomWidth - place.WIDTH) / 2, top = (roomHeight - place.HEIGHT) / 2;
    place.ROW = static_cast<int>(top / cellHeight) + 1;
    place.COL = static_cast<int>(left / cellWidth) + 1;
    place.PAD_X = static_cast<int>(left % cellWidth);
    place.PAD_Y = static_cast<int>(top % cellHeight);
    return place;
}

bool PIXELS_LEGIBLE(int cellWidth, int cellHeight) {
    FRAME_BUFFER vga;
    vga.WIDTH = 640;
    vga.HEIGHT = 480;
    return cellWidth > 0 && cellHeight > 0 &&
           PLACE_PICTURE(vga, cellWidth, cellHeight).SCALE >= MIN_PICTURE_SCALE;
}

void PICTURE_RASTER(const FRAME_BUFFER& frame, const PICTURE_PLACE& place, DISPLAY_RASTER& image) {
    DISPLAY_RASTER picture;
    DRAW_FOR_DISPLAY(frame, place.WIDTH, place.HEIGHT, picture);
    image.WIDTH = place.PAD_X + place.WIDTH;
    image.HEIGHT = place.PAD_Y + place.HEIGHT;
    image.PIXELS.assign(static_cast<std::size_t>(image.WIDTH) * image.HEIGHT, 0);
    for (int y = 0; y < picture.HEIGHT; y++)
        std::copy_n(
            picture.PIXELS.begin() + static_cast<std::ptrdiff_t>(y) * picture.WIDTH, picture.WIDTH,
            image.PIXELS.begin() + static_cast<std::ptrdiff_t>(y + place.PAD_Y) * image.WIDTH + place.PAD_X);
}

void SIXEL_PICTURE(const FRAME_BUFFER& frame, int cellWidth, int cellHeight, int maxWidth, int maxHeight,
                   std::string& bytes) {
    if (frame.WIDTH <= 0 || frame.HEIGHT <= 0) return;
    PICTURE_PLACE place = PLACE_PICTURE(frame, cellWidth, cellHeight);
    DISPLAY_RASTER raster;
    PICTURE_RASTER(frame, place, raster);
    int pieceWidth = PIECE_SIZE(maxWidth, place.CELL_WIDTH, raster.WIDTH);
    // A sixel image is drawn in bands of six rows, and xterm drops a band
    // that would reach past its limit, even where the band's last rows are
    // below the image.
    int pieceHeight = PIECE_SIZE(maxHeight / SIXEL_BAND * SIXEL_BAND, place.CELL_HEIGHT, raster.HEIGHT);
    if (pieceWidth >= raster.WIDTH && pieceHeight >= raster.HEIGHT) {
        APPEND_CURSOR(bytes, place.ROW, place.COL);
        return APPEND_SIXEL_IMAGE(bytes, frame, raster);
    }
    for (int y = 0; y < raster.HEIGHT; y += pieceHeight)
        for (int x = 0; x < raster.WIDTH; x += pieceWidth) {
            DISPLAY_RASTER piece;
            CUT_RASTER(raster, x, y, std::min(pieceWidth, raster.WIDTH - x),
                       std::min(pieceHeight, raster.HEIGHT - y), piece);
            APPEND_CURSOR(bytes, place.ROW + y / place.CELL_HEIGHT, place.COL + x / place.CELL_WIDTH);
            APPEND_SIXEL_IMAGE(bytes, frame, piece);
        }
}

void KITTY_PICTURE(const FRAME_BUFFER& frame, int cellWidth, int cellHeight, std::string& bytes) {
    if (frame.WIDTH <= 0 || frame.HEIGHT <= 0) return;
    PICTURE_PLACE place = PLACE_PICTURE(frame, cellWidth, cellHeight);
    DISPLAY_RASTER raster;
    PICTURE_RASTER(frame, place, raster);
    std::string rgb;
    rgb.reserve(raster.PIXELS.size() * 3);
    for (unsigned char p : raster.PIXELS) {
        const int* c = COLOUR_RGB(frame, p);
        for (int k = 0; k < 3; k++) rgb += static_cast<char>((c[k] * 255 + 50) / 100);
    }
    // Runs of one pixel go as single copies: a large window's picture is
    // megabytes raw and some tens of kilobytes this way.
    std::string packed;
    ZLIB_OF_RUNS(rgb, 3, packed);
    std::string data = BASE64(packed);
    bytes += KITTY_DELETE;
    APPEND_CURSOR(bytes, place.ROW, place.COL);
    for (std::size_t at = 0; at < data.size(); at += KITTY_CHUNK) {
        bool first = at == 0, last = at + KITTY_CHUNK >= data.size();
        bytes += "\x1b_G";
        if (first) {
            // RGB pixels in a zlib stream, shown at once at the cursor, which stays where it is
            // (so that nothing scrolls), replies only to errors of the
            // terminal (q=2: none at all).
            bytes += "a=T,f=24,o=z,s=" + std::to_string(raster.WIDTH) +
                     ",v=" + std::to_string(raster.HEIGHT) + ",i=" + std::to_string(KITTY_IMAGE_ID) +
                     ",q=2,C=1,";
        }
        bytes += last ? "m=0;" : "m=1;";
        bytes.append(data, at, KITTY_CHUNK);
        bytes += "\x1b\\";
    }
}

void CHARACTER_PICTURE(const FRAME_BUFFER& frame, std::string& bytes) {
    if (frame.WIDTH <= 0 || frame.HEIGHT <= 0) return;
    if (frame.RECORDED) {
        CHARACTER_CELLS recorded;
        RECORDED_CHARACTER_CELLS(frame, recorded);
        for (int r = 1; r <= SCREEN_ROWS; r++) {
            APPEND_CURSOR(bytes, r, 1);
            for (int c = 1; c <= SCREEN_COLS; c++) APPEND_UTF8(bytes, recorded.CELLS[r][c]);
        }
        return;
    }
    unsigned cells[SCREEN_ROWS + 1][SCREEN_COLS + 1] = {};
    std::vector<bool> hidden = GLYPH_PIXELS(frame);
    std::vector<SHAPE_MARK> shapes;
    FIND_SHAPE_MARKS(frame, hidden, shapes);
    for (int r = 1; r <= SCREEN_ROWS; r++)
        for (int c = 1; c <= SCREEN_COLS; c++) cells[r][c] = CELL_BRAILLE(frame, hidden, r, c);
    for (const SHAPE_MARK& s : shapes) cells[s.ROW][s.COL] = s.CHARACTER;
    for (const GRAPH_TEXT_MARK& m : frame.MARKS) {
        int row, col;
        MARK_CELL(frame, m, row, col);
        cells[row][col] = CP437_TO_UNICODE(m.CH);
    }
    for (int r = 1; r <= SCREEN_ROWS; r++) {
        APPEND_CURSOR(bytes, r, 1);
        for (int c = 1; c <= SCREEN_COLS; c++) APPEND_UTF8(bytes, cells[r][c]);
    }
}

void GRAPH_PICTURE_BYTES(const FRAME_BUFFER& frame, bool pixels, std::string& bytes) {
    if (pixels && TERMINAL_KITTY)
        KITTY_PICTURE(frame, TERMINAL_CELL_WIDTH, TERMINAL_CELL_HEIGHT, bytes);
    else if (pixels)
        SIXEL_PICTURE(frame, TERMINAL_CELL_WIDTH, TERMINAL_CELL_HEIGHT, TERMINAL_IMAGE_MAX_WIDTH,
                      TERMINAL_IMAGE_MAX_HEIGHT, bytes);
    else
        CHARACTER_PICTURE(frame, bytes);
}

void SHOW_GRAPH_FRAME(std::string& bytes, bool pixels) { GRAPH_PICTURE_BYTES(GRAPH_FRAME, pixels, bytes); }
