// CPU time of reading the largest data set: the names row and 400
// observations of 25 values from a file, each observation in three physical
// lines joined by continuation marks, without echo (a dot every fifth row on
// the memory screen). Prints the CPU time of one whole reading (median of
// the rounds) and per observation row.
//
//   build/read_bench [rounds]        (default 50)

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "input/datafile.h"
#include "input/rows.h"
#include "input/settings.h"
#include "report/settings.h"
#include "statistics/store.h"

namespace {

std::string DATA_SET() {
    std::string text = "!! Capacity data set: 400 observations of 25 variables\n";
    for (int v = 1; v <= MAX_VARS; v++) text += "V" + std::to_string(v) + (v < MAX_VARS ? " " : "\n");
    unsigned seed = 12345;
    for (int j = 1; j <= MAX_OBS; j++) {
        for (int v = 1; v <= MAX_VARS; v++) {
            seed = seed * 1103515245u + 12345u;
            char item[32];
            std::snprintf(item, sizeof item, "%.2f ", (seed >> 8) % 100000 / 100.0 + j * 0.01 * v);
            text += item;
            if (v % 9 == 0) text += "&\n";
        }
        text += "\n";
    }
    return text + "END\n";
}

double CPU_MS() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = argc > 1 ? std::atoi(argv[1]) : 50;
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "kirvanel-read-bench";
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    std::ofstream("capacity.dat") << DATA_SET();
    ALLOCATE_AREAS();
    INPUT_FROM_FILE = true;
    INPUT_NAME = "capacity.dat";
    std::vector<double> times;
    for (int r = 0; r < rounds; r++) {
        bool ok = false, failed = false;
        OPEN_DATA_FILE(INPUT_NAME, ok);
        if (!ok) return 1;
        double start = CPU_MS();
        READ_VAR_NAMES(true, false, NVARS, *WORK.VAR_NAMES, PAGE_TITLE, failed);
        if (!failed)
            READ_OBSERVATIONS(true, false, NVARS, NOBS, *WORK.OBS_MATRIX, *WORK.MISSING_FLAGS, failed);
        times.push_back(CPU_MS() - start);
        CLOSE_DATA_FILE();
        if (failed || NOBS != MAX_OBS) {
            std::fprintf(stderr, "reading failed after %d observations\n", NOBS);
            return 1;
        }
    }
    std::sort(times.begin(), times.end());
    double median = times[times.size() / 2];
    std::printf("reading %d x %d values: %.3f ms CPU, %.2f us per row (median of %d)\n", MAX_OBS, MAX_VARS,
                median, median * 1000.0 / MAX_OBS, rounds);
    RELEASE_STORE();
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::filesystem::remove_all(dir);
    return 0;
}
