// The names row and the observation rows, read from a data file or typed
// through the line editor: whatever the text, a reading that succeeds leaves
// the store within its limits (1 to 25 names of 1 to 10 characters, all
// different and none reserved; at most 400 observations) and holds only
// finite values; a reading that fails says so. Typed text that runs out
// ends the program in order.
#include <cmath>
#include <set>

#include "dialogue/answers.h"
#include "fuzz_support.h"
#include "input/datafile.h"
#include "input/rows.h"
#include "input/settings.h"
#include "platform/console.h"
#include "platform/graph.h"
#include "platform/halt.h"
#include "platform/memory_console.h"
#include "report/settings.h"
#include "statistics/store.h"
#include "support/memory_session.h"

namespace {

void RESET() { RESET_TEST_STATE(); }

bool RESERVED(const TEXT& name) {
    return name == "END" || name == "LOPPU" || name == "N" || name.rfind("REGRESSED", 0) == 0 ||
           name.rfind("RESIDUAL", 0) == 0;
}

void CHECK_NAMES() {
    FUZZ_CHECK(NVARS >= 1 && NVARS <= MAX_VARS, "%d names", NVARS);
    std::set<TEXT> seen;
    for (int i = 1; i <= NVARS; i++) {
        const TEXT& name = (*WORK.VAR_NAMES)[i];
        FUZZ_CHECK(!name.empty() && name.size() <= static_cast<std::size_t>(MAX_NAME), "name '%s'",
                   name.c_str());
        FUZZ_CHECK(!RESERVED(name), "reserved name '%s'", name.c_str());
        FUZZ_CHECK(seen.insert(name).second, "name '%s' twice", name.c_str());
    }
}

void CHECK_OBSERVATIONS() {
    FUZZ_CHECK(NOBS >= 0 && NOBS <= MAX_OBS, "%d observations", NOBS);
    for (int o = 1; o <= NOBS; o++)
        for (int v = 1; v <= NVARS; v++)
            if (!(*WORK.MISSING_FLAGS)[v][o])
                FUZZ_CHECK(std::isfinite((*WORK.OBS_MATRIX)[v][o]), "value %d of observation %d", v, o);
}

void READ(bool namesFromFile, bool obsFromFile) {
    bool failed = false;
    READ_VAR_NAMES(namesFromFile, false, NVARS, *WORK.VAR_NAMES, PAGE_TITLE, failed);
    if (failed) return;
    CHECK_NAMES();
    FUZZ_CHECK(PAGE_TITLE.size() <= 255);
    READ_OBSERVATIONS(obsFromFile, false, NVARS, NOBS, *WORK.OBS_MATRIX, *WORK.MISSING_FLAGS, failed);
    if (failed) return;
    CHECK_OBSERVATIONS();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SCRATCH_FOLDER();
    if (size < 1 || size > 64 * 1024) return 0;
    // First byte: from the file (names too, or typed names) or all typed.
    int mode = data[0] % 3;
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    RESET();
    if (mode == 2) {
        MEMORY_KEYS(text);
        try {
            READ(false, false);
        } catch (const PROGRAM_ENDED&) {
        }
        return 0;
    }
    WRITE_BYTES("data.dat", text);
    INPUT_NAME = "data.dat";
    bool ok = false;
    OPEN_DATA_FILE(INPUT_NAME, ok);
    FUZZ_CHECK(ok);
    if (mode == 1) {
        // Typed names: a fixed row, so that the observations come from the file.
        MEMORY_KEYS("A B C\r");
    }
    try {
        READ(mode == 0, true);
    } catch (const PROGRAM_ENDED&) {
    }
    CLOSE_DATA_FILE();
    return 0;
}
