// A child process for front-end tests: started on a real pseudo-terminal or
// on pipes, it runs a piece of the program with START_FRONT_END; the parent
// types bytes, reads what the child shows, and reads a report pipe where
// the child tells which keys it got. Every wait is bounded; a child still
// alive when the test ends is killed.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/frontend.h"
#include "support/memory_session.h"

// Bounds of every wait; generous for the sanitizer build on a busy machine.
constexpr int CHILD_WAIT_MS = 10000;

inline int CHILD_REPORT_FD = -1;

// In the child: tells the parent something.
inline void REPORT(const std::string& text) {
    ssize_t ignored = write(CHILD_REPORT_FD, text.data(), text.size());
    (void)ignored;
}

struct CHILD {
    pid_t PID = -1;
    int TO_CHILD = -1;    // what the child reads (the pty master, or its stdin pipe)
    int FROM_CHILD = -1;  // what the child writes (the pty master, or its stdout pipe)
    int SLAVE = -1;       // the pty's terminal side, kept open to read its settings
    int REPORT_IN = -1;
    termios FIRST_MODE{};  // the pty's settings before the child started
    std::string OUTPUT, REPORTED;
    int STATUS = 0;
    bool EXITED = false;

    CHILD() = default;
    CHILD(const CHILD&) = delete;
    CHILD& operator=(const CHILD&) = delete;
    ~CHILD() {
        if (PID > 0 && !EXITED) {
            kill(PID, SIGKILL);
            waitpid(PID, &STATUS, 0);
        }
        for (int fd : {TO_CHILD, FROM_CHILD, SLAVE, REPORT_IN})
            if (fd >= 0) close(fd);
    }
};

// Runs body in a child whose stdin and stdout are the terminal side of a
// new pseudo-terminal of rows x cols (the controlling terminal of a new
// session), or pipes when rows is 0. The child's TERM is term (unset when
// null), whatever the test runner's own is. The kernel tells the window's
// pixels as xpixel x ypixel (0: not known).
inline void START_CHILD(CHILD& child, void (*body)(), int rows = 25, int cols = 80,
                        const char* term = "xterm", int xpixel = 0, int ypixel = 0) {
    int report[2], in[2] = {-1, -1}, out[2] = {-1, -1};
    if (pipe(report) != 0) return;
    int master = -1;
    if (rows > 0) {
        winsize size{};
        size.ws_row = static_cast<unsigned short>(rows);
        size.ws_col = static_cast<unsigned short>(cols);
        size.ws_xpixel = static_cast<unsigned short>(xpixel);
        size.ws_ypixel = static_cast<unsigned short>(ypixel);
        if (openpty(&master, &child.SLAVE, nullptr, nullptr, &size) != 0) return;
        tcgetattr(child.SLAVE, &child.FIRST_MODE);
    } else if (pipe(in) != 0 || pipe(out) != 0) {
        return;
    }
    // What the test runner has buffered would otherwise be written again by
    // the child's exit, into the child's output.
    std::fflush(nullptr);
    child.PID = fork();
    if (child.PID == 0) {
        close(report[0]);
        CHILD_REPORT_FD = report[1];
        rlimit no_core{0, 0};  // the signal tests end children by SIGQUIT and SIGABRT
        setrlimit(RLIMIT_CORE, &no_core);
        if (rows > 0) {
            close(master);
            setsid();
            ioctl(child.SLAVE, TIOCSCTTY, 0);
            dup2(child.SLAVE, 0);
            dup2(child.SLAVE, 1);
            close(child.SLAVE);
        } else {
            dup2(in[0], 0);
            dup2(out[1], 1);
            for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
        }
        if (term)
            setenv("TERM", term, 1);
        else
            unsetenv("TERM");
        RESET_TEST_STATE();
        START_FRONT_END();
        body();
        _exit(99);
    }
    close(report[1]);
    child.REPORT_IN = report[0];
    if (rows > 0) {
        child.TO_CHILD = master;
        child.FROM_CHILD = dup(master);
    } else {
        close(in[0]);
        close(out[1]);
        child.TO_CHILD = in[1];
        child.FROM_CHILD = out[0];
    }
}

