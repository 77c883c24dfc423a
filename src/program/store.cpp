/*
 * Holds the program's work areas and two shared counts. ALLOCATE_STORE compares the memory the
 * system can still give with REQUIRED_MEMORY, reports both, and ends the program when there is too
 * little; otherwise it creates every area once and clears the row recall. RELEASE_STORE deletes
 * the areas in the reverse order and nulls each pointer, so a later ALLOCATE_STORE builds them
 * again.
 */
#include "program/store.h"

#include <cstdio>
#include <cstring>
#include <sys/resource.h>

#include "platform/console.h"
#include "platform/halt.h"
#include "report/format.h"

WORK_AREAS WORK;
int NVARS = 0;
int NOBS = 0;

namespace {

// MemAvailable of the system, in bytes; -1 when it cannot be read.
long SYSTEM_AVAILABLE() {
    // MemAvailable is given in kB, so the value read is multiplied by 1024 before it is returned.
    std::FILE* f = std::fopen("/proc/meminfo", "r");
    if (!f) return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, "MemAvailable:", 13) == 0) {
            std::sscanf(line + 13, "%ld", &kb);
            break;
        }
    }
    std::fclose(f);
    // kb stays -1 when the line is absent or its number cannot be read.
    return kb < 0 ? -1 : kb * 1024;
}

template <class T>
void MAKE(T*& area) {
    // T() value-initializes the new area.
    area = new T();
}

template <class T>
void FREE(T*& area) {
    delete area;
    // The null pointer lets ALLOCATE_AREAS see that the store is gone, and a second FREE is
    // harmless because deleting a null pointer does nothing.
    area = nullptr;
}

}  // namespace

long LARGEST_FREE_BLOCK() {
    long available = SYSTEM_AVAILABLE();
    struct rlimit limit {};
    // The smaller bound wins: with 8 GB available and an address-space limit of 2 GB, the result
    // is 2 GB.
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        long bound = static_cast<long>(limit.rlim_cur);
        if (available < 0 || bound < available) available = bound;
    }
    // With neither bound known, the result is 0, and ALLOCATE_STORE then stops for any
    // REQUIRED_MEMORY of zero or more.
    return available < 0 ? 0 : available;
}

void ALLOCATE_AREAS() {
    // OBS_MATRIX is created first and freed last, so it alone tells whether the areas already
    // exist.
    if (WORK.OBS_MATRIX) return;
    MAKE(WORK.OBS_MATRIX);
    MAKE(WORK.VALUE_ROW);
    MAKE(WORK.COEFFS);
    MAKE(WORK.INV_MEANS);
    MAKE(WORK.COEFF_SE);
    MAKE(WORK.COEFF_T);
    MAKE(WORK.MEANS);
    MAKE(WORK.PREDICTED_VALUES);
    MAKE(WORK.RESIDUALS);
    MAKE(WORK.X_VALUES);
    MAKE(WORK.Y_VALUES);
    MAKE(WORK.DEP_VALUES);
    MAKE(WORK.MOMENTS);
    MAKE(WORK.CORRELATIONS);
    MAKE(WORK.ELIM_WORK);
    MAKE(WORK.ELIM_COPY);
    MAKE(WORK.INVERSE);
    MAKE(WORK.PRODUCT_CHECK);
    MAKE(WORK.VAR_NAMES);
    MAKE(WORK.EXPL_NAMES);
    MAKE(WORK.ROW_ITEMS);
    MAKE(WORK.MISSING_FLAGS);
    MAKE(WORK.MISSING_ROW);
    MAKE(WORK.EXCLUDED_OBS);
    MAKE(WORK.MODEL_VARS);
    MAKE(WORK.PIVOT_MARKS);
    MAKE(WORK.CHAR_GRID);
    MAKE(WORK.ROW_RECALL);
}

void ALLOCATE_STORE() {
    long available = LARGEST_FREE_BLOCK();
    CON_WRITELN("HEAP AVAILABLE: " + INT_TEXT(available) + ", REQUIRED: " + INT_TEXT(REQUIRED_MEMORY));
    if (REQUIRED_MEMORY >= available) {
        BEEP();
        CON_WRITELN("OUT OF MEMORY");
        PROGRAM_END(0);
    }
    ALLOCATE_AREAS();
    // Recall entries 1 to 10 are cleared on every call, even when the areas were already there.
    for (int i = 1; i <= 10; i++) (*WORK.ROW_RECALL)[i].clear();
}

void RELEASE_STORE() {
    FREE(WORK.ROW_RECALL);
    FREE(WORK.CHAR_GRID);
    FREE(WORK.PIVOT_MARKS);
    FREE(WORK.MODEL_VARS);
    FREE(WORK.EXCLUDED_OBS);
    FREE(WORK.MISSING_ROW);
    FREE(WORK.MISSING_FLAGS);
    FREE(WORK.ROW_ITEMS);
    FREE(WORK.EXPL_NAMES);
    FREE(WORK.VAR_NAMES);
    FREE(WORK.PRODUCT_CHECK);
    FREE(WORK.INVERSE);
    FREE(WORK.ELIM_COPY);
    FREE(WORK.ELIM_WORK);
    FREE(WORK.CORRELATIONS);
    FREE(WORK.MOMENTS);
    FREE(WORK.DEP_VALUES);
    FREE(WORK.Y_VALUES);
    FREE(WORK.X_VALUES);
    FREE(WORK.RESIDUALS);
    FREE(WORK.PREDICTED_VALUES);
    FREE(WORK.MEANS);
    FREE(WORK.COEFF_T);
    FREE(WORK.COEFF_SE);
    FREE(WORK.INV_MEANS);
    FREE(WORK.COEFFS);
    FREE(WORK.VALUE_ROW);
    FREE(WORK.OBS_MATRIX);
}
