#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <vector>

#include "platform/cp437.h"
#include "platform/dosfile.h"
#include "platform/doswrite.h"
#include "support/dos_fixture.h"
#include "support/memory_session.h"

using ReportFile = DosTree;

// The report is code page 437 inside and UTF-8 on disk: "R²" and the box
// characters read right in any viewer, while line ends and form feeds keep
// their single bytes.
TEST_F(ReportFile, WritesUtf8AndTruncatesAnOldFile) {
    PUT("out.txt", std::string(10000, 'o'));
    REPORT_FILE report;
    bool ok;
    REPORT_OPEN(report, "OUT.TXT", ok);
    ASSERT_TRUE(ok);
    const TEXT line = "R\xFD = 0.98\r\n\x0C\xAE\xCD\xBC\r\n";
    const std::string lineOnDisk = "R\xC2\xB2 = 0.98\r\n\x0C\xC2\xAB\xE2\x95\x90\xE2\x95\x9D\r\n";
    std::string expected;
    for (int i = 0; i < 300; i++) {  // well past the buffer, in pieces of every size
        REPORT_WRITE(report, line);
        expected += lineOnDisk;
    }
    REPORT_WRITE(report, TEXT(5000, 'z'));
    expected += TEXT(5000, 'z');
    EXPECT_TRUE(REPORT_STATUS_OK(report));
    std::string onDisk = GET("out.txt");
    EXPECT_EQ(expected.compare(0, onDisk.size(), onDisk), 0) << "the start of the text is on disk";
    EXPECT_GE(onDisk.size() + REPORT_BUFFER_SIZE, expected.size()) << "at most one buffer is held back";
    REPORT_WRITE(report, "READY\r\n");
    REPORT_CLOSE(report, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(GET("out.txt"), expected + "READY\r\n");
    EXPECT_EQ(ENTRY_COUNT(), 1);
}

// Every code page 437 character, at every offset within a run of
// printable characters that the writer may take eight or sixteen at a
// time (in the first sixteen, the next, or the last that overlaps), reaches
// the file as UTF8_FOR_FILE gives it: the bounds of the printable range
// (31, 32, 126, 127) and the layout characters included.
TEST_F(ReportFile, EveryCharacterAtEveryOffsetOfAPrintableRun) {
    REPORT_FILE report;
    bool ok;
    REPORT_OPEN(report, "ALL.TXT", ok);
    ASSERT_TRUE(ok);
    std::string expected;
    for (int code = 0; code < 256; code++) {
        for (int offset = 0; offset < 40; offset++) {
            TEXT text =
                TEXT(static_cast<std::size_t>(offset), 'a') + static_cast<char>(code) + "0123456789 ~";
            REPORT_WRITE(report, text);
            expected += UTF8_FOR_FILE(text);
        }
    }
    REPORT_CLOSE(report, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(GET("ALL.TXT"), expected);
    EXPECT_EQ(UTF8_FOR_FILE("~\x7F\x1F "), "~\xE2\x8C\x82\xE2\x96\xBC ");
}

// Pieces of every length around those that go straight into the buffer
// (lines up to 256 characters, and pieces shorter than eight characters),
// plain or with one character to encode at any place, written on and on
// past the buffer's edge many times.
TEST_F(ReportFile, PiecesOfEveryLengthAcrossTheBufferEdge) {
    REPORT_FILE report;
    bool ok;
    REPORT_OPEN(report, "PIECES.TXT", ok);
    ASSERT_TRUE(ok);
    std::string expected;
    for (int round = 0; round < 3; round++) {
        std::vector<int> lengths;
        for (int length = 1; length <= 70; length++) lengths.push_back(length);
        lengths.insert(lengths.end(), {255, 256, 257, 300});
        for (int length : lengths) {
            for (int odd = -1; odd < length; odd++) {
                TEXT text(static_cast<std::size_t>(length), static_cast<char>('!' + (length + round) % 90));
                if (odd >= 0) text[static_cast<std::size_t>(odd)] = round == 1 ? '\x7F' : '\xFD';
                REPORT_WRITE(report, text);
                expected += UTF8_FOR_FILE(text);
            }
        }
    }
    REPORT_CLOSE(report, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(GET("PIECES.TXT"), expected);
}

TEST_F(ReportFile, ReusesAnExistingFileThatDiffersOnlyInCase) {
    PUT("Report.TXT", "old text");
    REPORT_FILE report;
    bool ok;
    REPORT_OPEN(report, DOS + "\\report.txt", ok);
    ASSERT_TRUE(ok);
    REPORT_WRITE(report, "new\r\n");
    REPORT_CLOSE(report, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(GET("Report.TXT"), "new\r\n");
    EXPECT_EQ(ENTRY_COUNT(), 1);
}

TEST_F(ReportFile, TakesANameLiterallyWithoutInterpretingIt) {
    REPORT_FILE report;
    bool ok;
    REPORT_OPEN(report, "a$(touch b)`c`~.txt", ok);
    ASSERT_TRUE(ok);
    REPORT_CLOSE(report, ok);
    EXPECT_TRUE(EXISTS("a$(touch b)`c`~.txt"));
    EXPECT_EQ(ENTRY_COUNT(), 1);
}

TEST_F(ReportFile, AFullDeviceFailsTheStatusCheck) {
    REPORT_FILE report;
    bool ok;
    REPORT_OPEN(report, "c:\\dev\\full", ok);
    ASSERT_TRUE(ok);
    REPORT_WRITE(report, "KIRVANEL\r\n");
    EXPECT_FALSE(REPORT_STATUS_OK(report));
    EXPECT_TRUE(REPORT_STATUS_OK(report)) << "the check clears the failure";
    REPORT_WRITE(report, TEXT(3 * REPORT_BUFFER_SIZE, 'x'));  // fails while writing, too
    REPORT_CLOSE(report, ok);
    EXPECT_FALSE(ok);
}

TEST_F(ReportFile, RefusesPlacesThatCannotTakeAFile) {
    MKDIR("folder");
    ASSERT_EQ(mkfifo(AT("pipe").c_str(), 0644), 0);
    for (const TEXT& name : {TEXT("folder"), TEXT("missing\\out.txt"), TEXT("pipe"), TEXT("d:\\out.txt"),
                             TEXT("aux"), TEXT("COM2"), TEXT("clock$"), TEXT("c:\\x\\com1.txt")}) {
        auto start = std::chrono::steady_clock::now();
        REPORT_FILE report;
        bool ok = true;
        REPORT_OPEN(report, name, ok);
        EXPECT_FALSE(ok) << name;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << name;
        REPORT_WRITE(report, "x");
        EXPECT_FALSE(REPORT_STATUS_OK(report)) << "writing to a closed channel fails: " << name;
    }
    EXPECT_FALSE(EXISTS("missing"));
}

TEST_F(ReportFile, RefusesAFileWithoutWritePermission) {
    if (geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root from writing";
    PUT("locked.txt", "keep");
    ASSERT_EQ(chmod(AT("locked.txt").c_str(), 0444), 0);
    REPORT_FILE report;
    bool ok;
    REPORT_OPEN(report, "locked.txt", ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(GET("locked.txt"), "keep");
}

TEST_F(ReportFile, NulSwallowsEverythingAndConWritesOnTheScreen) {
    REPORT_FILE report;
    bool ok;
    REPORT_OPEN(report, "nul", ok);
    ASSERT_TRUE(ok);
    REPORT_WRITE(report, TEXT(10000, 'n'));
    EXPECT_TRUE(REPORT_STATUS_OK(report));
    REPORT_CLOSE(report, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(ENTRY_COUNT(), 0);

    RESET_TEST_STATE();
    REPORT_OPEN(report, "CON", ok);
    ASSERT_TRUE(ok);
    REPORT_WRITE(report, "ON THE SCREEN\r\n");
    EXPECT_TRUE(REPORT_STATUS_OK(report));
    REPORT_CLOSE(report, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(SCREEN_ROW_TEXT(1), "ON THE SCREEN");
}

TEST_F(ReportFile, ClosingAClosedChannelFails) {
    REPORT_FILE report;
    bool ok = true;
    REPORT_CLOSE(report, ok);
    EXPECT_FALSE(ok);
}

// A line end goes straight into a file's buffer while two bytes fit below
// its edge, and the long way at the edge: text that fills the buffer up to
// each place around the edge, a line end, and more text, read back whole.
TEST_F(ReportFile, LineEndsAroundTheBufferEdge) {
    for (int before = REPORT_BUFFER_SIZE - 4; before <= REPORT_BUFFER_SIZE + 1; before++) {
        REPORT_FILE report;
        bool ok;
        REPORT_OPEN(report, "ENDS.TXT", ok);
        ASSERT_TRUE(ok);
        const TEXT text(static_cast<std::size_t>(before), 'e');
        REPORT_WRITE(report, text);
        REPORT_END_LINE(report);
        REPORT_END_LINE(report);
        REPORT_WRITE(report, "\xFD");
        REPORT_END_LINE(report);
        EXPECT_TRUE(REPORT_STATUS_OK(report));
        REPORT_CLOSE(report, ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(GET("ENDS.TXT"), text + "\r\n\r\n\xC2\xB2\r\n") << before;
    }
}

// Line ends on the other channels: NUL swallows them, CON ends the screen
// line, and a closed channel fails its next check.
TEST_F(ReportFile, LineEndsOnDevicesAndAClosedChannel) {
    REPORT_FILE report;
    bool ok;
    REPORT_OPEN(report, "nul", ok);
    ASSERT_TRUE(ok);
    REPORT_END_LINE(report);
    EXPECT_TRUE(REPORT_STATUS_OK(report));
    REPORT_CLOSE(report, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(ENTRY_COUNT(), 0);

    RESET_TEST_STATE();
    REPORT_OPEN(report, "CON", ok);
    ASSERT_TRUE(ok);
    REPORT_WRITE(report, "FIRST");
    REPORT_END_LINE(report);
    REPORT_WRITE(report, "SECOND");
    REPORT_END_LINE(report);
    EXPECT_TRUE(REPORT_STATUS_OK(report));
    REPORT_CLOSE(report, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(SCREEN_ROW_TEXT(1), "FIRST");
    EXPECT_EQ(SCREEN_ROW_TEXT(2), "SECOND");

    REPORT_FILE closed;
    REPORT_END_LINE(closed);
    EXPECT_FALSE(REPORT_STATUS_OK(closed));
}
