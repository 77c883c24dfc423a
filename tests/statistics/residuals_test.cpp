/*
 * Tests the residual listing and the Durbin-Watson line, to a file and on the screen. FIT_DATA
 * loads, names the input and fits; PRINT passes the fit's record together with the excluded flags,
 * observations, predicted values and residuals of the work areas to PRINT_RESIDUALS. A test
 * therefore fits first, may change FIT or the margin, opens a report and then prints.
 */
#include "statistics/residuals.h"

#include <gtest/gtest.h>

#include "statistics/stats_fixture.h"
#include "support/key_script.h"
#include "support/report_fixture.h"

namespace {

class ResidualsTest : public ReportTest {
protected:
    FIT_RESULT FIT;

    // dep and expl are variable numbers counted from 1 over the columns.
    void FIT_DATA(const COLUMNS& columns, int dep, const std::vector<int>& expl) {
        LOAD_DATA(columns);
        START_FRAME();
        INPUT_NAME = "c:\\data\\sales.dat";
        RUN_STAMP = "Sun-23-December-1990 14:05:09";
        FIT = RUN_REGRESSION(dep, expl);
    }

    void PRINT() {
        PRINT_RESIDUALS(RECORD_OF(FIT), *WORK.EXCLUDED_OBS, *WORK.OBS_MATRIX, *WORK.PREDICTED_VALUES,
                        *WORK.RESIDUALS, ESTIMATE_LAYOUT);
    }

