/*
 * Tests for the graphics kernel: detection and initialisation, then lines, rectangles, circles,
 * flood fill, bars, text and the built-in font. Each test builds a kernel in a fixed order: reset
 * the test state, reset the kernel, set the hardware, register the CGA and VGA drivers, and only
 * then call INIT_GRAPH. Without registration INIT_GRAPH fails with GR_FILE_NOT_FOUND. Results are
 * read straight from GRAPH_FRAME: PIXELS is a row-major byte per pixel in absolute screen
 * coordinates, whatever the viewport, and MARKS records the characters that text drawing placed.
 */
#include "platform/graph.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <utility>

#include "platform/cp437.h"
#include "platform/font8x8.h"
#include "platform/graph_state.h"
#include "support/memory_session.h"
#include "support/pbm.h"

namespace {

// A kernel with both drivers registered on the given hardware.
void FRESH_KERNEL(int hardware) {
    // The kernel reset comes before the hardware and the registrations, so drivers registered by
    // an earlier test do not carry over.
    RESET_TEST_STATE();
    RESET_GRAPH_KERNEL();
    SET_GRAPHICS_HARDWARE(hardware);
    // An ASSERT in a void helper only leaves the helper, and the calling test goes on.
    ASSERT_EQ(REGISTER_BGI_DRIVER(CGA), CGA);
    ASSERT_EQ(REGISTER_BGI_DRIVER(VGA), VGA);
}

// Graphics on, ready to draw.
void OPEN(int hardware, int driver = DETECT, int mode = 0) {
    FRESH_KERNEL(hardware);
    // INIT_GRAPH writes the chosen driver and mode back into its arguments. It therefore gets this
    // helper's parameter copies, not the caller's constants.
    INIT_GRAPH(driver, mode, "");
    ASSERT_EQ(GRAPH_RESULT(), GR_OK);
}

// Counts pixels of any non-zero colour, because what is compared is coverage and not colour.
int LIT_COUNT() {
    int n = 0;
    for (unsigned char p : GRAPH_FRAME.PIXELS) n += p != 0;
    return n;
}

// Absolute pixel, whatever the viewport.
int AT(int x, int y) { return GRAPH_FRAME.PIXELS[static_cast<std::size_t>(y) * GRAPH_FRAME.WIDTH + x]; }

// The set is ordered by x, then y, so two results compare equal exactly when the same pixels are
// lit.
std::set<std::pair<int, int>> LIT_PIXELS() {
    std::set<std::pair<int, int>> lit;
    for (int y = 0; y < GRAPH_FRAME.HEIGHT; y++)
        for (int x = 0; x < GRAPH_FRAME.WIDTH; x++)
            if (AT(x, y)) lit.insert({x, y});
    return lit;
}

}  // namespace

// ---- Detection and initialisation ----

struct INIT_CASE {
    const char* WHAT;
    int HARDWARE, DRIVER, MODE;
    // On success the driver argument holds DRIVER_OUT instead.
    int RESULT;  // also the driver given back on failure
    // The expected driver, mode, extents and colour count; they are checked only when RESULT is
    // GR_OK.
    int DRIVER_OUT, MODE_OUT, MAX_X, MAX_Y, MAX_COLOUR;
};

