// The program itself, started as the shell starts it, with standard streams
// closed or at their end, and ended by a signal while it reads a data file
// far too large to read in any time.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/halt.h"
#include "platform/printer.h"
#include "platform/terminal_child.h"

namespace {

// A scratch folder for the data file, removed afterwards.
class ProgramEnds : public ::testing::Test {
protected:
    // Scratch folder made by mkdtemp for the data file and the lp script.
    std::string DIR;

    // mkdtemp puts a fresh unique name in place of the X's and creates the folder; the fixture
    // stops when it fails.
    void SetUp() override {
        char pattern[] = "/tmp/kvends-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        DIR = pattern;
    }
    // Removes the folder with all it holds; errors are ignored so a failed cleanup fails no test.
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(DIR, ignored);
    }
};

// Runs the program with its standard input and output as set up by
// prepare (in the child, before the exec) and gathers what it writes on the
// pipe out_fd until it ends. false when it does not end in time.
struct RUN_RESULT {
    // Everything read from the pipe, including what was left after the child ended.
    std::string OUTPUT;
    // Wait status from waitpid, read with WIFEXITED, WIFSIGNALED and their kin.
    int STATUS = 0;
    // true only when the child ended by itself within CHILD_WAIT_MS; stays false when pipe()
    // failed.
    bool ENDED = false;
};

// Forks, lets prepare rearrange the standard descriptors in the child, then execs the program; the
// parent polls the pipe in 50 ms steps, reaps the child without blocking, and kills it once
// CHILD_WAIT_MS has passed.
RUN_RESULT RUN_WITH(void (*prepare)(int out_fd)) {
    RUN_RESULT result;
    int out[2];
    if (pipe(out) != 0) return result;
    // Flushes the test's stdio buffers so the child does not inherit them and write them a second
    // time.
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        close(out[0]);
        prepare(out[1]);
        execl(KIRVANEL_BINARY, "kirvanel", static_cast<char*>(nullptr));
        // Reached only when exec fails; 127 is the shell's code for a command that cannot be run.
        _exit(127);
    }
    close(out[1]);
    auto start = std::chrono::steady_clock::now();
    char buffer[4096];
    for (;;) {
        pollfd wait{out[0], POLLIN, 0};
        // Data read restarts the loop at once, so the child is reaped only after a poll finds
        // nothing or the pipe at its end.
        if (poll(&wait, 1, 50) > 0) {
            ssize_t n = read(out[0], buffer, sizeof buffer);
            if (n > 0) {
                result.OUTPUT.append(buffer, static_cast<std::size_t>(n));
                continue;
            }
        }
        // WNOHANG lets the loop keep reading while the child runs, so a child that fills the pipe
        // is never stuck behind a blocked parent.
        if (waitpid(pid, &result.STATUS, WNOHANG) == pid) {
            result.ENDED = true;
            break;
        }
        // A hang is killed and reaped so the test goes on, with ENDED left false.
        if (ELAPSED_MS(start) > CHILD_WAIT_MS) {
            kill(pid, SIGKILL);
            waitpid(pid, &result.STATUS, 0);
            break;
        }
    }
    // Once the child is gone, reads return what it left and then 0, as the write end is no longer
    // open anywhere.
    while (true) {  // what is left in the pipe
        ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        result.OUTPUT.append(buffer, static_cast<std::size_t>(n));
    }
    close(out[0]);
    return result;
}

// Where the process pid stands in the file path (-1 when it has no such file open).
long long FILE_POSITION(pid_t pid, const std::string& path) {
    // Each entry of /proc/pid/fd links to an open file; the fdinfo entry of the same number starts
    // with the key "pos:" and the offset, read into key and position.
    std::string fds = "/proc/" + std::to_string(pid) + "/fd";
    DIR* dir = opendir(fds.c_str());
    if (dir == nullptr) return -1;
    long long position = -1;
    while (dirent* entry = readdir(dir)) {
        char target[PATH_MAX];
        std::string link = fds + "/" + entry->d_name;
        ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
        // The link target must equal path exactly, so path has to be the absolute name the process
        // opened; with several matching descriptors the last one read wins.
        if (n <= 0 || std::string(target, static_cast<std::size_t>(n)) != path) continue;
        std::ifstream info("/proc/" + std::to_string(pid) + "/fdinfo/" + entry->d_name);
        std::string key;
        info >> key >> position;
    }
    closedir(dir);
    // -1 also when the process is gone or its /proc folder cannot be opened.
    return position;
}

