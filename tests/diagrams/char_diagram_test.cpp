/*
 * Tests the character scatter diagram in two parts: CHAR_CELL, which places a value in a grid
 * cell, and the full diagram as DRAW_CHAR_DIAGRAM and CHAR_DIAGRAMS write it to a report. The
 * fixture makes a scratch directory, opens the report on a file there under a DOS-style name or on
 * the screen, and reads the file back as lines split at CR LF. Each test loads its data with
 * LOAD_DIAGRAM_DATA before OPEN, draws, and then closes the report. It then compares whole lines
 * with LINE_OF_FIVE, or lists the grid cells that hold a marker. Tests that go through the
 * dialogue queue answers with MEMORY_KEYS and run CHAR_DIAGRAMS under RUN_PROGRAM_PIECE, expecting
 * code -1.
 */
#include "diagrams/char_diagram.h"
#include "diagrams/diagram_fixture.h"
#include "report/report.h"
#include "report/settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// The diagram of x = 1..5 against y = 2, 4, ..., 10, as the report shows it.
const std::vector<TEXT> LINE_OF_FIVE = {
    "SCATTER DIAGRAM (X) ",
    "        10.000!                                                      X",
    "              !                                                       ",
    "              !                                                       ",
    "              !                                                       ",
    "              !                                         X             ",
    "              !                                                       ",
    "              !                                                       ",
    "              !                                                       ",
    "             Y!                           X                           ",
    "              !                                                       ",
    "              !                                                       ",
    "              !                                                       ",
    "              !              X                                        ",
    "              !                                                       ",
    "              !                                                       ",
    "              !                                                       ",
    "         2.000!X                                                      ",
    "              +-------------------------------------------------------",
    "             1.000                       X                       5.000",
};

// A report file in a scratch directory, read back as lines without their
// CR LF ends.
class CharDiagram : public ::testing::Test {
protected:
    // The host path of the scratch directory, with symbolic links resolved; TearDown removes it
    // with everything in it.
    std::string HOST_DIR;
    TEXT REPORT_NAME;  // the DOS name of the report file

    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so afterwards pattern names the
        // directory it created.
        char pattern[] = "/tmp/kvdiagram-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        char real[PATH_MAX];
        ASSERT_NE(realpath(pattern, real), nullptr);
        HOST_DIR = real;
        // The report name is the same host path with "c:" in front and every '/' turned into '\',
        // so the report opens it the DOS way while the test reads it back by the host path.
        REPORT_NAME = "c:" + HOST_DIR + "/diagram.txt";
        for (char& ch : REPORT_NAME)
            if (ch == '/') ch = '\\';
    }

    void TearDown() override {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing during teardown.
        std::filesystem::remove_all(HOST_DIR, ignored);
    }

    // Opens the report on the file (toFile) or the screen. Call after the data are loaded.
    void OPEN(bool toFile) {
        OUTPUT_TO_FILE = toFile;
        OUTPUT_NAME = toFile ? REPORT_NAME : TEXT("con");
        // A fixed stamp, so the heading check in the golden test can look for it as a whole line.
        RUN_STAMP = "Sun-23-December-1990 14:05:09";
        bool ok = false;
        OPEN_REPORT(toFile, REPORT_NAME, ok);
        ASSERT_TRUE(ok);
    }

    std::vector<TEXT> CLOSE_AND_READ() {
        bool ok = false;
        CLOSE_REPORT(ok);
        EXPECT_TRUE(ok);
        // The file is read in binary so the CR LF ends reach the split below unchanged.
        std::ifstream in(HOST_DIR + "/diagram.txt", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<TEXT> lines;
        std::size_t start = 0;
        for (std::size_t end = bytes.find("\r\n"); end != std::string::npos;
             end = bytes.find("\r\n", start)) {
            lines.push_back(bytes.substr(start, end - start));
            start = end + 2;
        }
        // Bytes after the last CR LF are not put into any line; this check makes the test fail
        // when they exist.
        EXPECT_EQ(start, bytes.size()) << "every line ends with CR LF";
        return lines;
    }

    // The diagram's 20 lines, from its heading on.
    static std::vector<TEXT> DIAGRAM_LINES(const std::vector<TEXT>& lines) {
        // rfind with position 0 is a prefix test. The heading counts only when the 20 lines from
        // it are all present.
        for (std::size_t i = 0; i < lines.size(); i++)
            if (lines[i].rfind("SCATTER DIAGRAM (", 0) == 0 && i + 20 <= lines.size())
                return std::vector<TEXT>(lines.begin() + static_cast<long>(i),
                                         lines.begin() + static_cast<long>(i) + 20);
        ADD_FAILURE() << "no diagram in the report";
        // Twenty empty lines keep the count that callers expect.
        return std::vector<TEXT>(20);
    }

    // The cell of grid row r (1 = bottom) and column c of a diagram.
    // Line 0 is the heading, line 1 grid row 17, line 17 grid row 1.
    static char CELL(const std::vector<TEXT>& diagram, int r, int c) {
        return diagram[static_cast<std::size_t>(18 - r)][static_cast<std::size_t>(14 + c)];
    }

    static std::vector<std::pair<int, int>> CELLS_WITH(const std::vector<TEXT>& diagram, char ch) {
        std::vector<std::pair<int, int>> found;
        // The scan runs from the bottom row up and left to right, so the expected CELL_LISTs are
        // written in that order.
        for (int r = 1; r <= CHAR_GRID_ROWS; r++)
            for (int c = 1; c <= CHAR_GRID_COLS; c++)
                if (CELL(diagram, r, c) == ch) found.push_back({r, c});
        return found;
    }

    // Draws the diagram of the request's x variable against the vertical values.
    static void DRAW(const DIAGRAM_REQUEST& request, const REAL_OBS& vertical, const BOOL_OBS& undrawn) {
        // The horizontal values are the x variable's row of the observation matrix; the predicted
        // and dependent values come from the work areas.
        DRAW_CHAR_DIAGRAM("SALES 1990", NOBS, request, *WORK.VAR_NAMES, (*WORK.OBS_MATRIX)[request.X_VAR],
                          vertical, *WORK.PREDICTED_VALUES, *WORK.DEP_VALUES, undrawn);
    }
};

