/*
 * Checks the pixel picture of the scatter diagram: the viewport and plot area for each screen
 * height, where points land, the titles and end values from recorded text marks, the direction of
 * the regression line, open circles for predictions, the residual zero line, and data that is
 * constant or overflowing. Each case loads data through the fixture, opens a screen with
 * DIAGRAM_SCREEN and draws through DRAW. It then reads viewport pixels with LIT, or the text marks
 * of GRAPH_FRAME through MARKS_ON_ROW. Loop cases reload the data and reopen the screen before
 * each drawing.
 */
#include "diagrams/graph_diagram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "diagrams/diagram_fixture.h"
#include "diagrams/graph_startup.h"
#include "platform/graph.h"
#include "support/pbm.h"

namespace {

// The graphics screen of a diagram on the given hardware, viewport set.
void DIAGRAM_SCREEN(int hardware, bool useCga) {
    SET_GRAPHICS_HARDWARE(hardware);
    REGISTER_DRIVERS();
    // Starting at -99 makes the assertion prove that OPEN_GRAPHICS wrote a zero result.
    int result = -99;
    OPEN_GRAPHICS(useCga, result);
    ASSERT_EQ(result, 0);
    SET_DIAGRAM_VIEWPORT();
}

// Where the plot area lies on the viewport, by screen height.
struct LAYOUT {
    // LINES is the screen height in pixel rows. It is also the trace label, and 200 selects the
    // CGA answer in the edge test.
    int LINES;
    int ROW_OFFSET, VIEW_WIDTH, VIEW_HEIGHT, VIEW_TOP;  // VIEW_TOP: absolute row of the viewport's 0
    int LEFT, RIGHT, BOTTOM, TOP;                       // pixel edges of the plot area in the viewport
};

// The horizontal edges, 120 and 608, are the same on all three heights; only the vertical ones
// scale.
const LAYOUT CGA_LAYOUT{200, 2, 640, 182, 18, 120, 608, 160, 11};
const LAYOUT EGA_LAYOUT{350, 3, 640, 317, 33, 120, 608, 280, 18};
const LAYOUT VGA_LAYOUT{480, 4, 640, 434, 46, 120, 608, 383, 25};

// Takes viewport coordinates, the same ones as the layouts' plot edges. Any nonzero pixel counts
// as lit.
bool LIT(int x, int y) { return GET_PIXEL(x, y) != 0; }

// A filled disc around x, y: the centre lit, nothing 5 columns beside it.
void EXPECT_DISC(int x, int y, const char* what) {
    // The centre and the pixels 2 to either side must be lit and those 5 away dark, so any filled
    // disc with a radius from 2 to 4 passes.
    EXPECT_TRUE(LIT(x, y)) << what << " at " << x << "," << y;
    EXPECT_TRUE(LIT(x - 2, y) && LIT(x + 2, y)) << what << " is filled";
    EXPECT_FALSE(LIT(x - 5, y)) << what << " left of " << x;
    EXPECT_FALSE(LIT(x + 5, y)) << what << " right of " << x;
}

// The characters OUT_TEXT_XY drew on an absolute pixel row, with a blank for
// every empty 8-pixel cell between them.
TEXT MARKS_ON_ROW(int absY, int* firstX = nullptr) {
    // The map orders the marks by x, so the text reads left to right. A later mark at the same x
    // replaces an earlier one.
    std::map<int, unsigned char> row;
    for (const GRAPH_TEXT_MARK& m : GRAPH_FRAME.MARKS)
        if (m.Y == absY) row[m.X] = m.CH;
    TEXT text;
    // For an empty row, *firstX is left untouched; callers start it at a value they can tell
    // apart.
    if (row.empty()) return text;
    int x0 = row.begin()->first;
    if (firstX) *firstX = x0;
    for (auto [x, ch] : row) {
        // A mark's cell is its distance from the first mark divided by 8. Marks at x 104 and 128
        // fall in cells 0 and 3, so two blanks go between them.
        std::size_t at = static_cast<std::size_t>((x - x0) / 8);
        if (text.size() < at) text.append(at - text.size(), ' ');
        text += static_cast<char>(ch);
    }
    return text;
}

// The lit rows of a viewport column between two rows.
std::vector<int> LIT_ROWS(int x, int from, int to) {
    // Both bounds are inclusive.
    std::vector<int> rows;
    for (int y = from; y <= to; y++)
        if (LIT(x, y)) rows.push_back(y);
    return rows;
}

// coeff1 defaults to 1, a positive slope, for tests that draw no line. The work areas supply the
// predicted and dependent values, and an empty flag set is passed for the last vector.
void DRAW(const DIAGRAM_REQUEST& request, const REAL_OBS& x, const REAL_OBS& vertical, Real coeff1 = 1) {
    DRAW_GRAPH_DIAGRAM(NOBS, request, *WORK.VAR_NAMES, x, vertical, *WORK.PREDICTED_VALUES, *WORK.DEP_VALUES,
                       BOOL_OBS{}, coeff1);
}

}  // namespace

