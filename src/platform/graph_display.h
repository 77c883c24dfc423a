// The graphics picture on a terminal: the picture in pixels (a sixel image or
// by the kitty graphics protocol), drawn again at the size it is shown, or
// drawn over the 80 x 25 character cells with Unicode braille dots and the
// texts of OUT_TEXT_XY as plain characters. Pure functions of the picture.
#pragma once

#include <string>

#include "platform/frontend.h"
#include "platform/graph.h"
#include "platform/graph_replay.h"

// Appends the bytes that draw the whole picture: in pixels when pixels is
// true (by the kitty protocol when TERMINAL_KITTY, else as a sixel image in
// pieces of TERMINAL_IMAGE_MAX_WIDTH x TERMINAL_IMAGE_MAX_HEIGHT at most,
// fitted to cells of TERMINAL_CELL_WIDTH x TERMINAL_CELL_HEIGHT pixels),
// else in characters over the 80 x 25 cells.
void GRAPH_PICTURE_BYTES(const FRAME_BUFFER& frame, bool pixels, std::string& bytes);

// A picture shown larger than this is not worth its bytes; one shown smaller
// than MIN_PICTURE_SCALE cannot be read even in the small font.
constexpr long double MAX_PICTURE_SCALE = 4.0L, MIN_PICTURE_SCALE = 0.5L;

// Where a picture in pixels stands on a terminal with cells of CELL_WIDTH x
// CELL_HEIGHT pixels: the picture as the screen shows it (the 200 rows of
// CGA twice as tall as wide) scaled by SCALE, as large as fits 80 x 24 cells
// (the last row stays free, so that the terminal does not scroll) and at
// most MAX_PICTURE_SCALE, WIDTH x HEIGHT pixels, centred in those cells. The
// image starts at cell ROW, COL (1-based) with PAD_X columns and PAD_Y rows
// of black before the picture.
struct PICTURE_PLACE {
    int CELL_WIDTH = 0, CELL_HEIGHT = 0;
    long double SCALE = 1;
    int WIDTH = 0, HEIGHT = 0;
    int ROW = 1, COL = 1;
    int PAD_X = 0, PAD_Y = 0;
};
// The place on cells of cell_width x cell_height pixels (6 x 12 when not positive).
PICTURE_PLACE PLACE_PICTURE(const FRAME_BUFFER& frame, int cellWidth, int cellHeight);
// A 640 x 480 picture on such cells is shown at MIN_PICTURE_SCALE or more:
// worth showing in pixels rather than in characters.
bool PIXELS_LEGIBLE(int cellWidth, int cellHeight);

// The image of PLACE_PICTURE: the black padding, then the picture drawn again
// at its size (graph_replay.h).
void PICTURE_RASTER(const FRAME_BUFFER& frame, const PICTURE_PLACE& place, DISPLAY_RASTER& image);

// The sixel image (DCS q ... ST) of PICTURE_RASTER, placed at its cell, with
// a palette of the colours used and run-length compression. A terminal shows
// no image larger than max_width x max_height pixels (0: no limit; xterm's
// is 1000 x 1000): a larger one is cut into pieces of whole cells that fit,
// each an image of its own placed at its own cell, left to right, then top
// to bottom.
void SIXEL_PICTURE(const FRAME_BUFFER& frame, int cellWidth, int cellHeight, int maxWidth, int maxHeight,
                   std::string& bytes);

// The same image by the kitty graphics protocol: KITTY_DELETE (an earlier
// picture goes), the cursor to the image's cell, then the RGB pixels as a
// zlib stream (ZLIB_OF_RUNS) in base64, 4096 characters a chunk, each chunk "ESC _ G keys ; data ESC \"
// with m=1 before the last and m=0 on the last; the first chunk gives the
// size (s, v), the image id and C=1 (the cursor stays, nothing scrolls).
void KITTY_PICTURE(const FRAME_BUFFER& frame, int cellWidth, int cellHeight, std::string& bytes);
// Deletes the kitty picture (and frees its data): sent on the return to text.
constexpr const char* KITTY_DELETE = "\x1b_Ga=d,d=I,i=1,q=2\x1b\\";

// Every one of the 80 x 25 cells, row by row, each row placed with "\e[row;1H":
// a cell holds 2 x 4 braille dots, a dot is set when any pixel of its area
// differs from the background; a cell in the middle of a filled disc or a
// small ring shows "●" or "○" instead (graph_shapes.h), and a cell where
// OUT_TEXT_XY drew a character (the cell under the middle of its glyph)
// shows that character, above all.
void CHARACTER_PICTURE(const FRAME_BUFFER& frame, std::string& bytes);

// The kernel's picture; INIT_GRAPH installs it as GRAPHICS_PICTURE.
void SHOW_GRAPH_FRAME(std::string& bytes, bool pixels);
