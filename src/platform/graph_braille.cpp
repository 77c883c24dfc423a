// The character picture from the recorded drawing operations.
#include "platform/graph_braille.h"

#include <algorithm>
#include <vector>

#include "platform/cp437.h"
#include "platform/graph_shapes.h"

namespace {

constexpr int DOT_COLS = 2, DOT_ROWS = 4;  // braille dots of a cell
constexpr int DOTS_WIDE = SCREEN_COLS * DOT_COLS, DOTS_HIGH = SCREEN_ROWS * DOT_ROWS;
constexpr unsigned BOTH_CHARACTER = 0x25C9;  // ◉ a disc in a ring
// A circle wider than a cell is drawn in dots, not as one character.
constexpr int SHAPE_CELLS = 1;

// The 160 x 100 dots, with the shapes found in the operations.
struct DOT_GRID {
    const FRAME_BUFFER* FRAME = nullptr;
    std::vector<bool> DOTS = std::vector<bool>(DOTS_WIDE * DOTS_HIGH, false);
    struct SHAPE {
        long long X, Y, RX, RY;  // framebuffer centre and radii
        bool DISC;
    };
    std::vector<SHAPE> SHAPES;
    struct RULE {  // a horizontal line: framebuffer row, columns
        long long Y, X1, X2;
    };
    std::vector<RULE> RULES;
};

int DOT_X(const DOT_GRID& g, long long x) { return static_cast<int>(x * DOTS_WIDE / g.FRAME->WIDTH); }
int DOT_Y(const DOT_GRID& g, long long y) { return static_cast<int>(y * DOTS_HIGH / g.FRAME->HEIGHT); }

bool INSIDE(const GRAPH_RECT& r, long long x, long long y) {
    return x >= r.X1 && x <= r.X2 && y >= r.Y1 && y <= r.Y2;
}

void SET_DOT(DOT_GRID& g, const GRAPH_RECT& clip, long long x, long long y, bool on) {
    if (!INSIDE(clip, x, y) || x < 0 || y < 0 || x >= g.FRAME->WIDTH || y >= g.FRAME->HEIGHT) return;
    g.DOTS[static_cast<std::size_t>(DOT_Y(g, y)) * DOTS_WIDE + DOT_X(g, x)] = on;
}

// The kernel's line, pixel by pixel, each pixel lighting its dot.
void LINE_DOTS(DOT_GRID& g, const GRAPH_OP& op) {
    long long dx = op.X2 - op.X1, dy = op.Y2 - op.Y1;
    long long length = std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy);
    if (length > 4 * (g.FRAME->WIDTH + g.FRAME->HEIGHT)) {  // far off: sample only what can show
        long long steps = 4 * (g.FRAME->WIDTH + g.FRAME->HEIGHT);
        for (long long t = 0; t <= steps; t++)
            SET_DOT(g, op.CLIP, op.X1 + dx * t / steps, op.Y1 + dy * t / steps, true);
        return;
    }
    for (long long t = 0; t <= length; t++) {
        long long x = length == 0 ? op.X1 : op.X1 + (2 * dx * t + (dx < 0 ? -length : length)) / (2 * length);
        long long y = length == 0 ? op.Y1 : op.Y1 + (2 * dy * t + (dy < 0 ? -length : length)) / (2 * length);
        SET_DOT(g, op.CLIP, x, y, true);
    }
    if (op.Y1 == op.Y2) g.RULES.push_back({op.Y1, std::min(op.X1, op.X2), std::max(op.X1, op.X2)});
}

// A large circle in dots, as the kernel drew it: taken from the picture's
// pixels on its outline.
void CIRCLE_DOTS(DOT_GRID& g, const GRAPH_OP& op) {
    const FRAME_BUFFER& f = *g.FRAME;
    for (long long y = std::max(0LL, op.Y1 - op.Y2); y <= std::min<long long>(f.HEIGHT - 1, op.Y1 + op.Y2);
         y++)
        for (long long x = std::max(0LL, op.X1 - op.X2); x <= std::min<long long>(f.WIDTH - 1, op.X1 + op.X2);
             x++)
            if (f.PIXELS[static_cast<std::size_t>(y * f.WIDTH + x)] != 0) SET_DOT(g, op.CLIP, x, y, true);
}