TEST(GraphDiagramLayout, ScaledFromTheScreenSize) {
    struct CASE {
        int HARDWARE;
        bool USE_CGA;
        LAYOUT WANT;
    };
    // VGA hardware with the CGA answer and CGA hardware without it must both give the 200-line
    // layout.
    const CASE cases[] = {{VGA, true, CGA_LAYOUT},
                          {CGA, false, CGA_LAYOUT},
                          {EGA, false, EGA_LAYOUT},
                          {VGA, false, VGA_LAYOUT}};
    for (const CASE& c : cases) {
        LOAD_DIAGRAM_DATA({"X", "Y"}, {{1, 2}, {3, 4}});
        DIAGRAM_SCREEN(c.HARDWARE, c.USE_CGA);
        const LAYOUT& w = c.WANT;
        SCOPED_TRACE(w.LINES);
        EXPECT_EQ(GET_MAX_Y() + 1, w.LINES);
        EXPECT_EQ(ROW_OFFSET(), w.ROW_OFFSET);
        EXPECT_EQ(VIEW_WIDTH, w.VIEW_WIDTH);
        EXPECT_EQ(VIEW_HEIGHT, w.VIEW_HEIGHT);
        // The viewport's row 0 is the pixel row just above text row 2.
        EXPECT_EQ(TEXT_ROW_Y(2) - 1, w.VIEW_TOP);
    }
}

// The points (1,10) and (5,50) must land exactly on the bottom-left and top-right corners of the
// plot area. The other two corners must stay dark.
TEST(GraphDiagram, LowestAndHighestValuesOnTheEdgesOfThePlotArea) {
    for (const LAYOUT& w : {CGA_LAYOUT, VGA_LAYOUT}) {
        SCOPED_TRACE(w.LINES);
        LOAD_DIAGRAM_DATA({"X", "Y"}, {{1, 3, 5}, {10, 35, 50}});
        DIAGRAM_SCREEN(VGA, w.LINES == 200);
        DRAW({1, 2, false, false, false}, (*WORK.OBS_MATRIX)[1], (*WORK.OBS_MATRIX)[2]);
        // Writes the frame out for viewing; this asserts nothing.
        WRITE_PICTURE_FOR_LOOK(GRAPH_FRAME, "diagram_" + std::to_string(w.LINES));
        EXPECT_DISC(w.LEFT, w.BOTTOM, "lowest");
        EXPECT_DISC(w.RIGHT, w.TOP, "highest");
        EXPECT_FALSE(LIT(w.RIGHT, w.BOTTOM));
        EXPECT_FALSE(LIT(w.LEFT, w.TOP));
    }
}

TEST(GraphDiagram, TitleAndEndValuesOfBothAxes) {
    LOAD_DIAGRAM_DATA({"X", "Y"}, {{1, 3, 5}, {10, 35, 50}});
    DIAGRAM_SCREEN(VGA, false);
    DRAW({1, 2, false, false, false}, (*WORK.OBS_MATRIX)[1], (*WORK.OBS_MATRIX)[2]);
    const LAYOUT& w = VGA_LAYOUT;
    // VIEW_ROW_Y(n) is the viewport row of text row n, and adding VIEW_TOP gives the absolute row
    // the marks carry. Row 0 holds the title, rows 1 and 17 the y end values, and row 18 the x
    // labels.
    EXPECT_EQ(MARKS_ON_ROW(w.VIEW_TOP + VIEW_ROW_Y(0)), "SCATTER DIAGRAM");
    EXPECT_EQ(MARKS_ON_ROW(w.VIEW_TOP + VIEW_ROW_Y(1)), "50.000");
    EXPECT_EQ(MARKS_ON_ROW(w.VIEW_TOP + VIEW_ROW_Y(17)), "10.000");
    int first = 0;
    // The variable name stands centred between the two x end values, with 26 blanks on each side.
    EXPECT_EQ(MARKS_ON_ROW(w.VIEW_TOP + VIEW_ROW_Y(18), &first),
              "1.000" + TEXT(26, ' ') + "X" + TEXT(26, ' ') + "5.000");
    // The first mark at pixel 104 is character column 13.
    EXPECT_EQ(first, 8 * 13) << "4 blanks and the padding of the field";
}

