// The observation listing.
#include "report/listing.h"

#include "report/format.h"
#include "report/report.h"

TEXT LISTED_VALUE(Real value, int width, int decimals) { return LISTED_FIELD(value, width, decimals); }

namespace {

// One item of a value row: a blank and the value's field, written in
// place (ten thousand of them in a listing at capacity).
void LIST_VALUE_ITEM(int index, Real value, int width, int decimals, int& lineCount) {
    if (width >= NUMBER_FIELD_ROOM) {  // no room for the blank before the field
        REPORT_ITEM(index, " " + LISTED_VALUE(value, width, decimals), lineCount);
        return;
    }
    NUMBER_FIELD field;
    LISTED_FIELD_IN(value, width, decimals, field);
    REPORT_ITEM(index, FIELD_VIEW(field, 1), lineCount);
}

}  // namespace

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
            if (missing[i][j])
                REPORT_ITEM(i, " " + FIT_FIELD("missing", width), lineCount);
            else
                LIST_VALUE_ITEM(i, values[i][j], width, decimals, lineCount);
        }
        END_ITEM_ROW(nvars, toFile, lineCount);
    }
}
