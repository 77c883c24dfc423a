// Drawing a recorded picture again at a display's resolution. A pixel x of
// the framebuffer covers display columns EDGE_X(x) .. EDGE_X(x + 1) - 1; a
// point (a line's end, a circle's centre) goes to the middle of that span.
#include "platform/graph_replay.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/font4x6.h"
#include "platform/font8x8.h"

namespace {

// The display and how the framebuffer maps onto it.
struct REPLAY {
    const FRAME_BUFFER* FRAME = nullptr;
    DISPLAY_RASTER* RASTER = nullptr;
    long double SX = 1, SY = 1;  // display pixels per framebuffer pixel
    int PEN = 1;                 // width of lines in display pixels
    DISPLAY_FONT FONT;
    GRAPH_RECT CLIP;  // of the current operation, in display pixels
};

long long EDGE(long long v, long double scale) { return static_cast<long long>(std::floor(v * scale)); }
long long MIDDLE(long long v, long double scale) {
    return static_cast<long long>(std::floor((static_cast<long double>(v) + 0.5L) * scale));
}

GRAPH_RECT DISPLAY_RECT(const REPLAY& r, const GRAPH_RECT& g) {
    auto clamp = [](long long v) { return static_cast<int>(std::clamp(v, -1LL, 1LL << 30)); };
    GRAPH_RECT d;
    d.X1 = clamp(EDGE(g.X1, r.SX));
    d.Y1 = clamp(EDGE(g.Y1, r.SY));
    d.X2 = clamp(std::max(EDGE(g.X2 + 1LL, r.SX) - 1, EDGE(g.X1, r.SX)));
    d.Y2 = clamp(std::max(EDGE(g.Y2 + 1LL, r.SY) - 1, EDGE(g.Y1, r.SY)));
    d.X1 = std::max(d.X1, 0);
    d.Y1 = std::max(d.Y1, 0);
    d.X2 = std::min(d.X2, r.RASTER->WIDTH - 1);
    d.Y2 = std::min(d.Y2, r.RASTER->HEIGHT - 1);
    return d;
}

bool IN_CLIP(const REPLAY& r, long long x, long long y) {
    return x >= r.CLIP.X1 && x <= r.CLIP.X2 && y >= r.CLIP.Y1 && y <= r.CLIP.Y2;
}

unsigned char& AT(const REPLAY& r, long long x, long long y) {
    return r.RASTER->PIXELS[static_cast<std::size_t>(y * r.RASTER->WIDTH + x)];
}

void DOT(const REPLAY& r, long long x, long long y, int colour) {
    if (IN_CLIP(r, x, y)) AT(r, x, y) = static_cast<unsigned char>(colour);
}

// The pen: PEN x PEN display pixels around a point.
void STAMP(const REPLAY& r, long long x, long long y, int colour) {
    long long from = -(r.PEN - 1) / 2;
    for (long long dy = from; dy < from + r.PEN; dy++)
        for (long long dx = from; dx < from + r.PEN; dx++) DOT(r, x + dx, y + dy, colour);
}

// A line between display points, one stamp per step along the longer axis;
// steps outside the display are skipped without drawing.
void DISPLAY_LINE(const REPLAY& r, long long x1, long long y1, long long x2, long long y2, int colour) {
    long long dx = x2 - x1, dy = y2 - y1;
    long long length = std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy);
    long long margin = r.PEN;
    for (long long t = 0; t <= length; t++) {
        long double f = length == 0 ? 0 : static_cast<long double>(t) / length;
        long long x = x1 + std::llround(dx * f), y = y1 + std::llround(dy * f);
        if (x < r.CLIP.X1 - margin || x > r.CLIP.X2 + margin || y < r.CLIP.Y1 - margin ||
            y > r.CLIP.Y2 + margin)
            continue;
        STAMP(r, x, y, colour);
    }
}

void REPLAY_LINE(const REPLAY& r, const GRAPH_OP& op) {
    DISPLAY_LINE(r, MIDDLE(op.X1, r.SX), MIDDLE(op.Y1, r.SY), MIDDLE(op.X2, r.SX), MIDDLE(op.Y2, r.SY),
                 op.COLOUR);
}

