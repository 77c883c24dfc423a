// The small glyphs, drawn as sheets like those of the 8 x 8 font: three
// columns per glyph ('#' set, '.' clear) in columns 0..2 of the 4 x 6 cell.
// Capitals and digits use rows 0..4, descenders reach row 5.
#include "platform/font4x6.h"

#include <cassert>
#include <string>

#include "platform/cp437.h"
#include "platform/types.h"

namespace {

// Each glyph takes GLYPH_WIDTH characters of a sheet row and one blank after it, so glyph g starts
// at offset g * 4; the blank is missing after the last glyph.
constexpr int GLYPH_WIDTH = 3;

// CHARS is read through CP437, so a letter such as "Ä" is several bytes here but counts as one
// glyph; ROWS[r] holds row r of every glyph of the sheet, side by side.
struct SMALL_SHEET {
    const char* CHARS;  // UTF-8, one character per glyph
    const char* ROWS[SMALL_FONT_HEIGHT];
};

// clang-format off
const SMALL_SHEET SHEETS[] = {
    {" !\"#$%&'()*+,-./", {
        "... .#. #.# #.# .## #.. .#. .#. ..# #.. ... ... ... ... ... ..#",
        "... .#. #.# ### ##. ..# #.# .#. .#. .#. #.# .#. ... ... ... ..#",
        "... .#. ... #.# .#. .#. .#. ... .#. .#. .#. ### ... ### ... .#.",
        "... ... ... ### .## #.. #.# ... .#. .#. #.# .#. .#. ... ... #..",
        "... .#. ... #.# ##. ..# ### ... ..# #.. ... ... .#. ... .#. #..",
        "... ... ... ... ... ... ... ... ... ... ... ... #.. ... ... ...",
    }},
    {"0123456789:;<=>?", {
        "### .#. ##. ##. #.# ### ### ### ### ### ... ... ..# ... #.. ##.",
        "#.# ##. ..# ..# #.# #.. #.. ..# #.# #.# .#. .#. .#. ### .#. ..#",
        "#.# .#. .#. .#. ### ##. ### .#. ### ### ... ... #.. ... ..# .#.",
        "#.# .#. #.. ..# ..# ..# #.# .#. #.# ..# .#. .#. .#. ### .#. ...",
        "### ### ### ##. ..# ##. ### .#. ### ### ... #.. ..# ... #.. .#.",
        "... ... ... ... ... ... ... ... ... ... ... ... ... ... ... ...",
    }},
    {"@ABCDEFGHIJKLMNO", {
        "### .#. ##. .## ##. ### ### .## #.# ### ..# #.# #.. #.# ##. .#.",
        "#.# #.# #.# #.. #.# #.. #.. #.. #.# .#. ..# #.# #.. ### #.# #.#",
        "### ### ##. #.. #.# ##. ##. #.# ### .#. ..# ##. #.. ### #.# #.#",
        "#.. #.# #.# #.. #.# #.. #.. #.# #.# .#. #.# #.# #.. #.# #.# #.#",
        ".## #.# ##. .## ##. ### #.. .## #.# ### .#. #.# ### #.# #.# .#.",
        "... ... ... ... ... ... ... ... ... ... ... ... ... ... ... ...",
    }},
    {"PQRSTUVWXYZ[\\]^_", {
        "##. .#. ##. .## ### #.# #.# #.# #.# #.# ### ##. #.. .## .#. ...",
        "#.# #.# #.# #.. .#. #.# #.# #.# #.# #.# ..# #.. #.. ..# #.# ...",
        "##. #.# ##. .#. .#. #.# #.# ### .#. .#. .#. #.. .#. ..# ... ...",
        "#.. ##. #.# ..# .#. #.# #.# ### #.# .#. #.. #.. ..# ..# ... ...",
        "#.. .## #.# ##. .#. ### .#. #.# #.# .#. ### ##. ..# .## ... ...",
        "... ... ... ... ... ... ... ... ... ... ... ... ... ... ... ###",
    }},
    {"`abcdefghijklmno", {
        "#.. ... #.. ... ..# ... .## ... #.. .#. ..# #.. ##. ... ... ...",
        ".#. .## #.. .## ..# .#. #.. .## #.. ... ... #.# .#. ##. ##. .#.",
        "... #.# ##. #.. .## #.# ##. #.# ##. ##. ..# ##. .#. ### #.# #.#",
        "... #.# #.# #.. #.# ##. #.. #.# #.# .#. ..# #.# .#. #.# #.# #.#",
        "... .## ##. .## .## .## #.. .## #.# ### ..# #.# ### #.# #.# .#.",
        "... ... ... ... ... ... ... ##. ... ... ##. ... ... ... ... ...",
    }},
    {"pqrstuvwxyz{|}~", {
        "... ... ... ... .#. ... ... ... ... ... ... .## .#. ##. ...",
        "##. .## #.# .## ### #.# #.# #.# #.# #.# ### .#. .#. .#. .#.",
        "#.# #.# ##. ##. .#. #.# #.# #.# .#. #.# .## #.. .#. ..# #.#",
        "#.# #.# #.. ..# .#. #.# #.# ### .#. #.# ##. .#. .#. .#. ..#",
        "##. .## #.. ##. ..# .## .#. #.# #.# .## ### .## .#. ##. ...",
        "#.. ..# ... ... ... ... ... ... ... ##. ... ... ... ... ...",
    }},
    {"ÄÅÖäåöéüÜ²", {
        "#.# .#. #.# #.# .#. #.# ..# #.# #.# ##.",
        ".#. ... .#. ... ... ... .#. ... ... .#.",
        "#.# .#. #.# .## .## .#. #.# #.# #.# #..",
        "### #.# #.# #.# #.# #.# ##. #.# #.# ##.",
        "#.# ### .#. .## .## .#. .## .## ### ...",
        "... ... ... ... ... ... ... ... ... ...",
    }},
};
// clang-format on

// A hollow box for characters without a glyph of their own.
const unsigned char UNKNOWN_GLYPH[SMALL_FONT_HEIGHT] = {0xE, 0xA, 0xA, 0xA, 0xE, 0x0};

// One entry per code page 437 byte, SMALL_FONT_HEIGHT row bytes each, in the bit layout
// SHEET_ROW_BITS produces.
struct SMALL_TABLE {
    unsigned char ROWS[256][SMALL_FONT_HEIGHT];
};

// Column c of the glyph sets bit 0x8 >> c, so the three columns land in bits 3, 2 and 1 and bit 0
// stays clear as the gap of the 4-pixel cell; "#.#" gives 0x8 | 0x2 = 0xA.
unsigned char SHEET_ROW_BITS(const char* row, int glyph) {
    unsigned char bits = 0;
    for (int c = 0; c < GLYPH_WIDTH; c++) {
        char dot = row[glyph * (GLYPH_WIDTH + 1) + c];
        // Any other character, a blank for instance, means the offsets have slipped against the
        // sheet's layout.
        assert(dot == '#' || dot == '.');
        if (dot == '#') bits = static_cast<unsigned char>(bits | (0x8 >> c));
    }
    return bits;
}

// Fills the table entries of the sheet's characters, overwriting whatever they held, so a
// character listed in two sheets keeps the rows of the later one.
void ADD_SHEET(SMALL_TABLE& table, const SMALL_SHEET& sheet) {
    TEXT chars = CP437(sheet.CHARS);
    // A row of 16 glyphs must be 16 * 4 - 1 = 63 characters long; comparing against the CP437
    // length is what lets multi-byte UTF-8 letters count once.
    for (int r = 0; r < SMALL_FONT_HEIGHT; r++)
        assert(std::string(sheet.ROWS[r]).size() == chars.size() * (GLYPH_WIDTH + 1) - 1);
    for (std::size_t g = 0; g < chars.size(); g++) {
        // The code page 437 byte is both the glyph's character and the table index, so the table
        // covers all 256 values.
        auto ch = static_cast<unsigned char>(chars[g]);
        for (int r = 0; r < SMALL_FONT_HEIGHT; r++)
            table.ROWS[ch][r] = SHEET_ROW_BITS(sheet.ROWS[r], static_cast<int>(g));
    }
}

// Built once, at the first call, as a function-local static: every entry starts as the hollow box
// (rows 0xE, 0xA, 0xA, 0xA, 0xE give "###", "#.#" and a blank bottom row), then the sheets
// overwrite the characters they draw.
const SMALL_TABLE& TABLE() {
    static const SMALL_TABLE TABLE = [] {
        SMALL_TABLE t{};
        for (auto& rows : t.ROWS)
            for (int r = 0; r < SMALL_FONT_HEIGHT; r++) rows[r] = UNKNOWN_GLYPH[r];
        // The sheets must come after the box fill, or the box would replace every drawn glyph.
        for (const SMALL_SHEET& sheet : SHEETS) ADD_SHEET(t, sheet);
        return t;
    }();
    return TABLE;
}

}  // namespace

// A row outside 0..SMALL_FONT_HEIGHT - 1 gives 0, an empty row, instead of reading past the entry;
// the first call of any row builds the table.
unsigned char SMALL_FONT_ROW(unsigned char ch, int r) {
    if (r < 0 || r >= SMALL_FONT_HEIGHT) return 0;
    return TABLE().ROWS[ch][r];
}
