#include "statistics/store.h"

#include <cstdlib>
#include <type_traits>

#include "statistics/moments.h"
#include "statistics/refinement.h"

WORK_AREAS WORK;
int NVARS = 0;
int NOBS = 0;

namespace {

// An area of plain values, all zero bits to start with as its {} gives,
// comes from calloc: the system hands out fresh pages already cleared, so
// the large tables are not cleared a second time. Areas of texts are made
// with new.
template <class T>
constexpr bool PLAIN_AREA = std::is_trivially_copyable_v<T>&& std::is_trivially_destructible_v<T>;

template <class T>
void MAKE(T*& area) {
    if constexpr (PLAIN_AREA<T>) {
        area = static_cast<T*>(std::calloc(1, sizeof(T)));
        if (area == nullptr) std::abort();  // as a failed new ends the program
    } else {
        area = new T();
    }
}

template <class T>
void FREE(T*& area) {
    if constexpr (PLAIN_AREA<T>)
        std::free(area);
    else
        delete area;
    area = nullptr;
}

}  // namespace

void ALLOCATE_AREAS() {
    static_assert(PLAIN_AREA<OBS_TABLE> && PLAIN_AREA<REFINEMENT_AREAS> && PLAIN_AREA<MOMENTS_MEMO>);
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
    MAKE(WORK.REFINEMENT);
    MAKE(WORK.WHOLE_DATA_MOMENTS);
}

void RELEASE_STORE() {
    FREE(WORK.WHOLE_DATA_MOMENTS);
    FREE(WORK.REFINEMENT);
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
