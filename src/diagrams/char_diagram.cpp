// Character scatter diagrams in the report.
#include "diagrams/char_diagram.h"

#include <cmath>

#include "diagrams/ranges.h"
#include "report/format.h"
#include "report/report.h"
#include "report/settings.h"
#include "statistics/store.h"

namespace {

// Every row label is padded to this width, and the axis line pads to it too, so the '!' of the
// grid rows and the '+' of the axis line fall in the same column.
constexpr int LABEL_WIDTH = 14;
constexpr int ZERO_ROW = 9;  // the middle row: residual 0 on a symmetric axis

// Blanks every cell; a residual diagram gets a row of '-' at ZERO_ROW instead, which markers
// placed later overwrite cell by cell.
void CLEAR_GRID(CHAR_GRID_AREA& grid, bool zeroLine) {
    for (int r = 1; r <= CHAR_GRID_ROWS; r++)
        for (int c = 1; c <= CHAR_GRID_COLS; c++) grid[r][c] = zeroLine && r == ZERO_ROW ? '-' : ' ';
}

struct AXES {
    Real X_LOW, X_HIGH, Y_LOW, Y_HIGH;
};

// Markers overwrite whatever the cell holds, so of several points in one cell only the last placed
// stays visible.
void PLACE(CHAR_GRID_AREA& grid, const AXES& axes, Real x, Real y, char marker) {
    int col = CHAR_CELL(x, axes.X_LOW, axes.X_HIGH, CHAR_GRID_COLS);
    int row = CHAR_CELL(y, axes.Y_LOW, axes.Y_HIGH, CHAR_GRID_ROWS);
    grid[row][col] = marker;
}

// One report line after the margin; a failed write ends the program.
void DIAGRAM_LINE(const TEXT& text) {
    MARGIN();
    WRITE_REPORT(text);
    END_REPORT_LINE();
    CHECK_REPORT();
}

// Only three rows carry text: row 17 (printed first, at the top) gets Y_HIGH, row 9 gets the
// vertical axis name right-aligned, and row 1 gets Y_LOW, all LABEL_WIDTH wide; the others get
// blanks.
TEXT ROW_LABEL(int row, const AXES& axes, const TEXT& yName) {
    if (row == CHAR_GRID_ROWS) return REAL_FIELD(axes.Y_HIGH, LABEL_WIDTH, 3);
    if (row == ZERO_ROW) return PAD_LEFT(LABEL_WIDTH, yName);
    if (row == 1) return REAL_FIELD(axes.Y_LOW, LABEL_WIDTH, 3);
    return TEXT(LABEL_WIDTH, ' ');
}

void WRITE_DIAGRAM(const CHAR_GRID_AREA& grid, const AXES& axes, char marker, bool include, const TEXT& xName,
                   const TEXT& yName) {
    TEXT heading = TEXT("SCATTER DIAGRAM (") + marker + ") ";
    if (include) heading += "WITH VALUES (O) PREDICTED BY THE MODEL";
    DIAGRAM_LINE(heading);
    // Rows go from CHAR_GRID_ROWS down to 1, so high values come out at the top of the report.
    for (int r = CHAR_GRID_ROWS; r >= 1; r--) {
        TEXT line = ROW_LABEL(r, axes, yName) + "!";
        for (int c = 1; c <= CHAR_GRID_COLS; c++) line += grid[r][c];
        DIAGRAM_LINE(line);
    }
    DIAGRAM_LINE(TEXT(LABEL_WIDTH, ' ') + "+" + TEXT(CHAR_GRID_COLS, '-'));
    // The x line is 4 + 14 + 14 + 10 + 14 + 14 = 70 characters: low end, axis name and high end of
    // the horizontal axis.
    DIAGRAM_LINE(TEXT(4, ' ') + REAL_FIELD(axes.X_LOW, 14, 3) + TEXT(14, ' ') + PAD_LEFT(10, xName) +
                 TEXT(14, ' ') + REAL_FIELD(axes.X_HIGH, 14, 3));
}

}  // namespace

int CHAR_CELL(Real v, Real low, Real high, int cells) {
    // Linear map of low..high onto 1..cells, e.g. low 0, high 10, cells 55, v 5: 5 * 54 / 10 + 1 =
    // 28; v 0 gives 1 and v 10 gives 55.
    Real position = (v - low) * (cells - 1) / (high - low) + 1;
    // Values come from the range itself; the guard keeps any rounding slip
    // (or a value that is not a number) inside the grid.
    if (!(position >= 1)) return 1;
    if (position > cells) return cells;
    // std::round takes halves away from zero, so position 27.5 becomes cell 28.
    return static_cast<int>(std::round(position));
}

void CHAR_DIAGRAMS(const TEXT& title, int nvars, const NAME_LIST& names, const OBS_TABLE& obs,
                   const REGRESSION& model) {
    DIAGRAM_REQUEST request;
    BOOL_OBS undrawn;
    // A false return means no observation is left to draw; the notice has already been shown, so
    // nothing is written.
    if (!PREPARE_DIAGRAM(false, nvars, names, obs, model, request, undrawn)) return;
    DRAW_CHAR_DIAGRAM(title, model.OBS_COUNT, request, names, *WORK.X_VALUES,
                      VERTICAL_VALUES(request, *WORK.Y_VALUES, *WORK.RESIDUALS), *WORK.PREDICTED_VALUES,
                      *WORK.DEP_VALUES, undrawn);
}

void DRAW_CHAR_DIAGRAM(const TEXT& title, int count, const DIAGRAM_REQUEST& request, const NAME_LIST& names,
                       const REAL_OBS& xValues, const REAL_OBS& vertical, const REAL_OBS& predicted,
                       const REAL_OBS& depValues, const BOOL_OBS& undrawn) {
    AXES axes{};
    DIAGRAM_RANGES(request, count, xValues, vertical, predicted, depValues, undrawn, axes.X_LOW, axes.X_HIGH,
                   axes.Y_LOW, axes.Y_HIGH);
    CHAR_GRID_AREA& grid = *WORK.CHAR_GRID;
    CLEAR_GRID(grid, request.RESIDUAL);
    // Predicted values go in first so that the observed markers placed after them win any shared
    // cell.
    if (request.INCLUDE) {
        for (int i = 1; i <= count; i++)
            if (!undrawn[i]) PLACE(grid, axes, xValues[i], predicted[i], 'O');
    }
    char marker = request.RESIDUAL ? 'R' : 'X';
    for (int i = 1; i <= count; i++)
        if (!undrawn[i]) PLACE(grid, axes, xValues[i], vertical[i], marker);

    // Only a report going to a file starts a new page with the header.
    if (OUTPUT_TO_FILE) PAGE_HEADER(title, RUN_STAMP);
    TEXT yName = request.RESIDUAL ? TEXT("RESIDUAL") : names[request.Y_VAR];
    WRITE_DIAGRAM(grid, axes, marker, request.INCLUDE, names[request.X_VAR], yName);
    // The name passed here tells the user which kind of diagram was written, and OUTPUT_TO_FILE
    // tells where it went.
    WRITTEN_NOTICE(OUTPUT_TO_FILE,
                   request.RESIDUAL ? "SCATTER DIAGRAM FOR RESIDUALS" : "NORMAL SCATTER DIAGRAM");
}
