// The observation listing.
#include "report/listing.h"

#include <cstring>

#include "report/format.h"
#include "report/report.h"
#include "report/settings.h"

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

// The items first..last of observation j, which end a line of items or
// the row: the fields of plain values laid side by side, then written.
void LIST_VALUE_ITEMS(int first, int last, int j, const OBS_TABLE& values, const FLAG_TABLE& missing,
                      int width, int decimals, int& lineCount) {
    constexpr int MOST = 15;  // items on a line at most
    bool plain = width < NUMBER_FIELD_ROOM && last - first < MOST;
    for (int i = first; i <= last && plain; i++) plain = !missing[i][j];
    if (!plain) {
        for (int i = first; i <= last; i++) {
            if (missing[i][j])
                REPORT_ITEM(i, " " + FIT_FIELD("missing", width), lineCount);
            else
                LIST_VALUE_ITEM(i, values[i][j], width, decimals, lineCount);
        }
        return;
    }
    char line[MOST * NUMBER_FIELD_ROOM];
    int ends[MOST];
    int length = 0;
    NUMBER_FIELD field;
    for (int i = first; i <= last; i++) {
        // The usual fields in one go, the first other one on its own.
        i = QUICK_LISTED_FIELDS(values, i, last, j, width, decimals, line, length, ends, first);
        if (i > last) break;
        LISTED_FIELD_IN(values[i][j], width, decimals, field);
        std::string_view text = FIELD_VIEW(field, 1);
        std::memcpy(line + length, text.data(), text.size());
        length += static_cast<int>(text.size());
        ends[i - first] = length;
    }
    REPORT_ITEMS(first, last, std::string_view(line, static_cast<std::size_t>(length)), ends, lineCount);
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
        for (int first = 1; first <= nvars;) {
            int last = ((first - 1) / COLUMNS_PER_ROW + 1) * COLUMNS_PER_ROW;
            if (last > nvars) last = nvars;
            LIST_VALUE_ITEMS(first, last, j, values, missing, width, decimals, lineCount);
            first = last + 1;
        }
        END_ITEM_ROW(nvars, toFile, lineCount);
    }
}
