// The graphics kernel's one font: 8 x 8 pixel cells, drawn for this program.
// Every printable ASCII character has a glyph, and so have the code page 437
// letters that names and titles may hold (å ä ö Å Ä Ö, é, ü Ü, ²); any other
// character shows as a hollow box.
#pragma once

constexpr int FONT_SIZE = 8;  // a glyph is FONT_SIZE pixels wide and high

// Row r (0 = top) of the glyph of a code page 437 character: bit 7 is the
// leftmost pixel.
unsigned char FONT_ROW(unsigned char ch, int r);

// The character has a glyph of its own (not the box of unknown characters).
bool FONT_HAS_GLYPH(unsigned char ch);