// Starts the program in dir on a pseudo-terminal of 80 x 25, with a limit of
// file_limit bytes on the size of the files it writes (0: no limit).
inline void START_ON_PTY(CHILD& child, const std::string& dir, rlim_t file_limit = 0) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int master = -1;
    ASSERT_EQ(openpty(&master, &child.SLAVE, nullptr, nullptr, &size), 0);
    tcgetattr(child.SLAVE, &child.FIRST_MODE);
    std::fflush(nullptr);
    child.PID = fork();
    if (child.PID == 0) {
        close(master);
        setsid();
        ioctl(child.SLAVE, TIOCSCTTY, 0);
        dup2(child.SLAVE, 0);
        dup2(child.SLAVE, 1);
        close(child.SLAVE);
        rlimit no_core{0, 0};
        setrlimit(RLIMIT_CORE, &no_core);
        if (file_limit > 0) {
            rlimit file_size{file_limit, file_limit};
            setrlimit(RLIMIT_FSIZE, &file_size);
        }
        if (chdir(dir.c_str()) != 0) _exit(126);
        setenv("TERM", "xterm", 1);
        execl(KIRVANEL_BINARY, "kirvanel", static_cast<char*>(nullptr));
        _exit(127);
    }
    child.TO_CHILD = master;
    child.FROM_CHILD = dup(master);
}

inline void TYPE(CHILD& child, const std::string& bytes) {
    ssize_t ignored = write(child.TO_CHILD, bytes.data(), bytes.size());
    (void)ignored;
}

// Reads what the child wrote for at most ms milliseconds.
inline void PUMP(CHILD& child, int ms) {
    pollfd fds[2] = {{child.FROM_CHILD, POLLIN, 0}, {child.REPORT_IN, POLLIN, 0}};
    if (poll(fds, 2, ms) <= 0) return;
    char buffer[8192];
    if (fds[0].revents & POLLIN) {
        ssize_t n = read(child.FROM_CHILD, buffer, sizeof buffer);
        if (n > 0) child.OUTPUT.append(buffer, static_cast<std::size_t>(n));
    }
    if (fds[1].revents & POLLIN) {
        ssize_t n = read(child.REPORT_IN, buffer, sizeof buffer);
        if (n > 0) child.REPORTED.append(buffer, static_cast<std::size_t>(n));
    }
}

inline long ELAPSED_MS(std::chrono::steady_clock::time_point since) {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since)
            .count());
}

// Waits until text appears in what the child showed (from position from on).
inline bool WAIT_OUTPUT(CHILD& child, const std::string& text, std::size_t from = 0) {
    auto start = std::chrono::steady_clock::now();
    while (child.OUTPUT.find(text, from) == std::string::npos) {
        if (ELAPSED_MS(start) > CHILD_WAIT_MS) return false;
        PUMP(child, 20);
    }
    return true;
}

inline bool WAIT_REPORT(CHILD& child, const std::string& text) {
    auto start = std::chrono::steady_clock::now();
    while (child.REPORTED.find(text) == std::string::npos) {
        if (ELAPSED_MS(start) > CHILD_WAIT_MS) return false;
        PUMP(child, 20);
    }
    return true;
}

// Waits for the child's end, reading its output meanwhile and after.
inline bool WAIT_EXIT(CHILD& child) {
    auto start = std::chrono::steady_clock::now();
    while (!child.EXITED) {
        if (waitpid(child.PID, &child.STATUS, WNOHANG) == child.PID) {
            child.EXITED = true;
            break;
        }
        if (ELAPSED_MS(start) > CHILD_WAIT_MS) return false;
        PUMP(child, 10);
    }
    for (std::size_t before = ~std::size_t{0}; before != child.OUTPUT.size() + child.REPORTED.size();) {
        before = child.OUTPUT.size() + child.REPORTED.size();
        PUMP(child, 20);
    }
    return true;
}

// Waits until the child has stopped (job control), reading its output meanwhile.
inline bool WAIT_STOPPED(CHILD& child) {
    auto start = std::chrono::steady_clock::now();
    for (;;) {
        int status = 0;
        if (waitpid(child.PID, &status, WNOHANG | WUNTRACED) == child.PID && WIFSTOPPED(status)) break;
        if (ELAPSED_MS(start) > CHILD_WAIT_MS) return false;
        PUMP(child, 10);
    }
    for (std::size_t before = ~std::size_t{0}; before != child.OUTPUT.size();) {
        before = child.OUTPUT.size();
        PUMP(child, 20);
    }
    return true;
}

// Gives the pseudo-terminal a new size (the child gets SIGWINCH).
inline void RESIZE(CHILD& child, int rows, int cols) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(cols);
    ioctl(child.TO_CHILD, TIOCSWINSZ, &size);
}