// A fill that is no disc lights the dots of what it reached.
void FILL_DOTS(DOT_GRID& g, const GRAPH_OP& op) {
    const FRAME_BUFFER& f = *g.FRAME;
    for (long long y = op.AREA.Y1; y <= op.AREA.Y2; y++)
        for (long long x = op.AREA.X1; x <= op.AREA.X2; x++)
            if (f.PIXELS[static_cast<std::size_t>(y * f.WIDTH + x)] != 0) SET_DOT(g, op.CLIP, x, y, true);
}

void BAR_DOTS(DOT_GRID& g, const GRAPH_OP& op) {
    for (long long y = op.Y1; y <= op.Y2; y++)
        for (long long x = op.X1; x <= op.X2; x++) SET_DOT(g, op.CLIP, x, y, op.COLOUR != 0);
    if (op.COLOUR != 0) return;
    auto covered = [&](const DOT_GRID::SHAPE& s) {
        return s.X >= op.X1 && s.X <= op.X2 && s.Y >= op.Y1 && s.Y <= op.Y2;
    };
    g.SHAPES.erase(std::remove_if(g.SHAPES.begin(), g.SHAPES.end(), covered), g.SHAPES.end());
}

// The ellipses that a following fill filled from their middle: discs.
std::vector<bool> FILLED_ELLIPSES(const FRAME_BUFFER& f) {
    std::vector<bool> filled(f.OPS.size(), false);
    for (std::size_t i = 0; i < f.OPS.size(); i++) {
        if (f.OPS[i].KIND != OP_FILL) continue;
        for (std::size_t j = i; j-- > 0;) {
            const GRAPH_OP& e = f.OPS[j];
            if (e.KIND != OP_ELLIPSE) continue;
            if (e.X1 == f.OPS[i].X1 && e.Y1 == f.OPS[i].Y1) filled[j] = true;
            break;
        }
    }
    return filled;
}

bool SMALL(const DOT_GRID& g, const GRAPH_OP& e) {
    return e.X2 * SCREEN_COLS <= static_cast<long long>(g.FRAME->WIDTH) * SHAPE_CELLS &&
           e.Y2 * SCREEN_ROWS <= static_cast<long long>(g.FRAME->HEIGHT) * SHAPE_CELLS;
}

DOT_GRID GRID_OF(const FRAME_BUFFER& f) {
    DOT_GRID g;
    g.FRAME = &f;
    std::vector<bool> filled = FILLED_ELLIPSES(f);
    for (std::size_t i = 0; i < f.OPS.size(); i++) {
        const GRAPH_OP& op = f.OPS[i];
        switch (op.KIND) {
            case OP_PIXEL:
                SET_DOT(g, op.CLIP, op.X1, op.Y1, op.COLOUR != 0);
                break;
            case OP_LINE:
                LINE_DOTS(g, op);
                break;
            case OP_ELLIPSE:
                if (!SMALL(g, op))
                    CIRCLE_DOTS(g, op);
                else if (INSIDE(op.CLIP, op.X1, op.Y1))
                    g.SHAPES.push_back({op.X1, op.Y1, op.X2, op.Y2, static_cast<bool>(filled[i])});
                break;
            case OP_BAR:
                BAR_DOTS(g, op);
                break;
            case OP_FILL:
                if (i == 0 || !filled[i - 1] || f.OPS[i - 1].X1 != op.X1 || f.OPS[i - 1].Y1 != op.Y1) {
                    bool discFill = false;
                    for (const DOT_GRID::SHAPE& s : g.SHAPES)
                        discFill |= s.DISC && s.X == op.X1 && s.Y == op.Y1;
                    if (!discFill) FILL_DOTS(g, op);
                }
                break;
            case OP_TEXT:
                break;  // shown as characters, from the picture's marks
        }
    }
    return g;
}