// Compares the four flag words and every control character; line speeds are not compared.
bool SAME_MODE(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::equal(std::begin(a.c_cc), std::end(a.c_cc), std::begin(b.c_cc));
}

}  // namespace

// Three ways of giving the program no keys; each run must end with code 0 after the first question
// and the closing line with date and elapsed time.
TEST_F(ProgramEnds, AClosedOrEmptyKeyInputIsTheConfirmedAbortWithTheClosingLine) {
    struct Case {
        const char* what;
        void (*prepare)(int out_fd);
    } cases[] = {
        {"input closed",
         [](int out_fd) {
             close(0);
             // Standard output goes to the pipe the test reads; key input is closed.
             dup2(out_fd, 1);
         }},
        {"input empty",
         [](int out_fd) {
             int null = open("/dev/null", O_RDONLY);
             dup2(null, 0);
             dup2(out_fd, 1);
         }},
        {"input and error output closed",
         [](int out_fd) {
             close(0);
             // With error output closed too, the run must still end in the same way.
             close(2);
             dup2(out_fd, 1);
         }},
    };
    for (const Case& c : cases) {
        RUN_RESULT run = RUN_WITH(c.prepare);
        ASSERT_TRUE(run.ENDED) << c.what << ": the program waits on a closed input";
        ASSERT_TRUE(WIFEXITED(run.STATUS)) << c.what;
        EXPECT_EQ(WEXITSTATUS(run.STATUS), 0) << c.what;
        EXPECT_NE(run.OUTPUT.find("INPUT FROM FILE (n,Y)?"), std::string::npos) << c.what << run.OUTPUT;
        EXPECT_NE(run.OUTPUT.find(" DATE: "), std::string::npos) << c.what << run.OUTPUT;
        EXPECT_NE(run.OUTPUT.find("   ELAPSED: "), std::string::npos) << c.what << run.OUTPUT;
    }
}

TEST_F(ProgramEnds, ClosedInputAndOutputStillEndAtOnce) {
    RUN_RESULT run = RUN_WITH([](int out_fd) {
        // Every standard descriptor and the pipe are closed, so nothing comes back; only the end
        // and its code 0 are checked.
        close(out_fd);
        close(0);
        close(1);
    });
    ASSERT_TRUE(run.ENDED) << "the program waits on its own pipe";
    ASSERT_TRUE(WIFEXITED(run.STATUS));
    EXPECT_EQ(WEXITSTATUS(run.STATUS), 0);
}

// Answers each prompt, in order, when it shows (the screen shows the words
// of a prompt one by one, between cursor moves).
static void ANSWER(CHILD& child, std::initializer_list<std::pair<const char*, const char*>> answers) {
    // seen is where the last prompt was found; each next prompt is looked for only from there on.
    std::size_t seen = 0;
    for (auto [prompt, answer] : answers) {
        ASSERT_TRUE(WAIT_OUTPUT(child, prompt, seen)) << prompt << ::testing::PrintToString(child.OUTPUT);
        // find from seen gives the start of the prompt that WAIT_OUTPUT has just found.
        seen = child.OUTPUT.find(prompt, seen);
        TYPE(child, answer);
    }
}

// Has the program read big.dat in dir as its data file, and waits until it
// is 64 MB into the file.
static void START_READING(CHILD& child, const std::string& dir, const std::string& path) {
    START_ON_PTY(child, dir);
    // From file, its name, names in the file, no echo: the reading starts.
    ANSWER(child, {{"FROM", "\r"}, {"NAME?", "big.dat\r"}, {"ALREADY", "\r"}, {"ECHO", "\r"}});
    auto start = std::chrono::steady_clock::now();
    // 64LL << 20 is 67,108,864 bytes into the file, so the signal comes while the reading is under
    // way.
    while (FILE_POSITION(child.PID, path) < (64LL << 20)) {
        ASSERT_LT(ELAPSED_MS(start), CHILD_WAIT_MS) << "the reading does not get going";
        PUMP(child, 10);
    }
}

