#include "platform/graph_replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/font4x6.h"
#include "platform/font8x8.h"
#include "platform/graph.h"
#include "support/memory_session.h"

namespace {

// A fresh kernel picture of the hardware's best mode.
void OPEN(int hardware) {
    RESET_TEST_STATE();
    RESET_GRAPH_KERNEL();
    SET_GRAPHICS_HARDWARE(hardware);
    REGISTER_BGI_DRIVER(hardware);
    int driver = DETECT, mode = 0;
    INIT_GRAPH(driver, mode, "");
    ASSERT_EQ(GRAPH_RESULT(), GR_OK);
}

int AT(const DISPLAY_RASTER& r, long x, long y) {
    if (x < 0 || y < 0 || x >= r.WIDTH || y >= r.HEIGHT) return -1;
    return r.PIXELS[static_cast<std::size_t>(y) * r.WIDTH + x];
}

bool GLYPH_BIT(const DISPLAY_FONT& font, unsigned char ch, int gc, int gr) {
    int width = font.SMALL ? SMALL_FONT_WIDTH : FONT_SIZE;
    unsigned bits = font.SMALL ? SMALL_FONT_ROW(ch, gr) : FONT_ROW(ch, gr);
    return bits & (1u << (width - 1 - gc));
}

struct SCALE_CASE {
    const char* WHAT;
    int HARDWARE;
    long double SCALE;  // of the picture as the screen shows it (CGA rows twice)
    bool SMALL;
    int KX, KY;
};

const SCALE_CASE SCALES[] = {
    {"VGA at 1", VGA, 1.0L, false, 1, 1},
    {"VGA at 1.25", VGA, 1.25L, false, 1, 1},
    {"VGA at 0.6: the small font", VGA, 0.6L, true, 1, 1},
    {"VGA at 2.5", VGA, 2.5L, false, 2, 2},
    {"CGA at 1: glyphs as tall as the screen shows them", CGA, 1.0L, false, 1, 2},
    {"CGA at 1.25", CGA, 1.25L, false, 1, 2},
    {"CGA at 0.6: the small font", CGA, 0.6L, true, 1, 1},
};

void DISPLAY_SIZE(const SCALE_CASE& c, int& width, int& height) {
    width = static_cast<int>(640 * c.SCALE);
    height = static_cast<int>((c.HARDWARE == CGA ? 400 : 480) * c.SCALE);
}

}  // namespace

// Every text keeps every glyph whole: each font pixel becomes a block of
// KX x KY display pixels, and nothing else is drawn in the glyph's box, so
// that labels read the same at any size.
TEST(GraphReplay, TextGlyphsAreWholePixelMagnificationsOfTheFont) {
    const std::string text = "16.500 MODEL X1 Wgq";
    for (const SCALE_CASE& c : SCALES) {
        SCOPED_TRACE(c.WHAT);
        OPEN(c.HARDWARE);
        OUT_TEXT_XY(80, 40, text);
        int width, height;
        DISPLAY_SIZE(c, width, height);
        DISPLAY_FONT font = DISPLAY_FONT_FOR(GRAPH_FRAME, width, height);
        EXPECT_EQ(font.SMALL, c.SMALL);
        EXPECT_EQ(font.KX, c.KX);
        EXPECT_EQ(font.KY, c.KY);
        DISPLAY_RASTER r;
        DRAW_FOR_DISPLAY(GRAPH_FRAME, width, height, r);
        ASSERT_EQ(r.WIDTH, width);
        ASSERT_EQ(r.HEIGHT, height);
        long double sx = static_cast<long double>(width) / 640,
                    sy = static_cast<long double>(height) / GRAPH_FRAME.HEIGHT;
        int glyph_width = (font.SMALL ? SMALL_FONT_WIDTH : FONT_SIZE) * font.KX;
        int glyph_height = (font.SMALL ? SMALL_FONT_HEIGHT : FONT_SIZE) * font.KY;
        long top = static_cast<long>(std::floor(40 * sy));
        for (std::size_t i = 0; i < text.size(); i++) {
            auto ch = static_cast<unsigned char>(text[i]);
            long left = static_cast<long>(std::floor((80 + 8 * static_cast<long double>(i)) * sx));
            ASSERT_LE(glyph_width, std::lround(8 * sx) + 1) << "glyphs do not run into each other";
            for (int y = 0; y < glyph_height; y++)
                for (int x = 0; x < glyph_width; x++) {
                    int want = GLYPH_BIT(font, ch, x / font.KX, y / font.KY) ? 1 : 0;
                    int got = AT(r, left + x, top + y) > 0 ? 1 : 0;
                    ASSERT_EQ(got, want) << "'" << ch << "' pixel " << x << "," << y;
                }
        }
        // Nothing but glyphs: every lit pixel lies in some glyph's box.
        long lit = 0;
        for (int y = 0; y < r.HEIGHT; y++)
            for (int x = 0; x < r.WIDTH; x++) lit += AT(r, x, y) > 0;
        long in_glyphs = 0;
        for (std::size_t i = 0; i < text.size(); i++) {
            long left = static_cast<long>(std::floor((80 + 8 * static_cast<long double>(i)) * sx));
            for (int y = 0; y < glyph_height; y++)
                for (int x = 0; x < glyph_width; x++) in_glyphs += AT(r, left + x, top + y) > 0;
        }
        EXPECT_EQ(lit, in_glyphs);
    }
    RESET_GRAPH_KERNEL();
}

