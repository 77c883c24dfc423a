/*
 * Tests the regression section of the report: the example fit printed byte for byte, a left margin
 * on every line, missing and wide figures, a long name, and the blinking warning on the screen.
 * Each test fits through EXAMPLE_FIT or its own LOAD_DATA, START_FRAME and RUN_REGRESSION, may
 * then edit FIT, opens a file or screen report, and prints. PRINT hands RECORD_OF(FIT) to
 * PRINT_REGRESSION, so edits to FIT between fitting and printing reach the output. FILE_TEXT then
 * gives everything written since the report was opened.
 */
#include "statistics/regression_report.h"

#include <gtest/gtest.h>

#include "statistics/residuals.h"
#include "statistics/stats_fixture.h"
#include "support/report_fixture.h"

namespace {

class RegressionReportTest : public ReportTest {
protected:
    // Figures of the last fit; RECORD_OF copies these rather than the work areas' ones, which is
    // why a test can change a figure here and see it printed.
    FIT_RESULT FIT;

    // The data of the report example: X1, X2 and Y; Y on X1 and X2.
    void EXAMPLE_FIT() {
        // Columns become variables 1 to 3 in order, and LOAD_DATA resets the state first, so the
        // fixture can be rerun inside a loop.
        LOAD_DATA({{1, 2, 3, 4, 5, 6, 7, 8},
                   {2, 1, 4, 3, 6, 5, 8, 9},
                   {3.1L, 4.2L, 6.8L, 7.1L, 10.3L, 10.9L, 14.2L, 16.5L}});
        (*WORK.VAR_NAMES)[1] = "X1";
        (*WORK.VAR_NAMES)[2] = "X2";
        (*WORK.VAR_NAMES)[3] = "Y";
        START_FRAME();
        // The heading prints this name upper-cased, as the expected text of the first test shows.
        INPUT_NAME = "c:\\data\\sales.dat";
        RUN_STAMP = "Sun-23-December-1990 14:05:09";
        // Variable 3 on variables 1 and 2; the coefficient rows are printed in this order.
        FIT = RUN_REGRESSION(3, {1, 2});
    }

