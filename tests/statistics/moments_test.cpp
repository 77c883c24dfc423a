#include "statistics/moments.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "stats_fixture.h"

namespace {

TEST(Moments, CentredCrossProductsOverTheUsedObservationsInModelOrder) {
    // Observation 5 is excluded by a gap in the third variable; its values
    // in A and B must not reach any figure.
    LOAD_DATA({{1, 2, 3, 4, 100}, {2, 4, 6, 9, -50}, {0, 0, 0, 0, GAP}});
    SELECT_ALL_VARS(NVARS, *WORK.MODEL_VARS);
    MARK_EXCLUDED_OBS(NVARS, NOBS, *WORK.MISSING_FLAGS, *WORK.MODEL_VARS, *WORK.EXCLUDED_OBS);
    INT_VARS& vars = *WORK.MODEL_VARS;
    vars[1] = 2;  // B first, then A
    vars[2] = 1;
    REAL_VARS& means = *WORK.MEANS;
    SQUARE& s = *WORK.MOMENTS;
    COMPUTE_MOMENTS(2, NOBS, *WORK.OBS_MATRIX, *WORK.EXCLUDED_OBS, vars, means, s);
    // B: mean 5.25, deviations -3.25 -1.25 0.75 3.75; A: mean 2.5, -1.5 -0.5 0.5 1.5.
    EXPECT_EQ(means[1], 5.25L);
    EXPECT_EQ(means[2], 2.5L);
    EXPECT_EQ(s[1][1], 26.75L);
    EXPECT_EQ(s[2][2], 5.0L);
    EXPECT_EQ(s[1][2], 11.5L);
    EXPECT_EQ(s[2][1], 11.5L);
}

TEST(Moments, DeviationsFromTheMeanKeepLargeOffsetsExact) {
    // Raw sums of squares would lose the spread entirely at this offset.
    LOAD_DATA({{1.0E12L + 1, 1.0E12L + 2, 1.0E12L + 3}, {1, 2, 3}});
    SELECT_ALL_VARS(NVARS, *WORK.MODEL_VARS);
    MARK_EXCLUDED_OBS(NVARS, NOBS, *WORK.MISSING_FLAGS, *WORK.MODEL_VARS, *WORK.EXCLUDED_OBS);
    COMPUTE_MOMENTS(2, NOBS, *WORK.OBS_MATRIX, *WORK.EXCLUDED_OBS, *WORK.MODEL_VARS, *WORK.MEANS,
                    *WORK.MOMENTS);
    EXPECT_EQ((*WORK.MOMENTS)[1][1], 2.0L);
    EXPECT_EQ((*WORK.MOMENTS)[1][2], 2.0L);
}

// Every mean and every moment is the sum of its own terms in the order of
// the observations, whatever the number of variables (the sums run four at a
// time) and with observations left out, bit for bit.
TEST(Moments, EachSumAddsItsProductsInTheOrderOfTheObservations) {
    std::vector<std::vector<Real>> columns(7);
    for (int j = 0; j < 37; j++) {
        for (int v = 0; v < 7; v++)
            columns[v].push_back(static_cast<Real>((j * 7919 + v * 104729) % 1009) / 7.0L);
    }
    columns[3][10] = GAP;
    columns[0][36] = GAP;
    LOAD_DATA(columns);
    for (int k = 1; k <= 7; k++) {
        SELECT_ALL_VARS(k, *WORK.MODEL_VARS);
        INT_VARS& vars = *WORK.MODEL_VARS;
        for (int i = 1; i <= k; i++) vars[i] = 8 - i;  // the last variables, backwards
        MARK_EXCLUDED_OBS(k, NOBS, *WORK.MISSING_FLAGS, vars, *WORK.EXCLUDED_OBS);
        REAL_VARS means;
        SQUARE moments;
        COMPUTE_MOMENTS(k, NOBS, *WORK.OBS_MATRIX, *WORK.EXCLUDED_OBS, vars, means, moments);
        for (int i = 1; i <= k; i++) {
            Real total = 0, count = 0;
            for (int j = 1; j <= NOBS; j++) {
                if ((*WORK.EXCLUDED_OBS)[j]) continue;
                total = total + (*WORK.OBS_MATRIX)[vars[i]][j];
                count = count + 1;
            }
            Real mean = total / count;
            EXPECT_EQ(std::memcmp(&means[i], &mean, 10), 0) << k << ": mean " << i;
            for (int l = 1; l <= k; l++) {
                Real sum = 0;
                for (int j = 1; j <= NOBS; j++) {
                    if ((*WORK.EXCLUDED_OBS)[j]) continue;
                    sum = sum + ((*WORK.OBS_MATRIX)[vars[i]][j] - means[i]) *
                                    ((*WORK.OBS_MATRIX)[vars[l]][j] - means[l]);
                }
                EXPECT_EQ(std::memcmp(&moments[i][l], &sum, 10), 0) << k << ": " << i << " " << l;
            }
        }
    }
}

void CORRELATE() {
    SELECT_ALL_VARS(NVARS, *WORK.MODEL_VARS);
    MARK_EXCLUDED_OBS(NVARS, NOBS, *WORK.MISSING_FLAGS, *WORK.MODEL_VARS, *WORK.EXCLUDED_OBS);
    COMPUTE_CORRELATIONS(NVARS, NOBS, *WORK.OBS_MATRIX, *WORK.EXCLUDED_OBS, *WORK.MODEL_VARS, *WORK.MEANS,
                         *WORK.MOMENTS, *WORK.CORRELATIONS);
}

TEST(Correlations, LinearRelationsConstantsAndTheDiagonal) {
    // A; B = 2A + 1; C = 7 - 0.5A; K constant; D unrelated.
    LOAD_DATA(
        {{1, 2, 3, 4, 5}, {3, 5, 7, 9, 11}, {6.5L, 6, 5.5L, 5, 4.5L}, {4, 4, 4, 4, 4}, {2, 1, 4, 3, 5}});
    CORRELATE();
    const SQUARE& r = *WORK.CORRELATIONS;
    EXPECT_TRUE(CLOSE(r[1][2], 1, 1.0E-18L));
    EXPECT_TRUE(CLOSE(r[2][1], 1, 1.0E-18L));
    EXPECT_TRUE(CLOSE(r[1][3], -1, 1.0E-18L));
    EXPECT_TRUE(CLOSE(r[1][5], 0.8L, 1.0E-18L));  // 8 / sqrt(10 * 10)
    for (int i = 1; i <= 5; i++) {
        EXPECT_EQ(r[4][i], CORR_OVERFLOW) << i;
        EXPECT_EQ(r[i][4], CORR_OVERFLOW) << i;
        if (i != 4) {
            EXPECT_TRUE(CLOSE(r[i][i], 1, 1.0E-18L)) << i;
        }
    }
}

struct THRESHOLD_CASE {
    Real STEP;  // the variable is 0, STEP, 0, STEP: moment STEP²
    bool OVERFLOW;
};

TEST(Correlations, AVariableCountsAsConstantUpToTheThreshold) {
    for (THRESHOLD_CASE c : {THRESHOLD_CASE{0.002L, true}, {0.0025L, false}, {0, true}}) {
        LOAD_DATA({{0, c.STEP, 0, c.STEP}, {1, 2, 3, 5}});
        CORRELATE();
        EXPECT_EQ((*WORK.CORRELATIONS)[1][2] == CORR_OVERFLOW, c.OVERFLOW) << DIGITS(c.STEP);
        EXPECT_EQ((*WORK.CORRELATIONS)[1][1] == CORR_OVERFLOW, c.OVERFLOW) << DIGITS(c.STEP);
        EXPECT_NE((*WORK.CORRELATIONS)[2][2], CORR_OVERFLOW);
    }
}

TEST(Correlations, AGapInAnyVariableLeavesTheObservationOutOfEveryPair) {
    LOAD_DATA({{1, 2, 3, 4, 9}, {2, 1, 4, 3, -7}, {5, 6, 7, 8, GAP}});
    CORRELATE();
    Real withGap = (*WORK.CORRELATIONS)[1][2];
    LOAD_DATA({{1, 2, 3, 4}, {2, 1, 4, 3}, {5, 6, 7, 8}});
    CORRELATE();
    EXPECT_EQ(withGap, (*WORK.CORRELATIONS)[1][2]);
    EXPECT_TRUE(CLOSE(withGap, 0.6L, 1.0E-18L));
}

}  // namespace

