// The graphics picture drawn again for a display of another size: the
// recorded drawing operations of the kernel are carried out once more at
// the display's resolution, so that lines stay at least one display pixel
// wide, discs stay round and filled, and every text is drawn with a font
// magnified by whole factors (the small 4 x 6 font where even the 8 x 8 one
// would be too big). A picture without a record (built by hand) is scaled
// from its pixels instead.
#pragma once

#include <vector>

#include "platform/graph.h"

// Colour numbers of the picture as a display shows it, row by row.
struct DISPLAY_RASTER {
    int WIDTH = 0, HEIGHT = 0;
    std::vector<unsigned char> PIXELS;
};

// How texts are drawn on a display: the font (SMALL: 4 x 6, else 8 x 8) and
// its whole magnifications across and down.
struct DISPLAY_FONT {
    bool SMALL = false;
    int KX = 1, KY = 1;
};

// The font for the picture shown width x height pixels: the 8 x 8 font when
// a glyph's place on the display is at least 8 x 8 pixels, magnified as far
// as that place allows; else the small font, magnified likewise (at least 1).
DISPLAY_FONT DISPLAY_FONT_FOR(const FRAME_BUFFER& frame, int width, int height);

// The picture drawn for a display of width x height pixels (both > 0).
void DRAW_FOR_DISPLAY(const FRAME_BUFFER& frame, int width, int height, DISPLAY_RASTER& raster);