// Starts the program on a pseudo-terminal, has it read path as its data
// file, and sends sig once it is 64 MB into the file; true when it dies by
// sig within a second with the terminal as it was.
static void END_WHILE_READING(const std::string& dir, const std::string& path, int sig) {
    CHILD child;
    START_READING(child, dir, path);
    if (::testing::Test::HasFatalFailure()) return;

    kill(child.PID, sig);
    auto signalled = std::chrono::steady_clock::now();
    long ms = -1;
    // ms stays -1 until waitpid reaps the child; the loop gives up after CHILD_WAIT_MS.
    while (ms < 0 && ELAPSED_MS(signalled) < CHILD_WAIT_MS) {
        if (waitpid(child.PID, &child.STATUS, WNOHANG) == child.PID) ms = ELAPSED_MS(signalled);
        PUMP(child, 5);
    }
    ASSERT_GE(ms, 0) << "still reading after the signal";
    // The status is already collected by waitpid at this point.
    child.EXITED = true;
    ASSERT_TRUE(WAIT_EXIT(child));  // the rest of the output
    // The death must come within 1000 ms of the signal.
    EXPECT_LT(ms, 1000);
    ASSERT_TRUE(WIFSIGNALED(child.STATUS));
    EXPECT_EQ(WTERMSIG(child.STATUS), sig);
    termios after{};
    tcgetattr(child.SLAVE, &after);
    // The mode read on the slave side must equal the one from before the program started.
    EXPECT_TRUE(SAME_MODE(child.FIRST_MODE, after)) << "terminal settings restored";
    std::size_t leave = child.OUTPUT.rfind("\x1b[?1049l");
    ASSERT_NE(leave, std::string::npos) << "alternate screen left";
    // The last leave of the alternate screen must come after its last entry.
    EXPECT_GT(leave, child.OUTPUT.rfind("\x1b[?1049h"));
}

// The same with the keys from a pipe (teletype): all answers at once.
static void END_WHILE_READING_FROM_PIPES(const std::string& dir, const std::string& path, int sig) {
    CHILD child;
    int in[2], out[2];
    ASSERT_EQ(pipe(in), 0);
    ASSERT_EQ(pipe(out), 0);
    std::fflush(nullptr);
    child.PID = fork();
    if (child.PID == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
        // No core file from the child; SIGQUIT, which dumps core by default, is not among the pipe
        // cases.
        rlimit no_core{0, 0};
        setrlimit(RLIMIT_CORE, &no_core);
        // 126 marks a failed change to dir, 127 a failed exec.
        if (chdir(dir.c_str()) != 0) _exit(126);
        execl(KIRVANEL_BINARY, "kirvanel", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    child.TO_CHILD = in[1];
    child.FROM_CHILD = out[0];
    // All answers at once, one per line: y for input from a file, the data file name, then two
    // empty answers.
    TYPE(child, "y\nbig.dat\n\n\n");
    auto start = std::chrono::steady_clock::now();
    while (FILE_POSITION(child.PID, path) < (64LL << 20)) {
        ASSERT_LT(ELAPSED_MS(start), CHILD_WAIT_MS) << "the reading does not get going" << child.OUTPUT;
        PUMP(child, 10);
    }
    kill(child.PID, sig);
    auto signalled = std::chrono::steady_clock::now();
    long ms = -1;
    while (ms < 0 && ELAPSED_MS(signalled) < CHILD_WAIT_MS) {
        if (waitpid(child.PID, &child.STATUS, WNOHANG) == child.PID) ms = ELAPSED_MS(signalled);
        PUMP(child, 5);
    }
    ASSERT_GE(ms, 0) << "still reading after the signal";
    child.EXITED = true;
    EXPECT_LT(ms, 1000);
    ASSERT_TRUE(WIFSIGNALED(child.STATUS));
    EXPECT_EQ(WTERMSIG(child.STATUS), sig);
}

TEST_F(ProgramEnds, AHugeSparseDataFileEndsWithinASecondOfAnEndSignalWithTheTerminalRestored) {
    const std::string path = DIR + "/big.dat";
    { std::ofstream create(path); }
    // 20LL << 30 bytes is 20 GiB; truncate makes the file sparse, so it takes no disk space and
    // reads as zeros far longer than the test waits.
    ASSERT_EQ(truncate(path.c_str(), 20LL << 30), 0) << "a 20 GB sparse file";
    // Each signal gets a fresh run on a new terminal over the same file.
    for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(sig);
        END_WHILE_READING(DIR, path, sig);
    }
}

TEST_F(ProgramEnds, AHugeSparseDataFileEndsWithinASecondOfAnEndSignalWithKeysFromAPipe) {
    const std::string path = DIR + "/big.dat";
    { std::ofstream create(path); }
    ASSERT_EQ(truncate(path.c_str(), 20LL << 30), 0) << "a 20 GB sparse file";
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sig);
        END_WHILE_READING_FROM_PIPES(DIR, path, sig);
    }
}

