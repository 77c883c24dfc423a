// The graphics kernel's drawing operations. Each works in absolute pixels
// after adding the viewport origin, in wide integers so that no argument can
// overflow, and changes pixels only inside the clipping rectangle, which
// always lies inside the framebuffer. Loops run over the visible part only,
// so huge coordinates cost no time.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/console.h"
#include "platform/font8x8.h"
#include "platform/frontend.h"
#include "platform/graph.h"
#include "platform/graph_state.h"

namespace {

__extension__ typedef __int128 WIDE;  // products of two coordinate differences

bool CHANGED = false;  // the current operation changed the picture

// Starts a drawing operation; false (and GR_NO_INIT_GRAPH) outside graphics.
bool BEGIN_DRAWING() {
    CHANGED = false;
    if (GRAPH_KERNEL.ACTIVE) return true;
    GRAPH_KERNEL.RESULT = GR_NO_INIT_GRAPH;
    return false;
}

void END_DRAWING() {
    if (CHANGED) GRAPHICS_GENERATION++;
}

// Keeps the operation for a display that draws the picture again.
void RECORD(GRAPH_OP_KIND kind, long long x1, long long y1, long long x2, long long y2, int colour) {
    GRAPH_OP op;
    op.KIND = kind;
    op.X1 = x1;
    op.Y1 = y1;
    op.X2 = x2;
    op.Y2 = y2;
    op.COLOUR = colour;
    op.CLIP = GRAPH_KERNEL.CLIP;
    GRAPH_FRAME.OPS.push_back(op);
}

bool INSIDE(const GRAPH_RECT& r, long long x, long long y) {
    return x >= r.X1 && x <= r.X2 && y >= r.Y1 && y <= r.Y2;
}

unsigned char& PIXEL_AT(long long x, long long y) {
    return GRAPH_FRAME.PIXELS[static_cast<std::size_t>(y * GRAPH_FRAME.WIDTH + x)];
}

void PLOT(long long x, long long y, int colour) {
    if (!INSIDE(GRAPH_KERNEL.CLIP, x, y)) return;
    unsigned char& pixel = PIXEL_AT(x, y);
    auto value = static_cast<unsigned char>(colour);
    if (pixel == value) return;
    pixel = value;
    CHANGED = true;
}

int COLOUR_NUMBER(int colour) { return colour & GRAPH_KERNEL.MAX_COLOUR; }

long long ABS_X(int x) { return static_cast<long long>(GRAPH_KERNEL.ORG_X) + x; }
long long ABS_Y(int y) { return static_cast<long long>(GRAPH_KERNEL.ORG_Y) + y; }

// The steps t in 0..length along an axis from start in direction step that
// land between low and high.
bool VISIBLE_STEPS(long long start, int step, long long length, long long low, long long high,
                   long long& first, long long& last) {
    first = step > 0 ? low - start : start - high;
    last = step > 0 ? high - start : start - low;
    if (first < 0) first = 0;
    if (last > length) last = length;
    return first <= last;
}

// Bresenham's line with both end points: along the longer axis one pixel per
// step, the other coordinate rounded to the nearest pixel (halves away from
// the start).
void LINE_ABS(long long x1, long long y1, long long x2, long long y2) {
    long long dx = x2 - x1, dy = y2 - y1;
    long long adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    const GRAPH_RECT& c = GRAPH_KERNEL.CLIP;
    bool xMajor = adx >= ady;
    long long length = xMajor ? adx : ady, minor = xMajor ? ady : adx;
    long long first, last;
    bool visible = xMajor ? VISIBLE_STEPS(x1, sx, length, c.X1, c.X2, first, last)
                          : VISIBLE_STEPS(y1, sy, length, c.Y1, c.Y2, first, last);
    if (!visible) return;
    for (long long t = first; t <= last; t++) {
        long long off = length == 0 ? 0
                                    : static_cast<long long>((2 * static_cast<WIDE>(t) * minor + length) /
                                                             (2 * static_cast<WIDE>(length)));
        if (xMajor)
            PLOT(x1 + sx * t, y1 + sy * off, GRAPH_KERNEL.COLOUR);
        else
            PLOT(x1 + sx * off, y1 + sy * t, GRAPH_KERNEL.COLOUR);
    }
}

long long ROUND_HALF(long double r, long double part) {
    long double q = 1.0L - part * part;
    return std::llround(r * std::sqrt(q < 0 ? 0.0L : q));
}

// An ellipse of radii rx, ry: sampled once per column and once per row, so
// that the outline has no gaps that a flood fill could leak through.
void ELLIPSE_ABS(long long cx, long long cy, long long rx, long long ry) {
    const GRAPH_RECT& c = GRAPH_KERNEL.CLIP;
    int colour = GRAPH_KERNEL.COLOUR;
    long long lo = std::max(-rx, c.X1 - cx), hi = std::min(rx, c.X2 - cx);
    for (long long d = lo; d <= hi; d++) {
        long long h = rx == 0 ? ry
                              : ROUND_HALF(static_cast<long double>(ry),
                                           static_cast<long double>(d) / static_cast<long double>(rx));
        PLOT(cx + d, cy - h, colour);
        PLOT(cx + d, cy + h, colour);
    }
    lo = std::max(-ry, c.Y1 - cy);
    hi = std::min(ry, c.Y2 - cy);
    for (long long d = lo; d <= hi; d++) {
        long long w = ry == 0 ? rx
                              : ROUND_HALF(static_cast<long double>(rx),
                                           static_cast<long double>(d) / static_cast<long double>(ry));
        PLOT(cx - w, cy + d, colour);
        PLOT(cx + w, cy + d, colour);
    }
}

int FILL_VALUE() { return GRAPH_KERNEL.FILL_PATTERN == EMPTY_FILL ? 0 : GRAPH_KERNEL.FILL_COLOUR; }

// A character mark whose glyph a bar covers wholly is gone with its pixels.
void DROP_COVERED_MARKS(const GRAPH_RECT& r) {
    auto& marks = GRAPH_FRAME.MARKS;
    std::size_t kept = 0;
    for (const GRAPH_TEXT_MARK& m : marks) {
        bool covered = INSIDE(r, m.X, m.Y) && INSIDE(r, m.X + FONT_SIZE - 1, m.Y + FONT_SIZE - 1);
        if (!covered) marks[kept++] = m;
    }
    if (kept != marks.size()) CHANGED = true;
    marks.resize(kept);
}

void SET_MARK(int x, int y, unsigned char ch) {
    CHANGED = true;
    for (GRAPH_TEXT_MARK& m : GRAPH_FRAME.MARKS)
        if (m.X == x && m.Y == y) {
            m.CH = ch;
            return;
        }
    GRAPH_FRAME.MARKS.push_back({x, y, ch});
}

// A mark is kept for each character of the text from its first to its last
// non-blank one: blanks between words belong to the text, the padding
// around it does not (it must not hide lines beside a label).
// false when clipping leaves the character out.
bool DRAW_CHAR(long long x, long long y, unsigned char ch, bool marked) {
    const GRAPH_RECT& c = GRAPH_KERNEL.CLIP;
    if (!INSIDE(c, x, y) || !INSIDE(c, x + FONT_SIZE - 1, y + FONT_SIZE - 1)) return false;
    for (int r = 0; r < FONT_SIZE; r++) {
        unsigned char bits = FONT_ROW(ch, r);
        for (int col = 0; col < FONT_SIZE; col++)
            if (bits & (0x80 >> col)) PLOT(x + col, y + r, GRAPH_KERNEL.COLOUR);
    }
    if (marked) SET_MARK(static_cast<int>(x), static_cast<int>(y), ch);
    return true;
}

// One run of the scanline fill: the pixels that are neither border nor done.
struct FLOOD_WORK {
    int BORDER;
    std::vector<unsigned char> DONE;
    bool OPEN(long long x, long long y) const {
        std::size_t i = static_cast<std::size_t>(y * GRAPH_FRAME.WIDTH + x);
        return !DONE[i] && GRAPH_FRAME.PIXELS[i] != BORDER;
    }
};

// Pushes the first pixel of every open run of row y between x1 and x2.
void PUSH_RUNS(FLOOD_WORK& w, std::vector<std::pair<long long, long long>>& todo, long long x1, long long x2,
               long long y) {
    if (!INSIDE(GRAPH_KERNEL.CLIP, x1, y)) return;
    for (long long x = x1; x <= x2; x++)
        if (w.OPEN(x, y) && (x == x1 || !w.OPEN(x - 1, y))) todo.push_back({x, y});
}

// Widens r (empty at first) to hold the pixels left..right of row y.
void STRETCH(GRAPH_RECT& r, long long left, long long right, long long y) {
    auto l = static_cast<int>(left), rt = static_cast<int>(right), row = static_cast<int>(y);
    if (r.X1 > r.X2) {
        r = {l, row, rt, row};
        return;
    }
    r.X1 = std::min(r.X1, l);
    r.X2 = std::max(r.X2, rt);
    r.Y1 = std::min(r.Y1, row);
    r.Y2 = std::max(r.Y2, row);
}

}  // namespace