TEST(GraphDiagram, RegressionLineRisesOrFallsWithTheSignOfB1) {
    for (Real coeff1 : {Real(2.5), Real(-2.5)}) {
        SCOPED_TRACE(static_cast<double>(coeff1));
        // The points (1,0) and (5,10) span the axes 0 to 10 and 1 to 5.
        LOAD_DIAGRAM_DATA({"X", "Y"}, {{1, 5}, {0, 10}});
        // Predictions 3 and 7: inside the range of the observations at the corners.
        *WORK.PREDICTED_VALUES = OBS_VECTOR({3, 7});
        DIAGRAM_SCREEN(VGA, false);
        DRAW({1, 2, false, true, true}, (*WORK.OBS_MATRIX)[1], (*WORK.OBS_MATRIX)[2], coeff1);
        const LAYOUT& w = VGA_LAYOUT;
        int middle = (w.TOP + w.BOTTOM) / 2;
        // A quarter of the way across, the line alone crosses the column.
        std::vector<int> rows = LIT_ROWS(242, w.TOP, w.BOTTOM);
        ASSERT_EQ(rows.size(), 1u);
        // Screen rows grow downward, so a point below the middle row is a low value. With a
        // positive coefficient the line is still low a quarter of the way in.
        if (coeff1 >= 0)
            EXPECT_GT(rows[0], middle) << "below the middle: rising";
        else
            EXPECT_LT(rows[0], middle) << "above the middle: falling";
        // The line runs from the left edge to the right edge, apart from the discs.
        EXPECT_EQ(LIT_ROWS(w.LEFT, w.TOP + 5, w.BOTTOM - 5).size(), 1u);
        EXPECT_EQ(LIT_ROWS(w.RIGHT, w.TOP + 5, w.BOTTOM - 5).size(), 1u);
        EXPECT_EQ(MARKS_ON_ROW(w.VIEW_TOP + VIEW_ROW_Y(0)),
                  "SCATTER DIAGRAM WITH VALUES PREDICTED BY THE MODEL");
    }
}

TEST(GraphDiagram, PredictedValuesWithoutTheLineAreOpenCircles) {
    LOAD_DIAGRAM_DATA({"X", "Y"}, {{1, 3, 5}, {0, 10, 5}});
    *WORK.PREDICTED_VALUES = OBS_VECTOR({2, 5, 8});
    DIAGRAM_SCREEN(VGA, false);
    DRAW({1, 2, false, true, false}, (*WORK.OBS_MATRIX)[1], (*WORK.OBS_MATRIX)[2]);
    // The prediction 5 at x = 3: the middle of both axes.
    EXPECT_FALSE(LIT(364, 204)) << "open";
    EXPECT_TRUE(LIT(361, 204) && LIT(367, 204) && LIT(364, 201) && LIT(364, 207)) << "ring";
    EXPECT_EQ(MARKS_ON_ROW(VGA_LAYOUT.VIEW_TOP + VIEW_ROW_Y(0)),
              "SCATTER DIAGRAM (+) WITH VALUES (o) PREDICTED BY THE MODEL");
}

