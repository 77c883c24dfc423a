#include "statistics/correlation_report.h"

#include <gtest/gtest.h>

#include "statistics/stats_fixture.h"
#include "support/key_script.h"
#include "support/report_fixture.h"

namespace {

class CorrelationReportTest : public ReportTest {
protected:
    void LOAD(const COLUMNS& columns, const std::vector<TEXT>& names) {
        LOAD_DATA(columns);
        for (int v = 1; v <= NVARS; v++) (*WORK.VAR_NAMES)[v] = names[static_cast<size_t>(v - 1)];
        START_FRAME();
        INPUT_NAME = "c:\\data\\sales.dat";
        RUN_STAMP = "Sun-23-December-1990 14:05:09";
        INT_VARS& vars = *WORK.MODEL_VARS;
        for (int v = 1; v <= NVARS; v++) vars[v] = v;
        MARK_EXCLUDED_OBS(NVARS, NOBS, *WORK.MISSING_FLAGS, vars, *WORK.EXCLUDED_OBS);
    }

    void REPORT() {
        CORRELATION_REPORT(OUTPUT_TO_FILE, PAGE_TITLE, NVARS, NOBS, *WORK.VAR_NAMES, *WORK.OBS_MATRIX,
                           *WORK.EXCLUDED_OBS, 12, 3);
    }
};

// B falls exactly as A rises; C is constant; observation 5 has a missing
// value of C and a B that would spoil every coefficient if it were used.
TEST_F(CorrelationReportTest, PerfectPairsAConstantAndAMissingValue) {
    LOAD({{1, 2, 3, 4, 5}, {10, 8, 6, 4, 1000}, {7, 7, 7, 7, GAP}}, {"A", "B", "C"});
    PAGE_TITLE = "Test";
    OPEN_FILE_REPORT();
    REPORT();
    EXPECT_EQ(
        FILE_TEXT(),
        CRLF_LINES({"", "", "", "", "KIRVANEL: multiple regression for PC compatibles",
                    "Sun-23-December-1990 14:05:09", "C:\\DATA\\SALES.DAT", "Test",
                    "PEARSON'S CORRELATION MATRIX", "            A            B            C", "A",
                    "        1.000       -1.000     overflow", "B", "       -1.000        1.000     overflow",
                    "C", "     overflow     overflow     overflow"}));
}

// Eight variables: each row of values takes a row of six and a row of two;
// with one item a row every name and value stands alone.
TEST_F(CorrelationReportTest, RowsWrapAfterTheColumnsPerRow) {
    COLUMNS columns;
    std::vector<TEXT> names;
    for (int v = 1; v <= 8; v++) {
        columns.push_back({1, 2, 3, 4});
        names.push_back("V" + std::to_string(v));
    }
    LOAD(columns, names);
    LEFT_MARGIN = 1;
    OPEN_FILE_REPORT();
    REPORT();
    std::string text = FILE_TEXT();
    std::string six, two;
    for (int i = 1; i <= 6; i++) six += "        1.000";
    EXPECT_NE(text.find("\r\n V1\r\n " + six + "\r\n         1.000        1.000\r\n V2\r\n"),
              std::string::npos)
        << text;

    LOAD({{1, 2, 3}, {3, 1, 2}}, {"P", "Q"});
    COLUMNS_PER_ROW = 1;
    OUTPUT_TO_FILE = false;
    OPEN_SCREEN_REPORT();
    REPORT();
    EXPECT_EQ(WINDOW_ROWS(10),
              "PEARSON'S CORRELATION MATRIX\n"
              "            P\n"
              "            Q\n"
              "P\n"
              "        1.000\n"
              "       -0.500\n"
              "Q\n"
              "       -0.500\n"
              "        1.000\n");
}

// Six variables on the screen: the title (not counted), the names, then six
// label lines and six value rows, 13 counted lines and no stop. Nine
// variables: two name rows and nine times a label and two value rows, 29
// counted lines and one stop.
TEST_F(CorrelationReportTest, ScreenPauseCountsLabelsAndRowsNotTheTitle) {
    for (int count : {6, 9}) {
        SCOPED_TRACE(count);
        COLUMNS columns;
        std::vector<TEXT> names;
        for (int v = 1; v <= count; v++) {
            columns.push_back({1, 2, static_cast<Real>(v), 4});
            names.push_back("V" + std::to_string(v));
        }
        LOAD(columns, names);
        OPEN_SCREEN_REPORT();
        if (count == 9) KEY_BATCHES({"", "\r"});
        EXPECT_EQ(RUN_PROGRAM_PIECE([&] { REPORT(); }), -1);
        EXPECT_TRUE(KEY_QUEUE_EMPTY());
    }
}

}  // namespace
