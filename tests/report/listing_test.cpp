/*
 * Tests LIST_OBSERVATIONS, which prints a row of variable names and then, for each observation, an
 * "OBSERVATION n" line followed by its values in fields 12 wide with 3 decimals, writing "missing"
 * for flagged values. The fixture fills the work store through STORE and sends the listing to the
 * screen or to a file opened by the report fixture. The file case checks the margin, page headings
 * with form feed, and rows split by COLUMNS_PER_ROW; the long case checks that only the screen
 * pauses. LISTED_VALUE is also tested alone for the fixed form and the star overflow.
 */
#include "report/listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/key_script.h"
#include "support/report_fixture.h"

namespace {

class ListingTest : public ReportTest {
protected:
    // The data store with the given names and rows of values; NaN marks a missing value.
    void STORE(const std::vector<TEXT>& names, const std::vector<std::vector<Real>>& rows) {
        // The store arrays are indexed from 1, variable first and observation second, so entry
        // [i][j] is variable i of observation j.
        NVARS = static_cast<int>(names.size());
        NOBS = static_cast<int>(rows.size());
        for (int i = 1; i <= NVARS; i++) (*WORK.VAR_NAMES)[i] = names[static_cast<size_t>(i - 1)];
        for (int j = 1; j <= NOBS; j++)
            for (int i = 1; i <= NVARS; i++) {
                Real x = rows[static_cast<size_t>(j - 1)][static_cast<size_t>(i - 1)];
                // A NaN is the only value unequal to itself, which is how a missing value is
                // detected. Its stored number is then 0, and only the flag tells it apart.
                bool missing = x != x;
                (*WORK.MISSING_FLAGS)[i][j] = missing;
                (*WORK.OBS_MATRIX)[i][j] = missing ? 0 : x;
            }
    }