namespace {

// The moments of vars[1..k] from the memo of the correlation matrix, checked
// element by element against a pass of their own.
void EXPECT_MEMO_GIVES_OWN_PASS(int k) {
    const INT_VARS& vars = *WORK.MODEL_VARS;
    MARK_EXCLUDED_OBS(k, NOBS, *WORK.MISSING_FLAGS, vars, *WORK.EXCLUDED_OBS);
    REAL_VARS memoMeans, ownMeans;
    SQUARE memoMoments, ownMoments;
    ASSERT_TRUE(MOMENTS_FROM_MEMO(*WORK.WHOLE_DATA_MOMENTS, k, NOBS, *WORK.OBS_MATRIX, *WORK.EXCLUDED_OBS,
                                  vars, memoMeans, memoMoments));
    COMPUTE_MOMENTS(k, NOBS, *WORK.OBS_MATRIX, *WORK.EXCLUDED_OBS, vars, ownMeans, ownMoments);
    for (int i = 1; i <= k; i++) {
        EXPECT_EQ(memoMeans[i], ownMeans[i]) << i;
        for (int l = 1; l <= k; l++) EXPECT_EQ(memoMoments[i][l], ownMoments[i][l]) << i << " " << l;
    }
}

bool MEMO_SERVES(int k) {
    MARK_EXCLUDED_OBS(k, NOBS, *WORK.MISSING_FLAGS, *WORK.MODEL_VARS, *WORK.EXCLUDED_OBS);
    REAL_VARS means;
    SQUARE moments;
    return MOMENTS_FROM_MEMO(*WORK.WHOLE_DATA_MOMENTS, k, NOBS, *WORK.OBS_MATRIX, *WORK.EXCLUDED_OBS,
                             *WORK.MODEL_VARS, means, moments);
}

}  // namespace

