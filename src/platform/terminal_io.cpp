// Raw mode, signals and waiting for input, for the terminal and teletype
// front ends.
#include "platform/terminal_io.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/dosfile.h"
#include "platform/doswrite.h"
#include "platform/process.h"

namespace {

// Everything a signal handler touches is fixed at installation.
termios SAVED_MODE;
int RAW_FD = -1;  // the terminal in raw mode, -1 when none
int CRASH_OUT_FD = -1;
char CRASH_RESTORE[128];
std::size_t CRASH_RESTORE_LENGTH = 0;
int WAKE_PIPE[2] = {-1, -1};  // a handler writes here so that poll() wakes up

volatile std::sig_atomic_t END_SIGNAL = 0;
volatile std::sig_atomic_t RESIZED = 0;
volatile std::sig_atomic_t STOP_REQUESTED = 0;
volatile std::sig_atomic_t CONTINUED = 0;

void (*LEAVE_FOR_STOP)() = nullptr;
void (*BACK_FROM_STOP)() = nullptr;

void WAKE() {
    int savedErrno = errno;
    if (WAKE_PIPE[1] >= 0) {
        char byte = 1;
        ssize_t ignored = write(WAKE_PIPE[1], &byte, 1);
        (void)ignored;
    }
    errno = savedErrno;
}

void ON_END_SIGNAL(int sig) {
    if (END_SIGNAL == 0) END_SIGNAL = sig;
    SIGNAL_PENDING = 1;
    WAKE();
}

void ON_RESIZE(int) {
    RESIZED = 1;
    WAKE();
}

void ON_STOP_REQUEST(int) {
    STOP_REQUESTED = 1;
    SIGNAL_PENDING = 1;
    WAKE();
}

void ON_CONTINUE(int) {
    CONTINUED = 1;
    SIGNAL_PENDING = 1;
    WAKE();
}

// Only async-signal-safe calls: write, tcsetattr, raise.
void ON_CRASH(int sig) {
    WRITE_OUT_FILES_FOR_SIGNAL();
    if (CRASH_OUT_FD >= 0 && CRASH_RESTORE_LENGTH > 0) {
        ssize_t ignored = write(CRASH_OUT_FD, CRASH_RESTORE, CRASH_RESTORE_LENGTH);
        (void)ignored;
    }
    if (RAW_FD >= 0) tcsetattr(RAW_FD, TCSANOW, &SAVED_MODE);
    raise(sig);  // the handler was reset to the default action on entry
}

void HANDLE(int sig, void (*handler)(int), int flags) {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    sigaction(sig, &action, nullptr);
}

void DRAIN_WAKE_PIPE() {
    char buffer[64];
    while (WAKE_PIPE[0] >= 0 && read(WAKE_PIPE[0], buffer, sizeof buffer) > 0) {
    }
}

termios RAW_FORM(termios mode) {
    mode.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON | IXOFF);
    mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    mode.c_cflag |= CS8;
    mode.c_cc[VMIN] = 1;
    mode.c_cc[VTIME] = 0;
    return mode;
}

// Gives the terminal back, stops the process, and takes the terminal again
// once the process is continued.
void STOP_HERE() {
    if (LEAVE_FOR_STOP) LEAVE_FOR_STOP();
    int fd = RAW_FD;
    RESTORE_TERMINAL_MODE();
    raise(SIGSTOP);
    // A second request that came while stopping was the same one.
    STOP_REQUESTED = 0;
    // The settings found now are the ones to restore: the shell may have
    // changed them meanwhile.
    if (fd >= 0) ENTER_RAW_MODE(fd);
}

}  // namespace

bool ENTER_RAW_MODE(int fd) {
    termios mode;
    if (!isatty(fd) || tcgetattr(fd, &mode) != 0) return false;
    SAVED_MODE = mode;
    mode = RAW_FORM(mode);
    if (tcsetattr(fd, TCSANOW, &mode) != 0) return false;
    static bool registered = false;
    if (!registered) {
        registered = true;
        std::atexit(RESTORE_TERMINAL_MODE);  // never leave the terminal raw
    }
    RAW_FD = fd;
    return true;
}

void RESTORE_TERMINAL_MODE() {
    if (RAW_FD < 0) return;
    tcsetattr(RAW_FD, TCSANOW, &SAVED_MODE);
    RAW_FD = -1;
}