// The display's drawing has the framebuffer's shapes at the same relative
// places: every drawn framebuffer pixel has a drawn display pixel within
// reach of its place, and every drawn display pixel lies near a drawn
// framebuffer pixel; discs stay filled, rings open, a cleared strip clear.
TEST(GraphReplay, TheDisplayShowsTheFramebuffersShapesAtTheirPlaces) {
    for (const SCALE_CASE& c : SCALES) {
        SCOPED_TRACE(c.WHAT);
        OPEN(c.HARDWARE);
        int max_y = GET_MAX_Y();
        LINE(10, max_y - 10, 600, 12);        // a slanting line
        LINE(20, max_y - 5, 620, max_y - 5);  // an axis
        RECTANGLE(0, 0, 639, max_y);          // the frame
        for (int i = 0; i < 12; i++) {
            int x = 60 + i * 45, y = 20 + (i * 37) % (max_y - 40);
            CIRCLE(x, y, 3);
            FLOOD_FILL(x, y, GET_COLOR());
        }
        CIRCLE(300, max_y / 2, 8);  // a ring
        SET_FILL_STYLE(EMPTY_FILL, 0);
        BAR(400, max_y - 30, 500, max_y - 20);  // a strip cleared
        int width, height;
        DISPLAY_SIZE(c, width, height);
        DISPLAY_RASTER r;
        DRAW_FOR_DISPLAY(GRAPH_FRAME, width, height, r);
        long double sx = static_cast<long double>(width) / 640,
                    sy = static_cast<long double>(height) / (max_y + 1);
        auto fb = [&](long x, long y) {
            if (x < 0 || y < 0 || x > 639 || y > max_y) return false;
            return GRAPH_FRAME.PIXELS[static_cast<std::size_t>(y) * 640 + x] > 0;
        };
        // Framebuffer to display: within one framebuffer pixel's span.
        long missing = 0;
        for (long y = 0; y <= max_y; y++)
            for (long x = 0; x < 640; x++) {
                if (!fb(x, y)) continue;
                long dx = static_cast<long>((x + 0.5L) * sx), dy = static_cast<long>((y + 0.5L) * sy);
                long reach_x = static_cast<long>(std::ceil(sx)) + 1,
                     reach_y = static_cast<long>(std::ceil(sy)) + 1;
                bool found = false;
                for (long v = dy - reach_y; v <= dy + reach_y && !found; v++)
                    for (long u = dx - reach_x; u <= dx + reach_x && !found; u++) found = AT(r, u, v) > 0;
                missing += !found;
            }
        EXPECT_EQ(missing, 0) << "framebuffer pixels with nothing drawn at their place";
        // Display to framebuffer: within one framebuffer pixel and one display
        // pixel (both round a slanting line to their own grid).
        long reach_x = 1 + static_cast<long>(std::ceil(1 / sx)),
             reach_y = 1 + static_cast<long>(std::ceil(1 / sy));
        long stray = 0;
        for (long v = 0; v < r.HEIGHT; v++)
            for (long u = 0; u < r.WIDTH; u++) {
                if (AT(r, u, v) <= 0) continue;
                long x = static_cast<long>(u / sx), y = static_cast<long>(v / sy);
                bool found = false;
                for (long b = y - reach_y; b <= y + reach_y && !found; b++)
                    for (long a = x - reach_x; a <= x + reach_x && !found; a++) found = fb(a, b);
                stray += !found;
            }
        EXPECT_EQ(stray, 0) << "display pixels drawn where the framebuffer has nothing";
        // The cleared strip stays clear, the middle of every disc filled.
        for (int i = 0; i < 12; i++) {
            int x = 60 + i * 45, y = 20 + (i * 37) % (max_y - 40);
            EXPECT_GT(AT(r, static_cast<long>((x + 0.5L) * sx), static_cast<long>((y + 0.5L) * sy)), 0)
                << "disc " << i;
        }
        EXPECT_EQ(AT(r, static_cast<long>(450.5L * sx), static_cast<long>((max_y - 25 + 0.5L) * sy)), 0);
        EXPECT_EQ(AT(r, static_cast<long>(300.5L * sx), static_cast<long>((max_y / 2 + 0.5L) * sy)), 0)
            << "the ring stays open";
    }
    RESET_GRAPH_KERNEL();
}