unsigned CELL_PATTERN(const DOT_GRID& g, int row, int col) {
    static const unsigned BITS[DOT_ROWS][DOT_COLS] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
    unsigned pattern = 0;
    for (int j = 0; j < DOT_ROWS; j++)
        for (int i = 0; i < DOT_COLS; i++) {
            int dx = (col - 1) * DOT_COLS + i, dy = (row - 1) * DOT_ROWS + j;
            if (g.DOTS[static_cast<std::size_t>(dy) * DOTS_WIDE + dx]) pattern |= BITS[j][i];
        }
    return pattern;
}

// The dots that a disc covers inside the cell row, col.
unsigned DISC_PATTERN(const DOT_GRID& g, const DOT_GRID::SHAPE& s, int row, int col) {
    static const unsigned BITS[DOT_ROWS][DOT_COLS] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
    int x1 = DOT_X(g, std::max(0LL, s.X - s.RX)),
        x2 = DOT_X(g, std::min<long long>(g.FRAME->WIDTH - 1, s.X + s.RX));
    int y1 = DOT_Y(g, std::max(0LL, s.Y - s.RY)),
        y2 = DOT_Y(g, std::min<long long>(g.FRAME->HEIGHT - 1, s.Y + s.RY));
    unsigned pattern = 0;
    for (int j = 0; j < DOT_ROWS; j++)
        for (int i = 0; i < DOT_COLS; i++) {
            int dx = (col - 1) * DOT_COLS + i, dy = (row - 1) * DOT_ROWS + j;
            if (dx >= x1 && dx <= x2 && dy >= y1 && dy <= y2) pattern |= BITS[j][i];
        }
    return pattern;
}

int CELL_ROW(const DOT_GRID& g, long long y) { return DOT_Y(g, y) / DOT_ROWS + 1; }
int CELL_COL(const DOT_GRID& g, long long x) { return DOT_X(g, x) / DOT_COLS + 1; }

// The row a shape's character stands on: its own, or the next one away
// from a horizontal line that runs through its cell.
int SHAPE_ROW(const DOT_GRID& g, const DOT_GRID::SHAPE& s) {
    int row = CELL_ROW(g, s.Y), col = CELL_COL(g, s.X);
    for (const DOT_GRID::RULE& r : g.RULES) {
        if (r.Y < 0 || r.Y >= g.FRAME->HEIGHT || CELL_ROW(g, r.Y) != row) continue;
        if (col < CELL_COL(g, std::max(0LL, r.X1)) ||
            col > CELL_COL(g, std::min<long long>(g.FRAME->WIDTH - 1, r.X2)))
            continue;
        int moved = r.Y > s.Y ? row - 1 : r.Y < s.Y ? row + 1 : row;
        return std::clamp(moved, 1, SCREEN_ROWS);
    }
    return row;
}

// The texts drawn on one pixel row: a line of text, from column FIRST to LAST.
struct TEXT_LINE {
    int Y = 0, ROW = 0, FIRST = SCREEN_COLS + 1, LAST = 0;
};

bool RULE_UNDER_TEXT(const DOT_GRID& g, const TEXT_LINE& t) {
    for (const DOT_GRID::RULE& r : g.RULES) {
        if (r.Y >= t.Y || r.Y < 0 || CELL_ROW(g, r.Y) != t.ROW) continue;
        int x1 = CELL_COL(g, std::max(0LL, r.X1)),
            x2 = CELL_COL(g, std::min<long long>(g.FRAME->WIDTH - 1, r.X2));
        if (x1 <= t.LAST && x2 >= t.FIRST) return true;
    }
    return false;
}

