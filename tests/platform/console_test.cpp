#include "platform/console.h"
#include "platform/memory_console.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "support/memory_session.h"

TEST(ConsoleModel, WritesWrapsAndScrollsInsideTheWindow) {
    RESET_TEST_STATE();
    TEXT_MODE();
    CON_WRITELN("HEADER");
    WINDOW(1, 4, 80, 24);
    TEXT_COLOR(14);
    for (int i = 1; i <= 25; i++) CON_WRITELN("LINE " + std::to_string(i));
    EXPECT_EQ(SCREEN_ROW_TEXT(1), "HEADER");
    EXPECT_EQ(SCREEN_ROW_TEXT(4), "LINE 6");
    EXPECT_EQ(SCREEN_ROW_TEXT(23), "LINE 25");
    EXPECT_EQ(SCREEN_ROW_TEXT(24), "");
    EXPECT_EQ(SCREEN.CELLS[4][1].FG, 14);
    CLR_SCR();
    CON_WRITE(TEXT(80, '-'));
    EXPECT_EQ(WHERE_Y(), 2);
    EXPECT_EQ(WHERE_X(), 1);
}

TEST(ConsoleModel, BellCountsAndScriptedKeysArriveInOrder) {
    RESET_TEST_STATE();
    CON_WRITE("\a");
    EXPECT_EQ(SCREEN.BEEPS, 1);
    MEMORY_KEYS("a");
    MEMORY_EXTENDED_KEY(KEY_UP);
    EXPECT_TRUE(KEY_PRESSED());
    EXPECT_EQ(READ_KEY(), 'a');
    EXPECT_EQ(READ_KEY(), 0);
    EXPECT_EQ(READ_KEY(), KEY_UP);
    EXPECT_EQ(RUN_PROGRAM_PIECE([] { READ_KEY(); }), 0);
}

TEST(Cp437, TranslatesBothWays) {
    EXPECT_EQ(CP437("R²"), "R\xFD");
    EXPECT_EQ(CP437("«═╝"), "\xAE\xCD\xBC");
    EXPECT_EQ(UTF8_FROM_CP437("\x84\x8E"), "äÄ");
}
