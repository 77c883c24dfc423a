// The graphics picture on a terminal: the framebuffer as a sixel image, or
// drawn over the 80 x 25 character cells with Unicode braille dots and the
// texts of OUT_TEXT_XY as plain characters. Pure functions of the picture.
#pragma once

#include <string>

#include "platform/graph.h"

// Appends the bytes that draw the whole picture from the top left corner of
// the terminal: a sixel image when sixel is true (fitted to cells of
// TERMINAL_CELL_WIDTH x TERMINAL_CELL_HEIGHT pixels), else characters.
void GRAPH_PICTURE_BYTES(const FRAME_BUFFER& frame, bool sixel, std::string& bytes);

// The size in pixels of the sixel image on a terminal whose character cells
// are cell_width x cell_height pixels (6 x 12 when not positive): the picture
// as the screen shows it (the 200 rows of CGA twice each, so that its tall
// pixels keep their shape), shrunk evenly to fit 80 x 24 cells (the last row stays
// free, so that the terminal does not scroll), never enlarged.
void SIXEL_SIZE(const FRAME_BUFFER& frame, int cell_width, int cell_height, int& width, int& height);

// The sixel image (DCS q ... ST) of SIXEL_SIZE with a palette of the colours
// used and run-length compression. A pixel of a shrunk image shows the colour
// drawn most in its area of the picture, the background only where nothing
// is drawn, so that thin lines and small discs stay visible.
void SIXEL_PICTURE(const FRAME_BUFFER& frame, int cell_width, int cell_height, std::string& bytes);

// Every one of the 80 x 25 cells, row by row, each row placed with "\e[row;1H":
// a cell holds 2 x 4 braille dots, a dot is set when any pixel of its area
// differs from the background; a cell in the middle of a filled disc or a
// small ring shows "●" or "○" instead (graph_shapes.h), and a cell where
// OUT_TEXT_XY drew a character (the cell under the middle of its glyph)
// shows that character, above all.
void CHARACTER_PICTURE(const FRAME_BUFFER& frame, std::string& bytes);

// The kernel's picture; INIT_GRAPH installs it as GRAPHICS_PICTURE.
void SHOW_GRAPH_FRAME(std::string& bytes, bool sixel);