// Each character in the row of its top pixel, the column of its middle. A
// line of text whose row holds a horizontal line drawn above the text (an
// axis over its labels) moves down one row, when that row is free there,
// so that the labels do not hide the axis.
void PLACE_TEXTS(const DOT_GRID& g, const FRAME_BUFFER& frame, CHARACTER_CELLS& cells) {
    std::vector<TEXT_LINE> lines;
    for (const GRAPH_TEXT_MARK& m : frame.MARKS) {
        if (m.X < 0 || m.Y < 0 || m.X >= frame.WIDTH || m.Y >= frame.HEIGHT) continue;
        auto it = std::find_if(lines.begin(), lines.end(), [&](const TEXT_LINE& t) { return t.Y == m.Y; });
        if (it == lines.end()) it = lines.insert(lines.end(), TEXT_LINE{m.Y, CELL_ROW(g, m.Y)});
        int col = CELL_COL(g, std::min(m.X + 4, frame.WIDTH - 1));
        it->FIRST = std::min(it->FIRST, col);
        it->LAST = std::max(it->LAST, col);
    }
    for (TEXT_LINE& t : lines) {
        if (t.ROW >= SCREEN_ROWS || !RULE_UNDER_TEXT(g, t)) continue;
        bool free = std::none_of(lines.begin(), lines.end(), [&](const TEXT_LINE& o) {
            return &o != &t && o.ROW == t.ROW + 1 && o.FIRST <= t.LAST && o.LAST >= t.FIRST;
        });
        if (free) t.ROW++;
    }
    for (const GRAPH_TEXT_MARK& m : frame.MARKS) {
        if (m.X < 0 || m.Y < 0 || m.X >= frame.WIDTH || m.Y >= frame.HEIGHT) continue;
        auto it = std::find_if(lines.begin(), lines.end(), [&](const TEXT_LINE& t) { return t.Y == m.Y; });
        cells.CELLS[it->ROW][CELL_COL(g, std::min(m.X + 4, frame.WIDTH - 1))] = CP437_TO_UNICODE(m.CH);
    }
}

// The discs and rings of the drawing by character cell, with the dots a disc
// adds to the braille pattern of its cell.
struct SHAPES_BY_CELL {
    bool DISC[SCREEN_ROWS + 1][SCREEN_COLS + 1];
    bool RING[SCREEN_ROWS + 1][SCREEN_COLS + 1];
    unsigned DISC_DOTS[SCREEN_ROWS + 1][SCREEN_COLS + 1];
};

void MARK_SHAPE_CELLS(const DOT_GRID& g, const FRAME_BUFFER& frame, SHAPES_BY_CELL& shapes) {
    for (const DOT_GRID::SHAPE& s : g.SHAPES) {
        if (s.X < 0 || s.Y < 0 || s.X >= frame.WIDTH || s.Y >= frame.HEIGHT) continue;
        int row = SHAPE_ROW(g, s), col = CELL_COL(g, s.X);
        (s.DISC ? shapes.DISC : shapes.RING)[row][col] = true;
        if (!s.DISC) continue;
        if (row == CELL_ROW(g, s.Y))
            shapes.DISC_DOTS[row][col] |= DISC_PATTERN(g, s, row, col);
        else
            shapes.DISC_DOTS[row][col] |= 0x1B;  // moved: its middle dots
    }
}

// A cell with a disc and a ring shows both; a disc keeps the line's dots of
// its cell when there are any.
unsigned CELL_CHARACTER(const SHAPES_BY_CELL& shapes, int r, int c, unsigned dots) {
    bool disc = shapes.DISC[r][c], ring = shapes.RING[r][c];
    if (disc && ring) return BOTH_CHARACTER;
    if (disc) return dots ? 0x2800 + (dots | shapes.DISC_DOTS[r][c]) : DISC_CHARACTER;
    if (ring) return RING_CHARACTER;
    return dots ? 0x2800 + dots : ' ';
}

}  // namespace

void RECORDED_CHARACTER_CELLS(const FRAME_BUFFER& frame, CHARACTER_CELLS& cells) {
    DOT_GRID g = GRID_OF(frame);
    SHAPES_BY_CELL shapes{};
    MARK_SHAPE_CELLS(g, frame, shapes);
    for (int r = 1; r <= SCREEN_ROWS; r++)
        for (int c = 1; c <= SCREEN_COLS; c++)
            cells.CELLS[r][c] = CELL_CHARACTER(shapes, r, c, CELL_PATTERN(g, r, c));
    PLACE_TEXTS(g, frame, cells);
}
