/*
 * Checks the range helpers behind the diagram axes. WIDEN_RANGE replaces ranges too narrow to
 * draw, and ETSI_MINMAX and ETSI_MINMAX_RESID find extremes over observations that are not
 * excluded. MARK_UNDRAWN_OBS chooses which observations a diagram leaves out, and DIAGRAM_RANGES
 * combines the vertical ranges. Each test starts from RESET_TEST_STATE or the fixture and builds
 * 1-based observation vectors and flag sets with OBS_VECTOR and OBS_FLAGS.
 */
#include <gtest/gtest.h>

#include "diagrams/diagram_dialogue.h"
#include "diagrams/diagram_fixture.h"
#include "diagrams/ranges.h"

namespace {

// A range given to WIDEN_RANGE and the range it must leave.
struct WIDEN_CASE {
    Real LOW, HIGH, WANT_LOW, WANT_HIGH;
};

}  // namespace

TEST(WidenRange, DegenerateRangesAreReplacedOthersKept) {
    // By these cases, a span of 0.04 or less is replaced and 0.06 is kept, whatever the size of
    // the values. A low of 1 or more becomes 0..2*low (5 gives 0..10). A low of -1 or less becomes
    // 2*low..0 (-4 gives -8..0). Anything between gives -2..2.
    const WIDEN_CASE cases[] = {
        {5, 5, 0, 10},                     // all equal above 1
        {0.3L, 0.3L, -2, 2},               // all equal near zero
        {-4, -4, -8, 0},                   // all equal below -1
        {0.010L, 0.040L, -2, 2},           // span 0.03
        {0.010L, 0.070L, 0.010L, 0.070L},  // span 0.06 stays
        {20.00L, 20.04L, 0, 40},           // the threshold is absolute
        {1, 1.01L, 0, 2},                  // low exactly 1
        {-1, -0.99L, -2, 0},               // low exactly -1
        {0, 0, -2, 2},
        {-3, 7, -3, 7},
    };
    for (const WIDEN_CASE& c : cases) {
        Real low = c.LOW, high = c.HIGH;
        WIDEN_RANGE(low, high);
        EXPECT_EQ(low, c.WANT_LOW) << "range " << static_cast<double>(c.LOW) << ".."
                                   << static_cast<double>(c.HIGH);
        EXPECT_EQ(high, c.WANT_HIGH) << "range " << static_cast<double>(c.LOW) << ".."
                                     << static_cast<double>(c.HIGH);
    }
}

TEST(EtsiMinMax, ExcludedObservationsCountNowhere) {
    RESET_TEST_STATE();
    REAL_OBS a = OBS_VECTOR({-100, 3, 7, 500, 4});
    REAL_OBS b = OBS_VECTOR({-900, 1, 9, 900, 2});
    BOOL_OBS excluded = OBS_FLAGS({1, 4});
    Real low = 0, high = 0;

    // The excluded observations 1 and 4 hold the extremes -100 and 500, so a's remaining 3, 7 and
    // 4 give 3..7.
    ETSI_MINMAX(false, 5, false, a, b, excluded, low, high);
    EXPECT_EQ(low, 3);
    EXPECT_EQ(high, 7);

    // The second vector widens the range only when asked for.
    ETSI_MINMAX(false, 5, true, a, b, excluded, low, high);
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 9);

    // Observations beyond the count are not looked at.
    ETSI_MINMAX(false, 3, false, a, b, excluded, low, high);
    EXPECT_EQ(high, 7);
}

TEST(EtsiMinMax, WidensOnlyWhenAsked) {
    RESET_TEST_STATE();
    REAL_OBS a = OBS_VECTOR({5, 5, 5});
    BOOL_OBS none;
    Real low = 0, high = 0;
    // The first argument asks for widening. With it false, 5..5 is returned as it is; with it
    // true, it becomes 0..10, as WIDEN_RANGE gives.
    ETSI_MINMAX(false, 3, false, a, a, none, low, high);
    EXPECT_EQ(low, 5);
    EXPECT_EQ(high, 5);
    ETSI_MINMAX(true, 3, false, a, a, none, low, high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 10);
}

TEST(EtsiMinMaxResid, SymmetricAndNeverNarrowerThanHalfTheDependentSpan) {
    struct CASE {
        const char* WHAT;
        std::vector<Real> RESIDUALS, DEP;
        Real WANT;
    };
    // The half-width is the larger of the biggest residual magnitude and half the dependent span.
    // The exact fit gets 30 - 10 over 2 = 10. The constant dependent 50 is first widened to
    // 0..100, giving 50, which is far above the 0.01 residuals.
    const CASE cases[] = {
        {"exact fit", {0, 0, 0}, {10, 30, 20}, 10},
        {"largest residual below zero", {-3, 1, 0}, {0, 4, 2}, 3},
        {"largest residual above zero", {-1, 5, 0}, {0, 4, 2}, 5},
        {"constant dependent variable widened first", {0.01L, -0.01L, 0}, {50, 50, 50}, 50},
    };
    for (const CASE& c : cases) {
        RESET_TEST_STATE();
        REAL_OBS residuals = OBS_VECTOR(c.RESIDUALS), dep = OBS_VECTOR(c.DEP);
        BOOL_OBS none;
        Real low = 0, high = 0;
        ETSI_MINMAX_RESID(3, residuals, dep, none, low, high);
        EXPECT_EQ(low, -c.WANT) << c.WHAT;
        EXPECT_EQ(high, c.WANT) << c.WHAT;
    }
}

