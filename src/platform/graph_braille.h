// The character picture of a recorded graphics picture: the 80 x 25 cells
// worked out from the drawing operations rather than from the pixels alone.
//   - lines, bars, lone pixels and large circles become braille dots (a cell
//     holds 2 x 4 dots, a dot stands for its share of the framebuffer);
//   - a small circle that a fill filled (an observation) is one "●" in the
//     cell of its middle, a small circle left open (a predicted value) one
//     "○", and a cell that holds both "◉"; they leave no dots around them;
//   - where a disc shares its cell with the dots of a line, the cell shows
//     both: the line's dots and the disc's own dots, so that a line stays
//     visible through a cloud of discs;
//   - a disc or ring whose cell row holds a horizontal line (an axis, a
//     frame) moves one row away from it, to its own side;
//   - a character that OUT_TEXT_XY drew shows in the cell of its top left
//     pixel's row and its middle column, above everything else; a line of
//     text whose row holds a horizontal line drawn above it moves down a
//     row when that row is free there (labels under an axis).
#pragma once

#include "platform/console.h"
#include "platform/graph.h"

struct CHARACTER_CELLS {
    unsigned CELLS[SCREEN_ROWS + 1][SCREEN_COLS + 1];  // code points, [row 1..25][column 1..80]
};

// The cells of frame, which must be RECORDED.
void RECORDED_CHARACTER_CELLS(const FRAME_BUFFER& frame, CHARACTER_CELLS& cells);
