/*
 * Tests of the data-store checks that decide whether an analysis may run. Each check sets its flag
 * both ways; on refusal it beeps once and writes a message to the top screen rows, which the tests
 * read back. Exclusion marks come only from the missing flags of the model's variables, and the
 * complete count reads those marks, so MARK_EXCLUDED_OBS must run before COUNT_COMPLETE_OBS. Each
 * case starts the flag at the opposite of the expected result, so a check that left it untouched
 * would fail.
 */
#include "statistics/datastore.h"

#include <gtest/gtest.h>

#include "stats_fixture.h"

namespace {

struct COUNT_CASE {
    int NVARS;
    bool OK;
};

TEST(VariableCount, RefusesFewerThanTwoVariables) {
    // Counts 0 and 1 are refused with the same one-variable message, while 2 and 25 pass with no
    // beep and an empty first row; the state is reset so each case's beep count and screen start
    // fresh.
    for (COUNT_CASE c : {COUNT_CASE{1, false}, {0, false}, {2, true}, {25, true}}) {
        RESET_TEST_STATE();
        bool ok = !c.OK;
        CHECK_VARIABLE_COUNT(c.NVARS, ok);
        EXPECT_EQ(ok, c.OK) << c.NVARS;
        EXPECT_EQ(SCREEN.BEEPS, c.OK ? 0 : 1) << c.NVARS;
        EXPECT_EQ(SCREEN_ROW_TEXT(1), c.OK ? "" : "ONLY ONE VARIABLE IN THE DATA, AT LEAST TWO NEEDED");
    }
}

struct COMPLETE_CASE {
    const char* WHAT;
    COLUMNS DATA;
    int NVARS_CHECKED;
    bool OK;
    const char* MESSAGE;
};

TEST(CompleteObservations, CountsObservationsCompleteInEveryVariable) {
    // The cases set the threshold at three complete observations: one gap among three leaves 2 and
    // is refused, two gaps in one of four observations leave 3 and pass, and gaps in variables
    // beyond the count checked are ignored.
    const COMPLETE_CASE cases[] = {
        {"three complete", {{1, 2, 3}, {4, 5, 6}}, 2, true, ""},
        {"one gap among three",
         {{1, 2, 3}, {4, GAP, 6}},
         2,
         false,
         "ONLY 2 COMPLETE OBSERVATIONS, NO ANALYSIS"},
        {"two gaps in one observation", {{1, GAP, 3, 4}, {4, GAP, 6, 7}}, 2, true, ""},
        {"gaps in two observations",
         {{1, GAP, 3, 4}, {4, 5, GAP, 7}},
         2,
         false,
         "ONLY 2 COMPLETE OBSERVATIONS, NO ANALYSIS"},
        {"gap beyond the variables checked", {{1, 2, 3}, {4, 5, 6}, {GAP, GAP, GAP}}, 2, true, ""},
        {"no observation", {{}, {}}, 2, false, "ONLY 0 COMPLETE OBSERVATIONS, NO ANALYSIS"},
    };
    for (const COMPLETE_CASE& c : cases) {
        LOAD_DATA(c.DATA);
        bool ok = !c.OK;
        CHECK_COMPLETE_OBS(NOBS, c.NVARS_CHECKED, *WORK.MISSING_FLAGS, ok);
        EXPECT_EQ(ok, c.OK) << c.WHAT;
        EXPECT_EQ(SCREEN.BEEPS, c.OK ? 0 : 1) << c.WHAT;
        EXPECT_EQ(SCREEN_ROW_TEXT(1), c.MESSAGE) << c.WHAT;
    }
}

// Ten observations: Y (variable 1) missing in 2 and 7, X1 (variable 2) in 9,
// and Z (variable 3, not in the model) in 4.
COLUMNS TEN_WITH_GAPS() {
    return {{1, GAP, 3, 4, 5, 6, GAP, 8, 9, 10},
            {2, 3, 4, 5, 6, 7, 8, 9, GAP, 11},
            {0, 0, 0, GAP, 0, 0, 0, 0, 0, 0}};
}

TEST(ExcludedObservations, OnlyTheVariablesConcernedExclude) {
    LOAD_DATA(TEN_WITH_GAPS());
    BOOL_OBS& excluded = *WORK.EXCLUDED_OBS;
    excluded[11] = true;  // beyond NOBS: must be left as it was
    excluded[3] = true;   // a stale mark from an earlier model is cleared
    INT_VARS& vars = *WORK.MODEL_VARS;
    vars[1] = 2;  // the explaining variable
    vars[2] = 1;  // the dependent one
    MARK_EXCLUDED_OBS(2, NOBS, *WORK.MISSING_FLAGS, vars, excluded);
    // Only observations 2 and 7 (gaps in Y) and 9 (gap in X1) are excluded; Z's gap in 4 does not
    // count, so 10 - 3 = 7 remain.
    for (int j = 1; j <= 10; j++) EXPECT_EQ(excluded[j], j == 2 || j == 7 || j == 9) << j;
    EXPECT_TRUE(excluded[11]);
    EXPECT_EQ(COUNT_COMPLETE_OBS(NOBS, excluded), 7);

    SELECT_ALL_VARS(NVARS, vars);
    for (int i = 1; i <= 3; i++) EXPECT_EQ(vars[i], i);
    // With all three variables selected, Z's gap in observation 4 also excludes it, leaving 6;
    // counting over zero observations gives 0.
    MARK_EXCLUDED_OBS(NVARS, NOBS, *WORK.MISSING_FLAGS, vars, excluded);
    for (int j = 1; j <= 10; j++) EXPECT_EQ(excluded[j], j == 2 || j == 4 || j == 7 || j == 9) << j;
    EXPECT_EQ(COUNT_COMPLETE_OBS(NOBS, excluded), 6);
    EXPECT_EQ(COUNT_COMPLETE_OBS(0, excluded), 0);
}

struct DF_CASE {
    int N, M;
    bool OK;
    const char* SECOND_LINE;
};

TEST(DegreesOfFreedom, NeedTwoObservationsMoreThanExplainingVariables) {
    // The rule is N at least M + 2, and the second line names that number: 3 observations with 2
    // variables ask for 4, while 3 with 1 pass.
    const DF_CASE cases[] = {
        {3, 2, false, "AT LEAST 4 COMPLETE OBSERVATIONS NEEDED FOR THE ANALYSIS REQUESTED"},
        {4, 2, true, ""},
        {3, 1, true, ""},
        {2, 1, false, "AT LEAST 3 COMPLETE OBSERVATIONS NEEDED FOR THE ANALYSIS REQUESTED"},
        {25, 24, false, "AT LEAST 26 COMPLETE OBSERVATIONS NEEDED FOR THE ANALYSIS REQUESTED"},
    };
    for (const DF_CASE& c : cases) {
        RESET_TEST_STATE();
        bool ok = !c.OK;
        CHECK_DEGREES_OF_FREEDOM(c.N, c.M, ok);
        EXPECT_EQ(ok, c.OK) << c.N << " " << c.M;
        EXPECT_EQ(SCREEN.BEEPS, c.OK ? 0 : 1);
        EXPECT_EQ(SCREEN_ROW_TEXT(1), c.OK ? "" : "INSUFFICIENT DEGREES OF FREEDOM");
        EXPECT_EQ(SCREEN_ROW_TEXT(2), c.SECOND_LINE);
    }
}

}  // namespace
