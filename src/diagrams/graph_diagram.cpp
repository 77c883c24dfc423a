// Graphics scatter diagrams: positions, drawing, and the round trip from the
// text screen to graphics and back.
#include "diagrams/graph_diagram.h"

#include <cmath>

#include "diagrams/graph_startup.h"
#include "diagrams/ranges.h"
#include "platform/console.h"
#include "platform/graph.h"
#include "report/format.h"
#include "report/settings.h"
#include "statistics/store.h"

// Both stay 0 until SET_DIAGRAM_VIEWPORT runs. Every VIEW_* position and every pixel/world
// conversion scales by them, and WORLD_X and WORLD_Y divide by them, so the viewport must be set
// before anything is drawn.
int VIEW_WIDTH = 0;
int VIEW_HEIGHT = 0;

namespace {

// PIXEL_X maps world x 0..1500 onto 0..VIEW_WIDTH. With VIEW_WIDTH 640, world x 750 lands on pixel
// 320.
constexpr Real WORLD_WIDTH = 1500;
constexpr Real WORLD_HEIGHT = 1000;
constexpr Real DISC_RADIUS = 6;  // world units, an observation's disc

const TEXT CREDIT_LINE = "  (c) the KIRVANEL authors";
const TEXT SECOND_TITLE_LINE = "Least-squares scatter diagram of the data and the fitted model";

// The quotient of a text position is formed first, in real arithmetic; a
// product that is whole in exact arithmetic must not lose a pixel to the
// last bit of that quotient.
int TRUNC_POSITION(int count, Real quotient) {
    // Example: column 80 with quotient 639/80 should give exactly 639. If the quotient's last bit
    // gives 638.99999…, the small addition keeps it at 639 rather than 638.
    return static_cast<int>(std::trunc(count * quotient + 1.0E-9L));
}

// A pixel coordinate from a real; far-off values (only a degenerate scale
// gives them) are held where the kernel clips them safely.
int NEAREST_PIXEL(Real v) {
    constexpr Real LIMIT = 1.0E6L;
    // Written as a negated comparison so that a NaN, which fails every comparison, is also held at
    // -LIMIT instead of reaching lround.
    if (!(v > -LIMIT)) return static_cast<int>(-LIMIT);
    if (v > LIMIT) return static_cast<int>(LIMIT);
    return static_cast<int>(std::lround(v));
}

// The world rectangle that takes the data: WX1 < WX2 and WY1 < WY2 in world units. The value
// ranges below map onto it, X_LOW onto WX1, X_HIGH onto WX2, Y_LOW onto WY1 and Y_HIGH onto WY2.
struct PLOT_AREA {
    Real WX1, WX2;  // left and right edge
    Real WY1, WY2;  // bottom and top edge
    Real X_LOW, X_HIGH, Y_LOW, Y_HIGH;
};

// Example: WX1 200, WX2 1400 and an x range of 0..10 put the value 5 at world x 800.
Real AREA_X(const PLOT_AREA& a, Real v) { return SCALE_TO_WORLD(v, a.WX1, a.WX2, a.X_LOW, a.X_HIGH); }
Real AREA_Y(const PLOT_AREA& a, Real v) { return SCALE_TO_WORLD(v, a.WY1, a.WY2, a.Y_LOW, a.Y_HIGH); }

TEXT DIAGRAM_TITLE(const DIAGRAM_REQUEST& request) {
    TEXT title = "SCATTER DIAGRAM";
    if (request.INCLUDE)
        title += request.REGRESSION_LINE ? " WITH VALUES PREDICTED BY THE MODEL"
                                         : " (+) WITH VALUES (o) PREDICTED BY THE MODEL";
    return title;
}

// Each drawn observation becomes a circle, which is then flood-filled from its centre pixel with
// the current colour, so that it shows as a solid disc.
void DRAW_OBSERVATIONS(const PLOT_AREA& a, int count, const REAL_OBS& xValues, const REAL_OBS& vertical,
                       const BOOL_OBS& undrawn) {
    for (int i = 1; i <= count; i++) {
        if (undrawn[i]) continue;
        Real wx = AREA_X(a, xValues[i]), wy = AREA_Y(a, vertical[i]);
        WORLD_CIRCLE(wx, wy, DISC_RADIUS);
        FLOOD_FILL(PIXEL_X(wx), PIXEL_Y(wy), GET_COLOR());
    }
}

void DRAW_AXES(const PLOT_AREA& a, bool residual) {
    // Both axes sit 10 world units left of and 15 below the plot area. That is beyond the disc
    // radius of 6, so discs at the end values of a range stay clear of the axis lines.
    WORLD_LINE(a.WX1 - 10, a.WY1 - 15, a.WX2, a.WY1 - 15);
    WORLD_LINE(a.WX1 - 10, a.WY1 - 15, a.WX1 - 10, a.WY2);
    // The residual axis is symmetric about zero, so residual 0 lies midway.
    if (residual) WORLD_LINE(a.WX1 - 10, (a.WY1 + a.WY2) / 2, a.WX2, (a.WY1 + a.WY2) / 2);
}

void DRAW_PREDICTED(const PLOT_AREA& a, int count, bool regressionLine, const REAL_OBS& xValues,
                    const REAL_OBS& predicted, const BOOL_OBS& undrawn, Real coeff1) {
    if (regressionLine) {
        Real pLow = 0, pHigh = 0;
        // Not widened, so the line's two end heights are the lowest and highest predicted values
        // themselves.
        ETSI_MINMAX(false, count, false, predicted, predicted, undrawn, pLow, pHigh);
        // The line is drawn from X_LOW to X_HIGH; with a negative b(1), the highest predicted
        // value goes to the left end.
        if (coeff1 < 0) std::swap(pLow, pHigh);
        WORLD_LINE(AREA_X(a, a.X_LOW), AREA_Y(a, pLow), AREA_X(a, a.X_HIGH), AREA_Y(a, pHigh));
        return;
    }
    // Without the line, each predicted value is an open circle with no fill, telling it apart from
    // the filled observation discs.
    for (int i = 1; i <= count; i++)
        if (!undrawn[i]) WORLD_CIRCLE(AREA_X(a, xValues[i]), AREA_Y(a, predicted[i]), DISC_RADIUS);
}

void DRAW_LABELS(const PLOT_AREA& a, const TEXT& xName, const TEXT& yName) {
    OUT_TEXT_XY(VIEW_COL_X(0), VIEW_ROW_Y(1), REAL_FIELD(a.Y_HIGH, 14, 3));
    // The y name sits beside the vertical middle of the plot area; the end values go on view rows
    // 1 and 17, and row 18 holds the x scale.
    OUT_TEXT_XY(VIEW_COL_X(0), PIXEL_Y(std::round((a.WY1 + a.WY2) / 2)), PAD_LEFT(14, yName));
    OUT_TEXT_XY(VIEW_COL_X(0), VIEW_ROW_Y(17), REAL_FIELD(a.Y_LOW, 14, 3));
    OUT_TEXT_XY(VIEW_COL_X(0), VIEW_ROW_Y(18),
                TEXT(4, ' ') + REAL_FIELD(a.X_LOW, 14, 3) + TEXT(17, ' ') + PAD_LEFT(10, xName) +
                    TEXT(17, ' ') + REAL_FIELD(a.X_HIGH, 14, 3));
}

}  // namespace