void SET_VIEW_PORT(int x1, int y1, int x2, int y2, bool clip) {
    if (!BEGIN_DRAWING()) return;
    int maxX = GET_MAX_X(), maxY = GET_MAX_Y();
    if (x1 > x2 || y1 > y2 || x1 > maxX || y1 > maxY || x2 < 0 || y2 < 0) {
        GRAPH_KERNEL.RESULT = GR_ERROR;
        return;
    }
    GRAPH_KERNEL.ORG_X = x1;
    GRAPH_KERNEL.ORG_Y = y1;
    GRAPH_KERNEL.VIEW = {std::max(x1, 0), std::max(y1, 0), std::min(x2, maxX), std::min(y2, maxY)};
    GRAPH_KERNEL.CLIP = clip ? GRAPH_KERNEL.VIEW : GRAPH_RECT{0, 0, maxX, maxY};
}

int GET_COLOR() { return GRAPH_KERNEL.COLOUR; }

void SET_FILL_STYLE(int pattern, int colour) {
    if (pattern < EMPTY_FILL || pattern > USER_FILL) {
        GRAPH_KERNEL.RESULT = GR_ERROR;
        return;
    }
    GRAPH_KERNEL.FILL_PATTERN = pattern;
    GRAPH_KERNEL.FILL_COLOUR = COLOUR_NUMBER(colour);
}