using CELL_LIST = std::vector<std::pair<int, int>>;

}  // namespace

TEST(CharCell, NearestCellWithHalvesAwayFromZero) {
    struct CASE {
        Real V, LOW, HIGH;
        int CELLS, WANT;
    };
    // The cases fit 1 + (v - low) / (high - low) × (cells - 1) with halves rounded away from zero:
    // 2 on 1..5 over 55 cells gives 1 + 13.5 = 14.5, so cell 15. Values outside low..high are kept
    // on the first or last cell.
    const CASE cases[] = {
        {1, 1, 5, 55, 1},  {5, 1, 5, 55, 55},  {2, 1, 5, 55, 15},  // 14.5 gives 15
        {4, 1, 5, 55, 42},                                         // 41.5 gives 42
        {3, 1, 5, 55, 28}, {5, 0, 10, 17, 9},  {-2, -2, 2, 17, 1}, {2, -2, 2, 17, 17},
        {0, -2, 2, 17, 9}, {-3, -2, 2, 17, 1}, {9, -2, 2, 17, 17},  // kept on the edges
    };
    for (const CASE& c : cases)
        EXPECT_EQ(CHAR_CELL(c.V, c.LOW, c.HIGH, c.CELLS), c.WANT)
            << static_cast<double>(c.V) << " on " << static_cast<double>(c.LOW) << ".."
            << static_cast<double>(c.HIGH);
}

TEST(CharCell, ValuesWhoseSpanOverflowsStayInsideTheGrid) {
    // The value is near the top of the long double range, so high - low overflows. Each of the two
    // ends and the middle must still land in a valid column.
    const Real big = 1.0E4932L;  // the span of -big..big is beyond the real range
    for (Real v : {-big, Real(0), big}) {
        int cell = CHAR_CELL(v, -big, big, CHAR_GRID_COLS);
        EXPECT_GE(cell, 1);
        EXPECT_LE(cell, CHAR_GRID_COLS);
    }
}

TEST_F(CharDiagram, LineOfFiveGoldenTextUnderAPageHeading) {
    LOAD_DIAGRAM_DATA({"X", "Y"}, {{1, 2, 3, 4, 5}, {2, 4, 6, 8, 10}});
    OPEN(true);
    // The x variable 1 is drawn against the y variable 2 with the three switches off: a normal
    // diagram with no predicted values.
    DRAW({1, 2, false, false, false}, (*WORK.OBS_MATRIX)[2], BOOL_OBS{});
    std::vector<TEXT> lines = CLOSE_AND_READ();
    ASSERT_GE(lines.size(), 20u);
    // The diagram is the last 20 lines, and everything before it is the page heading. Both the
    // stamp and the title must be whole lines there.
    std::vector<TEXT> diagram(lines.end() - 20, lines.end());
    EXPECT_EQ(diagram, LINE_OF_FIVE);
    std::vector<TEXT> heading(lines.begin(), lines.end() - 20);
    EXPECT_NE(std::find(heading.begin(), heading.end(), RUN_STAMP), heading.end()) << "page heading";
    EXPECT_NE(std::find(heading.begin(), heading.end(), "SALES 1990"), heading.end()) << "page title";
    EXPECT_EQ(SCREEN_ROW_TEXT(1), "NORMAL SCATTER DIAGRAM WRITTEN TO FILE " + REPORT_NAME);
}

