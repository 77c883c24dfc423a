// The observation listing.
#include "report/listing.h"

#include "report/format.h"
#include "report/report.h"

TEXT LISTED_VALUE(Real value, int width, int decimals) {
    return STAR_FIELD(FIXED_FIELD(value, width, decimals), width, decimals);
}

void LIST_OBSERVATIONS(bool toFile, const TEXT& title, const TEXT& stamp, int nvars, int nobs,
                       const NAME_LIST& names, const OBS_TABLE& values, const FLAG_TABLE& missing, int width,
                       int decimals) {
    int lineCount = 0;
    if (toFile)
        PAGE_HEADER(title, stamp);
    else
        REPORT_LINE("", lineCount);
    MARGIN();
    for (int i = 1; i <= nvars; i++) REPORT_ITEM(i, " " + FIT_FIELD(names[i], width), lineCount);
    END_ITEM_ROW(nvars, toFile, lineCount);
    for (int j = 1; j <= nobs; j++) {
        REPORT_LINE("OBSERVATION " + INT_TEXT(j), lineCount);
        MARGIN();
        for (int i = 1; i <= nvars; i++) {
            TEXT field =
                missing[i][j] ? FIT_FIELD("missing", width) : LISTED_VALUE(values[i][j], width, decimals);
            REPORT_ITEM(i, " " + field, lineCount);
        }
        END_ITEM_ROW(nvars, toFile, lineCount);
    }
}
