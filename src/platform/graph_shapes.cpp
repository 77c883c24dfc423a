// Filled discs and small rings of a graphics picture, found in its pixels
// alone, for the character display.
#include "platform/graph_shapes.h"

#include <algorithm>
#include <climits>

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
    bool OPEN = false;  // reaches the edge of the picture or a text
};

SHAPE_MARK MARK_AT_MIDDLE(const FRAME_BUFFER& f, const GROUP& g, unsigned character) {
    int x = (g.X1 + g.X2) / 2, y = (g.Y1 + g.Y2) / 2;
    return {y * SCREEN_ROWS / f.HEIGHT + 1, x * SCREEN_COLS / f.WIDTH + 1, character};
}

// Collects the group of member pixels connected to x, y (eight neighbours
// when diagonal, else four), marking them in done.
template <typename MEMBER>
GROUP COLLECT(const FRAME_BUFFER& f, const std::vector<bool>& hidden, int x, int y, bool diagonal,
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
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++) {
                if ((dx == 0 && dy == 0) || (!diagonal && dx != 0 && dy != 0)) continue;
                int nx = px + dx, ny = py + dy;
                if (!INSIDE(f, nx, ny)) {
                    g.OPEN = true;
                } else if (member(nx, ny)) {
                    if (!done[INDEX(f, nx, ny)]) {
                        done[INDEX(f, nx, ny)] = true;
                        todo.push_back({nx, ny});
                    }
                } else if (hidden[INDEX(f, nx, ny)]) {
                    g.OPEN = true;
                }
            }
    }
    return g;
}

// The dots of a shape's own pixels would only blur the cells beside its
// character: they are hidden with the area around its group, one pixel wide
// around a hole and around the solid core of a disc, two at the ends of a
// disc's middle row, where the tall pixels of a CGA disc stretch further.
void HIDE_AROUND(const FRAME_BUFFER& f, const GROUP& g, int dx, int dy, std::vector<bool>& hidden) {
    for (int y = std::max(g.Y1 - dy, 0); y <= std::min(g.Y2 + dy, f.HEIGHT - 1); y++)
        for (int x = std::max(g.X1 - dx, 0); x <= std::min(g.X2 + dx, f.WIDTH - 1); x++)
            hidden[INDEX(f, x, y)] = true;
}

}  // namespace

void FIND_SHAPE_MARKS(const FRAME_BUFFER& f, std::vector<bool>& hidden, std::vector<SHAPE_MARK>& marks) {
    marks.clear();
    if (f.WIDTH <= 0 || f.HEIGHT <= 0) return;
    const std::vector<bool> texts = hidden;
    auto background = [&](int x, int y) { return f.PIXELS[INDEX(f, x, y)] == 0 && !texts[INDEX(f, x, y)]; };
    auto solid = [&](int x, int y) { return SOLID(f, texts, x, y); };
    std::vector<GROUP> rings, discs;
    std::vector<bool> done(f.PIXELS.size(), false);
    for (int y = 0; y < f.HEIGHT; y++)
        for (int x = 0; x < f.WIDTH; x++) {
            if (done[INDEX(f, x, y)] || !background(x, y)) continue;
            GROUP g = COLLECT(f, texts, x, y, false, background, done);
            if (!g.OPEN && g.SIZE <= HOLE_PIXELS && g.X2 - g.X1 + 1 >= RING_HOLE_WIDTH) rings.push_back(g);
        }
    std::fill(done.begin(), done.end(), false);
    for (int y = 0; y < f.HEIGHT; y++)
        for (int x = 0; x < f.WIDTH; x++)
            if (!done[INDEX(f, x, y)] && solid(x, y)) discs.push_back(COLLECT(f, texts, x, y, true, solid, done));
    for (const GROUP& g : rings) {
        marks.push_back(MARK_AT_MIDDLE(f, g, RING_CHARACTER));
        HIDE_AROUND(f, g, 1, 1, hidden);
    }
    for (const GROUP& g : discs) {
        marks.push_back(MARK_AT_MIDDLE(f, g, DISC_CHARACTER));
        HIDE_AROUND(f, g, 2, 1, hidden);
    }
}
