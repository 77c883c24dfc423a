// The regression report section.
#include "statistics/regression_report.h"

#include "dialogue/screen.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "report/format.h"
#include "report/report.h"
#include "report/settings.h"

namespace {

constexpr int LABEL_WIDTH = 32;

void LINE(const TEXT& text) {
    MARGIN();
    WRITE_REPORT(text);
    END_REPORT_LINE();
    CHECK_REPORT();
}

// A row of the table: the name column, then cells of one blank and w columns.
TEXT TABLE_ROW(const TEXT& name, const TEXT (&cells)[4], int w) {
    TEXT row = PAD_LEFT(w, name);
    for (const TEXT& cell : cells) row += " " + PAD_LEFT(w, cell);
    return row;
}

void DEVIATION_LINE(Real deviation, int w) {
    MARGIN();
    WRITE_REPORT(PAD_RIGHT(LABEL_WIDTH, "DEVIATION FROM UNIT MATRIX") + "= " + EXPONENT_TEXT(deviation, w));
    // An inversion this far off makes every figure above doubtful: the
    // warning blinks when the report is on the screen.
    if (deviation >= 1.0L) {
        TEXT_COLOR(NORMAL_TEXT + 128);
        WRITE_REPORT("  WARNING!");
        END_REPORT_LINE();
        SET_FRAME_COLOURS();
    } else {
        END_REPORT_LINE();
    }
    CHECK_REPORT();
}

}  // namespace

void PRINT_REGRESSION(bool toFile, const TEXT& title, const NAME_LIST& names, const REGRESSION& r,
                      FIELD_LAYOUT layout) {
    const int w = layout.WIDTH, d = layout.DECIMALS, m = r.EXPL_COUNT, n = r.COMPLETE_COUNT;
    const REGRESSION_STATS& stats = r.STATS;
    auto field = [w, d](Real x) { return REAL_FIELD(x, w, d); };
    if (toFile) PAGE_HEADER(title, RUN_STAMP);
    LINE("REGRESSION ANALYSIS ESTIMATION RESULTS");
    LINE(TABLE_ROW("VARIABLE", {"COEFF", "STD.ERR", "t-VALUE", "MEAN"}, w));
    LINE(TABLE_ROW("INTERCEPT",
                   {field(stats.INTERCEPT), field(stats.INTERCEPT_SE), field(stats.INTERCEPT_T), ".."}, w));
    for (int i = 1; i <= m; i++)
        LINE(TABLE_ROW(names[r.MODEL_VARS[i]],
                       {field(r.COEFFS[i]), field(r.COEFF_SE[i]), field(r.COEFF_T[i]), field(r.MEANS[i])},
                       w));
    LINE("DEPENDENT VARIABLE");
    LINE(TABLE_ROW(names[r.MODEL_VARS[m + 1]], {"..", "..", "..", field(r.MEANS[m + 1])}, w));
    LABELLED_REAL("RESIDUAL STANDARD ERROR Se", stats.RESIDUAL_SE, LABEL_WIDTH, w, d);
    LABELLED_REAL(CP437("COEFFICIENT OF DETERMINATION R²"), stats.R_SQUARED, LABEL_WIDTH, w, d);
    LABELLED_REAL(CP437("ADJUSTED R²"), stats.ADJ_R_SQUARED, LABEL_WIDTH, w, d);
    LABELLED_REAL("F-VALUE", stats.F_VALUE, LABEL_WIDTH, w, d);
    DEVIATION_LINE(stats.DEVIATION, w);
    LINE(PAD_RIGHT(LABEL_WIDTH, "DEGREES OF FREEDOM") + "=" + PAD_LEFT(w - d, INT_TEXT(m)) + ";" +
         PAD_LEFT(d, INT_TEXT(n - m - 1)));
    LABELLED_INT("NUMBER OF EXPLAINING VARIABLES", m, LABEL_WIDTH, w);
    LABELLED_INT("NUMBER OF OBSERVATIONS", n, LABEL_WIDTH, w);
}
