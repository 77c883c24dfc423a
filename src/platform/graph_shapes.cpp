// Filled discs and small rings of a graphics picture, found in its pixels
// alone, for the character display.
#include "platform/graph_shapes.h"

#include <algorithm>
#include <climits>
#include <map>
#include <utility>

#include "platform/console.h"

namespace {

std::size_t INDEX(const FRAME_BUFFER& f, int x, int y) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(f.WIDTH) + static_cast<std::size_t>(x);
}

bool INSIDE(const FRAME_BUFFER& f, int x, int y) { return x >= 0 && y >= 0 && x < f.WIDTH && y < f.HEIGHT; }

bool DRAWN(const FRAME_BUFFER& f, const std::vector<bool>& hidden, int x, int y) {
    return INSIDE(f, x, y) && f.PIXELS[INDEX(f, x, y)] != 0 && !hidden[INDEX(f, x, y)];
}

bool SOLID(const FRAME_BUFFER& f, const std::vector<bool>& hidden, int x, int y) {
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++)
            if (!DRAWN(f, hidden, x + dx, y + dy)) return false;
    return true;
}

// What one connected group of pixels covers.
struct GROUP {
    int SIZE = 0;
    int X1 = INT_MAX, Y1 = INT_MAX, X2 = INT_MIN, Y2 = INT_MIN;
    bool OPEN = false;                        // reaches the edge of the picture or a text
    std::vector<std::pair<int, int>> PIXELS;  // kept for the cores of discs only
};

SHAPE_MARK MARK_AT(const FRAME_BUFFER& f, int x, int y, unsigned character) {
    return {y * SCREEN_ROWS / f.HEIGHT + 1, x * SCREEN_COLS / f.WIDTH + 1, character};
}

// A neighbour of a group's pixel: another member to collect, or a sign that
// the group is open (the picture's edge, or a text next to it).
template <typename MEMBER>
void VISIT_NEIGHBOUR(const FRAME_BUFFER& f, const std::vector<bool>& texts, int nx, int ny, MEMBER member,
                     std::vector<bool>& done, std::vector<std::pair<int, int>>& todo, GROUP& g) {
    if (!INSIDE(f, nx, ny)) {
        g.OPEN = true;
    } else if (member(nx, ny)) {
        if (!done[INDEX(f, nx, ny)]) {
            done[INDEX(f, nx, ny)] = true;
            todo.push_back({nx, ny});
        }
    } else if (texts[INDEX(f, nx, ny)]) {
        g.OPEN = true;
    }
}

// Collects the group of member pixels connected to x, y (eight neighbours
// when diagonal, else four), marking them in done.
template <typename MEMBER>
GROUP COLLECT(const FRAME_BUFFER& f, const std::vector<bool>& texts, int x, int y, bool diagonal,
              MEMBER member, std::vector<bool>& done) {
    GROUP g;
    std::vector<std::pair<int, int>> todo{{x, y}};
    done[INDEX(f, x, y)] = true;
    while (!todo.empty()) {
        auto [px, py] = todo.back();
        todo.pop_back();
        g.SIZE++;
        g.X1 = std::min(g.X1, px);
        g.X2 = std::max(g.X2, px);
        g.Y1 = std::min(g.Y1, py);
        g.Y2 = std::max(g.Y2, py);
        if (diagonal) g.PIXELS.push_back({px, py});
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++) {
                if ((dx == 0 && dy == 0) || (!diagonal && dx != 0 && dy != 0)) continue;
                VISIT_NEIGHBOUR(f, texts, px + dx, py + dy, member, done, todo, g);
            }
    }
    return g;
}

void HIDE_AREA(const FRAME_BUFFER& f, int x1, int y1, int x2, int y2, std::vector<bool>& hidden) {
    for (int y = std::max(y1, 0); y <= std::min(y2, f.HEIGHT - 1); y++)
        for (int x = std::max(x1, 0); x <= std::min(x2, f.WIDTH - 1); x++) hidden[INDEX(f, x, y)] = true;
}

bool CORE_IN_AREA(const FRAME_BUFFER& f, const std::vector<bool>& core, int x1, int y1, int x2, int y2) {
    for (int y = std::max(y1, 0); y <= std::min(y2, f.HEIGHT - 1); y++)
        for (int x = std::max(x1, 0); x <= std::min(x2, f.WIDTH - 1); x++)
            if (core[INDEX(f, x, y)]) return true;
    return false;
}

