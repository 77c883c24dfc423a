// The screen diff: one buffer per render, only changed cells, colour codes
// only where the colours change.
#include "platform/terminal_render.h"

#include <cstdlib>
#include <cstring>

#include "platform/cp437.h"
#include "platform/frontend.h"
#include "platform/graph_display.h"

const char* const ENLARGE_REQUEST = "PLEASE ENLARGE THE TERMINAL TO 80 x 25 (Ctrl-C, TAB: END)";

namespace {

// Above this many changed cells (a row's worth) the cursor is hidden while
// they are drawn, so that it does not race across the screen; a typed
// character or a few new lines after a scroll do not.
constexpr int HIDE_CURSOR_ABOVE = SCREEN_COLS;
// DECSCUSR shapes: blinking block for insert mode, blinking underline else.
constexpr int BLOCK_SHAPE = 1, UNDERLINE_SHAPE = 3;
// Scrolling the terminal's region costs some 20 bytes of escape sequences:
// it is done only when it leaves at least this many fewer cells to draw.
constexpr int SCROLL_SAVES_AT_LEAST = 24;

// DOS colour order (black, blue, green, cyan, red, magenta, brown, grey)
// to the ANSI order (black, red, green, yellow, blue, magenta, cyan, white).
const int ANSI_OF_DOS[8] = {0, 4, 2, 6, 1, 5, 3, 7};

int TEXT_CODE(int fg) {
    int colour = fg & 0x0F;
    return colour < 8 ? 30 + ANSI_OF_DOS[colour] : 90 + ANSI_OF_DOS[colour - 8];
}

int BACK_CODE(int bg) { return 40 + ANSI_OF_DOS[bg & 0x07]; }

// The shortest of the moves: along the row when the column is known, to the
// start of the next row (never below the screen's 25 rows, so nothing
// scrolls), to the start of a row, or to row and column.
void MOVE_TO(TERMINAL_VIEW& view, int row, int col, std::string& out) {
    if (view.ROW == row && view.COL == col) return;
    if (view.ROW == row && view.COL > 0) {
        int distance = std::abs(col - view.COL);
        out += "\x1b[" + (distance > 1 ? std::to_string(distance) : "") + (col > view.COL ? "C" : "D");
    } else if (col == 1 && view.ROW > 0 && row == view.ROW + 1 && row <= SCREEN_ROWS) {
        out += "\r\n";
    } else if (col == 1) {
        out += "\x1b[" + std::to_string(row) + "H";
    } else {
        out += "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H";
    }
    view.ROW = row;
    view.COL = col;
}

void SET_COLOURS(TERMINAL_VIEW& view, int fg, int bg, std::string& out) {
    if (view.FG == fg && view.BG == bg) return;
    if (view.FG < 0 || view.BG < 0) {
        out += SGR_FOR(fg, bg);
    } else {
        std::string codes;
        auto add = [&codes](int code) { codes += (codes.empty() ? "" : ";") + std::to_string(code); };
        if ((view.FG & 0x0F) != (fg & 0x0F)) add(TEXT_CODE(fg));
        if ((view.FG & 0x80) != (fg & 0x80)) add(fg & 0x80 ? 5 : 25);
        if (view.BG != bg) add(BACK_CODE(bg));
        out += "\x1b[" + codes + "m";
    }
    view.FG = fg;
    view.BG = bg;
}

bool SAME(const SCREEN_CELL& a, const SCREEN_CELL& b) { return a.CH == b.CH && a.FG == b.FG && a.BG == b.BG; }

void HIDE_CURSOR(TERMINAL_VIEW& view, std::string& out) {
    if (!view.CURSOR_VISIBLE) return;
    out += "\x1b[?25l";
    view.CURSOR_VISIBLE = false;
}

void DRAW_ENLARGE_REQUEST(TERMINAL_VIEW& view, std::string& out) {
    if (view.ENLARGE_SHOWN) return;
    FORGET_VIEW(view);
    view.ENLARGE_SHOWN = true;
    view.CURSOR_VISIBLE = false;
    if (TERMINAL_KITTY) out += KITTY_DELETE;
    out += "\x1b[0m\x1b[?25l\x1b[2J\x1b[H";
    out += ENLARGE_REQUEST;
}

void DRAW_GRAPHICS(TERMINAL_VIEW& view, std::string& out) {
    if (view.GRAPHICS_SHOWN && view.GRAPHICS_SHOWN_GENERATION == GRAPHICS_GENERATION) return;
    FORGET_VIEW(view);
    view.GRAPHICS_SHOWN = true;
    view.GRAPHICS_SHOWN_GENERATION = GRAPHICS_GENERATION;
    view.CURSOR_VISIBLE = false;
    // The whole terminal black around the picture (the erase takes the
    // background colour), the characters of a character picture white.
    out += "\x1b[0;97;40m\x1b[?25l\x1b[2J\x1b[H";
    if (GRAPHICS_PICTURE) GRAPHICS_PICTURE(out, view.SIXEL);
}

int COUNT_CHANGES(const SCREEN_MODEL& model, const TERMINAL_VIEW& view) {
    int changed = 0;
    for (int r = 1; r <= SCREEN_ROWS; r++)
        for (int c = 1; c <= SCREEN_COLS; c++)
            if (!SAME(model.CELLS[r][c], view.SHOWN[r][c])) changed++;
    return changed;
}

void DRAW_CELL(const SCREEN_CELL& cell, int r, int c, TERMINAL_VIEW& view, std::string& out) {
    MOVE_TO(view, r, c, out);
    SET_COLOURS(view, cell.FG, cell.BG, out);
    APPEND_UTF8(out, CP437_TO_UNICODE(cell.CH));
    view.SHOWN[r][c] = cell;
    // After the last column the terminal's cursor position is uncertain
    // (pending wrap), so it is moved explicitly next time.
    view.COL = c < SCREEN_COLS ? c + 1 : 0;
}

// Brings the terminal's cursor to row, col of the model: a few cells to the
// right that the terminal already shows in its current colours are written
// again, which is shorter than a move.
void ADVANCE_TO(const SCREEN_MODEL& model, int row, int col, TERMINAL_VIEW& view, std::string& out) {
    constexpr int WRITE_AT_MOST = 3;
    bool near = view.ROW == row && view.COL > 0 && col > view.COL && col - view.COL <= WRITE_AT_MOST;
    for (int c = view.COL; near && c < col; c++) {
        const SCREEN_CELL& cell = model.CELLS[row][c];
        near = SAME(cell, view.SHOWN[row][c]) && cell.FG == view.FG && cell.BG == view.BG && cell.CH >= 32 &&
               cell.CH < 127;  // one byte each
    }
    if (!near) {
        MOVE_TO(view, row, col, out);
        return;
    }
    for (int c = view.COL; c < col; c++) DRAW_CELL(model.CELLS[row][c], row, c, view, out);
}

// The cell the terminal shows in a row of the region after scrolling the
// region up by shift rows: the rows below come up, the new rows at the
// bottom are blanks in the colours set before the scroll.
const SCREEN_CELL& AFTER_SCROLL(const TERMINAL_VIEW& view, int row, int col, int bottom, int shift,
                                const SCREEN_CELL& fill) {
    return row + shift <= bottom ? view.SHOWN[row + shift][col] : fill;
}

int CELLS_TO_DRAW(const SCREEN_MODEL& model, const TERMINAL_VIEW& view, int top, int bottom, int shift,
                  const SCREEN_CELL& fill) {
    int count = 0;
    for (int r = top; r <= bottom; r++)
        for (int c = 1; c <= SCREEN_COLS; c++)
            if (!SAME(model.CELLS[r][c], AFTER_SCROLL(view, r, c, bottom, shift, fill))) count++;
    return count;
}

bool REGION_KNOWN(const TERMINAL_VIEW& view, int top, int bottom) {
    for (int r = top; r <= bottom; r++)
        for (int c = 1; c <= SCREEN_COLS; c++)
            if (view.SHOWN[r][c].FG == UNKNOWN_ATTR) return false;
    return true;
}

// Where the text window scrolled since the last render, the terminal
// scrolls the same rows (its scroll region set to them for the moment), so
// that only what is new is drawn. The rows brought in are blank in the
// colours of the window's blank bottom row, which the terminal erases them
// to. Where the view does not know every cell of the window, it is drawn
// cell by cell.
void SCROLL_AS_THE_WINDOW_DID(const SCREEN_MODEL& model, TERMINAL_VIEW& view, std::string& out) {
    int top = model.WIN_TOP, bottom = model.WIN_BOTTOM;
    if (model.WIN_LEFT != 1 || model.WIN_RIGHT != SCREEN_COLS || bottom <= top) return;
    if (!REGION_KNOWN(view, top, bottom)) return;
    const SCREEN_CELL& corner = model.CELLS[bottom][SCREEN_COLS];
    SCREEN_CELL fill{' ', corner.FG, corner.BG};
    int best = 0, fewest = CELLS_TO_DRAW(model, view, top, bottom, 0, fill) - SCROLL_SAVES_AT_LEAST;
    for (int shift = 1; shift <= bottom - top + 1 && fewest > 0; shift++) {
        int cells = CELLS_TO_DRAW(model, view, top, bottom, shift, fill);
        if (cells < fewest) {
            best = shift;
            fewest = cells;
        }
    }
    if (best == 0) return;
    SET_COLOURS(view, fill.FG, fill.BG, out);
    out += "\x1b[" + std::to_string(top) + ";" + std::to_string(bottom) + "r";
    view.ROW = view.COL = 0;  // the region's setting moves the cursor home
    MOVE_TO(view, bottom, 1, out);
    out.append(static_cast<std::size_t>(best), '\n');
    out += "\x1b[r";
    view.ROW = view.COL = 0;
    for (int r = top; r <= bottom; r++)
        for (int c = 1; c <= SCREEN_COLS; c++)
            view.SHOWN[r][c] = AFTER_SCROLL(view, r, c, bottom, best, fill);
}

void DRAW_TEXT(const SCREEN_MODEL& model, TERMINAL_VIEW& view, std::string& out) {
    if (view.GRAPHICS_SHOWN || view.ENLARGE_SHOWN) {
        if (TERMINAL_KITTY) out += KITTY_DELETE;  // a picture over the cells goes with the return to text
        FORGET_VIEW(view);
        view.CURSOR_VISIBLE = false;  // the picture or the request hid it
        out += "\x1b[0m\x1b[2J";
    }
    SCROLL_AS_THE_WINDOW_DID(model, view, out);
    if (COUNT_CHANGES(model, view) > HIDE_CURSOR_ABOVE) HIDE_CURSOR(view, out);
    for (int r = 1; r <= SCREEN_ROWS; r++)
        for (int c = 1; c <= SCREEN_COLS; c++)
            if (!SAME(model.CELLS[r][c], view.SHOWN[r][c])) {
                ADVANCE_TO(model, r, c, view, out);
                DRAW_CELL(model.CELLS[r][c], r, c, view, out);
            }
    int shape = model.CURSOR_START <= 4 ? BLOCK_SHAPE : UNDERLINE_SHAPE;
    if (view.SHAPE != shape) {
        out += "\x1b[" + std::to_string(shape) + " q";
        view.SHAPE = shape;
    }
    ADVANCE_TO(model, model.ROW, model.COL, view, out);
    // The next cells are most likely typed at the cursor in the colours the
    // program writes with: a typed character then costs its byte alone.
    if (!out.empty()) SET_COLOURS(view, model.TEXT_ATTR, model.BACK_ATTR, out);
    if (!view.CURSOR_VISIBLE) {
        out += "\x1b[?25h";
        view.CURSOR_VISIBLE = true;
    }
    std::memcpy(view.SEEN, view.SHOWN, sizeof view.SEEN);
    view.TEXT_SEEN = true;
}

}  // namespace

