// The character picture of whole graphics diagrams (a terminal without
// pixels): the model stays visible through the observations, labels stand
// beside what they label.
#include <gtest/gtest.h>

#include <string>

#include "diagrams/diagram_fixture.h"
#include "diagrams/graph_diagram.h"
#include "diagrams/graph_startup.h"
#include "platform/graph.h"
#include "platform/graph_braille.h"
#include "platform/graph_shapes.h"

namespace {

// Opens graphics on the CGA adapter with the CGA answer given, so the screen has 200 lines.
// ASSERT_EQ inside a void helper returns only from this helper, so a failed opening is reported
// but the calling test carries on.
void CGA_DIAGRAM_SCREEN() {
    SET_GRAPHICS_HARDWARE(CGA);
    REGISTER_DRIVERS();
    // Starting at -99 rather than 0 means the assertion below passes only if OPEN_GRAPHICS wrote
    // the result.
    int result = -99;
    OPEN_GRAPHICS(true, result);
    ASSERT_EQ(result, 0);
    SET_DIAGRAM_VIEWPORT();
}

// The cells of the kernel's picture with only the operations that keep says so.
template <typename KEEP>
CHARACTER_CELLS CELLS_OF_SOME(KEEP keep) {
    // The copy keeps the frame's other settings, such as its size. Emptying its operations and
    // text marks means only the kept operations get rendered. No text marks are copied back, so
    // labels never show in these partial pictures.
    FRAME_BUFFER f = GRAPH_FRAME;
    f.OPS.clear();
    f.MARKS.clear();
    for (const GRAPH_OP& op : GRAPH_FRAME.OPS)
        if (keep(op)) f.OPS.push_back(op);
    // Value-initialised, so any cell that no operation touches reads 0, which BRAILLE rejects.
    CHARACTER_CELLS cells{};
    RECORDED_CHARACTER_CELLS(f, cells);
    return cells;
}

// This is the Unicode braille block. The low eight bits of a code point in it are the cell's dot
// pattern, which the line test compares bit by bit.
bool BRAILLE(unsigned cell) { return cell >= 0x2800 && cell <= 0x28FF; }

// Scans the column from the top and returns the first row holding the character, or 0 when none
// does. Callers assert a positive row before using it.
int ROW_OF(const CHARACTER_CELLS& cells, unsigned character, int col) {
    for (int r = 1; r <= SCREEN_ROWS; r++)
        if (cells.CELLS[r][col] == character) return r;
    return 0;
}

// The row and first column where a text stands.
bool FIND_TEXT(const CHARACTER_CELLS& cells, const std::string& text, int& row, int& col) {
    // row and col are the out parameters themselves, so after a match they hold its position. The
    // column bound keeps the whole text on screen: a 6-character text on 80 columns tries columns
    // 1 to 75.
    for (row = 1; row <= SCREEN_ROWS; row++)
        for (col = 1; col + static_cast<int>(text.size()) - 1 <= SCREEN_COLS; col++) {
            bool same = true;
            for (std::size_t i = 0; i < text.size() && same; i++)
                same = cells.CELLS[row][col + static_cast<int>(i)] == static_cast<unsigned char>(text[i]);
            if (same) return true;
        }
    return false;
}

}  // namespace

