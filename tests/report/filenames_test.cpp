/*
 * Tests the file-name check and the device-name sets. Each case resets the shared test state, runs
 * CHECK_FILE_NAME and reads the first screen row. That row holds the refusal line, or is empty
 * when the name is accepted. The device tests show that names match without regard to letter case
 * and only as whole names.
 */
#include "report/filenames.h"

#include <gtest/gtest.h>

#include "support/memory_session.h"

// Names that are empty or end at a directory or drive give NO FILENAME. '*', '/' and control
// characters are refused, with a tab shown as CHR(9). Blanks, several dots, long extensions and
// device names with an extension or inside a path are accepted.
TEST(FileNames, FormChecksGiveTheirLine) {
    struct CASE {
        std::string name;
        bool ok;
        std::string line;
    };
    const CASE cases[] = {
        {"report.txt", true, ""},
        {"c:\\work\\report.txt", true, ""},
        {"a.b.c", true, ""},
        {"com10", true, ""},
        {"", false, "NO FILENAME"},
        {"c:\\work\\", false, "NO FILENAME"},
        {"c:", false, "NO FILENAME"},
        {"my report.txt", true, ""},
        {"measurements 2026.dat", true, ""},
        {"con.dat", true, ""},
        {"c:\\x\\prn", true, ""},
        {"a*.dat", false, "CHARACTER * NOT ALLOWED IN FILENAME a*.dat"},
        {"a/b.dat", false, "CHARACTER / NOT ALLOWED IN FILENAME a/b.dat"},
        {"a\tb.dat", false, "CHARACTER CHR(9) NOT ALLOWED IN FILENAME a\tb.dat"},
        {"results.text", true, ""},
        {"longfilename.txt", true, ""},
        {"x." + std::string(250, 'e'), true, ""},
        {".", false, "FILENAME . ILLEGAL"},
        {"..", false, "FILENAME .. ILLEGAL"},
        {"CLOCK$", false, "FILENAME CLOCK$ ILLEGAL"},
        {"\x84rr\x94.dat", true, ""},
    };
    for (const CASE& c : cases) {
        // Reset before each case so that row 1 holds only this case's line; ok starts true, so a
        // refusal must clear it.
        RESET_TEST_STATE();
        bool ok = true;
        CHECK_FILE_NAME(c.name, ok);
        SCOPED_TRACE(c.name.substr(0, 40));
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(SCREEN_ROW_TEXT(1), c.line);
    }
}

TEST(FileNames, DeviceSetsIgnoreLetterCase) {
    EXPECT_TRUE(IS_DEVICE_NAME("con"));
    EXPECT_TRUE(IS_DEVICE_NAME("Clock$"));
    EXPECT_TRUE(IS_DEVICE_NAME("lpt4"));
    // The printer-port set stops at lpt4, and com10 is outside the serial set.
    EXPECT_FALSE(IS_DEVICE_NAME("lpt5"));
    EXPECT_FALSE(IS_DEVICE_NAME("com10"));
    EXPECT_TRUE(IS_PRINTER_NAME("Prn"));
    EXPECT_FALSE(IS_PRINTER_NAME("nul"));
    EXPECT_TRUE(IS_CONSOLE_NAME("CON"));
    EXPECT_FALSE(IS_CONSOLE_NAME("con.txt"));
}

// A host name holds up to 255 bytes: a part of a name beyond that is too
// long, counted in bytes on disk (a national letter takes two).
TEST(FileNames, ANamePartOfMoreThan255BytesIsTooLong) {
    struct CASE {
        std::string name;
        bool ok;
    } cases[] = {
        {std::string(255, 'a'), true},
        {std::string(256, 'a'), false},
        {"c:\\" + std::string(256, 'd') + "\\x.dat", false},
        {"c:\\" + std::string(255, 'd') + "\\x.dat", true},
        {std::string(128, '\x84'), false},  // 128 x "ä": 256 bytes
        {std::string(127, '\x84'), true},
    };
    for (const CASE& c : cases) {
        RESET_TEST_STATE();
        bool ok = true;
        CHECK_FILE_NAME(c.name, ok);
        EXPECT_EQ(ok, c.ok) << c.name.size();
        // On refusal the row must start with "FILENAME "; for an accepted name the empty prefix
        // always matches.
        EXPECT_EQ(SCREEN_TEXT(1, 4).rfind(c.ok ? "" : "FILENAME ", 0), 0u) << c.name.size();
    }
}