    void LIST() {
        // Every listing here uses fields 12 wide with 3 decimals, the same as LISTED_VALUE in its
        // own test.
        LIST_OBSERVATIONS(OUTPUT_TO_FILE, PAGE_TITLE, RUN_STAMP, NVARS, NOBS, *WORK.VAR_NAMES,
                          *WORK.OBS_MATRIX, *WORK.MISSING_FLAGS, 12, 3);
    }
};

// 0.0L / 0.0L gives a NaN, which STORE records as a missing value.
const Real MISSING = 0.0L / 0.0L;

TEST_F(ListingTest, ThreeVariablesOnTheScreen) {
    STORE({"X1", "X2", "Y"}, {{3.56L, 2, 10.5L}, {1, MISSING, -0.25L}});
    OPEN_SCREEN_REPORT();
    LIST();
    // The screen listing has no margin and no page heading. After a blank first row, each item
    // takes 13 characters, a blank and a 12-wide right-aligned field, e.g. 8 blanks and "3.560".
    EXPECT_EQ(WINDOW_ROWS(7),
              "\n"
              "           X1           X2            Y\n"
              "OBSERVATION 1\n"
              "        3.560        2.000       10.500\n"
              "OBSERVATION 2\n"
              "        1.000      missing       -0.250\n");
}

// Four items a row, a margin, a page heading with form feed and title, and
// a last row that is full: the "READY" line after it has one margin.
TEST_F(ListingTest, ToAFileWithMarginAndRowsOfFour) {
    // Six variables at four a row give two name lines and, for the single observation, two value
    // lines.
    COLUMNS_PER_ROW = 4;
    LEFT_MARGIN = 2;
    FORMFEED_PAGES = true;
    PAGE_TITLE = "Prices";
    STORE({"A", "BB", "CCCCCCCCCC", "D", "E", "F"}, {{1, 2, 3, 4, 5, 6}});
    OPEN_FILE_REPORT();
    LIST();
    // The second listing goes to the same file with three items a row, and it begins again with
    // the full page heading.
    COLUMNS_PER_ROW = 3;
    // 123456789, 99999999.9996 and -10000000 overflow to stars. -9999999.9994 rounds to
    // -9999999.999, 0.0004 to 0.000, and -0.0004 keeps its sign as -0.000.
    STORE({"A", "B", "C"}, {{123456789, -9999999.9994L, 0.0004L}, {-0.0004L, 99999999.9996L, -10000000}});
    LIST();
    MARGIN();
    WRITE_REPORT("READY");
    END_REPORT_LINE();
    // Every heading line carries the two-blank margin. The heading opens with a form feed and then
    // has the program line, the clock text, the input file name and PAGE_TITLE, each ended by
    // CRLF.
    const std::string heading =
        "  \f\r\n  KIRVANEL: multiple regression for PC compatibles\r\n  Sun-23-December-1990 14:05:09\r\n"
        "  C:\\DATA\\SALES.DAT\r\n  Prices\r\n";
    EXPECT_EQ(FILE_TEXT(), heading +
                               CRLF_LINES({
                                   "              A           BB   CCCCCCCCCC            D",
                                   "              E            F",
                                   "  OBSERVATION 1",
                                   "          1.000        2.000        3.000        4.000",
                                   "          5.000        6.000",
                               }) +
                               heading +
                               CRLF_LINES({
                                   "              A            B            C",
                                   "  OBSERVATION 1",
                                   "   ********.*** -9999999.999        0.000",
                                   "  OBSERVATION 2",
                                   "         -0.000 ********.*** ********.***",
                                   "  READY",
                               }));
}

// 99999999.999 fills the 12 characters exactly. 99999999.9996 rounds up to 100000000.000, which is
// 13 characters, so it becomes stars like the larger values.
TEST_F(ListingTest, ValuesInTheFixedFormOrStars) {
    struct VALUE_CASE {
        Real X;
        TEXT FIELD;
    } cases[] = {
        {3.56L, "       3.560"},          {0.0004L, "       0.000"},       {-0.0004L, "      -0.000"},
        {-9999999.9994L, "-9999999.999"}, {99999999.999L, "99999999.999"}, {99999999.9996L, "********.***"},
        {123456789, "********.***"},      {-10000000, "********.***"},     {1.0E30L, "********.***"},
    };
    for (const VALUE_CASE& c : cases) {
        SCOPED_TRACE(c.FIELD);
        EXPECT_EQ(LISTED_VALUE(c.X, 12, 3), c.FIELD);
    }
}

// Twenty observations are 42 counted lines: the screen stops after the 18th
// and the 36th; a file gets them without a stop.
TEST_F(ListingTest, LongListingPausesOnTheScreenOnly) {
    std::vector<std::vector<Real>> rows(20, std::vector<Real>{1, 2});
    STORE({"X", "Y"}, rows);
    OPEN_SCREEN_REPORT();
    // There are two pairs of an empty batch and an Enter, one pair for each pause. The queue must
    // be empty afterwards, so exactly two pauses happen.
    KEY_BATCHES({"", "\r", "", "\r"});
    EXPECT_EQ(RUN_PROGRAM_PIECE([&] { LIST(); }), -1);
    EXPECT_TRUE(KEY_QUEUE_EMPTY());
    // Row 23 holds the last value line. The second prompt stands six rows above it, because the 6
    // lines after the 36th follow the prompt.
    EXPECT_EQ(SCREEN_ROW_TEXT(23), "        1.000        2.000");
    EXPECT_EQ(SCREEN_ROW_TEXT(23 - 6), "ENTER TO CONTINUE:");

    bool ok = false;
    // The screen report is closed, and the key feeder is cleared, so the file listing is given no
    // keys at all.
    CLOSE_REPORT(ok);
    MEMORY_KEY_FEEDER(nullptr);
    OPEN_FILE_REPORT();
    EXPECT_EQ(RUN_PROGRAM_PIECE([&] { LIST(); }), -1);
    std::string text = FILE_TEXT();
    // The file holds 7 line ends before the listing, 1 for the name row and 2 for each of the 20
    // observations, with no pause prompt anywhere.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 7 + 1 + 20 * 2);
    EXPECT_EQ(text.find("ENTER"), std::string::npos);
}

}  // namespace
