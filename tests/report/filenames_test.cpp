#include "report/filenames.h"

#include <gtest/gtest.h>

#include "support/memory_session.h"

TEST(FileNames, FormChecksGiveTheirLine) {
    struct CASE {
        const char* name;
        bool ok;
        const char* line;
    };
    const CASE cases[] = {
        {"report.txt", true, ""},
        {"c:\\work\\report.txt", true, ""},
        {"a.b.c", true, ""},
        {"com10", true, ""},
        {"", false, "NO FILENAME"},
        {"c:\\work\\", false, "NO FILENAME"},
        {"c:", false, "NO FILENAME"},
        {"my report.txt", false, "CHARACTER   NOT ALLOWED IN FILENAME my report.txt"},
        {"a*.dat", false, "CHARACTER * NOT ALLOWED IN FILENAME a*.dat"},
        {"a/b.dat", false, "CHARACTER / NOT ALLOWED IN FILENAME a/b.dat"},
        {"results.text", false, "EXTENSION MUST NOT EXCEED THREE CHARACTERS"},
        {"longfilename.txt", false, "FILENAME longfilename.txt TOO LONG"},
        {".", false, "FILENAME . ILLEGAL"},
        {"..", false, "FILENAME .. ILLEGAL"},
        {"CLOCK$", false, "FILENAME CLOCK$ ILLEGAL"},
        {"\x84rr\x94.dat", true, ""},
    };
    for (const CASE& c : cases) {
        RESET_TEST_STATE();
        bool ok = true;
        CHECK_FILE_NAME(c.name, ok);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(SCREEN_ROW_TEXT(1), c.line);
    }
}

TEST(FileNames, DeviceSetsIgnoreLetterCase) {
    EXPECT_TRUE(IS_DEVICE_NAME("con"));
    EXPECT_TRUE(IS_DEVICE_NAME("Clock$"));
    EXPECT_TRUE(IS_DEVICE_NAME("lpt4"));
    EXPECT_FALSE(IS_DEVICE_NAME("lpt5"));
    EXPECT_FALSE(IS_DEVICE_NAME("com10"));
    EXPECT_TRUE(IS_PRINTER_NAME("Prn"));
    EXPECT_FALSE(IS_PRINTER_NAME("nul"));
    EXPECT_TRUE(IS_CONSOLE_NAME("CON"));
    EXPECT_FALSE(IS_CONSOLE_NAME("con.txt"));
}