TEST(GraphInit, ResultsPerHardwareAndRequest) {
    const INIT_CASE cases[] = {
        {"CGA autodetected", CGA, DETECT, 0, GR_OK, CGA, CGA_HI, 639, 199, 1},
        {"VGA autodetected", VGA, DETECT, 0, GR_OK, VGA, VGA_HI, 639, 479, 15},
        {"EGA autodetected", EGA, DETECT, 0, GR_OK, EGA, EGA_HI, 639, 349, 15},
        {"CGA hi-res on a VGA", VGA, CGA, CGA_HI, GR_OK, CGA, CGA_HI, 639, 199, 1},
        {"CGA hi-res on a CGA", CGA, CGA, CGA_HI, GR_OK, CGA, CGA_HI, 639, 199, 1},
        {"no hardware, autodetection", GR_NOT_DETECTED, DETECT, 0, GR_NOT_DETECTED, 0, 0, 0, 0, 0},
        {"no hardware, CGA requested", GR_NOT_DETECTED, CGA, CGA_HI, GR_NOT_DETECTED, 0, 0, 0, 0, 0},
        {"unknown detection code", -1, DETECT, 0, GR_NOT_DETECTED, 0, 0, 0, 0, 0},
        {"VGA requested on a CGA", CGA, VGA, VGA_HI, GR_NOT_DETECTED, 0, 0, 0, 0, 0},
        {"hardware without a linked-in driver", HERC_MONO, DETECT, 0, GR_FILE_NOT_FOUND, 0, 0, 0, 0, 0},
        {"mode the CGA driver lacks", VGA, CGA, 7, GR_INVALID_MODE, 0, 0, 0, 0, 0},
    };
    for (const INIT_CASE& c : cases) {
        SCOPED_TRACE(c.WHAT);
        // Each case starts from a fresh kernel, so a failed initialisation cannot leave state for
        // the next one.
        FRESH_KERNEL(c.HARDWARE);
        // Copies, because INIT_GRAPH overwrites both.
        int driver = c.DRIVER, mode = c.MODE;
        INIT_GRAPH(driver, mode, "");
        EXPECT_EQ(GRAPH_RESULT(), c.RESULT);
        // The second read must be GR_OK, because GRAPH_RESULT clears the stored code.
        EXPECT_EQ(GRAPH_RESULT(), GR_OK) << "reading the result resets it";
        EXPECT_EQ(SCREEN.GRAPHICS, c.RESULT == GR_OK);
        if (c.RESULT != GR_OK) {
            // On failure the error code itself is written into the driver argument.
            EXPECT_EQ(driver, c.RESULT);
            EXPECT_FALSE(GRAPHICS_ACTIVE());
            continue;
        }
        EXPECT_EQ(driver, c.DRIVER_OUT);
        EXPECT_EQ(mode, c.MODE_OUT);
        EXPECT_EQ(GET_MAX_X(), c.MAX_X);
        EXPECT_EQ(GET_MAX_Y(), c.MAX_Y);
        EXPECT_EQ(GRAPH_KERNEL.MAX_COLOUR, c.MAX_COLOUR);
        // The initial drawing colour equals MAX_COLOUR: 1 on CGA and 15 on EGA or VGA.
        EXPECT_EQ(GET_COLOR(), c.MAX_COLOUR) << "drawing colour is the highest colour";
        EXPECT_NE(GRAPHICS_PICTURE, nullptr);
    }
}

// Detection depends on the installed front end. A sixel-capable picture terminal gives VGA, one
// without sixel gives CGA, and a front end that shows no pictures gives GR_NOT_DETECTED.
TEST(GraphInit, DetectionFollowsTheFrontEnd) {
    struct {
        const char* WHAT;
        bool SHOWS_PICTURES;  // the terminal front end; not the teletype or the memory one
        bool SIXEL;
        int DRIVER, MODE;
    } cases[] = {
        {"terminal with sixel", true, true, VGA, VGA_HI},
        {"terminal without sixel", true, false, CGA, CGA_HI},
        {"teletype", false, true, GR_NOT_DETECTED, 0},
        {"memory", false, true, GR_NOT_DETECTED, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.WHAT);
        RESET_TEST_STATE();
        RESET_GRAPH_KERNEL();
        FRONT_END_OPS ops;
        ops.SHOWS_PICTURES = c.SHOWS_PICTURES;
        // The unary plus turns each capture-less lambda into a function pointer, so both arms of
        // the conditional have the same type.
        ops.HAS_SIXEL = c.SIXEL ? +[] { return true; } : +[] { return false; };
        INSTALL_FRONT_END(ops);
        // The sentinel -99 shows whether DETECT_GRAPH wrote both outputs.
        int driver = -99, mode = -99;
        DETECT_GRAPH(driver, mode);
        EXPECT_EQ(driver, c.DRIVER);
        EXPECT_EQ(mode, c.MODE);
    }
    // Leaves the shared test state reset for the tests that follow.
    RESET_TEST_STATE();
}

