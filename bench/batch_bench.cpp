// A whole batch analysis of the largest data set: 400 observations of 25
// variables read from a file, the observation listing, the correlation
// matrix, a regression on 24 explaining variables with its residual listing,
// all written to a report file, run through the teletype front end with the
// answers on standard input. Prints the wall time per run (median of the
// runs) and the peak resident memory of the program, and, when valgrind is
// installed, the instructions of one run (callgrind).
//
//   build/batch_bench [runs]        (default 20)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "capacity_data.h"

namespace {

// The instructions that callgrind counts for one run in dir, or -1 when
// valgrind is not there. valgrind is started directly (no shell), its
// report read from a pipe.
long long INSTRUCTIONS_OF_ONE_RUN(const std::string& dir) {
    std::filesystem::remove(dir + "/report.txt");
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1;
    std::fflush(stdout);  // the child must not write the parent's buffered lines again
    pid_t pid = fork();
    if (pid == 0) {
        close(pipeEnds[0]);
        if (chdir(dir.c_str()) != 0) _exit(126);
        std::freopen("answers.txt", "r", stdin);
        std::freopen("/dev/null", "w", stdout);
        dup2(pipeEnds[1], 2);
        execlp("valgrind", "valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", KIRVANEL_BINARY,
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    std::string log;
    char buffer[4096];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        log.append(buffer, static_cast<size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    std::size_t at = log.find("Collected : ");
    return at == std::string::npos ? -1 : std::atoll(log.c_str() + at + 12);
}

}  // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::atoi(argv[1]) : 20;
    std::string dir = (std::filesystem::temp_directory_path() / "kirvanel-batch-bench").string();
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/capacity.dat") << CAPACITY_DATA_SET();
    std::ofstream(dir + "/answers.txt") << CAPACITY_ANSWERS();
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
        double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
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
    long long instructions = INSTRUCTIONS_OF_ONE_RUN(dir);
    if (instructions >= 0)
        std::printf("instructions of one run (callgrind): %.2f million\n",
                    static_cast<double>(instructions) / 1.0E6);
    else
        std::printf("instructions: valgrind not found\n");
    return 0;
}
