// An end of the program while a graphics diagram is shown on a real
// pseudo-terminal: what stays in the shell is what the user saw.
#include <gtest/gtest.h>

#include <csignal>

#include "diagrams/graph_startup.h"
#include "platform/console.h"
#include "platform/graph.h"
#include "platform/terminal_child.h"
#include "program/frame.h"

namespace {

// The frame, a line of the dialogue, then a graphics diagram's start-up and
// its wait for the key that ends it.
void DIAGRAM_AWAITING_ITS_KEY() {
    START_FRAME();
    CON_WRITELN("SCATTER DIAGRAM OF Y AGAINST X");
    bool useCga = true;
    int result = 0;
    REGISTER_DRIVERS();
    START_GRAPHICS(useCga, result);
    LINE(0, 0, GET_MAX_X(), GET_MAX_Y());
    REPORT("DRAWN;");
    WAIT_FOR_KEY();
    REPORT("KEY;");
}

TEST(GraphicsEnd, AnEndSignalDuringADiagramLeavesNoStartUpLinesInTheShell) {
    for (int sig : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(sig);
        CHILD child;
        START_CHILD(child, DIAGRAM_AWAITING_ITS_KEY);
        ASSERT_TRUE(WAIT_OUTPUT(child, "USE CGA GRAPHICS"));
        TYPE(child, "\r");
        ASSERT_TRUE(WAIT_REPORT(child, "DRAWN;"));
        // The picture: the terminal erased to black, the diagonal drawn.
        std::size_t asked = child.OUTPUT.find("USE CGA GRAPHICS");
        ASSERT_TRUE(WAIT_OUTPUT(child, "\x1b[0;97;40m\x1b[?25l\x1b[2J", asked));
        kill(child.PID, sig);
        ASSERT_TRUE(WAIT_EXIT(child));
        ASSERT_TRUE(WIFSIGNALED(child.STATUS));
        EXPECT_EQ(WTERMSIG(child.STATUS), sig);
        std::size_t leave = child.OUTPUT.rfind("\x1b[?1049l");
        ASSERT_NE(leave, std::string::npos);
        std::string shell = child.OUTPUT.substr(leave + 8);
        // The start-up lines were written under the picture and never shown;
        // the lines the user saw last as text were the question.
        for (const char* stale : {"Sorry", "Graphics hardware detected", "Try enter"})
            EXPECT_EQ(shell.find(stale), std::string::npos)
                << stale << ": " << ::testing::PrintToString(shell);
        EXPECT_EQ(shell, "SCATTER DIAGRAM OF Y AGAINST X\r\nUSE CGA GRAPHICS (n,Y)?\r\n")
            << ::testing::PrintToString(shell);
    }
}

}  // namespace
