// Start-up time and bytes per keystroke of a program on a terminal.
//
// Runs a command in an 80 x 25 pseudo-terminal, waits until its output
// settles (no output for the settle time), and reports the time from the
// start to the last byte of that first screen. Then it types one key and
// counts the bytes the program writes in response, until the output settles
// again. A device-attributes query is answered as a terminal without sixel.
//
//   keystroke_bytes [--key TEXT] [--settle MS] -- COMMAND [ARGS...]
//   e.g.  build/keystroke_bytes -- build/kirvanel
//         build/keystroke_bytes --key $'\e[A' -- build/kirvanel   (the Up key)
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using CLOCK = std::chrono::steady_clock;

double MS_SINCE(CLOCK::time_point start, CLOCK::time_point end) {
    return std::chrono::duration<double, std::milli>(end - start).count();
}

struct BURST {
    std::string BYTES;
    CLOCK::time_point LAST_BYTE;
    bool ENDED = false;  // the program closed the terminal
};

// Reads until nothing arrives for settle_ms (or 10 s in all).
BURST READ_UNTIL_SETTLED(int master, int settle_ms, CLOCK::time_point since) {
    BURST burst;
    burst.LAST_BYTE = since;
    auto limit = CLOCK::now() + std::chrono::seconds(10);
    while (CLOCK::now() < limit) {
        pollfd fd = {master, POLLIN, 0};
        if (poll(&fd, 1, settle_ms) <= 0) {
            if (!burst.BYTES.empty()) break;
            continue;
        }
        char buffer[65536];
        ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) {
            burst.ENDED = true;
            break;
        }
        burst.BYTES.append(buffer, static_cast<std::size_t>(n));
        burst.LAST_BYTE = CLOCK::now();
        if (burst.BYTES.find("\x1b[c") != std::string::npos) {
            const char reply[] = "\x1b[?62;22c";
            ssize_t ignored = write(master, reply, sizeof reply - 1);
            (void)ignored;
            burst.BYTES.replace(burst.BYTES.find("\x1b[c"), 3, "\x1b[C");  // answered once
        }
    }
    return burst;
}

int USAGE() {
    std::fprintf(stderr, "usage: keystroke_bytes [--key TEXT] [--settle MS] -- COMMAND [ARGS...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string key = "a";
    int settle_ms = 200;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; i++) {
        if (std::strcmp(argv[i], "--key") == 0 && i + 1 < argc)
            key = argv[++i];
        else if (std::strcmp(argv[i], "--settle") == 0 && i + 1 < argc)
            settle_ms = std::atoi(argv[++i]);
        else
            return USAGE();
    }
    if (i + 1 >= argc || settle_ms <= 0) return USAGE();
    char** command = argv + i + 1;

    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int master = -1;
    auto start = CLOCK::now();
    pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid < 0) return 1;
    if (pid == 0) {
        execvp(command[0], command);
        std::perror(command[0]);
        _exit(127);
    }
    BURST first = READ_UNTIL_SETTLED(master, settle_ms, start);
    std::printf("first settled screen: %.1f ms, %zu bytes\n", MS_SINCE(start, first.LAST_BYTE),
                first.BYTES.size());
    if (!first.ENDED) {
        ssize_t ignored = write(master, key.data(), key.size());
        (void)ignored;
        BURST answer = READ_UNTIL_SETTLED(master, settle_ms, CLOCK::now());
        std::printf("bytes in response to one key: %zu (", answer.BYTES.size());
        for (unsigned char ch : answer.BYTES) {
            if (ch == 27)
                std::printf("\\e");
            else if (ch < 32 || ch > 126)
                std::printf("\\x%02x", ch);
            else
                std::printf("%c", ch);
        }
        std::printf(")\n");
    } else {
        std::printf("the program ended before a key could be typed\n");
    }
    kill(pid, SIGTERM);
    int status = 0;
    for (int tries = 0; tries < 100 && waitpid(pid, &status, WNOHANG) == 0; tries++) usleep(10000);
    if (waitpid(pid, &status, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    close(master);
    return 0;
}