long long ROUND_PART(long double radius, long double part) {
    long double q = 1.0L - part * part;
    return std::llround(radius * std::sqrt(q < 0 ? 0.0L : q));
}

// The ellipse sampled once per display column and once per row, as the
// kernel does, so that its outline has no gap a fill could leak through.
void REPLAY_ELLIPSE(const REPLAY& r, const GRAPH_OP& op) {
    long long cx = MIDDLE(op.X1, r.SX), cy = MIDDLE(op.Y1, r.SY);
    long double rx = op.X2 * r.SX, ry = op.Y2 * r.SY;
    long long irx = std::llround(rx), iry = std::llround(ry);
    if (irx > 1000000 || iry > 1000000) return;  // only a degenerate scale draws such circles
    for (long long d = -irx; d <= irx; d++) {
        long long h =
            irx == 0 ? iry : ROUND_PART(static_cast<long double>(iry), static_cast<long double>(d) / irx);
        STAMP(r, cx + d, cy - h, op.COLOUR);
        STAMP(r, cx + d, cy + h, op.COLOUR);
    }
    for (long long d = -iry; d <= iry; d++) {
        long long w =
            iry == 0 ? irx : ROUND_PART(static_cast<long double>(irx), static_cast<long double>(d) / iry);
        STAMP(r, cx - w, cy + d, op.COLOUR);
        STAMP(r, cx + w, cy + d, op.COLOUR);
    }
}

void FILL_RECT(const REPLAY& r, const GRAPH_RECT& d, int colour) {
    for (long long y = d.Y1; y <= d.Y2; y++)
        for (long long x = d.X1; x <= d.X2; x++) DOT(r, x, y, colour);
}

void REPLAY_BAR(const REPLAY& r, const GRAPH_OP& op) {
    GRAPH_RECT g{static_cast<int>(op.X1), static_cast<int>(op.Y1), static_cast<int>(op.X2),
                 static_cast<int>(op.Y2)};
    FILL_RECT(r, DISPLAY_RECT(r, g), op.COLOUR);
}

void REPLAY_PIXEL(const REPLAY& r, const GRAPH_OP& op) {
    GRAPH_RECT g{static_cast<int>(op.X1), static_cast<int>(op.Y1), static_cast<int>(op.X1),
                 static_cast<int>(op.Y1)};
    FILL_RECT(r, DISPLAY_RECT(r, g), op.COLOUR);
}

// The display pixel the fill starts from: the middle of the seed's
// framebuffer pixel, or another open display pixel of it.
template <typename OPEN>
bool FIND_SEED(const REPLAY& r, const GRAPH_OP& op, OPEN open, long long& sx, long long& sy) {
    sx = MIDDLE(op.X1, r.SX);
    sy = MIDDLE(op.Y1, r.SY);
    if (open(sx, sy)) return true;
    GRAPH_RECT seed = DISPLAY_RECT(r, {static_cast<int>(op.X1), static_cast<int>(op.Y1),
                                       static_cast<int>(op.X1), static_cast<int>(op.Y1)});
    for (long long y = seed.Y1; y <= seed.Y2; y++)
        for (long long x = seed.X1; x <= seed.X2; x++)
            if (open(x, y)) {
                sx = x;
                sy = y;
                return true;
            }
    return false;
}

// The start of each open span on the rows above and below a filled span.
template <typename OPEN>
void PUSH_SPANS_NEXT_TO(long long left, long long right, long long y, OPEN open,
                        std::vector<std::pair<long long, long long>>& todo) {
    for (long long ny : {y - 1, y + 1})
        for (long long x = left; x <= right; x++)
            if (open(x, ny) && (x == left || !open(x - 1, ny))) todo.push_back({x, ny});
}