TEST_F(CharDiagram, OnTheScreenWithoutPageHeadingOrNotice) {
    LOAD_DIAGRAM_DATA({"X", "Y"}, {{1, 2, 3, 4, 5}, {2, 4, 6, 8, 10}});
    OPEN(false);
    DRAW({1, 2, false, false, false}, (*WORK.OBS_MATRIX)[2], BOOL_OBS{});
    for (int row = 1; row <= 20; row++) {
        TEXT want = LINE_OF_FIVE[static_cast<std::size_t>(row - 1)];
        // Screen rows come back without trailing blanks, so the expected line is trimmed to match.
        want.erase(want.find_last_not_of(' ') + 1);
        EXPECT_EQ(SCREEN_ROW_TEXT(row), want) << "row " << row;
    }
    // Row 21 stays empty: no "WRITTEN TO FILE" notice follows a report on the screen.
    EXPECT_EQ(SCREEN_ROW_TEXT(21), "");
    bool ok = false;
    CLOSE_REPORT(ok);
}

TEST_F(CharDiagram, EveryLineBeginsWithTheMargin) {
    LOAD_DIAGRAM_DATA({"X", "Y"}, {{1, 2, 3, 4, 5}, {2, 4, 6, 8, 10}});
    OPEN(true);
    // The margin is set after OPEN and before the drawing, and all 20 lines get its three blanks
    // in front.
    LEFT_MARGIN = 3;
    DRAW({1, 2, false, false, false}, (*WORK.OBS_MATRIX)[2], BOOL_OBS{});
    std::vector<TEXT> lines = CLOSE_AND_READ();
    ASSERT_GE(lines.size(), 20u);
    for (std::size_t i = 0; i < 20; i++) EXPECT_EQ(lines[lines.size() - 20 + i], "   " + LINE_OF_FIVE[i]);
}

TEST_F(CharDiagram, ResidualDiagramHasTheZeroLineAndItsLabel) {
    LOAD_DIAGRAM_DATA({"X", "Y"}, {{1, 2, 3, 4, 5}, {0, 1, 2, 3, 4}});
    *WORK.RESIDUALS = OBS_VECTOR({1, -1, 0, 2, -2});
    *WORK.DEP_VALUES = (*WORK.OBS_MATRIX)[2];
    OPEN(true);
    // A residual diagram has no y variable, so the request carries 0 there and the residuals are
    // given as the vertical values.
    DRAW({1, 0, true, false, false}, *WORK.RESIDUALS, BOOL_OBS{});
    std::vector<TEXT> diagram = DIAGRAM_LINES(CLOSE_AND_READ());
    EXPECT_EQ(diagram[0], "SCATTER DIAGRAM (R) ");
    // Axis -2..2: residual r lands on row 4r + 9.
    EXPECT_EQ(CELLS_WITH(diagram, 'R'), (CELL_LIST{{1, 55}, {5, 15}, {9, 28}, {13, 1}, {17, 42}}));
    // The zero line is drawn across grid row 9. The zero residual at x = 3 sits in its middle
    // column, 28, with 27 dashes on each side.
    EXPECT_EQ(diagram[9], "      RESIDUAL!" + TEXT(27, '-') + "R" + TEXT(27, '-'));
    EXPECT_EQ(diagram[1].substr(0, 14), "         2.000");
    EXPECT_EQ(diagram[17].substr(0, 14), "        -2.000");
    // The notice is longer than one screen row and continues on row 2, so the two rows are joined
    // before the comparison.
    EXPECT_EQ(SCREEN_ROW_TEXT(1) + SCREEN_ROW_TEXT(2),
              "SCATTER DIAGRAM FOR RESIDUALS WRITTEN TO FILE " + REPORT_NAME);
}