TEST(GraphInit, ErrorTextsAndDriverRegistration) {
    RESET_TEST_STATE();
    RESET_GRAPH_KERNEL();
    EXPECT_EQ(GRAPH_ERROR_MSG(GR_NOT_DETECTED), "Graphics hardware not detected");
    EXPECT_NE(GRAPH_ERROR_MSG(GR_INVALID_DRIVER), GRAPH_ERROR_MSG(GR_OK));

    // Without registration no driver can be loaded.
    SET_GRAPHICS_HARDWARE(VGA);
    int driver = DETECT, mode = 0;
    INIT_GRAPH(driver, mode, "");
    // The hardware is set but no driver is registered, so loading fails.
    EXPECT_EQ(GRAPH_RESULT(), GR_FILE_NOT_FOUND);

    // Registration returns a negative value when it fails and the driver number when it succeeds.
    EXPECT_LT(REGISTER_BGI_DRIVER(PC3270), 0) << "no such driver is linked in";
    EXPECT_EQ(GRAPH_RESULT(), GR_INVALID_DRIVER);

    // Forces registration to fail. It must be switched off again, or every later registration
    // would fail too.
    SET_DRIVER_REGISTRATION_FAILS(true);
    EXPECT_LT(REGISTER_BGI_DRIVER(CGA), 0);
    EXPECT_EQ(GRAPH_RESULT(), GR_INVALID_DRIVER);
    SET_DRIVER_REGISTRATION_FAILS(false);
    EXPECT_EQ(REGISTER_BGI_DRIVER(CGA), CGA);
    EXPECT_EQ(GRAPH_RESULT(), GR_OK);
}

TEST(GraphInit, ReturnToTextAndDrawingOutsideGraphics) {
    OPEN(VGA);
    long generation = GRAPHICS_GENERATION;
    // RESTORE_CRT_MODE leaves graphics, and a CLOSE_GRAPH after it still leaves the screen in text
    // mode.
    RESTORE_CRT_MODE();
    EXPECT_FALSE(SCREEN.GRAPHICS);
    CLOSE_GRAPH();
    EXPECT_FALSE(SCREEN.GRAPHICS);
    // Drawing without graphics sets GR_NO_INIT_GRAPH, lights nothing and leaves the generation
    // counter untouched.
    LINE(0, 0, 100, 100);
    EXPECT_EQ(GRAPH_RESULT(), GR_NO_INIT_GRAPH);
    EXPECT_EQ(LIT_COUNT(), 0);
    EXPECT_EQ(GRAPHICS_GENERATION, generation);

    // A new initialisation starts from the defaults again.
    int driver = DETECT, mode = 0;
    // The colour and the fill are changed directly so that the next INIT_GRAPH can be seen
    // restoring both: colour 15 and a solid fill.
    GRAPH_KERNEL.COLOUR = 3;
    SET_FILL_STYLE(EMPTY_FILL, 2);
    INIT_GRAPH(driver, mode, "");
    EXPECT_EQ(GET_COLOR(), 15);
    BAR(0, 0, 9, 9);
    EXPECT_EQ(AT(5, 5), 15) << "solid fill in the highest colour";
}

// GRAPHICS_GENERATION counts actual changes to the picture. Repainting a pixel with the same
// colour, or drawing a line wholly off screen, does not bump it.
TEST(GraphInit, GenerationChangesOnlyWithThePicture) {
    OPEN(CGA);
    long before = GRAPHICS_GENERATION;
    PUT_PIXEL(10, 10, 1);
    EXPECT_EQ(GRAPHICS_GENERATION, before + 1);
    PUT_PIXEL(10, 10, 1);
    LINE(2000, 2000, 3000, 3000);
    EXPECT_EQ(GRAPHICS_GENERATION, before + 1) << "nothing changed";
    OUT_TEXT_XY(100, 100, "A");
    EXPECT_EQ(GRAPHICS_GENERATION, before + 2);
}

// ---- Lines and rectangles ----