void PUT_PIXEL(int x, int y, int colour) {
    if (!BEGIN_DRAWING()) return;
    PLOT(ABS_X(x), ABS_Y(y), COLOUR_NUMBER(colour));
    RECORD(OP_PIXEL, ABS_X(x), ABS_Y(y), 0, 0, COLOUR_NUMBER(colour));
    END_DRAWING();
}

int GET_PIXEL(int x, int y) {
    long long ax = ABS_X(x), ay = ABS_Y(y);
    if (ax < 0 || ay < 0 || ax >= GRAPH_FRAME.WIDTH || ay >= GRAPH_FRAME.HEIGHT) return 0;
    return PIXEL_AT(ax, ay);
}

void LINE(int x1, int y1, int x2, int y2) {
    if (!BEGIN_DRAWING()) return;
    LINE_ABS(ABS_X(x1), ABS_Y(y1), ABS_X(x2), ABS_Y(y2));
    RECORD(OP_LINE, ABS_X(x1), ABS_Y(y1), ABS_X(x2), ABS_Y(y2), GRAPH_KERNEL.COLOUR);
    END_DRAWING();
}

void RECTANGLE(int x1, int y1, int x2, int y2) {
    if (!BEGIN_DRAWING()) return;
    long long l = ABS_X(x1), t = ABS_Y(y1), r = ABS_X(x2), b = ABS_Y(y2);
    LINE_ABS(l, t, r, t);
    LINE_ABS(r, t, r, b);
    LINE_ABS(r, b, l, b);
    LINE_ABS(l, b, l, t);
    RECORD(OP_LINE, l, t, r, t, GRAPH_KERNEL.COLOUR);
    RECORD(OP_LINE, r, t, r, b, GRAPH_KERNEL.COLOUR);
    RECORD(OP_LINE, r, b, l, b, GRAPH_KERNEL.COLOUR);
    RECORD(OP_LINE, l, b, l, t, GRAPH_KERNEL.COLOUR);
    END_DRAWING();
}