    void PRINT_DW() {
        PRINT_DURBIN_WATSON(NOBS, *WORK.RESIDUALS, FIT.STATS.RESIDUAL_SS, *WORK.EXCLUDED_OBS, 13, 4);
    }
};

const COLUMNS EXAMPLE = {
    {1, 2, 3, 4, 5, 6, 7, 8}, {2, 1, 4, 3, 6, 5, 8, 9}, {3.1L, 4.2L, 6.8L, 7.1L, 10.3L, 10.9L, 14.2L, 16.5L}};

// The residual t-value is the residual over Se, -0.05 / 0.3493 = -0.1431 in row 1; the last column
// is the residual as a percent of the observed value, -0.05 / 3.1 * 100 = -1.6129.
const std::string HEADING =
    "OBS NR      OBSERVED     PREDICTED      RESIDUAL   RESID t-VAL    RESID PROS\r\n";

TEST_F(ResidualsTest, TheExampleListingToAFile) {
    FIT_DATA(EXAMPLE, 3, {1, 2});
    OUTPUT_TO_FILE = true;
    // The title appears as its own line after the input name, before the column heading.
    PAGE_TITLE = "Example";
    OPEN_FILE_REPORT();
    PRINT();
    std::string text = FILE_TEXT();
    const std::string start =
        "\r\n\r\n\r\n\r\nKIRVANEL: multiple regression for PC compatibles\r\n"
        "Sun-23-December-1990 14:05:09\r\nC:\\DATA\\SALES.DAT\r\nExample\r\n" +
        HEADING +
        "     1        3.1000        3.1500       -0.0500       -0.1431       -1.6129\r\n"
        "     2        4.2000        3.7000        0.5000        1.4315       11.9048\r\n";
    EXPECT_EQ(text.substr(0, start.size()), start);
    // Eight heading lines (four empty, title, stamp, input name, page title), the column heading,
    // and one line per observation.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 8 + 1 + 8);
}

// Observation 2 lacks an explaining value, observation 4 has the observed
// value 0; with a margin of 5.
TEST_F(ResidualsTest, MissingAndOverflowCells) {
    const Real X = GAP;
    // Observation 2 lacks X1, so it is left out of the fit and every figure column reads missing.
    FIT_DATA({{1, X, 3, 4, 5, 6}, {1.2L, 2, 2.9L, 0, 5.3L, 5.8L}}, 2, {1});
    LEFT_MARGIN = 5;
    OPEN_FILE_REPORT();
    PRINT();
    std::string text = FILE_TEXT();
    EXPECT_NE(text.find("\r\n     " + HEADING), std::string::npos) << text;
    const std::string missing =
        "     2       missing       missing       missing       missing       missing\r\n";
    EXPECT_NE(text.find("\r\n     " + missing), std::string::npos) << text;
    // Ten spaces are the margin of 5 plus the right-aligned observation number.
    size_t row4 = text.find("\r\n          4        0.0000");
    ASSERT_NE(row4, std::string::npos) << text;
    // The last 14 characters of row 4 are the percent column, which cannot be computed with an
    // observed value of 0.
    EXPECT_EQ(text.substr(text.find("\r\n", row4 + 2) - 14, 14), "      overflow");
}

TEST_F(ResidualsTest, AResidualStandardErrorThatCannotServeGivesOverflow) {
    // Each of these residual standard errors must leave only the t-value column of row 1 as
    // overflow, the other columns unchanged.
    for (Real se : {MISSING_MARK, 1.0E20L, 4.0E-7L}) {
        SCOPED_TRACE(static_cast<double>(se));
        FIT_DATA(EXAMPLE, 3, {1, 2});
        FIT.STATS.RESIDUAL_SE = se;
        OPEN_FILE_REPORT();
        PRINT();
        std::string text = FILE_TEXT();
        EXPECT_NE(
            text.find("\r\n     1        3.1000        3.1500       -0.0500      overflow       -1.6129\r\n"),
            std::string::npos)
            << text;
    }
}

// Twenty observations: on the screen the listing stops after the 18th line;
// the heading line is not counted.
TEST_F(ResidualsTest, ScreenListingPausesAfterEighteenObservations) {
    std::vector<Real> x, y;
    for (int j = 1; j <= 20; j++) {
        x.push_back(j);
        // The offsets by j % 3 keep the residuals nonzero.
        y.push_back(2 * j + (j % 3) * 0.5L);
    }
    FIT_DATA({x, y}, 2, {1});
    OPEN_SCREEN_REPORT();
    // The scripted keys include the Enter that answers the pause.
    KEY_BATCHES({"", "\r"});
    EXPECT_EQ(RUN_PROGRAM_PIECE([&] { PRINT(); }), -1);
    // The prompt sits on row 21, with observation 18 just above it; after Enter the last
    // observation ends on row 23.
    EXPECT_EQ(SCREEN_ROW_TEXT(23 - 2), "ENTER TO CONTINUE:");
    EXPECT_EQ(SCREEN_ROW_TEXT(23 - 3).substr(0, 6), "    18");
    EXPECT_EQ(SCREEN_ROW_TEXT(23).substr(0, 6), "    20");
}

struct DW_CASE {
    const char* WHAT;
    COLUMNS DATA;
    std::string LINE;
};

TEST_F(ResidualsTest, DurbinWatsonLine) {
    const Real X = GAP;
    const DW_CASE cases[] = {
        {"the example", EXAMPLE, "DURBIN WATSON                   =        1.4713"},
        {"a perfect fit", {{1, 2, 3, 4}, {3, 5, 7, 9}}, "DURBIN WATSON                   =      overflow"},
        // Residuals 1/6, -1/3 and 1/6 in observations 1, 2 and 5, so
        // (0.5² + 0.5²) / (1/6) = 3 when 5 is paired with 2 across the gap.
        {"across excluded observations",
         {{1, 2, X, X, 3}, {1.5L, 2, 7, 7, 3.5L}},
         "DURBIN WATSON                   =        3.0000"},
    };
    for (const DW_CASE& c : cases) {
        SCOPED_TRACE(c.WHAT);
        // The last column is the dependent variable; three-column data is fitted on two explaining
        // variables, the others on one.
        FIT_DATA(c.DATA, static_cast<int>(c.DATA.size()),
                 c.DATA.size() == 3 ? std::vector<int>{1, 2} : std::vector<int>{1});
        OPEN_FILE_REPORT();
        PRINT_DW();
        // A perfect fit leaves a residual sum of zero, which the line shows as overflow.
        EXPECT_EQ(FILE_TEXT(), c.LINE + "\r\n");
    }
}

}  // namespace