TEST(GraphLine, EndPointsIncludedAndOnePixelPerStep) {
    struct {
        int X1, Y1, X2, Y2;
    } lines[] = {
        {10, 10, 10, 10},   {10, 20, 100, 20},  {50, 5, 50, 90},    {0, 0, 99, 99},
        {300, 10, 20, 190}, {5, 150, 600, 140}, {600, 3, 590, 199}, {639, 0, 0, 199},
    };
    for (const auto& l : lines) {
        SCOPED_TRACE(testing::Message() << l.X1 << "," << l.Y1 << " - " << l.X2 << "," << l.Y2);
        // OPEN on each iteration gives every line a clean frame.
        OPEN(CGA);
        LINE(l.X1, l.Y1, l.X2, l.Y2);
        EXPECT_EQ(AT(l.X1, l.Y1), 1);
        EXPECT_EQ(AT(l.X2, l.Y2), 1);
        // A line lights one pixel per step along its longer axis, plus the start. For example,
        // (639,0)-(0,199) has a larger delta of 639, so 640 pixels are lit.
        int steps = std::max(std::abs(l.X2 - l.X1), std::abs(l.Y2 - l.Y1));
        EXPECT_EQ(LIT_COUNT(), steps + 1);
        // Every pixel touches the next one: no gaps.
        auto lit = LIT_PIXELS();
        for (auto [x, y] : lit) {
            // A single-pixel line has no neighbour, so it counts as touching.
            bool touches = lit.size() == 1;
            for (int dx = -1; dx <= 1; dx++)
                for (int dy = -1; dy <= 1; dy++)
                    if ((dx || dy) && lit.count({x + dx, y + dy})) touches = true;
            EXPECT_TRUE(touches) << x << "," << y;
        }
    }
}

// The slope is 1/2, so y is 0.5 at x = 1 and 1.5 at x = 3. Both round up, which gives (1,1) and
// (3,2).
TEST(GraphLine, ShallowLineRoundsToTheNearestRow) {
    OPEN(CGA);
    LINE(0, 0, 4, 2);
    std::set<std::pair<int, int>> expected = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}};
    EXPECT_EQ(LIT_PIXELS(), expected);
}

TEST(GraphLine, ClippedAtTheViewportAndRelativeToIt) {
    OPEN(CGA);
    SET_VIEW_PORT(100, 50, 199, 149, true);
    // In viewport coordinates row 10 is absolute row 60. The line is clipped to columns 100..199,
    // which gives 100 pixels.
    LINE(-50, 10, 500, 10);
    // Column 20 is absolute column 120, clipped to rows 50..149, which gives 100 pixels. It
    // crosses the first line at (120,60), so that pixel is counted once: 199 in all.
    LINE(20, -1000, 20, 1000);
    for (int x = 100; x <= 199; x++) EXPECT_EQ(AT(x, 60), 1) << x;
    EXPECT_EQ(AT(99, 60), 0);
    EXPECT_EQ(AT(200, 60), 0);
    EXPECT_EQ(AT(120, 50), 1);
    EXPECT_EQ(AT(120, 149), 1);
    EXPECT_EQ(AT(120, 49), 0);
    EXPECT_EQ(AT(120, 150), 0);
    EXPECT_EQ(LIT_COUNT(), 100 + 100 - 1);
    EXPECT_EQ(GET_PIXEL(20, 10), 1) << "GET_PIXEL is relative to the viewport";

    // Without clipping the same viewport only moves the origin.
    SET_VIEW_PORT(100, 50, 199, 149, false);
    // With clipping off, relative -100..539 maps to absolute 0..639 on row 150.
    LINE(-100, 100, 539, 100);
    EXPECT_EQ(AT(0, 150), 1);
    EXPECT_EQ(AT(639, 150), 1);
}