TEST(GraphDiagram, ResidualDiagramHasTheZeroLineAcrossTheMiddle) {
    for (bool residual : {true, false}) {
        SCOPED_TRACE(residual);
        LOAD_DIAGRAM_DATA({"X", "Y"}, {{1, 2, 3, 4}, {0, 1, 2, 3}});
        *WORK.RESIDUALS = OBS_VECTOR({3, -1, 0.5L, 1});
        *WORK.DEP_VALUES = (*WORK.OBS_MATRIX)[2];
        DIAGRAM_SCREEN(VGA, false);
        // A residual request names no y variable (0) and draws the residuals vertically.
        DRAW({1, residual ? 0 : 2, residual, false, false}, (*WORK.OBS_MATRIX)[1],
             residual ? *WORK.RESIDUALS : (*WORK.OBS_MATRIX)[2]);
        int lit = 0;
        // Counts the lit pixels on row 204 from x = 116 to 608, which is 493 pixels. All of them
        // lit means a full line starting 4 pixels left of the plot area.
        for (int x = 116; x <= 608; x++) lit += LIT(x, 204);
        if (residual) {
            EXPECT_EQ(lit, 608 - 116 + 1) << "zero line";
            EXPECT_EQ(MARKS_ON_ROW(VGA_LAYOUT.VIEW_TOP + VIEW_ROW_Y(1)), "3.000");
            EXPECT_EQ(MARKS_ON_ROW(VGA_LAYOUT.VIEW_TOP + VIEW_ROW_Y(17)), "-3.000");
            // The vertical axis name stands on the middle row of the plot, here the viewport's row
            // 204: RESIDUAL for residuals, otherwise the y variable's name.
            EXPECT_EQ(MARKS_ON_ROW(VGA_LAYOUT.VIEW_TOP + 204), "RESIDUAL");
        } else {
            EXPECT_LT(lit, 50);
            EXPECT_EQ(MARKS_ON_ROW(VGA_LAYOUT.VIEW_TOP + 204), "Y");
        }
    }
}

TEST(GraphDiagram, TitleLinesAtTheTopOfTheScreen) {
    LOAD_DIAGRAM_DATA({"X", "Y"}, {{1, 2}, {3, 4}});
    DIAGRAM_SCREEN(VGA, false);
    // Resetting the viewport to the whole screen makes the title marks land at absolute rows 0 and
    // TEXT_ROW_Y(1).
    SET_VIEW_PORT(0, 0, GET_MAX_X(), GET_MAX_Y(), true);
    GRAPH_TITLE_LINES();
    int first = -1;
    EXPECT_EQ(MARKS_ON_ROW(0, &first), "KIRVANEL: multiple regression, Ver 1.9  (c) the KIRVANEL authors");
    EXPECT_EQ(first, 7);
    EXPECT_EQ(MARKS_ON_ROW(TEXT_ROW_Y(1)), "Least-squares scatter diagram of the data and the fitted model");
}

TEST(GraphDiagram, ConstantVariablesAreDrawnInTheMiddle) {
    LOAD_DIAGRAM_DATA({"X", "Y"}, {{5, 5}, {5, 5}});
    DIAGRAM_SCREEN(VGA, false);
    DRAW({1, 2, false, false, false}, (*WORK.OBS_MATRIX)[1], (*WORK.OBS_MATRIX)[2]);
    // Both constant variables are widened from 5..5 to 0..10, which puts the disc at the centre
    // (364, 204).
    EXPECT_DISC(364, 204, "both values 5 on axes 0..10");
}

TEST(GraphDiagram, ValuesWhoseSpanOverflowsDrawNothingOutsideTheViewport) {
    // With values of plus and minus 1E4932, the difference between the extremes overflows.
    const Real big = 1.0E4932L;
    LOAD_DIAGRAM_DATA({"X", "Y"}, {{-big, big, 0}, {big, -big, 1}});
    DIAGRAM_SCREEN(VGA, false);
    DRAW({1, 2, false, false, false}, (*WORK.OBS_MATRIX)[1], (*WORK.OBS_MATRIX)[2]);
    // Every pixel above the viewport's top, across the full frame width, must stay 0. Coordinates
    // scaled from an overflowed span must not spill onto the title rows.
    for (int y = 0; y < VGA_LAYOUT.VIEW_TOP; y++)
        for (int x = 0; x < GRAPH_FRAME.WIDTH; x++)
            EXPECT_EQ(GRAPH_FRAME.PIXELS[static_cast<std::size_t>(y * GRAPH_FRAME.WIDTH + x)], 0)
                << x << "," << y;
}
