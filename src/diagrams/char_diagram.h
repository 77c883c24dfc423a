// Character scatter diagrams: a grid of 17 rows by 55 columns written as
// plain text into the report, with its labels and axis.
#pragma once

#include "diagrams/diagram_dialogue.h"
#include "platform/types.h"

constexpr int CHAR_GRID_ROWS = 17;
constexpr int CHAR_GRID_COLS = 55;

// One diagram of the regression model, whose predicted values and residuals
// are in the work areas: the dialogue, then DRAW_CHAR_DIAGRAM.
void CHAR_DIAGRAMS(const TEXT& title, int nvars, const NAME_LIST& names, const OBS_TABLE& obs,
                   const REGRESSION& model);

// The grid cell (1..cells) of a value on an axis from low to high: the
// nearest integer to (v - low) * (cells - 1) / (high - low) + 1, halves away
// from zero. Requires low < high; a value outside the range is kept on the edge.
int CHAR_CELL(Real v, Real low, Real high, int cells);

// Fills WORK.CHAR_GRID with the observations that undrawn does not leave
// out (and their predicted values when asked), writes the diagram to the
// report and tells the user where it went. title heads a new report page
// when the report goes to a file or device.
void DRAW_CHAR_DIAGRAM(const TEXT& title, int count, const DIAGRAM_REQUEST& request, const NAME_LIST& names,
                       const REAL_OBS& xValues, const REAL_OBS& vertical, const REAL_OBS& predicted,
                       const REAL_OBS& depValues, const BOOL_OBS& undrawn);
