// The number texts of the report and the screen, and the two file probes;
// with the text, clock and console helpers of every layer.
#pragma once

#include <string_view>

#include "platform/text.h"
#include "platform/types.h"

// ---- Number texts ----
// The report's number field: stars beyond 1E37, the fixed form when it fits,
// otherwise the exponent form. Requires 0 <= decimals < width.
TEXT REAL_FIELD(Real x, int width, int decimals);
// Decimal digits of the integer part of |x| (1 below 10), plus 1 when x < 0.
int INT_DIGITS(Real x);
// The fixed form with n decimals (n above 11 counts as 11), at most 11
// significant digits, unpadded: "-0.0000" for a tiny negative value.
TEXT FIXED_TEXT(Real x, int decimals);
// The exponent form for a field of width w (w - 6 significant digits, 2..11).
TEXT EXPONENT_TEXT(Real x, int width);
// FIXED_TEXT right-aligned in width columns (never cut).
TEXT FIXED_FIELD(Real x, int width, int decimals);
// A figure of the observation listing: FIXED_FIELD through STAR_FIELD, so
// that a value whose fixed text is wider than the field shows as stars.
TEXT LISTED_FIELD(Real x, int width, int decimals);

// A number field built in place, for the listings that write thousands of
// figures without a text for each: the field is CHARS[FIRST..] to the end
// of the room, and every character before FIRST is a blank.
constexpr int NUMBER_FIELD_ROOM = 64;
struct NUMBER_FIELD {
    char CHARS[NUMBER_FIELD_ROOM];
    int FIRST;
};
// REAL_FIELD and LISTED_FIELD in place; width at most NUMBER_FIELD_ROOM.
void REAL_FIELD_IN(Real x, int width, int decimals, NUMBER_FIELD& field);
void LISTED_FIELD_IN(Real x, int width, int decimals, NUMBER_FIELD& field);
// LISTED_FIELD_IN with one blank before each field, for values[from..last][j]
// side by side into line from length on (length advancing), the end of
// item i into ends[i - endsFirst], for the listing's layout, when a value
// is a number whose fixed form fits. Stops at the first value that it
// leaves to LISTED_FIELD_IN and returns its index, last + 1 when it wrote
// them all.
int QUICK_LISTED_FIELDS(const OBS_TABLE& values, int from, int last, int j, int width, int decimals,
                        char* line, int& length, int ends[], int endsFirst);
// REAL_FIELD_IN with one blank before the field, written straight into at
// (room for width + 2 characters) for the report's two layouts, when the
// field is the usual fixed figure; length receives the characters written.
// false for any other case, which REAL_FIELD_IN then writes.
bool QUICK_REAL_FIELD(Real x, int width, int decimals, char* at, int& length);
// The field with up to blanksBefore of the blanks in front of it.
inline std::string_view FIELD_VIEW(const NUMBER_FIELD& field, int blanksBefore) {
    int first = field.FIRST - blanksBefore;
    if (first < 0) first = 0;
    return std::string_view(field.CHARS + first, static_cast<std::size_t>(NUMBER_FIELD_ROOM - first));
}

// The report's two field layouts: columns and decimals of a figure.
struct FIELD_LAYOUT {
    int WIDTH, DECIMALS;
};
constexpr FIELD_LAYOUT LISTING_LAYOUT{12, 3};   // the observations and the correlations
constexpr FIELD_LAYOUT ESTIMATE_LAYOUT{13, 4};  // the regression results and the residuals

// ---- Files ----
bool FILE_EXISTS(const TEXT& name);  // the file or device can be opened for reading
long FILE_SIZE(const TEXT& name);    // bytes, -1 when it cannot be opened