void INSTALL_SIGNAL_HANDLERS(int outFd, const std::string& restore, bool resize) {
    if (WAKE_PIPE[0] < 0 && pipe(WAKE_PIPE) == 0) {
        for (int fd : WAKE_PIPE) {
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
            fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    }
    CRASH_OUT_FD = outFd;
    CRASH_RESTORE_LENGTH = restore.size() < sizeof CRASH_RESTORE ? restore.size() : 0;
    std::memcpy(CRASH_RESTORE, restore.data(), CRASH_RESTORE_LENGTH);
    // No SA_RESTART: a wait in poll() must see the signal at once.
    // SIGINT comes only from outside (raw mode turns Ctrl-C into a key), or
    // from the shell's Ctrl-C when the input is not a terminal: it ends in
    // order too. A broken output pipe (SIGPIPE) ends the run at the next wait.
    for (int sig : {SIGTERM, SIGHUP, SIGQUIT, SIGINT, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
                    SIGXCPU, SIGIO, SIGPWR, SIGSTKFLT})
        HANDLE(sig, ON_END_SIGNAL, 0);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; sig++) HANDLE(sig, ON_END_SIGNAL, 0);
    if (resize) HANDLE(SIGWINCH, ON_RESIZE, SA_RESTART);
    // Reads and writes on their way go on after a stop; the wait for keys
    // wakes up through the pipe all the same.
    HANDLE(SIGTSTP, ON_STOP_REQUEST, SA_RESTART);
    HANDLE(SIGCONT, ON_CONTINUE, SA_RESTART);
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS})
        HANDLE(sig, ON_CRASH, static_cast<int>(SA_RESETHAND | SA_NODEFER));
    // A write beyond the file-size limit then fails like a full disk, with
    // its message, instead of killing the program on the spot.
    HANDLE(SIGXFSZ, SIG_IGN, 0);
}

void SET_JOB_CONTROL(void (*leave)(), void (*back)()) {
    LEAVE_FOR_STOP = leave;
    BACK_FROM_STOP = back;
}

bool ACT_ON_JOB_CONTROL() {
    if (STOP_REQUESTED == 0 && CONTINUED == 0) return false;
    if (STOP_REQUESTED != 0) {
        STOP_REQUESTED = 0;
        STOP_HERE();
    } else if (RAW_FD >= 0) {
        // Stopped from outside: whoever had the terminal meanwhile may have
        // changed its settings.
        termios raw = RAW_FORM(SAVED_MODE);
        tcsetattr(RAW_FD, TCSANOW, &raw);
    }
    CONTINUED = 0;
    if (BACK_FROM_STOP) BACK_FROM_STOP();
    return true;
}

int TAKE_END_SIGNAL() {
    int sig = END_SIGNAL;
    END_SIGNAL = 0;
    return sig;
}

bool TAKE_RESIZE() {
    bool resized = RESIZED != 0;
    RESIZED = 0;
    return resized;
}

bool WAIT_FOR_INPUT(int fd, long timeoutMs) {
    if (END_SIGNAL != 0 || RESIZED != 0 || STOP_REQUESTED != 0 || CONTINUED != 0) return false;
    pollfd fds[2] = {{fd, POLLIN, 0}, {WAKE_PIPE[0], POLLIN, 0}};
    int ready = poll(fds, WAKE_PIPE[0] >= 0 ? 2 : 1, static_cast<int>(timeoutMs));
    if (ready > 0 && (fds[1].revents & POLLIN)) DRAIN_WAKE_PIPE();
    return ready > 0 && fds[0].revents != 0;
}

bool READ_AVAILABLE(int fd, std::string& bytes) {
    pollfd probe = {fd, POLLIN, 0};
    int ready = poll(&probe, 1, 0);
    if (ready <= 0 || probe.revents == 0) return true;
    char buffer[4096];
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0) {
        bytes.append(buffer, static_cast<std::size_t>(got));
        return true;
    }
    return got < 0 && (errno == EINTR || errno == EAGAIN);
}

void WRITE_ALL(int fd, const std::string& bytes) {
    std::size_t done = 0;
    int stalls = 0;  // a terminal that takes nothing for ten seconds is given up
    while (done < bytes.size() && stalls < 10) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            pollfd out = {fd, POLLOUT, 0};
            if (poll(&out, 1, 1000) == 0) stalls++;
        } else {
            return;
        }
    }
}

long STEADY_MS() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}