    void PRINT(bool toFile) {
        // With toFile the heading lines (blank lines, title, stamp, input name) come before the
        // section; the tests that count rows rely on false starting the text at the section's
        // first line.
        PRINT_REGRESSION(toFile, PAGE_TITLE, *WORK.VAR_NAMES, RECORD_OF(FIT), ESTIMATE_LAYOUT);
    }
};

// Fixed columns: names right-aligned in 13 characters, figures in 14 with four decimals, and ".."
// where a figure does not exist. Degrees of freedom are m and n - m - 1, here 2 and 8 - 2 - 1 = 5,
// and the Durbin-Watson line is last because it is printed by a separate call after the section.
const std::string EXAMPLE =
    "REGRESSION ANALYSIS ESTIMATION RESULTS\r\n"
    "     VARIABLE         COEFF       STD.ERR       t-VALUE          MEAN\r\n"
    "    INTERCEPT        0.6500        0.2723        2.3869            ..\r\n"
    "           X1        1.2000        0.1488        8.0671        4.5000\r\n"
    "           X2        0.6500        0.1294        5.0231        4.7500\r\n"
    "DEPENDENT VARIABLE\r\n"
    "            Y            ..            ..            ..        9.1375\r\n"
    "RESIDUAL STANDARD ERROR Se      =        0.3493\r\n"
    "COEFFICIENT OF DETERMINATION R\xC2\xB2 =        0.9961\r\n"
    "ADJUSTED R\xC2\xB2                     =        0.9945\r\n"
    "F-VALUE                         =      631.6752\r\n"
    "DEVIATION FROM UNIT MATRIX      =  8.881784E-16\r\n"
    "DEGREES OF FREEDOM              =        2;   5\r\n"
    "NUMBER OF EXPLAINING VARIABLES  =             2\r\n"
    "NUMBER OF OBSERVATIONS          =             8\r\n"
    "DURBIN WATSON                   =        1.4713\r\n";

// The example of the report, with its Durbin-Watson line; the deviation is
// set to the example's figure, whose last digits depend on the arithmetic.
TEST_F(RegressionReportTest, TheExampleByteForByte) {
    EXAMPLE_FIT();
    FIT.STATS.DEVIATION = 8.881784E-16L;
    OPEN_FILE_REPORT();
    PRINT(true);
    // Appends the Durbin-Watson line, computed from the residuals and residual sum the fit left in
    // the work areas.
    PRINT_DURBIN_WATSON(NOBS, *WORK.RESIDUALS, FIT.STATS.RESIDUAL_SS, *WORK.EXCLUDED_OBS, 13, 4);
    // Four empty lines, the title, the stamp and the upper-cased input name, then the section
    // exactly.
    EXPECT_EQ(FILE_TEXT(),
              "\r\n\r\n\r\n\r\nKIRVANEL: multiple regression for PC compatibles\r\n"
              "Sun-23-December-1990 14:05:09\r\nC:\\DATA\\SALES.DAT\r\n" +
                  EXAMPLE);
}

TEST_F(RegressionReportTest, EveryLineBeginsWithTheMargin) {
    EXAMPLE_FIT();
    FIT.STATS.DEVIATION = 8.881784E-16L;
    LEFT_MARGIN = 20;
    OPEN_FILE_REPORT();
    PRINT(false);  // no heading: the section's own lines only
    PRINT_DURBIN_WATSON(NOBS, *WORK.RESIDUALS, FIT.STATS.RESIDUAL_SS, *WORK.EXCLUDED_OBS, 13, 4);
    std::string expected;
    const std::string margin(20, ' ');
    // Each line of EXAMPLE ends in CR LF, so every slice from at to end is one whole line, given
    // the 20-space margin in front.
    for (size_t at = 0; at < EXAMPLE.size();) {
        size_t end = EXAMPLE.find("\r\n", at) + 2;
        expected += margin + EXAMPLE.substr(at, end - at);
        at = end;
    }
    EXPECT_EQ(FILE_TEXT(), expected);
}

struct LINE_CASE {
    const char* WHAT;
    // Applied to the fit after fitting and before printing.
    void (*CHANGE)(FIT_RESULT&);
    int ROW;  // line of the section, from 1
    std::string EXPECTED;
};

// A missing mark prints as asterisks filling the field; a coefficient too wide for four decimals
// switches to exponent form; the deviation is always in exponent form and gets WARNING! from 1 up,
// so 0.999 has none and 1.0 has it.
TEST_F(RegressionReportTest, FiguresThatCannotBeComputedAndWideOnes) {
    const LINE_CASE cases[] = {
        {"missing t-value", [](FIT_RESULT& f) { f.COEFF_T[1] = MISSING_MARK; }, 4,
         "           X1        1.2000        0.1488 ********.****        4.5000"},
        {"missing R squared", [](FIT_RESULT& f) { f.STATS.R_SQUARED = MISSING_MARK; }, 9,
         "COEFFICIENT OF DETERMINATION R\xC2\xB2 = ********.****"},
        {"wide coefficient", [](FIT_RESULT& f) { f.COEFFS[2] = 12345678.5L; }, 5,
         "           X2  1.234568E+07        0.1294        5.0231        4.7500"},
        {"deviation below one", [](FIT_RESULT& f) { f.STATS.DEVIATION = 0.999L; }, 12,
         "DEVIATION FROM UNIT MATRIX      =  9.990000E-01"},
        {"deviation of one", [](FIT_RESULT& f) { f.STATS.DEVIATION = 1.0L; }, 12,
         "DEVIATION FROM UNIT MATRIX      =  1.000000E+00  WARNING!"},
    };
    for (const LINE_CASE& c : cases) {
        SCOPED_TRACE(c.WHAT);
        // Refit for every case so the previous case's change does not carry over.
        EXAMPLE_FIT();
        c.CHANGE(FIT);
        OPEN_FILE_REPORT();
        PRINT(false);
        std::string text = FILE_TEXT();
        size_t at = 0;
        // Skips ROW - 1 line ends; the comparison below stops before the wanted line's CR LF.
        for (int row = 1; row < c.ROW; row++) at = text.find("\r\n", at) + 2;
        EXPECT_EQ(text.substr(at, text.find("\r\n", at) - at), c.EXPECTED);
    }
}

TEST_F(RegressionReportTest, OneExplainingVariableAndALongName) {
    // Slope 19.9 / 10 = 1.99 from the deviations of x (-2 to 2) and of Y about its mean 6.02;
    // degrees of freedom 1 and 5 - 1 - 1 = 3.
    LOAD_DATA({{1, 2, 3, 4, 5}, {2.1L, 3.9L, 6.2L, 7.8L, 10.1L}});
    (*WORK.VAR_NAMES)[1] = "TEMPERATUR";
    (*WORK.VAR_NAMES)[2] = "Y";
    START_FRAME();
    FIT = RUN_REGRESSION(2, {1});
    OPEN_FILE_REPORT();
    PRINT(false);
    std::string text = FILE_TEXT();
    // The leading CR LF makes the match start a line; the 10-character name leaves 3 spaces of its
    // 13.
    EXPECT_NE(text.find("\r\n   TEMPERATUR        1.9900"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\nDEGREES OF FREEDOM              =        1;   3\r\n"), std::string::npos)
        << text;
}

// On the screen the warning blinks in the normal colour, and the colours
// that follow are the frame's again; the section never pauses, however long.
TEST_F(RegressionReportTest, WarningBlinksOnTheScreen) {
    std::vector<std::vector<Real>> columns;
    for (int v = 1; v <= 21; v++) {
        std::vector<Real> column;
        for (int j = 1; j <= 25; j++) column.push_back(static_cast<Real>((j * (v + 3)) % 17 + j * 0.01L * v));
        columns.push_back(column);
    }
    LOAD_DATA(columns);
    for (int v = 1; v <= 21; v++) (*WORK.VAR_NAMES)[v] = "V" + std::to_string(v);
    START_FRAME();
    std::vector<int> expl;
    for (int v = 1; v <= 20; v++) expl.push_back(v);
    // Twenty explaining variables make the section 33 lines, longer than the screen, so it must
    // scroll without pausing.
    FIT = RUN_REGRESSION(21, expl);
    FIT.STATS.DEVIATION = 1.0L;
    OPEN_SCREEN_REPORT();
    EXPECT_EQ(RUN_PROGRAM_PIECE([&] { PRINT(false); }), -1);  // a pause would find no key
    int row = 24 - 4;  // the deviation line, with three lines after it and the cursor row
    EXPECT_EQ(SCREEN_ROW_TEXT(row), "DEVIATION FROM UNIT MATRIX      =  1.000000E+00  WARNING!");
    // On the deviation line, WARNING! fills columns 50 to 57 and column 47 holds the figure's last
    // digit; only the warning carries the added 128.
    EXPECT_EQ(SCREEN.CELLS[row][50].FG, NORMAL_TEXT + 128);
    EXPECT_EQ(SCREEN.CELLS[row][57].FG, NORMAL_TEXT + 128);
    EXPECT_EQ(SCREEN.CELLS[row][47].FG, NORMAL_TEXT);
    // The line after the warning and the current attribute are back to the normal colour.
    EXPECT_EQ(SCREEN.CELLS[row + 1][1].FG, NORMAL_TEXT);
    EXPECT_EQ(SCREEN.TEXT_ATTR, NORMAL_TEXT);
}

}  // namespace
