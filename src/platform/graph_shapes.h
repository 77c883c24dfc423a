// The small shapes of a graphics picture that its character display shows
// as one character each: a filled disc (an observation) and a small ring
// (a predicted value). In braille dots both are the same few dots, and a
// disc on a line merges into it, so the character picture needs them named.
#pragma once

#include <vector>

#include "platform/graph.h"

struct SHAPE_MARK {
    int ROW = 0, COL = 0;  // the cell (1-based) of the middle of the shape
    unsigned CHARACTER = ' ';
};

constexpr unsigned DISC_CHARACTER = 0x25CF;  // ● a filled disc
constexpr unsigned RING_CHARACTER = 0x25CB;  // ○ a ring
constexpr int HOLE_PIXELS = 64;              // the area of one character cell of 8 x 8 pixels
constexpr int RING_HOLE_WIDTH = 3;           // a ring of the diagrams on CGA leaves 5
constexpr int DISC_CORE_PIXELS = 3;          // the core of a disc of the diagrams on CGA

// The shapes of the picture, rings first and discs after them, so that a disc
// in the cell of a ring hides it. hidden comes in marking the pixels under the
// texts of OUT_TEXT_XY, which are not part of any shape; the pixels of every
// shape found are added to it, so that no dots show beside its character.
//   disc: a connected group of core pixels, drawn with all eight neighbours
//         drawn too; no line of one pixel's width has such a pixel. Its
//         character stands in the cell of the group's middle, and, for a
//         cluster of discs, in every cell that holds DISC_CORE_PIXELS of it.
//   ring: a group of at most HOLE_PIXELS background pixels, at least
//         RING_HOLE_WIDTH wide, closed in on all sides by drawn pixels (not by
//         a text or the edge of the picture), with no disc core beside it.
//         The other holes are the gaps that overlapping discs and crossing
//         lines leave.
void FIND_SHAPE_MARKS(const FRAME_BUFFER& frame, std::vector<bool>& hidden, std::vector<SHAPE_MARK>& marks);