// Added to every viewport row position and subtracted at the bottom of the key prompt's strip.
int ROW_OFFSET() { return (GET_MAX_Y() + 1) / 100; }

// Column 80 gives GET_MAX_X itself, the last pixel. For example, 80 × 639/80 = 639.
int TEXT_COL_X(int col) { return TRUNC_POSITION(col, static_cast<Real>(GET_MAX_X()) / 80); }

int TEXT_ROW_Y(int row) { return TRUNC_POSITION(row, static_cast<Real>(GET_MAX_Y()) / 20); }

int VIEW_COL_X(int col) { return TRUNC_POSITION(col, static_cast<Real>(VIEW_WIDTH) / 80); }

int VIEW_ROW_Y(int row) { return ROW_OFFSET() + TRUNC_POSITION(row, static_cast<Real>(VIEW_HEIGHT) / 20); }

int PIXEL_X(Real wx) { return NEAREST_PIXEL(VIEW_WIDTH * wx / WORLD_WIDTH); }

// The y direction is flipped: world y counts up from the bottom, pixel y down from the top. World
// y 0 gives VIEW_HEIGHT and world y 1000 gives 0.
int PIXEL_Y(Real wy) { return NEAREST_PIXEL(VIEW_HEIGHT - VIEW_HEIGHT * wy / WORLD_HEIGHT); }

// The inverse of PIXEL_X, without rounding. It turns text-grid pixel positions into world
// coordinates for the plot area.
Real WORLD_X(int px) { return WORLD_WIDTH * px / VIEW_WIDTH; }

Real WORLD_Y(int py) { return WORLD_HEIGHT - WORLD_HEIGHT * py / VIEW_HEIGHT; }

Real SCALE_TO_WORLD(Real v, Real lo, Real hi, Real vLow, Real vHigh) {
    return std::round(lo + (hi - lo) * (v - vLow) / (vHigh - vLow));
}

void WORLD_LINE(Real x1, Real y1, Real x2, Real y2) {
    LINE(PIXEL_X(x1), PIXEL_Y(y1), PIXEL_X(x2), PIXEL_Y(y2));
}

// Example: on a 640-pixel-wide view, a radius of 6 world units becomes round(640 × 6 / 1500) = 3
// pixels.
void WORLD_CIRCLE(Real x, Real y, Real radius) { CIRCLE(PIXEL_X(x), PIXEL_Y(y), PIXEL_X(radius)); }