// A hole among discs is a gap between them, not a ring: the discs of the
// diagrams lie at most this far from their core.
constexpr int DISC_REACH_X = 2, DISC_REACH_Y = 1;

// The closed holes of background small enough to be the inside of a ring
// and far enough from every disc not to be a gap between discs.
template <typename BACKGROUND>
std::vector<GROUP> FIND_RINGS(const FRAME_BUFFER& f, const std::vector<bool>& texts,
                              const std::vector<bool>& core, BACKGROUND background) {
    std::vector<GROUP> rings;
    std::vector<bool> done(f.PIXELS.size(), false);
    for (int y = 0; y < f.HEIGHT; y++)
        for (int x = 0; x < f.WIDTH; x++) {
            if (done[INDEX(f, x, y)] || !background(x, y)) continue;
            GROUP g = COLLECT(f, texts, x, y, false, background, done);
            bool ring = !g.OPEN && g.SIZE <= HOLE_PIXELS && g.X2 - g.X1 + 1 >= RING_HOLE_WIDTH &&
                        !CORE_IN_AREA(f, core, g.X1 - DISC_REACH_X - 1, g.Y1 - DISC_REACH_Y - 1,
                                      g.X2 + DISC_REACH_X + 1, g.Y2 + DISC_REACH_Y + 1);
            if (ring) rings.push_back(g);
        }
    return rings;
}

// A disc shows at the middle of its core, and a cluster of discs also in
// every cell that holds a whole core of one disc (three pixels on CGA).
void MARK_DISC(const FRAME_BUFFER& f, const GROUP& g, std::vector<SHAPE_MARK>& marks,
               std::vector<bool>& hidden) {
    marks.push_back(MARK_AT(f, (g.X1 + g.X2) / 2, (g.Y1 + g.Y2) / 2, DISC_CHARACTER));
    std::map<std::pair<int, int>, int> perCell;
    for (auto [x, y] : g.PIXELS) {
        SHAPE_MARK cell = MARK_AT(f, x, y, DISC_CHARACTER);
        if (++perCell[{cell.ROW, cell.COL}] == DISC_CORE_PIXELS) marks.push_back(cell);
        HIDE_AREA(f, x - DISC_REACH_X, y - DISC_REACH_Y, x + DISC_REACH_X, y + DISC_REACH_Y, hidden);
    }
}

}  // namespace

void FIND_SHAPE_MARKS(const FRAME_BUFFER& f, std::vector<bool>& hidden, std::vector<SHAPE_MARK>& marks) {
    marks.clear();
    if (f.WIDTH <= 0 || f.HEIGHT <= 0) return;
    const std::vector<bool> texts = hidden;
    std::vector<bool> core(f.PIXELS.size(), false);
    for (int y = 0; y < f.HEIGHT; y++)
        for (int x = 0; x < f.WIDTH; x++) core[INDEX(f, x, y)] = SOLID(f, texts, x, y);
    auto background = [&](int x, int y) { return f.PIXELS[INDEX(f, x, y)] == 0 && !texts[INDEX(f, x, y)]; };
    auto inCore = [&](int x, int y) { return static_cast<bool>(core[INDEX(f, x, y)]); };

    std::vector<GROUP> rings = FIND_RINGS(f, texts, core, background);
    std::vector<GROUP> discs;
    std::vector<bool> done(f.PIXELS.size(), false);
    for (int y = 0; y < f.HEIGHT; y++)
        for (int x = 0; x < f.WIDTH; x++)
            if (!done[INDEX(f, x, y)] && core[INDEX(f, x, y)])
                discs.push_back(COLLECT(f, texts, x, y, true, inCore, done));

    for (const GROUP& g : rings) {
        marks.push_back(MARK_AT(f, (g.X1 + g.X2) / 2, (g.Y1 + g.Y2) / 2, RING_CHARACTER));
        HIDE_AREA(f, g.X1 - 1, g.Y1 - 1, g.X2 + 1, g.Y2 + 1, hidden);  // the ring around the hole
    }
    for (const GROUP& g : discs) MARK_DISC(f, g, marks, hidden);
}
