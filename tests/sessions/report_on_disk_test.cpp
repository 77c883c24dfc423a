// Whole-program sessions about the report on disk: a folder as a new user has
// it (long names with blanks, names that begin like devices), and the report
// seen from another window while the program waits at a question and after it
// was killed by a crash signal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>

#include "support/session_runner.h"

namespace {

const std::string EXAMPLES = std::string(KIRVANEL_SOURCE_DIR) + "/examples/";
const std::string GOLDEN = std::string(KIRVANEL_SOURCE_DIR) + "/tests/sessions/golden/";

// The program on pipes, answers given when the test chooses.
struct LIVE_SESSION {
    pid_t PID = -1;
    int IN = -1, OUT = -1;
    std::string TRANSCRIPT;

    void START(const std::string& workDir) {
        int in[2], out[2];
        ASSERT_EQ(pipe(in), 0);
        ASSERT_EQ(pipe(out), 0);
        PID = fork();
        ASSERT_GE(PID, 0);
        if (PID == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            dup2(out[1], 2);
            for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
            if (chdir(workDir.c_str()) != 0) _exit(126);
            execl(KIRVANEL_BINARY, KIRVANEL_BINARY, static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        IN = in[1];
        OUT = out[0];
    }

    void TYPE(const std::string& text) const {
        ASSERT_EQ(write(IN, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }

    // Reads the transcript until it holds the text; false after the time-out.
    bool AWAIT(const std::string& text, int timeoutSeconds = 30) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
        while (TRANSCRIPT.find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            pollfd wait{OUT, POLLIN, 0};
            if (poll(&wait, 1, 100) <= 0) continue;
            char buffer[4096];
            ssize_t n = read(OUT, buffer, sizeof buffer);
            if (n <= 0) return false;
            TRANSCRIPT.append(buffer, static_cast<std::size_t>(n));
        }
        return true;
    }

    // How the program ended: exit code, or 128 + the signal.
    int FINISH() {
        close(IN);
        AWAIT("\x01never", 30);  // drain the output until it closes
        close(OUT);
        int status = 0;
        waitpid(PID, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
};

}  // namespace

// The report must be on disk, complete up to the last section the screen
// announced, while the program waits for an answer — and still so when a
// crash signal from outside ends it there.
TEST(ReportOnDisk, CompleteWhileWaitingAndAfterACrashSignal) {
    const std::string dir = "/tmp/kirvanel-sessions/abort_keeps_report";
    REMOVE_TREE(dir);
    MAKE_DIRS(dir);
    WRITE_FILE(dir + "/sample.dat", READ_FILE(EXAMPLES + "sample.dat"));
    // The same answers as the session whose key input ends after the
    // regression estimates, so the same report is expected.
    const std::string expected = READ_FILE(GOLDEN + "abort_keeps_report.part.txt");
    LIVE_SESSION session;
    session.START(dir);
    session.TYPE("\nsample.dat\n\n\npart.txt\n\n\ny\nn\nY\nX1 X2\n");
    ASSERT_TRUE(session.AWAIT("REGRESSION ESTIMATES WRITTEN TO FILE")) << session.TRANSCRIPT;
    // The program now waits at the residuals question.
    EXPECT_EQ(MASK_CLOCK(READ_FILE(dir + "/part.txt")), expected);
    ASSERT_EQ(kill(session.PID, SIGSEGV), 0);
    EXPECT_EQ(session.FINISH(), 128 + SIGSEGV);
    EXPECT_EQ(MASK_CLOCK(READ_FILE(dir + "/part.txt")), expected);
    REMOVE_TREE(dir);
}

// A new user's folder: data files with a blank in the name or named like a
// device with an extension are read as data, and the report keeps the name
// and letter case typed, with "R²" readable in UTF-8.
TEST(ReportOnDisk, ANewUsersFolder) {
    const std::string dir = "/tmp/kirvanel-sessions/new_user";
    REMOVE_TREE(dir);
    MAKE_DIRS(dir);
    const std::string sample = READ_FILE(EXAMPLES + "sample.dat");
    for (const char* name : {"measurements 2026.dat", "con.dat", "aux.txt"})
        WRITE_FILE(dir + "/" + name, sample);
    const std::string analysis = "\n\ny\ny\ny\nx1 x2\ny\nn\nn\nEND\n";
    const std::string input = "\nmeasurements 2026.dat\n\n\nResults Q4.txt\n" + analysis + "y\n" +
                              "\ncon.dat\n\n\ncon report.txt\n" + analysis + "y\n" +
                              "\naux.txt\n\n\naux report.txt\n" + analysis + "n\n";
    SESSION_RESULT result = RUN_SESSION({}, input, dir);
    EXPECT_EQ(result.EXIT_CODE, 0);
    EXPECT_GOLDEN("new_user.transcript", MASK_CLOCK(result.TRANSCRIPT));
    const std::string report = READ_FILE(dir + "/Results Q4.txt");
    EXPECT_GOLDEN("new_user.Results Q4.txt", MASK_CLOCK(report));
    EXPECT_NE(report.find("COEFFICIENT OF DETERMINATION R\xC2\xB2 ="), std::string::npos);
    EXPECT_NE(access((dir + "/results q4.txt").c_str(), F_OK), 0) << "created in the letter case typed";
    for (const char* name : {"con report.txt", "aux report.txt"}) {
        const std::string other = READ_FILE(dir + "/" + name);
        EXPECT_NE(other.find("COEFFICIENT OF DETERMINATION R\xC2\xB2 =        0.9961"), std::string::npos)
            << name;
    }
    REMOVE_TREE(dir);
}
