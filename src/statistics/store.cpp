#include "statistics/store.h"

#include <cstddef>
#include <cstdlib>
#include <type_traits>

#include "statistics/moments.h"
#include "statistics/refinement.h"

WORK_AREAS WORK;
int NVARS = 0;
int NOBS = 0;

namespace {

// The areas of plain values, all zero bits to start with as their {} gives,
// share one block from calloc: a block that large comes as fresh pages of
// the system, already cleared, so no area is cleared a second time (small
// blocks of their own would be). Areas of texts are made with new.
template <class T>
constexpr bool PLAIN_AREA = std::is_trivially_copyable_v<T>&& std::is_trivially_destructible_v<T>;

// The block of the plain areas and how much of it the areas so far take.
// Without a base the areas are only measured.
struct PLAIN_BLOCK {
    unsigned char* BASE = nullptr;
    std::size_t USED = 0;
};

unsigned char* PLAIN_AREAS = nullptr;  // the block, while the areas exist

template <class T>
void MAKE(T*& area, PLAIN_BLOCK& block) {
    if constexpr (PLAIN_AREA<T>) {
        constexpr std::size_t ALIGN = alignof(std::max_align_t);
        static_assert(alignof(T) <= ALIGN);
        const std::size_t at = (block.USED + ALIGN - 1) / ALIGN * ALIGN;
        block.USED = at + sizeof(T);
        if (block.BASE != nullptr) area = reinterpret_cast<T*>(block.BASE + at);
    } else if (block.BASE != nullptr) {
        area = new T();
    }
}

template <class T>
void FREE(T*& area) {
    if constexpr (!PLAIN_AREA<T>) delete area;
    area = nullptr;
}

// Every area in the order of the store, measured or made.
void MAKE_ALL(PLAIN_BLOCK& block) {
    MAKE(WORK.OBS_MATRIX, block);
    MAKE(WORK.VALUE_ROW, block);
    MAKE(WORK.COEFFS, block);
    MAKE(WORK.INV_MEANS, block);
    MAKE(WORK.COEFF_SE, block);
    MAKE(WORK.COEFF_T, block);
    MAKE(WORK.MEANS, block);
    MAKE(WORK.PREDICTED_VALUES, block);
    MAKE(WORK.RESIDUALS, block);
    MAKE(WORK.X_VALUES, block);
    MAKE(WORK.Y_VALUES, block);
    MAKE(WORK.DEP_VALUES, block);
    MAKE(WORK.MOMENTS, block);
    MAKE(WORK.CORRELATIONS, block);
    MAKE(WORK.ELIM_WORK, block);
    MAKE(WORK.ELIM_COPY, block);
    MAKE(WORK.INVERSE, block);
    MAKE(WORK.PRODUCT_CHECK, block);
    MAKE(WORK.VAR_NAMES, block);
    MAKE(WORK.EXPL_NAMES, block);
    MAKE(WORK.ROW_ITEMS, block);
    MAKE(WORK.MISSING_FLAGS, block);
    MAKE(WORK.MISSING_ROW, block);
    MAKE(WORK.EXCLUDED_OBS, block);
    MAKE(WORK.MODEL_VARS, block);
    MAKE(WORK.PIVOT_MARKS, block);
    MAKE(WORK.CHAR_GRID, block);
    MAKE(WORK.ROW_RECALL, block);
    MAKE(WORK.REFINEMENT, block);
    MAKE(WORK.WHOLE_DATA_MOMENTS, block);
}

}  // namespace

void ALLOCATE_AREAS() {
    static_assert(PLAIN_AREA<OBS_TABLE> && PLAIN_AREA<REFINEMENT_AREAS> && PLAIN_AREA<MOMENTS_MEMO>);
    if (WORK.OBS_MATRIX) return;
    PLAIN_BLOCK measured;
    MAKE_ALL(measured);
    PLAIN_BLOCK block;
    block.BASE = static_cast<unsigned char*>(std::calloc(1, measured.USED));
    if (block.BASE == nullptr) std::abort();  // as a failed new ends the program
    PLAIN_AREAS = block.BASE;
    MAKE_ALL(block);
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
    std::free(PLAIN_AREAS);
    PLAIN_AREAS = nullptr;
}
