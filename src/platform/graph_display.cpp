// Terminal bytes of the graphics picture. Escape sequences used:
//   ESC [ row ; col H   cursor to a cell (1-based)
//   ESC P q ... ESC \   a sixel image: '"1;1;w;h' gives its size in pixels,
//                       "#n;2;r;g;b" defines colour register n (percent),
//                       "#n" selects a colour, the
//                       characters 63..126 carry six pixels of a column,
//                       "!count" repeats the next one, "$" returns to the
//                       start of the band, "-" moves to the next band.
#include "platform/graph_display.h"

#include <algorithm>
#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/graph_shapes.h"

namespace {

constexpr int SIXEL_BAND = 6;
constexpr int DOT_COLS = 2, DOT_ROWS = 4;  // braille dots of a cell

// The 16 colours of the EGA/VGA default palette, in percent of full intensity.
const int PALETTE[16][3] = {
    {0, 0, 0},    {0, 0, 67},    {0, 67, 0},    {0, 67, 67},    {67, 0, 0},    {67, 0, 67},
    {67, 33, 0},  {67, 67, 67},  {33, 33, 33},  {33, 33, 100},  {33, 100, 33}, {33, 100, 100},
    {100, 33, 33}, {100, 33, 100}, {100, 100, 33}, {100, 100, 100}};

void APPEND_NUMBER(std::string& bytes, long n) { bytes += std::to_string(n); }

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

int PIXEL(const FRAME_BUFFER& frame, int x, int y) {
    return frame.PIXELS[static_cast<std::size_t>(y) * frame.WIDTH + x];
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

// The picture as the sixel image shows it, one colour number per pixel.
struct SIXEL_RASTER {
    int WIDTH = 0, HEIGHT = 0;
    std::vector<unsigned char> PIXELS;  // row by row
};

// The colour of the target pixel over a source area: the colour drawn most
// in it, background only when nothing is drawn there, so that one-pixel lines
// and small discs survive the reduction.
int AREA_COLOUR(const FRAME_BUFFER& frame, int x1, int x2, int y1, int y2) {
    int counts[16] = {};
    for (int y = y1; y < y2; y++)
        for (int x = x1; x < x2; x++) counts[PIXEL(frame, x, y) & 15]++;
    int best = 0;
    for (int c = 1; c < 16; c++)
        if (counts[c] > 0 && (best == 0 || counts[c] > counts[best])) best = c;
    return best;
}

// The framebuffer reduced to width x height pixels of the shown picture,
// whose rows are each framebuffer row repeated `repeat` times.
SIXEL_RASTER REDUCE(const FRAME_BUFFER& frame, int repeat, int width, int height) {
    SIXEL_RASTER raster;
    raster.WIDTH = width;
    raster.HEIGHT = height;
    raster.PIXELS.assign(static_cast<std::size_t>(width) * height, 0);
    long shown_height = static_cast<long>(frame.HEIGHT) * repeat;
    for (int ty = 0; ty < height; ty++) {
        int y1 = static_cast<int>(ty * shown_height / height / repeat);
        int y2 = static_cast<int>(((ty + 1) * shown_height / height + repeat - 1) / repeat);
        for (int tx = 0; tx < width; tx++) {
            int x1 = static_cast<int>(static_cast<long>(tx) * frame.WIDTH / width);
            int x2 = static_cast<int>(static_cast<long>(tx + 1) * frame.WIDTH / width);
            raster.PIXELS[static_cast<std::size_t>(ty) * width + tx] =
                static_cast<unsigned char>(AREA_COLOUR(frame, x1, x2, y1, y2));
        }
    }
    return raster;
}

void APPEND_SIXEL_BAND(std::string& bytes, const SIXEL_RASTER& raster, int top) {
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

void APPEND_PALETTE(std::string& bytes, const FRAME_BUFFER& frame, const SIXEL_RASTER& raster) {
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
    int dots_wide = SCREEN_COLS * DOT_COLS, dots_high = SCREEN_ROWS * DOT_ROWS;
    int x1 = dx * frame.WIDTH / dots_wide, x2 = (dx + 1) * frame.WIDTH / dots_wide;
    int y1 = dy * frame.HEIGHT / dots_high, y2 = (dy + 1) * frame.HEIGHT / dots_high;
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

void SIXEL_SIZE(const FRAME_BUFFER& frame, int cell_width, int cell_height, int& width, int& height) {
    if (cell_width <= 0 || cell_height <= 0) {
        cell_width = 6;
        cell_height = 12;
    }
    long shown_width = frame.WIDTH, shown_height = static_cast<long>(frame.HEIGHT) * ROW_REPEAT(frame);
    long room_width = static_cast<long>(cell_width) * SCREEN_COLS;
    // The picture leaves the last row free: a sixel image that reaches the
    // bottom row puts the cursor below it, and the terminal scrolls the
    // picture's top away.
    long room_height = static_cast<long>(cell_height) * (SCREEN_ROWS - 1);
    long w = shown_width, h = shown_height;
    if (w > room_width) {  // shrink evenly, so that the picture keeps its shape
        h = h * room_width / w;
        w = room_width;
    }
    if (h > room_height) {
        w = w * room_height / h;
        h = room_height;
    }
    width = static_cast<int>(std::max(w, 1L));
    height = static_cast<int>(std::max(h, 1L));
}

void SIXEL_PICTURE(const FRAME_BUFFER& frame, int cell_width, int cell_height, std::string& bytes) {
    if (frame.WIDTH <= 0 || frame.HEIGHT <= 0) return;
    int width, height;
    SIXEL_SIZE(frame, cell_width, cell_height, width, height);
    SIXEL_RASTER raster = REDUCE(frame, ROW_REPEAT(frame), width, height);
    APPEND_CURSOR(bytes, 1, 1);
    bytes += "\x1bPq\"1;1;";
    APPEND_NUMBER(bytes, width);
    bytes += ';';
    APPEND_NUMBER(bytes, height);
    APPEND_PALETTE(bytes, frame, raster);
    for (int top = 0; top < height; top += SIXEL_BAND) {
        if (top > 0) bytes += '-';
        APPEND_SIXEL_BAND(bytes, raster, top);
    }
    bytes += "\x1b\\";
}

void CHARACTER_PICTURE(const FRAME_BUFFER& frame, std::string& bytes) {
    if (frame.WIDTH <= 0 || frame.HEIGHT <= 0) return;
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

void GRAPH_PICTURE_BYTES(const FRAME_BUFFER& frame, bool sixel, std::string& bytes) {
    if (sixel)
        SIXEL_PICTURE(frame, TERMINAL_CELL_WIDTH, TERMINAL_CELL_HEIGHT, bytes);
    else
        CHARACTER_PICTURE(frame, bytes);
}

void SHOW_GRAPH_FRAME(std::string& bytes, bool sixel) { GRAPH_PICTURE_BYTES(GRAPH_FRAME, sixel, bytes); }
