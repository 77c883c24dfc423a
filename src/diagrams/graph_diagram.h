// Graphics scatter diagrams on the screen. Positions come in three layers,
// all scaled from the screen size the kernel reports: 80 text columns by 20
// text rows over the whole screen, the same grid inside the diagram's
// viewport, and world coordinates of 1500 by 1000 units inside the viewport
// (x from the left edge, y from the bottom edge) in which the data are drawn.
#pragma once

#include "diagrams/diagram_dialogue.h"
#include "platform/types.h"

// The size of the diagram's viewport in pixels, set by SET_DIAGRAM_VIEWPORT.
extern int VIEW_WIDTH;
extern int VIEW_HEIGHT;

// Pixel rows from the top of a text row to where its text is written:
// (GetMaxY + 1) div 100, so 2 on 200 lines and 4 on 480.
int ROW_OFFSET();

// Text positions count from 0. TEXT_COL_X and TEXT_ROW_Y address the whole
// screen, the others the viewport (its top left pixel is 0, 0).
int TEXT_COL_X(int col);
int TEXT_ROW_Y(int row);
int VIEW_COL_X(int col);
int VIEW_ROW_Y(int row);
int PIXEL_X(Real wx);
int PIXEL_Y(Real wy);
Real WORLD_X(int px);
Real WORLD_Y(int py);
// v on the scale vLow..vHigh placed between lo and hi, to the nearest whole unit.
Real SCALE_TO_WORLD(Real v, Real lo, Real hi, Real vLow, Real vHigh);

void WORLD_LINE(Real x1, Real y1, Real x2, Real y2);
// The radius is scaled like a horizontal distance.
void WORLD_CIRCLE(Real x, Real y, Real radius);

// The two credit lines at the top of the screen.
void GRAPH_TITLE_LINES();
// The viewport of text columns 0 to 80 and text rows 2 to 20, clipped.
void SET_DIAGRAM_VIEWPORT();
// Title, frame, observations as filled discs, axes, predicted values (a
// line or open circles) and the end values of both axes. coeff1 is b(1)
// of the model: the regression line falls when it is negative.
void DRAW_GRAPH_DIAGRAM(int count, const DIAGRAM_REQUEST& request, const NAME_LIST& names,
                        const REAL_OBS& xValues, const REAL_OBS& vertical, const REAL_OBS& predicted,
                        const REAL_OBS& depValues, const BOOL_OBS& undrawn, Real coeff1);
// The key prompt; waits for a key typed after the drawing (not read here),
// then back to the text screen.
void FINISH_GRAPHICS();

// One graphics diagram: the dialogue, graphics start-up, the drawing and the
// wait for a key. True when a picture was shown: the text screen then needs
// its frame again. useCga carries the answer to "USE CGA GRAPHICS" from one
// diagram to the next.
bool GRAPH_DIAGRAMS(int nvars, const NAME_LIST& names, const OBS_TABLE& obs, const REGRESSION& model,
                    bool& useCga);