TEST_F(ProgramEnds, AnEndSignalEndsTheWaitForTheSpoolerWithinASecond) {
    // A spooler that takes five seconds to take the report.
    std::filesystem::create_directory(DIR + "/bin");
    {
        std::ofstream lp(DIR + "/bin/lp");
        lp << "#!/bin/sh\nexec /bin/sleep 5\n";
    }
    ASSERT_EQ(chmod((DIR + "/bin/lp").c_str(), 0755), 0);
    const char* path = getenv("PATH");
    std::string saved = path ? path : "";
    setenv("PATH", (DIR + "/bin").c_str(), 1);
    CHILD child;
    START_CHILD(
        child,
        [] {
            // The end handler reports END;, so "SPOOLING;END;" shows that it ran and that SPOOLED;
            // was never reached.
            ADD_END_HANDLER([] { REPORT("END;"); });
            int fd = -1;
            // 98 marks a spool file that could not be opened.
            if (!OPEN_SPOOL_FILE(fd)) _exit(98);
            ssize_t ignored = write(fd, "REPORT\r\n", 8);
            (void)ignored;
            REPORT("SPOOLING;");
            SPOOL_TO_PRINTER(fd);
            REPORT("SPOOLED;");
        },
        0);
    // PATH is restored once the child is started.
    setenv("PATH", saved.c_str(), 1);
    ASSERT_TRUE(WAIT_REPORT(child, "SPOOLING;"));
    kill(child.PID, SIGTERM);
    auto signalled = std::chrono::steady_clock::now();
    ASSERT_TRUE(WAIT_EXIT(child));
    // The wait for lp must give way to the signal within a second, not after the script's five
    // seconds.
    EXPECT_LT(ELAPSED_MS(signalled), 1000);
    ASSERT_TRUE(WIFSIGNALED(child.STATUS));
    EXPECT_EQ(WTERMSIG(child.STATUS), SIGTERM);
    EXPECT_EQ(child.REPORTED, "SPOOLING;END;");
}

