// The terminal front end on a real pseudo-terminal.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/console.h"
#include "platform/halt.h"
#include "platform/terminal_render.h"
#include "report/format.h"
#include "terminal_child.h"

namespace {

// The child's tiny program: a prompt, then every key is reported and shown
// as its number until Enter; 's' asks for sixel, 'A' crashes.
void ECHO_KEYS() {
    ADD_END_HANDLER([] { REPORT("END;"); });
    WINDOW(1, 4, 80, 24);  // the program's text window
    CON_WRITE("KEYS: ");
    for (;;) {
        int key = READ_KEY();
        REPORT(std::to_string(key) + ",");
        if (key == 13) break;
        if (key == 's') REPORT(TERMINAL_HAS_SIXEL() ? "SIXEL;" : "NOSIXEL;");
        if (key == 'A') std::abort();
        CON_WRITE(INT_TEXT(key) + " ");
    }
    CON_WRITELN();
    CON_WRITELN(" DATE: TODAY   ELAPSED: 00:00:01.00");
    PROGRAM_END(0);
}

bool SAME_MODE(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::equal(std::begin(a.c_cc), std::end(a.c_cc), std::begin(b.c_cc));
}

struct PtyTest : ::testing::Test {
    CHILD CHILD_PROCESS;
    termios BEFORE{};
    void START(int rows = 25, int cols = 80) {
        START_CHILD(CHILD_PROCESS, ECHO_KEYS, rows, cols);
        ASSERT_GT(CHILD_PROCESS.PID, 0);
        BEFORE = CHILD_PROCESS.FIRST_MODE;
    }
    void EXPECT_TERMINAL_RESTORED() {
        termios after{};
        tcgetattr(CHILD_PROCESS.SLAVE, &after);
        EXPECT_TRUE(SAME_MODE(BEFORE, after)) << "terminal settings restored";
        std::size_t leave = CHILD_PROCESS.OUTPUT.rfind("\x1b[?1049l");
        EXPECT_NE(leave, std::string::npos) << "alternate screen left";
        EXPECT_GT(leave, CHILD_PROCESS.OUTPUT.rfind("\x1b[?1049h"));
        EXPECT_NE(CHILD_PROCESS.OUTPUT.find("\x1b[?25h", CHILD_PROCESS.OUTPUT.rfind("\x1b[?25l")),
                  std::string::npos)
            << "cursor shown";
    }
};

TEST_F(PtyTest, RawKeysArriveDecodedAndTheTerminalIsRestoredAtTheEnd) {
    START();
    ASSERT_TRUE(WAIT_OUTPUT(CHILD_PROCESS, "KEYS: "));
    termios raw{};
    tcgetattr(CHILD_PROCESS.SLAVE, &raw);
    EXPECT_FALSE(raw.c_lflag & (ECHO | ICANON | ISIG));
    EXPECT_FALSE(raw.c_iflag & (IXON | ICRNL));
    std::size_t typed_at = CHILD_PROCESS.OUTPUT.size();
    TYPE(CHILD_PROCESS, "\x03x\x1b[A\x1bOH\x1b[3~\xC3\xA4\x7f");
    ASSERT_TRUE(WAIT_REPORT(CHILD_PROCESS, "8,"));
    TYPE(CHILD_PROCESS, "\x1b");  // a lone Esc comes after its time-out
    ASSERT_TRUE(WAIT_REPORT(CHILD_PROCESS, "27,"));
    TYPE(CHILD_PROCESS, "\r");
    ASSERT_TRUE(WAIT_EXIT(CHILD_PROCESS));
    EXPECT_EQ(CHILD_PROCESS.REPORTED, "3,120,0,72,0,71,0,83,132,8,27,13,END;");
    ASSERT_TRUE(WIFEXITED(CHILD_PROCESS.STATUS));
    EXPECT_EQ(WEXITSTATUS(CHILD_PROCESS.STATUS), 0);
    std::string shown = CHILD_PROCESS.OUTPUT.substr(typed_at);
    EXPECT_EQ(shown.find('x'), std::string::npos) << "no echo";
    EXPECT_EQ(shown.find("^C"), std::string::npos) << "no echo";
    EXPECT_NE(shown.find("120"), std::string::npos) << "the keys shown as numbers";
    EXPECT_TERMINAL_RESTORED();
    // The closing line stays on the normal screen.
    std::string after_leave = CHILD_PROCESS.OUTPUT.substr(CHILD_PROCESS.OUTPUT.rfind("\x1b[?1049l"));
    EXPECT_NE(after_leave.find(" DATE: TODAY   ELAPSED: 00:00:01.00\r\n"), std::string::npos)
        << ::testing::PrintToString(after_leave);
}

TEST_F(PtyTest, SigtermWhileWaitingForAKeyRestoresAndDiesBySigterm) {
    START();
    ASSERT_TRUE(WAIT_OUTPUT(CHILD_PROCESS, "KEYS: "));
    kill(CHILD_PROCESS.PID, SIGTERM);
    ASSERT_TRUE(WAIT_EXIT(CHILD_PROCESS));
    ASSERT_TRUE(WIFSIGNALED(CHILD_PROCESS.STATUS));
    EXPECT_EQ(WTERMSIG(CHILD_PROCESS.STATUS), SIGTERM);
    EXPECT_EQ(CHILD_PROCESS.REPORTED, "END;") << "end handlers ran first";
    EXPECT_TERMINAL_RESTORED();
}

TEST_F(PtyTest, CrashRestoresTheTerminalAndDiesByTheSameSignal) {
    START();
    ASSERT_TRUE(WAIT_OUTPUT(CHILD_PROCESS, "KEYS: "));
    TYPE(CHILD_PROCESS, "A");
    ASSERT_TRUE(WAIT_EXIT(CHILD_PROCESS));
    ASSERT_TRUE(WIFSIGNALED(CHILD_PROCESS.STATUS));
    EXPECT_EQ(WTERMSIG(CHILD_PROCESS.STATUS), SIGABRT);
    EXPECT_TERMINAL_RESTORED();
}

TEST_F(PtyTest, SixelAnnouncedInTheReplyToTheQuerySentAtStart) {
    START();
    ASSERT_TRUE(WAIT_OUTPUT(CHILD_PROCESS, "\x1b[c"));
    TYPE(CHILD_PROCESS, "\x1b[?62;4;22c");
    TYPE(CHILD_PROCESS, "s\r");
    ASSERT_TRUE(WAIT_EXIT(CHILD_PROCESS));
    EXPECT_EQ(CHILD_PROCESS.REPORTED, "115,SIXEL;13,END;") << "the reply is no key";
}

TEST_F(PtyTest, NoReplyMeansNoSixelAfterAShortWait) {
    START();
    ASSERT_TRUE(WAIT_OUTPUT(CHILD_PROCESS, "KEYS: "));
    auto start = std::chrono::steady_clock::now();
    TYPE(CHILD_PROCESS, "s");
    ASSERT_TRUE(WAIT_REPORT(CHILD_PROCESS, "NOSIXEL;"));
    EXPECT_LT(ELAPSED_MS(start), 2000);
    TYPE(CHILD_PROCESS, "\r");
    ASSERT_TRUE(WAIT_EXIT(CHILD_PROCESS));
}

TEST_F(PtyTest, SmallTerminalWaitsForEnlargingThenDrawsTheScreen) {
    START(20, 60);
    ASSERT_TRUE(WAIT_OUTPUT(CHILD_PROCESS, ENLARGE_REQUEST));
    TYPE(CHILD_PROCESS, "a");
    PUMP(CHILD_PROCESS, 150);
    EXPECT_EQ(CHILD_PROCESS.REPORTED, "") << "the program waits while the screen cannot be shown";
    EXPECT_EQ(CHILD_PROCESS.OUTPUT.find("KEYS: "), std::string::npos);
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    ioctl(CHILD_PROCESS.TO_CHILD, TIOCSWINSZ, &size);
    ASSERT_TRUE(WAIT_OUTPUT(CHILD_PROCESS, "KEYS: "));
    ASSERT_TRUE(WAIT_REPORT(CHILD_PROCESS, "97,"));
    TYPE(CHILD_PROCESS, "\r");
    ASSERT_TRUE(WAIT_EXIT(CHILD_PROCESS));
    EXPECT_TERMINAL_RESTORED();
}

}  // namespace
