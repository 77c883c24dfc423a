// The screen diff: one buffer per render, only changed cells, colour codes
// only where the colours change.
#include "platform/terminal_render.h"

#include "platform/cp437.h"
#include "platform/graph_display.h"

const char* const ENLARGE_REQUEST = "PLEASE ENLARGE THE TERMINAL TO 80 x 25 (Ctrl-C, TAB: END)";

namespace {

// Above this many changed cells the cursor is hidden while they are drawn,
// so that it does not race across the screen; a typed character does not.
constexpr int HIDE_CURSOR_ABOVE = 16;
// DECSCUSR shapes: blinking block for insert mode, blinking underline else.
constexpr int BLOCK_SHAPE = 1, UNDERLINE_SHAPE = 3;

// DOS colour order (black, blue, green, cyan, red, magenta, brown, grey)
// to the ANSI order (black, red, green, yellow, blue, magenta, cyan, white).
const int ANSI_OF_DOS[8] = {0, 4, 2, 6, 1, 5, 3, 7};

int TEXT_CODE(int fg) {
    int colour = fg & 0x0F;
    return colour < 8 ? 30 + ANSI_OF_DOS[colour] : 90 + ANSI_OF_DOS[colour - 8];
}

int BACK_CODE(int bg) { return 40 + ANSI_OF_DOS[bg & 0x07]; }

void MOVE_TO(TERMINAL_VIEW& view, int row, int col, std::string& out) {
    if (view.ROW == row && view.COL == col) return;
    out += "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H";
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

void DRAW_TEXT(const SCREEN_MODEL& model, TERMINAL_VIEW& view, std::string& out) {
    if (view.GRAPHICS_SHOWN || view.ENLARGE_SHOWN) {
        if (TERMINAL_KITTY) out += KITTY_DELETE;  // a picture over the cells goes with the return to text
        FORGET_VIEW(view);
        view.CURSOR_VISIBLE = false;  // the picture or the request hid it
        out += "\x1b[0m\x1b[2J";
    }
    if (COUNT_CHANGES(model, view) > HIDE_CURSOR_ABOVE) HIDE_CURSOR(view, out);
    for (int r = 1; r <= SCREEN_ROWS; r++)
        for (int c = 1; c <= SCREEN_COLS; c++)
            if (!SAME(model.CELLS[r][c], view.SHOWN[r][c])) DRAW_CELL(model.CELLS[r][c], r, c, view, out);
    int shape = model.CURSOR_START <= 4 ? BLOCK_SHAPE : UNDERLINE_SHAPE;
    if (view.SHAPE != shape) {
        out += "\x1b[" + std::to_string(shape) + " q";
        view.SHAPE = shape;
    }
    MOVE_TO(view, model.ROW, model.COL, out);
    if (!view.CURSOR_VISIBLE) {
        out += "\x1b[?25h";
        view.CURSOR_VISIBLE = true;
    }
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

void RENDER_VIEW(const SCREEN_MODEL& model, TERMINAL_VIEW& view, void (*sink)(const std::string& bytes)) {
    std::string out;
    if (view.ROWS < SCREEN_ROWS || view.COLS < SCREEN_COLS)
        DRAW_ENLARGE_REQUEST(view, out);
    else if (model.GRAPHICS)
        DRAW_GRAPHICS(view, out);
    else
        DRAW_TEXT(model, view, out);
    if (!out.empty()) sink(out);
}
