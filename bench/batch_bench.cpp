// A whole batch analysis of the largest data set: 400 observations of 25
// variables read from a file, the observation listing, the correlation
// matrix, a regression on 24 explaining variables with its residual listing,
// all written to a report file, run through the teletype front end with the
// answers on standard input. Prints the wall time per run (median of the
// runs) and the peak resident memory of the program.
//
//   build/batch_bench [runs]        (default 20)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

std::string DATA_SET() {
    std::string text = "!! Capacity data set: 400 observations of 25 variables\n";
    for (int v = 1; v <= 25; v++) text += "V" + std::to_string(v) + (v < 25 ? " " : "\n");
    unsigned seed = 12345;
    for (int j = 1; j <= 400; j++) {
        double sum = 0;
        for (int v = 1; v <= 24; v++) {
            seed = seed * 1103515245u + 12345u;
            double x = (seed >> 8) % 100000 / 100.0 + j * 0.01 * v;
            sum += x * (v % 3 + 1);
            char item[32];
            std::snprintf(item, sizeof item, "%.2f ", x);
            text += item;
            if (v % 8 == 0) text += "&\n";  // rows of 126 characters at most
        }
        char last[32];
        std::snprintf(last, sizeof last, "%.3f\n", sum + (seed % 1000) / 10.0);
        text += last;
    }
    return text + "END\n";
}

std::string ANSWERS() {
    std::string explaining;
    // Typed rows hold 68 characters at most: the list continues on a second line.
    for (int v = 1; v <= 24; v++) explaining += "V" + std::to_string(v) + (v == 12 ? " &\n" : " ");
    // file input, name, names in file, no echo, report file, no form feeds,
    // margin 0, observations, correlations, V25 on V1..V24, residuals, no
    // diagrams, END, no new analysis.
    return "y\ncapacity.dat\n\n\nreport.txt\n\n\ny\ny\nV25\n" + explaining + "\ny\nn\nn\nEND\nn\n";
}

}  // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::atoi(argv[1]) : 20;
    std::string dir = (std::filesystem::temp_directory_path() / "kirvanel-batch-bench").string();
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/capacity.dat") << DATA_SET();
    std::ofstream(dir + "/answers.txt") << ANSWERS();
    std::vector<double> times;
    long peakKb = 0;
    for (int r = 0; r < runs; r++) {
        std::filesystem::remove(dir + "/report.txt");
        auto start = std::chrono::steady_clock::now();
        pid_t pid = fork();
        if (pid == 0) {
            if (chdir(dir.c_str()) != 0) _exit(126);
            std::freopen("answers.txt", "r", stdin);
            std::freopen("/dev/null", "w", stdout);
            execl(KIRVANEL_BINARY, KIRVANEL_BINARY, static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        struct rusage usage {};
        wait4(pid, &status, 0, &usage);
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "run %d failed (status %d)\n", r, status);
            return 1;
        }
        times.push_back(ms);
        peakKb = std::max(peakKb, usage.ru_maxrss);
    }
    std::sort(times.begin(), times.end());
    std::error_code missing;
    auto size = std::filesystem::file_size(dir + "/report.txt", missing);
    if (missing) {
        std::fprintf(stderr, "no report was written: check %s/answers.txt\n", dir.c_str());
        return 1;
    }
    std::printf("batch analysis 400 x 25: median %.2f ms, fastest %.2f ms over %d runs\n",
                times[times.size() / 2], times.front(), runs);
    std::printf("peak resident memory: %.1f MB; report %ju bytes\n", static_cast<double>(peakKb) / 1024.0,
                static_cast<std::uintmax_t>(size));
    return 0;
}
