// The correlation matrix section.
#include "statistics/correlation_report.h"

#include "platform/text.h"
#include "report/listing.h"
#include "report/report.h"
#include "report/settings.h"
#include "statistics/moments.h"
#include "statistics/store.h"

namespace {

TEXT CORRELATION_CELL(Real r, int width, int decimals) {
    // A coefficient that could not be formed shows the word overflow, fitted to the cell width, in
    // place of a number.
    if (r == CORR_OVERFLOW) return STAR_FIELD(FIT_FIELD("overflow", width), width, decimals);
    return LISTED_VALUE(r, width, decimals);
}

}  // namespace

void PRINT_CORRELATIONS(bool toFile, const TEXT& title, int nvars, const NAME_LIST& names,
                        const SQUARE& matrix, int width, int decimals) {
    int lineCount = 0;
    // Only a report to a file gets a page heading; on the screen the section starts with its
    // title.
    if (toFile) PAGE_HEADER(title, RUN_STAMP);
    MARGIN();
    WRITE_REPORT("PEARSON'S CORRELATION MATRIX");
    END_REPORT_LINE();
    CHECK_REPORT();
    MARGIN();
    for (int i = 1; i <= nvars; i++) REPORT_ITEM(i, " " + FIT_FIELD(names[i], width), lineCount);
    // This ends only a partial row; when nvars is a multiple of COLUMNS_PER_ROW, the last
    // REPORT_ITEM has already ended it and written the next margin.
    END_ITEM_ROW(nvars, toFile, lineCount);
    for (int i = 1; i <= nvars; i++) {
        REPORT_LINE(names[i], lineCount);
        // The previous line has ended, so this writes the margin of the coefficient row; when a
        // full row already wrote it, MARGIN adds nothing.
        MARGIN();
        for (int j = 1; j <= nvars; j++)
            REPORT_ITEM(j, " " + CORRELATION_CELL(matrix[i][j], width, decimals), lineCount);
        END_ITEM_ROW(nvars, toFile, lineCount);
    }
}

void CORRELATION_REPORT(bool toFile, const TEXT& title, int nvars, int nobs, const NAME_LIST& names,
                        const OBS_TABLE& data, const BOOL_OBS& excluded, int width, int decimals) {
    INT_VARS& vars = *WORK.MODEL_VARS;
    // COMPUTE_CORRELATIONS needs vars to hold 1..nvars.
    for (int i = 1; i <= nvars; i++) vars[i] = i;
    COMPUTE_CORRELATIONS(nvars, nobs, data, excluded, vars, *WORK.MEANS, *WORK.MOMENTS, *WORK.CORRELATIONS);
    // This keeps what the line above computed, so that a later regression over the same
    // observations and values can take its moments from the memo.
    REMEMBER_MOMENTS(nvars, nobs, data, excluded, *WORK.MEANS, *WORK.MOMENTS, *WORK.WHOLE_DATA_MOMENTS);
    PRINT_CORRELATIONS(toFile, title, nvars, names, *WORK.CORRELATIONS, width, decimals);
}