TEST(MomentsMemo, ServesARegressionOverTheSameValuesAndNothingElse) {
    // Observation 4 has a gap in C: the correlation matrix leaves it out.
    LOAD_DATA({{1.1L, 2.7L, 3.3L, 4.9L, 5.2L, 6.8L},
               {0.3L, -1.9L, 2.2L, 7.0L, 0.6L, 3.1L},
               {10, 12.5L, 11.25L, GAP, 17, 15.5L}});
    CORRELATE();
    REMEMBER_MOMENTS(NVARS, NOBS, *WORK.OBS_MATRIX, *WORK.EXCLUDED_OBS, *WORK.MEANS, *WORK.MOMENTS,
                     *WORK.WHOLE_DATA_MOMENTS);
    INT_VARS& vars = *WORK.MODEL_VARS;
    vars[1] = 3;  // C on A, in the order of a model
    vars[2] = 1;
    EXPECT_MEMO_GIVES_OWN_PASS(2);
    // The value of an observation left out does not count.
    (*WORK.OBS_MATRIX)[1][4] = 99;
    EXPECT_TRUE(MEMO_SERVES(2));
    // Other exclusions: A and B alone keep observation 4.
    vars[1] = 2;
    EXPECT_FALSE(MEMO_SERVES(2));
    // A value changed since, even by its sign only.
    vars[1] = 3;
    (*WORK.OBS_MATRIX)[2][2] = 1.9L;
    vars[2] = 2;
    EXPECT_FALSE(MEMO_SERVES(2));
    (*WORK.OBS_MATRIX)[2][2] = -1.9L;
    EXPECT_TRUE(MEMO_SERVES(2));
    (*WORK.OBS_MATRIX)[1][1] = 0;
    CORRELATE();
    REMEMBER_MOMENTS(NVARS, NOBS, *WORK.OBS_MATRIX, *WORK.EXCLUDED_OBS, *WORK.MEANS, *WORK.MOMENTS,
                     *WORK.WHOLE_DATA_MOMENTS);
    vars[1] = 3;
    vars[2] = 1;
    EXPECT_MEMO_GIVES_OWN_PASS(2);
    (*WORK.OBS_MATRIX)[1][1] = -0.0L;
    EXPECT_FALSE(MEMO_SERVES(2));
    // Fewer observations than the memo holds.
    (*WORK.OBS_MATRIX)[1][1] = 0;
    NOBS = 5;
    EXPECT_FALSE(MEMO_SERVES(2));
}
