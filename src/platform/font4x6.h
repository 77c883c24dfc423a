// The graphics kernel's small font: 4 x 6 pixel cells, for pictures shown
// so small that the 8 x 8 font would run its texts into each other. Drawn
// for this program; the same characters as the 8 x 8 font have glyphs.
#pragma once

constexpr int SMALL_FONT_WIDTH = 4, SMALL_FONT_HEIGHT = 6;

// Row r (0 = top) of the small glyph of a code page 437 character: bit 3 is
// the leftmost pixel. Characters without a glyph show as a hollow box.
unsigned char SMALL_FONT_ROW(unsigned char ch, int r);
