// The data store and every work area, allocated once at start-up in a fixed
// order and released once at the end of the run.
#pragma once

#include "platform/types.h"

using CHAR_GRID_AREA = MATRIX<char, 17, 55>;   // [row 1..17, bottom first][column 1..55]
using ROW_ITEM_LIST = VECTOR<TEXT, MAX_VARS>;  // items of one row, at most 255 characters each
using RECALL_SLOTS = VECTOR<TEXT, 10>;         // recall text per physical line of a typed row
struct REFINEMENT_AREAS;                       // statistics/refinement.h
struct MOMENTS_MEMO;                           // statistics/moments.h

struct WORK_AREAS {
    OBS_TABLE* OBS_MATRIX = nullptr;             // 1
    REAL_VARS* VALUE_ROW = nullptr;              // 2
    REAL_VARS* COEFFS = nullptr;                 // 3
    REAL_VARS* INV_MEANS = nullptr;              // 4
    REAL_VARS* COEFF_SE = nullptr;               // 5
    REAL_VARS* COEFF_T = nullptr;                // 6
    REAL_VARS* MEANS = nullptr;                  // 7
    REAL_OBS* PREDICTED_VALUES = nullptr;        // 8
    REAL_OBS* RESIDUALS = nullptr;               // 9
    REAL_OBS* X_VALUES = nullptr;                // 10
    REAL_OBS* Y_VALUES = nullptr;                // 11
    REAL_OBS* DEP_VALUES = nullptr;              // 12
    SQUARE* MOMENTS = nullptr;                   // 13
    SQUARE* CORRELATIONS = nullptr;              // 14
    SQUARE* ELIM_WORK = nullptr;                 // 15
    SQUARE* ELIM_COPY = nullptr;                 // 16
    SQUARE* INVERSE = nullptr;                   // 17
    SQUARE* PRODUCT_CHECK = nullptr;             // 18
    NAME_LIST* VAR_NAMES = nullptr;              // 19
    NAME_LIST* EXPL_NAMES = nullptr;             // 20
    ROW_ITEM_LIST* ROW_ITEMS = nullptr;          // 21
    FLAG_TABLE* MISSING_FLAGS = nullptr;         // 22
    BOOL_VARS* MISSING_ROW = nullptr;            // 23
    BOOL_OBS* EXCLUDED_OBS = nullptr;            // 24
    INT_VARS* MODEL_VARS = nullptr;              // 25
    INT_VARS* PIVOT_MARKS = nullptr;             // 26
    CHAR_GRID_AREA* CHAR_GRID = nullptr;         // 27
    RECALL_SLOTS* ROW_RECALL = nullptr;          // 28
    REFINEMENT_AREAS* REFINEMENT = nullptr;      // 29: the wide sums of the refinement
    MOMENTS_MEMO* WHOLE_DATA_MOMENTS = nullptr;  // 30: the moments of the correlation matrix
};

extern WORK_AREAS WORK;

// The data store's counts (the arrays are work areas above).
extern int NVARS;  // 1..25 after a successful reading
extern int NOBS;   // 0..400 after a successful reading

// Every area, allocated once. Does nothing when allocated.
void ALLOCATE_AREAS();
// Releases the areas from the last back to the 1st.
void RELEASE_STORE();