// The fill spreads from the seed over the pixels that are not the border
// colour, but no further than the area the kernel's fill reached (widened
// by the pen), so that a gap the new resolution opened cannot flood the
// picture. A seed that the display's outline covers moves to an open
// display pixel of the seed's own framebuffer pixel.
void REPLAY_FILL(REPLAY r, const GRAPH_OP& op) {
    if (op.AREA.X1 > op.AREA.X2) return;
    GRAPH_RECT bound = DISPLAY_RECT(r, op.AREA);
    int widen = r.PEN + 1;
    r.CLIP.X1 = std::max(r.CLIP.X1, bound.X1 - widen);
    r.CLIP.Y1 = std::max(r.CLIP.Y1, bound.Y1 - widen);
    r.CLIP.X2 = std::min(r.CLIP.X2, bound.X2 + widen);
    r.CLIP.Y2 = std::min(r.CLIP.Y2, bound.Y2 + widen);
    auto open = [&](long long x, long long y) { return IN_CLIP(r, x, y) && AT(r, x, y) != op.BORDER; };
    long long sx = 0, sy = 0;
    if (!FIND_SEED(r, op, open, sx, sy)) return;
    // The work area covers the bounded rectangle only: a picture of 400
    // discs must not clear a whole display's worth 400 times.
    long long areaWidth = r.CLIP.X2 - r.CLIP.X1 + 1;
    if (areaWidth <= 0 || r.CLIP.Y2 < r.CLIP.Y1) return;
    std::vector<unsigned char> done(static_cast<std::size_t>(areaWidth * (r.CLIP.Y2 - r.CLIP.Y1 + 1)), 0);
    auto doneAt = [&](long long x, long long y) -> unsigned char& {
        return done[static_cast<std::size_t>((y - r.CLIP.Y1) * areaWidth + (x - r.CLIP.X1))];
    };
    auto todoOpen = [&](long long x, long long y) { return open(x, y) && !doneAt(x, y); };
    std::vector<std::pair<long long, long long>> todo{{sx, sy}};
    while (!todo.empty()) {
        auto [px, py] = todo.back();
        todo.pop_back();
        if (!todoOpen(px, py)) continue;
        long long left = px, right = px;
        while (todoOpen(left - 1, py)) left--;
        while (todoOpen(right + 1, py)) right++;
        for (long long x = left; x <= right; x++) {
            doneAt(x, py) = 1;
            AT(r, x, py) = static_cast<unsigned char>(op.COLOUR);
        }
        PUSH_SPANS_NEXT_TO(left, right, py, todoOpen, todo);
    }
}

// Row gr of a glyph of the display's font, as bits from the left (bit
// width - 1 is the leftmost pixel).
unsigned GLYPH_ROW(const DISPLAY_FONT& font, unsigned char ch, int gr) {
    return font.SMALL ? SMALL_FONT_ROW(ch, gr) : FONT_ROW(ch, gr);
}

void REPLAY_TEXT(const REPLAY& r, const GRAPH_OP& op) {
    int width = r.FONT.SMALL ? SMALL_FONT_WIDTH : FONT_SIZE;
    int height = r.FONT.SMALL ? SMALL_FONT_HEIGHT : FONT_SIZE;
    long long top = EDGE(op.Y1, r.SY);
    for (std::size_t i = 0; i < op.CHARS.size(); i++) {
        auto ch = static_cast<unsigned char>(op.CHARS[i]);
        if (ch == 0) continue;
        long long left = EDGE(op.X1 + static_cast<long long>(i) * FONT_SIZE, r.SX);
        for (int gr = 0; gr < height; gr++) {
            unsigned bits = GLYPH_ROW(r.FONT, ch, gr);
            for (int gc = 0; gc < width; gc++) {
                if (!(bits & (1u << (width - 1 - gc)))) continue;
                for (int ky = 0; ky < r.FONT.KY; ky++)
                    for (int kx = 0; kx < r.FONT.KX; kx++)
                        DOT(r, left + gc * r.FONT.KX + kx, top + gr * r.FONT.KY + ky, op.COLOUR);
            }
        }
    }
}