std::string SGR_FOR(int fg, int bg) {
    std::string codes = "\x1b[0;" + std::to_string(TEXT_CODE(fg)) + ";" + std::to_string(BACK_CODE(bg));
    if (fg & 0x80) codes += ";5";
    return codes + "m";
}

void FORGET_VIEW(TERMINAL_VIEW& view) {
    for (int r = 1; r <= SCREEN_ROWS; r++)
        for (int c = 1; c <= SCREEN_COLS; c++)
            view.SHOWN[r][c] = SCREEN_CELL{' ', UNKNOWN_ATTR, UNKNOWN_ATTR};
    view.FG = view.BG = -1;
    view.ROW = view.COL = 0;
    view.SHAPE = -1;
    view.CURSOR_VISIBLE = true;  // unknown: hidden explicitly before a large redraw
    view.ENLARGE_SHOWN = false;
    view.GRAPHICS_SHOWN = false;
    view.GRAPHICS_SHOWN_GENERATION = -1;
}

TEXT LAST_SEEN_ROW_TEXT(const SCREEN_MODEL& model, const TERMINAL_VIEW& view, int row) {
    bool modelToCome = view.ENLARGE_SHOWN && !model.GRAPHICS;
    if (!modelToCome && !view.TEXT_SEEN) return TEXT();
    const SCREEN_CELL* cells = modelToCome ? model.CELLS[row] : view.SEEN[row];
    TEXT text;
    for (int c = 1; c <= SCREEN_COLS; c++) text += static_cast<char>(cells[c].CH);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

void RENDER_VIEW(const SCREEN_MODEL& model, TERMINAL_VIEW& view, void (*sink)(const std::string& bytes)) {
    std::string out;
    if (model.BEEPS != view.BEEPS_RUNG) {  // one bell for however many beeps, before the cells
        out += '\a';
        view.BEEPS_RUNG = model.BEEPS;
    }
    if (view.ROWS < SCREEN_ROWS || view.COLS < SCREEN_COLS)
        DRAW_ENLARGE_REQUEST(view, out);
    else if (model.GRAPHICS)
        DRAW_GRAPHICS(view, out);
    else
        DRAW_TEXT(model, view, out);
    if (!out.empty()) sink(out);
}