void CIRCLE(int x, int y, int radius) {
    if (!BEGIN_DRAWING() || radius < 0) return;
    long long rx = radius;
    long long ry = (rx * GRAPH_KERNEL.XASP + GRAPH_KERNEL.YASP / 2) / GRAPH_KERNEL.YASP;
    ELLIPSE_ABS(ABS_X(x), ABS_Y(y), rx, ry);
    RECORD(OP_ELLIPSE, ABS_X(x), ABS_Y(y), rx, ry, GRAPH_KERNEL.COLOUR);
    END_DRAWING();
}

void BAR(int x1, int y1, int x2, int y2) {
    if (!BEGIN_DRAWING()) return;
    const GRAPH_RECT& c = GRAPH_KERNEL.CLIP;
    long long l = std::min(ABS_X(x1), ABS_X(x2)), r = std::max(ABS_X(x1), ABS_X(x2));
    long long t = std::min(ABS_Y(y1), ABS_Y(y2)), b = std::max(ABS_Y(y1), ABS_Y(y2));
    l = std::max<long long>(l, c.X1);
    r = std::min<long long>(r, c.X2);
    t = std::max<long long>(t, c.Y1);
    b = std::min<long long>(b, c.Y2);
    if (l > r || t > b) return;
    int value = FILL_VALUE();
    for (long long y = t; y <= b; y++)
        for (long long x = l; x <= r; x++) PLOT(x, y, value);
    DROP_COVERED_MARKS({static_cast<int>(l), static_cast<int>(t), static_cast<int>(r), static_cast<int>(b)});
    RECORD(OP_BAR, l, t, r, b, value);
    END_DRAWING();
}

// A scanline fill with its own stack instead of recursion: every pixel is
// filled once and pushed at most twice (from the rows above and below), so
// the memory is bounded by the size of the picture.
void FLOOD_FILL(int x, int y, int border) {
    if (!BEGIN_DRAWING()) return;
    const GRAPH_RECT& c = GRAPH_KERNEL.CLIP;
    FLOOD_WORK w{COLOUR_NUMBER(border), std::vector<unsigned char>(GRAPH_FRAME.PIXELS.size(), 0)};
    std::vector<std::pair<long long, long long>> todo;
    long long sx = ABS_X(x), sy = ABS_Y(y);
    if (INSIDE(c, sx, sy)) todo.push_back({sx, sy});
    int value = FILL_VALUE();
    GRAPH_RECT reached;
    while (!todo.empty()) {
        auto [px, py] = todo.back();
        todo.pop_back();
        if (!w.OPEN(px, py)) continue;
        long long left = px, right = px;
        while (left > c.X1 && w.OPEN(left - 1, py)) left--;
        while (right < c.X2 && w.OPEN(right + 1, py)) right++;
        for (long long fx = left; fx <= right; fx++) {
            w.DONE[static_cast<std::size_t>(py * GRAPH_FRAME.WIDTH + fx)] = 1;
            PLOT(fx, py, value);
        }
        STRETCH(reached, left, right, py);
        PUSH_RUNS(w, todo, left, right, py - 1);
        PUSH_RUNS(w, todo, left, right, py + 1);
    }
    RECORD(OP_FILL, sx, sy, 0, 0, value);
    GRAPH_FRAME.OPS.back().BORDER = w.BORDER;
    GRAPH_FRAME.OPS.back().AREA = reached;
    END_DRAWING();
}

void OUT_TEXT_XY(int x, int y, const TEXT& text) {
    if (!BEGIN_DRAWING()) return;
    long long ay = ABS_Y(y);
    std::size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
    TEXT drawn = text;
    for (std::size_t i = 0; i < text.size(); i++)
        if (!DRAW_CHAR(ABS_X(x) + static_cast<long long>(i) * FONT_SIZE, ay,
                       static_cast<unsigned char>(text[i]), first != TEXT::npos && i >= first && i <= last))
            drawn[i] = 0;
    RECORD(OP_TEXT, ABS_X(x), ay, 0, 0, GRAPH_KERNEL.COLOUR);
    GRAPH_FRAME.OPS.back().CHARS = drawn;
    END_DRAWING();
}