// A picture without a record: each display pixel shows the colour drawn most
// in the framebuffer pixels it covers (background only where none is drawn),
// so that thin lines and lone pixels survive a reduction.
void SCALE_PIXELS(const FRAME_BUFFER& frame, DISPLAY_RASTER& raster) {
    for (int ty = 0; ty < raster.HEIGHT; ty++) {
        int y1 = static_cast<int>(static_cast<long>(ty) * frame.HEIGHT / raster.HEIGHT);
        int y2 = std::max(y1 + 1, static_cast<int>(static_cast<long>(ty + 1) * frame.HEIGHT / raster.HEIGHT));
        for (int tx = 0; tx < raster.WIDTH; tx++) {
            int x1 = static_cast<int>(static_cast<long>(tx) * frame.WIDTH / raster.WIDTH);
            int x2 =
                std::max(x1 + 1, static_cast<int>(static_cast<long>(tx + 1) * frame.WIDTH / raster.WIDTH));
            int counts[16] = {};
            for (int y = y1; y < y2; y++)
                for (int x = x1; x < x2; x++)
                    counts[frame.PIXELS[static_cast<std::size_t>(y) * frame.WIDTH + x] & 15]++;
            int best = 0;
            for (int c = 1; c < 16; c++)
                if (counts[c] > 0 && (best == 0 || counts[c] > counts[best])) best = c;
            raster.PIXELS[static_cast<std::size_t>(ty) * raster.WIDTH + tx] =
                static_cast<unsigned char>(best);
        }
    }
}

}  // namespace

DISPLAY_FONT DISPLAY_FONT_FOR(const FRAME_BUFFER& frame, int width, int height) {
    DISPLAY_FONT font;
    if (frame.WIDTH <= 0 || frame.HEIGHT <= 0) return font;
    long double cellWidth = 8.0L * width / frame.WIDTH, cellHeight = 8.0L * height / frame.HEIGHT;
    font.SMALL = cellWidth < FONT_SIZE || cellHeight < FONT_SIZE;
    int glyphWidth = font.SMALL ? SMALL_FONT_WIDTH : FONT_SIZE;
    int glyphHeight = font.SMALL ? SMALL_FONT_HEIGHT : FONT_SIZE;
    font.KX = std::max(1, static_cast<int>(cellWidth / glyphWidth));
    font.KY = std::max(1, static_cast<int>(cellHeight / glyphHeight));
    // Never taller than the glyphs of the screen itself (twice as tall as
    // wide on CGA): a tall narrow font is harder to read, not easier.
    int repeat = frame.HEIGHT <= 200 ? 2 : 1;
    font.KY = std::min(font.KY, font.KX * repeat);
    return font;
}

void DRAW_FOR_DISPLAY(const FRAME_BUFFER& frame, int width, int height, DISPLAY_RASTER& raster) {
    raster.WIDTH = std::max(width, 1);
    raster.HEIGHT = std::max(height, 1);
    raster.PIXELS.assign(static_cast<std::size_t>(raster.WIDTH) * raster.HEIGHT, 0);
    if (frame.WIDTH <= 0 || frame.HEIGHT <= 0) return;
    if (!frame.RECORDED) return SCALE_PIXELS(frame, raster);
    REPLAY r;
    r.FRAME = &frame;
    r.RASTER = &raster;
    r.SX = static_cast<long double>(raster.WIDTH) / frame.WIDTH;
    r.SY = static_cast<long double>(raster.HEIGHT) / frame.HEIGHT;
    // Lines as wide as the picture is magnified across, in whole pixels.
    r.PEN = std::max(1, static_cast<int>(r.SX));
    r.FONT = DISPLAY_FONT_FOR(frame, raster.WIDTH, raster.HEIGHT);
    for (const GRAPH_OP& op : frame.OPS) {
        r.CLIP = DISPLAY_RECT(r, op.CLIP);
        switch (op.KIND) {
            case OP_PIXEL:
                REPLAY_PIXEL(r, op);
                break;
            case OP_LINE:
                REPLAY_LINE(r, op);
                break;
            case OP_ELLIPSE:
                REPLAY_ELLIPSE(r, op);
                break;
            case OP_BAR:
                REPLAY_BAR(r, op);
                break;
            case OP_FILL:
                REPLAY_FILL(r, op);
                break;
            case OP_TEXT:
                REPLAY_TEXT(r, op);
                break;
        }
    }
}
