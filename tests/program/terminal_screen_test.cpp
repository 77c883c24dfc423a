// The program itself on a pseudo-terminal, its output fed to an emulated
// terminal: after many answers at a full text window the terminal shows the
// frame and the lines of the dialogue as the transcript of the same answers
// has them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/terminal_child.h"
#include "support/session_runner.h"
#include "support/vt_screen.h"

namespace {

// The text of an emulated row, in code page 437, trailing blanks removed.
std::string ROW_TEXT(const VT_SCREEN& vt, int row) {
    std::string utf8;
    for (int c = 1; c <= vt.COLS; c++) APPEND_UTF8(utf8, vt.CELLS[row][c].CH);
    TEXT text = CP437(utf8);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Feeds the output to the emulator until the cursor's row shows the question.
bool WAIT_QUESTION(CHILD& child, VT_SCREEN& vt, std::size_t& fed, const std::string& text) {
    auto start = std::chrono::steady_clock::now();
    for (;;) {
        VT_FEED(vt, child.OUTPUT.substr(fed));
        fed = child.OUTPUT.size();
        if (ROW_TEXT(vt, vt.ROW) == text) return true;
        if (ELAPSED_MS(start) > CHILD_WAIT_MS) return false;
        PUMP(child, 20);
    }
}

// The lines of a transcript, trailing blanks removed as from screen rows.
std::vector<std::string> LINES(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string line = text.substr(start, end - start);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

TEST(TerminalScreen, AfterAnswersAtAFullWindowTheTerminalShowsTheDialogue) {
    std::string dir = MAKE_TEMP_DIR();
    CHILD child;
    START_ON_PTY(child, dir);
    VT_SCREEN vt;
    VT_RESET(vt);
    std::size_t fed = 0;
    // From a file; names of files that are not there, each refused, then
    // the defaults of the questions that follow: the window scrolls by one
    // or two rows at a time.
    std::string keys;
    struct {
        const char* QUESTION;
        std::string ANSWER;
    } steps[] = {{"INPUT FROM FILE (n,Y)?", "\r"},
                 {"INPUT FILE NAME?", "f\r"},
                 {"DIRECTORY (N,y)?", "\r"},
                 {"AGAIN (from beginning) (n,Y)?", "\r"}};
    for (int round = 1; round <= 6; round++) {
        for (const auto& step : steps) {
            ASSERT_TRUE(WAIT_QUESTION(child, vt, fed, step.QUESTION))
                << round << ": " << ROW_TEXT(vt, vt.ROW);
            std::string answer = step.ANSWER == "f\r" ? "f" + std::to_string(round) + "\r" : step.ANSWER;
            TYPE(child, answer);
            keys += answer;
        }
    }
    ASSERT_TRUE(WAIT_QUESTION(child, vt, fed, "INPUT FROM FILE (n,Y)?"));
    EXPECT_TRUE(vt.UNKNOWN.empty()) << vt.UNKNOWN[0];
    EXPECT_EQ(vt.BOTTOM, 25) << "the whole screen scrolls again";
    EXPECT_NE(child.OUTPUT.find("\x1b[4;24r"), std::string::npos) << "the window scrolled in the terminal";

    // The header and the green status row stand; the window is yellow on black.
    EXPECT_EQ(ROW_TEXT(vt, 1).rfind("KIRVANEL: multiple regression", 0), 0u) << ROW_TEXT(vt, 1);
    EXPECT_EQ(ROW_TEXT(vt, 3), std::string(80, '-'));
    for (int c = 1; c <= 80; c++) {
        EXPECT_EQ(vt.CELLS[25][c].BG, 2) << "status row, column " << c;
        for (int r = 4; r <= 24; r++) {
            ASSERT_EQ(vt.CELLS[r][c].BG, 0) << r << ";" << c;
            bool blank = vt.CELLS[r][c].CH == U' ';
            ASSERT_TRUE(blank || vt.CELLS[r][c].FG == 11) << r << ";" << c << " bright yellow";
        }
    }
    // Rows 4 to 23 are twenty lines in a row of the transcript.
    SESSION_RESULT run = RUN_SESSION({}, keys, dir);
    std::vector<std::string> transcript = LINES(CP437(run.TRANSCRIPT));
    std::vector<std::string> shown;
    for (int r = 4; r <= 23; r++) shown.push_back(ROW_TEXT(vt, r));
    bool found = false;
    for (std::size_t first = 0; first + shown.size() <= transcript.size() && !found; first++)
        found = std::equal(shown.begin(), shown.end(), transcript.begin() + static_cast<long>(first));
    std::string screen;
    for (const std::string& row : shown) screen += row + "\n";
    EXPECT_TRUE(found) << "the terminal shows:\n" << screen << "the transcript:\n" << run.TRANSCRIPT;
    EXPECT_EQ(shown.back(), "AGAIN (from beginning) (n,Y)?");
    REMOVE_TREE(dir);
}

}  // namespace
