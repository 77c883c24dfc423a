/*
 * Tests the report channel: page headings, rows of numbered items, labelled number lines, the
 * screen's pause after eighteen counted lines, the notices shown after a report, and the ways a
 * report closes or fails. Each test opens a report, writes through REPORT_LINE, REPORT_ITEM,
 * REPORT_ITEMS and END_ITEM_ROW with a line counter passed by reference, then compares FILE_TEXT,
 * the host files or the screen rows. LEFT_MARGIN, FORMFEED_PAGES, COLUMNS_PER_ROW and OUTPUT_NAME
 * are globals read by the writing calls, so each case sets them before it opens the report. Ends
 * of the run are driven inside RUN_PROGRAM_PIECE, which hands back the code the run ended with.
 */
#include "report/report.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "dialogue/editor.h"
#include "platform/dosfile.h"
#include "platform/dospath.h"
#include "platform/doswrite.h"
#include "platform/text.h"
#include "support/key_script.h"
#include "support/report_fixture.h"

namespace {

// Reads a host file whole in binary mode, so \r\n line ends are compared byte for byte; a file
// that cannot be opened gives an empty string.
std::string READ_HOST(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Twenty blanks, the margin of the margin-20 heading cases, put in front of every heading line
// there.
const std::string M20(20, ' ');
const std::string TITLE_LINE = "KIRVANEL: multiple regression for PC compatibles";
const std::string STAMP = "Sun-23-December-1990 14:05:09";

// One heading case: the margin, whether pages begin with a form feed, the optional title, and the
// text expected before the first body line.
struct HEADER_CASE {
    int MARGIN;
    bool FORMFEED;
    TEXT TITLE;
    std::string EXPECTED;
};

TEST_F(ReportTest, PageHeadingsWithMarginFormFeedAndTitle) {
    // Without a form feed the heading starts with four lines that hold only the margin; with one,
    // a single line of margin plus \f stands in their place. An empty title adds no line, so the
    // file name line then ends the heading.
    const HEADER_CASE cases[] = {
        {0, false, "Sales 1990",
         "\r\n\r\n\r\n\r\n" + TITLE_LINE + "\r\n" + STAMP + "\r\nC:\\DATA\\SALES.DAT\r\nSales 1990\r\n"},
        {0, true, "", "\f\r\n" + TITLE_LINE + "\r\n" + STAMP + "\r\nC:\\DATA\\SALES.DAT\r\n"},
        {20, false, "",
         CRLF_LINES({M20, M20, M20, M20, M20 + TITLE_LINE, M20 + STAMP, M20 + "C:\\DATA\\SALES.DAT"})},
        {20, true, "Sales 1990",
         CRLF_LINES(
             {M20 + "\f", M20 + TITLE_LINE, M20 + STAMP, M20 + "C:\\DATA\\SALES.DAT", M20 + "Sales 1990"})},
    };
    for (const HEADER_CASE& c : cases) {
        // Traces each case as margin*10 + form feed, e.g. 201 for margin 20 with a form feed.
        SCOPED_TRACE(c.MARGIN * 10 + c.FORMFEED);
        LEFT_MARGIN = c.MARGIN;
        FORMFEED_PAGES = c.FORMFEED;
        OPEN_FILE_REPORT();
        PAGE_HEADER(c.TITLE, RUN_STAMP);
        int count = 0;
        REPORT_LINE("FIRST", count);
        EXPECT_EQ(count, 1);  // the heading is not counted
        // After the heading the first body line gets the margin once, e.g. 20 blanks before FIRST
        // for a margin of 20.
        EXPECT_EQ(FILE_TEXT(), c.EXPECTED + std::string(static_cast<size_t>(c.MARGIN), ' ') + "FIRST\r\n");
    }
}

struct ROW_CASE {
    int COLUMNS;
    int ITEMS;
    std::string EXPECTED;  // margin of 2 blanks, items <1> <2> ..., then the line NEXT
    int LINES;             // counted lines
};

// The line that follows a listing begins with the margin once, also when
// the listing ended on a full row (which already wrote that margin).
TEST_F(ReportTest, RowsOfItemsAndTheLineAfterThem) {
    // Traced for {6, 13}: twelve items fill two rows of six, item 13 opens a third row that
    // END_ITEM_ROW closes, and NEXT is the fourth counted line. With 12 items the second row ends
    // full, END_ITEM_ROW adds no line, and the count is 3.
    const ROW_CASE cases[] = {
        {1, 3, "  <1>\r\n  <2>\r\n  <3>\r\n  NEXT\r\n", 4},
        {6, 13, "  <1><2><3><4><5><6>\r\n  <7><8><9><10><11><12>\r\n  <13>\r\n  NEXT\r\n", 4},
        {6, 12, "  <1><2><3><4><5><6>\r\n  <7><8><9><10><11><12>\r\n  NEXT\r\n", 3},
        {4, 6, "  <1><2><3><4>\r\n  <5><6>\r\n  NEXT\r\n", 3},
        {15, 3, "  <1><2><3>\r\n  NEXT\r\n", 2},
    };
    for (const ROW_CASE& c : cases) {
        SCOPED_TRACE(c.EXPECTED);
        COLUMNS_PER_ROW = c.COLUMNS;
        LEFT_MARGIN = 2;
        OPEN_FILE_REPORT();
        int count = 0;
        // The caller writes the margin of the first row; a row that fills writes the margin of the
        // next.
        MARGIN();
        for (int i = 1; i <= c.ITEMS; i++) REPORT_ITEM(i, "<" + std::to_string(i) + ">", count);
        END_ITEM_ROW(c.ITEMS, true, count);
        REPORT_LINE("NEXT", count);
        EXPECT_EQ(count, c.LINES);
        EXPECT_EQ(FILE_TEXT(), c.EXPECTED);
    }
}

TEST_F(ReportTest, LabelledLines) {
    LEFT_MARGIN = 3;
    OPEN_FILE_REPORT();
    // Labels are padded to the label width (10 here, 32 for the reals) and followed by "= "; an
    // integer wider than its width, as 1234567 in 4 places, is written whole.
    LABELLED_INT("N", 25, 10, 4);
    LABELLED_INT("NEGATIVE", -7, 10, 4);
    LABELLED_INT("WIDE", 1234567, 10, 4);
    // 0.34925 at 4 decimals shows as 0.3493 right-aligned in 13 places; MISSING_MARK shows as
    // stars with the point kept, filling the same 13 places.
    LABELLED_REAL("Se", 0.34925L, 32, 13, 4);
    LABELLED_REAL("HUGE", MISSING_MARK, 32, 13, 4);
    // A label longer than its 32-place field is kept whole and the = follows it with no blank.
    LABELLED_REAL(std::string(40, 'L'), 1.5L, 32, 13, 4);
    EXPECT_EQ(FILE_TEXT(), CRLF_LINES({
                               "   N         =   25",
                               "   NEGATIVE  =   -7",
                               "   WIDE      = 1234567",
                               "   Se                              =        0.3493",
                               "   HUGE                            = ********.****",
                               "   " + std::string(40, 'L') + "=        1.5000",
                           }));
}

// The items of a line written together leave in the file what the same
// items written one by one leave, also where the buffer is written out
// among them (there they go one by one).
TEST_F(ReportTest, ItemsOfALineInOneGoAsOneByOne) {
    // With 1 column every item ends its own row, so every piece holds a single item.
    for (int columns : {6, 4, 1}) {
        SCOPED_TRACE(columns);
        COLUMNS_PER_ROW = columns;
        LEFT_MARGIN = 3;
        std::string texts[2];
        int counts[2] = {0, 0};
        // Pass 0 writes each item alone, pass 1 hands the same pieces to REPORT_ITEMS; the two
        // files and the two counts must match.
        for (int together = 0; together <= 1; together++) {
            OPEN_FILE_REPORT();
            int& count = counts[together];
            for (int row = 1; row <= 90; row++) {
                REPORT_LINE("ROW " + std::to_string(row), count);
                MARGIN();
                // 5 + row % 9 gives 5 to 13 items, so a piece never needs more than the 15 slots
                // of ends.
                const int items = 5 + row % 9;
                for (int first = 1; first <= items;) {
                    // The last item of the row that holds first: with 4 columns and first 5, ((5 -
                    // 1) / 4 + 1) * 4 = 8, capped at items, so a piece never crosses a row end.
                    int last = std::min(items, ((first - 1) / columns + 1) * columns);
                    std::string line;
                    int ends[15];
                    for (int i = first; i <= last; i++) {
                        line += " <" + std::to_string(row * 100 + i) + ">";
                        // ends holds the offset in line where each item's text ends; item i runs
                        // from the previous end to ends[i - first].
                        ends[i - first] = static_cast<int>(line.size());
                    }
                    if (together == 1) {
                        REPORT_ITEMS(first, last, line, ends, count);
                    } else {
                        // start takes the previous item's end before i moves on, which cuts line
                        // into the same pieces REPORT_ITEMS receives.
                        for (int i = first, start = 0; i <= last; start = ends[i - first], i++)
                            REPORT_ITEM(i, line.substr(start, ends[i - first] - start), count);
                    }
                    first = last + 1;
                }
                END_ITEM_ROW(items, true, count);
            }
            texts[together] = FILE_TEXT();
        }
        // More than three buffer sizes of text make sure the buffer is written out in the middle
        // of some pieces.
        EXPECT_GT(texts[0].size(), 3u * REPORT_BUFFER_SIZE);
        EXPECT_EQ(texts[1], texts[0]);
        EXPECT_EQ(counts[1], counts[0]);
    }
}

TEST_F(ReportTest, OnTheScreenNoMarginAndLinesAsTheScreenShowsThem) {
    OPEN_SCREEN_REPORT();
    int count = 0;
    REPORT_LINE("FIRST", count);
    MARGIN();
    for (int i = 1; i <= 7; i++) REPORT_ITEM(i, " item" + std::to_string(i), count);
    END_ITEM_ROW(7, false, count);
    LABELLED_INT("N", 3, 4, 3);
    // Seven items wrap after six; the labelled line takes no counter, so count 3 is FIRST and the
    // two item rows.
    EXPECT_EQ(WINDOW_ROWS(5), "FIRST\n item1 item2 item3 item4 item5 item6\n item7\nN   =   3\n");
    EXPECT_EQ(count, 3);
}

// Forty counted lines of one section: on the screen the report stops after
// the 18th and the 36th; every further stop would find no key and end the run.
TEST_F(ReportTest, ScreenPausesAfterEighteenCountedLines) {
    OPEN_SCREEN_REPORT();
    KEY_BATCHES({"", "\r", "", "\r"});
    std::vector<int> pausedAfter;
    int count = 0;
    int code = RUN_PROGRAM_PIECE([&] {
        for (int line = 1; line <= 40; line++) {
            REPORT_LINE("line " + std::to_string(line), count);
            // A pause sets count back to 0, so a zero right after a line marks a pause after that
            // line.
            if (count == 0) pausedAfter.push_back(line);
        }
    });
    // -1: the piece returned, since forty lines need only the two pauses the keys answer.
    EXPECT_EQ(code, -1);
    EXPECT_EQ(pausedAfter, (std::vector<int>{18, 36}));
    EXPECT_EQ(count, 4);
    EXPECT_EQ(SCREEN_ROW_TEXT(23), "line 40");
    // The pause prompt has moved up one row for each of the four lines written after it.
    EXPECT_EQ(SCREEN_ROW_TEXT(23 - 4), "ENTER TO CONTINUE:");
}

TEST_F(ReportTest, AFileReportNeverPauses) {
    OPEN_FILE_REPORT();
    int count = 0;
    std::string expected;
    for (int line = 1; line <= 40; line++) {
        REPORT_LINE("line " + std::to_string(line), count);
        expected += "line " + std::to_string(line) + "\r\n";
    }
    EXPECT_EQ(FILE_TEXT(), expected);
    // Row 4 stays empty: a file report puts nothing on the screen, not even a pause prompt.
    EXPECT_EQ(SCREEN_ROW_TEXT(4), "");
}

struct NOTICE_CASE {
    bool TO_FILE;
    TEXT NAME;
    TEXT EXPECTED;
};

TEST_F(ReportTest, WrittenNoticeOnlyForFilesAndTheNullDevice) {
    // Only a file report named as a file or as the null device gets the notice; printer and
    // console names, and a report not sent to a file, leave row 4 empty.
    const NOTICE_CASE cases[] = {
        {true, "c:\\work\\out.txt", "RESIDUALS WRITTEN TO FILE c:\\work\\out.txt"},
        {true, "nul", "RESIDUALS WRITTEN TO FILE nul"},
        {true, "lpt1", ""},
        {true, "PRN", ""},
        {false, "con", ""},
    };
    for (const NOTICE_CASE& c : cases) {
        SCOPED_TRACE(c.NAME);
        // A cleared screen lets an empty row 4 prove that no notice was written.
        CLR_SCR();
        OUTPUT_NAME = c.NAME;
        WRITTEN_NOTICE(c.TO_FILE, "RESIDUALS");
        EXPECT_EQ(SCREEN_ROW_TEXT(4), c.EXPECTED);
    }
}

TEST_F(ReportTest, FileReadyNoticeWithTheSize) {
    PUT("five.txt", "12345");
    const NOTICE_CASE cases[] = {
        {true, DOS + "\\five.txt", "FILE " + DOS + "\\five.txt READY, SIZE 5 BYTES"},
        {true, DOS + "\\gone.txt", "FILE " + DOS + "\\gone.txt READY, SIZE -1 BYTES"},
        {true, "NUL", "FILE NUL READY, SIZE 0 BYTES"},
        {true, "lpt1", ""},
        {true, "aux", ""},
        {true, "c:\\dev\\null", ""},  // a device by its path has no size either
    };
    for (const NOTICE_CASE& c : cases) {
        SCOPED_TRACE(c.NAME);
        CLR_SCR();
        FILE_READY_NOTICE(c.NAME);
        EXPECT_EQ(SCREEN_ROW_TEXT(4), c.EXPECTED);
    }
}

TEST_F(ReportTest, AFailedWriteEndsTheRunWithTheDeviceMessage) {
    OUTPUT_TO_FILE = true;
    bool ok = false;
    // The device opens; only the write to it fails.
    OPEN_REPORT(true, "c:\\dev\\full", ok);
    ASSERT_TRUE(ok);
    int count = 0;
    bool returned = false;
    // REPORT_LINE never returns: the run ends with code 0 after one beep and the device message,
    // and the report is closed on the way.
    int code = RUN_PROGRAM_PIECE([&] {
        REPORT_LINE("lost", count);
        returned = true;
    });
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(returned);
    EXPECT_EQ(SCREEN.BEEPS, 1);
    EXPECT_EQ(SCREEN_ROW_TEXT(4), "I/O error: Device not ready or is full");
    EXPECT_FALSE(REPORT_IS_OPEN());
}

// Text still in the channel's buffer when the program ends is written first.
TEST_F(ReportTest, EveryEndClosesTheReportFirst) {
    struct END_CASE {
        const char* WHAT;
        void (*END)();
    };
    const END_CASE cases[] = {
        {"program end", [] { PROGRAM_END(0); }},
        {"confirmed abort",
         [] {
             KEY_BATCHES({"", "\t"});
             bool flag = true;
             CONFIRM_ABORT(flag);
         }},
        {"end of the key input", [] { END_OF_INPUT(); }},
    };
    for (const END_CASE& c : cases) {
        SCOPED_TRACE(c.WHAT);
        // A report opened and closed before must not leave a handler behind
        // that would close the later one twice or early.
        OPEN_FILE_REPORT("first.txt");
        bool ok = false;
        CLOSE_REPORT(ok);
        OPEN_FILE_REPORT();
        int count = 0;
        REPORT_LINE("complete", count);
        MARGIN();
        // The half row has no line end yet; each end writes it out as it stands and adds none.
        REPORT_ITEM(1, " half a row", count);
        // Each of the three ends comes back from RUN_PROGRAM_PIECE with code 0.
        EXPECT_EQ(RUN_PROGRAM_PIECE(c.END), 0);
        EXPECT_FALSE(REPORT_IS_OPEN());
        EXPECT_EQ(GET("out.txt"), "complete\r\n half a row");
        EXPECT_EQ(GET("first.txt"), "");
    }
}

TEST_F(ReportTest, ATerminatingSignalClosesTheReportFirst) {
    OPEN_FILE_REPORT();
    // The child inherits the open report; the parent finds the child's text on disk, so the buffer
    // was written out before the child died by SIGTERM.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        WRITE_REPORT("written before the signal");
        PROGRAM_END_BY_SIGNAL(SIGTERM);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_EQ(GET("out.txt"), "written before the signal");
}

// A printer's report reaches the spooler (a stand-in `lp` on the PATH) when
// the channel closes, at the end of the analysis or at any end of the run.
TEST_F(ReportTest, APrinterReportGoesToTheSpoolerWhenClosed) {
    const char* path = getenv("PATH");
    std::string savedPath = path ? path : "";
    MKDIR("bin");
    // The lp script appends whatever it is given to the file "printed".
    PUT("bin/lp", "#!/bin/sh\n/bin/cat >> '" + AT("printed") + "'\n");
    ASSERT_EQ(chmod(AT("bin/lp").c_str(), 0755), 0);
    // PATH holds only the bin folder, so the report channel finds this lp.
    setenv("PATH", AT("bin").c_str(), 1);
    // false closes the report directly, true ends the whole run; both must hand the text to lp.
    for (bool endOfRun : {false, true}) {
        SCOPED_TRACE(endOfRun);
        PUT("printed", "");
        OUTPUT_TO_FILE = true;
        bool ok = false;
        OPEN_REPORT(true, "LPT1", ok);
        ASSERT_TRUE(ok);
        int count = 0;
        REPORT_LINE("to paper", count);
        if (endOfRun) {
            EXPECT_EQ(RUN_PROGRAM_PIECE([] { PROGRAM_END(0); }), 0);
        } else {
            CLOSE_REPORT(ok);
            EXPECT_TRUE(ok);
        }
        EXPECT_EQ(GET("printed"), "to paper\r\n");
    }
    // PATH is put back so later tests find the usual programs.
    setenv("PATH", savedPath.c_str(), 1);
}

// What the screen calls written is on disk at once, before the notice; and
// whatever is written afterwards is on disk whenever the program asks for a
// key, or when a crash signal ends it.
TEST_F(ReportTest, TheReportIsOnDiskAtEveryNoticeWaitAndCrash) {
    OPEN_FILE_REPORT();
    int count = 0;
    REPORT_LINE("section one", count);
    EXPECT_EQ(GET("out.txt"), "") << "held in the buffer between notices";
    WRITTEN_NOTICE(true, "OBSERVATIONS");
    EXPECT_EQ(GET("out.txt"), "section one\r\n");
    REPORT_LINE("R\xFD before a question", count);
    MEMORY_KEYS("y");
    // Asking for a key writes out what the buffer holds first.
    READ_KEY();
    EXPECT_EQ(GET("out.txt"), "section one\r\nR\xC2\xB2 before a question\r\n");
    REPORT_LINE("before a crash", count);
    // This writes out pending text the way a crash signal would, without ending the test process.
    WRITE_OUT_FILES_FOR_SIGNAL();
    EXPECT_EQ(GET("out.txt"), "section one\r\nR\xC2\xB2 before a question\r\nbefore a crash\r\n");
    EXPECT_EQ(FILE_TEXT(), GET("out.txt")) << "nothing written twice";
}

// A new file is created with the letter case typed, an existing one is used
// whatever its case; the messages keep the lower-case name.
TEST_F(ReportTest, ANewFileKeepsTheLetterCaseTyped) {
    PUT("Old Name.TXT", "old");
    for (const TEXT& typed : {TEXT("Results Q4.txt"), TEXT("old name.txt")}) {
        SCOPED_TRACE(typed);
        // The typed form is remembered before OUTPUT_NAME is lowered; it decides the case only of
        // a file that does not yet exist.
        REMEMBER_TYPED_OUTPUT_NAME(DOS + "\\" + typed);
        OUTPUT_TO_FILE = true;
        OUTPUT_NAME = LOWCASE_TEXT(DOS + "\\" + typed);
        bool ok = false;
        OPEN_REPORT(true, OUTPUT_NAME, ok);
        ASSERT_TRUE(ok);
        WRITE_REPORT("new");
        CLOSE_REPORT(ok);
        EXPECT_TRUE(ok);
    }
    EXPECT_EQ(GET("Results Q4.txt"), "new");
    EXPECT_EQ(GET("Old Name.TXT"), "new");
    // Two entries: reusing Old Name.TXT made no second, lower-case file.
    EXPECT_EQ(ENTRY_COUNT(), 2);
}

// A report the spooler refuses is kept, and the message names that file
// instead of blaming a full disk.
TEST_F(ReportTest, ARefusedPrinterReportIsKeptAndNamed) {
    const char* path = getenv("PATH");
    std::string savedPath = path ? path : "";
    MKDIR("bin");
    // An lp that refuses with exit code 1 and a message on error output.
    PUT("bin/lp", "#!/bin/sh\necho 'lp: Error - no default destination available.' >&2\nexit 1\n");
    ASSERT_EQ(chmod(AT("bin/lp").c_str(), 0755), 0);
    setenv("PATH", AT("bin").c_str(), 1);
    OUTPUT_TO_FILE = true;
    bool ok = false;
    OPEN_REPORT(true, "prn", ok);
    ASSERT_TRUE(ok);
    int count = 0;
    REPORT_LINE("to paper", count);
    CLOSE_REPORT(ok);
    EXPECT_FALSE(ok);
    // The last word of the failure line is the DOS name of the kept file, which DOS_TO_HOST turns
    // into a host path to read it back.
    const TEXT line = CLOSE_FAILURE_LINE();
    const TEXT start =
        "THE PRINT SPOOLER REFUSED THE REPORT, KEPT IN FILE " + LOWCASE_TEXT(DOS) + "\\kirvanel-print-";
    // rfind(start, 0) == 0 holds only when line begins with start.
    ASSERT_EQ(line.rfind(start, 0), 0u) << line;
    std::string host;
    ASSERT_TRUE(DOS_TO_HOST(line.substr(line.rfind(' ') + 1), host));
    EXPECT_EQ(READ_HOST(host), "to paper\r\n");

    // Refused at an end of the run: told on the screen all the same.
    OPEN_REPORT(true, "prn", ok);
    REPORT_LINE("at the end", count);
    // Refused again at the end of the run, and still shown on the screen.
    EXPECT_EQ(RUN_PROGRAM_PIECE([] { PROGRAM_END(0); }), 0);
    setenv("PATH", savedPath.c_str(), 1);
    EXPECT_NE(SCREEN_TEXT().find("THE PRINT SPOOLER REFUSED THE REPORT, KEPT IN FILE "), std::string::npos)
        << SCREEN_TEXT();

    OPEN_FILE_REPORT();
    CLOSE_REPORT(ok);
    // After an ordinary file report the failure line is the disk-full text again; the spooler
    // wording does not carry over.
    EXPECT_EQ(CLOSE_FAILURE_LINE(), "DISK FULL(?), FILE MAY BE TRUNCATED");
}

TEST_F(ReportTest, OpeningFailsForADirectoryAMissingDirectoryAndDevicesWithoutOutput) {
    MKDIR("sub");
    ASSERT_EQ(mkfifo(AT("pipe").c_str(), 0644), 0);  // no reader: refused at once, never waited on
    // A folder, a path under a missing folder, a FIFO without reader, and the devices aux and COM1
    // are all refused.
    for (const TEXT& name :
         {DOS + "\\sub", DOS + "\\missing\\out.txt", DOS + "\\pipe", TEXT("aux"), TEXT("COM1")}) {
        SCOPED_TRACE(name);
        bool ok = true;
        OPEN_REPORT(true, name, ok);
        EXPECT_FALSE(ok);
        EXPECT_FALSE(REPORT_IS_OPEN());
    }
    // The failed open created no missing folder either.
    EXPECT_FALSE(EXISTS("missing"));
}

}  // namespace