TEST(EtsiMinMax, NoObservationLeftIsAConsistencyStop) {
    struct CASE {
        bool RESID;
        const char* MODULE_LINE;
    };
    // With every observation excluded, both functions stop the program with code 0. They name
    // their module, ask for the details to be recorded, and beep once.
    for (const CASE& c : {CASE{false, "PROGRAM ERROR IN MODULE ETSI_MINMAX"},
                          CASE{true, "PROGRAM ERROR IN MODULE ETSI_MINMAX_RESID"}}) {
        RESET_TEST_STATE();
        REAL_OBS a = OBS_VECTOR({1, 2});
        BOOL_OBS all = OBS_FLAGS({1, 2});
        Real low = 0, high = 0;
        int code = RUN_PROGRAM_PIECE([&] {
            if (c.RESID)
                ETSI_MINMAX_RESID(2, a, a, all, low, high);
            else
                ETSI_MINMAX(true, 2, false, a, a, all, low, high);
        });
        EXPECT_EQ(code, 0);
        EXPECT_EQ(SCREEN_ROW_TEXT(1), c.MODULE_LINE);
        EXPECT_EQ(SCREEN_ROW_TEXT(2), "Please record the details and contact the author");
        EXPECT_EQ(SCREEN.BEEPS, 1);
    }
}

TEST(MarkUndrawnObs, MissingCellsOfTheDiagramVariablesAreLeftOut) {
    LOAD_DIAGRAM_DATA({"A", "B", "C"}, {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}});
    (*WORK.MISSING_FLAGS)[1][2] = true;  // x missing
    (*WORK.MISSING_FLAGS)[2][3] = true;  // y missing
    (*WORK.MISSING_FLAGS)[3][5] = true;  // a variable not in the diagram
    BOOL_OBS excluded = OBS_FLAGS({4});

    struct CASE {
        const char* WHAT;
        DIAGRAM_REQUEST REQUEST;
        std::vector<int> UNDRAWN;
    };
    // Observation 4 is excluded in all three cases. The missing cells count only for the variables
    // on the diagram's axes, so the residual diagram drops observation 3 and the third case drops
    // 5 instead of 2.
    const CASE cases[] = {
        {"normal diagram", {1, 2, false, false, false}, {2, 3, 4}},
        {"residual diagram ignores the y cell", {1, 0, true, false, false}, {2, 4}},
        {"other axis variable", {3, 2, false, false, false}, {3, 4, 5}},
    };
    for (const CASE& c : cases) {
        BOOL_OBS undrawn;
        // Starting at -1 proves MARK_UNDRAWN_OBS sets the drawn count, which must equal the
        // observations not marked.
        int drawn = -1;
        MARK_UNDRAWN_OBS(c.REQUEST, NOBS, excluded, undrawn, drawn);
        std::vector<int> got;
        for (int i = 1; i <= NOBS; i++)
            if (undrawn[i]) got.push_back(i);
        EXPECT_EQ(got, c.UNDRAWN) << c.WHAT;
        EXPECT_EQ(drawn, NOBS - static_cast<int>(c.UNDRAWN.size())) << c.WHAT;
    }
}

TEST(DiagramRanges, VerticalRangeCoversPredictedValuesOnlyWhenShown) {
    RESET_TEST_STATE();
    REAL_OBS x = OBS_VECTOR({1, 2, 3}), y = OBS_VECTOR({10, 20, 30}), predicted = OBS_VECTOR({5, 20, 35});
    BOOL_OBS none;
    Real xLow, xHigh, yLow, yHigh;
    DIAGRAM_REQUEST request{1, 2, false, false, false};
    // The observed y doubles as the dependent values here.
    DIAGRAM_RANGES(request, 3, x, y, predicted, y, none, xLow, xHigh, yLow, yHigh);
    EXPECT_EQ(xLow, 1);
    EXPECT_EQ(xHigh, 3);
    EXPECT_EQ(yLow, 10);
    EXPECT_EQ(yHigh, 30);
    request.INCLUDE = true;
    // With INCLUDE set, the predictions 5 and 35 stretch the vertical range beyond the observed
    // 10..30.
    DIAGRAM_RANGES(request, 3, x, y, predicted, y, none, xLow, xHigh, yLow, yHigh);
    EXPECT_EQ(yLow, 5);
    EXPECT_EQ(yHigh, 35);
}
