/*
 * Runs one regression through the shared work areas in a fixed order: moments, elimination, means,
 * fit sums, an optional refinement, statistics, then predictions and residuals. Each step reads
 * what the earlier ones left in WORK, and the record takes its copies at the end.
 */
#include "statistics/estimation.h"

#include "statistics/moments.h"
#include "statistics/refinement.h"
#include "statistics/store.h"

void ESTIMATE_REGRESSION(REGRESSION& r) {
    const int m = r.EXPL_COUNT;
    const INT_VARS& vars = *WORK.MODEL_VARS;
    r.DEPENDENT = vars[m + 1];
    // Both paths fill MEANS and MOMENTS for the m + 1 variables, the dependent one last.
    if (!MOMENTS_FROM_MEMO(*WORK.WHOLE_DATA_MOMENTS, m + 1, r.OBS_COUNT, *WORK.OBS_MATRIX, *WORK.EXCLUDED_OBS,
                           vars, *WORK.MEANS, *WORK.MOMENTS))
        COMPUTE_MOMENTS(m + 1, r.OBS_COUNT, *WORK.OBS_MATRIX, *WORK.EXCLUDED_OBS, vars, *WORK.MEANS,
                        *WORK.MOMENTS);
    const ELIMINATION_AREAS elimination{*WORK.ELIM_WORK, *WORK.ELIM_COPY, *WORK.PIVOT_MARKS};
    REFINEMENT_AREAS& refinement = *WORK.REFINEMENT;
    SOLVE_NORMAL_EQUATIONS(m, *WORK.MOMENTS, elimination, *WORK.COEFFS, *WORK.INVERSE);
    ACCURATE_MEANS(m + 1, r.OBS_COUNT, *WORK.OBS_MATRIX, *WORK.EXCLUDED_OBS, vars, refinement, *WORK.MEANS);
    UNIT_MATRIX_DEVIATION(m, *WORK.MOMENTS, *WORK.INVERSE, r.STATS.DEVIATION);
    FIT_SUMS sums{};
    FIT_SUMS_OF(r.COMPLETE_COUNT, m, *WORK.MEANS, *WORK.COEFFS, *WORK.MOMENTS, *WORK.INVERSE, sums);
    r.REFINED = false;
    // The && skips the error estimate unless every explaining row was pivoted.
    if (ELIMINATION_COMPLETE(m, elimination.PIVOT_MARKS) &&
        EXPECTED_RELATIVE_ERROR(m, r.COMPLETE_COUNT, *WORK.MEANS, *WORK.COEFFS, *WORK.MOMENTS, *WORK.INVERSE,
                                sums, r.STATS.DEVIATION) > REFINEMENT_THRESHOLD) {
        REFINE_ESTIMATES(m, r.COMPLETE_COUNT, r.OBS_COUNT, *WORK.OBS_MATRIX, *WORK.EXCLUDED_OBS, vars,
                         refinement, *WORK.MEANS, *WORK.MOMENTS, *WORK.COEFFS, *WORK.INVERSE, sums,
                         r.REFINED);
        if (r.REFINED) UNIT_MATRIX_DEVIATION(m, *WORK.MOMENTS, *WORK.INVERSE, r.STATS.DEVIATION);
    }
    // STATISTICS_FROM_SUMS refills r.STATS, so the deviation found from the final inverse is saved
    // here and restored after it.
    const Real deviation = r.STATS.DEVIATION;
    STATISTICS_FROM_SUMS(r.COMPLETE_COUNT, m, *WORK.COEFFS, *WORK.MOMENTS, *WORK.INVERSE, sums, r.STATS,
                         *WORK.COEFF_SE, *WORK.COEFF_T);
    r.STATS.DEVIATION = deviation;
    // A refined fit predicts through the refinement areas; otherwise the predictions come from the
    // intercept and the coefficients just computed.
    if (r.REFINED) {
        REFINED_PREDICTIONS(r.OBS_COUNT, m, *WORK.OBS_MATRIX, *WORK.EXCLUDED_OBS, vars, refinement,
                            *WORK.PREDICTED_VALUES, *WORK.RESIDUALS);
    } else {
        PREDICT_AND_RESIDUALS(r.OBS_COUNT, m, *WORK.OBS_MATRIX, *WORK.EXCLUDED_OBS, vars, r.STATS.INTERCEPT,
                              *WORK.COEFFS, *WORK.PREDICTED_VALUES, *WORK.RESIDUALS);
    }
    r.MODEL_VARS = vars;
    r.MEANS = *WORK.MEANS;
    r.COEFFS = *WORK.COEFFS;
    r.COEFF_SE = *WORK.COEFF_SE;
    r.COEFF_T = *WORK.COEFF_T;
}
