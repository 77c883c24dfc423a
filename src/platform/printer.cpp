// The print spooler behind PRN and LPT1..LPT4.
#include "platform/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/dospath.h"
#include "platform/process.h"

extern char** environ;

int PRINTER_TEST_TIMEOUT_MS = 2000;
int PRINTER_SPOOL_TIMEOUT_MS = 30000;

namespace {

using CLOCK = std::chrono::steady_clock;

constexpr std::size_t MAX_COMMAND_OUTPUT = 65536;

// The caller's environment with the messages in plain English, since the
// answer of `lpstat` is read by its words.
std::vector<std::string> COMMAND_ENVIRONMENT() {
    std::vector<std::string> env;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; entry++) {
        std::string text = *entry;
        if (text.rfind("LC_ALL=", 0) == 0 || text.rfind("LANG=", 0) == 0 ||
            text.rfind("LC_MESSAGES=", 0) == 0 || text.rfind("LANGUAGE=", 0) == 0)
            continue;
        env.push_back(text);
    }
    env.push_back("LC_ALL=C");
    return env;
}

long MS_LEFT(CLOCK::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - CLOCK::now());
    return left.count() > 0 ? static_cast<long>(left.count()) : 0;
}

// Gathers what the command writes until it closes its output or time runs out.
bool COLLECT_OUTPUT(int fd, std::string& output, CLOCK::time_point deadline) {
    char buffer[4096];
    for (;;) {
        ACT_ON_PENDING_END();
        pollfd wait{fd, POLLIN, 0};
        int ready = poll(&wait, 1, static_cast<int>(MS_LEFT(deadline)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return true;
        if (output.size() < MAX_COMMAND_OUTPUT) output.append(buffer, static_cast<std::size_t>(n));
    }
}

// Waits for the command; after the deadline its whole process group is killed.
bool AWAIT_COMMAND(pid_t pid, CLOCK::time_point deadline, bool timedOut) {
    int status = 0;
    for (;;) {
        // The spooler, in a process group of its own, is left to finish
        // what it was handed.
        ACT_ON_PENDING_END();
        pid_t done = timedOut ? 0 : waitpid(pid, &status, WNOHANG);
        if (done == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (done < 0 && errno != EINTR) return false;
        if (timedOut || MS_LEFT(deadline) == 0) {
            kill(-pid, SIGKILL);
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Runs a command found on the PATH, without a shell, in a process group of
// its own: standard input from inputFd (or /dev/null), standard output into
// output (or /dev/null), standard error discarded. true when it ends with
// exit code 0 within the time-out.
bool RUN_COMMAND(const std::vector<std::string>& args, int inputFd, std::string* output, int timeoutMs) {
    int pipeFds[2] = {-1, -1};
    if (output != nullptr && pipe2(pipeFds, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (inputFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, inputFd, 0);
    else
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (output != nullptr)
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> env = COMMAND_ENVIRONMENT();
    std::vector<char*> envp;
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);

    pid_t pid;
    int started = posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (pipeFds[1] >= 0) close(pipeFds[1]);
    auto deadline = CLOCK::now() + std::chrono::milliseconds(timeoutMs);
    bool timedOut = false;
    if (started == 0 && output != nullptr) timedOut = !COLLECT_OUTPUT(pipeFds[0], *output, deadline);
    if (pipeFds[0] >= 0) close(pipeFds[0]);
    if (started != 0) return false;
    return AWAIT_COMMAND(pid, deadline, timedOut);
}

// "system default destination: NAME" names a destination; "no system
// default destination" does not.
bool NAMES_DEFAULT_DESTINATION(const std::string& answer) {
    const std::string key = "default destination:";
    std::size_t at = answer.find(key);
    if (at == std::string::npos) return false;
    for (std::size_t i = at + key.size(); i < answer.size() && answer[i] != '\n'; i++)
        if (answer[i] != ' ' && answer[i] != '\t' && answer[i] != '\r') return true;
    return false;
}

}  // namespace

bool PRINTER_READY_TEST(const TEXT& name) {
    TEXT device;
    if (!IS_DOS_DEVICE(name, device) || !IS_PRINTER_DEVICE(device)) return false;
    std::string answer;
    if (!RUN_COMMAND({"lpstat", "-d"}, -1, &answer, PRINTER_TEST_TIMEOUT_MS)) return false;
    return NAMES_DEFAULT_DESTINATION(answer);
}

bool OPEN_SPOOL_FILE(int& fd) {
    char path[] = "/tmp/kirvanel-print-XXXXXX";
    int handle = mkostemp(path, O_CLOEXEC);
    if (handle < 0) return false;
    unlink(path);
    fd = handle;
    return true;
}

bool SPOOL_TO_PRINTER(int fd) {
    if (lseek(fd, 0, SEEK_SET) != 0) return false;
    return RUN_COMMAND({"lp"}, fd, nullptr, PRINTER_SPOOL_TIMEOUT_MS);
}
