/*
 * Emulates enough of a terminal to check what the program draws on the teletype front end. VT_FEED
 * splits bytes into control bytes, printable ASCII, UTF-8 characters and escape sequences, keeping
 * an unfinished one in PARTIAL across calls. Each is applied to a 1-based cell grid with a pen, a
 * cursor, a scroll region, autowrap with a pending wrap, and an alternate grid kept in OTHER.
 * Whatever is not understood is logged in UNKNOWN. VT_RESET must size the grids before any
 * feeding, and VT_DIFFERENCES then compares the result with the program's screen model.
 */
#include "support/vt_screen.h"

#include <cstdlib>

#include "platform/cp437.h"

namespace {

using GRID = std::vector<std::vector<VT_CELL>>;

// The grid has one extra row and column so that indexes 1..rows and 1..cols can be used directly.
GRID BLANK_GRID(int rows, int cols, const VT_CELL& blank) {
    return GRID(static_cast<std::size_t>(rows + 1),
                std::vector<VT_CELL>(static_cast<std::size_t>(cols + 1), blank));
}

VT_CELL ERASED(const VT_SCREEN& vt) {
    // Erased cells take the pen's colours but never blink, so a background colour set before an
    // erase fills the cleared area.
    VT_CELL cell = vt.PEN;
    cell.CH = U' ';
    cell.BLINK = false;
    return cell;
}

VT_CELL& AT(VT_SCREEN& vt, int row, int col) {
    return vt.CELLS[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

void ERASE(VT_SCREEN& vt, int row, int from, int to) {
    for (int c = from; c <= to; c++) AT(vt, row, c) = ERASED(vt);
}

// Rows top..bottom move up by n (down when n is negative); the rows that come
// in are erased.
void SCROLL(VT_SCREEN& vt, int top, int bottom, int n) {
    // Each step copies whole rows and erases the row that comes in. For example, n = 2 on rows
    // 1..3 holding A, B, C leaves C, blank, blank.
    for (int step = 0; step < std::abs(n); step++) {
        if (n > 0) {
            for (int r = top; r < bottom; r++)
                vt.CELLS[static_cast<std::size_t>(r)] = vt.CELLS[static_cast<std::size_t>(r + 1)];
            ERASE(vt, bottom, 1, vt.COLS);
        } else {
            for (int r = bottom; r > top; r--)
                vt.CELLS[static_cast<std::size_t>(r)] = vt.CELLS[static_cast<std::size_t>(r - 1)];
            ERASE(vt, top, 1, vt.COLS);
        }
    }
}

void LINE_FEED(VT_SCREEN& vt) {
    vt.PENDING_WRAP = false;
    // A line feed on the region's bottom row scrolls the region. Below the region the cursor moves
    // down to the last screen row and then stays there without scrolling.
    if (vt.ROW == vt.BOTTOM)
        SCROLL(vt, vt.TOP, vt.BOTTOM, 1);
    else if (vt.ROW < vt.ROWS)
        vt.ROW++;
}

void PRINT(VT_SCREEN& vt, char32_t ch) {
    // A character written in the last column leaves the cursor there with PENDING_WRAP set. Only
    // the next printable character wraps to column 1 of the next line, so a line exactly COLS wide
    // does not move the cursor on by itself. With AUTOWRAP off, the next character overwrites the
    // last column instead.
    if (vt.PENDING_WRAP && vt.AUTOWRAP) {
        vt.COL = 1;
        LINE_FEED(vt);
    }
    VT_CELL& cell = AT(vt, vt.ROW, vt.COL);
    cell = vt.PEN;
    cell.CH = ch;
    if (vt.COL < vt.COLS)
        vt.COL++;
    else
        vt.PENDING_WRAP = true;
}

void CONTROL(VT_SCREEN& vt, unsigned char byte) {
    switch (byte) {
        case 7:
            vt.BELLS++;
            break;
        case 8:
            if (vt.COL > 1) vt.COL--;
            vt.PENDING_WRAP = false;
            break;
        case 10:
            LINE_FEED(vt);
            break;
        case 13:
            vt.COL = 1;
            vt.PENDING_WRAP = false;
            break;
        // Tab, delete and all other control bytes are logged, not acted on.
        default:
            vt.UNKNOWN.push_back(std::string(1, static_cast<char>(byte)));
    }
}

int CLAMP(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

void MOVE(VT_SCREEN& vt, int row, int col) {
    vt.ROW = CLAMP(row, 1, vt.ROWS);
    vt.COL = CLAMP(col, 1, vt.COLS);
    vt.PENDING_WRAP = false;
}

void SGR(VT_SCREEN& vt, const std::vector<int>& params) {
    // A sequence with no parameters resets the pen, just as parameter 0 does.
    if (params.empty()) {
        vt.PEN = VT_CELL{};
        return;
    }
    for (int p : params) {
        // Bright foregrounds 90..97 become 8..15, and 39 and 49 set −1 for the terminal's default
        // colour.
        if (p == 0)
            vt.PEN = VT_CELL{};
        else if (p == 5)
            vt.PEN.BLINK = true;
        else if (p == 25)
            vt.PEN.BLINK = false;
        else if (p >= 30 && p <= 37)
            vt.PEN.FG = p - 30;
        else if (p >= 90 && p <= 97)
            vt.PEN.FG = p - 90 + 8;
        else if (p == 39)
            vt.PEN.FG = -1;
        else if (p >= 40 && p <= 47)
            vt.PEN.BG = p - 40;
        else if (p == 49)
            vt.PEN.BG = -1;
        else
            vt.UNKNOWN.push_back("SGR " + std::to_string(p));
    }
}

void PRIVATE_MODE(VT_SCREEN& vt, int mode, bool set) {
    switch (mode) {
        case 7:
            vt.AUTOWRAP = set;
            break;
        case 25:
            vt.CURSOR_VISIBLE = set;
            break;
        case 1049:
            // A repeated set would overwrite the saved cursor, so setting or resetting the current
            // state again is ignored.
            if (set == vt.ALTERNATE) break;
            if (set) {
                vt.SAVED_ROW = vt.ROW;
                vt.SAVED_COL = vt.COL;
            }
            // On entry the alternate grid is cleared with the current pen. On leaving, the main
            // grid returns as it was left and the cursor saved on entry is restored.
            std::swap(vt.CELLS, vt.OTHER);
            vt.ALTERNATE = set;
            if (set) {
                for (int r = 1; r <= vt.ROWS; r++) ERASE(vt, r, 1, vt.COLS);
            } else {
                MOVE(vt, vt.SAVED_ROW, vt.SAVED_COL);
            }
            break;
        default:
            vt.UNKNOWN.push_back("mode " + std::to_string(mode));
    }
}

void CSI(VT_SCREEN& vt, const std::string& seq) {
    // seq: ESC [ then parameters, intermediates, final byte
    std::string body = seq.substr(2, seq.size() - 3);
    char final = seq.back();
    char marker = 0;
    // A leading ?, > or = marks a private or variant sequence and is removed before the parameters
    // are parsed.
    if (!body.empty() && (body[0] == '?' || body[0] == '>' || body[0] == '=')) {
        marker = body[0];
        body.erase(0, 1);
    }
    std::string intermediate;
    // Intermediate bytes 0x20..0x2F stand just before the final byte, so they are peeled off from
    // the end.
    while (!body.empty() && body.back() >= 0x20 && body.back() <= 0x2F) {
        intermediate.insert(intermediate.begin(), body.back());
        body.pop_back();
    }
    std::vector<int> params;
    if (!body.empty()) {
        std::size_t start = 0;
        for (;;) {
            std::size_t semi = body.find(';', start);
            // An empty field parses as 0, so "ESC [ ; 5 H" gives params {0, 5}.
            params.push_back(std::atoi(body.substr(start, semi - start).c_str()));
            if (semi == std::string::npos) break;
            start = semi + 1;
        }
    }
    // A parameter of 0 and a missing one both mean the default, so "ESC [ ; 5 H" moves to row 1,
    // column 5.
    auto arg = [&params](std::size_t i, int missing) {
        return i < params.size() && params[i] != 0 ? params[i] : missing;
    };
    if (marker == '?') {
        if (final == 'h' || final == 'l') {
            for (int mode : params) PRIVATE_MODE(vt, mode, final == 'h');
            return;
        }
        if (final == 'S') return;  // graphics area query
        vt.UNKNOWN.push_back(seq);
        return;
    }
    if (intermediate == " " && final == 'q') return;  // cursor shape
    // Any other sequence with an intermediate or a marker is logged rather than guessed at.
    if (!intermediate.empty() || marker) {
        vt.UNKNOWN.push_back(seq);
        return;
    }
    switch (final) {
        case 'H':
        case 'f':
            MOVE(vt, arg(0, 1), arg(1, 1));
            break;
        case 'A':
            MOVE(vt, vt.ROW - arg(0, 1), vt.COL);
            break;
        case 'B':
            MOVE(vt, vt.ROW + arg(0, 1), vt.COL);
            break;
        case 'C':
            MOVE(vt, vt.ROW, vt.COL + arg(0, 1));
            break;
        case 'D':
            MOVE(vt, vt.ROW, vt.COL - arg(0, 1));
            break;
        case 'G':
            MOVE(vt, vt.ROW, arg(0, 1));
            break;
        case 'd':
            MOVE(vt, arg(0, 1), vt.COL);
            break;
        case 'J': {
            int mode = params.empty() ? 0 : params[0];
            // Mode 0 clears from the cursor to the end of the screen, and mode 1 from the start of
            // the screen up to and including the cursor. Any other mode, such as 2, clears rows
            // 1..ROWS.
            int first = mode == 0 ? vt.ROW + 1 : 1, last = mode == 1 ? vt.ROW - 1 : vt.ROWS;
            if (mode == 0) ERASE(vt, vt.ROW, vt.COL, vt.COLS);
            if (mode == 1) ERASE(vt, vt.ROW, 1, vt.COL);
            for (int r = first; r <= last; r++) ERASE(vt, r, 1, vt.COLS);
            break;
        }
        case 'K': {
            int mode = params.empty() ? 0 : params[0];
            // Mode 0 clears from the cursor to the line's end, mode 1 from column 1 to the cursor,
            // and any other mode the whole line.
            ERASE(vt, vt.ROW, mode == 0 ? vt.COL : 1, mode == 1 ? vt.COL : vt.COLS);
            break;
        }
        case 'm':
            SGR(vt, params);
            break;
        case 'r': {
            int top = arg(0, 1), bottom = arg(1, vt.ROWS);
            // A region smaller than two rows, or one running past the last row, keeps the old
            // region, but the cursor is homed either way.
            if (top < bottom && bottom <= vt.ROWS) {
                vt.TOP = top;
                vt.BOTTOM = bottom;
            }
            MOVE(vt, 1, 1);
            break;
        }
        case 'S':
            SCROLL(vt, vt.TOP, vt.BOTTOM, arg(0, 1));
            break;
        case 'T':
            SCROLL(vt, vt.TOP, vt.BOTTOM, -arg(0, 1));
            break;
        case 'c':
        case 't':
            break;  // queries
        default:
            vt.UNKNOWN.push_back(seq);
    }
}

// The length of a UTF-8 character from its first byte; 0 for a byte that
// cannot start one.
std::size_t UTF8_LENGTH(unsigned char lead) {
    // For example, 0xC3 gives 2 and 0xE2 gives 3, while a continuation byte 0x80..0xBF gives 0.
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

// true when the escape sequence in text is complete.
bool ESCAPE_COMPLETE(const std::string& text) {
    if (text.size() < 2) return false;
    char kind = text[1];
    if (kind == '[') {
        unsigned char last = static_cast<unsigned char>(text.back());
        // A CSI sequence ends at a final byte 0x40..0x7E, and it needs at least one byte after
        // "ESC [", so "ESC [" alone keeps waiting.
        return text.size() > 2 && last >= 0x40 && last <= 0x7E;
    }
    if (kind == '_' || kind == 'P' || kind == ']') {
        // APC, DCS and OSC strings run until ESC \. The length check stops the opening ESC from
        // being taken as part of that terminator, and an OSC may also end with BEL. Every other
        // escape is complete at two bytes.
        bool st = text.size() >= 4 && text.compare(text.size() - 2, 2, "\x1b\\") == 0;
        return st || (kind == ']' && text.back() == '\a');
    }
    return true;
}

void ESCAPE(VT_SCREEN& vt, const std::string& seq) {
    char kind = seq[1];
    if (kind == '[')
        CSI(vt, seq);
    else if (kind == '_' || kind == 'P' || kind == ']')
        return;  // pictures, their queries, titles
    else if (kind == '7') {
        // ESC 7 and ESC 8 share the saved cursor with mode 1049.
        vt.SAVED_ROW = vt.ROW;
        vt.SAVED_COL = vt.COL;
    } else if (kind == '8')
        MOVE(vt, vt.SAVED_ROW, vt.SAVED_COL);
    else
        vt.UNKNOWN.push_back(seq);
}

}  // namespace

void VT_RESET(VT_SCREEN& vt, int rows, int cols) {
    vt = VT_SCREEN{};
    vt.ROWS = rows;
    vt.COLS = cols;
    vt.BOTTOM = rows;
    vt.CELLS = BLANK_GRID(rows, cols, VT_CELL{});
    vt.OTHER = vt.CELLS;
}

void VT_FEED(VT_SCREEN& vt, const std::string& bytes) {
    for (char byte : bytes) {
        unsigned char b = static_cast<unsigned char>(byte);
        // An unfinished sequence takes every following byte, so escape sequences and UTF-8
        // characters split across calls are assembled before they are applied.
        if (!vt.PARTIAL.empty()) {
            vt.PARTIAL += byte;
            if (vt.PARTIAL[0] == '\x1b') {
                if (!ESCAPE_COMPLETE(vt.PARTIAL)) continue;
                std::string seq;
                seq.swap(vt.PARTIAL);
                ESCAPE(vt, seq);
            } else if (vt.PARTIAL.size() == UTF8_LENGTH(static_cast<unsigned char>(vt.PARTIAL[0]))) {
                unsigned codepoint = 0;
                std::size_t length = 0;
                if (DECODE_UTF8(vt.PARTIAL, 0, codepoint, length))
                    PRINT(vt, static_cast<char32_t>(codepoint));
                else
                    vt.UNKNOWN.push_back("bad UTF-8");
                vt.PARTIAL.clear();
            }
            continue;
        }
        // ESC or a multi-byte lead byte starts a partial sequence. A stray continuation byte or an
        // invalid lead byte falls through to "bad UTF-8".
        if (b == 0x1b || (b >= 0x80 && UTF8_LENGTH(b) > 1)) {
            vt.PARTIAL = std::string(1, byte);
        } else if (b < 0x20 || b == 0x7f) {
            CONTROL(vt, b);
        } else if (b < 0x80) {
            PRINT(vt, static_cast<char32_t>(b));
        } else {
            vt.UNKNOWN.push_back("bad UTF-8");
        }
    }
}

std::string VT_DIFFERENCES(const VT_SCREEN& vt, const SCREEN_MODEL& model) {
    // DOS colour order to the ANSI order, as a terminal numbers its colours.
    static const int ANSI[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    std::string found;
    int shown = 0;
    // Only the area that both the model and the emulated screen cover is compared.
    for (int r = 1; r <= SCREEN_ROWS && r <= vt.ROWS; r++) {
        for (int c = 1; c <= SCREEN_COLS && c <= vt.COLS; c++) {
            const SCREEN_CELL& want = model.CELLS[r][c];
            const VT_CELL& got = vt.CELLS[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            char32_t ch = static_cast<char32_t>(CP437_TO_UNICODE(want.CH));
            // The DOS bright bit 0x08 is kept and the low three bits are reordered. For example,
            // foreground 0x0C gives 8 + ANSI[4] = 9, the value SGR 91 sets. Blink comes from bit
            // 0x80, and the background uses only three bits.
            int fg = (want.FG & 0x08) + ANSI[want.FG & 0x07], bg = ANSI[want.BG & 0x07];
            bool blink = (want.FG & 0x80) != 0;
            // The colour of a blank's text cannot be seen.
            bool same = got.CH == ch && got.BG == bg && (ch == U' ' || (got.FG == fg && got.BLINK == blink));
            if (same) continue;
            // Only the first five differences are described; the rest are counted and summarised
            // after the loop.
            if (++shown <= 5) {
                found += "row " + std::to_string(r) + " column " + std::to_string(c) + ": shows char " +
                         std::to_string(static_cast<unsigned>(got.CH)) + " colours " +
                         std::to_string(got.FG) + "/" + std::to_string(got.BG) + (got.BLINK ? " blink" : "") +
                         ", model char " + std::to_string(static_cast<unsigned>(ch)) + " colours " +
                         std::to_string(fg) + "/" + std::to_string(bg) + (blink ? " blink" : "") + "\n";
            }
        }
    }
    if (shown > 5) found += std::to_string(shown - 5) + " more cells differ\n";
    // A pending wrap is reported as a cursor difference even when the row and column match.
    if (vt.ROW != model.ROW || vt.COL != model.COL || vt.PENDING_WRAP)
        found += "cursor at " + std::to_string(vt.ROW) + ";" + std::to_string(vt.COL) + ", model " +
                 std::to_string(model.ROW) + ";" + std::to_string(model.COL) + "\n";
    // A hidden cursor is reported whether or not the cells match.
    if (!vt.CURSOR_VISIBLE) found += "cursor hidden\n";
    return found;
}
