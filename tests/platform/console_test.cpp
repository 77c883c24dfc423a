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

// Runs of printable ASCII go into UTF-8 whole, every other character one by
// one: each code at the start, inside and at the end of a run, and alone,
// gives what its code point gives (the bounds 31, 32, 126 and 127 among them).
TEST(Cp437, TextsInUtf8AsCharacterByCharacter) {
    EXPECT_EQ(UTF8_FROM_CP437(""), "");
    for (int code = 0; code < 256; code++) {
        const char ch = static_cast<char>(code);
        std::string one;
        APPEND_UTF8(one, CP437_TO_UNICODE(static_cast<unsigned char>(code)));
        const TEXT texts[] = {TEXT(1, ch), TEXT(1, ch) + "ab ~", "ab ~" + TEXT(1, ch),
                              "x" + TEXT(1, ch) + "y" + ch};
        const std::string wanted[] = {one, one + "ab ~", "ab ~" + one, "x" + one + "y" + one};
        for (std::size_t i = 0; i < std::size(texts); i++)
            EXPECT_EQ(UTF8_FROM_CP437(texts[i]), wanted[i]) << code;
    }
}

// A screen row's text ends at its last character that is not a blank:
// an empty row, one full to the last column, blanks inside kept, and a
// character of code 0 or a box character at the end kept.
TEST(ConsoleModel, RowTextsEndAtTheLastCharacter) {
    struct CASE {
        TEXT cells;  // from column 1, blanks after
        TEXT text;
    } cases[] = {
        {"", ""},
        {"   ", ""},
        {"A", "A"},
        {"  A  B  ", "  A  B"},
        {TEXT(80, 'x'), TEXT(80, 'x')},
        {TEXT(79, ' ') + "z", TEXT(79, ' ') + "z"},
        {TEXT("ab") + '\0', TEXT("ab") + '\0'},
        {"\xCD\xBC ", "\xCD\xBC"},
    };
    for (const CASE& c : cases) {
        RESET_TEST_STATE();
        TEXT_MODE();
        for (std::size_t i = 0; i < c.cells.size(); i++)
            SCREEN.CELLS[5][static_cast<int>(i) + 1].CH = static_cast<unsigned char>(c.cells[i]);
        EXPECT_EQ(SCREEN_ROW_TEXT(5), c.text) << c.cells;
    }
}
