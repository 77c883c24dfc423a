// Start-up time and bytes per keystroke of a program on a terminal.
//
// Runs a command in an 80 x 25 pseudo-terminal, waits until its output
// settles (no output for the settle time), and reports the time from the
// start to the last byte of that first screen. Then it types one key and
// counts the bytes the program writes in response, until the output settles
// again. A device-attributes query is answered as a terminal without sixel.
//
// Then the Enter at a full text window: the typed key is taken back (DEL),
// the fill keys are typed a number of times (in them "%d" is the step's
// number), which fills the window with lines that differ, then the text
// before the Enter is typed, and the bytes in response to one Enter are
// counted: new characters (printed bytes) and control (escape sequences
// and control characters). For KIRVANEL: Enter answers "INPUT FROM FILE"
// with its default; each fill step gives a file name that is not found and
// takes the defaults of "DIRECTORY", "AGAIN" and "INPUT FROM FILE", back to
// "INPUT FILE NAME" (five lines); the measured Enter gives a file not found
// again, with the "FILE ... NOT FOUND" line and the "DIRECTORY" question.
//
//   keystroke_bytes [--key TEXT] [--fill TEXT] [--fills N] [--before-enter TEXT]
//                   [--settle MS] -- COMMAND [ARGS...]
//   e.g.  build/keystroke_bytes -- build/kirvanel
//         build/keystroke_bytes --key $'\e[A' -- build/kirvanel   (the Up key)
//         build/keystroke_bytes --fills 0 -- build/kirvanel       (no Enter measured)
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
    std::fprintf(stderr,
                 "usage: keystroke_bytes [--key TEXT] [--fill TEXT] [--fills N] [--before-enter TEXT]\n"
                 "                       [--settle MS] -- COMMAND [ARGS...]\n");
    return 2;
}

// The text with "%d" replaced by the number.
std::string NUMBERED(const std::string& text, int number) {
    std::string result = text;
    std::size_t at = result.find("%d");
    if (at != std::string::npos) result.replace(at, 2, std::to_string(number));
    return result;
}

void TYPE(int master, const std::string& keys) {
    ssize_t ignored = write(master, keys.data(), keys.size());
    (void)ignored;
}

void PRINT_BYTES(const std::string& bytes) {
    for (unsigned char ch : bytes) {
        if (ch == 27)
            std::printf("\\e");
        else if (ch < 32 || ch > 126)
            std::printf("\\x%02x", ch);
        else
            std::printf("%c", ch);
    }
}

// The bytes of escape sequences and control characters.
std::size_t CONTROL_BYTES(const std::string& bytes) {
    std::size_t control = 0;
    for (std::size_t i = 0; i < bytes.size(); i++) {
        unsigned char ch = static_cast<unsigned char>(bytes[i]);
        if (ch == 27 && i + 1 < bytes.size() && bytes[i + 1] == '[') {
            std::size_t end = i + 2;
            while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7e)) end++;
            control += end + 1 - i;
            i = end;
        } else if (ch == 27) {
            control += 2;
            i++;
        } else if (ch < 32 || ch == 127) {
            control++;
        }
    }
    return control;
}

}  // namespace

int main(int argc, char** argv) {
    std::string key = "a", fill = "f%d\r\r\r\r", before_enter = "f%d";
    int settle_ms = 200, fills = 6;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; i++) {
        if (std::strcmp(argv[i], "--key") == 0 && i + 1 < argc)
            key = argv[++i];
        else if (std::strcmp(argv[i], "--fill") == 0 && i + 1 < argc)
            fill = argv[++i];
        else if (std::strcmp(argv[i], "--fills") == 0 && i + 1 < argc)
            fills = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--before-enter") == 0 && i + 1 < argc)
            before_enter = argv[++i];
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
        // The pseudo-terminal is an xterm-like screen whatever the caller's
        // terminal is (or none, as under CI): a dumb one gets plain lines.
        setenv("TERM", "xterm-256color", 1);
        execvp(command[0], command);
        std::perror(command[0]);
        _exit(127);
    }
    BURST first = READ_UNTIL_SETTLED(master, settle_ms, start);
    std::printf("first settled screen: %.1f ms, %zu bytes\n", MS_SINCE(start, first.LAST_BYTE),
                first.BYTES.size());
    BURST answer;
    if (!first.ENDED) {
        TYPE(master, key);
        answer = READ_UNTIL_SETTLED(master, settle_ms, CLOCK::now());
        std::printf("bytes in response to one key: %zu (", answer.BYTES.size());
        PRINT_BYTES(answer.BYTES);
        std::printf(")\n");
    } else {
        std::printf("the program ended before a key could be typed\n");
    }
    if (!first.ENDED && !answer.ENDED && fills > 0) {
        TYPE(master, "\x7f\r");
        bool ended = READ_UNTIL_SETTLED(master, settle_ms, CLOCK::now()).ENDED;
        for (int step = 1; step <= fills && !ended; step++) {
            TYPE(master, NUMBERED(fill, step));
            ended = READ_UNTIL_SETTLED(master, settle_ms, CLOCK::now()).ENDED;
        }
        if (!ended) {
            TYPE(master, NUMBERED(before_enter, fills + 1));
            ended = READ_UNTIL_SETTLED(master, settle_ms, CLOCK::now()).ENDED;
        }
        if (!ended) {
            TYPE(master, "\r");
            BURST enter = READ_UNTIL_SETTLED(master, settle_ms, CLOCK::now());
            std::size_t control = CONTROL_BYTES(enter.BYTES);
            std::printf(
                "bytes in response to Enter at a full window: %zu = %zu new characters + %zu control (",
                enter.BYTES.size(), enter.BYTES.size() - control, control);
            PRINT_BYTES(enter.BYTES);
            std::printf(")\n");
        } else {
            std::printf("the program ended before the window was full\n");
        }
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