TEST(GraphBraille, TheRegressionLineStaysVisibleThroughACloudOf400Observations) {
    std::vector<Real> x, y;
    unsigned seed = 12345;
    for (int i = 1; i <= 400; i++) {
        // A fixed seed and this multiply-add step give the same noise on every run. The bits from
        // 16 up, taken mod 161 less 80, are offsets from -80 to 80 around y = 2x.
        seed = seed * 1103515245u + 12345u;
        x.push_back(i);
        y.push_back(2 * i + static_cast<Real>(static_cast<int>((seed >> 16) % 161) - 80));
    }
    LOAD_DIAGRAM_DATA({"X", "Y"}, {x, y});
    std::vector<Real> predicted;
    for (Real v : x) predicted.push_back(2 * v);
    *WORK.PREDICTED_VALUES = OBS_VECTOR(predicted);
    CGA_DIAGRAM_SCREEN();
    // The final argument 2 is a positive coefficient, matching the rising predictions. The last
    // two request flags ask for the predicted values and the line, as the request tables in the
    // diagram tests show.
    DRAW_GRAPH_DIAGRAM(NOBS, {1, 2, false, true, true}, *WORK.VAR_NAMES, (*WORK.OBS_MATRIX)[1],
                       (*WORK.OBS_MATRIX)[2], *WORK.PREDICTED_VALUES, *WORK.DEP_VALUES, BOOL_OBS{}, 2);
    CHARACTER_CELLS picture{};
    RECORDED_CHARACTER_CELLS(GRAPH_FRAME, picture);

    // The regression line is the last line drawn: the one slanting line.
    const GRAPH_OP* model = nullptr;
    // Axis and zero lines are horizontal or vertical, so only a slanting line passes this test.
    // Keeping the last match follows the model being drawn last.
    for (const GRAPH_OP& op : GRAPH_FRAME.OPS)
        if (op.KIND == OP_LINE && op.X1 != op.X2 && op.Y1 != op.Y2) model = &op;
    ASSERT_NE(model, nullptr);
    // Renders that one operation alone, which gives the dots the line sets in each cell without
    // anything drawn over it.
    CHARACTER_CELLS line = CELLS_OF_SOME([&](const GRAPH_OP& op) { return &op == model; });
    // Renders only ellipses and fills, so a DISC_CHARACTER cell here is a cell covered by an
    // observation marker.
    CHARACTER_CELLS discs =
        CELLS_OF_SOME([](const GRAPH_OP& op) { return op.KIND == OP_ELLIPSE || op.KIND == OP_FILL; });

    int line_cells = 0, shared = 0, visible = 0;
    for (int r = 1; r <= SCREEN_ROWS; r++)
        for (int c = 1; c <= SCREEN_COLS; c++) {
            unsigned dots = line.CELLS[r][c];
            if (!BRAILLE(dots)) continue;
            line_cells++;
            shared += discs.CELLS[r][c] == DISC_CHARACTER;
            unsigned shown = picture.CELLS[r][c];
            // The line counts as visible in a cell when the full picture is braille and holds
            // every dot of the line-only cell. Line dots 0x12 pass against a shown 0x1A but fail
            // against 0x0A.
            if (BRAILLE(shown) && ((shown - 0x2800) & (dots - 0x2800)) == dots - 0x2800) visible++;
        }
    // The floors of 60 line cells and a third of them shared keep the last check from passing on a
    // short line or a line no disc touches.
    EXPECT_GE(line_cells, 60) << "the line crosses the plot area";
    EXPECT_GE(shared, line_cells / 3) << "the cloud lies over the line";
    EXPECT_EQ(visible, line_cells) << "every cell of the line shows the line's dots";
}

TEST(GraphBraille, LabelsOnTheRowsOfTheirPointsAndPointsOffTheAxisRow) {
    LOAD_DIAGRAM_DATA({"X", "Y"}, {{1, 3, 5}, {10, 35, 50}});
    CGA_DIAGRAM_SCREEN();
    DRAW_GRAPH_DIAGRAM(NOBS, {1, 2, false, false, false}, *WORK.VAR_NAMES, (*WORK.OBS_MATRIX)[1],
                       (*WORK.OBS_MATRIX)[2], *WORK.PREDICTED_VALUES, *WORK.DEP_VALUES, BOOL_OBS{}, 1);
    CHARACTER_CELLS cells{};
    RECORDED_CHARACTER_CELLS(GRAPH_FRAME, cells);
    // The pixel edges 120 and 608, in 8-pixel columns, give columns 16 and 77.
    const int left = 120 / 8 + 1, right = 608 / 8 + 1;  // the columns of the plot area's edges
    // With x from 1 to 5 and y from 10 to 50, the highest point lies on the right edge and the
    // lowest on the left. The disc in each edge column therefore marks that point's row.
    int high = ROW_OF(cells, DISC_CHARACTER, right), low = ROW_OF(cells, DISC_CHARACTER, left);
    ASSERT_GT(high, 0);
    ASSERT_GT(low, 0);
    int row = 0, col = 0;
    ASSERT_TRUE(FIND_TEXT(cells, "50.000", row, col));
    EXPECT_EQ(row, high) << "y high beside the highest point";
    ASSERT_TRUE(FIND_TEXT(cells, "10.000", row, col));
    EXPECT_EQ(row, low) << "y low beside the lowest point";
    // The horizontal axis: a row of braille dots under the plot area.
    int axis = 0;
    // Searches upward from the bottom row for the first row whose 60 interior columns, 17 to 76,
    // hold more than 30 braille cells.
    for (int r = SCREEN_ROWS; r >= 1 && !axis; r--) {
        int dotted = 0;
        for (int c = left + 1; c < right; c++) dotted += BRAILLE(cells.CELLS[r][c]);
        if (dotted > (right - left) / 2) axis = r;
    }
    ASSERT_GT(axis, 0);
    // The markers must sit on rows of their own, not merged into the axis row.
    EXPECT_LT(low, axis) << "the lowest point stands above the axis row";
    EXPECT_NE(high, axis);
}