// Coordinates at the limits of int must neither write outside the viewport nor hang. Every lit
// pixel is checked to lie in the absolute range 10..29.
TEST(GraphLine, ExtremeArgumentsStayInsideAndFinish) {
    OPEN(VGA);
    SET_VIEW_PORT(10, 10, 29, 29, true);
    LINE(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    LINE(INT_MAX, INT_MIN, INT_MIN, INT_MAX);
    RECTANGLE(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    CIRCLE(INT_MAX, INT_MIN, INT_MAX);
    CIRCLE(5, 5, INT_MAX);
    BAR(INT_MIN, 5, INT_MAX, 5);
    OUT_TEXT_XY(INT_MAX, INT_MAX, "WXYZ");
    OUT_TEXT_XY(INT_MIN, 0, "WXYZ");
    PUT_PIXEL(INT_MIN, INT_MAX, 15);
    FLOOD_FILL(INT_MAX, 0, 15);
    for (auto [x, y] : LIT_PIXELS()) {
        EXPECT_GE(x, 10);
        EXPECT_LE(x, 29);
        EXPECT_GE(y, 10);
        EXPECT_LE(y, 29);
    }
    // The INT_MIN to INT_MAX diagonal passes through the relative origin, which is absolute
    // (10,10).
    EXPECT_EQ(AT(10, 10), 15) << "the main diagonal crosses the viewport";
    // Relative row 5 is absolute row 15.
    EXPECT_EQ(AT(20, 15), 15) << "the bar row";
}

TEST(GraphLine, ViewportBeyondTheScreenIsCutToIt) {
    OPEN(CGA);
    // The diagram's viewport reaches one pixel past the right edge.
    SET_VIEW_PORT(0, 18, 640, 180, true);
    EXPECT_EQ(GRAPH_RESULT(), GR_OK);
    RECTANGLE(0, 0, 640, 162);
    EXPECT_EQ(AT(0, 18), 1);
    EXPECT_EQ(AT(639, 18), 1);
    EXPECT_EQ(AT(639, 180), 1);
    EXPECT_EQ(AT(0, 180), 1);
    EXPECT_EQ(AT(300, 17), 0);
    EXPECT_EQ(AT(300, 181), 0);

    // An impossible viewport is refused and the old one stays.
    SET_VIEW_PORT(50, 50, 40, 60, true);
    EXPECT_EQ(GRAPH_RESULT(), GR_ERROR);
    PUT_PIXEL(5, 5, 1);
    EXPECT_EQ(AT(5, 23), 1);
}

TEST(GraphRectangle, FourSidesAndNothingInside) {
    OPEN(VGA);
    RECTANGLE(30, 40, 10, 20);
    // The corners are given in reverse order. The box is 21 columns by 21 rows: 21 pixels each on
    // top and bottom, plus 19 each on the sides without their corners, which makes 80.
    EXPECT_EQ(LIT_COUNT(), 2 * 21 + 2 * 19);
    for (int x = 10; x <= 30; x++) {
        EXPECT_EQ(AT(x, 20), 15);
        EXPECT_EQ(AT(x, 40), 15);
    }
    for (int y = 20; y <= 40; y++) {
        EXPECT_EQ(AT(10, y), 15);
        EXPECT_EQ(AT(30, y), 15);
    }
}

// ---- Circles and flood fill ----

struct CIRCLE_CASE {
    const char* WHAT;
    int HARDWARE, DRIVER, MODE;
    int X, Y, R;
    int VERTICAL;  // radius in pixel rows
};

// On 640 x 200 a pixel is 0.4167 times as wide as it is high, so a circle is
// 0.4167 times as many rows high as it is columns wide; VGA pixels are square.
TEST(GraphCircle, ExtremePointsFollowTheAspectRatio) {
    // CGA: 48 * 0.4167 is 20.0, so the radius is 20 rows. On the CGA-on-VGA case, 12 columns round
    // to 5 rows.
    const CIRCLE_CASE cases[] = {
        {"VGA", VGA, DETECT, 0, 320, 240, 50, 50},
        {"CGA", CGA, DETECT, 0, 320, 100, 48, 20},
        {"CGA on VGA", VGA, CGA, CGA_HI, 200, 100, 12, 5},
        {"EGA", EGA, DETECT, 0, 320, 175, 40, 31},
        {"the diagram's disc on CGA", CGA, DETECT, 0, 50, 50, 3, 1},
    };
    for (const CIRCLE_CASE& c : cases) {
        SCOPED_TRACE(c.WHAT);
        OPEN(c.HARDWARE, c.DRIVER, c.MODE);
        int colour = GET_COLOR();
        CIRCLE(c.X, c.Y, c.R);
        EXPECT_EQ(AT(c.X - c.R, c.Y), colour);
        EXPECT_EQ(AT(c.X + c.R, c.Y), colour);
        EXPECT_EQ(AT(c.X, c.Y - c.VERTICAL), colour);
        EXPECT_EQ(AT(c.X, c.Y + c.VERTICAL), colour);
        EXPECT_EQ(AT(c.X - c.R - 1, c.Y), 0);
        EXPECT_EQ(AT(c.X + c.R + 1, c.Y), 0);
        EXPECT_EQ(AT(c.X, c.Y - c.VERTICAL - 1), 0);
        EXPECT_EQ(AT(c.X, c.Y + c.VERTICAL + 1), 0);
        // Only the outline is drawn, so the centre stays at 0.
        EXPECT_EQ(AT(c.X, c.Y), 0);
        int xasp = GRAPH_KERNEL.XASP, yasp = GRAPH_KERNEL.YASP;
        // VERTICAL is R scaled by XASP/YASP and rounded to nearest by adding half of YASP before
        // the integer division.
        EXPECT_EQ((c.R * xasp + yasp / 2) / yasp, c.VERTICAL);
    }
}

TEST(GraphFloodFill, FillsADiscAndStopsAtItsBorder) {
    OPEN(VGA);
    CIRCLE(100, 100, 20);
    auto outline = LIT_PIXELS();
    SET_FILL_STYLE(SOLID_FILL, 4);
    // The third argument is the border colour that stops the fill. The fill itself uses the fill
    // style's colour, 4.
    FLOOD_FILL(100, 100, GET_COLOR());
    WRITE_PICTURE_FOR_LOOK(GRAPH_FRAME, "flood_disc");
    for (auto [x, y] : outline) EXPECT_EQ(AT(x, y), 15) << "the border stays";
    // The ring between 18 and 22 holds the outline and is not checked. Within 18 everything must
    // be fill, and beyond 22 everything must be untouched.
    for (int y = 60; y <= 140; y++)
        for (int x = 60; x <= 140; x++) {
            int d2 = (x - 100) * (x - 100) + (y - 100) * (y - 100);
            if (d2 <= 18 * 18) {
                EXPECT_EQ(AT(x, y), 4) << x << "," << y;
            } else if (d2 >= 22 * 22) {
                EXPECT_EQ(AT(x, y), 0) << x << "," << y;
            }
        }
}

TEST(GraphFloodFill, TheDiagramsSmallDiscIsSolid) {
    // CGA: radius 3 columns and 1 row, filled in the drawing colour.
    OPEN(CGA);
    CIRCLE(50, 50, 3);
    // The border colour is the drawing colour, and the default solid fill is also in the highest
    // colour, so outline and inside are both 1.
    FLOOD_FILL(50, 50, GET_COLOR());
    for (int x = 47; x <= 53; x++) EXPECT_EQ(AT(x, 50), 1) << x;
    for (int x = 48; x <= 52; x++) {
        EXPECT_EQ(AT(x, 49), 1) << x;
        EXPECT_EQ(AT(x, 51), 1) << x;
    }
    EXPECT_EQ(AT(46, 50), 0);
    EXPECT_EQ(AT(54, 50), 0);
    EXPECT_EQ(AT(50, 48), 0);
    EXPECT_EQ(AT(50, 52), 0);
    // Seven pixels on the middle row and five on each outer row make 17.
    EXPECT_EQ(LIT_COUNT(), 7 + 5 + 5);
}

TEST(GraphFloodFill, BoundedByTheViewportAndSeedOnBorderDoesNothing) {
    OPEN(VGA);
    SET_VIEW_PORT(100, 100, 149, 129, true);
    // The seed (10,10) is relative. With no border inside the viewport, the fill covers all 50 *
    // 30 pixels and nothing outside them.
    FLOOD_FILL(10, 10, 15);
    EXPECT_EQ(LIT_COUNT(), 50 * 30);
    EXPECT_EQ(AT(99, 110), 0);
    EXPECT_EQ(AT(150, 110), 0);

    // A second OPEN clears the frame and the viewport.
    OPEN(VGA);
    LINE(0, 50, 639, 50);
    SET_FILL_STYLE(SOLID_FILL, 2);
    // The seed lies on the line, which already has the border colour 15, so nothing is filled and
    // only the line's 640 pixels stay lit.
    FLOOD_FILL(300, 50, 15);
    EXPECT_EQ(LIT_COUNT(), 640);
    EXPECT_EQ(AT(300, 49), 0);
}

TEST(GraphFloodFill, WholeScreenWithAMazeNeedsNoRecursion) {
    // A comb of walls open at alternate ends: the fill winds through every lane.
    OPEN(VGA);
    // Walls stand on even columns from 2 to 636. When x/2 is odd the wall leaves rows 478..479
    // open; otherwise it leaves rows 0..1 open. The open end alternates, so the lanes form one
    // winding path.
    for (int x = 2; x < 638; x += 2) {
        if ((x / 2) % 2)
            LINE(x, 0, x, 477);
        else
            LINE(x, 2, x, 479);
    }
    // Walls are counted before the fill, so every other pixel must end up in fill colour 9.
    int walls = LIT_COUNT();
    SET_FILL_STYLE(SOLID_FILL, 9);
    FLOOD_FILL(0, 0, 15);
    int filled = 0;
    for (unsigned char p : GRAPH_FRAME.PIXELS) filled += p == 9;
    EXPECT_EQ(filled, 640 * 480 - walls);
}

// ---- Bars ----

TEST(GraphBar, EmptyFillClearsToTheBackground) {
    OPEN(VGA);
    BAR(0, 0, 639, 479);
    EXPECT_EQ(LIT_COUNT(), 640 * 480) << "default solid fill";
    // EMPTY_FILL paints the bar in background colour 0, whatever colour is given.
    SET_FILL_STYLE(EMPTY_FILL, GET_COLOR());
    // Columns and rows 10..20 are cleared, and the one-pixel ring around them stays 15.
    BAR(20, 20, 10, 10);  // corners in any order
    for (int y = 9; y <= 21; y++)
        for (int x = 9; x <= 21; x++) {
            bool inside = x >= 10 && x <= 20 && y >= 10 && y <= 20;
            EXPECT_EQ(AT(x, y), inside ? 0 : 15) << x << "," << y;
        }
}

TEST(GraphBar, ClippedToTheViewport) {
    OPEN(CGA);
    SET_VIEW_PORT(10, 10, 19, 19, true);
    BAR(-5, -5, 100, 100);
    // Only the viewport's 10 x 10 pixels are painted.
    EXPECT_EQ(LIT_COUNT(), 100);
    EXPECT_EQ(AT(10, 10), 1);
    EXPECT_EQ(AT(19, 19), 1);
}

// ---- Text ----

TEST(GraphText, GlyphPixelsFromTheTopLeftAndMarks) {
    OPEN(VGA);
    SET_VIEW_PORT(40, 30, 639, 479, true);
    // Eight-pixel cells start at relative -8, which is absolute 32. The first blank falls outside
    // the viewport and is dropped. The second blank is at 40, 'A' at 48, the inner blank at 56,
    // 'b' at 64, and the trailing blanks at 72 and 80. Row 2 is absolute row 32.
    OUT_TEXT_XY(-8, 2, "  A b  ");
    for (int r = 0; r < FONT_SIZE; r++)
        for (int c = 0; c < FONT_SIZE; c++) {
            // Bit 7 of a font row is the leftmost column, so column c tests 0x80 >> c.
            bool on = FONT_ROW('A', r) & (0x80 >> c);
            EXPECT_EQ(AT(48 + c, 32 + r), on ? 15 : 0) << c << "," << r;
            bool on_b = FONT_ROW('b', r) & (0x80 >> c);
            EXPECT_EQ(AT(64 + c, 32 + r), on_b ? 15 : 0) << c << "," << r;
        }
    // The blank between the letters belongs to the text, the padding does not.
    struct {
        int X;
        unsigned char CH;
    } marks[] = {{48, 'A'}, {56, ' '}, {64, 'b'}};
    // Only 'A', the inner blank and 'b' get marks; the leading and trailing blanks do not.
    ASSERT_EQ(GRAPH_FRAME.MARKS.size(), std::size(marks));
    for (std::size_t i = 0; i < std::size(marks); i++) {
        EXPECT_EQ(GRAPH_FRAME.MARKS[i].X, marks[i].X);
        EXPECT_EQ(GRAPH_FRAME.MARKS[i].Y, 32);
        EXPECT_EQ(GRAPH_FRAME.MARKS[i].CH, marks[i].CH);
    }
}

TEST(GraphText, CharactersThatDoNotFitTheViewportAreLeftOut) {
    OPEN(CGA);
    SET_VIEW_PORT(0, 0, 99, 99, true);
    OUT_TEXT_XY(80, 10, "XYZ");  // X fits (80..87), Y fits (88..95), Z would reach 103
    OUT_TEXT_XY(10, 95, "Q");    // rows 95..102 do not fit
    // Z and Q are left out entirely, so they get no mark and no pixels, and 'Y' is the second
    // mark.
    ASSERT_EQ(GRAPH_FRAME.MARKS.size(), 2u);
    EXPECT_EQ(GRAPH_FRAME.MARKS[1].CH, 'Y');
    for (int y = 0; y < 200; y++)
        for (int x = 96; x < 640; x++) EXPECT_EQ(AT(x, y), 0) << x << "," << y;
    for (int y = 95; y < 200; y++)
        for (int x = 0; x < 20; x++) EXPECT_EQ(AT(x, y), 0) << x << "," << y;
}

TEST(GraphText, BarOverTextRemovesItsMarksAndRewritingReplaces) {
    OPEN(CGA);
    OUT_TEXT_XY(0, 0, "AB");
    // 'C' is written over the cell of 'B' and takes its mark, so two marks remain: A and C.
    OUT_TEXT_XY(8, 0, "C");
    ASSERT_EQ(GRAPH_FRAME.MARKS.size(), 2u);
    EXPECT_EQ(GRAPH_FRAME.MARKS[1].CH, 'C');
    SET_FILL_STYLE(EMPTY_FILL, 1);
    // A mark is removed only when the bar covers its whole cell. Columns 0..10 cover 'A' (0..7)
    // but only part of 'C' (8..15).
    BAR(0, 0, 10, 7);  // covers A wholly, C only in part
    ASSERT_EQ(GRAPH_FRAME.MARKS.size(), 1u);
    EXPECT_EQ(GRAPH_FRAME.MARKS[0].CH, 'C');
}

// ---- The font ----

TEST(Font8x8, EveryCharacterTheProgramShowsHasItsOwnGlyph) {
    // These are the printable ASCII characters plus the code page 437 letters the program uses.
    TEXT shown;
    for (int ch = 32; ch <= 126; ch++) shown += static_cast<char>(ch);
    shown += CP437("ÅÄÖåäöéüÜ²");
    std::set<std::string> seen;
    for (unsigned char ch : shown) {
        SCOPED_TRACE(testing::Message() << "character " << int(ch));
        EXPECT_TRUE(FONT_HAS_GLYPH(ch));
        std::string rows;
        // A glyph's eight rows are packed into a string, so equal glyphs give equal keys in the
        // set.
        for (int r = 0; r < FONT_SIZE; r++) rows += static_cast<char>(FONT_ROW(ch, r));
        EXPECT_TRUE(seen.insert(rows).second) << "two characters share a glyph";
        if (ch != ' ') {
            // Every shown character except the blank must light something.
            EXPECT_NE(rows, std::string(FONT_SIZE, '\0'));
        }
    }
    // 0xB0 has no glyph of its own, yet its rows are not empty: the fallback box is drawn.
    EXPECT_FALSE(FONT_HAS_GLYPH(0xB0));
    EXPECT_NE(FONT_ROW(0xB0, 0), 0) << "unknown characters show as a box";
}
