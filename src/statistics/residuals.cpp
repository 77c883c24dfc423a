// The Durbin-Watson line and the residual listing.
#include "statistics/residuals.h"

#include <cmath>

#include "report/format.h"
#include "report/report.h"
#include "report/settings.h"
#include "statistics/durbin_watson.h"

namespace {

constexpr int LABEL_WIDTH = 32;
// Beyond this a residual standard error is MISSING_MARK or useless as a divisor.
constexpr Real LARGEST_SE = 1.0E20L;

TEXT CELL(const TEXT& text, int w) { return " " + PAD_LEFT(w, text); }

// A blank and the number field of x, added to the row in place: the
// listing writes five of them for each of up to 400 observations.
void ADD_NUMBER_CELL(TEXT& row, Real x, int w, int d) {
    if (w >= NUMBER_FIELD_ROOM) {  // no room for the blank before the field
        row += CELL(REAL_FIELD(x, w, d), w);
        return;
    }
    char cell[NUMBER_FIELD_ROOM + 1];
    int length = 0;
    if (QUICK_REAL_FIELD(x, w, d, cell, length)) {
        row.append(cell, static_cast<std::size_t>(length));
        return;
    }
    NUMBER_FIELD field;
    REAL_FIELD_IN(x, w, d, field);
    row += FIELD_VIEW(field, 1);
}

TEXT RESIDUAL_ROW(int j, Real y, Real predicted, Real e, Real se, int w, int d) {
    TEXT row = PAD_LEFT(6, INT_TEXT(j));
    row.reserve(static_cast<std::size_t>(6 + 5 * (1 + NUMBER_FIELD_ROOM)));
    ADD_NUMBER_CELL(row, y, w, d);
    ADD_NUMBER_CELL(row, predicted, w, d);
    ADD_NUMBER_CELL(row, e, w, d);
    bool seUsable = std::fabs(se) > ESTIMATION_TOLERANCE && std::fabs(se) < LARGEST_SE;
    if (seUsable)
        ADD_NUMBER_CELL(row, e / se, w, d);
    else
        row += CELL("overflow", w);
    if (std::fabs(y) > ESTIMATION_TOLERANCE)
        ADD_NUMBER_CELL(row, (e * 100) / y, w, d);
    else
        row += CELL("overflow", w);
    return row;
}

TEXT EXCLUDED_ROW(int j, int w) {
    TEXT row = PAD_LEFT(6, INT_TEXT(j));
    for (int column = 1; column <= 5; column++) row += CELL("missing", w);
    return row;
}

}  // namespace

void PRINT_DURBIN_WATSON(int nobs, const REAL_OBS& residuals, Real sse, const BOOL_OBS& excluded, int w,
                         int d) {
    Real dw = 0;
    bool overflow = false;
    DURBIN_WATSON(nobs, residuals, sse, excluded, dw, overflow);
    if (!overflow) {
        LABELLED_REAL("DURBIN WATSON", dw, LABEL_WIDTH, w, d);
        return;
    }
    MARGIN();
    WRITE_REPORT(PAD_RIGHT(LABEL_WIDTH, "DURBIN WATSON") + "= " + PAD_LEFT(w, "overflow"));
    END_REPORT_LINE();
    CHECK_REPORT();
}

void PRINT_RESIDUALS(const REGRESSION& r, const BOOL_OBS& excluded, const OBS_TABLE& obs,
                     const REAL_OBS& predicted, const REAL_OBS& residuals, FIELD_LAYOUT layout) {
    const int w = layout.WIDTH, d = layout.DECIMALS;
    if (OUTPUT_TO_FILE) PAGE_HEADER(PAGE_TITLE, RUN_STAMP);
    TEXT heading = PAD_LEFT(6, "OBS NR");
    for (const char* title : {"OBSERVED", "PREDICTED", "RESIDUAL", "RESID t-VAL", "RESID PROS"})
        heading += PAD_LEFT(w + 1, title);
    MARGIN();
    WRITE_REPORT(heading);
    END_REPORT_LINE();
    CHECK_REPORT();
    int lineCount = 0;
    int dep = r.MODEL_VARS[r.EXPL_COUNT + 1];
    for (int j = 1; j <= r.OBS_COUNT; j++) {
        if (excluded[j])
            REPORT_LINE(EXCLUDED_ROW(j, w), lineCount);
        else
            REPORT_LINE(RESIDUAL_ROW(j, obs[dep][j], predicted[j], residuals[j], r.STATS.RESIDUAL_SE, w, d),
                        lineCount);
    }
}
