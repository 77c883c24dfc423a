/*
 * Checks the fixed frame of the 80 by 25 screen: a two-line header with a rule on rows 1 to 3, a
 * status line on row 25, and a text window on rows 4 to 24 between them. Each test starts from
 * RESET_TEST_STATE, so START_FRAME or FRAME_AFTER_GRAPHICS must build the whole frame on their
 * own. EXPECT_FRAME_INTACT is the shared check, run after normal writing, after scrolling, and
 * after a graphics display has overwritten everything.
 */
#include "program/frame.h"
#include "dialogue/screen.h"
#include "platform/console.h"
#include "platform/frontend.h"
#include "platform/memory_console.h"
#include "support/memory_session.h"

#include <gtest/gtest.h>

namespace {

const TEXT HEADER_ROW_1 = "KIRVANEL: multiple regression, Ver 1.9";
const TEXT HEADER_ROW_2 = "    23-Dec-90";
// Eighty dashes, the full width of a row, as row 3 must show them.
const TEXT RULE(80, '-');

// SCREEN_ROW_TEXT gives a row without its trailing blanks (an empty window row reads ""), so the
// status text is trimmed the same way before the two are compared.
TEXT TRIM_STATUS() {
    TEXT text = STATUS_TEXT_LINE;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Every one of the 80 columns of row 25 must carry the status colours, not only the cells that
// hold text.
void EXPECT_FRAME_INTACT() {
    EXPECT_EQ(SCREEN_ROW_TEXT(1), HEADER_ROW_1);
    EXPECT_EQ(SCREEN_ROW_TEXT(2), HEADER_ROW_2);
    EXPECT_EQ(SCREEN_ROW_TEXT(3), RULE);
    EXPECT_EQ(SCREEN_ROW_TEXT(25), TRIM_STATUS());
    for (int col = 1; col <= 80; col++) {
        EXPECT_EQ(SCREEN.CELLS[25][col].FG, STATUS_TEXT) << col;
        EXPECT_EQ(SCREEN.CELLS[25][col].BG, STATUS_BACK) << col;
        EXPECT_EQ(SCREEN.CELLS[1][col].BG, NORMAL_BACK) << col;
    }
    EXPECT_EQ(SCREEN.CELLS[1][1].FG, NORMAL_TEXT);
}

TEST(ScreenFrame, StartFrameLeavesTheTextWindowReadyAtRowFour) {
    RESET_TEST_STATE();
    START_FRAME();
    EXPECT_FRAME_INTACT();
    // The status text fits in 79 columns, and column 1 of row 25 stays blank.
    EXPECT_LE(STATUS_TEXT_LINE.size(), 79u);
    EXPECT_EQ(SCREEN.CELLS[25][1].CH, ' ');
    EXPECT_EQ(SCREEN.TEXT_ATTR, NORMAL_TEXT);
    EXPECT_EQ(SCREEN.BACK_ATTR, NORMAL_BACK);
    // The header and rule take rows 1 to 3, so the cursor waits at the window's first cell.
    EXPECT_EQ(SCREEN.ROW, 4);
    EXPECT_EQ(SCREEN.COL, 1);
    CON_WRITE("first");
    EXPECT_EQ(SCREEN_ROW_TEXT(4), "first");
    EXPECT_EQ(SCREEN.CELLS[4][1].FG, NORMAL_TEXT);
}

TEST(ScreenFrame, ALongReportScrollsOnlyTheTextWindow) {
    RESET_TEST_STATE();
    START_FRAME();
    for (int i = 1; i <= 40; i++) CON_WRITELN("LINE " + std::to_string(i));
    EXPECT_FRAME_INTACT();
    EXPECT_EQ(SCREEN_ROW_TEXT(4), "LINE 21");
    EXPECT_EQ(SCREEN_ROW_TEXT(23), "LINE 40");
    EXPECT_EQ(SCREEN_ROW_TEXT(24), "");
}

TEST(ScreenFrame, AfterGraphicsTheFrameIsBackAndTheWindowEmpty) {
    RESET_TEST_STATE();
    START_FRAME();
    for (int i = 1; i <= 30; i++) CON_WRITELN("LINE " + std::to_string(i));
    // What a graphics diagram leaves behind: the whole screen messed up,
    // other colours and a key still waiting.
    WINDOW(1, 1, 80, 25);
    TEXT_COLOR(3);
    TEXT_BACKGROUND(5);
    CLR_SCR();
    CON_WRITE("graphics");
    MEMORY_KEYS("x");
    // The cursor is in the full-screen window, the colours are 3 on 5, and a key is queued. The
    // call must rebuild header and status, clear rows 4 to 24 in the normal colours, set the
    // window back to rows 4 to 24 and discard the key.
    FRAME_AFTER_GRAPHICS();
    EXPECT_FRAME_INTACT();
    for (int row = 4; row <= 24; row++) EXPECT_EQ(SCREEN_ROW_TEXT(row), "") << row;
    EXPECT_EQ(SCREEN.CELLS[10][10].BG, NORMAL_BACK);
    EXPECT_EQ(SCREEN.ROW, 4);
    EXPECT_EQ(SCREEN.COL, 1);
    EXPECT_EQ(SCREEN.WIN_TOP, 4);
    EXPECT_EQ(SCREEN.WIN_BOTTOM, 24);
    EXPECT_TRUE(KEY_QUEUE_EMPTY());
}

TEST(ScreenFrame, VersionLines) {
    RESET_TEST_STATE();
    // No START_FRAME is called, so output begins on row 1. VERSION_BLOCK puts the date on a line
    // of its own, right-aligned in 11 columns: 23-Dec-90 gets two leading blanks and 1-1-1 gets
    // six. A 15-character date is neither padded nor cut.
    VERSION_LINE("KIRVANEL", "1.9", "23-Dec-90");
    VERSION_BLOCK("KIRVANEL: multiple regression", "1.9", "23-Dec-90");
    VERSION_BLOCK("T", "2", "1-1-1");
    VERSION_BLOCK("T", "2", "a date too long");
    EXPECT_EQ(SCREEN_TEXT(1, 8),
              "KIRVANEL, (Ver. 1.9) 23-Dec-90\n"
              "KIRVANEL: multiple regression, (Ver. 1.9)\n"
              "  23-Dec-90\n"
              "T, (Ver. 2)\n"
              "      1-1-1\n"
              "T, (Ver. 2)\n"
              "a date too long\n");
}

}  // namespace
