/*
 * Starts the program binary as a child whose standard input is one pipe and whose standard output
 * and error share another. A single poll loop then writes the scripted input and collects all
 * output until the output pipe reaches end of file or the deadline passes. The remaining functions
 * are file helpers, clock masking, and the golden-file comparison.
 */
#include "support/session_runner.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

SESSION_RESULT RUN_SESSION(const std::vector<std::string>& args, const std::string& input,
                           const std::string& workDir, int timeoutSeconds) {
    SESSION_RESULT result;
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return result;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(out[1], 2);
        // All four pipe ends are closed after dup2 so the child holds only descriptors 0, 1 and 2.
        // A stray write end of the input pipe would stop the child from ever seeing end of input.
        close(in[0]);
        close(in[1]);
        close(out[0]);
        close(out[1]);
        // Exit code 126 marks a working directory that could not be entered, and 127 a binary that
        // could not be started.
        if (chdir(workDir.c_str()) != 0) _exit(126);
        std::vector<char*> argv;
        std::string binary = KIRVANEL_BINARY;
        argv.push_back(binary.data());
        // execv takes non-const char pointers, so the arguments are copied into strings that the
        // child owns.
        std::vector<std::string> copies = args;
        for (std::string& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    close(in[0]);
    // The parent drops its copy of the output write end so that read returns 0 once the child
    // closes its output.
    close(out[1]);
    // With SIGPIPE ignored, a write after the child has exited fails with an error instead of
    // killing the test process.
    signal(SIGPIPE, SIG_IGN);
    std::size_t written = 0;
    // Non-blocking writes stop a full input pipe from stalling the loop while the child waits for
    // its output to be read.
    fcntl(in[1], F_SETFL, O_NONBLOCK);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    bool inputOpen = true;
    // Empty input closes the pipe at once, so the program sees end of input on its first read.
    if (input.empty()) {
        close(in[1]);
        inputOpen = false;
    }
    for (;;) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            ADD_FAILURE() << "session timed out";
            break;
        }
        // poll skips a negative descriptor, so input is no longer watched once it is closed. The
        // 100 ms wait lets the deadline be checked even when nothing happens.
        pollfd fds[2] = {{out[0], POLLIN, 0}, {inputOpen ? in[1] : -1, POLLOUT, 0}};
        if (poll(fds, 2, 100) < 0 && errno != EINTR) break;
        if (inputOpen && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
            ssize_t n = write(in[1], input.data() + written, input.size() - written);
            if (n > 0) written += static_cast<std::size_t>(n);
            // A failed write, such as one to a child that has already gone, ends input just as a
            // complete write does.
            if (n < 0 || written == input.size()) {
                close(in[1]);
                inputOpen = false;
            }
        }
        if (fds[0].revents & (POLLIN | POLLHUP)) {
            char buffer[65536];
            ssize_t n = read(out[0], buffer, sizeof buffer);
            // A read of 0 means every holder of the output write end has closed it. That, or a
            // read error, ends the session.
            if (n <= 0) break;
            result.TRANSCRIPT.append(buffer, static_cast<std::size_t>(n));
        }
    }
    if (inputOpen) close(in[1]);
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed at the deadline by SIGKILL reports 128 + 9 = 137.
    result.EXIT_CODE = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

std::string MAKE_TEMP_DIR() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kirvanel-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

void REMOVE_TREE(const std::string& dir) {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

void MAKE_DIRS(const std::string& dir) {
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
}

std::string READ_FILE(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void WRITE_FILE(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary);
    file << bytes;
}

std::string MASK_CLOCK(const std::string& text) {
    static const std::regex DATE_TIME(
        "(Sun|Mon|Tue|Wed|Thu|Fri|Sat)-[0-9]{1,2}-[A-Za-z]+-[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}");
    static const std::regex ELAPSED("ELAPSED: [0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{2}");
    // The heap figure is masked only up to its comma, so the text after the comma is still
    // compared.
    static const std::regex HEAP("HEAP AVAILABLE: [0-9]+,");
    std::string masked = std::regex_replace(text, DATE_TIME, "<date> <time>");
    masked = std::regex_replace(masked, ELAPSED, "ELAPSED: <elapsed>");
    return std::regex_replace(masked, HEAP, "HEAP AVAILABLE: <bytes>,");
}

void EXPECT_GOLDEN(const std::string& name, const std::string& actual) {
    std::string path = std::string(KIRVANEL_SOURCE_DIR) + "/tests/sessions/golden/" + name;
    // Any value of the variable, even an empty one, rewrites the file and skips the comparison.
    if (std::getenv("KIRVANEL_UPDATE_GOLDEN")) {
        WRITE_FILE(path, actual);
        return;
    }
    // A golden file that cannot be opened reads as empty text, so any non-empty actual fails
    // against it.
    std::string expected = READ_FILE(path);
    EXPECT_EQ(actual, expected) << "golden file " << name;
}