void GRAPH_TITLE_LINES() {
    // Both title lines are cut to 80 characters, the width of the text grid.
    TEXT first = DISPLAY_TITLE + ", Ver " + VERSION_TEXT + CREDIT_LINE;
    OUT_TEXT_XY(TEXT_COL_X(1), TEXT_ROW_Y(0), first.substr(0, 80));
    OUT_TEXT_XY(TEXT_COL_X(1), TEXT_ROW_Y(1), SECOND_TITLE_LINE.substr(0, 80));
}

void SET_DIAGRAM_VIEWPORT() {
    int x1 = TEXT_COL_X(0), x2 = TEXT_COL_X(80);
    // Rows 0 and 1 keep the title lines. On a 640×200 screen, x1 0, x2 639, y1 trunc(2 × 199/20) =
    // 19 and y2 199 give a width of 640 and a height of 182.
    int y1 = TEXT_ROW_Y(2), y2 = TEXT_ROW_Y(20);
    SET_VIEW_PORT(x1, y1 - 1, x2 + 1, y2 + 1, true);
    VIEW_WIDTH = x2 - x1 + 1;
    VIEW_HEIGHT = y2 - y1 + 2;
}

void DRAW_GRAPH_DIAGRAM(int count, const DIAGRAM_REQUEST& request, const NAME_LIST& names,
                        const REAL_OBS& xValues, const REAL_OBS& vertical, const REAL_OBS& predicted,
                        const REAL_OBS& depValues, const BOOL_OBS& undrawn, Real coeff1) {
    PLOT_AREA a{};
    // The ranges are needed before anything is placed: they fix the mapping of every value onto
    // the plot area.
    DIAGRAM_RANGES(request, count, xValues, vertical, predicted, depValues, undrawn, a.X_LOW, a.X_HIGH,
                   a.Y_LOW, a.Y_HIGH);
    OUT_TEXT_XY(VIEW_COL_X(1), VIEW_ROW_Y(0), DIAGRAM_TITLE(request));
    RECTANGLE(0, 0, VIEW_WIDTH, VIEW_HEIGHT);
    // The plot area spans text columns 15 to 76, leaving columns 0..14 for the 14-wide y labels.
    a.WX1 = WORLD_X(VIEW_COL_X(15));
    a.WX2 = WORLD_X(VIEW_COL_X(76));
    // The bottom edge lies midway between rows 17 and 18, between the low y label and the x-scale
    // line.
    a.WY1 = WORLD_Y((VIEW_ROW_Y(17) + VIEW_ROW_Y(18)) / 2);
    a.WY2 = WORLD_Y(VIEW_ROW_Y(1));
    // Observations are filled before the axes and predicted values are drawn, so no other line
    // crosses a disc while it is being filled.
    DRAW_OBSERVATIONS(a, count, xValues, vertical, undrawn);
    DRAW_AXES(a, request.RESIDUAL);
    if (request.INCLUDE)
        DRAW_PREDICTED(a, count, request.REGRESSION_LINE, xValues, predicted, undrawn, coeff1);
    // A residual diagram has Y_VAR 0, so its label is the fixed word rather than a name from the
    // list.
    TEXT yName = request.RESIDUAL ? TEXT("RESIDUAL") : names[request.Y_VAR];
    DRAW_LABELS(a, names[request.X_VAR], yName);
}

void FINISH_GRAPHICS() {
    SET_FILL_STYLE(EMPTY_FILL, GET_COLOR());
    // With the empty fill style, the bar paints the prompt's strip before the text is written on
    // it.
    BAR(VIEW_COL_X(1), VIEW_ROW_Y(19), VIEW_COL_X(37), VIEW_ROW_Y(20) - ROW_OFFSET());
    OUT_TEXT_XY(VIEW_COL_X(1), VIEW_ROW_Y(19), "PRESS ANY KEY TO RETURN TO TEXT MODE");
    // A key typed while the diagram was drawn must not end the display.
    FLUSH_KEYS();
    WAIT_FOR_KEY();
    CLOSE_GRAPHICS();
}

bool GRAPH_DIAGRAMS(int nvars, const NAME_LIST& names, const OBS_TABLE& obs, const REGRESSION& model,
                    bool& useCga) {
    DIAGRAM_REQUEST request;
    BOOL_OBS undrawn;
    // The dialogue runs on the text screen, so graphics start only after it succeeds. When nothing
    // is left to draw, the screen never leaves text mode.
    if (!PREPARE_DIAGRAM(true, nvars, names, obs, model, request, undrawn)) return false;
    // Drivers must be registered before START_GRAPHICS initialises the kernel.
    REGISTER_DRIVERS();
    int result = 0;
    START_GRAPHICS(useCga, result);
    GRAPH_TITLE_LINES();
    SET_DIAGRAM_VIEWPORT();
    DRAW_GRAPH_DIAGRAM(model.OBS_COUNT, request, names, *WORK.X_VALUES,
                       VERTICAL_VALUES(request, *WORK.Y_VALUES, *WORK.RESIDUALS), *WORK.PREDICTED_VALUES,
                       *WORK.DEP_VALUES, undrawn, model.COEFFS[1]);
    FINISH_GRAPHICS();
    return true;
}