TEST_F(ProgramEnds, AReportBeyondTheFileSizeLimitGivesTheDeviceMessageAndARestoredTerminal) {
    std::filesystem::copy_file(std::string(KIRVANEL_SOURCE_DIR) + "/examples/sample.dat",
                               DIR + "/sample.dat");
    CHILD child;
    START_ON_PTY(child, DIR, 64);  // as after `ulimit -f`, in bytes
    ANSWER(child, {{"FROM", "\r"},
                   {"NAME?", "sample.dat\r"},
                   {"ALREADY", "\r"},
                   {"ECHO", "\r"},
                   {"OUTPUT", "out.lst\r"},
                   {"FORMFEED", "\r"},
                   {"MARGIN", "\r"},
                   {"OBSERVATIONS", "y\r"}});
    ASSERT_TRUE(WAIT_EXIT(child));
    // Going beyond the limit counts as a failed write, not as a death by SIGXFSZ: the program
    // exits with code 0.
    ASSERT_TRUE(WIFEXITED(child.STATUS)) << "not killed by the limit";
    EXPECT_EQ(WEXITSTATUS(child.STATUS), 0);
    termios after{};
    tcgetattr(child.SLAVE, &after);
    EXPECT_TRUE(SAME_MODE(child.FIRST_MODE, after)) << "terminal settings restored";
    std::size_t leave = child.OUTPUT.rfind("\x1b[?1049l");
    ASSERT_NE(leave, std::string::npos) << "alternate screen left";
    EXPECT_GT(leave, child.OUTPUT.rfind("\x1b[?1049h"));
    // The device message is shown after the alternate screen is left.
    EXPECT_NE(child.OUTPUT.find("I/O error: Device not ready or is full\r\n", leave), std::string::npos)
        << ::testing::PrintToString(child.OUTPUT.substr(leave));
    // The file holds exactly the 64 bytes the limit let through.
    EXPECT_EQ(std::filesystem::file_size(DIR + "/out.lst"), 64U);
}

TEST_F(ProgramEnds, AStopDuringLongWorkComesAtOnceAndTheWorkGoesOnWhenContinued) {
    const std::string path = DIR + "/big.dat";
    { std::ofstream create(path); }
    ASSERT_EQ(truncate(path.c_str(), 20LL << 30), 0) << "a 20 GB sparse file";
    CHILD child;
    START_READING(child, DIR, path);
    if (HasFatalFailure()) return;
    // SIGTSTP stops the program while it reads; the stop must come within a second.
    kill(child.PID, SIGTSTP);
    auto signalled = std::chrono::steady_clock::now();
    ASSERT_TRUE(WAIT_STOPPED(child));
    EXPECT_LT(ELAPSED_MS(signalled), 1000);
    termios stopped{};
    tcgetattr(child.SLAVE, &stopped);
    // While stopped, the terminal is back in the mode it had before the program started.
    EXPECT_TRUE(SAME_MODE(child.FIRST_MODE, stopped)) << "the terminal given back while stopped";
    std::size_t leave = child.OUTPUT.rfind("\x1b[?1049l");
    ASSERT_NE(leave, std::string::npos) << "alternate screen left";
    EXPECT_GT(leave, child.OUTPUT.rfind("\x1b[?1049h"));
    long long stopped_at = FILE_POSITION(child.PID, path);
    PUMP(child, 100);
    // 100 ms of pumping must leave the file position where the stop found it.
    EXPECT_EQ(FILE_POSITION(child.PID, path), stopped_at) << "no reading while stopped";

    kill(child.PID, SIGCONT);
    // On SIGCONT the program enters the alternate screen again, after the point where it left it.
    ASSERT_TRUE(WAIT_OUTPUT(child, "\x1b[?1049h", leave)) << "the screen again";
    auto continued = std::chrono::steady_clock::now();
    while (FILE_POSITION(child.PID, path) <= stopped_at) {
        ASSERT_LT(ELAPSED_MS(continued), CHILD_WAIT_MS) << "the reading does not go on";
        PUMP(child, 10);
    }
    termios raw{};
    tcgetattr(child.SLAVE, &raw);
    // ECHO, ICANON and ISIG cleared: keys arrive one by one, unechoed, and control keys reach the
    // program as bytes.
    EXPECT_FALSE(raw.c_lflag & (ECHO | ICANON | ISIG)) << "raw mode again";
    // SIGTERM then ends the run, and the terminal must once more be as it was at the start.
    kill(child.PID, SIGTERM);
    ASSERT_TRUE(WAIT_EXIT(child));
    ASSERT_TRUE(WIFSIGNALED(child.STATUS));
    EXPECT_EQ(WTERMSIG(child.STATUS), SIGTERM);
    termios after{};
    tcgetattr(child.SLAVE, &after);
    EXPECT_TRUE(SAME_MODE(child.FIRST_MODE, after)) << "terminal settings restored";
}