TEST_F(CharDiagram, PredictedValuesAreHiddenByObservationsInTheSameCell) {
    LOAD_DIAGRAM_DATA({"X", "Y"}, {{1, 2, 3, 4, 5}, {2, 4, 6, 8, 10}});
    *WORK.PREDICTED_VALUES = OBS_VECTOR({2, 6, 6, 7, 18});
    OPEN(true);
    DRAW({1, 2, false, true, false}, (*WORK.OBS_MATRIX)[2], BOOL_OBS{});
    std::vector<TEXT> diagram = DIAGRAM_LINES(CLOSE_AND_READ());
    EXPECT_EQ(diagram[0], "SCATTER DIAGRAM (X) WITH VALUES (O) PREDICTED BY THE MODEL");
    // The vertical axis reaches 18 to cover the last prediction: y lands on row y - 1.
    EXPECT_EQ(diagram[1].substr(0, 14), "        18.000");
    EXPECT_EQ(CELLS_WITH(diagram, 'X'), (CELL_LIST{{1, 1}, {3, 15}, {5, 28}, {7, 42}, {9, 55}}));
    EXPECT_EQ(CELLS_WITH(diagram, 'O'), (CELL_LIST{{5, 15}, {6, 42}, {17, 55}}));
}

TEST_F(CharDiagram, ConstantVariablesSitInTheMiddleOfTheWidenedAxes) {
    // With no spread, both axes are widened to 0..10, as the 10.000 and 0.000 labels show, and
    // every point falls on the middle cell, row 9 and column 28.
    LOAD_DIAGRAM_DATA({"X", "Y"}, {{5, 5, 5}, {5, 5, 5}});
    OPEN(true);
    DRAW({1, 2, false, false, false}, (*WORK.OBS_MATRIX)[2], BOOL_OBS{});
    std::vector<TEXT> diagram = DIAGRAM_LINES(CLOSE_AND_READ());
    EXPECT_EQ(CELLS_WITH(diagram, 'X'), (CELL_LIST{{9, 28}}));
    EXPECT_EQ(diagram[1].substr(0, 14), "        10.000");
    EXPECT_EQ(diagram[19], "             0.000                       X                      10.000");
}

TEST_F(CharDiagram, ExcludedAndMissingObservationsLeaveNoMarkerAndNoRange) {
    LOAD_DIAGRAM_DATA({"X", "Y"}, {{1, 2, 3, 4, 5}, {2, 4, 6, 8, 10}});
    (*WORK.EXCLUDED_OBS)[1] = true;           // left out of the estimation
    (*WORK.OBS_MATRIX)[2][5] = MISSING_MARK;  // a cell without a value, not excluded
    (*WORK.MISSING_FLAGS)[2][5] = true;
    OPEN(true);
    // The answers are: a normal diagram, X on the horizontal axis, Y on the vertical one, and no
    // predicted values.
    MEMORY_KEYS("n\rX\rY\rn\r");
    int code = RUN_PROGRAM_PIECE(
        [] { CHAR_DIAGRAMS("SALES 1990", NVARS, *WORK.VAR_NAMES, *WORK.OBS_MATRIX, ONE_VARIABLE_MODEL()); });
    ASSERT_EQ(code, -1) << SCREEN_TEXT();
    std::vector<TEXT> diagram = DIAGRAM_LINES(CLOSE_AND_READ());
    // Only observations 2..4 remain: x 2..4, y 4..8.
    EXPECT_EQ(CELLS_WITH(diagram, 'X'), (CELL_LIST{{1, 1}, {9, 28}, {17, 55}}));
    EXPECT_EQ(diagram[1].substr(0, 14), "         8.000");
    EXPECT_EQ(diagram[17].substr(0, 14), "         4.000");
    EXPECT_EQ(diagram[19], "             2.000                       X                       4.000");
}

TEST_F(CharDiagram, NothingToDrawIsSaidOnTheScreenAndNothingIsReported) {
    LOAD_DIAGRAM_DATA({"X", "Y"}, {{1, 2}, {3, 4}});
    (*WORK.EXCLUDED_OBS)[1] = true;
    (*WORK.MISSING_FLAGS)[1][2] = true;
    OPEN(true);
    // The answers ask for a residual diagram of X, so no Y question follows.
    MEMORY_KEYS("y\rX\r");
    int code = RUN_PROGRAM_PIECE(
        [] { CHAR_DIAGRAMS("SALES 1990", NVARS, *WORK.VAR_NAMES, *WORK.OBS_MATRIX, ONE_VARIABLE_MODEL()); });
    EXPECT_EQ(code, -1);
    EXPECT_NE(SCREEN_TEXT().find("NO OBSERVATIONS TO DRAW"), TEXT::npos);
    EXPECT_EQ(SCREEN_TEXT().find("WRITTEN TO FILE"), TEXT::npos);
    // Nothing reaches the file, not even the page heading.
    EXPECT_TRUE(CLOSE_AND_READ().empty());
}
